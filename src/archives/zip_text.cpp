/*
 * Stores the latest report line and signals only changed, non-empty lines.
 */
#include "archives/zip_text.h"

void ZipText::setText(const QString& zeile) {
    if (zeile == m_text)
        return;
    m_text = zeile;
    if (!m_text.isEmpty())
        emit change(m_text);
}
