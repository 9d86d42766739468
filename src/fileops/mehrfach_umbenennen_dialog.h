#pragma once

#include "jobs/mehrfach_umbenennen.h"

#include <QDialog>

class BefehlsFenster;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

// "Mehrfach umbenennen": the masks, search and replace, case and counter, and a live preview of
// old and new names that marks every conflict before anything is renamed. "Umbenennen" runs the
// plan (only when it has no conflict); "Rückgängig" undoes the last run in this folder.
class MehrfachUmbenennenDialog : public QDialog {
    Q_OBJECT
public:
    MehrfachUmbenennenDialog(const QString& nativerOrdner, const QList<UmbenennQuelle>& quellen,
                             QWidget* parent);

    UmbenennMaske maske() const;
    const QList<UmbenennZeile>& plan() const { return m_plan; }
    // What the last press of "Umbenennen" or "Rückgängig" did.
    const UmbenennErgebnis& ergebnis() const { return m_ergebnis; }

    QTreeWidget* vorschau() const { return m_vorschau; }

private:
    void neuPlanen();
    void umbenennen();
    void rueckgaengig();

    QString m_ordner;
    QList<UmbenennQuelle> m_quellen;
    QList<UmbenennZeile> m_plan;
    UmbenennErgebnis m_ergebnis;

    QLineEdit* m_name;
    QLineEdit* m_endung;
    QLineEdit* m_suchen;
    QLineEdit* m_ersetzen;
    QCheckBox* m_regulaer;
    QComboBox* m_schreibung;
    QSpinBox* m_start;
    QSpinBox* m_schritt;
    QSpinBox* m_stellen;
    QTreeWidget* m_vorschau;
    QLabel* m_hinweis;
    QPushButton* m_umbenennen;
    QPushButton* m_rueckgaengig;
};

// The command on the active pane's marked entries.
void MehrfachUmbenennenBefehl(BefehlsFenster& form);
