#pragma once

#include "oberflaeche/medien_schnittstelle.h"
#include "oberflaeche/text_suche.h"
#include "viewer/archiv_liste_leser.h"
#include "viewer/pane_wahl.h"

#include "oberflaeche/menue_punkte.h"

#include <QHash>
#include <QMainWindow>

#include <memory>

class ArchivPane;
class BildPane;
class LumiskDialoge;
class LumiskFlaeche;
class MedienPane;
class QTextEdit;
class QToolBar;

// The viewer's main window: one file at a time, shown in one of four panes (archive list,
// picture, media, text) below the tool bar strip. Panes not in use wait hidden in the host
// window TempForm. The window's place is read at start and stored when the program ends.
class LumiskHauptForm : public QMainWindow {
    Q_OBJECT
public:
    // medien and archive: the media commands and archive readers to use (tests give their own);
    // null takes the real ones.
    explicit LumiskHauptForm(std::unique_ptr<MedienSchnittstelle> medien = {},
                             std::unique_ptr<ArchivLeser> archive = {}, QWidget* parent = nullptr);
    ~LumiskHauptForm() override;

    // Opens the file the command line names (all arguments joined by one blank); nothing for an
    // empty line.
    void befehlszeileOeffnen(const QString& befehlszeile);
    // "&Öffnen": asks the open dialog, then shows the file. False when cancelled or not shown.
    bool oeffnen();
    // Shows a file (Windows-style or native path). A file that cannot be read is named in a
    // message and the window keeps what it showed.
    bool dateiZeigen(const QString& pfad);

    void kopieren();
    void suchen();
    void weitersuchen();
    void info();
    // Stores the window's place, stops and closes the medium and ends the program.
    void beenden();

    // The menu items by their index ("Datei" 0 "&Öffnen", 2 "&Beenden"; "Bearbeiten" 0-3;
    // "Hilfe" 2); null for separators and indexes that do not exist.
    QAction* menuePunkt(const QString& menue, int index) const;
    // The tool bar ViewBar's buttons 1, 3 and 5.
    QAction* schalter(int index) const;
    QToolBar* viewBar() const { return m_viewBar; }

    PaneArt paneArt() const { return m_art; }
    // The open file's extension in small letters (the window's tag).
    const QString& endung() const { return m_endung; }
    // The native path of the open file.
    const QString& datei() const { return m_datei; }
    ArchivPane* archivPane() const { return m_archivPane; }
    BildPane* bildPane() const { return m_bildPane; }
    MedienPane* medienPane() const { return m_medienPane; }
    QTextEdit* textAnzeige() const { return m_text; }
    // The pane in the window, null before the first file.
    QWidget* aktuellePane() const;
    // The hidden host of the panes not in use.
    QWidget* tempForm() const { return m_tempForm; }
    SuchZustand& suchZustand() { return m_suche; }
    MedienSchnittstelle& medien() { return *m_medien; }

    void setDialoge(std::unique_ptr<LumiskDialoge> dialoge);

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    bool event(QEvent* ereignis) override;

private:
    void menuesAnlegen();
    void leisteAnlegen();
    void einstellungenAnwenden();
    QAction* punkt(const QString& menue, int index, const QString& text,
                   const QKeySequence& taste = {}) {
        return m_punkte.anlegen(menue, index, text, taste);
    }
    QWidget* paneFuer(PaneArt art) const;
    void paneWechseln(PaneArt art);
    void kopierenFreigeben(bool frei);
    void medienSchliessen();
    void nichtLesbarMelden(const QString& pfad, const QString& grund);

    std::unique_ptr<MedienSchnittstelle> m_medien;
    std::unique_ptr<ArchivLeser> m_archive;
    std::unique_ptr<LumiskDialoge> m_dialoge;
    LumiskFlaeche* m_flaeche = nullptr;
    QToolBar* m_viewBar = nullptr;
    QWidget* m_tempForm = nullptr;
    ArchivPane* m_archivPane = nullptr;
    BildPane* m_bildPane = nullptr;
    MedienPane* m_medienPane = nullptr;
    QTextEdit* m_text = nullptr;
    MenuePunkte m_punkte{this};
    QHash<int, QAction*> m_schalter;

    PaneArt m_art = PaneArt::Keine;
    QString m_endung;
    QString m_datei;
    SuchZustand m_suche;
    bool m_beendet = false;
};
