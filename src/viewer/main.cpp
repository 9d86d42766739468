#include "common/anwendung.h"
#include "viewer/haupt_form.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AnwendungEinrichten(app, QStringLiteral("Lumisk"));
    LumiskHauptForm form;
    form.show();
    return app.exec();
}
