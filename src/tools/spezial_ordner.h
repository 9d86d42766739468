#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QListWidgetItem;

// What a special-folder pop-up lists at its root.
enum class SpezialArt {
    Favoriten,  // the folders bookmarked on the desktop ($XDG_CONFIG_HOME/gtk-3.0/bookmarks)
    Startmenue, // the desktop's applications in folders by category
    Desktop,    // the desktop folder
};

// A small pop-up under a menu title listing a special folder: "[..]" below the root, the folders,
// then the files (each sorted by path, names beginning with "." left out). The item under the
// pointer is the selected one, its full text in the tool tip when it is cut. Enter or a click
// walks into a folder or opens the item (a file through the open routine, an application
// started) and closes the pop-up; Ctrl+Enter on a folder hands it to the window to be shown in
// a pane and closes the pop-up; Esc and a click elsewhere close it. A screen reader reads the
// pop-up and its list by the menu's name ("Favoriten", "Startmenü", "Desktop").
class SpezialOrdner : public QWidget {
    Q_OBJECT
public:
    SpezialOrdner(SpezialArt art, QWidget* parent = nullptr);

    QListWidget* liste() const { return m_liste; }
    // Item tags: ":" + folder, ":" + parent for "[..]", "app:" + desktop id, else the file.
    QStringList tags() const;
    // Opens or enters an item, as Enter does.
    void aktivieren(QListWidgetItem* item);
    // Hands the folder of an item to the window, as Ctrl+Enter does; false for other items.
    bool imFensterZeigen(QListWidgetItem* item);

signals:
    // A folder (native path) is to be shown in the active pane.
    void ordnerZeigen(const QString& ordner);

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void lesen();
    void wurzelLesen();
    void ordnerLesen(const QString& pfad);
    void kategorieLesen(const QString& kategorie);
    void hinzufuegen(const QIcon& symbol, const QString& text, const QString& tag);

    SpezialArt m_art;
    QListWidget* m_liste = nullptr;
    // The places walked into, the root first; "[..]" goes back one.
    QStringList m_stapel{QString()};
};

// Where the bookmarks are kept and what they point to (label, or the folder's name).
struct Lesezeichen {
    QString ordner;
    QString text;
};
QList<Lesezeichen> LesezeichenLesen();
