/*
 * Makes new empty files, folders and symbolic links in the active pane's folder. Each command
 * finds the folder with nativerOrdner, then hands a name series and a creating callback to
 * ErstenFreienAnlegen, which walks the series until a create succeeds. The callback must return 0
 * or an errno, and EEXIST is what moves the walk on to the next name. On success
 * zeigenUndUmbenennen refreshes the pane, marks the new entry and starts in-place rename; on
 * failure fehlerMelden shows the path that was last tried.
 */
#include "fileops/neu_befehle.h"

#include "fileops/datei_befehle.h"
#include "fileops/verknuepfung_dialog.h"

#include "oberflaeche/meldung.h"
#include "panes/befehls_fenster.h"
#include "panes/fenster_liste.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "shell/modal_anzeige.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How many names of a series are tried before giving up.
constexpr int meisteVersuche = 10000;

// The numbered series "Neue Datei", "Neue Datei 1", ...
std::function<QString(int)> nummeriert(const QString& basis) {
    // Index 0 is the bare base name and later indices add a space and the number: "Neue Datei",
    // "Neue Datei 1", "Neue Datei 2".
    return [basis](int k) { return k == 0 ? basis : basis + u' ' + QString::number(k); };
}

int dateiAnlegen(const QByteArray& pfad) {
    // O_CREAT with O_EXCL fails with EEXIST when any entry already has the name, including a
    // symbolic link, so nothing existing is opened or truncated; the mode is still reduced by the
    // umask.
    const int fd = open(pfad.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    close(fd);
    return 0;
}

int ordnerAnlegen(const QByteArray& pfad) {
    // mkdir also fails with EEXIST on any existing entry, which lets the series move on to the
    // next name.
    return mkdir(pfad.constData(), 0777) == 0 ? 0 : errno;
}

// The pane's folder, when new items can be made in it (a folder listing, not an archive).
QString nativerOrdner(BefehlsFenster& form, int n) {
    const PaneState& p = form.pane(n);
    // Callers take the empty result to mean "do nothing".
    if (p.mode != ModusNormal || p.inArchive)
        return {};
    const Ergebnis<QString> nativ = NativerPfad(p.path);
    // A path that has no native form also gives empty, so the command is skipped.
    return nativ.ok() ? nativ.wert : QString();
}

void fehlerMelden(BefehlsFenster& form, const QString& text) {
    MeldungZeigen(text, QStringLiteral("Parvane - Fehler"), MeldungSymbol::Kritisch,
                  MeldungSchalter::Ok, MeldungStandard::Erster, form.hauptFenster());
}

// Lists the folder again and puts the new item under the selection mark, in in-place rename
// unless its name was chosen already.
void zeigenUndUmbenennen(BefehlsFenster& form, int n, const QString& nativ, bool ordner,
                         bool umbenennen = true) {
    form.FensterAktualisieren();
    const Ergebnis<QString> windows = WindowsPfad(nativ);
    // Pane item names are Windows-style paths, and folders carry a leading ":", so the lookup key
    // is built the same way.
    const QString item = (ordner ? QStringLiteral(":") : QString()) + windows.wert;
    FensterListe& liste = *form.fenster(n);
    const int i = int(form.pane(n).itemNames.indexOf(item));
    // If the refreshed listing does not hold the item (for example a filter hides it), the
    // selection is left untouched.
    if (i < 0)
        return;
    // Only the new item stays marked, so the following selection update and rename act on it
    // alone.
    liste.alleMarkieren(false);
    liste.setzeAktuellenEintrag(i);
    liste.setzeMarkiert(i, true);
    liste.fokusSetzen();
    form.AuswahlGeaendert(n);
    if (umbenennen)
        form.UmbenennenBeginnen(n);
}

void neuAnlegen(BefehlsFenster& form, const QString& basis, bool ordner) {
    const int n = form.aktivesFenster();
    const QString ort = nativerOrdner(form, n);
    if (ort.isEmpty())
        return;
    // The creator matches the kind, so a file's name can never be taken by a folder's success and
    // the other way round.
    const Ergebnis<QString> neu =
        ErstenFreienAnlegen(ort, nummeriert(basis), ordner ? ordnerAnlegen : dateiAnlegen);
    if (!neu.ok()) {
        // neu.wert holds the path last tried even on failure, so the message names it.
        fehlerMelden(form,
                     (ordner ? QStringLiteral("Der Ordner '") : QStringLiteral("Die Datei '")) +
                         QFileInfo(neu.wert).fileName() +
                         QStringLiteral("' konnte nicht erstellt werden."));
        return;
    }
    zeigenUndUmbenennen(form, n, neu.wert, ordner);
}

// The first name of a series that is free now (a proposal; creating stays exclusive).
QString ersterFreierName(const QString& nativerOrdner, const std::function<QString(int)>& name) {
    for (int k = 0; k < meisteVersuche; ++k) {
        // QFileInfo::exists follows links, so a dangling link counts as free; the isSymLink check
        // makes it count as taken.
        const QFileInfo info(nativerOrdner + u'/' + NameFuerNativ(name(k)));
        if (!info.exists() && !info.isSymLink())
            return name(k);
    }
    // If all names are taken, the base name is proposed; creating it later fails and is reported.
    return name(0);
}

} // namespace

std::function<void(const QString&)>& NeuVorAnlegenHaken() {
    // Empty unless a test sets it; a static local, so it lives for the whole run.
    static std::function<void(const QString&)> haken;
    return haken;
}

Ergebnis<QString> ErstenFreienAnlegen(const QString& nativerOrdner,
                                      const std::function<QString(int)>& name,
                                      const std::function<int(const QByteArray&)>& anlegen) {
    QString pfad;
    for (int k = 0; k < meisteVersuche; ++k) {
        pfad = nativerOrdner + u'/' + NameFuerNativ(name(k));
        // The hook runs before every attempt, so a test can make each name appear just before it
        // is created.
        if (NeuVorAnlegenHaken())
            NeuVorAnlegenHaken()(pfad);
        const int fehler = anlegen(NativBytes(pfad));
        if (fehler == 0)
            return pfad;
        // Any error other than EEXIST ends the series at once, with that error and its path.
        if (fehler != EEXIST)
            return Ergebnis<QString>(Status::AusErrno(fehler), pfad);
    }
    // After meisteVersuche taken names the result is EEXIST with the last path tried.
    return Ergebnis<QString>(Status::AusErrno(EEXIST), pfad);
}

void NeueDateiBefehl(BefehlsFenster& form) {
    neuAnlegen(form, QStringLiteral("Neue Datei"), false);
}

void NeuerOrdnerBefehl(BefehlsFenster& form) {
    neuAnlegen(form, QStringLiteral("Neuer Ordner"), true);
}

void VerknuepfenBefehl(BefehlsFenster& form) {
    const int n = form.aktivesFenster();
    const QString ort = nativerOrdner(form, n);
    QString item;
    if (ort.isEmpty() || AktuellesItem(form, item) < 0)
        return;
    // A folder's item starts with ":", which NativerPfad must not see; the flag is kept for
    // selecting the link later.
    const bool ordner = item.startsWith(u':');
    if (ordner)
        item.remove(0, 1);
    const Ergebnis<QString> ziel = NativerPfad(item);
    if (!ziel.ok())
        return;
    // Links are symbolic links named after what they point to; they need no ending of their own.
    const QString zielName = NameFuerWindows(QFileInfo(ziel.wert).fileName());
    // For target "bericht.txt": k=0 gives "Verknüpfung mit bericht.txt", k=2 gives "Verknüpfung
    // (2) mit bericht.txt".
    const auto name = [&zielName](int k) {
        return k == 0 ? QStringLiteral("Verknüpfung mit ") + zielName
                      : QStringLiteral("Verknüpfung (%1) mit ").arg(k) + zielName;
    };
    const QByteArray zielBytes = NativBytes(ziel.wert);
    const Ergebnis<QString> neu =
        ErstenFreienAnlegen(ort, name, [&zielBytes](const QByteArray& pfad) {
            // symlink stores the target path as given and fails with EEXIST on an existing name,
            // like the other creators.
            return symlink(zielBytes.constData(), pfad.constData()) == 0 ? 0 : errno;
        });
    if (!neu.ok()) {
        fehlerMelden(form, QStringLiteral("Die Verknüpfung '") + QFileInfo(neu.wert).fileName() +
                               QStringLiteral("' konnte nicht erstellt werden."));
        return;
    }
    // A link to a folder lists as a folder.
    zeigenUndUmbenennen(form, n, neu.wert, ordner);
}

void NeueVerknuepfungBefehl(BefehlsFenster& form) {
    const int n = form.aktivesFenster();
    const QString ort = nativerOrdner(form, n);
    if (ort.isEmpty())
        return;
    // The proposal is only checked for being free and is not reserved; the name can still be taken
    // before the link is made.
    VerknuepfungDialog dialog(ort,
                              ersterFreierName(ort, nummeriert(QStringLiteral("Neue Verknüpfung"))),
                              form.hauptFenster());
    if (ModalZeigen(dialog) != QDialog::Accepted)
        return;
    const QString name = dialog.nameFeld()->text();
    const QString pfad = ort + u'/' + NameFuerNativ(name);
    // A plain symlink call with no series: if the chosen name exists, creation fails and is
    // reported, and nothing is overwritten.
    if (symlink(NativBytes(dialog.nativesZiel()).constData(), NativBytes(pfad).constData()) != 0) {
        fehlerMelden(form, QStringLiteral("Die Verknüpfung '") + name +
                               QStringLiteral("' konnte nicht erstellt werden."));
        return;
    }
    // isDir follows the link, so a link to a folder is looked up with the ":" folder mark; rename
    // is skipped because the user already chose the name.
    zeigenUndUmbenennen(form, n, pfad, QFileInfo(dialog.nativesZiel()).isDir(), false);
}
