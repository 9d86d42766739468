#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;

// The drive error dialog "Fehler - Laufwerk nicht bereit": "Kann Laufwerk 'X:\' nicht lesen.",
// then a one-letter field for another drive (letters only) and "&OK". Enter or OK: try the letter
// in the field (empty: the same drive again). Escape: give up.
class LaufwerkFehler : public QDialog {
    Q_OBJECT
public:
    // laufwerk: "c:" or "c" (shown in capitals, also put into the field).
    explicit LaufwerkFehler(const QString& laufwerk, QWidget* parent = nullptr);

    QString text() const;
    // The field's letter (capital) or empty.
    QString neuesLaufwerk() const;
    QLineEdit* eingabeFeld() const { return m_feld; }

private:
    QLabel* m_text = nullptr;
    QLineEdit* m_feld = nullptr;
};

// The text of the first line: "Kann Laufwerk 'C:\' nicht lesen."
QString LaufwerkFehlerText(const QString& laufwerk);

// Shows the dialog modally (centred over parent when given, else on the screen). Returns the
// letter to try (capital; empty = the same drive again), or nullopt when the user gave up.
std::optional<QString> LaufwerkFehlerZeigen(const QString& laufwerk, QWidget* parent = nullptr);

// Test hook: while an object lives the dialog is not shown; each call is recorded (its text) and
// answered with the next queued answer: a letter, "" (same drive) or nullopt (give up). With the
// queue empty it gives up, so a test never loops.
class LaufwerkFehlerSkript {
public:
    LaufwerkFehlerSkript() : m_vorher(s_aktiv) { s_aktiv = this; }
    explicit LaufwerkFehlerSkript(std::initializer_list<std::optional<QString>> antworten)
        : LaufwerkFehlerSkript() {
        m_antworten = antworten;
    }
    ~LaufwerkFehlerSkript() { s_aktiv = m_vorher; }
    LaufwerkFehlerSkript(const LaufwerkFehlerSkript&) = delete;
    LaufwerkFehlerSkript& operator=(const LaufwerkFehlerSkript&) = delete;

    void antworten(std::optional<QString> antwort) { m_antworten.append(antwort); }
    // The texts of the dialogs that would have been shown.
    const QStringList& texte() const { return m_texte; }
    // The letters the dialogs had in their field.
    const QStringList& feldTexte() const { return m_feldTexte; }

    static LaufwerkFehlerSkript* aktiv() { return s_aktiv; }
    std::optional<QString> beantworten(const QString& text, const QString& feld);

private:
    QList<std::optional<QString>> m_antworten;
    QStringList m_texte;
    QStringList m_feldTexte;
    LaufwerkFehlerSkript* m_vorher = nullptr;
    static inline LaufwerkFehlerSkript* s_aktiv = nullptr;
};
