/*
 * A bare main window titled Lumisk, opening at 640 by 480.
 */
#include "viewer/haupt_form.h"

LumiskHauptForm::LumiskHauptForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Lumisk"));
    resize(640, 480);
}
