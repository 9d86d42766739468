// Archives as folders in a pane: entering an archive, moving through its pseudo-folders and out
// again, opening a member, re-reading after an operation, and the ZIP error lines of the main
// window's report box.
#include "shell/haupt_form.h"

#include "archives/archiv_leser.h"
#include "archives/zip_text.h"
#include "archives/zip_zeile.h"
#include "common/textformate.h"
#include "oberflaeche/meldung.h"
#include "panes/archiv_ansicht.h"
#include "panes/archiv_tabelle.h"
#include "panes/fenster_liste.h"
#include "platform/pfad_teile.h"
#include "tools/datei_benutzen.h"

#include <QLabel>

// Shows a message box for two kinds of ZIP error lines reported through the shared ZIP text; every
// other line passes without effect.
void HauptForm::archivAnbinden() {
    connect(&HauptZipText(), &ZipText::change, this, [this](const QString& zeile) {
        if (ZipZeileCode(zeile) != ZipCodeFehler)
            return;
        // Only error lines get this far; field 5 carries the code that picks the message, and any
        // code other than the two tested below ends the handler.
        const QStringView code = ZipZeileFeld(zeile, 5);
        // Code "11" counts only while the shared text's tag reads "DateiBenutzen"; with any other
        // tag such a line is ignored like other codes.
        const bool keineDateien =
            code == u"11" && HauptZipText().tag == QLatin1String("DateiBenutzen");
        if (!keineDateien && code != u"50")
            return;
        // Field 4 gives the file name, shown with each word's first letter in capitals; both
        // messages begin with this same sentence.
        const QString anfang = QStringLiteral("Beim Entpacken aus der Datei '") +
                               WortAnfaengeGross(ZipZeileFeld(zeile, 4).toString()) +
                               QStringLiteral("' ist ein Fehler aufgetreten.\n");
        if (keineDateien)
            MeldungZeigen(anfang + QStringLiteral("Es wurden keine Dateien gefunden."),
                          QStringLiteral("Parvane - Keine Dateien gefunden"),
                          MeldungSymbol::Kritisch, MeldungSchalter::Ok, MeldungStandard::Erster,
                          this);
        else
            MeldungZeigen(anfang + QStringLiteral("Der Datenträger ist voll."),
                          QStringLiteral("Parvane - Datenträger voll"), MeldungSymbol::Kritisch,
                          MeldungSchalter::Ok, MeldungStandard::Erster, this);
    });
}

// Shared first half of entering an archive; it refuses when the pane is not in normal mode, when
// the other pane (3 - n) already shows an archive, since both panes share the one m_offenesArchiv,
// or when the path has no archive type.
bool HauptForm::archivLesenUndZeigen(int n, const QString& pfad) {
    if (m_pane[n].mode != ModusNormal || m_pane[3 - n].inArchive ||
        ArchivTypVon(pfad) == ArchivTyp::Keiner)
        return false;
    // An archive that cannot be read or holds no member is not entered; the reason is not shown
    // (the file is then opened like any other).
    if (ArchivTabelleLesen(pfad, m_offenesArchiv) != 0)
        return false;
    PaneState& p = m_pane[n];
    // A freshly entered archive starts at its root, so no inner folder may carry over from an
    // earlier one.
    m_offenesArchiv.innererOrdner.clear();
    // path keeps the folder that holds the archive; archivOrdnerLesen reads it again when the pane
    // leaves the archive or the archive can no longer be read.
    p.path = ElternOrdner(pfad);
    p.inArchive = true;
    p.archivePath = pfad;
    archivAnzeigen(n);
    return true;
}

// Entering from the pane itself: the first entry becomes current and the key-up handler runs so
// that marks, status line and dependent views follow.
bool HauptForm::ArchivBetreten(int n, const QString& pfad) {
    if (!archivLesenUndZeigen(n, pfad))
        return false;
    ersterEintragWaehlen(n);
    FensterKeyUp(n, 13);
    return true;
}

bool HauptForm::ArchivOeffnen(const QString& pfad, bool aktivesFensterNutzen) {
    // With aktivesFensterNutzen false the archive opens in the other pane, and its current row is
    // left as archivAnzeigen sets it.
    const int n = aktivesFensterNutzen ? m_aktivesFenster : 3 - m_aktivesFenster;
    if (!archivLesenUndZeigen(n, pfad))
        return false;
    if (aktivesFensterNutzen)
        ersterEintragWaehlen(n);
    return true;
}

// Runs after every change of innererOrdner or of the table: lists the current inner folder, then
// sets the title and the drive tab from the archive path.
void HauptForm::archivAnzeigen(int n) {
    ZipVerzeichnisLesen(*m_fenster[n], m_pane[n], n, m_offenesArchiv);
    m_titel[n]->setText(TitelText(ArchivTitelPfad(m_pane[n], m_offenesArchiv)));
    laufwerkTabWaehlen(n, m_pane[n].archivePath);
}

// Resets only the archive state and the list's tag; the rows still show members until the caller
// reads the real folder again.
void HauptForm::archivModusBeenden(int n) {
    PaneState& p = m_pane[n];
    m_offenesArchiv.innererOrdner.clear();
    m_offenesArchiv.itemEintrag.clear();
    m_fenster[n]->setzeTag(QString());
    p.inArchive = false;
    p.archivePath.clear();
}

// Reads the pane's real folder; the list, names and sizes are cleared together on failure so their
// indexes stay aligned.
int HauptForm::archivOrdnerLesen(int n) {
    const int fehler = ordnerLesen(n, m_pane[n].path);
    if (fehler != 0) {
        // The members must not stay in the list as if they were files of the folder.
        m_fenster[n]->leeren();
        m_pane[n].itemNames.clear();
        m_pane[n].itemSizes.clear();
    }
    return fehler;
}

// Returns false when the archive could not be read again and the pane went back to its folder,
// true when it still shows the archive.
bool HauptForm::archivNeuLesen(int n) {
    PaneState& p = m_pane[n];
    if (ArchivTabelleLesen(p.archivePath, m_offenesArchiv) != 0) {
        // Gone, damaged or emptied: the pane shows its real folder again.
        archivModusBeenden(n);
        archivOrdnerLesen(n);
        return false;
    }
    // Members may have gone with their folders: show the nearest inner folder that still has
    // something in it.
    OffenesArchiv& archiv = m_offenesArchiv;
    // Each pass moves up one level through OrdnerTeil; an empty string, the root, ends the loop
    // even when nothing is left in the archive.
    while (!archiv.innererOrdner.isEmpty() &&
           InnererOrdnerInhalt(archiv.tabelle, archiv.innererOrdner).isEmpty()) {
        archiv.innererOrdner = OrdnerTeil(archiv.innererOrdner);
    }
    archivAnzeigen(n);
    return true;
}

void HauptForm::archivVerlassen(int n) {
    PaneState& p = m_pane[n];
    FensterListe& liste = *m_fenster[n];
    // Taken before archivModusBeenden clears archivePath, so the archive's own row can become
    // current in the folder listing, else row 0.
    const QString archivName = NameTeil(p.archivePath);
    archivModusBeenden(n);
    if (archivOrdnerLesen(n) == 0) {
        const int i = liste.eintragSuchen(archivName);
        liste.setzeAktuellenEintrag(i >= 0 ? i : 0);
    }
    MenuesEinstellen(n);
    liste.fokusSetzen();
    FensterFokusErhalten(n);
    FensterKeyUp(n, 13);
}

void HauptForm::archivDblClick(int n) {
    FensterListe& liste = *m_fenster[n];
    const int i = liste.aktuellerEintrag();
    if (i < 0 || i >= liste.anzahl())
        return;
    const ListenEintrag eintrag = liste.eintrag(i);
    OffenesArchiv& archiv = m_offenesArchiv;

    // Three kinds of rows: ".." goes up or out, a tag starting with ':' is an inner folder,
    // anything else is a member to open.
    if (eintrag.tag == QLatin1String("..")) {
        if (archiv.innererOrdner.isEmpty()) {
            archivVerlassen(n);
            return;
        }
        // The folder just left becomes current again in its parent's listing, or row 0 when it is
        // not found.
        const QString verlassen = NameTeil(archiv.innererOrdner);
        archiv.innererOrdner = OrdnerTeil(archiv.innererOrdner);
        archivAnzeigen(n);
        const int wieder = liste.eintragSuchen(verlassen);
        liste.setzeAktuellenEintrag(wieder >= 0 ? wieder : 0);
        FensterKeyUp(n, 13);
        return;
    }
    if (eintrag.tag.startsWith(u':')) {
        // Inner paths are joined with backslashes: "docs" entered from "src" gives "src\docs".
        archiv.innererOrdner = archiv.innererOrdner.isEmpty()
                                   ? eintrag.text
                                   : archiv.innererOrdner + u'\\' + eintrag.text;
        archivAnzeigen(n);
        ersterEintragWaehlen(n);
        FensterKeyUp(n, 13);
        return;
    }
    // No member is opened while a listing is still running.
    if (archiv.listingLaeuft)
        return;
    archivMitgliedOeffnen(n, i);
}

void HauptForm::archivMitgliedOeffnen(int n, int i) {
    // An empty member path ends the call without opening anything.
    const QString mitglied = ArchivMitgliedPfad(m_offenesArchiv, i);
    if (mitglied.isEmpty())
        return;
    DateiNutzung nutzung;
    nutzung.datei = m_pane[n].archivePath;
    nutzung.imArchiv = true;
    nutzung.mitglied = mitglied;
    nutzung.aktion = DateiAktion::Oeffnen;
    DateiBenutzen(nutzung, this);
    // The key that answered the unpack question must not act again in the pane.
    m_tastenFreigabe = false;
}

// Only marked pseudo-folders whose size is still 0 are summed from the table, so a folder is
// counted once; the result fills the first sub-item only in details style with more than one
// column, padding empty sub-items first.
void HauptForm::archivOrdnerGroessen(int n) {
    PaneState& p = m_pane[n];
    FensterListe& liste = *m_fenster[n];
    const int groesseSpalte = liste.spaltenAnzahl() > 1 ? 1 : -1;
    for (int i : liste.markierteEintraege()) {
        const QString name = p.itemNames.value(i);
        if (!name.startsWith(u':') || i >= p.itemSizes.size() || p.itemSizes.at(i) != 0)
            continue;
        const qint64 bytes = ZipDateienLesen(m_offenesArchiv.tabelle, name).bytes;
        p.itemSizes[i] = bytes;
        if (liste.stil() == StilDetails && groesseSpalte > 0) {
            ListenEintrag e = liste.eintrag(i);
            while (e.unter.size() < groesseSpalte)
                e.unter.append(QString());
            e.unter[groesseSpalte - 1] = KbText(bytes);
            liste.eintragAendern(i, e);
        }
    }
}
