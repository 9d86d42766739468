/*
 * Starts the program: sets up the Qt application under the name Parvane, makes the main form,
 * binds each group of commands to it before showing it, and returns the event loop's exit code.
 */
#include "config/einstellungen.h"
#include "fileops/befehle_anbinden.h"
#include "fileops/kontext_menue.h"
#include "fileops/menue_befehle.h"
#include "oberflaeche/anwendung.h"
#include "search/suchen_fenster.h"
#include "shell/haupt_form.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AnwendungEinrichten(app, QStringLiteral("Parvane"));
    HauptForm form;
    DateiBefehleAnbinden(form);
    ArchivBefehleAnbinden(form);
    KontextMenueAnbinden(form);
    MenueBefehleAnbinden(form);
    EinstellungenAnbinden(form);
    SucheAnbinden(form);
    form.show();
    return app.exec();
}
