/*
 * Builds the folder-list and drive-tools submenus from the value names under two registry keys and
 * carries out their items. listeFuellen serves both lists; only the key, the settings page and the
 * action on selection differ. OrdnerListenAnbinden fills both menus once, refills them whenever
 * the settings are accepted, and handles the deferred "OrdnerListe:" command that
 * OrdnerListeSpringen queues for panes in other modes. Each stored value (folder or command line)
 * is read from the registry again when it is used, never kept in the menu.
 */
#include "fileops/ordner_liste.h"

#include "common/registry.h"
#include "common/registryfunktionen.h"
#include "config/einstellungen.h"
#include "panes/befehls_fenster.h"
#include "tools/befehl_starten.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

// Both keys are read from HKEY_LOCAL_MACHINE below SettingsRoot.
const QString OrdnerSchluessel = SettingsRoot + QStringLiteral("\\Einstellungen\\OrdnerMenü");
const QString WerkzeugSchluessel = SettingsRoot + QStringLiteral("\\DatenträgerTools");

// The deferred command that carries a folder-list jump to a pane in another mode.
const QString TimerBefehl = QStringLiteral("OrdnerListe:");

// seite is the settings page that "&Bearbeiten" opens; gewaehlt receives the stored value name of
// the item clicked.
void listeFuellen(QMenu& menue, BefehlsFenster& form, const QString& schluessel, int seite,
                  const std::function<void(const QString&)>& gewaehlt) {
    // menue.clear() deletes the old actions, and with them their connections, so a refill never
    // leaves duplicate items.
    menue.clear();
    QStringList namen;
    int anzahl = 0;
    WertNamenLesen(HKEY_LOCAL_MACHINE, schluessel, namen, anzahl);
    // The names list is treated as 1-based: index 0 is skipped, and the loop stops at anzahl or at
    // the end of the list, whichever comes first.
    for (int i = 1; i <= anzahl && i < namen.size(); ++i) {
        const QString name = namen.at(i);
        if (name.isEmpty())
            continue;
        QAction* eintrag = menue.addAction(QString(name).replace(u'&', QLatin1String("&&")));
        eintrag->setData(name);
        // name is captured by value, so each item keeps its own name after the loop has moved on.
        QObject::connect(eintrag, &QAction::triggered, &menue,
                         [gewaehlt, name] { gewaehlt(name); });
    }
    // Checked before the separator is added, so "Leer" appears only when no entry was added.
    if (menue.isEmpty())
        menue.addAction(QStringLiteral("Leer"))->setEnabled(false);
    menue.addSeparator();
    QObject::connect(menue.addAction(QStringLiteral("&Bearbeiten")), &QAction::triggered,
                     form.hauptFenster(), [&form, seite] { EinstellungenZeigen(form, seite); });
}

void listenModusZeigen(BefehlsFenster& form, const QString& ordner) {
    const int n = form.aktivesFenster();
    // Any other mode is first replaced by a list pane on the same side; only then can the folder
    // be shown.
    if (form.pane(n).mode != ModusNormal)
        form.NeuesFensterControl(ModusNormal, n);
    form.OrdnerAnzeigen(n, ordner);
}

} // namespace

void OrdnerListeLesen(QMenu& menue, BefehlsFenster& form) {
    listeFuellen(menue, form, OrdnerSchluessel, 6,
                 [&form](const QString& name) { OrdnerListeSpringen(form, name); });
}

void DatentraegerToolsLesen(QMenu& menue, BefehlsFenster& form) {
    listeFuellen(menue, form, WerkzeugSchluessel, 4, [&form](const QString& name) {
        // An empty or blank command line does nothing.
        const QString befehl = RegStringLesen(HKEY_LOCAL_MACHINE, WerkzeugSchluessel, name);
        if (!befehl.trimmed().isEmpty())
            BefehlszeileAusfuehren(befehl, form.hauptFenster());
    });
}

void OrdnerListeSpringen(BefehlsFenster& form, const QString& name) {
    const QString ordner = RegStringLesen(HKEY_LOCAL_MACHINE, OrdnerSchluessel, name);
    if (ordner.isEmpty())
        return;
    const int n = form.aktivesFenster();
    switch (form.pane(n).mode) {
    case ModusNormal:
        form.OrdnerAnzeigen(n, ordner);
        break;
    case ModusBaum:
        form.OrdnerWechselnBaum(n, ordner);
        break;
    default:
        // Only the name is queued. The handler in OrdnerListenAnbinden reads the folder again when
        // it runs, so it uses the value stored at that moment.
        form.befehlEinreihen(TimerBefehl + name);
        break;
    }
}

void OrdnerListenAnbinden(BefehlsFenster& form) {
    // Both menu actions must already have submenus, since the pointers are dereferenced without a
    // check.
    QMenu* ordner = form.aktion(MenueAktion::OrdnerOrdnerliste)->menu();
    QMenu* werkzeuge = form.aktion(MenueAktion::DatentraegerTools)->menu();
    const auto fuellen = [&form, ordner, werkzeuge] {
        OrdnerListeLesen(*ordner, form);
        DatentraegerToolsLesen(*werkzeuge, form);
    };
    fuellen();
    form.beiEinstellungen(ordner, fuellen);
    form.beiBefehl(ordner, [&form](const QString& befehl) {
        // Other deferred commands are ignored here.
        if (!befehl.startsWith(TimerBefehl))
            return;
        const QString ziel =
            RegStringLesen(HKEY_LOCAL_MACHINE, OrdnerSchluessel, befehl.mid(TimerBefehl.size()));
        if (!ziel.isEmpty())
            listenModusZeigen(form, ziel);
    });
}
