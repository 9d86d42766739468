#pragma once

#include "platform/datei_oeffnen.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;

// "Öffnen mit": the applications for the file's type (recommended first, then every other that
// handles it), "Andere Anwendung:" for a command line of the user's own, and "Dateien dieses
// Typs immer damit öffnen". starten() is the OK button's work, callable without showing the
// dialog.
class OeffnenMitDialog : public QDialog {
    Q_OBJECT
public:
    OeffnenMitDialog(const QString& nativerPfad, QWidget* eltern = nullptr);

    // The applications offered, in the order shown.
    const QList<AnwendungInfo>& anwendungen() const { return m_anwendungen; }
    void waehlen(int zeile);
    void setzeBefehl(const QString& befehlszeile);
    void setzeImmer(bool immer);

    // Opens the file with the choice; false (after telling why) when nothing was started.
    bool starten();

private:
    QString m_pfad;
    QList<AnwendungInfo> m_anwendungen;
    QListWidget* m_liste;
    QLineEdit* m_befehl;
    QCheckBox* m_immer;
};

// Shows the dialog for the file; true when an application was started.
bool OeffnenMitWaehlen(const QString& nativerPfad, QWidget* eltern = nullptr);
