// Drives and navigation: the drive tab strips, changing a pane's drive, opening the current entry
// (Enter or double-click) and the tree's folder walk.
#include "shell/haupt_form.h"

#include "archives/archiv_eintrag.h"
#include "common/textformate.h"
#include "oberflaeche/meldung.h"
#include "panes/archiv_tabelle.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "panes/laufwerk_anzeige.h"
#include "panes/laufwerk_fehler.h"
#include "panes/listen_stand.h"
#include "panes/namen_editor.h"
#include "panes/verzeichnis_lesen.h"
#include "platform/laufwerke.h"
#include "platform/native_namen.h"
#include "platform/ordner_wache.h"
#include "platform/pfade.h"
#include "shell/haupt_flaeche.h"
#include "shell/laufwerk_waehlen.h"
#include "shell/modal_anzeige.h"
#include "tools/datei_benutzen.h"
#include "views/informations_panel.h"

#include "platform/pfad_teile.h"
#include "views/baum_ansicht.h"
#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTabBar>

#include <sys/stat.h>

namespace {

bool IstArchivEndung(const QString& name) {
    return ArchivTypVon(name) != ArchivTyp::Keiner;
}

} // namespace

void HauptForm::laufwerkTabsErstellen() {
    for (int n = 1; n <= 2; ++n) {
        auto* tab = new QTabBar(m_flaeche);
        tab->setObjectName(QStringLiteral("LaufwerkTab%1").arg(n));
        tab->setAccessibleName(n == 1 ? QStringLiteral("Laufwerke links")
                                      : QStringLiteral("Laufwerke rechts"));
        tab->setFocusPolicy(Qt::NoFocus);
        tab->setDrawBase(false);
        tab->setExpanding(false);
        tab->setUsesScrollButtons(true);
        tab->setIconSize(QSize(16, 16));
        tab->setProperty("tag", QString());
        tab->hide();
        // Only a click by the user changes the drive; selecting a tab from code does not.
        connect(tab, &QTabBar::tabBarClicked, this, [this, n](int index) {
            if (index >= 0)
                LaufwerkTabClick(n, index);
        });
        m_laufwerkTab[n] = tab;
    }
}

void HauptForm::LaufwerkTabEinstellen() {
    const QStringList laufwerke = LogischeLaufwerke();
    for (int n = 1; n <= 2; ++n) {
        QTabBar* tab = m_laufwerkTab[n];
        tab->setProperty("tag", QStringLiteral("exit"));
        while (tab->count() > 0)
            tab->removeTab(0);
        for (const QString& wurzel : laufwerke) {
            const QChar buchstabe = wurzel.at(0);
            const int index =
                tab->addTab(LaufwerkSymbol(buchstabe.toUpper()), QString(buchstabe.toUpper()));
            tab->setTabData(index, QString(buchstabe.toLower()));
            tab->setTabToolTip(index, QString(buchstabe.toUpper()) + QStringLiteral(":\\"));
        }
        tab->setProperty("tag", QString());
    }
}

void HauptForm::laufwerkTabWaehlen(int n, const QString& pfad) {
    // Pane 2 uses its own strip only while it is shown; otherwise strip 1 serves both.
    QTabBar* tab = (n == 2 && m_pane[2].driveTabsVisible) ? m_laufwerkTab[2] : m_laufwerkTab[1];
    if (!tab)
        return;
    const QString schluessel = pfad.left(1).toLower();
    for (int i = 0; i < tab->count(); ++i)
        if (tab->tabData(i).toString() == schluessel) {
            tab->setProperty("tag", QStringLiteral("exit"));
            tab->setCurrentIndex(i);
            tab->setProperty("tag", QString());
            return;
        }
}

void HauptForm::LaufwerkTabClick(int n, int index) {
    QTabBar* tab = m_laufwerkTab[n];
    if (!tab->property("tag").toString().isEmpty() || index < 0 || index >= tab->count())
        return;
    const QString wurzel = tab->tabData(index).toString() + QStringLiteral(":\\");
    setzeAktivesFenster(n);
    neuerModusNachLaufwerk(n, wurzel);
}

// Brings pane n to the drive root wurzel in the way its mode needs (the shared tail of a tab
// click and of LaufwerkWechseln).
void HauptForm::neuerModusNachLaufwerk(int n, const QString& wurzel) {
    const bool warImArchiv = m_pane[n].inArchive;
    switch (m_pane[n].mode) {
    case ModusNormal:
        if (ordnerLesen(n, wurzel) == 0) {
            if (m_aktiviert)
                m_fenster[n]->fokusSetzen();
            ersterEintragWaehlen(n);
            // Out of an archive the file commands come back.
            if (warImArchiv && n == m_aktivesFenster)
                MenuesEinstellen(n);
            FensterKeyUp(n, 0);
        }
        break;
    case ModusBaum:
        m_pane[n].path = wurzel;
        baumStarten(n, wurzel.left(2));
        if (m_aktiviert)
            m_baum[n]->setFocus();
        baumWurzelWaehlen(n);
        m_titel[n]->setText(TitelText(wurzel));
        baumEnterWiederholen(n);
        break;
    default:
        // Result, registry and information modes go back to the file list (or tree) there.
        m_pane[n].path = wurzel;
        NeuesFensterControl(PaneMode(m_pane[n].previousMode), n);
        // Leaving the registry view puts the pane back on its own last folder; the drive chosen
        // wins.
        if (m_pane[n].mode == ModusNormal &&
            m_pane[n].path.compare(wurzel, Qt::CaseInsensitive) != 0 &&
            ordnerLesen(n, wurzel) == 0) {
            ersterEintragWaehlen(n);
            FensterKeyUp(n, 0);
        }
        break;
    }
    // A drive-status pane on the other side follows the drive.
    laufwerkStatusFolgen(n);
}

int HauptForm::LaufwerkWechseln(const QString& laufwerk, int n) {
    if (laufwerk.isEmpty())
        return FehlerDateinameFalsch;
    const QString wurzel = laufwerk.left(1).toLower() + QStringLiteral(":\\");
    laufwerkTabWaehlen(n, wurzel);
    if (m_pane[n].mode == ModusNormal) {
        const bool warImArchiv = m_pane[n].inArchive;
        const int fehler = VerzeichnisLesen(wurzel, *m_fenster[n], m_pane[n], n);
        if (fehler != 0)
            return fehler;
        if (m_aktiviert)
            m_fenster[n]->fokusSetzen();
        ersterEintragWaehlen(n);
        if (warImArchiv && n == m_aktivesFenster)
            MenuesEinstellen(n);
        FensterKeyUp(n, 0);
        laufwerkStatusFolgen(n);
        return 0;
    }
    if (m_pane[n].mode == ModusBaum && !LaufwerkBereit(wurzel.at(0)))
        return FehlerDatentraegerNichtBereit;
    neuerModusNachLaufwerk(n, wurzel);
    return 0;
}

void HauptForm::laufwerkDialogFuer(int n) {
    LaufwerkWaehlen dialog(n, m_pane[n].path.left(1), this);
    if (ModalZeigen(dialog) != QDialog::Accepted || dialog.laufwerk().isEmpty())
        return;
    const QString buchstabe = dialog.laufwerk();
    const int gemerkt = m_aktivesFenster;
    const int fehler = LaufwerkWechseln(buchstabe, n);
    // A drive that cannot be read asks for another one (the listing's drive error dialog).
    if (fehler != 0 && IstLaufwerksFehler(fehler))
        ordnerLesen(n, buchstabe + QStringLiteral(":\\"));
    else if (fehler != 0)
        FehlerMelden(fehler, buchstabe.at(0).toUpper(), this);
    // The pane that was active stays active.
    setzeAktivesFenster(gemerkt);
    fokusZurueckgeben();
}

void HauptForm::fokusZurueckgeben() {
    const int n = m_aktivesFenster;
    QWidget* control = FensterControlBestimmen(n);
    if (auto* liste = qobject_cast<FensterListe*>(control))
        liste->fokusSetzen();
    else if (control)
        control->setFocus();
    FensterFokusErhalten(n);
    // A closed dialog leaves no window active on some desktops; the focus set above is the one
    // the window gets back when it is.
    activateWindow();
}

void HauptForm::ordnerVonAussenGeaendert(int n) {
    PaneState& p = m_pane[n];
    if (p.mode != ModusNormal || p.inArchive)
        return;
    // Not while the user is in the middle of something: a dialog, a menu, a name being typed.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
        (m_namenEditor[n] && m_namenEditor[n]->feld())) {
        for (const QString& ordner : m_ordnerWache[n]->ordner())
            m_ordnerWache[n]->spaeter(ordner);
        return;
    }
    QString pfad = p.path;
    for (;;) {
        const Ergebnis<QString> nativ = NativerPfad(pfad);
        if (!nativ.ok())
            return; // the drive itself has gone: the next key that reads it says so
        struct stat st;
        if (::stat(NativBytes(nativ.wert).constData(), &st) == 0 && S_ISDIR(st.st_mode))
            break;
        const QString eltern = ElternOrdner(pfad);
        if (eltern == pfad)
            return;
        pfad = eltern;
    }
    const int gemerkt = m_aktivesFenster;
    const ListenStand stand = ListenStandMerken(*m_fenster[n], p);
    const bool gleich = pfad == p.path;
    ordnerLesen(n, pfad);
    if (gleich)
        ListenStandWiederherstellen(*m_fenster[n], p, stand);
    else
        ersterEintragWaehlen(n);
    setzeAktivesFenster(gemerkt);
    AuswahlGeaendert(n);
}

bool HauptForm::EinenOrdnerHoeher(int n) {
    // "[..]" heads every folder, archive and registry list below a root; opening it goes up.
    if (m_pane[n].itemNames.value(0) != u"..")
        return false;
    m_fenster[n]->setzeAktuellenEintrag(0);
    FensterDblClick(n);
    return true;
}

void HauptForm::FensterDblClick(int n) {
    FensterListe& liste = *m_fenster[n];
    PaneState& p = m_pane[n];
    const int i = liste.aktuellerEintrag();
    if (liste.anzahl() == 0 || i < 0)
        return;
    if (p.mode == ModusNormal && p.inArchive) {
        archivDblClick(n);
        return;
    }
    if (p.mode == ModusRegistry) {
        registryZeileOeffnen(n, i);
        return;
    }
    const ListenEintrag& eintrag = liste.eintrag(i);

    if (eintrag.tag == QLatin1String("..")) {
        if (p.mode != ModusNormal)
            return;
        const QString verlassen = NameTeil(p.path);
        if (ordnerLesen(n, ElternOrdner(p.path)) != 0)
            return;
        const int wieder = liste.eintragSuchen(verlassen);
        liste.setzeAktuellenEintrag(wieder >= 0 ? wieder : 0);
        FensterKeyUp(n, 13);
        return;
    }
    if (eintrag.tag.startsWith(QLatin1Char(':'))) {
        if (p.mode != ModusNormal)
            return;
        if (ordnerLesen(n, PfadMitBackslash(p.path) + eintrag.text) != 0)
            return;
        ersterEintragWaehlen(n);
        FensterKeyUp(n, 13);
        return;
    }
    if (p.mode != ModusNormal || m_offenesArchiv.listingLaeuft)
        return;
    // The real name, not the shown one (proper case).
    const QString gespeichert = p.itemNames.value(i);
    const QString datei = gespeichert.isEmpty() || gespeichert.startsWith(QLatin1Char(':'))
                              ? PfadMitBackslash(p.path) + eintrag.text
                              : gespeichert;
    if (!m_pane[3 - n].inArchive && IstArchivEndung(eintrag.text) && ArchivBetreten(n, datei)) {
        MenuesEinstellen(n);
        FensterFokusErhalten(n);
        return;
    }
    DateiNutzung nutzung;
    nutzung.datei = datei;
    nutzung.aktion = DateiAktion::Oeffnen;
    DateiBenutzen(nutzung, this);
}

bool HauptForm::OrdnerAnzeigen(int n, const QString& pfad) {
    if (m_pane[n].mode != ModusNormal)
        return false;
    const bool imArchiv = m_pane[n].inArchive;
    if (imArchiv)
        archivModusBeenden(n);
    if (ordnerLesen(n, pfad) != 0) {
        // The members must not stay in the list as if they were files of the folder.
        if (imArchiv)
            archivOrdnerLesen(n);
        MenuesEinstellen(n);
        return false;
    }
    MenuesEinstellen(n);
    ersterEintragWaehlen(n);
    m_fenster[n]->fokusSetzen();
    FensterFokusErhalten(n);
    FensterKeyUp(n, 13);
    return true;
}
