#pragma once

#include "archives/archiv_eintrag.h"
#include "oberflaeche/bild_pane.h"
#include "oberflaeche/medien_pane.h"
#include "oberflaeche/medien_schnittstelle.h"
#include "views/informations_panel.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>
#include <memory>

class FensterListe;
class QLabel;
class QTemporaryDir;
struct PaneState;

// What the quick view displays (SchnellAnsichtArt); the numbers are the program's.
enum SchnellArt : int {
    SchnellOrdnerArt = 0,   // folder page: counts of a folder or pseudo-folder
    SchnellMedienArt = 1,   // media player
    SchnellBildArt = 2,     // picture
    SchnellArchivArt = 4,   // member list of an archive, in the pane's own list
    SchnellTextArt = 5,     // text
    SchnellVersionArt = 6,  // version information of a program file
    SchnellBaumArt = 7,     // INI (or .reg) file as a tree
    SchnellRegistryArt = 8, // registry value
};

// The display for an item by its extension (the text after the last ".", in small letters):
// media, picture (every extension IstBildEndung knows), archive list, version page, INI tree, else
// text. A ".reg" file is a tree. Folders (":" + path) are not asked here. The quick view then
// looks into a file this calls text: a picture by its content (IstBildInhalt) is shown as one, a
// program of this system with its version facts.
SchnellArt SchnellArtNachEndung(const QString& name);

// What the quick view is to show: the other pane's selected item.
struct SchnellAuftrag {
    // ":" + the full path of a folder, or the full path of a file (Windows-style). In an archive
    // pane: the item name of the archive pane (":\inner\folder" or "\inner\member").
    QString item;
    // The archive the item lies in (Windows-style), empty when none, and its members (a shared
    // copy of the open archive's table).
    QString archiv;
    ArchivTabelle archivTabelle;
    // For a file in an archive: its stored path there (unpacked to a private folder to be shown).
    QString mitglied;
    // The active pane shows the registry: the item is a key or value there.
    bool registry = false;
};

// The folder page SchnellOrdner: heading "Schnellansicht", the folder's icon and path, and the
// counts of folders (the folder itself included), files and bytes.
class SchnellOrdnerSeite : public InformationsPanel {
    Q_OBJECT
public:
    explicit SchnellOrdnerSeite(QWidget* eltern = nullptr);

    void pfadZeigen(const QString& pfad, const QIcon& symbol);
    void zahlenZeigen(qint64 ordner, qint64 dateien, qint64 bytes);
    QLabel* pfadLabel() const { return m_pfad; }
    // Value labels Text(4), Text(5), Text(6): folders, files, bytes.
    QLabel* wert(int i) const { return m_werte[i]; }

protected:
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    QLabel* m_symbol = nullptr;
    QLabel* m_pfad = nullptr;
    QString m_pfadText;
    QLabel* m_werte[3] = {};
};

// The version page SchnellVersion: icon, path, and the ten facts of a program file, each
// "Nicht verfügbar" when the file does not tell it.
class VersionSeite : public QWidget {
    Q_OBJECT
public:
    explicit VersionSeite(QWidget* eltern = nullptr);

    // werte: key (VersionsSchluessel) -> text.
    void zeigen(const QString& pfad, const QIcon& symbol, const QMap<QString, QString>& werte);
    // The caption and value of row i (0-9).
    QString beschriftung(int i) const;
    QString wert(int i) const;

private:
    QLabel* m_symbol = nullptr;
    QLabel* m_pfad = nullptr;
    QList<QLabel*> m_beschriftungen;
    QList<QLabel*> m_werte;
};

// The quick view of one pane: the pages it shows over the pane and the update that chooses and
// fills one of them. The archive list is the pane's own list (columns "SchnellZip") filled from a
// table of the quick view's own; everything else are pages of its own. A member of an archive is
// unpacked into a private temporary folder that goes at the next update; nothing is ever written
// beside the archive. Counting a folder yields to the window every ~40 ms and stops as soon as
// the caller's abbrechen says so.
class SchnellAnsicht : public QObject {
    Q_OBJECT
public:
    // liste and pane: the quick-view pane's list and state; eltern: where the pages live.
    SchnellAnsicht(FensterListe& liste, PaneState& pane, QWidget* eltern);
    ~SchnellAnsicht() override;

    // The folder page; the pane's information panel while the quick view is shown.
    SchnellOrdnerSeite* ordnerSeite() const { return m_ordner; }
    int art() const { return m_art; }
    // The control of the current display.
    QWidget* control() const;
    // Places every page over the pane.
    void geometrieSetzen(const QRect& platz);

    // The update: chooses the display, switches to it and fills it. abbrechen is polled while a
    // folder is counted.
    void starten(const SchnellAuftrag& auftrag, const std::function<bool()>& abbrechen);
    // Closes the medium and lets go of the unpacked member (before every update, on quitting).
    void beenden();
    // The pane leaves quick-view mode: its list goes back as it was lent (columns stored, empty,
    // no tag), every page is hidden. The object is deleted afterwards.
    void abbauen();

    BildPane* bildSeite() const { return m_bild; }
    QTextEdit* textSeite() const { return m_text; }
    VersionSeite* versionSeite() const { return m_version; }
    QTreeWidget* baumSeite() const { return m_baum; }
    MedienPane* medienSeite() const { return m_medien; }
    // Where the quick views get their players (tests put in a fake); empty: Qt Multimedia.
    static MedienSchnittstelle::Fabrik& medienFabrik();
    // The registry value page: an empty frame until the registry pane's code fills it.
    QWidget* registrySeite() const { return m_registry; }
    // The member list the archive display shows (never the table of the archive pane).
    const ArchivTabelle& archivTabelle() const { return m_tabelle; }
    // The file the display shows (native path; for a member the unpacked copy).
    QString gezeigteDatei() const { return m_datei; }

    // Where the .reg tree and the registry value page come from: the tree from the .reg reader
    // (RegBaumFuellen), the value page set once by the window's registry code; unset, a ".reg"
    // file shows as text and a registry item as the empty registry page (SchnellRegEntry).
    using RegDateiLeser = std::function<bool(QTreeWidget& baum, const QString& nativerPfad)>;
    using RegistryWertZeiger = std::function<void(QWidget& seite, const QString& item)>;
    static RegDateiLeser& regDateiLeser();
    static RegistryWertZeiger& registryWertZeiger();

    // The most bytes of a file the text display shows.
    static constexpr qint64 TextGrenze = 1024 * 1024;

signals:
    // The display changed: the window lays the pane out again.
    void artGewechselt(int art);
    // Tab (without Ctrl or Alt) in a page that has the keyboard: it goes back to the other pane.
    void tabGedrueckt();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QList<QWidget*> seiten() const;
    void wechseln(int art);
    void ordnerZeigen(const SchnellAuftrag& auftrag, const std::function<bool()>& abbrechen);
    void archivZeigen(const QString& nativerPfad);
    void textZeigen(const QString& nativerPfad);
    void versionZeigen(const QString& nativerPfad, const QString& anzeigePfad,
                       const QByteArray& anfang);
    void iniZeigen(const QString& nativerPfad);
    void bildZeigen(const QString& nativerPfad);
    void medienZeigen(const QString& nativerPfad);

    FensterListe& m_liste;
    PaneState& m_pane;
    int m_art = SchnellOrdnerArt;
    QPointer<SchnellOrdnerSeite> m_ordner;
    QPointer<BildPane> m_bild;
    QPointer<QTextEdit> m_text;
    QPointer<VersionSeite> m_version;
    QPointer<QTreeWidget> m_baum;
    std::unique_ptr<MedienSchnittstelle> m_medienSchnittstelle;
    QPointer<MedienPane> m_medien;
    QPointer<QWidget> m_registry;
    ArchivTabelle m_tabelle;
    std::unique_ptr<QTemporaryDir> m_tempOrdner;
    QString m_datei;
};

// Fills a tree with a ".reg" file's keys and values (nothing imported); an empty or unreadable
// file leaves the tree empty, never the previous file's.
bool RegBaumFuellen(QTreeWidget& baum, const QString& nativerPfad);
