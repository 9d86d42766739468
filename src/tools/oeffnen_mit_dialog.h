#pragma once

#include "platform/datei_oeffnen.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;

// "Öffnen mit": the applications for the file's type (recommended first, then every other that
// handles it), "Andere Anwendung:" for a command line of the user's own, and "Dateien dieses
// Typs immer damit öffnen". starten() is the OK button's work, callable without showing the
// dialog. To only change the type's default application (from the properties), the dialog
// opens nothing: OK makes the choice the default.
class OeffnenMitDialog : public QDialog {
    Q_OBJECT
public:
    enum class Zweck { Oeffnen, Zuordnen };
    OeffnenMitDialog(const QString& nativerPfad, QWidget* eltern = nullptr,
                     Zweck zweck = Zweck::Oeffnen);

    // The applications offered, in the order shown.
    const QList<AnwendungInfo>& anwendungen() const { return m_anwendungen; }
    void waehlen(int zeile);
    void setzeBefehl(const QString& befehlszeile);
    void setzeImmer(bool immer);

    // Opens the file with the choice (or, to only change the default, makes the choice the
    // type's default); false (after telling why) when that failed.
    bool starten();

private:
    // The chosen application's desktop id, or the command line typed; false (after telling the
    // user) when there is no choice.
    bool wahl(QString& id, QString& befehl);
    bool zuordnen();

    QString m_pfad;
    Zweck m_zweck;
    QList<AnwendungInfo> m_anwendungen;
    QListWidget* m_liste;
    QLineEdit* m_befehl;
    QCheckBox* m_immer;
};

// Shows the dialog for the file; true when an application was started.
bool OeffnenMitWaehlen(const QString& nativerPfad, QWidget* eltern = nullptr);
