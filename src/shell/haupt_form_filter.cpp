// Which files a pane lists and in which order: the filter command of the "Fenster" menu, the
// sort orders of the "Symbole anordnen" submenu and the column headers.
#include "shell/haupt_form.h"

#include "panes/fenster_liste.h"
#include "panes/filter_dialog.h"
#include "panes/sortier_schluessel.h"
#include "shell/einstellungs_schluessel.h"
#include "shell/modal_anzeige.h"

namespace {

// The sort item a column header stands for, or -1 for the headers that do not sort ("Typ",
// "Ordner", ...).
int SortItemVonKopf(const QString& kopf) {
    static const struct {
        const char16_t* text;
        int item;
    } Koepfe[] = {{u"Name", 0}, {u"Grösse", 2}, {u"Letzte Änderung", 3}, {u"Attribute", 4}};
    for (const auto& k : Koepfe)
        if (kopf == QStringView(k.text))
            return k.item;
    return -1;
}

} // namespace

void HauptForm::FilterEinrichten() {
    // While the attributes dialog edits its special filter it is modal, so this menu item is out
    // of reach: from here the dialog always edits the active pane's current filter.
    FilterDialog dialog(QString(), m_aktivesFenster, this);
    ModalZeigen(dialog);
    m_tastenFreigabe = true;
    MenueFensterKlick(12);
}

void HauptForm::MenueAnsichtSAIndexKlick(int item) {
    sortierungWaehlen(m_aktivesFenster, item);
}

void HauptForm::FensterColumnClick(int n, int spalte) {
    // Only a folder listing (or the archive shown in its place) is sorted: a result list keeps
    // the order it was stored in, and the quick view's archive listing shows the other pane.
    if ((n != 1 && n != 2) || m_pane[n].mode != ModusNormal)
        return;
    const int item = SortItemVonKopf(m_fenster[n]->spaltenText(spalte));
    if (item >= 0)
        sortierungWaehlen(n, item);
}

void HauptForm::sortierungWaehlen(int n, int item) {
    PaneState& p = m_pane[n];
    const QString wert = QStringLiteral("Sortieren%1").arg(n);
    const int ordnung = item == 6 ? int(Unsortiert) : item;
    if (p.mode != ModusNormal || item < 0 || item > 6 || item == 5 ||
        SortierOrdnungKlemmen(AllgemeinLesen(wert)) == ordnung) {
        // Triggering the ticked item unticks it: the ticks go back to the stored order.
        if (n == m_aktivesFenster)
            MenuesEinstellen(n);
        return;
    }
    AllgemeinSchreiben(wert, ordnung);
    if (p.inArchive)
        archivAnzeigen(n);
    else
        ordnerLesen(n, p.path);
    // The pane just sorted is the one the commands act on; its menus tick the new order.
    m_fenster[n]->fokusSetzen();
    FensterFokusErhalten(n);
    ersterEintragWaehlen(n);
    FensterKeyUp(n, 0);
}
