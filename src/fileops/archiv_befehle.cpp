#include "fileops/archiv_test_fenster.h"
#include "fileops/befehle_anbinden.h"
#include "fileops/entpacken_dialog.h"
#include "fileops/packen_dialog.h"
#include "panes/befehls_fenster.h"

#include <QAction>

namespace {

void Anbinden(BefehlsFenster& form, MenueAktion aktion, void (*befehl)(BefehlsFenster&)) {
    QAction* a = form.aktion(aktion);
    if (!a)
        return;
    a->setProperty("befehl", true);
    QObject::connect(a, &QAction::triggered, form.hauptFenster(),
                     [&form, befehl] { befehl(form); });
}

} // namespace

void ArchivBefehleAnbinden(BefehlsFenster& form) {
    // "Komprimieren" in the file menu (also Alt+F5 and tool-bar button 13) and the archive menu,
    // with the archive menu's repair and self-extracting commands.
    Anbinden(form, MenueAktion::DateiKomprimieren,
             [](BefehlsFenster& f) { PackenDialogZeigen(f); });
    Anbinden(form, MenueAktion::ArchivKomprimieren,
             [](BefehlsFenster& f) { PackenDialogZeigen(f); });
    Anbinden(form, MenueAktion::ArchivReparieren, ArchivReparieren);
    Anbinden(form, MenueAktion::ArchivSfxErstellen, SfxErstellen);
    // "Dekomprimieren" in the file menu (also Alt+F6) and in the archive menu.
    Anbinden(form, MenueAktion::DateiDekomprimieren,
             [](BefehlsFenster& f) { EntpackenDialogZeigen(f); });
    Anbinden(form, MenueAktion::ArchivDekomprimieren,
             [](BefehlsFenster& f) { EntpackenDialogZeigen(f); });
    // The archive test window still takes the main window itself.
    Anbinden(form, MenueAktion::ArchivTesten, [](BefehlsFenster& f) { ArchivTestenZeigen(f); });
    // The tool bar buttons follow the commands that now exist.
    form.MenuesAktivieren(form.aktivesFenster());
}
