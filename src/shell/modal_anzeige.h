#pragma once

#include <QStringList>

#include <functional>

class QDialog;

// Shows the main window's own modal windows (first start, version history). Returns exec()'s
// result.
int ModalZeigen(QDialog& dialog);

// Test hook: while an object lives, every window shown through ModalZeigen is recorded by its
// title and handed to the handler once it is on screen (from inside its own event loop). The
// handler may press its buttons; when it leaves the window open, the window goes on by itself
// (the first-start window closes itself when its work is done). Objects nest; the innermost one is
// active.
class ModalSkript {
public:
    using Handler = std::function<void(QDialog& dialog)>;
    explicit ModalSkript(Handler handler = {});
    ~ModalSkript();
    ModalSkript(const ModalSkript&) = delete;
    ModalSkript& operator=(const ModalSkript&) = delete;

    // Titles of the windows shown, in order.
    const QStringList& titel() const { return m_titel; }

    static ModalSkript* aktiv();
    void gezeigt(QDialog& dialog);

private:
    Handler m_handler;
    QStringList m_titel;
    ModalSkript* m_vorher = nullptr;
};
