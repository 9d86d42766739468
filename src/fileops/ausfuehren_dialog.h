#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QPushButton;

// "Ausführen" (Alt+F8): a command line with a history of the last 20 ("\Einstellungen\Ausführen",
// slots "1".."20" as a ring, "LetzterEintrag" the slot written last). "&OK" remembers a new line
// (one differing only in case or surrounding blanks is not new), runs it as typed and closes.
// The show options are kept in "AnwendungShow" but cannot be chosen: the started program
// decides how its window appears.
class AusfuehrenDialog : public QDialog {
    Q_OBJECT
public:
    // The line runs in arbeitsordner (the active pane's folder; empty: the home folder).
    explicit AusfuehrenDialog(QWidget* parent = nullptr, const QString& arbeitsordner = {});

    QComboBox* befehlszeile() const { return m_datei; }
    QPushButton* ok() const { return m_ok; }
    // The option shown as chosen (0 normal, 1 as symbol, 2 full screen).
    int option() const;

private:
    void laden();
    void durchsuchen();
    void ausfuehren();

    QString m_arbeitsordner;
    QComboBox* m_datei = nullptr;
    QButtonGroup* m_optionen = nullptr;
    QPushButton* m_ok = nullptr;
};
