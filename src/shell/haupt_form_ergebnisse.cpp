// The result lists in a pane: showing one of the five lists, switching between them, adding the
// selection of another pane or dropped files, removing rows.

#include "shell/haupt_form.h"

#include "panes/fenster_liste.h"
#include "platform/native_datei.h"
#include "platform/pfade.h"
#include "views/ergebnis_liste.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>

#include <algorithm>

// The list number lives in the tab bar's "tag" property as text; a missing or non-numeric tag
// reads as 0 and clamps to list 1, and a number above ErgebnisListen clamps to the last list.
int HauptForm::ergebnisNummer(int n) const {
    return std::clamp(m_ergebnisTab[n]->property("tag").toInt(), 1, ErgebnisListen);
}

void HauptForm::ergebnisListeLesen(int n, int nummer) {
    m_ergebnisTab[n]->setProperty("tag", QString::number(nummer));
    // Tabs count from 0 while list numbers count from 1, so list 3 selects tab 2.
    m_ergebnisTab[n]->setCurrentIndex(nummer - 1);
    ErgebnisseLesen(*m_fenster[n], m_pane[n], nummer);
}

// After a list was filled anew: the first row selected, or "0 Objekte markiert" for an empty one.
static void NachFuellen(HauptForm& form, int n) {
    FensterListe& liste = *form.fenster(n);
    liste.fokusSetzen();
    form.FensterFokusErhalten(n);
    if (liste.anzahl() == 0) {
        form.statusZeile(n)->setText(QStringLiteral("0 Objekte markiert"));
        return;
    }
    liste.setzeAktuellenEintrag(0);
    form.FensterKeyUp(n, 13);
}

void HauptForm::ErgebnisTabKlick(int n, int nummer) {
    // A click on the tab already shown, or outside the list range, reads nothing again.
    if (m_pane[n].mode != ModusErgebnisse || nummer < 1 || nummer > ErgebnisListen ||
        nummer == ergebnisNummer(n))
        return;
    // The wait cursor covers only the read and is restored before focus and selection are set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ergebnisListeLesen(n, nummer);
    QApplication::restoreOverrideCursor();
    NachFuellen(*this, n);
}

void HauptForm::InFensterLegen(int nummer) {
    const int n = m_aktivesFenster;
    const PaneState& p = m_pane[n];
    QList<ErgebnisEintrag> neu;
    // Only a folder listing outside an archive gives its marked rows, taking name and size at the
    // same index; a tree pane adds its folder with a ':' mark and size 0, the same form
    // ergebnisseAblegen uses for folders.
    if (p.mode == ModusNormal && !p.inArchive) {
        for (int i : m_fenster[n]->markierteEintraege())
            neu.append({p.itemNames.value(i), p.itemSizes.value(i)});
    } else if (p.mode == ModusBaum) {
        neu.append({QLatin1Char(':') + PfadReparieren(p.path), 0});
    } else {
        return;
    }
    ErgebnisseHinzufuegen(nummer, neu);
    // The other pane is 3 - n; it is read again only when it shows the very list that was
    // extended.
    const int m = 3 - n;
    if (m_pane[m].mode == ModusErgebnisse && ergebnisNummer(m) == nummer)
        ergebnisListeLesen(m, nummer);
}

void HauptForm::AusFensterEntfernen() {
    const int n = m_aktivesFenster;
    if (m_pane[n].mode != ModusErgebnisse)
        return;
    QStringList namen;
    for (int i : m_fenster[n]->markierteEintraege())
        namen.append(m_pane[n].itemNames.value(i));
    // Rows are removed by the names of the marked rows, then the list is read anew.
    ErgebnisseEntfernen(ergebnisNummer(n), namen);
    ergebnisListeLesen(n, ergebnisNummer(n));
    NachFuellen(*this, n);
}

bool HauptForm::ergebnisseAblegen(int n, const QStringList& pfade) {
    QList<ErgebnisEintrag> neu;
    for (const QString& pfad : pfade) {
        const Ergebnis<QString> nativ = NativerPfad(pfad);
        // Paths that cannot be made native or stat'd are skipped without a message.
        if (!nativ.ok())
            continue;
        struct stat info;
        if (!NativStat(nativ.wert, info))
            continue;
        if (S_ISDIR(info.st_mode))
            neu.append({QLatin1Char(':') + pfad, 0});
        else
            neu.append({pfad, info.st_size});
    }
    // Returns false when no path remained or adding failed; the list is read again only on
    // success.
    if (neu.isEmpty() || !ErgebnisseHinzufuegen(ergebnisNummer(n), neu))
        return false;
    ergebnisListeLesen(n, ergebnisNummer(n));
    return true;
}
