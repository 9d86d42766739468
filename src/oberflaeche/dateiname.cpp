/*
 * Checks a proposed file name one character at a time and stops at the first forbidden one with an
 * error box; an empty name passes.
 */
#include "oberflaeche/dateiname.h"

#include "oberflaeche/meldung.h"

bool DateinameGueltig(const QString& name, QWidget* parent) {
    static const QString verboten = QStringLiteral("\\/:?*<>|\"");
    for (const QChar c : name) {
        if (verboten.contains(c)) {
            MeldungZeigen(QStringLiteral("Ein Dateiname darf keines der folgenden Zeichen "
                                         "beinhalten:\n\t\t\\ / : ? \" * < > |"),
                          QStringLiteral("Fehler - Ungültiges Zeichen"), MeldungSymbol::Kritisch,
                          MeldungSchalter::Ok, MeldungStandard::Erster, parent);
            return false;
        }
    }
    return true;
}
