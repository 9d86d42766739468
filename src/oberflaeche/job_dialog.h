#pragma once

#include <QDialog>

// A modal window that runs its job once, on its first activation, or when it is shown where the
// platform never activates a window. Later activations (after one of the job's message boxes
// closed, for instance) do nothing.
class JobDialog : public QDialog {
public:
    using QDialog::QDialog;

    // Runs the job unless it ran already or the window is hidden.
    void FormAktivieren();
    bool aktiviert() const { return m_aktiviert; }

protected:
    // The job; it ends by closing the window.
    virtual void jobAusfuehren() = 0;
    void aktivierungZuruecksetzen() { m_aktiviert = false; }

    bool event(QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    bool m_aktiviert = false;
};
