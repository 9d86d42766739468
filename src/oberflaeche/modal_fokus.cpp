#include "oberflaeche/modal_fokus.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

int ModalMitFokusZurueck(QDialog& fenster) {
    const QPointer<QWidget> vorher = QApplication::focusWidget();
    const int ergebnis = fenster.exec();
    // The control may have gone or been hidden meanwhile; then the window's own choice stands.
    if (vorher && vorher->isVisible()) {
        vorher->activateWindow();
        vorher->setFocus(Qt::ActiveWindowFocusReason);
    }
    return ergebnis;
}
