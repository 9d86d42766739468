/*
 * Runs a subclass's job once, after the window is shown or activated. Both triggers post
 * FormAktivieren through a zero-delay timer, so the job starts only after the triggering event is
 * done.
 */
#include "oberflaeche/job_dialog.h"

#include <QEvent>
#include <QTimer>

void JobDialog::FormAktivieren() {
    if (m_aktiviert || !isVisible())
        return;
    // Set before the job runs, so activations caused by the job's own windows return early.
    m_aktiviert = true;
    jobAusfuehren();
}

bool JobDialog::event(QEvent* ereignis) {
    if (ereignis->type() == QEvent::WindowActivate && isVisible())
        QTimer::singleShot(0, this, &JobDialog::FormAktivieren);
    return QDialog::event(ereignis);
}

void JobDialog::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    QTimer::singleShot(0, this, &JobDialog::FormAktivieren);
}
