#pragma once

#include <QList>
#include <QObject>
#include <QString>

class BefehlsFenster;
class QAction;
class QMenu;
class QPoint;

// The pane context menu: one menu, built anew for each item and pane before it pops up.
// From the top: the ways to open the item (entry 0 and the verb entries behind it), the folder
// list, "Aus Fenster entfernen", then K(1) ... K(19) (K(0) is a separator never shown):
// "In Fenster legen", "&Ansicht", "&Neu", "Konvertieren &nach", "A&nsehen", "&Bearbeiten",
// "Kom&primieren", "&Dekomprimieren", "&Kopieren", "&Umbenennen/Verschieben", "Löschen",
// "&Eigenschaften", with separators between the groups. Which entries show depends on the pane's
// mode and the item; commands whose menu item in the main window is off (or not built yet) are
// off here too.
class KontextMenue : public QObject {
    Q_OBJECT
public:
    explicit KontextMenue(BefehlsFenster& form);
    ~KontextMenue() override;

    // Builds the menu for item (an itemNames entry: ":" + path for a folder) of pane n.
    void erstellen(const QString& item, int n);
    // Builds it for the current item of pane n and pops it up at pos; nothing for "[..]".
    void zeigen(int n, const QPoint& pos);

    QMenu* menue() const { return m_menue; }
    // K(k), 0 <= k <= 19.
    QAction* eintrag(int k) const { return m_k.value(k); }
    // Entry 0 and the verb entries created behind it, in menu order.
    const QList<QAction*>& verbEintraege() const { return m_verben; }
    QAction* ordnerListe() const { return m_ordnerListe; }
    QAction* ausFensterEntfernen() const { return m_ausFenster; }
    // The item the menu was last built for, and the number of its last verb entry (-1: entry 0
    // carries no verb of its own or only "Öffnen" of a folder inside an archive).
    const QString& item() const { return m_item; }
    int verbAnzahl() const { return m_verbAnzahl; }
    // The verb an entry of the verb group stands for.
    static QString verbVon(const QAction* eintrag);

private:
    void anlegen();
    void zuruecksetzen();
    void verbenSetzen(const QString& item, int n);
    void modusRegeln(int n);
    void verbAusfuehren(const QString& verb);

    BefehlsFenster& m_form;
    QMenu* m_menue;
    QList<QAction*> m_k;
    QList<QAction*> m_verben;
    QAction* m_ordnerTrenner = nullptr;
    QAction* m_ordnerListe = nullptr;
    QAction* m_ausFensterTrenner = nullptr;
    QAction* m_ausFenster = nullptr;
    QList<QAction*> m_ansicht;
    QList<QAction*> m_neu;
    QList<QAction*> m_konvertieren;
    QString m_item;
    int m_pane = 1;
    int m_verbAnzahl = -1;
};

// Gives the main window its context menu: a right click on a pane's list, the Menu key and
// Shift+F10 pop it up for the current item. The menu lives as long as the window.
KontextMenue& KontextMenueAnbinden(BefehlsFenster& form);
