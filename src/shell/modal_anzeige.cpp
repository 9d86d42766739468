/*
 * ModalSkript objects form a stack through s_aktiv and m_vorher: construction pushes, destruction
 * restores the previous one, so they must end in reverse order. ModalZeigen posts a zero-delay
 * call before exec() that hands the dialog over only while that same script is active and the
 * dialog, held by a QPointer, still exists.
 */
#include "shell/modal_anzeige.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {
ModalSkript* s_aktiv = nullptr;
}

ModalSkript::ModalSkript(Handler handler) : m_handler(std::move(handler)), m_vorher(s_aktiv) {
    s_aktiv = this;
}

ModalSkript::~ModalSkript() {
    s_aktiv = m_vorher;
}

ModalSkript* ModalSkript::aktiv() {
    return s_aktiv;
}

void ModalSkript::gezeigt(QDialog& dialog) {
    m_titel.append(dialog.windowTitle());
    if (m_handler)
        m_handler(dialog);
}

int ModalZeigen(QDialog& dialog) {
    if (ModalSkript* skript = ModalSkript::aktiv()) {
        // Runs once the dialog's event loop is going, so the handler sees it shown.
        QPointer<QDialog> ziel(&dialog);
        QTimer::singleShot(0, &dialog, [skript, ziel] {
            if (ziel && ModalSkript::aktiv() == skript)
                skript->gezeigt(*ziel);
        });
    }
    return dialog.exec();
}
