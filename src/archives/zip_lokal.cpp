#include "archives/zip_lokal.h"

#include "archives/le_zahlen.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr quint32 lokalSignatur = 0x04034b50;
constexpr quint32 beschreiberSignatur = 0x08074b50;
constexpr quint64 voll = 0xFFFFFFFF;

// The bytes a member takes from its local header to the end of its data descriptor.
struct Spanne {
    quint64 anfang = 0;
    quint64 ende = 0;
    bool bekannt = false;
};

ZipLokalKopf beschaedigt(const QString& fehler) {
    ZipLokalKopf k;
    k.fehler = fehler;
    return k;
}

ZipLokalKopf kopfPruefen(const uchar* archiv, quint64 laenge, const ZipCdEintrag& e,
                         Spanne& spanne) {
    if (e.lokal > laenge || laenge - e.lokal < 30)
        return beschaedigt(
            QStringLiteral("Der lokale Kopf liegt nicht vor dem zentralen Verzeichnis."));
    const uchar* h = archiv + e.lokal;
    if (le32(h) != lokalSignatur)
        return beschaedigt(QStringLiteral("Der lokale Kopf fehlt."));
    const quint64 namenLaenge = le16(h + 26), extraLaenge = le16(h + 28);
    const quint64 kopf = 30 + namenLaenge + extraLaenge;
    if (kopf > laenge - e.lokal)
        return beschaedigt(QStringLiteral("Der lokale Kopf reicht ins zentrale Verzeichnis."));
    if (namenLaenge != quint64(e.rohName.size()) ||
        memcmp(h + 30, e.rohName.constData(), namenLaenge) != 0)
        return beschaedigt(QStringLiteral("Der Name im lokalen Kopf weicht vom Verzeichnis ab."));
    bool zip64 = false, unicode = false;
    if (!ZipExtraBloecke(h + 30 + namenLaenge, extraLaenge, [&](quint16 id, const uchar*, quint16) {
            zip64 |= id == 0x0001;
            unicode |= id == 0x7075;
        }))
        return beschaedigt(
            QStringLiteral("Ein Zusatzfeld des lokalen Kopfes reicht über den Kopf hinaus."));
    if (le16(h + 4) > e.version || le16(h + 8) != e.methode ||
        ((quint32(le16(h + 12)) << 16) | le16(h + 10)) != e.dosZeit)
        return beschaedigt(QStringLiteral(
            "Version, Methode oder Zeit im lokalen Kopf weichen vom Verzeichnis ab."));
    const quint16 flags = le16(h + 6);
    const quint32 crc = le32(h + 14), gepackt = le32(h + 18), groesse = le32(h + 22);
    // ZIP64 sizes stand in the extra field; libzip compares those.
    zip64 = zip64 || gepackt == voll || groesse == voll;
    // With a data descriptor, CRC and sizes may follow the data instead (then all three are 0).
    const bool spaeter = (flags & 8) && crc == 0 && gepackt == 0 && groesse == 0;
    if (!zip64 && !spaeter && (crc != e.crc || gepackt != e.gepackt || groesse != e.groesse))
        return beschaedigt(
            QStringLiteral("Prüfsumme oder Größen im lokalen Kopf weichen vom Verzeichnis ab."));
    const quint64 daten = e.lokal + kopf;
    if (e.gepackt > laenge - daten)
        return beschaedigt(QStringLiteral("Die Daten reichen ins zentrale Verzeichnis."));
    quint64 ende = daten + e.gepackt;
    if (flags & 8) {
        // CRC and both sizes (8 bytes each for ZIP64), with or without a signature.
        quint64 beschreiber = zip64 || e.gepackt >= voll || e.groesse >= voll ? 20 : 12;
        if (laenge - ende >= 4 && le32(archiv + ende) == beschreiberSignatur)
            beschreiber += 4;
        if (beschreiber > laenge - ende)
            return beschaedigt(
                QStringLiteral("Der Datenbeschreiber reicht ins zentrale Verzeichnis."));
        ende += beschreiber;
    }
    spanne = {e.lokal, ende, true};
    ZipLokalKopf k;
    const bool fremd = (e.flags & 1) || (e.methode != 0 && e.methode != 8) || zip64 || unicode ||
                       e.gepackt >= voll || e.groesse >= voll || e.lokal >= voll;
    k.befund = fremd ? ZipKopfBefund::Fremd : ZipKopfBefund::Gut;
    k.daten = daten;
    return k;
}

} // namespace

std::vector<ZipLokalKopf> ZipLokaleKoepfePruefen(const uchar* archiv, quint64 laenge,
                                                 const std::vector<ZipCdEintrag>& eintraege) {
    std::vector<ZipLokalKopf> koepfe(eintraege.size());
    std::vector<Spanne> spannen(eintraege.size());
    std::vector<size_t> folge;
    for (size_t i = 0; i < eintraege.size(); ++i) {
        koepfe[i] = kopfPruefen(archiv, laenge, eintraege[i], spannen[i]);
        if (spannen[i].bekannt)
            folge.push_back(i);
    }
    // In the order they stand in the file, every member must begin where all before it ended. A
    // member whose data run into the next header is damaged, and so is one whose header lies in
    // the data of a member before it: which of the two holds the truth cannot be told.
    const auto markieren = [&](size_t i, const QString& fehler) {
        if (koepfe[i].befund != ZipKopfBefund::Beschaedigt)
            koepfe[i] = beschaedigt(fehler);
    };
    size_t weitester = 0;
    for (size_t k = 0; k < folge.size(); ++k) {
        const size_t i = folge[k];
        if (k + 1 < folge.size() && spannen[i].ende > spannen[folge[k + 1]].anfang)
            markieren(i, QStringLiteral("Die Daten reichen in den lokalen Kopf von '") +
                             eintraege[folge[k + 1]].name + QStringLiteral("'."));
        if (k > 0 && spannen[i].anfang < spannen[weitester].ende)
            markieren(i, QStringLiteral("Der lokale Kopf liegt in den Daten von '") +
                             eintraege[weitester].name + QStringLiteral("'."));
        if (k == 0 || spannen[i].ende > spannen[weitester].ende)
            weitester = i;
    }
    return koepfe;
}
