#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

// Editing one registry value as text: REG_SZ as its text, REG_BINARY as two-digit hex bytes
// ("00 20 FF 20"), REG_DWORD as a decimal number from 0 to 2147483647. Other types are shown,
// never changed. The dialogs below and the quick view's value page share these forms.

// True for the types the editors change: REG_SZ, REG_BINARY, REG_DWORD.
bool RegWertEditierbar(quint32 typ);
// The value as an editor shows it: the text up to its first NUL exactly as stored, the bytes in
// hex, the DWORD in decimal (0 as the empty text, so typing starts afresh).
QString RegWertText(quint32 typ, const QByteArray& daten);
// The bytes an edited text stands for; no result and the German reason in fehler when the text is
// no valid value of the type (or the type is not editable).
std::optional<QByteArray> RegWertAusText(quint32 typ, const QString& text, QString& fehler);
// Writes the value into an existing key. Empty when written; else the German message: the key is
// gone (nothing is created) or the store refused.
QString RegWertSchreiben(quint32 hive, const QString& schluessel, const QString& name, quint32 typ,
                         const QByteArray& daten);

// The common frame of the three value editors: the value's name (grey, locked) under "&Name:",
// its text under "&Wert:", "&OK" (default) and "&Abbrechen". Loading reads the value once; OK
// writes it with its type and closes, a refused text keeps the dialog open with a message.
class RegWertDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* nameFeld() const { return m_name; }
    QLineEdit* wertFeld() const { return m_wert; }
    QPushButton* okSchalter() const { return m_ok; }
    QPushButton* abbrechenSchalter() const { return m_abbrechen; }
    quint32 typ() const { return m_typ; }

    // OK's work, callable without showing: true when written (the dialog then accepts). An
    // unchanged text writes the bytes as they were read, whatever the text form drops.
    bool speichern();

protected:
    RegWertDialog(const QString& titel, quint32 typ, quint32 hive, const QString& schluessel,
                  const QString& name, QWidget* parent);

private:
    quint32 m_typ;
    quint32 m_hive;
    QString m_schluessel;
    QByteArray m_gelesen;
    QString m_geladen;
    QLineEdit* m_name;
    QLineEdit* m_wert;
    QPushButton* m_ok;
    QPushButton* m_abbrechen;
};

// "Zeichenfolge bearbeiten": a REG_SZ value.
class RegStringBearbeiten : public RegWertDialog {
    Q_OBJECT
public:
    RegStringBearbeiten(quint32 hive, const QString& schluessel, const QString& name,
                        QWidget* parent = nullptr);
};

// "Binärwert bearbeiten": a REG_BINARY value as hex bytes.
class RegBinaerBearbeiten : public RegWertDialog {
    Q_OBJECT
public:
    RegBinaerBearbeiten(quint32 hive, const QString& schluessel, const QString& name,
                        QWidget* parent = nullptr);
};

// "DWord-Wert bearbeiten": a REG_DWORD value. The box takes only texts that are a valid number,
// whether typed anywhere in it or pasted.
class RegLongBearbeiten : public RegWertDialog {
    Q_OBJECT
public:
    RegLongBearbeiten(quint32 hive, const QString& schluessel, const QString& name,
                      QWidget* parent = nullptr);
};

// The editor for a value of that type, or null for a type without one.
std::unique_ptr<RegWertDialog> RegWertDialogFuer(quint32 typ, quint32 hive,
                                                 const QString& schluessel, const QString& name,
                                                 QWidget* parent = nullptr);

// Opens the editor that fits the value's type, modal over parent. False when the value is gone or
// its type has no editor (REG_EXPAND_SZ, REG_MULTI_SZ, ...): nothing is shown then.
bool RegWertBearbeiten(quint32 hive, const QString& schluessel, const QString& name,
                       QWidget* parent);
