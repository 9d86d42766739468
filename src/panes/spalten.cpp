#include "panes/spalten.h"

#include "common/registry.h"
#include "panes/fenster_liste.h"

namespace {

QString spaltenSchluessel(const QString& satzName) {
    return SettingsRoot + QStringLiteral("\\Einstellungen\\Columns\\") + satzName;
}

SpaltenKopf kopf(const char16_t* text, int breite, Qt::Alignment ausrichtung = Qt::AlignLeft) {
    return {QString::fromUtf16(text), breite, ausrichtung};
}

} // namespace

QList<SpaltenKopf> SpaltenSatz(const QString& satzName) {
    const auto name = kopf(u"Name", 100);
    const auto ordner = kopf(u"Ordner", 120);
    const auto groesse = kopf(u"Grösse", 35, Qt::AlignRight);
    const auto typ = kopf(u"Typ", 120);
    const auto datum = kopf(u"Letzte Änderung", 80);
    const auto attribute = kopf(u"Attribute", 35, Qt::AlignRight);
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
    return {name, groesse, typ, datum, attribute};
}

void FensterColumnsLaden(FensterListe& liste, const QString& satzName, bool anzeigen) {
    liste.hide();
    QList<SpaltenKopf> spalten = SpaltenSatz(satzName);
    const QString schluessel = spaltenSchluessel(satzName);
    for (int i = 0; i < spalten.size(); ++i) {
        const qint32 gespeichert =
            RegLongLesen(HKEY_LOCAL_MACHINE, schluessel, QStringLiteral("Column%1").arg(i + 1));
        // Widths out of reason (a damaged or hand-edited store) fall back to the default.
        if (gespeichert > 0 && gespeichert <= 500)
            spalten[i].breite = gespeichert;
    }
    liste.setzeSpalten(spalten);
    liste.setVisible(anzeigen);
}

void FensterColumnsSpeichern(const FensterListe& liste, const QString& satzName) {
    const QString schluessel = spaltenSchluessel(satzName);
    for (int i = 0; i < liste.spaltenAnzahl(); ++i)
        RegLongSchreiben(HKEY_LOCAL_MACHINE, schluessel, QStringLiteral("Column%1").arg(i + 1),
                         liste.spaltenBreite(i));
}
