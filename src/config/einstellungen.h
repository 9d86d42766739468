#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>

class BefehlsFenster;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// "Konfiguration": every setting the user may change, on six pages. The values of the pages are
// read from the store when the dialog opens and written together by "&OK", which then makes the
// program use them at once (list styles, both panes read again, the settings-built menus). The
// lists of the drive tools and the folder menu are written entry by entry as they are edited, so
// "&Abbrechen" keeps those edits.
class Einstellungen : public QDialog {
    Q_OBJECT
public:
    explicit Einstellungen(BefehlsFenster& form, QWidget* eltern = nullptr);

    // The page to show, 1-6 (the tab number); others are ignored.
    void seiteWaehlen(int seite);
    int seite() const;

    // "&OK": writes every value, applies them and closes the dialog.
    void uebernehmen();

    // The controls by the name of the value they edit ("GitterNetz", "TempOrdner", ...).
    QCheckBox* schalter(const QString& wert) const { return m_schalter.value(wert); }
    QLineEdit* feld(const QString& wert) const { return m_felder.value(wert); }
    QComboBox* kompression() const { return m_kompression; }
    QComboBox* ansicht() const { return m_ansicht; }
    QRadioButton* bildMitte() const { return m_mitte; }
    QTableWidget* muster() const { return m_muster; }
    QListWidget* werkzeugListe() const { return m_werkzeuge; }
    QListWidget* ordnerListe() const { return m_ordner; }
    QLineEdit* ordnerBeschreibung() const { return m_beschreibung; }
    QLineEdit* ordnerPfad() const { return m_ordnerPfad; }
    QLabel* oeffnenMit() const { return m_oeffnenMit; }

    // The drive tools page: the list read again; "&Hinzufügen"/"&Ändern" (aendern) open the
    // entry window; "&Entfernen" asks first.
    void werkzeugeLesen();
    void werkzeugBearbeiten(bool aendern);
    void werkzeugEntfernen();
    // The folder menu page: the list read again and its three buttons.
    void ordnerMenueLesen();
    void ordnerHinzufuegen();
    void ordnerAendern();
    void ordnerLoeschen();

private:
    QWidget* seiteAllgemein();
    QWidget* seiteFenster();
    QWidget* seitePacker();
    QWidget* seiteWerkzeuge();
    QWidget* seiteBetrachter();
    QWidget* seiteOrdnerMenue();
    QCheckBox* schalterAnlegen(const QString& text, const QString& wert);
    QWidget* feldMitSuchen(const QString& wert, const std::function<QString()>& suchen);
    void werteLesen();
    void seiteGezeigt(int index);
    void musterAufbauen();
    void musterStilSetzen();
    void musterAnsichtSetzen(int ansicht);
    void werkzeugGewaehlt();
    void ordnerGewaehlt();

    BefehlsFenster& m_form;
    QTabWidget* m_seiten;
    QHash<QString, QCheckBox*> m_schalter;
    QHash<QString, QLineEdit*> m_felder;
    QComboBox* m_kompression = nullptr;
    QComboBox* m_ansicht = nullptr;
    QRadioButton* m_flaeche = nullptr;
    QRadioButton* m_mitte = nullptr;
    QTableWidget* m_muster = nullptr;
    bool m_musterGebaut = false;
    QListWidget* m_werkzeuge = nullptr;
    QPushButton* m_werkzeugEntfernen = nullptr;
    QPushButton* m_werkzeugAendern = nullptr;
    QLabel* m_werkzeugSymbol = nullptr;
    QLabel* m_oeffnenMit = nullptr;
    QListWidget* m_ordner = nullptr;
    QLineEdit* m_beschreibung = nullptr;
    QLineEdit* m_ordnerPfad = nullptr;
};

// "Neuer Menüeintrag" / "Menüeintrag ändern": one drive tool, caption and command line.
class NeuBearbeitenDT : public QDialog {
    Q_OBJECT
public:
    // alterName: the entry to change; empty for a new one.
    explicit NeuBearbeitenDT(const QString& alterName, QWidget* eltern = nullptr);

    QLineEdit* bezeichnung() const { return m_bezeichnung; }
    QLineEdit* befehlszeile() const { return m_befehl; }
    // "&OK": stores the entry (a changed caption replaces the old entry) and closes; false (a
    // message shown, the window stays) when a new entry lacks its caption or command line.
    bool speichern();

private:
    QString m_alterName;
    QLineEdit* m_bezeichnung;
    QLineEdit* m_befehl;
};

// Shows the configuration dialog on a page (1-6) modally over the main window.
void EinstellungenZeigen(BefehlsFenster& form, int seite = 1);
// Binds Befehle "&Konfiguration..." (Ctrl+K, page 1), Archiv "&Einstellungen" (page 3) and
// Hilfe "&Info über Parvane".
void EinstellungenAnbinden(BefehlsFenster& form);
