/*
 * Puts the role in the accessible description and shows the text as plain text.
 */
#include "oberflaeche/vorlesen.h"

#include <QLabel>

void DatenLabel(QLabel& label, const QString& rolle) {
    label.setAccessibleDescription(rolle);
    label.setTextFormat(Qt::PlainText);
}
