#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

// One filter as the dialog holds it: a named filter, a pane's current filter or the special
// filter of the attributes dialog (stored under "\Filter\" + key name below SettingsRoot).
struct FilterFelder {
    QString einschliessen; // include patterns, ";"-separated (empty = all files)
    QString ausschliessen; // exclude patterns
    QString enthaeltText;  // text the file must contain
    bool keine = true;     // files with no attribute / read-only / hidden / system / archive
    bool nurLesen = true;  // attribute may pass
    bool versteckt = true;
    bool system = true;
    bool archiv = true;
    bool verzeichnis = true; // kept and edited; pane listings ignore it
    bool grossKlein = false; // content compared with case
    qint32 minimal = 0;      // size bounds in bytes, 0 = no bound
    qint32 maximal = 0;
    QString bezeichnung; // display name (named filters only)
};

// One filter of the store ("1".."12", "AktuellerFilter1", "SpezialFilter") read and written as
// the dialog does (a switch that is not stored lets its files pass).
FilterFelder FilterFelderLesen(const QString& name);
void FilterFelderSchreiben(const QString& name, const FilterFelder& f);

// The key name the dialog edits: "SpezialFilter" while the main window's command text is
// "SpezialFilter" (the attributes dialog asks), otherwise "AktuellerFilter" + the active pane.
QString FilterZielName(const QString& befehlsText, int aktivesFenster);

// "Filter einrichten": edits one target filter, and the twelve named filters the user picks
// from, in three tabs; the five input fields remember their last twenty entries. Loading happens
// in the constructor (the store is created for the target first); nothing is written before OK.
//
// Every change of a field goes at once into the filter of the current index: 0 is the target,
// 1..12 the named filter chosen last. OK writes the current index's filter as the target (and,
// when a named filter is current, all twelve named filters with their names back).
class FilterDialog : public QDialog {
    Q_OBJECT
public:
    FilterDialog(const QString& befehlsText, int aktivesFenster, QWidget* eltern = nullptr);
    ~FilterDialog() override;

    // "SpezialFilter" or "AktuellerFilter1"/"AktuellerFilter2".
    const QString& zielName() const { return m_ziel; }
    // The command text the main window keeps after the dialog: "Abbruch" when the special filter
    // was cancelled (the attributes dialog reads it), otherwise as given.
    const QString& befehlsText() const { return m_befehlsText; }
    // 0 for the target, 1..12 for the named filter chosen.
    int aktuellerIndex() const { return m_index; }
    const FilterFelder& filter(int index) const { return m_filter.at(index); }

    // The buttons' work, callable without showing the dialog.
    void filterWaehlen(int index);
    void aufheben();
    void ok();
    void reject() override;

private:
    void aufbauen();
    void verbinden();
    void historienLaden();
    void felderZeigen(const FilterFelder& f);
    void namenZeigen();
    void namensFeldZeigen(bool an, const QString& name);
    void historienSchreiben();
    void zielSchreiben();
    FilterFelder& aktuell() { return m_filter[m_index]; }

    QString m_ziel;
    QString m_befehlsText;
    int m_index = 0;
    std::array<FilterFelder, 13> m_filter;

    QTabWidget* m_tab = nullptr;
    QButtonGroup* m_gruppe = nullptr;
    std::array<QRadioButton*, 13> m_bezeichnung{}; // 1..12
    QLineEdit* m_name = nullptr;
    QLabel* m_nameText = nullptr;
    QComboBox* m_einschliessen = nullptr;
    QComboBox* m_ausschliessen = nullptr;
    QComboBox* m_enthaeltText = nullptr;
    QComboBox* m_minimal = nullptr;
    QComboBox* m_maximal = nullptr;
    QCheckBox* m_archiv = nullptr;
    QCheckBox* m_nurLesen = nullptr;
    QCheckBox* m_versteckt = nullptr;
    QCheckBox* m_system = nullptr;
    QCheckBox* m_verzeichnis = nullptr;
    QCheckBox* m_keine = nullptr;
    QCheckBox* m_grossKlein = nullptr;
};
