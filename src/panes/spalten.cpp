/*
 * Builds the column headers of the pane lists by set name, and loads or stores their widths in the
 * settings store. Each set has one key, and each column has one value numbered from 1. Loading
 * hides the list, fills in stored or default widths, hands the headers over and then shows the
 * list as asked. Storing writes the list's current widths back under the same names.
 */
#include "panes/spalten.h"

#include "common/registry.h"
#include "panes/fenster_liste.h"

#include <algorithm>

namespace {

QString spaltenSchluessel(const QString& satzName) {
    // Each set name gets its own key, so every set keeps its own widths.
    return SettingsRoot + QStringLiteral("\\Einstellungen\\Columns\\") + satzName;
}

SpaltenKopf kopf(const char16_t* text, int breite, Qt::Alignment ausrichtung = Qt::AlignLeft,
                 const char16_t* muster = u"") {
    return {QString::fromUtf16(text), breite, ausrichtung, QString::fromUtf16(muster)};
}

} // namespace

QList<SpaltenKopf> SpaltenSatz(const QString& satzName) {
    const auto name = kopf(u"Name", 100);
    const auto ordner = kopf(u"Ordner", 120);
    // muster is a sample entry; its text width, like the header's, can raise the default width.
    const auto groesse = kopf(u"Grösse", 35, Qt::AlignRight, u"99.999 KB");
    const auto typ = kopf(u"Typ", 120);
    const auto datum = kopf(u"Letzte Änderung", 80, Qt::AlignLeft, u"00.00.0000 00:00");
    const auto attribute = kopf(u"Attribute", 35, Qt::AlignRight);
    // Set names are compared without regard to case.
    if (satzName.compare(u"Ergebnisse", Qt::CaseInsensitive) == 0)
        return {name, ordner, groesse, typ, datum, attribute};
    if (satzName.compare(u"SchnellZip", Qt::CaseInsensitive) == 0)
        return {name,
                ordner,
                typ,
                groesse,
                kopf(u"Komprimierung", 35, Qt::AlignRight),
                kopf(u"Prozent", 35, Qt::AlignRight),
                datum,
                attribute};
    // Any other name falls through to the five plain listing columns.
    return {name, groesse, typ, datum, attribute};
}

int StandardSpaltenBreite(const FensterListe& liste, const SpaltenKopf& kopf) {
    // The classic widths fit the classic small font; with a larger font a column starts wide
    // enough for its header and a typical entry.
    return std::max({kopf.breite, liste.kopfTextBreite(kopf.text),
                     kopf.muster.isEmpty() ? 0 : liste.kopfTextBreite(kopf.muster)});
}

void FensterColumnsLaden(FensterListe& liste, const QString& satzName, bool anzeigen) {
    // The list stays hidden while its headers are replaced, and it is shown again only at the end,
    // if anzeigen asks for it.
    liste.hide();
    QList<SpaltenKopf> spalten = SpaltenSatz(satzName);
    const QString schluessel = spaltenSchluessel(satzName);
    for (int i = 0; i < spalten.size(); ++i) {
        // Value i+1 belongs to column i in SpaltenSatz order, so a reordered set would read
        // another column's width.
        const qint32 gespeichert =
            RegLongLesen(HKEY_LOCAL_MACHINE, schluessel, QStringLiteral("Column%1").arg(i + 1));
        // Widths out of reason (a damaged or hand-edited store) fall back to the default.
        spalten[i].breite = (gespeichert > 0 && gespeichert <= 500)
                                ? gespeichert
                                : StandardSpaltenBreite(liste, spalten.at(i));
    }
    liste.setzeSpalten(spalten);
    liste.setVisible(anzeigen);
}

void FensterColumnsSpeichern(const FensterListe& liste, const QString& satzName) {
    const QString schluessel = spaltenSchluessel(satzName);
    // One value is written per column the list has now; after a load of the same set, that is the
    // set's column count.
    for (int i = 0; i < liste.spaltenAnzahl(); ++i)
        RegLongSchreiben(HKEY_LOCAL_MACHINE, schluessel, QStringLiteral("Column%1").arg(i + 1),
                         liste.spaltenBreite(i));
}
