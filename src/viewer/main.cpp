/*
 * Starts the Lumisk viewer: sets up the application, shows the main form, then hands it the
 * command line and runs the event loop.
 */
#include "common/befehlszeile.h"
#include "oberflaeche/anwendung.h"
#include "platform/prozess_namen.h"
#include "viewer/lumisk_haupt_form.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AnwendungEinrichten(app, QStringLiteral("Lumisk"));
    LumiskHauptForm form;
    form.show();
    form.befehlszeileOeffnen(BefehlszeilenText(ProgrammArgumente(argc, argv)));
    return app.exec();
}
