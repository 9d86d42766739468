#pragma once

#include <QDialog>

class QLineEdit;

// The select-some dialog: caption "Auswählen" or "Auswahl rückgängig", a pattern field
// (DateiAuswahl) with the last pattern selected, "&OK" and "&Abbrechen".
class AuswahlDialog : public QDialog {
    Q_OBJECT
public:
    AuswahlDialog(bool auswaehlen, const QString& muster, QWidget* parent = nullptr);
    QString muster() const;
    QLineEdit* feld() const { return m_feld; }

private:
    QLineEdit* m_feld = nullptr;
};
