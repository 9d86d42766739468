/*
 * Turns archive listings into ArchivMitglied rows. For ZIP, AddUnzip's list job writes report
 * lines into a ZipText, and the ZipText's change signal passes each line through
 * ZipZeileAlsMitglied into the result while Run is going. RAR, ACE and libarchive readers fill an
 * ArchivTabelle, which is then mapped entry by entry.
 */
#include "viewer/archiv_liste_leser.h"

#include "platform/pfad_teile.h"

#include "archives/add_unzip.h"
#include "archives/archiv_eintrag.h"
#include "archives/archiv_leser.h"
#include "archives/zip_text.h"
#include "archives/zip_zeile.h"

#include <QDate>
#include <QTime>

ArchivLeser::~ArchivLeser() = default;

// Example: size 1000, packed 250 gives 75; packed 1200 gives -20, which is raised to 0. Size 0
// returns before the division.
int ArchivProzent(qint64 groesse, qint64 gepackt) {
    if (groesse <= 0)
        return 0;
    const double prozent = 100.0 - double(gepackt) * 100.0 / double(groesse);
    return qMax(0, int(qRound(prozent)));
}

// Seconds are dropped: "1999-03-07" and "14:05:32" reach ArchivZeitText as 1999, 3, 7, 14, 5. If
// either field fails to parse, for example "14:05", the raw fields come back joined by a blank.
QString ZipDatumText(QStringView datum, QStringView zeit) {
    const QDate tag = QDate::fromString(datum.toString(), Qt::ISODate);
    const QTime uhr = QTime::fromString(zeit.toString(), QStringLiteral("HH:mm:ss"));
    if (tag.isValid() && uhr.isValid())
        return ArchivZeitText(tag.year(), tag.month(), tag.day(), uhr.hour(), uhr.minute());
    return datum.toString() + QLatin1Char(' ') + zeit.toString();
}

bool ZipZeileAlsMitglied(QStringView zeile, ArchivMitglied& mitglied) {
    if (ZipZeileCode(zeile) != ZipCodeMitglied)
        return false;
    // Fields 4 to 11 hold folder, name, sizes, percent, date, time and attributes; a non-numeric
    // number field yields 0.
    const QStringView ordner = ZipZeileFeld(zeile, 4);
    const QStringView name = ZipZeileFeld(zeile, 5);
    // Folder entries carry a trailing "\" and no name.
    if (name.isEmpty() || ordner.endsWith(u'\\'))
        return false;
    // The folder always gains a leading backslash, so an empty folder field becomes "\".
    mitglied.ordner = QStringLiteral("\\") + ordner.toString();
    mitglied.name = name.toString();
    mitglied.groesse = ZipZeileFeld(zeile, 6).toLongLong();
    mitglied.gepackt = ZipZeileFeld(zeile, 7).toLongLong();
    mitglied.prozent = qMax(0, ZipZeileFeld(zeile, 8).toInt());
    mitglied.datum = ZipDatumText(ZipZeileFeld(zeile, 9), ZipZeileFeld(zeile, 10));
    mitglied.attribute = ZipZeileFeld(zeile, 11).toLongLong();
    return true;
}

namespace {

// Letters count in any order: "RA" gives 1 | 32 = 33, and no letters give 0.
quint32 attributBits(const QString& buchstaben) {
    quint32 bits = 0;
    if (buchstaben.contains(QLatin1Char('R')))
        bits |= 1;
    if (buchstaben.contains(QLatin1Char('H')))
        bits |= 2;
    if (buchstaben.contains(QLatin1Char('S')))
        bits |= 4;
    if (buchstaben.contains(QLatin1Char('A')))
        bits |= 32;
    return bits;
}

class EchteArchive : public ArchivLeser {
public:
    ArchivListe listen(ArchivArt art, const QString& pfad) override {
        ArchivListe liste;
        if (art == ArchivArt::Zip) {
            // The list job reports each member as a line of its report box.
            ZipText text;
            // liste is captured by reference, so the connection must exist before Run and is only
            // used during this call.
            QObject::connect(&text, &ZipText::change, &text, [&liste](const QString& zeile) {
                ArchivMitglied mitglied;
                if (ZipZeileAlsMitglied(zeile, mitglied))
                    liste.mitglieder.append(mitglied);
            });
            AddUnzip unzip;
            unzip.Initialise();
            unzip.SetWindowHandle(&text);
            unzip.ArchiveName(pfad);
            unzip.View(-1);
            unzip.Run();
            liste.zipFehler = unzip.GetLastError();
            return liste;
        }
        // RAR, ACE and tarballs: whatever could be read is listed; errors stay silent. The readers
        // give the packed sizes in their quick-view form, which is sorted by folder and name.
        ArchivTabelle tabelle;
        if (art == ArchivArt::Rar)
            RarArchivLesen(pfad, tabelle, true);
        else if (art == ArchivArt::Libarchiv)
            TarArchivLesen(pfad, tabelle, true);
        else
            AceArchivLesen(pfad, tabelle, true);
        for (const ArchiveEntry& eintrag : tabelle) {
            ArchivMitglied mitglied;
            // The leading backslash is stripped first, so these folders carry none, unlike the ZIP
            // ones.
            QString pfadImArchiv = eintrag.path;
            if (pfadImArchiv.startsWith(QLatin1Char('\\')))
                pfadImArchiv.remove(0, 1);
            mitglied.name = NameTeil(pfadImArchiv);
            mitglied.ordner = OrdnerTeil(pfadImArchiv);
            mitglied.groesse = eintrag.size;
            mitglied.gepackt = eintrag.packedSize;
            // The percent is computed from the two sizes, not taken from the reader.
            mitglied.prozent = ArchivProzent(eintrag.size, eintrag.packedSize);
            mitglied.datum = eintrag.when;
            mitglied.attribute = attributBits(eintrag.attributes);
            liste.mitglieder.append(mitglied);
        }
        return liste;
    }
};

} // namespace

std::unique_ptr<ArchivLeser> StandardArchivLeser() {
    return std::make_unique<EchteArchive>();
}
