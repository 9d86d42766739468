#pragma once

#include "fileops/operation_liste.h"

#include <QDialog>

class BefehlsFenster;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Grafik konvertieren": the files selected in the active pane into BMP or JPEG files. It only
// collects the options; the progress window runs the conversion job. One file proposes itself
// with the format's extension as target; several files go into a folder (the active pane's by
// default), made when missing, one target file per source.
class KonvertierenDialog : public QDialog {
    Q_OBJECT
public:
    explicit KonvertierenDialog(BefehlsFenster& form);

    // The files of the active pane (folders, archives and trees give none). False when there is
    // no file; the dialog must then not be shown.
    bool laden();

    // "&Konvertieren"; the target resolved as the copy dialog resolves it.
    void starten();
    // The format rule: quality on for JPG only; a single file's target gets the format's
    // extension.
    void formatGewaehlt();

    QComboBox* zielFeld() const { return m_ziel; }
    QComboBox* formatFeld() const { return m_format; }
    QSpinBox* qualitaetFeld() const { return m_qualitaet; }
    QLabel* wasText() const { return m_was; }
    // The resolved target of the last start.
    QString aufgeloestesZiel() const { return m_zielTag; }

private:
    void suchen();

    BefehlsFenster& m_form;
    OperationsAuswahl m_auswahl;
    QString m_zielTag;
    QLabel* m_was;
    QComboBox* m_ziel;
    QComboBox* m_format;
    QGroupBox* m_qualitaetRahmen;
    QSpinBox* m_qualitaet;
};

// Befehle "&Grafik konvertieren".
void KonvertierenBefehl(BefehlsFenster& form);

// The context menu's "Konvertieren nach" "&JPEG" (0) and "&BMP" (1) for item (a file's path) of
// the pane: asks for the target with the save dialog and converts that one file.
void MenueKontextIndex4Klick(BefehlsFenster& form, const QString& item, int index);
