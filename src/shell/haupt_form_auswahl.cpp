// Selection, in-place rename and drag and drop of the list panes.
#include "shell/haupt_form.h"

#include "common/registry.h"
#include "common/textformate.h"
#include "oberflaeche/dateiname.h"
#include "oberflaeche/meldung.h"
#include "panes/fenster_liste.h"
#include "panes/listen_maus.h"
#include "panes/namen_editor.h"
#include "panes/verzeichnis_lesen.h"
#include "platform/attribute.h"
#include "platform/maske.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "platform/umbenennen.h"
#include "platform/verzeichnis_suche.h"
#include "shell/auswahl_dialog.h"
#include "shell/einstellungs_schluessel.h"
#include "shell/fenster_timer.h"
#include "shell/modal_anzeige.h"
#include "tools/eigenschaften.h"

#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QUrl>

namespace {

// Adds up the sizes of all files below a native folder, hidden ones included; links are counted
// as themselves, never followed.
qint64 OrdnerGroesseSumme(const QString& nativ) {
    // The flag passed is constant and false, so nothing can end the count early.
    const std::atomic_bool nie{false};
    return OrdnerInhaltZaehlen(nativ, nie).bytes;
}

// After entry i of a folder listing was renamed from alt to neu: entry i and the entries whose
// names differ from either only in case (their twins may have come or gone) show their names
// again, as the listing would.
void namenNeuZeigen(FensterListe& liste, const PaneState& p, int i, QStringView alt,
                    QStringView neu) {
    // First pass: row i plus every other row except ".." whose name equals the old or new name
    // ignoring case; renaming "a.txt" to "B.txt" also collects rows "A.TXT" and "b.txt".
    QList<int> betroffen;
    for (int j = 0; j < liste.anzahl() && j < p.itemNames.size(); ++j) {
        const QStringView name = p.itemNames.letzterTeil(j);
        if (j == i || (name != u".." && (name.compare(alt, Qt::CaseInsensitive) == 0 ||
                                         name.compare(neu, Qt::CaseInsensitive) == 0)))
            betroffen.append(j);
    }
    // Second pass: a row is a twin when another collected row has the same name ignoring case;
    // EintragsText builds its text from that flag, and rows whose text is unchanged are left
    // alone.
    for (int j : betroffen) {
        const QStringView name = p.itemNames.letzterTeil(j);
        bool zwilling = false;
        for (int k : betroffen)
            zwilling =
                zwilling ||
                (k != j && p.itemNames.letzterTeil(k).compare(name, Qt::CaseInsensitive) == 0);
        ListenEintrag e = liste.eintrag(j);
        const QString text = EintragsText(name.toString(), p.itemNames.istOrdner(j), zwilling);
        if (e.text == text)
            continue;
        e.text = text;
        liste.eintragAendern(j, e);
    }
}

QString GroesseKb(qint64 bytes) {
    // Rounds to the nearest KB with a floor of 1: 1536 bytes gives (1536 + 512) / 1024 = 2 KB,
    // while 0 bytes gives 0 and then 1 KB.
    const qint64 kb = std::max<qint64>(1, (bytes + 512) / 1024);
    return QLocale().toString(kb) + QStringLiteral(" KB");
}

// Strips the folder marker of an itemNames entry.
QString OhneMarke(const QString& name) {
    return name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
}

// Native form of a Windows-style or native path, cleaned, for comparing places.
QString VergleichsPfad(const QString& pfad) {
    const Ergebnis<QString> nativ = NativerPfad(pfad);
    // When no native form exists the given path is cleaned as it stands.
    QString p = QDir::cleanPath(nativ.ok() ? nativ.wert : pfad);
    return p;
}

} // namespace

// Connects pane n's list, mouse helper and name editor to the form; every lambda captures n, so
// the same handlers serve both panes.
void HauptForm::listeVerbinden(int n) {
    FensterListe* liste = m_fenster[n];
    connect(liste, &FensterListe::aktiviert, this, [this, n](int) { FensterDblClick(n); });
    connect(liste, &FensterListe::tasteLosgelassen, this,
            [this, n](int taste, Qt::KeyboardModifiers m) { FensterKeyUp(n, taste, m); });

    m_maus[n] = new ListenMaus(*liste);
    // A mouse release runs the key-up handler with key 0, except in quick view and on an empty
    // list.
    connect(m_maus[n], &ListenMaus::maustasteLosgelassen, this, [this, n](Qt::MouseButton) {
        if (m_pane[n].mode == ModusSchnellansicht || m_fenster[n]->anzahl() == 0)
            return;
        FensterKeyUp(n, 0);
    });
    // The clicked row is made current first, because FensterDblClick acts on the current row.
    connect(m_maus[n], &ListenMaus::einKlickAktiviert, this, [this, n](int zeile) {
        m_fenster[n]->setzeAktuellenEintrag(zeile);
        FensterDblClick(n);
    });
    connect(m_maus[n], &ListenMaus::ziehenBeginnen, this, [this, n](bool strg) {
        // Drags leave only normal and result panes outside archives; paths with no native form are
        // left out of the URL list.
        if (m_pane[n].inArchive ||
            (m_pane[n].mode != ModusNormal && m_pane[n].mode != ModusErgebnisse))
            return;
        const QStringList pfade = markiertePfade(n);
        if (pfade.isEmpty())
            return;
        QList<QUrl> urls;
        for (const QString& pfad : pfade) {
            const Ergebnis<QString> nativ = NativerPfad(pfad);
            if (nativ.ok())
                urls.append(QUrl::fromLocalFile(nativ.wert));
        }
        auto* daten = new QMimeData;
        daten->setUrls(urls);
        auto* ziehen = new QDrag(m_fenster[n]);
        ziehen->setMimeData(daten);
        // exec returns when the drag ends; copy is the default action offered.
        ziehen->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        // Ctrl held when the drag began: the entries may have moved, so both panes are read
        // again.
        if (strg)
            BeideFensterAktualisieren(true);
    });
    connect(m_maus[n], &ListenMaus::abgelegt, this,
            [this, n](const QStringList& pfade, int zeile, Qt::DropAction aktion) {
                // ablageZiel turns the row under the drop into a target folder.
                DateienAblegen(pfade, n, ablageZiel(n, zeile), aktion);
            });

    m_namenEditor[n] = new NamenEditor(*liste);
    connect(m_namenEditor[n], &NamenEditor::fertig, this,
            [this, n](int zeile, const QString& text) { UmbenennenAbschliessen(n, zeile, text); });
}

// --- the selection update -------------------------------------------------------------------

void HauptForm::FensterKeyUp(int n, int taste, Qt::KeyboardModifiers modifikatoren) {
    Q_UNUSED(modifikatoren);
    // The release of a key that closed a dialog is not a pane key.
    if (!m_tastenFreigabe) {
        // Resetting the flag means exactly one release is swallowed; the following key counts
        // again.
        m_tastenFreigabe = true;
        return;
    }
    // Releasing a modifier alone changes neither marks nor status.
    if (taste == Qt::Key_Shift || taste == Qt::Key_Control || taste == Qt::Key_Alt ||
        taste == Qt::Key_CapsLock || taste == Qt::Key_Meta || taste == Qt::Key_AltGr)
        return;
    PaneState& p = m_pane[n];
    if (p.mode == ModusSchnellansicht)
        return;
    // Folder sizes on demand (inside an archive counted from its table).
    if (FensterWertLesen(QStringLiteral("OrdnerGrösse")) == 1 && p.inArchive &&
        p.mode == ModusNormal)
        archivOrdnerGroessen(n);
    if (FensterWertLesen(QStringLiteral("OrdnerGrösse")) == 1 && !p.inArchive &&
        p.mode == ModusNormal) {
        // Outside an archive every marked folder (name with the ':' marker) whose size is still 0
        // is counted on disk now, before the status is updated, and shown through
        // OrdnerGroesseSetzen; known sizes are not counted again.
        for (int i : m_fenster[n]->markierteEintraege()) {
            const QString name = p.itemNames.value(i);
            if (!name.startsWith(QLatin1Char(':')) || p.itemSizes.value(i) != 0)
                continue;
            const Ergebnis<QString> nativ = NativerPfad(name.mid(1));
            if (!nativ.ok() || i >= p.itemSizes.size())
                continue;
            OrdnerGroesseSetzen(n, i, OrdnerGroesseSumme(nativ.wert));
        }
    }
    // The status line and the other pane's information view.
    AuswahlGeaendert(n);
}

// --- selecting ------------------------------------------------------------------------------

void HauptForm::MenueAuswaehlenKlick(int item) {
    // Acts only when the active pane has rows and its list is the control in use: item 0 marks
    // all, 1 marks by pattern, 2 inverts every mark, any other item does nothing.
    const int n = m_aktivesFenster;
    FensterListe& liste = *m_fenster[n];
    if (liste.anzahl() == 0 || !FensterControlBestimmen(n) || FensterControlBestimmen(n) != &liste)
        return;
    switch (item) {
    case 0: {
        // The current row is kept after marking all; no current row (-1) becomes row 0.
        const int merken = std::max(0, liste.aktuellerEintrag());
        liste.alleMarkieren(true);
        liste.setzeAktuellenEintrag(merken, false);
        break;
    }
    case 1: {
        // The dialog opens with the last pattern stored under "Auswählen"; AuswahlNachMuster
        // stores the new one.
        AuswahlDialog dialog(true,
                             RegStringLesen(HKEY_LOCAL_MACHINE,
                                            EinstellungsPfad(AllgemeinSchluessel),
                                            QStringLiteral("Auswählen")),
                             this);
        if (ModalZeigen(dialog) == QDialog::Accepted)
            AuswahlNachMuster(dialog.muster(), true);
        // The key that closed the dialog must not reach FensterKeyUp; AuswahlNachMuster has
        // already run its own update.
        m_tastenFreigabe = false;
        return;
    }
    case 2:
        for (int i = 0; i < liste.anzahl(); ++i)
            liste.setzeMarkiert(i, !liste.istMarkiert(i));
        break;
    default:
        return;
    }
    // The flag is forced true for one call so the update always runs, then restored so a release
    // still due to be swallowed stays swallowed.
    const bool war = m_tastenFreigabe;
    m_tastenFreigabe = true;
    FensterKeyUp(n, 0);
    m_tastenFreigabe = war;
}

// Item 0 clears every mark, item 1 clears marks by pattern; other items do nothing.
void HauptForm::MenueAuswahlAufhebenKlick(int item) {
    const int n = m_aktivesFenster;
    FensterListe& liste = *m_fenster[n];
    if (liste.anzahl() == 0 || FensterControlBestimmen(n) != &liste)
        return;
    if (item == 0) {
        liste.alleMarkieren(false);
    } else if (item == 1) {
        AuswahlDialog dialog(false,
                             RegStringLesen(HKEY_LOCAL_MACHINE,
                                            EinstellungsPfad(AllgemeinSchluessel),
                                            QStringLiteral("Auswählen")),
                             this);
        if (ModalZeigen(dialog) == QDialog::Accepted)
            AuswahlNachMuster(dialog.muster(), false);
        m_tastenFreigabe = false;
        return;
    } else {
        return;
    }
    const bool war = m_tastenFreigabe;
    m_tastenFreigabe = true;
    FensterKeyUp(n, 0);
    m_tastenFreigabe = war;
}

void HauptForm::AuswahlNachMuster(const QString& eingabe, bool auswaehlen) {
    const int n = m_aktivesFenster;
    FensterListe& liste = *m_fenster[n];
    const PaneState& p = m_pane[n];
    // Rules: the pattern is trimmed and lower-cased, empty becomes "*.*", and ';' separates masks,
    // so "*.txt; *.doc" gives two; a row matching any mask is set, others keep their mark; ".." is
    // never touched and folders only when OrdnerMarkieren is 1.
    const bool ordnerAuch = AllgemeinLesen(QStringLiteral("OrdnerMarkieren")) == 1;
    QString muster = eingabe.trimmed().toLower();
    if (muster.isEmpty())
        muster = QStringLiteral("*.*");
    RegStringSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(AllgemeinSchluessel),
                       QStringLiteral("Auswählen"), muster);

    QList<Maske> masken;
    for (const QString& teil : muster.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        masken.append(Maske(teil.trimmed()));

    const int merken = liste.aktuellerEintrag();
    for (int i = 0; i < liste.anzahl() && i < p.itemNames.size(); ++i) {
        if (p.itemNames.letzterTeil(i) == u"..")
            continue;
        const bool ordner = p.itemNames.istOrdner(i);
        if (ordner && !ordnerAuch)
            continue;
        // The name part, read in place; in an archive the part before a "|" counts.
        QString ganz;
        QStringView name = p.itemNames.letzterTeil(i);
        if (p.inArchive) {
            ganz = NameTeil(p.itemNames.at(i).section(QLatin1Char('|'), 0, 0));
            name = ganz;
        }
        // The folder marker is not part of the name the masks test.
        if (ordner && name.startsWith(u':'))
            name = name.mid(1);
        for (const Maske& maske : masken)
            if (maske.passt(name)) {
                liste.setzeMarkiert(i, auswaehlen);
                break;
            }
    }
    if (merken >= 0)
        liste.setzeAktuellenEintrag(merken, false);
    const bool war = m_tastenFreigabe;
    m_tastenFreigabe = true;
    FensterKeyUp(n, 0);
    m_tastenFreigabe = war;
}

// --- in-place rename ------------------------------------------------------------------------

bool HauptForm::UmbenennenBeginnen(int n) {
    FensterListe& liste = *m_fenster[n];
    const int i = liste.aktuellerEintrag();
    // Registry keys and values are renamed in place too, though not the hives.
    const PaneState& p = m_pane[n];
    // A registry pane allows renaming once a hive is chosen (registryHive not -1); other modes,
    // archives, no current row and ".." refuse.
    const bool registry = p.mode == ModusRegistry && p.registryHive != quint32(-1);
    if ((p.mode != ModusNormal && !registry) || p.inArchive || i < 0 ||
        liste.eintrag(i).tag == QLatin1String(".."))
        return false;
    // A file or folder is renamed from its real name, which its row may show in proper case.
    return m_namenEditor[n]->beginnen(i, registry ? liste.eintrag(i).text
                                                  : p.itemNames.letzterTeil(i).toString());
}

// Returns true when the name is unchanged or the rename succeeded, false on cancel, an invalid
// name or a failed rename, which first shows a message.
bool HauptForm::UmbenennenAbschliessen(int n, int i, const QString& neuerText) {
    FensterListe& liste = *m_fenster[n];
    PaneState& p = m_pane[n];
    // A blank text cancels the edit.
    if (neuerText.trimmed().isEmpty() || i < 0 || i >= liste.anzahl() || i >= p.itemNames.size())
        return false;
    // Registry names follow the registry's rules, not the file system's.
    if (p.mode == ModusRegistry) {
        const QString text = neuerText.trimmed();
        return text == liste.eintrag(i).text || registryUmbenennen(n, i, text);
    }
    // A file name is taken exactly as typed: blanks at its ends are part of it.
    const QString& text = neuerText;
    if (!DateinameGueltig(text, this))
        return false;
    const QString alterName = p.itemNames.letzterTeil(i).toString();
    if (text == alterName)
        return true;
    if (p.mode != ModusNormal || p.inArchive)
        return false;
    const QString alt = p.itemNames.at(i);
    const bool ordner = alt.startsWith(QLatin1Char(':'));
    const QString alterPfad = OhneMarke(alt);
    QString ordnerPfad = OrdnerSonstGanz(alterPfad);
    // A two-character folder part, such as a drive, gets a backslash before the new name is joined
    // to it.
    if (ordnerPfad.size() == 2)
        ordnerPfad += QLatin1Char('\\');
    const QString neuerPfad = PfadMitBackslash(ordnerPfad) + text;
    // Renames without replacing; a name already taken gets its own message, every other failure
    // shows the status text and number.
    const Status status = OhneErsetzenUmbenennen(alterPfad, neuerPfad);
    if (!status.ok()) {
        const QString meldung =
            status.fehler == FehlerDateiExistiert
                ? QStringLiteral("Der Name \"%1\" ist bereits vergeben. Bitte geben Sie einen "
                                 "anderen Namen an.")
                      .arg(text)
                : QStringLiteral("%1 (Fehler %2)")
                      .arg(status.text(), QString::number(status.fehler));
        MeldungZeigen(meldung, QStringLiteral("Parvane - Umbenennen"), MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, this);
        return false;
    }
    // The entry keeps its folder marker and now holds the new full path, so later actions on row i
    // reach the renamed item.
    p.itemNames.replace(i, (ordner ? QStringLiteral(":") : QString()) + neuerPfad);
    namenNeuZeigen(liste, p, i, alterName, text);
    liste.setzeAktuellenEintrag(i);
    return true;
}

// --- drag and drop --------------------------------------------------------------------------

QStringList HauptForm::markiertePfade(int n) const {
    const FensterListe& liste = *m_fenster[n];
    const PaneState& p = m_pane[n];
    QStringList pfade;
    // Marked rows without the folder marker; empty names and ".." are skipped, so the result may
    // be empty.
    for (int i : liste.markierteEintraege()) {
        const QString name = p.itemNames.value(i);
        if (name.isEmpty() || name == QLatin1String(".."))
            continue;
        pfade.append(OhneMarke(name));
    }
    return pfade;
}

QString HauptForm::ablageZiel(int n, int zeile) const {
    const PaneState& p = m_pane[n];
    // Empty or out-of-range rows drop into the pane's folder, ".." into its parent, a folder row
    // into that folder and a file row into the folder holding the file, which in a result list may
    // not be p.path.
    const QString eintrag =
        zeile >= 0 && zeile < p.itemNames.size() ? p.itemNames.at(zeile) : QString();
    if (eintrag.isEmpty())
        return p.path;
    if (eintrag == QLatin1String("..")) {
        QString eltern = OrdnerSonstGanz(p.path);
        if (eltern.size() == 2)
            eltern += QLatin1Char('\\');
        return eltern;
    }
    if (eintrag.startsWith(QLatin1Char(':')))
        return eintrag.mid(1);
    QString ordner = OrdnerSonstGanz(eintrag);
    if (ordner.size() == 2)
        ordner += QLatin1Char('\\');
    return ordner;
}

// Converts the sources to the program's path form, hands them to a result list as items or refuses
// a folder dropped into itself, then emits dateienAbgelegt, whose receivers copy or move.
bool HauptForm::DateienAblegen(const QStringList& quellen, int zielPane, const QString& zielOrdner,
                               Qt::DropAction aktion) {
    const PaneState& p = m_pane[zielPane];
    // Information, registry and archive panes take no drops.
    if (quellen.isEmpty() || (p.mode != ModusNormal && p.mode != ModusErgebnisse) || p.inArchive)
        return false;
    // Everything goes on as the program writes paths; a path on no drive is skipped.
    QStringList pfade;
    for (const QString& quelle : quellen) {
        if (IstWindowsPfad(quelle)) {
            pfade.append(quelle);
            continue;
        }
        const Ergebnis<QString> windows = WindowsPfad(quelle);
        if (windows.ok())
            pfade.append(windows.wert);
    }
    if (pfade.isEmpty())
        return false;
    // A result list takes what is dropped on it as items; nothing is copied.
    if (p.mode == ModusErgebnisse)
        return ergebnisseAblegen(zielPane, pfade);
    const QString ziel = VergleichsPfad(zielOrdner);
    for (const QString& quelle : pfade) {
        const QString q = VergleichsPfad(quelle);
        if (!QFileInfo(q).isDir())
            continue;
        // Compared as cleaned native paths with '/' separators; the appended '/' keeps "/a/bc"
        // from counting as inside "/a/b", and the root "/" already ends with one.
        if (ziel == q || ziel.startsWith(q == QLatin1String("/") ? q : q + QLatin1Char('/'))) {
            const Ergebnis<QString> anzeige = WindowsPfad(q);
            MeldungZeigen(QStringLiteral("Der Ordner \"%1\" kann nicht in sich selbst oder in "
                                         "einen seiner Unterordner kopiert oder verschoben "
                                         "werden.")
                              .arg(anzeige.ok() ? anzeige.wert : q),
                          QStringLiteral("Parvane"), MeldungSymbol::Ausruf, MeldungSchalter::Ok,
                          MeldungStandard::Erster, this);
            return false;
        }
    }
    emit dateienAbgelegt(pfade, zielOrdner, aktion);
    return true;
}

void HauptForm::OrdnerGroesseSetzen(int n, int i, qint64 bytes) {
    PaneState& p = m_pane[n];
    // An index outside itemSizes is ignored; within range the size is stored even when no column
    // shows it.
    if (i < 0 || i >= p.itemSizes.size())
        return;
    p.itemSizes[i] = bytes;
    FensterListe& liste = *m_fenster[n];
    // Only details style with more than one column shows sizes, in the first sub-item, padded with
    // empty texts when there are fewer.
    const int groesseSpalte = liste.spaltenAnzahl() > 1 ? 1 : -1;
    if (liste.stil() == StilDetails && groesseSpalte > 0) {
        ListenEintrag e = liste.eintrag(i);
        while (e.unter.size() < groesseSpalte)
            e.unter.append(QString());
        e.unter[groesseSpalte - 1] = GroesseKb(bytes);
        liste.eintragAendern(i, e);
    }
}
