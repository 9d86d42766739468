#pragma once

#include "jobs/pruefsummen.h"

#include <QDialog>

class BefehlsFenster;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Prüfsummen erstellen": the method and where the list goes (one list of the given name, or one
// beside each entry). Answers the choice; the command runs the job.
class PruefsummenDialog : public QDialog {
    Q_OBJECT
public:
    // beschreibung names what is summed; vorschlag is the list's name without extension.
    PruefsummenDialog(const QString& beschreibung, const QString& vorschlag, QWidget* parent);

    SummenVerfahren verfahren() const;
    bool jeEintragEineListe() const;
    // The typed name of the one list, with the method's extension when it has none.
    QString listenName() const;

    QComboBox* verfahrenFeld() const { return m_verfahren; }
    QLineEdit* nameFeld() const { return m_name; }

private:
    void verfahrenGewaehlt();

    QComboBox* m_verfahren;
    QRadioButton* m_eineListe;
    QRadioButton* m_jeEintrag;
    QLineEdit* m_name;
    QString m_endung;
};

// The window with the result of a check: one row per listed file and the count of each outcome.
class PruefErgebnisDialog : public QDialog {
    Q_OBJECT
public:
    PruefErgebnisDialog(const QString& liste, const PruefErgebnis& ergebnis, QWidget* parent);

    static QString Zusammenfassung(const PruefErgebnis& ergebnis);
};

// The commands of the "Befehle" menu, on the active pane: sums of the marked entries, and the
// check of the list file under the cursor.
void PruefsummenErstellenBefehl(BefehlsFenster& form);
void PruefsummenPruefenBefehl(BefehlsFenster& form);
