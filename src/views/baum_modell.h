#pragma once

#include "platform/ergebnis.h"
#include "platform/ordner_wache.h"
#include "views/baum_leser.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QHash>

#include <functional>
#include <memory>
#include <vector>

// The folder tree of one drive for a QTreeView, read lazily: a node's children are read the first
// time the view expands it (fetchMore), once per start of the tree, on a worker thread; the rows
// arrive in slices of at most ~30 ms, so neither a huge folder nor a hung mount stops the window.
// Collapsing a node that is being read, or starting again, cancels its read.
//
// The tree follows the disk: every folder read is watched (OrdnerWache), and when one changes
// from outside it is read again in the background and its children are brought up to date in
// place: new ones come in at their sorted places, gone ones leave with all below them, the ones
// that stay keep their nodes, their expansion and the cursor. Bursts of changes are folded into
// one reading a pause. The folder under the cursor is watched while it is not read, so that it
// gets its expand button when something comes into it. A folder that cannot be watched shows its
// changes when the tree is started again (Ctrl+F5).
//
// Keys are Windows-style paths built from the real names of the nodes above ("c:" for the root,
// "c:\Daten\Briefe"), so after a rename the keys below follow by themselves; texts are the names
// in proper case (display only).
class BaumModell : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit BaumModell(QObject* eltern = nullptr);
    ~BaumModell() override;

    // A new tree: the root node (key laufwerk, "c:", with its text) over the native folder.
    void starten(const QString& laufwerk, const QString& nativeWurzel, const QString& wurzelText,
                 bool dateiBaum);

    // No tree (a pane leaving tree mode); running reads are cancelled.
    void leeren();

    QModelIndex wurzel() const;
    QString schluessel(const QModelIndex& knoten) const;
    QString nativerPfad(const QModelIndex& knoten) const;
    BaumArt art(const QModelIndex& knoten) const;
    bool istLink(const QModelIndex& knoten) const;
    bool istGelesen(const QModelIndex& knoten) const;
    // Folder reads started since the tree started (each node is read once per start).
    int lesungen() const { return m_lesungen; }
    // Reads running now.
    int laufend() const { return m_laufend; }
    // Folders read again since the tree started because they changed from outside.
    int erneuerungen() const { return m_erneuerungen; }

    // While this says so (a name being edited, a dialog open), a change from outside waits.
    void setzeWartenSolange(std::function<bool()> warten) { m_warten = std::move(warten); }

    // The node of a key among the nodes read so far: each name exact, else without regard to
    // case where exactly one child matches; invalid when it is not (yet) in the tree.
    QModelIndex suchen(const QString& schluessel) const;
    // The deepest node on the way to a key that is in the tree (at least the root).
    QModelIndex naechsterVorfahr(const QString& schluessel) const;

    // Reads a node whose read failed again on its next expansion.
    void abbrechen(const QModelIndex& knoten);

    // The node under the cursor (see above).
    void cursorBeobachten(const QModelIndex& knoten);

    QModelIndex index(int zeile, int spalte, const QModelIndex& eltern = {}) const override;
    QModelIndex parent(const QModelIndex& kind) const override;
    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& knoten, int rolle = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& knoten, const QVariant& wert, int rolle) override;
    Qt::ItemFlags flags(const QModelIndex& knoten) const override;
    bool hasChildren(const QModelIndex& eltern = {}) const override;
    bool canFetchMore(const QModelIndex& eltern) const override;
    void fetchMore(const QModelIndex& eltern) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& knoten) const override;
    Qt::DropActions supportedDragActions() const override;

signals:
    // All children of the node are in the tree.
    void gelesen(const QModelIndex& knoten);
    // The node's folder could not be read; it stays unread.
    void lesenFehlgeschlagen(const QModelIndex& knoten, const Status& status);
    // A node got a new name (the folder or file was renamed).
    void umbenannt(const QModelIndex& knoten);
    // laufend() changed.
    void lesenLaeuft(bool laeuft);

private:
    struct Knoten;
    struct Anfrage;

    Knoten* knoten(const QModelIndex& index) const;
    QModelIndex indexVon(Knoten* k) const;
    void lesenStarten(Knoten* k);
    void probeStarten(Knoten* k);
    // Work on the folder of k on the reader pool, its result back on the window thread.
    template <typename Arbeit, typename Fertig>
    void imHintergrund(Knoten* k, Arbeit arbeit, Fertig fertig);
    void lesungAngekommen(const std::shared_ptr<Anfrage>& anfrage, BaumLesung lesung,
                          qint64 zeitstempel, qint64 dauerMs);
    void scheibeEinfuegen(const std::shared_ptr<Anfrage>& anfrage);
    std::unique_ptr<Knoten> neuerKnoten(const BaumEintrag& e, Knoten* eltern, int zeile) const;
    // Brings k's children in line with a new reading of its folder.
    void kinderAbgleichen(Knoten* k, const QList<BaumEintrag>& neu);
    void kinderEntfernen(Knoten* k, int erste, int letzte);
    void zeilenNummerieren(Knoten* k, int ab);
    void vonAussenGeaendert(const QString& nativerOrdner);
    void beobachten(Knoten* k, const QString& nativ, qint64 stand);
    // Stops watching k and all below it (nativ: k's folder); with lesungen their reads end too.
    void loesen(Knoten& k, const QString& nativ, bool lesungen);
    // After k was renamed from alterName: k and its case twins old and new show their texts again.
    void geschwisterTexteSetzen(Knoten* k, const QString& alterName);
    void laufendAendern(int um);
    void alleAbbrechen();

    std::unique_ptr<Knoten> m_wurzel;
    QString m_laufwerk;
    QString m_nativeWurzel;
    bool m_dateiBaum = false;
    int m_lesungen = 0;
    int m_laufend = 0;
    int m_erneuerungen = 0;
    OrdnerWache m_wache;
    QHash<QString, Knoten*> m_beobachtet; // watched folders (native) and their nodes
    QString m_cursorOrdner;               // the unread folder under the cursor, watched too
    std::function<bool()> m_warten;
};
