#include "common/anwendung.h"
#include "common/befehlszeile.h"
#include "editor/haupt_form.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AnwendungEinrichten(app, QStringLiteral("Quoril"));
    QuorilHauptForm form;
    form.show();
    form.befehlszeileOeffnen(BefehlszeilenText(app.arguments()));
    return app.exec();
}
