#pragma once

#include "viewer/archiv_liste_leser.h"
#include "viewer/typ_cache.h"

#include <QTreeWidget>

// The archive member list ZipListe: one row per file member with the columns "Name", "Ordner",
// "Typ", "Grösse", "Komprimiert", "Prozent", "Letzte Änderung" and "Attribute", and a small icon
// per extension.
class ArchivPane : public QTreeWidget {
    Q_OBJECT
public:
    enum Spalte { Name, Ordner, Typ, Groesse, Komprimiert, Prozent, LetzteAenderung, Attribute };

    explicit ArchivPane(QWidget* parent = nullptr);

    // Replaces the rows by the members of the listing; the type cache starts afresh.
    void fuellen(const ArchivListe& liste);

    TypCache& typCache() { return m_typen; }
    // Gives the list the focus and selects its first row, when it has one.
    void erstenWaehlen();

private:
    TypCache m_typen;
    QIcon m_standardIcon;
};

// The message for the code a ZIP listing ended with, empty for 0 and for codes without one.
QString ZipListenFehlerText(int code);
