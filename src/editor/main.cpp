/*
 * Starts the editor: it sets up the application, shows the main window, and opens any file the
 * program arguments name before it enters the event loop.
 */
#include "common/befehlszeile.h"
#include "editor/quoril_haupt_form.h"
#include "oberflaeche/anwendung.h"
#include "platform/prozess_namen.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AnwendungEinrichten(app, QStringLiteral("Quoril"));
    QuorilHauptForm form;
    form.show();
    form.befehlszeileOeffnen(BefehlszeilenText(ProgrammArgumente(argc, argv)));
    return app.exec();
}
