#pragma once

#include <QDialog>

class QLineEdit;

// "Verknüpfung erstellen": what a new link points to ("Ziel", typed Windows-style or native, or
// found with "Durchsuchen...") and its name in the folder. "&OK" accepts only an existing target
// and a name that is free and valid there; otherwise the user is told and the window stays.
class VerknuepfungDialog : public QDialog {
    Q_OBJECT
public:
    // nativerOrdner: where the link will lie; name: the proposed name.
    VerknuepfungDialog(const QString& nativerOrdner, const QString& name,
                       QWidget* eltern = nullptr);

    QLineEdit* zielFeld() const { return m_ziel; }
    QLineEdit* nameFeld() const { return m_name; }
    // The accepted target's native path.
    const QString& nativesZiel() const { return m_nativesZiel; }

    void accept() override;

private:
    void durchsuchen();
    void fehler(const QString& text);

    QString m_ordner;
    QLineEdit* m_ziel = nullptr;
    QLineEdit* m_name = nullptr;
    QString m_nativesZiel;
};
