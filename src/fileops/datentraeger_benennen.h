#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

// "Datenträger benennen": the drive (the active pane's at first) and its label as stored, at
// most 11 characters. "&OK" writes a changed label and closes; an unchanged one is not written.
// A label the file system refuses is told as incorrect, any other failure with its reason; the
// dialog stays open then.
class DatentraegerBenennen : public QDialog {
    Q_OBJECT
public:
    DatentraegerBenennen(const QString& laufwerk, QWidget* parent = nullptr);

    QComboBox* laufwerke() const { return m_liste; }
    QLineEdit* bezeichnung() const { return m_bezeichnung; }

private:
    void laufwerkGewechselt();
    void schreiben();
    QChar buchstabe() const;

    QComboBox* m_liste = nullptr;
    QLineEdit* m_bezeichnung = nullptr;
    QString m_gelesen;
};
