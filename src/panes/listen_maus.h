#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

class FensterListe;

// Mouse work on a pane list beyond what the views do themselves: arming and starting a drag of
// the marked entries, taking drops of files (text/uri-list) with a drop highlight, the mouse
// button release (which runs the selection update), and the hover and one-click styles.
// Installed on the viewports of both views of a FensterListe.
class ListenMaus : public QObject {
    Q_OBJECT
public:
    explicit ListenMaus(FensterListe& liste);

    // Hover selection: the entry under the resting mouse becomes the current one.
    void setzeSchwebenMarkiert(bool an);
    bool schwebenMarkiert() const { return m_schweben; }
    // One-click activation: a click opens the entry.
    void setzeEinKlick(bool an) { m_einKlick = an; }
    bool einKlick() const { return m_einKlick; }
    // Whether a drag may start (normal or result mode, not inside an archive) and whether drops
    // are taken at all.
    void setzeZiehenErlaubt(bool an) { m_ziehenErlaubt = an; }
    void setzeAblegenErlaubt(bool an) { m_ablegenErlaubt = an; }

    // The row that shows the drop highlight, or -1.
    int ablageZeile() const { return m_ablageZeile; }

    // Paths from drag data: file URLs as native paths; plain text lines taken as paths (other
    // programs hand Windows-style names over that way).
    static QStringList PfadeAusDaten(const class QMimeData& daten);

signals:
    // A drag is to start; Ctrl was held when the button went down.
    void ziehenBeginnen(bool strg);
    // Files were dropped on row zeile (-1: empty space).
    void abgelegt(const QStringList& pfade, int zeile, Qt::DropAction aktion);
    void maustasteLosgelassen(Qt::MouseButton taste);
    // A click in the one-click style.
    void einKlickAktiviert(int zeile);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QAbstractItemView* ansichtVon(QObject* viewport) const;
    void hervorheben(QAbstractItemView* ansicht, int zeile);

    FensterListe& m_liste;
    struct Ansicht {
        QPointer<QWidget> viewport;
        QAbstractItemView* ansicht = nullptr;
    };
    QList<Ansicht> m_ansichten;
    bool m_schweben = false;
    bool m_einKlick = false;
    bool m_ziehenErlaubt = true;
    bool m_ablegenErlaubt = true;
    bool m_scharf = false;
    bool m_strg = false;
    QPoint m_start;
    int m_ablageZeile = -1;
    QPointer<QWidget> m_markierung; // the frame drawn around the drop target row
};
