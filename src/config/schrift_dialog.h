#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

// The print font "Schriftart wählen...": a font of the system, a style ("Standard", "Kursiv",
// "Fett", "Fett-Kursiv") and a size, each a text field above its list, with a sample. It opens on
// the last choice (the setting "Schrift", "name|style|size"); "&Drucken" stores the choice and
// accepts, "&Abbrechen" and the close box reject.
class SchriftDialog : public QDialog {
    Q_OBJECT
public:
    explicit SchriftDialog(QWidget* eltern = nullptr);

    // The three text fields: 0 font name, 1 style, 2 size.
    QString feld(int spalte) const;
    // Selects the entry of a column's list (as a click does) and copies it into the field.
    void waehlen(int spalte, int zeile);
    QListWidget* liste(int spalte) const { return m_listen[spalte]; }
    // The font the selected entries make, as the sample shows it.
    QFont schrift() const;

    // The styles and sizes offered.
    static const QStringList& stile();
    static const QStringList& groessen();

private:
    void zuletztGewaehlteHerstellen();
    void musterZeigen();
    void feldGeaendert(int spalte, const QString& text);
    void drucken();

    QLineEdit* m_felder[3] = {};
    QListWidget* m_listen[3] = {};
    QLabel* m_muster = nullptr;
};

// The font of a stored or chosen triple: the name, the size in points (12 when it is no number),
// "Kursiv" italic, "Fett" bold, "Fett-Kursiv" both.
QFont DruckSchrift(const QString& name, const QString& stil, const QString& groesse);

// Shows the dialog modally; the chosen font, or nothing when the user cancelled.
std::optional<QFont> DruckSchriftWaehlen(QWidget* eltern);
