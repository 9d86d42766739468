/*
 * Gathers what the copy, move and delete dialogs work on and prepares their targets.
 * AuswahlAusPane and AuswahlAusListe build an OperationsAuswahl, and both finish by recounting
 * through Zaehlen so the counts always match the list. AuswahlBeschreibung and StandardZiel turn
 * that selection and the pane states into captions and proposed targets. Typed targets pass
 * through ZielEingabeBereinigen and then ZielTextAufloesen, OrdnerMitEbenenAnlegen creates native
 * target folders, and OperationAbschliessen ends each command.
 */
#include "fileops/operation_liste.h"

#include "common/namens_anzeige.h"
#include "common/registryfunktionen.h"
#include "panes/befehls_fenster.h"
#include "panes/fenster_liste.h"
#include "platform/pfade.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

QString Zahl(qint64 n) {
    // German grouping: 1500 becomes "1.500".
    return QLocale(QLocale::German, QLocale::Germany).toString(n);
}

void Zaehlen(OperationsAuswahl& auswahl) {
    // The counts are reset first, so calling this again on the same selection does not add to the
    // old numbers.
    auswahl.ordner = 0;
    auswahl.dateien = 0;
    for (const OperationEintrag& e : auswahl.liste) {
        if (e.pfad.startsWith(QLatin1Char(':')))
            ++auswahl.ordner;
        else
            ++auswahl.dateien;
    }
}

} // namespace

OperationsAuswahl AuswahlAusPane(const BefehlsFenster& form, int n) {
    OperationsAuswahl auswahl;
    const PaneState& p = form.pane(n);
    auswahl.registry = p.mode == ModusRegistry;
    if (p.mode == ModusBaum) {
        // The tree marks a file node by a trailing tab or U+00FF.
        QString pfad = p.path;
        // A file node ends in tab or U+00FF, and the marker is cut off; any other node is a folder
        // and gets the ":" mark.
        if (pfad.endsWith(QChar(9)) || pfad.endsWith(QChar(0xFF)))
            pfad.chop(1);
        else
            pfad.prepend(QLatin1Char(':'));
        auswahl.liste.append({pfad, 0});
        Zaehlen(auswahl);
        return auswahl;
    }
    const bool archiv = p.mode == ModusNormal && p.inArchive;
    if (archiv)
        auswahl.archiv = p.archivePath;
    const FensterListe* liste = form.fenster(n);
    for (int i : liste->markierteEintraege()) {
        QString name = p.itemNames.value(i);
        // value() gives an empty name for an index outside itemNames, and empty names are skipped
        // along with "..".
        if (name.isEmpty() || name == QLatin1String(".."))
            continue;
        if (archiv) {
            // ":\" + inner path for a pseudo-folder, "\" + inner path for a member.
            name = name.startsWith(QLatin1Char(':')) ? QLatin1Char(':') + name.mid(2) : name.mid(1);
        }
        // A missing size comes back as 0.
        auswahl.liste.append({name, p.itemSizes.value(i)});
    }
    Zaehlen(auswahl);
    return auswahl;
}

OperationsAuswahl AuswahlAusListe(const QList<OperationEintrag>& liste) {
    OperationsAuswahl auswahl;
    auswahl.liste = liste;
    Zaehlen(auswahl);
    return auswahl;
}

QString AuswahlBeschreibung(const OperationsAuswahl& auswahl) {
    // A single item is named even in registry mode, where no counts are shown.
    if (auswahl.liste.size() == 1)
        return NamensAnzeige(LetzteKomponente(OhneOrdnerMarke(auswahl.liste.first().pfad)));
    if (auswahl.registry)
        return Zahl(auswahl.ordner) + QStringLiteral(" Schlüssel und ") + Zahl(auswahl.dateien) +
               (auswahl.dateien == 1 ? QStringLiteral(" Eintrag") : QStringLiteral(" Einträge"));
    // Only the file word changes with the number: 0 folders and 1500 files give "0 Ordner und
    // 1.500 Dateien".
    return Zahl(auswahl.ordner) + QStringLiteral(" Ordner und ") + Zahl(auswahl.dateien) +
           (auswahl.dateien == 1 ? QStringLiteral(" Datei") : QStringLiteral(" Dateien"));
}

bool ZeigtRegistryWurzeln(const PaneState& p) {
    // A hive of all ones marks the list of root keys rather than a key below one.
    return p.mode == ModusRegistry && p.registryHive == quint32(-1);
}

QString RegistryWurzelName(quint32 hive) {
    QString name;
    HiveUmsetzen(hive, name);
    return name.isEmpty() ? QString::number(hive) : name;
}

QString StandardZiel(const BefehlsFenster& form, int n) {
    // For pane n of 1 or 2, 3 - n is the other pane.
    const PaneState& andere = form.pane(3 - n);
    if (andere.mode == ModusNormal && andere.inArchive)
        return andere.archivePath;
    const PaneState& eigene = form.pane(n);
    if (eigene.mode == ModusRegistry) {
        // The other pane's key when it shows one, else the pane's own.
        const bool andererSchluessel =
            andere.mode == ModusRegistry && andere.registryHive != quint32(-1);
        const PaneState& p = andererSchluessel ? andere : eigene;
        QString pfad = p.path;
        // Trailing backslashes are dropped so that the join below gives a single separator, as in
        // "hkey_local_machine\software".
        while (pfad.endsWith(QLatin1Char('\\')))
            pfad.chop(1);
        return RegistryWurzelName(p.registryHive) + QLatin1Char('\\') + pfad;
    }
    return andere.path;
}

QString OhneOrdnerMarke(const QString& eintrag) {
    return eintrag.startsWith(QLatin1Char(':')) ? eintrag.mid(1) : eintrag;
}

QString ZielEingabeBereinigen(QString t) {
    // Everything from the first NUL on is dropped before trimming.
    const qsizetype nul = t.indexOf(QChar(0));
    if (nul >= 0)
        t.truncate(nul);
    return t.trimmed();
}

QString ZielTextAufloesen(QString t, const QString& bezug) {
    if (t.startsWith(QLatin1Char('/'))) {
        // A native path: on its drive when one holds it, else as it is.
        const Ergebnis<QString> windows = WindowsPfad(t);
        if (windows.ok())
            t = windows.wert;
    } else if (t.startsWith(QLatin1Char('\\'))) {
        // The first two characters of bezug are taken as its drive ("C:" for "C:\x\a.txt"), giving
        // "C:\daten" for "\daten".
        t = bezug.left(2) + t;
    } else if (!t.contains(QLatin1Char(':'))) {
        t = OrdnerTeil(bezug) + QLatin1Char('\\') + t;
    }
    // Applied after the other cases, so a folder's list path ":C:\x" becomes "C:\x".
    if (t.startsWith(QLatin1Char(':')))
        t.remove(0, 1);
    return t;
}

bool OrdnerMitEbenenAnlegen(const QString& nativ) {
    // cleanPath collapses repeated slashes, "." and "..", so the levels below are real ones.
    const QString sauber = QDir::cleanPath(nativ);
    if (QFileInfo(sauber).isDir())
        return true;
    QString weg;
    const QStringList teile = sauber.split(QLatin1Char('/'));
    for (int i = 0; i < teile.size(); ++i) {
        // An absolute path splits into an empty first part, which stands for the root.
        if (i == 0 && teile.at(0).isEmpty()) {
            weg = QStringLiteral("/");
            continue;
        }
        if (teile.at(i).isEmpty())
            continue;
        // No slash is added right after the root, so "/a" is not built as "//a".
        weg = (weg.isEmpty() || weg.endsWith(QLatin1Char('/')) ? weg : weg + QLatin1Char('/')) +
              teile.at(i);
        const QFileInfo info(weg);
        if (info.isDir())
            continue;
        // Any level that exists as something other than a folder, or that mkdir refuses, ends with
        // false; levels made before it remain.
        if (info.exists() || info.isSymLink() || !QDir().mkdir(weg))
            return false;
    }
    // The final check also covers a path that held no level to create.
    return QFileInfo(sauber).isDir();
}

void OperationAbschliessen(BefehlsFenster& form, bool ergebnisseBehalten) {
    // The refresh moves focus and selection about; the first-activation steps settle them
    // afterwards, once.
    form.BeideFensterAktualisieren(ergebnisseBehalten);
    // Activation is released only after both refreshes, so the activation steps run once on the
    // settled panes.
    form.aktivierungFreigeben();
    form.FormAktivieren();
}
