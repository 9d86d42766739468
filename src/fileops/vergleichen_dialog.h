#pragma once

#include <QDialog>

class BefehlsFenster;
class QLabel;
class QLineEdit;
class QPushButton;

// "Datei vergleichen": tells whether two files have the same contents. The comparison job runs
// while the dialog stays open; its button reads "&Stop" meanwhile and stops it.
class VergleichenDialog : public QDialog {
    Q_OBJECT
public:
    explicit VergleichenDialog(QWidget* parent = nullptr);

    // "&Vergleichen" / "&Stop".
    void vergleichenKlick();

    QLineEdit* dateiFeld(int i) const { return m_datei[i & 1]; }
    QLabel* status() const { return m_status; }
    QPushButton* startSchalter() const { return m_start; }

    void reject() override;

private:
    void suchen(int i);

    QLineEdit* m_datei[2];
    QLabel* m_status;
    QPushButton* m_start;
    bool m_stop = false;
    bool m_laeuft = false;
};

// Befehle "&Dateien vergleichen" (Ctrl+D).
void VergleichenBefehl(BefehlsFenster& form);
