#pragma once

#include "editor/editor_dialoge.h"

#include <QDialog>

class QComboBox;
class QFontDialog;

// The font dialog "Schriftart": Qt's font choice (family, style, size, strike-through,
// underline) with a colour list below it, as the text colour belongs to the font here.
class SchriftartDialog : public QDialog {
    Q_OBJECT
public:
    explicit SchriftartDialog(const SchriftWahl& start, QWidget* parent = nullptr);

    // The chosen font and colour. The colour stays invalid while the start colour was invalid
    // and the user did not pick another one.
    SchriftWahl wahl() const;

    QFontDialog* schriftAuswahl() const { return m_schrift; }
    QComboBox* farbAuswahl() const { return m_farbe; }

private:
    QFontDialog* m_schrift = nullptr;
    QComboBox* m_farbe = nullptr;
    QColor m_startFarbe;
    int m_startIndex = 0;
};
