/*
 * A bare main window with a fixed caption and a starting size of 640 by 480.
 */
#include "editor/haupt_form.h"

QuorilHauptForm::QuorilHauptForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Unbenannt - Orbelane Quoril v2.0"));
    resize(640, 480);
}
