// The registry view in a pane: listing, walking the keys, editing and renaming values and keys.

#include "shell/haupt_form.h"

#include "panes/fenster_liste.h"
#include "platform/meldung.h"
#include "registry/reg_wert_bearbeiten.h"
#include "registry/registry_pane.h"

#include <QLabel>

void HauptForm::registryWurzelLesen(int n) {
    registryLesen(n, RegHiveListe, {});
}

void HauptForm::registryLesen(int n, quint32 hive, const QString& pfad, const QString& waehlen) {
    FensterListe& liste = *m_fenster[n];
    m_titel[n]->setText(RegOrdnerLesen(liste, m_pane[n], hive, pfad));
    const int zeile = waehlen.isEmpty() ? -1 : int(m_pane[n].itemNames.indexOf(waehlen));
    if (liste.anzahl() > 0) {
        liste.setzeAktuellenEintrag(qMax(zeile, 0));
        liste.sichtbarMachen(qMax(zeile, 0));
    }
    // The "Neu" items for values and keys exist only below a hive.
    if (n == m_aktivesFenster)
        MenuesEinstellen(n);
}

void HauptForm::registryNeuLesen(int n) {
    const PaneState& p = m_pane[n];
    const int aktuell = m_fenster[n]->aktuellerEintrag();
    registryLesen(n, p.registryHive, p.path, p.itemNames.value(aktuell));
}

void HauptForm::registryZeileOeffnen(int n, int i) {
    const RegSchritt schritt = RegZeileOeffnen(m_pane[n], i);
    switch (schritt.art) {
    case RegSchritt::Art::Nichts:
        return;
    case RegSchritt::Art::Liste:
        registryLesen(n, schritt.hive, schritt.pfad, schritt.waehlen);
        FensterKeyUp(n, 13);
        return;
    case RegSchritt::Art::Wert: {
        FokusNachBefehl fokus(*this);
        // The rows show names only: nothing to list again after an edit.
        RegWertBearbeiten(schritt.hive, schritt.pfad, schritt.wert, this);
        return;
    }
    }
}

bool HauptForm::registryUmbenennen(int n, int i, const QString& text) {
    const QString fehler = RegZeileUmbenennen(m_pane[n], i, text);
    if (!fehler.isEmpty()) {
        MeldungZeigen(fehler, QStringLiteral("Parvane - Umbenennen"), MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, this);
        return false;
    }
    // The renamed row keeps its place in the name list only until the list is sorted again.
    const PaneState& p = m_pane[n];
    const QString alt = p.itemNames.value(i);
    const qsizetype trenner = alt.lastIndexOf(QLatin1Char('\\'));
    QString neu;
    if (alt.startsWith(QLatin1Char(':')))
        neu = trenner < 0 ? QLatin1Char(':') + text : alt.left(trenner + 1) + text;
    else
        neu = p.path.isEmpty() ? text : p.path + QLatin1Char('\\') + text;
    registryLesen(n, p.registryHive, p.path, neu);
    return true;
}
