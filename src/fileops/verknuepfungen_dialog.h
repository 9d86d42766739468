#pragma once

#include "tools/datei_verknuepfungen.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Verknüpfungen" (Ctrl+V): the registered file types by description, for the selected one its
// extensions, icon and the program that opens it; "&Neu", "&Bearbeiten", "&Entfernen".
class VerknuepfungenDialog : public QDialog {
    Q_OBJECT
public:
    explicit VerknuepfungenDialog(QWidget* parent = nullptr);

    QListWidget* liste() const { return m_liste; }
    // The selected type, or null.
    const Verknuepfung* auswahl() const;
    // Lists the types again and selects the description (else the first entry).
    void lesen(const QString& auswaehlen = {});
    QLabel* erweiterung() const { return m_erweiterung; }
    QLabel* oeffnenMit() const { return m_oeffnenMit; }

private:
    void zeigen();
    void bearbeiten(bool neu);
    void entfernen();

    QList<Verknuepfung> m_typen;
    QListWidget* m_liste = nullptr;
    QLabel* m_typSymbol = nullptr;
    QLabel* m_programmSymbol = nullptr;
    QLabel* m_erweiterung = nullptr;
    QLabel* m_oeffnenMit = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_entfernen = nullptr;
};

// "Neue Verknüpfung erstellen" / "Verknüpfung bearbeiten": extensions (new only), program and
// description; "&OK" checks them, writes the type and closes, else tells what is missing and
// stays open.
class VNeuBearbeiten : public QDialog {
    Q_OBJECT
public:
    // typ null: a new type.
    VNeuBearbeiten(const Verknuepfung* typ, QWidget* parent = nullptr);

    QLineEdit* erweiterungen() const { return m_erweiterungen; }
    QLineEdit* anwendung() const { return m_anwendung; }
    QLineEdit* beschreibung() const { return m_beschreibung; }
    // The description written, for the list to select.
    QString ergebnis() const;

private:
    void durchsuchen();
    void speichern();
    bool pruefen(bool bedingung, const QString& text, const QString& titel);

    std::optional<Verknuepfung> m_typ;
    QLineEdit* m_erweiterungen = nullptr;
    QLineEdit* m_anwendung = nullptr;
    QLineEdit* m_beschreibung = nullptr;
};

// Binds Befehle "&Verknüpfungen..." (Ctrl+V).
class BefehlsFenster;
void VerknuepfungenAnbinden(BefehlsFenster& form);
