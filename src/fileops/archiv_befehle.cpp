#include "fileops/archiv_test_fenster.h"
#include "fileops/befehle_anbinden.h"
#include "fileops/entpacken_dialog.h"
#include "fileops/packen_dialog.h"
#include "shell/haupt_form.h"

#include <QAction>

namespace {

void Anbinden(HauptForm& form, const QString& menue, int item, void (*befehl)(HauptForm&)) {
    QAction* a = form.menueEintrag(menue, item);
    if (!a)
        return;
    a->setProperty("befehl", true);
    QObject::connect(a, &QAction::triggered, &form, [&form, befehl] { befehl(form); });
}

} // namespace

void ArchivBefehleAnbinden(HauptForm& form) {
    // "Komprimieren" in the file menu (also Alt+F5 and tool-bar button 13) and the archive menu,
    // with the archive menu's repair and self-extracting commands.
    Anbinden(form, QStringLiteral("Datei"), 13, [](HauptForm& f) { PackenDialogZeigen(f); });
    Anbinden(form, QStringLiteral("Archiv"), 0, [](HauptForm& f) { PackenDialogZeigen(f); });
    Anbinden(form, QStringLiteral("Archiv"), 4, ArchivReparieren);
    Anbinden(form, QStringLiteral("Archiv"), 6, SfxErstellen);
    // "Dekomprimieren" in the file menu (also Alt+F6) and in the archive menu.
    Anbinden(form, QStringLiteral("Datei"), 14, [](HauptForm& f) { EntpackenDialogZeigen(f); });
    Anbinden(form, QStringLiteral("Archiv"), 1, [](HauptForm& f) { EntpackenDialogZeigen(f); });
    Anbinden(form, QStringLiteral("Archiv"), 3, [](HauptForm& f) { ArchivTestenZeigen(f); });
    // The tool bar buttons follow the commands that now exist.
    form.MenuesAktivieren(form.aktivesFenster());
}
