// The pane modes of the main window: switching, the "Fenster" and "Ansicht" menus, the pane tool
// bar, focus, refresh and the selection update.
#include "shell/haupt_form.h"

#include "common/registry.h"
#include "common/textformate.h"
#include "panes/archiv_ansicht.h"
#include "panes/fenster_liste.h"
#include "panes/listen_hintergrund.h"
#include "panes/listen_maus.h"
#include "panes/listen_stand.h"
#include "panes/spalten.h"
#include "panes/verzeichnis_lesen.h"
#include "platform/attribute.h"
#include "platform/ordner_wache.h"
#include "platform/pfade.h"
#include "shell/einstellungs_schluessel.h"
#include "shell/fenster_bar.h"
#include "shell/fenster_timer.h"
#include "shell/haupt_bar.h"
#include "shell/haupt_flaeche.h"
#include "views/informations_panel.h"

#include "platform/pfad_teile.h"
#include "views/baum_ansicht.h"
#include "views/baum_modell.h"
#include "views/schnell_ansicht.h"
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTabBar>

namespace {
// True for the three modes that show their content in the pane's FensterListe; tree and
// information views are excluded.
bool IstListenModus(PaneMode m) {
    return m == ModusNormal || m == ModusErgebnisse || m == ModusRegistry;
}
} // namespace

// An empty path or a lone backslash becomes "c:\\". A path ending in character 9 or 255 loses that
// character and its trailing backslashes, but never below three characters; "c:\\\\" followed by 9
// ends as "c:\\". The result is then passed through OrdnerSonstGanz, and a bare drive like "d:"
// gets its backslash back.
QString PfadReparieren(QString pfad) {
    if (pfad.isEmpty() || pfad == QLatin1String("\\"))
        return QStringLiteral("c:\\");
    if (pfad.endsWith(QChar(9)) || pfad.endsWith(QChar(255))) {
        pfad.chop(1);
        while (pfad.endsWith(QLatin1Char('\\')) && pfad.size() > 3)
            pfad.chop(1);
        pfad = OrdnerSonstGanz(pfad);
        if (pfad.endsWith(QLatin1Char(':')))
            pfad += QLatin1Char('\\');
        if (pfad.isEmpty())
            pfad = QStringLiteral("c:\\");
    }
    return pfad;
}

namespace {

// The "Fenster" menu item of a pane mode, and the FensterBar button.
int FensterItemVonModus(PaneMode m) {
    // Fenster menu item for each mode. Items 2 and 5 belong to no mode, and any mode not listed
    // gives -1.
    switch (m) {
    case ModusNormal:
        return 0;
    case ModusBaum:
        return 1;
    case ModusErgebnisse:
        return 3;
    case ModusRegistry:
        return 4;
    case ModusLaufwerkStatus:
        return 6;
    case ModusSchnellansicht:
        return 7;
    case ModusOrdnerInformation:
        return 8;
    }
    return -1;
}

// For the items that have a button, button = item + 6 (item 4 gives 10, item 8 gives 14); every
// other item gives 0.
int FensterBarVonItem(int item) {
    switch (item) {
    case 0:
        return 6;
    case 1:
        return 7;
    case 3:
        return 9;
    case 4:
        return 10;
    case 6:
        return 12;
    case 7:
        return 13;
    case 8:
        return 14;
    }
    return 0;
}

} // namespace

// --- the control of a pane -----------------------------------------------------------------------

QWidget* HauptForm::FensterControlBestimmen(int n) const {
    // Chooses the widget that shows pane n in its current mode.
    switch (m_pane[n].mode) {
    case ModusNormal:
    case ModusErgebnisse:
    case ModusRegistry:
        return m_fenster[n];
    case ModusBaum:
        return m_baum[n];
    case ModusLaufwerkStatus:
    case ModusOrdnerInformation:
        return m_panel[n];
    case ModusSchnellansicht:
        // A quick view that exists supplies its own control. Otherwise m_schnellAnsichtArt
        // decides: 0 uses the information panel, 4 the list, 7 the tree, and any other value no
        // widget here.
        if (m_schnell[n])
            return m_schnell[n]->control();
        switch (m_schnellAnsichtArt) {
        case 0:
            return m_panel[n];
        case 4:
            return m_fenster[n];
        case 7:
            return m_baum[n];
        default:
            // The quick view's own controls (player, picture, text, ...) come with it.
            return nullptr;
        }
    }
    return nullptr;
}

void HauptForm::setzeAktivesFenster(int n) {
    // Any value except 2 selects pane 1, so m_aktivesFenster is only ever 1 or 2.
    m_aktivesFenster = (n == 2) ? 2 : 1;
}

void HauptForm::listeAnzeigen(int n, bool sichtbar) {
    m_fenster[n]->setVisible(sichtbar);
}

void HauptForm::titelUndStatusZeigen(int n, bool titel, bool status) {
    m_titel[n]->setVisible(titel);
    m_status[n]->setVisible(status);
}

void HauptForm::ersterEintragWaehlen(int n) {
    // Empty lists are left without a current item.
    if (m_fenster[n]->anzahl() > 0)
        m_fenster[n]->setzeAktuellenEintrag(0);
}

void HauptForm::ersterEintragWennOhneCursor(int n) {
    // Coming back to the window after a dialog or a command leaves the cursor where it was.
    if (m_fenster[n]->aktuellerEintrag() < 0)
        ersterEintragWaehlen(n);
}

// Reads the folder into pane n, updates the command line for the active pane, and then points the
// pane's folder watcher at what is now shown. It returns the error code of the read, where 0 means
// success.
int HauptForm::ordnerLesen(int n, const QString& pfad) {
    QElapsedTimer dauer;
    dauer.start();
    // Taken before the reading, so that a change made while it runs is not taken as read.
    const Ergebnis<QString> vorher = NativerPfad(pfad);
    // 0 when the native path cannot be formed.
    const qint64 stand = vorher.ok() ? OrdnerWache::Zeitstempel(vorher.wert) : 0;
    const int fehler =
        VerzeichnisLesenMitLaufwerksPruefung(pfad, *m_fenster[n], m_pane[n], n, this);
    if (n == m_aktivesFenster)
        KommandoUpdate(kommandoOrdner());
    // The folder shown is watched, so that changes from outside show without a key.
    const PaneState& p = m_pane[n];
    const Ergebnis<QString> nativ = NativerPfad(p.path);
    // Only a successful read in normal mode, outside an archive and with a native path, gives a
    // folder to watch; otherwise gezeigt is empty.
    const QString gezeigt =
        fehler == 0 && p.mode == ModusNormal && !p.inArchive && nativ.ok() ? nativ.wert : QString();
    OrdnerWache& wache = *m_ordnerWache[n];
    // Every previously watched folder except the one shown now is dropped from the watcher.
    for (const QString& alt : wache.ordner())
        if (alt != gezeigt)
            wache.vergessen(alt);
    // The elapsed time of the read goes with it. The stamp taken before the read is used only if
    // the same folder was read; otherwise the watcher starts from StandJetzt.
    wache.beobachten(gezeigt, dauer.elapsed(),
                     vorher.ok() && vorher.wert == gezeigt ? stand : OrdnerWache::StandJetzt);
    return fehler;
}

void HauptForm::FensterStyleAendern(FensterListe& liste) {
    // Grid lines and full-row selection of the details style.
    liste.setzeGitterNetz(FensterWertLesen(QStringLiteral("GitterNetz")) == 1);
    liste.setzeGanzeReihe(FensterWertLesen(QStringLiteral("GanzeReihe")) == 1);
    // The hover and one-click styles.
    const int n = liste.paneNummer();
    // Panes without a mouse handler skip the hover and one-click settings.
    if (m_maus[n]) {
        m_maus[n]->setzeSchwebenMarkiert(FensterWertLesen(QStringLiteral("EinträgeMarkieren")) ==
                                         1);
        m_maus[n]->setzeEinKlick(FensterWertLesen(QStringLiteral("AlleEinträgeMarkieren")) == 1);
    }
    // Background picture, tiled or centred; a picture that cannot be read leaves the plain list.
    const QString bild = RegStringLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(FensterSchluessel),
                                        QStringLiteral("FensterBild"));
    // BildPos greater than 0 selects one of the two picture placements; 0 or less selects the
    // other.
    ListenHintergrundSetzen(liste, bild, FensterWertLesen(QStringLiteral("BildPos")) > 0);
}

void HauptForm::informationsPanelErstellen(int n, const QString& name,
                                           const QString& ueberschrift) {
    // Any older panel is removed first, so a pane holds at most one.
    informationsPanelEntfernen(n);
    m_panel[n] = informationsSeiteErstellen(n, name, ueberschrift);
    m_panel[n]->show();
}

void HauptForm::informationsPanelEntfernen(int n) {
    informationsSeitenEntfernen(n);
    if (m_panel[n]) {
        m_panel[n]->hide();
        // deleteLater defers destruction until control returns to the event loop. Clearing the
        // pointer makes a second call skip this block.
        m_panel[n]->deleteLater();
        m_panel[n] = nullptr;
    }
}

// --- the places where later views plug in
// ---------------------------------------------------------

// --- switching a pane's mode ---------------------------------------------------------------------

void HauptForm::NeuesFensterControl(PaneMode modus, int n) {
    // A running folder scan stops.
    m_informationFertig = true;
    // Setting both flags makes a running scan stop before its pane changes.
    m_informationAbbrechen = true;
    // True only while the old mode is torn down and the new one is built.
    m_wechselLaeuft = true;
    // Must run before the mode is overwritten, because modusAbbauen decides what to tear down from
    // p.mode.
    modusAbbauen(n);
    m_pane[n].mode = modus;
    modusAufbauen(n);
    m_wechselLaeuft = false;
    // Focus and menus are set only after the new mode is fully built.
    fokusNachWechsel(n);
    FormResize();
}

void HauptForm::modusAbbauen(int n) {
    PaneState& p = m_pane[n];
    FensterListe& liste = *m_fenster[n];
    // Undoes what modusAufbauen built for the mode that is being left.
    switch (p.mode) {
    case ModusLaufwerkStatus:
    case ModusOrdnerInformation:
        listeAnzeigen(n, false);
        informationsPanelEntfernen(n);
        break;
    case ModusSchnellansicht:
        listeAnzeigen(n, false);
        informationsPanelEntfernen(n);
        // A list tagged "1" saves its columns under "SchnellZip".
        if (liste.tag() == QLatin1String("1"))
            FensterColumnsSpeichern(liste, QStringLiteral("SchnellZip"));
        // Kind 7 shows the pane's tree (see FensterControlBestimmen), so the tree is hidden here.
        if (m_schnellAnsichtArt == 7)
            m_baum[n]->hide();
        m_schnellAnsichtArt = 0;
        break;
    case ModusBaum:
        listeAnzeigen(n, false);
        // Only tree and normal set previousMode. MenueFensterKlick returns to it when an
        // information view is chosen a second time.
        p.previousMode = ModusBaum;
        m_titel[n]->hide();
        m_baum[n]->baumModell()->leeren();
        m_baum[n]->hide();
        break;
    case ModusNormal:
    case ModusErgebnisse:
        // Leaving a list mode also leaves any open archive.
        liste.setzeTag(QString());
        p.inArchive = false;
        p.archivePath.clear();
        if (p.mode == ModusNormal) {
            // Normal panes keep their columns per pane ("Fenster1", "Fenster2"), while both result
            // panes share "Ergebnisse".
            FensterColumnsSpeichern(liste, QStringLiteral("Fenster%1").arg(n));
            p.previousMode = ModusNormal;
        } else {
            FensterColumnsSpeichern(liste, QStringLiteral("Ergebnisse"));
            m_ergebnisTab[n]->hide();
        }
        liste.leeren();
        liste.setzeSymbole({});
        listeAnzeigen(n, false);
        p.itemNames.clear();
        p.itemSizes.clear();
        break;
    case ModusRegistry:
        // Leaving the registry resets the path, so a later normal mode starts at "c:\\".
        p.path = QStringLiteral("c:\\");
        liste.leeren();
        liste.setzeSymbole({});
        listeAnzeigen(n, false);
        p.itemNames.clear();
        p.itemSizes.clear();
        break;
    }
}

void HauptForm::modusAufbauen(int n) {
    PaneState& p = m_pane[n];
    FensterListe& liste = *m_fenster[n];
    // m is the other pane; 3 - n swaps 1 and 2.
    const int m = 3 - n;
    const QString view = QStringLiteral("View%1").arg(n);
    switch (p.mode) {
    case ModusNormal:
        m_status[n]->setText(QStringLiteral("0 Objekte markiert"));
        // The stored style is clamped to 0 to 3, so a stored 7 becomes 3 and -1 becomes 0.
        liste.setzeStil(std::clamp(FensterWertLesen(view), 0, 3));
        FensterColumnsLaden(liste, QStringLiteral("Fenster%1").arg(n), false);
        m_ergebnisTab[n]->hide();
        titelUndStatusZeigen(n, true, true);
        FensterStyleAendern(liste);
        listeAnzeigen(n, true);
        // The path is repaired before the read, so an empty one reads "c:\\".
        p.path = PfadReparieren(p.path);
        ordnerLesen(n, p.path);
        break;
    case ModusBaum:
        titelUndStatusZeigen(n, true, true);
        m_titel[n]->setText(TitelText(p.path));
        m_baum[n]->show();
        m_ergebnisTab[n]->hide();
        // The tree starts from the first two characters of the path, so "d:\\daten" gives "d:".
        baumStarten(n, p.path.left(2));
        break;
    case ModusErgebnisse:
        m_status[n]->setText(QStringLiteral("0 Objekte markiert"));
        liste.setzeStil(std::clamp(FensterWertLesen(view), 0, 3));
        FensterColumnsLaden(liste, QStringLiteral("Ergebnisse"), false);
        titelUndStatusZeigen(n, false, true);
        listeAnzeigen(n, true);
        m_titel[n]->setText(QStringLiteral("Ergebnisse"));
        m_ergebnisTab[n]->show();
        FensterStyleAendern(liste);
        ergebnisListeLesen(n, ergebnisNummer(n));
        // A result list makes its pane the active one.
        setzeAktivesFenster(n);
        break;
    case ModusLaufwerkStatus:
        titelUndStatusZeigen(n, false, false);
        informationsPanelErstellen(n, QStringLiteral("LaufwerkStatus"),
                                   QStringLiteral("Laufwerkstatus"));
        break;
    case ModusSchnellansicht:
        titelUndStatusZeigen(n, false, false);
        // A new quick view starts at kind 0, the information panel.
        m_schnellAnsichtArt = 0;
        informationsPanelErstellen(n, QStringLiteral("SchnellOrdner"),
                                   QStringLiteral("Schnellansicht"));
        break;
    case ModusOrdnerInformation:
        titelUndStatusZeigen(n, false, false);
        // The folder information view shows registry data when the other pane is a registry pane.
        if (m_pane[m].mode == ModusRegistry)
            informationsPanelErstellen(n, QStringLiteral("RegistryInfo"),
                                       QStringLiteral("Ordnerinformation"));
        else
            informationsPanelErstellen(n, QStringLiteral("OrdnerInformation"),
                                       QStringLiteral("Ordnerinformation"));
        break;
    case ModusRegistry:
        // Registry panes always use StilListe, whatever View1/View2 hold.
        liste.setzeStil(StilListe);
        titelUndStatusZeigen(n, true, false);
        m_ergebnisTab[n]->hide();
        listeAnzeigen(n, true);
        FensterStyleAendern(liste);
        registryWurzelLesen(n);
        break;
    }
}

void HauptForm::fokusNachWechsel(int n) {
    const PaneMode modus = m_pane[n].mode;
    const int m = 3 - n;
    // List and tree modes: the pane either keeps or takes the keyboard. Information modes instead
    // hand focus to the other pane, which they describe.
    if (!IstInformationsModus(modus)) {
        if (n == m_aktivesFenster) {
            if (modus == ModusBaum) {
                m_baum[n]->setFocus();
                // On the active pane the tree selects its root and replays Enter, so the pane
                // beside it follows.
                baumWurzelWaehlen(n);
                FensterFokusErhalten(n);
                baumEnterWiederholen(n);
            } else {
                m_fenster[n]->fokusSetzen();
                ersterEintragWaehlen(n);
                FensterFokusErhalten(n);
                AuswahlGeaendert(n);
            }
        } else if (modus == ModusRegistry) {
            // A registry pane that is not active does not take the keyboard; only the active
            // pane's menus are refreshed.
            FensterFokusErhalten(m_aktivesFenster);
        } else {
            // Pane n becomes the active pane; the keyboard goes with it, so that commands and
            // keys act on the same pane.
            if (modus == ModusBaum)
                m_baum[n]->setFocus();
            else
                m_fenster[n]->fokusSetzen();
            FensterFokusErhalten(n);
        }
        return;
    }
    // An information view shows the other pane's current selection at once.
    if (m_pane[m].mode == ModusBaum) {
        if (!m_baum[m]->hasFocus())
            m_baum[m]->setFocus();
        FensterFokusErhalten(m);
        baumEnterWiederholen(m);
    } else if (IstListenModus(m_pane[m].mode)) {
        if (!m_fenster[m]->hatFokus())
            m_fenster[m]->fokusSetzen();
        FensterFokusErhalten(m);
        // The drive status view does not depend on the selection, so only the quick view and
        // folder information get AuswahlGeaendert.
        if (modus == ModusSchnellansicht || modus == ModusOrdnerInformation)
            AuswahlGeaendert(m);
    }
}

// --- focus and menus -----------------------------------------------------------------------------

void HauptForm::FensterFokusErhalten(int n) {
    // A quick-view pane never becomes the active pane; the active pane stays where it was.
    if (m_pane[n].mode != ModusSchnellansicht)
        setzeAktivesFenster(n);
    titelFarbenSetzen();
    // Information panes have no menus of their own, so only list and tree panes reset them.
    if (!IstInformationsModus(m_pane[n].mode))
        MenuesEinstellen(n);
    KommandoUpdate(kommandoOrdner());
    m_flaeche->update();
}

// Puts the Fenster, Ansicht and Sortieren menus and the pane tool bar into a clean state, checks
// the entries for pane n, and then calls menuesFreigeben to switch commands on and off.
void HauptForm::MenuesEinstellen(int n) {
    const PaneMode modus = m_pane[n].mode;
    const PaneMode anderer = m_pane[3 - n].mode;
    const int stil = m_fenster[n]->stil();

    for (int i = 0; i <= 11 && i < m_menueFenster.size(); ++i)
        if (!m_menueFenster.at(i)->isSeparator()) {
            m_menueFenster.at(i)->setEnabled(true);
            m_menueFenster.at(i)->setChecked(false);
        }
    for (int i = 2; i <= 5; ++i) {
        m_menueAnsicht.at(i)->setEnabled(true);
        m_menueAnsicht.at(i)->setChecked(false);
    }
    for (QAction* a : m_menueSortieren)
        if (!a->isSeparator()) {
            a->setEnabled(true);
            a->setChecked(false);
        }
    // All pane tool-bar buttons are enabled and released before the current ones are pressed.
    m_fensterBar->alleFreigebenUndLoslassen();

    // Sorting is fixed to item 0; every sorting item is disabled and item 0 is checked.
    const auto sortierenNurName = [this] {
        for (QAction* a : m_menueSortieren)
            if (!a->isSeparator())
                a->setEnabled(false);
        m_menueSortieren.at(0)->setChecked(true);
    };

    // For example, registry mode checks Fenster item 4 and presses button 10. This needs
    // FensterItemVonModus to return a real item for the mode.
    m_menueFenster.at(FensterItemVonModus(modus))->setChecked(true);
    m_fensterBar->druecken(FensterBarVonItem(FensterItemVonModus(modus)));
    switch (modus) {
    case ModusNormal: {
        // Styles 0 to 3 check Ansicht items 2 to 5 and press buttons 1 to 4; style 2 gives item 4
        // and button 3.
        m_menueAnsicht.at(stil + 2)->setChecked(true);
        m_fensterBar->druecken(stil + 1);
        // A stored order outside 0 to 5 falls back to 0. Orders 0 to 4 check the item of the same
        // number, and order 5 checks item 6.
        int ordnung = AllgemeinLesen(QStringLiteral("Sortieren%1").arg(n));
        if (ordnung < 0 || ordnung > 5)
            ordnung = 0;
        m_menueSortieren.at(ordnung == 5 ? 6 : ordnung)->setChecked(true);
        break;
    }
    case ModusBaum:
    case ModusRegistry:
        for (int i = 2; i <= 5; ++i)
            m_menueAnsicht.at(i)->setEnabled(false);
        for (int b = 1; b <= 4; ++b)
            m_fensterBar->freigeben(b, false);
        // With the styles disabled, the tree still shows item 3 checked and the registry item 4.
        m_menueAnsicht.at(modus == ModusBaum ? 3 : 4)->setChecked(true);
        sortierenNurName();
        break;
    case ModusErgebnisse:
        m_menueAnsicht.at(stil + 2)->setChecked(true);
        m_fensterBar->druecken(stil + 1);
        sortierenNurName();
        break;
    default:
        break;
    }
    // Runs after the checks so it sees the final check state; it switches commands on and off.
    menuesFreigeben(n);
    // An information view in the other pane keeps its own Fenster item and button checked, so two
    // items can be checked at once.
    if (IstInformationsModus(anderer)) {
        const int item = FensterItemVonModus(anderer);
        m_menueFenster.at(item)->setChecked(true);
        m_fensterBar->druecken(FensterBarVonItem(item));
    }
}

// --- the Fenster menu ----------------------------------------------------------------------------

void HauptForm::MenueFensterKlick(int item) {
    // Items 0, 1, 3 and 4 change the active pane n. Items 6, 7 and 8 put an information view in
    // the other pane m.
    const int n = m_aktivesFenster;
    const int m = 3 - n;
    switch (item) {
    case 0:
    case 1:
    case 3:
    case 4: {
        const PaneMode ziel = item == 0   ? ModusNormal
                              : item == 1 ? ModusBaum
                              : item == 3 ? ModusErgebnisse
                                          : ModusRegistry;
        if (m_pane[n].mode == ziel) {
            // Already there: only the button is pressed again.
            m_fensterBar->druecken(FensterBarVonItem(item));
            break;
        }
        // While a scan runs, it is told to stop and the item is queued as its number.
        // BefehlAusfuehren turns the text back into a call of this method.
        if (!m_informationFertig) {
            m_informationAbbrechen = true;
            m_fensterTimer->einreihen(QString::number(item));
            return;
        }
        NeuesFensterControl(ziel, n);
        break;
    }
    case 6:
    case 7:
    case 8: {
        if (!m_informationFertig) {
            m_informationAbbrechen = true;
            m_fensterTimer->einreihen(QString::number(item));
            return;
        }
        // Items 6, 7 and 8 give modes 3, 4 and 5, the same modes FensterItemVonModus maps back to
        // 6, 7 and 8.
        const PaneMode ziel = PaneMode(item - 3);
        // Choosing the information view the other pane already shows returns that pane to its
        // previousMode.
        if (m_pane[m].mode == ziel)
            NeuesFensterControl(PaneMode(m_pane[m].previousMode), m);
        else
            NeuesFensterControl(ziel, m);
        break;
    }
    case 10:
        // Returns without MenuesEinstellen, unlike the cases that break out of the switch.
        FilterEinrichten();
        return;
    case 12:
        FensterAktualisieren();
        break;
    case 13:
        // The drive selection dialog comes with its own command.
        return;
    default:
        return;
    }
    // Runs after a mode change or a refresh, so the checks follow the new state.
    MenuesEinstellen(m_aktivesFenster);
}

void HauptForm::FensterAktualisieren() {
    const int n = m_aktivesFenster;
    PaneState& p = m_pane[n];
    FensterListe& liste = *m_fenster[n];
    switch (p.mode) {
    // The tree is rebuilt from its drive, then selects its root and replays Enter, without
    // choosing a first entry.
    case ModusBaum:
        baumStarten(n, p.path.left(2));
        m_baum[n]->setFocus();
        baumWurzelWaehlen(n);
        baumEnterWiederholen(n);
        return;
    case ModusErgebnisse:
        ergebnisListeLesen(n, ergebnisNummer(n));
        liste.fokusSetzen();
        break;
    case ModusRegistry:
        registryNeuLesen(n);
        liste.fokusSetzen();
        AuswahlGeaendert(n);
        return;
    case ModusNormal:
        // A refresh in normal mode leaves the archive and reads p.path from disk.
        p.inArchive = false;
        ordnerLesen(n, p.path);
        liste.fokusSetzen();
        // An empty folder gets its status update but no first entry.
        if (liste.anzahl() == 0) {
            AuswahlGeaendert(n);
            return;
        }
        break;
    default:
        return;
    }
    // Result and normal panes end with the first entry chosen and the status updated.
    ersterEintragWaehlen(n);
    AuswahlGeaendert(n);
}

void HauptForm::BeideFensterAktualisieren(bool ergebnisseBehalten) {
    // The search window brings its own result list up to date; the panes may show the same
    // files, so they are read again as well.
    if (m_searchSourceMarker == QLatin1String("Suchen"))
        emit suchListeVeraltet();
    // The active pane is swapped to each pane in turn while it is read, and the saved value is put
    // back after the loop.
    const int gemerkt = m_aktivesFenster;
    const int autoWechsel = AllgemeinLesen(QStringLiteral("AutoWechsel"));
    bool archivVerlassen = false;
    for (int n = 1; n <= 2; ++n) {
        setzeAktivesFenster(n);
        PaneState& p = m_pane[n];
        // Cursor and selection are saved before reading and restored afterwards for list modes, so
        // a refresh does not lose the user's place.
        const ListenStand stand = ListenStandMerken(*m_fenster[n], p);
        switch (p.mode) {
        case ModusBaum:
            baumStarten(n, p.path.left(2));
            break;
        case ModusErgebnisse:
            if (!ergebnisseBehalten)
                ergebnisListeLesen(n, ergebnisNummer(n));
            break;
        case ModusRegistry:
            registryNeuLesen(n);
            break;
        case ModusNormal:
            if (n == 2 && m_pane[1].mode == ModusBaum && autoWechsel == 1)
                break; // the tree refills it
            if (p.inArchive)
                archivVerlassen = !archivNeuLesen(n) || archivVerlassen;
            else
                ordnerLesen(n, p.path);
            break;
        default:
            break;
        }
        if (p.mode == ModusNormal || p.mode == ModusErgebnisse || p.mode == ModusRegistry)
            ListenStandWiederherstellen(*m_fenster[n], p, stand);
    }
    setzeAktivesFenster(gemerkt);
    // A pane that left its archive has other commands now.
    if (archivVerlassen)
        MenuesEinstellen(gemerkt);
}

// --- the Ansicht menu and the pane tool bar ------------------------------------------------------

void HauptForm::MenueAnsichtKlick(int item) {
    // Item 0 toggles the tool bar, items 2 to 5 pick list styles 0 to 3, and item 12 toggles
    // staying on top; other items do nothing here.
    switch (item) {
    case 0:
        symbolLeisteUmschalten();
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        listenStilWaehlen(item - 2);
        break;
    case 12:
        vordergrundUmschalten();
        break;
    default:
        // Sorting and selection have their own commands.
        break;
    }
}

void HauptForm::symbolLeisteUmschalten() {
    m_symbolLeiste = !m_symbolLeiste;
    m_menueAnsicht.at(0)->setChecked(m_symbolLeiste);
    // The state is stored as 1 or 0.
    AllgemeinSchreiben(QStringLiteral("Symbolleiste"), m_symbolLeiste ? 1 : 0);
    m_rebar->setVisible(m_symbolLeiste);
    FormResize();
    m_flaeche->update();
}

void HauptForm::vordergrundUmschalten() {
    m_vordergrund = !m_vordergrund;
    m_menueAnsicht.at(12)->setChecked(m_vordergrund);
    const bool sichtbar = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, m_vordergrund);
    if (sichtbar)
        show(); // changing the flags hides the window
    AllgemeinSchreiben(QStringLiteral("Vordergrund"), m_vordergrund ? 1 : 0);
}

void HauptForm::listenStilWaehlen(int stil) {
    const int n = m_aktivesFenster;
    PaneState& p = m_pane[n];
    FensterListe& liste = *m_fenster[n];
    // Calling MenuesEinstellen restores the check marks that the click may have changed.
    if (p.mode != ModusNormal && p.mode != ModusErgebnisse) {
        MenuesEinstellen(n); // tree and registry panes have no choice of style
        return;
    }
    // The same style only presses its button again; the list is not read again.
    if (liste.stil() == stil) {
        m_fensterBar->druecken(stil + 1);
        MenuesEinstellen(n);
        return;
    }
    liste.setzeStil(stil);
    // Stored per pane as View1 or View2; modusAufbauen reads it back.
    FensterWertSchreiben(QStringLiteral("View%1").arg(n), stil);
    MenuesEinstellen(n);

    // Icon sizes and the details columns change: fill the list again.
    if (p.mode == ModusNormal) {
        if (p.inArchive)
            archivAnzeigen(n); // the table is not read again for a new style
        else
            ordnerLesen(n, p.path);
    } else {
        // The result number comes from the tab's "tag" property here, not from ergebnisNummer.
        ergebnisListeLesen(n, m_ergebnisTab[n]->property("tag").toInt());
    }
    ersterEintragWaehlen(n);
    FensterFokusErhalten(n);
    AuswahlGeaendert(n);
}

void HauptForm::FensterBarKlick(int nummer) {
    // Buttons 1 to 4 map to Ansicht items 2 to 5. Buttons 6, 7, 9 and 10 map to Fenster items 0,
    // 1, 3 and 4, and buttons 12 to 14 to items 6 to 8. This is the inverse of FensterBarVonItem.
    if (nummer >= 1 && nummer <= 4) {
        MenueAnsichtKlick(nummer + 1);
    } else if (nummer == 6) {
        MenueFensterKlick(0);
    } else if (nummer == 7) {
        MenueFensterKlick(1);
    } else if (nummer == 9) {
        MenueFensterKlick(3);
    } else if (nummer == 10) {
        MenueFensterKlick(4);
    } else if (nummer >= 12 && nummer <= 14) {
        MenueFensterKlick(nummer - 6);
    }
    // The buttons always show the state the command left.
    MenuesEinstellen(m_aktivesFenster);
}

// --- deferred commands ---------------------------------------------------------------------------

void HauptForm::BefehlAusfuehren(const QString& befehl) {
    // Runs texts queued on the window timer. "OrdnerListe:" texts are accepted and do nothing
    // here.
    if (befehl.startsWith(QLatin1String("OrdnerListe:"))) {
        // The folder list menu comes with its own command.
    } else if (befehl == QLatin1String("FensterKeyUp1") ||
               befehl == QLatin1String("FensterKeyUp2")) {
        // The last character names the pane: "FensterKeyUp2" gives AuswahlGeaendert(2).
        AuswahlGeaendert(befehl.right(1).toInt());
    } else if (befehl == QLatin1String("BaumKeyUp1") || befehl == QLatin1String("BaumKeyUp2")) {
        baumEnterWiederholen(befehl.right(1).toInt());
    } else if (befehl == QLatin1String("Activate")) {
        FormAktivieren();
    } else {
        bool zahl = false;
        // A numeric text such as "7" re-enters MenueFensterKlick(7). Any other text is ignored.
        const int item = befehl.toInt(&zahl);
        if (zahl)
            MenueFensterKlick(item);
    }
}

// --- selection -----------------------------------------------------------------------------------

void HauptForm::AuswahlGeaendert(int n) {
    const PaneState& p = m_pane[n];
    const int m = 3 - n;
    // Only list-mode panes report a selection.
    if (p.mode == ModusSchnellansicht || !IstListenModus(p.mode))
        return;
    // If the other pane's quick view or folder information is still scanning, the scan is stopped
    // and this update is queued as "FensterKeyUp<n>". BefehlAusfuehren later calls this method
    // again with it.
    if ((m_pane[m].mode == ModusSchnellansicht || m_pane[m].mode == ModusOrdnerInformation) &&
        !m_informationFertig) {
        // Let the running scan stop first.
        m_informationAbbrechen = true;
        m_fensterTimer->einreihen(QStringLiteral("FensterKeyUp%1").arg(n));
        return;
    }

    const FensterListe& liste = *m_fenster[n];
    const QList<int> markiert = liste.markierteEintraege();
    // Sizes are looked up by row index; value() gives 0 for a row with no stored size.
    qint64 summe = 0;
    for (int i : markiert)
        summe += p.itemSizes.value(i);

    QString text;
    if (markiert.size() == 1) {
        const QString name = p.itemNames.value(markiert.first());
        // The ".." entry shows neither size nor time.
        if (name == QLatin1String("..")) {
            text = QStringLiteral("1 Objekt markiert");
        } else {
            QString zeit;
            if (p.inArchive && p.mode == ModusNormal) {
                zeit = ArchivItemZeit(m_offenesArchiv, markiert.first());
            } else {
                // A leading ':' is stripped from the name before its times are read.
                const QString pfad = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
                const Ergebnis<DateiZeiten> zeiten = ZeitenLesen(pfad);
                if (zeiten.ok())
                    zeit = DatumText(zeiten.wert.geschrieben);
            }
            text = QStringLiteral("1 Objekt markiert   ") + ZahlGruppiert(summe) +
                   QStringLiteral(" Bytes   ") + zeit;
        }
    } else {
        // More than one, or none, marked: the grouped count plus the total; with none marked the
        // count and total are both 0.
        text = ZahlGruppiert(markiert.size()) + QStringLiteral(" Objekt(e) markiert   ") +
               ZahlGruppiert(summe) + QStringLiteral(" Bytes");
    }
    m_status[n]->setText(text);

    // The status text is set even for an empty list, but the signal is sent only when the list has
    // entries.
    if (liste.anzahl() == 0)
        return;
    emit auswahlGeaendert(n);
}
