#pragma once

#include "common/textdatei.h"
#include "oberflaeche/text_suche.h"

#include "oberflaeche/menue_punkte.h"
#include <QDateTime>

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class EditorDialoge;
class EditorFlaeche;
class QActionGroup;
class QToolBar;
class QTextDocument;
class RtfEditor;
class SymbolLeiste;

// The editor's main window: one document in RtfEditor, the tool bar HauptBar in a strip above
// it, and the menus. The document's name and path are kept here; the caption only shows them.
class QuorilHauptForm : public QMainWindow {
    Q_OBJECT
public:
    explicit QuorilHauptForm(QWidget* parent = nullptr);
    ~QuorilHauptForm() override;

    // Opens the file the command line names (BefehlszeilenText); nothing for an empty line.
    void befehlszeileOeffnen(const QString& befehlszeile);

    RtfEditor* rtfEditor() const { return m_editor; }
    SymbolLeiste* symbolLeiste() const { return m_leiste; }
    QToolBar* hauptBar() const;

    // The menu items by their index (MenueDateiIndex(3) is "&Speichern"); null for separators
    // and indexes that do not exist. The menus are "Datei", "Bearbeiten", "BearbeitenUD"
    // (the time/date submenu), "Format", "Extra", "Ansicht" and "Hilfe".
    QAction* menuePunkt(const QString& menue, int index) const;
    // The tool bar button with the index (1 "&Neu" ... 21 about); null for separators.
    QAction* schalter(int index) const;

    // The native path of the document, empty for a new one.
    QString aktuellerPfad() const { return m_pfad; }
    // The file name of the document, "Unbenannt" for a new one.
    QString dokumentName() const { return m_name; }
    bool geaendert() const;
    // How the document's plain text is saved.
    const TextKodierung& textKodierung() const { return m_kodierung; }
    SuchZustand& suchZustand() { return m_suche; }

    // The dialogs and the printer the commands use (tests give their own).
    void setDialoge(std::unique_ptr<EditorDialoge> dialoge);
    // The clock the time/date items read.
    void setUhr(std::function<QDateTime()> uhr);

    // The commands. Those that the save question or a dialog can abandon answer whether they
    // went through.
    bool neu();
    bool oeffnen();
    // Loads a file into the document (what open does after its dialog).
    bool dateiLaden(const QString& pfad);
    bool speichern();
    bool speichernUnter();
    void drucken();
    // Ends the program after the save question; false when the user stays.
    bool beenden();
    void dateiEinfuegen();
    void schriftart();
    void ausrichten(Qt::Alignment ausrichtung);
    void datumZeitEinfuegen(bool lang);
    void suchen();
    void weitersuchen();
    void info();
    void symbolleisteUmschalten();

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    bool event(QEvent* ereignis) override;

private:
    void menuesAnlegen();
    void symbolleisteAnlegen();
    void einstellungenAnwenden();
    void einstellungenSpeichern();
    void symbolleisteZeigen(bool sichtbar);
    QAction* punkt(const QString& menue, int index, const QString& text,
                   const QKeySequence& taste = {}) {
        return m_punkte.anlegen(menue, index, text, taste);
    }
    void dokumentErsetzen(QTextDocument* neu);
    QTextDocument* neuesDokument();
    void dokumentSetzen(const QString& pfad);
    bool aenderungenGesichert();
    bool speichernNach(const QString& pfad);
    void auszeichnungenAktualisieren();
    bool formatiertLaden() const;
    bool formatiertSpeichern() const;

    RtfEditor* m_editor = nullptr;
    SymbolLeiste* m_leiste = nullptr;
    EditorFlaeche* m_flaeche = nullptr;
    MenuePunkte m_punkte{this};
    QHash<int, QAction*> m_schalter;
    std::unique_ptr<EditorDialoge> m_dialoge;
    std::function<QDateTime()> m_uhr;

    QString m_pfad;
    QString m_name;
    TextKodierung m_kodierung;
    SuchZustand m_suche;
    bool m_beendet = false;
};

// "<name> - Orbelane Quoril v2.0"
QString QuorilTitel(const QString& dokumentName);
