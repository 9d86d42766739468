// The registry view in a pane: listing, walking the keys, editing and renaming values and keys.

#include "shell/haupt_form.h"

#include "common/registry.h"
#include "common/registry_store.h"
#include "oberflaeche/meldung.h"
#include "panes/fenster_liste.h"
#include "platform/pfad_teile.h"
#include "registry/reg_wert_bearbeiten.h"
#include "registry/registry_pane.h"
#include "shell/einstellungs_schluessel.h"

#include <QAction>
#include <QLabel>

namespace {

QString HiveWertName(int n) {
    return QStringLiteral("RegistryHive%1").arg(n);
}

} // namespace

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
    QString neu;
    if (alt.startsWith(QLatin1Char(':'))) {
        // alt starts with ":", so its folder part is empty only when it holds no "\".
        const QString ordner = OrdnerTeil(alt);
        neu = ordner.isEmpty() ? QLatin1Char(':') + text : ordner + QLatin1Char('\\') + text;
    } else {
        neu = p.path.isEmpty() ? text : p.path + QLatin1Char('\\') + text;
    }
    registryLesen(n, p.registryHive, p.path, neu);
    return true;
}

void HauptForm::registryNeuAnbinden() {
    const struct {
        MenueAktion befehl;
        RegNeuArt art;
    } Eintraege[] = {{MenueAktion::NeuZeichenfolge, RegNeuArt::Zeichenfolge},
                     {MenueAktion::NeuBinaerwert, RegNeuArt::Binaerwert},
                     {MenueAktion::NeuDwordWert, RegNeuArt::DwordWert},
                     {MenueAktion::NeuSchluessel, RegNeuArt::Schluessel}};
    for (const auto& e : Eintraege) {
        QAction* a = aktion(e.befehl);
        a->setProperty("befehl", true);
        const RegNeuArt art = e.art;
        connect(a, &QAction::triggered, this, [this, art] { registryNeu(m_aktivesFenster, art); });
    }
}

void HauptForm::registryNeu(int n, RegNeuArt art) {
    if (m_pane[n].mode != ModusRegistry)
        return;
    const RegNeuErgebnis e = RegNeuAnlegen(m_pane[n], art);
    if (!e.meldung.isEmpty()) {
        MeldungZeigen(e.meldung, e.titel,
                      e.warnung ? MeldungSymbol::Ausruf : MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, this);
        return;
    }
    // The new row alone selected, in in-place rename.
    registryLesen(n, m_pane[n].registryHive, m_pane[n].path, e.eintrag);
    FensterListe& liste = *m_fenster[n];
    const int i = int(m_pane[n].itemNames.indexOf(e.eintrag));
    if (i < 0)
        return;
    liste.alleMarkieren(false);
    liste.setzeMarkiert(i, true);
    liste.fokusSetzen();
    AuswahlGeaendert(n);
    UmbenennenBeginnen(n);
}

void HauptForm::registryOrtSpeichern(int n) {
    const PaneState& p = m_pane[n];
    // Written for every pane, so that a hive saved once never joins a folder path later.
    const bool inHive = p.mode == ModusRegistry && p.registryHive != RegHiveListe;
    RegStringSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(FensterSchluessel), HiveWertName(n),
                       inHive ? RegHiveName(p.registryHive) : QString());
}

void HauptForm::registryStarten(int n) {
    const quint32 hive = RegHiveAusName(
        RegStringLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(FensterSchluessel), HiveWertName(n)));
    if (hive == 0) {
        registryWurzelLesen(n);
        return;
    }
    // A key deleted since gives the nearest key above it that is still there.
    QString pfad = m_pane[n].path;
    RegistryStore& store = RegistryStore::instance();
    while (!pfad.isEmpty() && !store.schluesselExistiert(hive, pfad))
        pfad = OrdnerTeil(pfad);
    registryLesen(n, hive, pfad);
}
