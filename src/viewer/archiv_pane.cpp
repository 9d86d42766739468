/*
 * Fills the archive member table from an ArchivListe and maps ZIP error codes to messages. fuellen
 * rebuilds every row from scratch and uses the type cache to resolve each extension to a type name
 * and icon. erstenWaehlen then focuses the list and selects its first row.
 */
#include "viewer/archiv_pane.h"

#include "common/textformate.h"

#include <QHeaderView>
#include <QStyle>

ArchivPane::ArchivPane(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("ZipListe"));
    setAccessibleName(QStringLiteral("Archivinhalt"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Ordner"), QStringLiteral("Typ"),
                     QStringLiteral("Grösse"), QStringLiteral("Komprimiert"),
                     QStringLiteral("Prozent"), QStringLiteral("Letzte Änderung"),
                     QStringLiteral("Attribute")});
    // Widths are in pixels, in column order from Name to Attribute; the loop relies on exactly
    // eight entries.
    const int breiten[] = {150, 110, 175, 65, 85, 60, 115, 65};
    for (int spalte = 0; spalte < 8; ++spalte)
        header()->resizeSection(spalte, breiten[spalte]);
    // The header and each row set right alignment separately for the three number columns.
    for (int spalte : {Groesse, Komprimiert, Prozent})
        headerItem()->setTextAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
    m_standardIcon = style()->standardIcon(QStyle::SP_FileIcon);
}

void ArchivPane::fuellen(const ArchivListe& liste) {
    clear();
    // The cache is reset along with the rows, so types are looked up afresh for each listing.
    m_typen.zuruecksetzen();
    // Rows are collected first and then added with a single addTopLevelItems call.
    QList<QTreeWidgetItem*> zeilen;
    zeilen.reserve(liste.mitglieder.size());
    for (const ArchivMitglied& m : liste.mitglieder) {
        auto* zeile = new QTreeWidgetItem;
        zeile->setText(Name, WortAnfaengeGross(m.name));
        zeile->setText(Ordner, WortAnfaengeGross(m.ordner));
        // A name without a dot uses the whole name as its extension: "Readme" looks up "readme",
        // "Bild.JPG" looks up "jpg", and "a.tar.gz" looks up "gz".
        const qsizetype punkt = m.name.lastIndexOf(QLatin1Char('.'));
        const QString endung = (punkt < 0 ? m.name : m.name.mid(punkt + 1)).toLower();
        const TypCache::Typ& typ = m_typen.typ(endung);
        zeile->setText(Typ, typ.name);
        // Types without their own icon fall back to the style's file icon.
        zeile->setIcon(Name, typ.icon.isNull() ? m_standardIcon : typ.icon);
        zeile->setText(Groesse, KbText(m.groesse));
        zeile->setText(Komprimiert, KbText(m.gepackt));
        zeile->setText(Prozent, QString::number(qMax(0, m.prozent)) + QLatin1Char('%'));
        zeile->setText(LetzteAenderung, m.datum);
        zeile->setText(Attribute, ArchivAttributText(ArchivAttributNummer(m.attribute)));
        for (int spalte : {Groesse, Komprimiert, Prozent})
            zeile->setTextAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
        zeilen.append(zeile);
    }
    addTopLevelItems(zeilen);
}

void ArchivPane::erstenWaehlen() {
    setFocus();
    // An empty list has no item 0, so only the focus moves.
    if (QTreeWidgetItem* erste = topLevelItem(0)) {
        setCurrentItem(erste);
        erste->setSelected(true);
    }
}

// Codes 1 to 3 share one message; 0 and any unlisted code give an empty string, which the caller
// reads as nothing to report.
QString ZipListenFehlerText(int code) {
    switch (code) {
    case 1:
    case 2:
    case 3:
        return QStringLiteral("Fehlerhafte Zip-Datei oder die Datei ist kein Archiv.");
    case 4:
        return QStringLiteral("Nicht genügend Arbeitsspeicher um Archiv zu laden.");
    case 9:
        return QStringLiteral("Archiv kann nicht gelesen werden oder es ist leer.");
    case 11:
        return QStringLiteral("Ungültiges Archiv: Dieses Zip-Archiv beinhaltet keine Dateien.");
    case 51:
        return QStringLiteral("Ungültiges Dateiende am Ende des Archivs.");
    default:
        return {};
    }
}
