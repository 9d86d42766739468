#pragma once

#include "common/trenn_kopf.h"

#include <QDialog>

class BefehlsFenster;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Datei trennen": cuts the active pane's current file into numbered pieces, by piece size or by
// number of pieces. It only collects the options; the progress window runs the job ("Trennen").
// A file that is itself a piece opens the join dialog instead.
class TrennenDialog : public QDialog {
    Q_OBJECT
public:
    explicit TrennenDialog(BefehlsFenster& form);

    // The current item of the active pane (list, result list or tree). False when the dialog must
    // not be shown: no file, a folder (silently), a piece (the join dialog was shown), a file
    // shorter than 2 bytes (with a message).
    bool laden();
    // "&Trennen": checks the input (a message keeps the dialog open), then runs the job.
    void starten();

    QComboBox* zielFeld() const { return m_ziel; }
    QLineEdit* groessenFeld() const { return m_groesse; }
    QLineEdit* anzahlFeld() const { return m_anzahl; }
    QRadioButton* groessenModus() const { return m_nachGroesse; }
    QRadioButton* anzahlModus() const { return m_nachAnzahl; }
    QCheckBox* loeschenFeld() const { return m_loeschen; }
    QLabel* quellText() const { return m_quelle; }

private:
    void modusGewaehlt();
    void suchen();

    BefehlsFenster& m_form;
    QString m_pfad;      // the file's real path (Windows-style)
    qint64 m_laenge = 0; // L
    QLabel* m_quelle;
    QComboBox* m_ziel;
    QRadioButton* m_nachGroesse;
    QRadioButton* m_nachAnzahl;
    QLineEdit* m_groesse;
    QLineEdit* m_anzahl;
    QCheckBox* m_loeschen;
};

// "Dateien zusammenführen": joins the pieces of which the chosen one is any.
class ZusammenDialog : public QDialog {
    Q_OBJECT
public:
    explicit ZusammenDialog(BefehlsFenster& form);

    // stueck: the chosen piece (Windows-style real path). False when it carries no header.
    bool laden(const QString& stueck);
    // "&Zusammenführen": runs the job ("Zusammen") into the target field's file.
    void starten();

    QComboBox* zielFeld() const { return m_ziel; }
    QLabel* anzahlText() const { return m_anzahl; }
    QLabel* groessenText() const { return m_groesse; }

private:
    void suchen();

    BefehlsFenster& m_form;
    QString m_stueck;
    TrennKopf m_kopf;
    QLabel* m_stueckText;
    QComboBox* m_ziel;
    QLabel* m_anzahl;
    QLabel* m_groesse;
};

// Datei "&Trennen/Zusammenführen" (Ctrl+F10).
void TrennenBefehl(BefehlsFenster& form);

// The first bytes of a file (Windows-style or native path) as far as the recognition reads them.
QByteArray TrennAnfangLesen(const QString& pfad);
