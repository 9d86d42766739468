#pragma once

#include <QDialog>

class QComboBox;

// A small drive chooser for Alt+F1/Alt+F2 ("Laufwerk wählen"): the logical drives in a list, the
// pane's drive preselected, "&OK" and "&Abbrechen". Stands in until the full drive selection
// dialog exists.
class LaufwerkWaehlen : public QDialog {
    Q_OBJECT
public:
    LaufwerkWaehlen(int pane, const QString& aktuellesLaufwerk, QWidget* parent = nullptr);
    // The chosen drive's letter in small letters ("d").
    QString laufwerk() const;
    QComboBox* liste() const { return m_liste; }

private:
    QComboBox* m_liste = nullptr;
};
