#pragma once

#include "oberflaeche/text_suche.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// The find dialog "Suchen" of the viewer and the editor: a search text, a case switch, "&Suchen"
// (the default button, enabled only while the text is not empty) and "&Abbrechen". It searches
// the given text field with the main window's SuchZustand and stays open after each find.
class SuchenDialog : public QDialog {
    Q_OBJECT
public:
    SuchenDialog(SuchZustand& zustand, QTextEdit& feld, QWidget* parent = nullptr);
    SuchenDialog(SuchZustand& zustand, QPlainTextEdit& feld, QWidget* parent = nullptr);

    // What "&Suchen" does: takes the text and the case switch into the state and finds.
    SuchErgebnis suchen();

    QLineEdit* suchenNach() const { return m_suchenNach; }
    QCheckBox* grossKleinCheck() const { return m_grossKlein; }
    QPushButton* schalterSuchen() const { return m_schalterSuchen; }
    QPushButton* schalterAbbrechen() const { return m_schalterAbbrechen; }

private:
    SuchenDialog(SuchZustand& zustand, std::function<SuchErgebnis()> finden, QWidget* parent);

    SuchZustand& m_zustand;
    std::function<SuchErgebnis()> m_finden;
    QLineEdit* m_suchenNach = nullptr;
    QCheckBox* m_grossKlein = nullptr;
    QPushButton* m_schalterSuchen = nullptr;
    QPushButton* m_schalterAbbrechen = nullptr;
};
