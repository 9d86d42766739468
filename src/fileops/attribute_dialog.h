#pragma once

#include "fileops/operation_liste.h"

#include <QDateTime>
#include <QDialog>

#include <array>

class BefehlsFenster;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTabWidget;

// "Attribute ändern": collects which of archive, read-only, hidden and system the selected items
// get, which times their files get and which files a filter lets through; the change itself is
// the progress window's job "AttributeÄndern".
//
// The four boxes are three-state (unticked: clear, ticked: set, grayed: leave) and start from the
// selected items. Since those states say nothing about what lies below a folder, ticking
// "&Unterordner miteinbeziehen" grays every box the user has not clicked yet.
//
// Dates are UTC as the panes show them. Of a single file only the groups whose fields were
// changed are written, so its other times keep their nanoseconds. The creation time is shown
// where the file system keeps one but cannot be set here.
class AttributeDatumZeit : public QDialog {
    Q_OBJECT
public:
    explicit AttributeDatumZeit(BefehlsFenster& form);

    // Reads the active pane's selection; false (tag "Abbrechen") when nothing is selected.
    bool laden();
    QString tag() const { return m_tag; }

    // The buttons' and the combo's work, callable without showing the dialog.
    void okKlick();
    void filterKlick();
    void filterGewaehlt(int index);

    QCheckBox* attributBox(int i) const { return m_box[i]; }
    QCheckBox* datumCheck(int g) const { return m_datumCheck[g]; }
    QSpinBox* datumFeld(int i) const { return m_feld[i]; }
    QComboBox* filterCombo() const { return m_filter; }
    QCheckBox* unterOrdner() const { return m_unterOrdner; }
    QCheckBox* ordnerAttribute() const { return m_ordnerAttribute; }

private:
    void unterOrdnerGeklickt(bool an);
    void gruppeZeigen(int g);
    void zeitZeigen(int g, const QDateTime& zeit);
    // The time of group g as typed; invalid when the fields make no date (then *fehler says why).
    QDateTime zeitLesen(int g, QString* fehler) const;

    BefehlsFenster& m_form;
    QString m_tag;
    OperationsAuswahl m_auswahl;
    bool m_einzelneDatei = false;
    std::array<Qt::CheckState, 4> m_anfang{};
    std::array<bool, 4> m_geklickt{};
    std::array<QDateTime, 3> m_gelesen; // a single file's times as shown at first

    QTabWidget* m_tab;
    QLabel* m_was;
    std::array<QCheckBox*, 4> m_box{};
    QComboBox* m_filter;
    QCheckBox* m_unterOrdner;
    QCheckBox* m_ordnerAttribute;
    std::array<QCheckBox*, 3> m_datumCheck{};
    std::array<QSpinBox*, 18> m_feld{};
};

// Ordner "Datei&attribute" (Ctrl+A).
void AttributeBefehl(BefehlsFenster& form);
