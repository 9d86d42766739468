#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The user menu (F2): the user's own tree of programs, kept in the settings store under
// "...\BenutzerMenü" — submenus are keys, entries are values (label = command). Double click or
// Enter starts an entry or opens a submenu ("[..]" goes up). Every change is one transaction:
// renaming a submenu keeps everything below it (also when only the case changes), a label that
// another submenu or entry already has is refused, and nothing is lost on the way.
class BenutzerMenue : public QDialog {
    Q_OBJECT
public:
    // Entries start in arbeitsordner (the active pane's folder; empty: the home folder).
    explicit BenutzerMenue(QWidget* eltern = nullptr, const QString& arbeitsordner = {});

    QListWidget* liste() const { return m_liste; }
    // The current level: "" at the top, "\A\B" two levels down.
    const QString& ebene() const { return m_ebene; }
    // What double click and Enter do for the selected item.
    void aktivieren();
    void neu();
    void bearbeiten();
    void entfernen();
    void lesen(const QString& auswahl = {});

private:
    void knoepfeSetzen();
    QString schluessel() const;

    QString m_arbeitsordner;
    QListWidget* m_liste;
    QPushButton* m_entfernen;
    QPushButton* m_bearbeiten;
    QString m_ebene;
};

// "Neuer Eintrag erstellen" / "Eintrag bearbeiten": the type (application or submenu), the label
// and the command line with "Durchsuchen...". accept() stores the change or tells why not and
// stays open.
class BenutzerMenueNB : public QDialog {
    Q_OBJECT
public:
    // alterName empty: a new entry in the level's key; else the entry or submenu to edit.
    BenutzerMenueNB(const QString& schluessel, const QString& alterName, bool untermenue,
                    QWidget* eltern = nullptr);

    QLineEdit* bezeichnung() const { return m_bezeichnung; }
    QLineEdit* befehl() const { return m_befehl; }
    QRadioButton* anwendung() const { return m_anwendung; }
    QRadioButton* untermenue() const { return m_untermenue; }

    void accept() override;

private:
    void typAnwenden();
    void fehler(const QString& text, const QString& titel);
    bool speichern(const QString& name, const QString& befehl);

    QString m_schluessel;
    QString m_alterName;
    QRadioButton* m_anwendung;
    QRadioButton* m_untermenue;
    QLineEdit* m_bezeichnung;
    QLineEdit* m_befehl;
};

// Starts the command of an entry: an executable file runs, a .desktop launcher and any other
// file open with their application, a command line whose first word is a program runs through
// the shell, each in arbeitsordner (empty: the home folder); false (after the message) when
// nothing could be found.
bool BenutzerBefehlStarten(const QString& befehl, QWidget* eltern,
                           const QString& arbeitsordner = {});
