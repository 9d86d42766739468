/*
 * Shows the folder dialog, or calls the test answer set through OrdnerWaehlenAntwortSetzen
 * instead. The start folder is turned native before the call, and the choice is turned native and
 * then Windows-style.
 */
#include "oberflaeche/ordner_waehlen.h"

#include "platform/pfade.h"

#include <QFileDialog>

namespace {

// A function-local static, created on first use; it is empty until a test sets it.
OrdnerWaehlenAntwort& Antwort() {
    static OrdnerWaehlenAntwort antwort;
    return antwort;
}

} // namespace

void OrdnerWaehlenAntwortSetzen(OrdnerWaehlenAntwort antwort) {
    Antwort() = std::move(antwort);
}

QString OrdnerWaehlen(const QString& prompt, QWidget* parent, const QString& startOrdner) {
    QString start;
    // A start folder that NativerPfad rejects is dropped, and the dialog opens at its own default.
    if (!startOrdner.isEmpty()) {
        const Ergebnis<QString> nativ = NativerPfad(startOrdner);
        if (nativ.ok())
            start = nativ.wert;
    }
    const QString gewaehlt =
        Antwort()
            ? Antwort()(prompt, start)
            : QFileDialog::getExistingDirectory(parent, prompt, start, QFileDialog::ShowDirsOnly);
    if (gewaehlt.isEmpty())
        return {};
    const Ergebnis<QString> nativ = NativerPfad(gewaehlt);
    // A choice that cannot be made native comes back empty, just like a cancel.
    if (!nativ.ok())
        return {};
    const Ergebnis<QString> windows = WindowsPfad(nativ.wert);
    return windows.wert;
}
