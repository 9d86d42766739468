/*
 * Lists, tests and extracts ZIP archives for AddUnzip, preferring our own readers and falling back
 * to libzip. Run first tries a fast path: a listing from the central directory alone, or a test or
 * extraction from an in-memory copy of the archive whose local headers were all checked against
 * the directory. When a fast path declines, libzip opens the archive (with its consistency check
 * for a test), and listen, testen or entpacken work through the zip_t. Testing and extracting both
 * read each member in blocks through a ZipMitgliedStrom via mitgliedLesen. entpackenMit serves
 * both extraction paths through two callbacks, and errors are gathered in m_fehler through fehler.
 */
#include "archives/add_unzip.h"

#include "archives/ace_leser.h"
#include "archives/mitglied_pfad.h"
#include "archives/zip_attribute.h"
#include "archives/zip_auswahl.h"
#include "archives/zip_fehler_text.h"
#include "archives/zip_lokal.h"
#include "archives/zip_mitglied_strom.h"
#include "archives/zip_stuecke.h"
#include "archives/zip_text.h"
#include "archives/zip_verzeichnis.h"
#include "platform/dos_attribut.h"
#include "platform/fortschritt.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// The buffer each member is read through, so also the largest block handed to a writer at once.
constexpr qint64 blockGroesse = 256 * 1024;
// The largest archive (up to its directory) tested or extracted from memory.
constexpr quint64 schnellTestHoechstens = 128 << 20;
// Members of this packed size on average are extracted through libzip, which streams each one:
// our own reader pays off for many small members, where libzip's set-up per member counts.
constexpr quint64 grosseMitglieder = 256 << 10;
// The source name passed to every report line helper that takes one.
const QString seite = QStringLiteral("UNZIP");

// Whole percent done, rounded down: 256 KiB of 1 MiB gives 25. A total of 0 or less counts as
// finished.
int prozent(qint64 erledigt, qint64 gesamt) {
    if (gesamt <= 0)
        return 100;
    return int(erledigt * 100 / gesamt);
}

// A listing line's member fields but its time; the line points into pfad.
void zeileFuellen(ZipMitgliedZeile& m, const QString& pfad, const ZipMitgliedAttribute& attr,
                  qint64 groesse, qint64 gepackt) {
    m.ordnerEintrag = attr.istOrdner;
    // A folder's whole path goes into ordner and its name stays empty.
    if (attr.istOrdner) {
        m.ordner = pfad;
        m.name = {};
    } else {
        m.ordner = OrdnerTeil(QStringView(pfad));
        m.name = NameTeil(QStringView(pfad));
    }
    m.groesse = groesse;
    m.gepackt = gepackt;
    m.prozent = 0;
    // The saving in whole percent, which stays 0 when packing did not shrink the member: 1000
    // bytes packed into 250 give 75.
    if (groesse > 0 && gepackt < groesse)
        m.prozent = int((groesse - gepackt) * 100 / groesse);
    m.attribute = attr.dos;
}

// An archive read by ourselves into memory up to its directory (a copy, not a mapping, so that a
// file cut short meanwhile cannot fault), every member's local header checked against its
// directory entry before anything is done with it.
struct ZipImSpeicher {
    // Directory entries in directory order; koepfe and daten are indexed the same way.
    std::vector<ZipCdEintrag> eintraege;
    // Every byte from the file's start up to the directory; the pointers handed out point into it,
    // so it must not change after einlesen.
    QByteArray inhalt;
    std::vector<ZipLokalKopf> koepfe; // each member's local header against its directory entry
    std::vector<const uchar*> daten;  // each member's raw data, in inhalt (laden only)

    // Reads the directory and everything before it in one go (archives larger than that hold
    // larger members, where libzip's cost per member does not count) and checks every local
    // header. hoechstensJeMitglied, when not 0, gives up on archives whose members average more
    // than that. False when our reader gives up (no members, more than we read whole, a cancel).
    bool einlesen(const QString& nativ, const std::function<bool()>& abgebrochen,
                  quint64 hoechstensJeMitglied = 0) {
        // Without a device the fast path simply declines.
        const std::unique_ptr<QIODevice> geraet = ZipLeseGeraet(nativ);
        if (!geraet)
            return false;
        QIODevice& datei = *geraet;
        quint64 verzeichnisAnfang = 0;
        const auto nehmen = [&](const ZipCdEintrag& e) {
            eintraege.push_back(e);
            return true;
        };
        // Declines when the directory cannot be read or is empty, or when the part before it
        // exceeds 128 MiB. It also declines when its members average more than
        // hoechstensJeMitglied: with 10 entries and 256 KiB, more than 2.5 MiB before the
        // directory. The seek back to 0 starts the copy.
        if (!ZipZentralverzeichnisLesen(datei, nehmen, &verzeichnisAnfang) || eintraege.empty() ||
            verzeichnisAnfang > schnellTestHoechstens ||
            (hoechstensJeMitglied && verzeichnisAnfang > eintraege.size() * hoechstensJeMitglied) ||
            !datei.seek(0))
            return false;
        // Uninitialized is enough, since the loop below fills every byte or gives up.
        inhalt = QByteArray(qsizetype(verzeichnisAnfang), Qt::Uninitialized);
        // In pieces, so that a cancel is noticed on a slow medium too.
        for (qsizetype gelesen = 0; gelesen < inhalt.size();) {
            const qint64 n = datei.read(inhalt.data() + gelesen,
                                        std::min<qsizetype>(inhalt.size() - gelesen, 8 << 20));
            // A read of 0 bytes (the file cut short) or a cancel gives up, with the cancel checked
            // after each piece of at most 8 MiB.
            if (n <= 0 || abgebrochen())
                return false;
            gelesen += n;
        }
        // The local headers are checked in the copy, so what is checked is exactly what will later
        // be read.
        koepfe = ZipLokaleKoepfePruefen(karte(), verzeichnisAnfang, eintraege);
        return true;
    }

    // Valid only while inhalt is left as it is; daten's pointers and koepfe's offsets refer to it.
    const uchar* karte() const { return reinterpret_cast<const uchar*>(inhalt.constData()); }

    // For extraction: einlesen, and every member one our reader reads (small members, a header
    // that agrees with the directory). Otherwise libzip opens the archive and says what is wrong.
    bool laden(const QString& nativ, const std::function<bool()>& abgebrochen) {
        // Bounded by grosseMitglieder, so archives of large members go to libzip.
        if (!einlesen(nativ, abgebrochen, grosseMitglieder))
            return false;
        // A name marked as UTF-8 that is none makes libzip refuse the archive.
        for (const ZipCdEintrag& e : eintraege)
            if ((e.flags & 0x0800) && e.name.toUtf8() != e.rohName)
                return false;
        daten.resize(eintraege.size());
        for (size_t i = 0; i < eintraege.size(); ++i) {
            // A single header that is not Gut hands the whole extraction to libzip.
            if (koepfe[i].befund != ZipKopfBefund::Gut)
                return false;
            daten[i] = karte() + koepfe[i].daten;
        }
        return true;
    }
};

} // namespace

void ZeitzoneFestlegen() {
    // Without TZ, glibc looks at /etc/localtime again on every local time conversion; libzip
    // converts each member's DOS time when it opens an archive, so a listing of 100,000 members
    // spent most of its time there. Naming the same zone once keeps the meaning and drops the cost.
    static const bool einmal = [] {
        // The lambda runs once per process, through the static's initialisation; a TZ already set
        // is left alone.
        if (!qEnvironmentVariableIsSet("TZ") && QFile::exists(QStringLiteral("/etc/localtime"))) {
            qputenv("TZ", ":/etc/localtime");
            tzset();
        }
        return true;
    }();
    Q_UNUSED(einmal);
}

// Owns the libzip handle; zip_discard closes it without writing anything back.
struct AddUnzip::Archiv {
    zip_t* za = nullptr;
    ~Archiv() {
        if (za)
            zip_discard(za);
    }
};

// Decodes a libzip name as UTF-8 and shapes it the way a member path is shown.
QString ZipMitgliedPfad(const char* name) {
    return MitgliedGezeigterPfad(QString::fromUtf8(name));
}

// A failed read or seek without a system error is taken as the data ending early, and with one as
// the archive being unreadable. Write-side errors count as a full disk only for ENOSPC or EDQUOT,
// and any code not listed counts as a serious error.
int ZipCodeAusLibzip(int libzipFehler, int systemFehler) {
    switch (libzipFehler) {
    case ZIP_ER_OK:
        return ZipOk;
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
        return ZipNichtGefunden;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return systemFehler == 0 ? ZipUnerwartetesEnde : ZipNichtGefunden;
    case ZIP_ER_EOF:
        return ZipUnerwartetesEnde;
    case ZIP_ER_MEMORY:
        return ZipKeinSpeicher;
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return ZipFormatFehler;
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_MULTIDISK:
        return ZipSchwererFehler;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return ZipNichtUnterstuetzt;
    case ZIP_ER_CANCELLED:
        return ZipAbgebrochen;
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_TMPOPEN:
        return (systemFehler == ENOSPC || systemFehler == EDQUOT) ? ZipDatentraegerVoll
                                                                  : ZipWarnung;
    default:
        return ZipSchwererFehler;
    }
}

// The German message for each code; ZipOk has none, and unknown codes get a general one.
QString ZipFehlerText(int code) {
    switch (code) {
    case ZipOk:
        return {};
    case ZipWarnung:
        return QStringLiteral("Einige Dateien wurden nicht verarbeitet.");
    case ZipFormatFehler:
        return QStringLiteral("Die Datei bzw. das Archiv ist beschädigt.");
    case ZipSchwererFehler:
        return QStringLiteral(
            "Die Datei bzw. das Archiv ist beschädigt oder die Datei ist kein Zip-Archiv.");
    case ZipKeinSpeicher:
        return QStringLiteral("Nicht genügend Speicher vorhanden.");
    case ZipNichtGefunden:
        return QStringLiteral("Das Archiv wurde nicht gefunden oder kann nicht gelesen werden.");
    case ZipKeineDateien:
        return QStringLiteral("Es wurden keine Dateien gefunden.");
    case ZipDatentraegerVoll:
        return QStringLiteral("Der Datenträger ist voll.");
    case ZipUnerwartetesEnde:
        return QStringLiteral("Das Archiv endet unerwartet.");
    case ZipAbgebrochen:
        return QStringLiteral("Der Vorgang wurde abgebrochen.");
    case ZipNichtUnterstuetzt:
        return QStringLiteral(
            "Das Kompressionsverfahren oder die Verschlüsselung wird nicht unterstützt.");
    default:
        return QStringLiteral("Unbekannter Fehler.");
    }
}

AddUnzip::AddUnzip() = default;
AddUnzip::~AddUnzip() = default;

// Leaves the results of the last run in m_entpackt, m_dateien and m_beschaedigt; Run clears those
// itself.
void AddUnzip::Reset() {
    m_archiv.clear();
    m_include.clear();
    m_listDatei.clear();
    m_ziel.clear();
    m_view = false;
    m_test = false;
    m_struktur = false;
    m_attributMaske = 0;
    m_overwrite = 0;
    m_abbrechen = false;
}

int AddUnzip::Run() {
    laufBeginnen();
    m_entpackt.clear();
    m_dateien.clear();
    m_beschaedigt.clear();

    // Done before any libzip open, since opening converts every member's DOS time.
    ZeitzoneFestlegen();
    const auto nativ = NativerPfad(m_archiv);
    // A listing tries our directory reader first; when that handles the archive, its result is
    // final and libzip is never opened.
    if (m_view && nativ.ok() && schnellListen(nativ.wert))
        return m_fehler;
    Archiv a;
    int code = ZipOk;
    bool getestet = false;
    bool entpackt = false;
    // Each fast path is tried only for its own mode; one that declines leaves the work to libzip
    // below.
    if (!nativ.ok()) {
        code = ZipNichtGefunden;
    } else if (m_test && !m_view && schnellTesten(nativ.wert)) {
        getestet = true;
    } else if (!m_test && !m_view && schnellEntpacken(nativ.wert)) {
        entpackt = true;
    } else {
        int zipFehler = 0;
        // ZIP_CHECKCONS lets libzip check the archive's consistency as it opens it, which is
        // wanted only for a test.
        const int flags = ZIP_RDONLY | (m_test ? ZIP_CHECKCONS : 0);
        QString meldung;
        a.za = ZipZumLesenOeffnen(nativ.wert, flags, &zipFehler, &meldung);
        // The libzip code becomes ours; the text for e is used unless ZipZumLesenOeffnen gave a
        // message of its own.
        if (!a.za) {
            zip_error_t e;
            zip_error_init_with_code(&e, zipFehler);
            code = ZipCodeAusLibzip(zipFehler, zip_error_code_system(&e));
            m_meldungen.append(meldung.isEmpty() ? ZipFehlerText(&e) : meldung);
            zip_error_fini(&e);
        }
    }
    // A failed open is reported; otherwise the mode's work runs on the libzip handle, unless a
    // fast path has already done it.
    if (code != ZipOk) {
        fehler(code, {});
    } else if (m_view) {
        listen(a);
    } else if (m_test) {
        if (!getestet)
            testen(a);
    } else if (!entpackt) {
        entpacken(a);
    }
    fehlerZeileMelden(seite, m_archiv);
    // The closing line follows only tests and extractions.
    if (!m_view)
        melden(ZipZeileFertig(seite));
    return m_fehler;
}

int AddUnzip::listen(Archiv& a) {
    const zip_int64_t anzahl = zip_get_num_entries(a.za, 0);
    if (anzahl <= 0) {
        fehler(ZipKeineDateien, {});
        return m_fehler;
    }
    ZipMitgliedZeile m;
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        if (abgebrochen()) {
            fehler(ZipAbgebrochen, {});
            break;
        }
        zip_stat_t st;
        // A member libzip cannot stat, or one without a name, is skipped; the others keep their
        // index as their number, so gaps show.
        if (zip_stat_index(a.za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        const QString pfad = ZipMitgliedPfad(st.name);
        zip_uint8_t system = 0;
        zip_uint32_t ext = 0;
        zip_file_get_external_attributes(a.za, zip_uint64_t(i), 0, &system, &ext);
        zeileFuellen(m, pfad, ZipAttributeLesen(system, ext, pfad.endsWith(u'\\')),
                     (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0,
                     (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(st.comp_size) : 0);
        // libzip made the DOS time a moment in local time; its local fields are the DOS fields.
        tm t{};
        // Without a valid time the moment 0 is shown, in local time.
        const time_t zeit = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
        localtime_r(&zeit, &t);
        m.jahr = t.tm_year + 1900;
        m.monat = t.tm_mon + 1;
        m.tag = t.tm_mday;
        m.stunde = t.tm_hour;
        m.minute = t.tm_min;
        m.sekunde = t.tm_sec;
        melden(ZipZeileMitglied(i + 1, m));
    }
    return m_fehler;
}

// False leaves the listing to libzip (no device, an unreadable directory). True means the listing
// is done, an empty one included, whose error line is reported here because Run returns at once.
bool AddUnzip::schnellListen(const QString& nativ) {
    const std::unique_ptr<QIODevice> datei = ZipLeseGeraet(nativ);
    if (!datei)
        return false;
    std::vector<ZipCdEintrag> eintraege;
    if (!ZipZentralverzeichnisLesen(*datei, [&](const ZipCdEintrag& e) {
            eintraege.push_back(e);
            return true;
        }))
        return false;
    if (eintraege.empty()) {
        fehler(ZipKeineDateien, {});
        fehlerZeileMelden(seite, m_archiv);
        return true;
    }
    ZipMitgliedZeile m;
    qint64 nummer = 0;
    for (const ZipCdEintrag& e : eintraege) {
        ++nummer;
        if (abgebrochen()) {
            fehler(ZipAbgebrochen, {});
            break;
        }
        const QString pfad = MitgliedGezeigterPfad(e.name);
        zeileFuellen(m, pfad, ZipAttributeLesen(e.system, e.extern_, pfad.endsWith(u'\\')),
                     qint64(e.groesse), qint64(e.gepackt));
        // The DOS fields as stored.
        const DosZeitFelder z = DosZeitZerlegen(e.dosZeit);
        m.jahr = z.jahr;
        m.monat = z.monat;
        m.tag = z.tag;
        m.stunde = z.stunde;
        m.minute = z.minute;
        m.sekunde = z.sekunde;
        melden(ZipZeileMitglied(nummer, m));
    }
    return true;
}

int AddUnzip::testen(Archiv& a) {
    const zip_int64_t anzahl = zip_get_num_entries(a.za, 0);
    if (anzahl <= 0) {
        fehler(ZipKeineDateien, {});
        return m_fehler;
    }
    std::vector<char> puffer(blockGroesse);
    ZipMitgliedStrom strom;
    // The loop also ends once mitgliedLesen has recorded a cancel in m_fehler.
    for (zip_int64_t i = 0; i < anzahl && m_fehler != ZipAbgebrochen; ++i) {
        zip_stat_t st;
        if (zip_stat_index(a.za, zip_uint64_t(i), 0, &st) != 0)
            continue;
        const QString pfad = ZipMitgliedPfad(st.name);
        const qint64 groesse = qint64(st.size);
        melden(ZipZeileTesten(i + 1, pfad, groesse, 0, 0, anzahl));
        if (!strom.oeffnen(a.za, zip_uint64_t(i), st)) {
            m_beschaedigt.append(pfad);
            // The code is at least ZipFormatFehler, or the stream's own code when that is higher.
            fehler(std::max<int>(ZipFormatFehler, strom.fehlerCode()),
                   QStringLiteral("'") + pfad + QStringLiteral("': ") + strom.fehlerText());
            continue;
        }
        mitgliedTesten(i + 1, anzahl, pfad, groesse, strom, puffer);
    }
    return m_fehler;
}

bool AddUnzip::schnellTesten(const QString& nativ) {
    // Every header is checked before the first line goes out, so that a doubt still leaves the
    // test to libzip.
    ZipImSpeicher archiv;
    // This lambda never cancels: the copy is read whole before any line goes out.
    if (!archiv.einlesen(nativ, [] { return false; }))
        return false;
    const std::vector<ZipCdEintrag>& eintraege = archiv.eintraege;
    const std::vector<ZipLokalKopf>& koepfe = archiv.koepfe;
    // Whether any member's header came out as b.
    const auto befund = [&](ZipKopfBefund b) {
        return std::any_of(koepfe.begin(), koepfe.end(),
                           [b](const ZipLokalKopf& k) { return k.befund == b; });
    };
    // Members only libzip reads: it checks and tests the whole archive, once no header is known to
    // be wrong. Where one is, we say so ourselves: libzip would refuse the whole archive, or (with
    // members that overlap) not notice at all. Then every member we can read is still tested.
    if (befund(ZipKopfBefund::Fremd) && !befund(ZipKopfBefund::Beschaedigt))
        return false;

    const qint64 anzahl = qint64(eintraege.size());
    std::vector<char> puffer(blockGroesse);
    ZipMitgliedStrom strom;
    for (qint64 i = 0; i < anzahl && m_fehler != ZipAbgebrochen; ++i) {
        const ZipCdEintrag& e = eintraege[size_t(i)];
        const ZipLokalKopf& k = koepfe[size_t(i)];
        const QString pfad = MitgliedGezeigterPfad(e.name);
        melden(ZipZeileTesten(i + 1, pfad, qint64(e.groesse), 0, 0, anzahl));
        // A header known to be damaged is reported without reading; a Fremd member gets its line
        // but is not tested.
        if (k.befund == ZipKopfBefund::Beschaedigt) {
            m_beschaedigt.append(pfad);
            fehler(ZipFormatFehler, QStringLiteral("'") + pfad + QStringLiteral("': ") + k.fehler);
        } else if (k.befund == ZipKopfBefund::Gut) {
            // Reads straight from the copy, at the data offset the header check found.
            strom.oeffnenImSpeicher(archiv.karte() + k.daten, e.gepackt, e.methode == 8, e.crc,
                                    e.groesse);
            mitgliedTesten(i + 1, anzahl, pfad, qint64(e.groesse), strom, puffer);
        }
    }
    // True even when members were damaged; those are recorded in m_fehler and m_beschaedigt.
    return true;
}

// Reads strom to its end in blocks of the buffer's size and hands each to block when one is given.
// A cancel is checked before every block and recorded through fehler. A read error ends with
// Beschaedigt, and a block that returns false ends with Gestoppt. zeile runs only when the whole
// percent changes, so there are at most about a hundred progress lines per member, and
// letzterProzent tells the caller the last percent sent.
AddUnzip::LeseEnde AddUnzip::mitgliedLesen(ZipMitgliedStrom& strom, std::vector<char>& puffer,
                                           qint64 groesse, int& letzterProzent,
                                           const std::function<void(qint64, int)>& zeile,
                                           const std::function<bool(const char*, qint64)>& block) {
    qint64 erledigt = 0;
    letzterProzent = 0;
    while (true) {
        if (abgebrochen()) {
            fehler(ZipAbgebrochen, {});
            return LeseEnde::Abgebrochen;
        }
        const zip_int64_t n = strom.lesen(puffer.data(), zip_uint64_t(puffer.size()));
        if (n < 0)
            return LeseEnde::Beschaedigt;
        if (n == 0)
            return LeseEnde::Fertig;
        if (block && !block(puffer.data(), n))
            return LeseEnde::Gestoppt;
        erledigt += n;
        const int p = prozent(erledigt, groesse);
        if (p != letzterProzent) {
            letzterProzent = p;
            zeile(erledigt, p);
        }
    }
}

void AddUnzip::mitgliedTesten(qint64 nummer, qint64 anzahl, const QString& pfad, qint64 groesse,
                              ZipMitgliedStrom& strom, std::vector<char>& puffer) {
    int letzterProzent = 0;
    const LeseEnde ende =
        mitgliedLesen(strom, puffer, groesse, letzterProzent, [&](qint64 erledigt, int p) {
            melden(ZipZeileTesten(nummer, pfad, groesse, erledigt, p, anzahl));
        });
    strom.schliessen();
    // The stream is closed first; a damaged member is reported with the stream's code and text.
    if (ende == LeseEnde::Beschaedigt) {
        m_beschaedigt.append(pfad);
        fehler(std::max<int>(ZipFormatFehler, strom.fehlerCode()),
               QStringLiteral("'") + pfad + QStringLiteral("': ") + strom.fehlerText());
    } else if (ende == LeseEnde::Fertig && letzterProzent != 100) {
        // A member of size 0, or one whose progress never reached 100, still gets a final 100 line
        // when read to the end.
        melden(ZipZeileTesten(nummer, pfad, groesse, groesse, 100, anzahl));
    }
}

// What entpackenMit needs of a member; each source's holen callback fills it, and one instance is
// reused for all members.
struct AddUnzip::EntpackMitglied {
    QString gespeichert; // the stored name, decoded
    quint8 system = 0;   // "made by"
    quint32 extern_ = 0; // external attributes
    qint64 groesse = 0;
    bool zeitGueltig = false;
    time_t zeit = 0; // last write
};

int AddUnzip::entpacken(Archiv& a) {
    // st is shared: holen fills it for member i, and oeffnen then opens that same member with it.
    // This relies on entpackenMit calling the two in that order for each i.
    zip_stat_t st;
    return entpackenMit(
        zip_get_num_entries(a.za, 0),
        [&](qint64 i, EntpackMitglied& m) {
            if (zip_stat_index(a.za, zip_uint64_t(i), 0, &st) != 0)
                return false;
            m.gespeichert = QString::fromUtf8(st.name);
            m.system = 0;
            m.extern_ = 0;
            zip_file_get_external_attributes(a.za, zip_uint64_t(i), 0, &m.system, &m.extern_);
            m.groesse = qint64(st.size);
            m.zeitGueltig = st.valid & ZIP_STAT_MTIME;
            m.zeit = st.mtime;
            return true;
        },
        [&](qint64 i, ZipMitgliedStrom& strom) {
            return strom.oeffnen(a.za, zip_uint64_t(i), st);
        });
}

bool AddUnzip::schnellEntpacken(const QString& nativ) {
    ZipImSpeicher archiv;
    // The cancel is honoured while the copy is read as well.
    if (!archiv.laden(nativ, [this] { return abgebrochen(); }))
        return false;
    // Members packed together mostly share their time; the conversion is done once for them.
    quint32 letzteDosZeit = 0;
    // Starting the cache at DOS time 0 keeps a member stored with time 0 consistent with it.
    time_t letzteZeit = DosZeitSekunden(0);
    entpackenMit(
        qint64(archiv.eintraege.size()),
        [&](qint64 i, EntpackMitglied& m) {
            const ZipCdEintrag& e = archiv.eintraege[size_t(i)];
            m.gespeichert = e.name;
            m.system = e.system;
            m.extern_ = e.extern_;
            m.groesse = qint64(e.groesse);
            // As libzip takes the DOS time: a moment in local time.
            if (e.dosZeit != letzteDosZeit) {
                letzteDosZeit = e.dosZeit;
                letzteZeit = DosZeitSekunden(e.dosZeit);
            }
            m.zeitGueltig = true;
            m.zeit = letzteZeit;
            return true;
        },
        [&](qint64 i, ZipMitgliedStrom& strom) {
            const ZipCdEintrag& e = archiv.eintraege[size_t(i)];
            // The stream reads straight from the copy, so opening cannot fail here.
            strom.oeffnenImSpeicher(archiv.daten[size_t(i)], e.gepackt, e.methode == 8, e.crc,
                                    e.groesse);
            return true;
        });
    // True whatever entpackenMit reported; its errors are in m_fehler.
    return true;
}

// Extracts each of anzahl members: holen describes member i (false skips it), and oeffnen opens
// its data in strom. Each member passes through the selection and the path check, then becomes a
// folder, a link, or a file written block by block. A full disk stops the whole run, and so does a
// cancel, once the member in hand is closed.
int AddUnzip::entpackenMit(qint64 anzahl,
                           const std::function<bool(qint64, EntpackMitglied&)>& holen,
                           const std::function<bool(qint64, ZipMitgliedStrom&)>& oeffnen) {
    const ZipAuswahl auswahl(ZipSpecsMitListe(m_include, m_listDatei));
    const auto ziel = NativerPfad(m_ziel);
    if (!ziel.ok()) {
        fehler(ZipWarnung, ziel.text());
        return m_fehler;
    }
    EntpackZiel schreiber(ziel.wert);
    if (!schreiber.status().ok()) {
        fehler(ZipWarnung, QStringLiteral("Der Zielordner '") + m_ziel +
                               QStringLiteral("' kann nicht geöffnet werden: ") +
                               schreiber.status().text());
        return m_fehler;
    }
    // 11 overwrites always and 1 never; any other value asks through m_frage when one is set, and
    // otherwise nothing is set here.
    if (m_overwrite == 11)
        schreiber.setUeberschreiben(Ueberschreiben::Immer);
    else if (m_overwrite == 1)
        schreiber.setUeberschreiben(Ueberschreiben::Nie);
    else if (m_frage)
        schreiber.setUeberschreiben(Ueberschreiben::Fragen, m_frage);

    // Progress lines are made only for a text that shows them.
    const auto zeile = [this](qint64 nummer, const QString& pfad, qint64 groesse, qint64 erledigt,
                              int p) {
        if (m_text)
            melden(
                ZipZeileFortschritt(seite, ZipCodeEntpacken, nummer, pfad, groesse, erledigt, p));
    };
    std::vector<char> puffer(blockGroesse);
    ZipMitgliedStrom strom;
    EntpackMitglied m;
    qint64 genommen = 0;
    for (qint64 i = 0; i < anzahl; ++i) {
        if (abgebrochen()) {
            fehler(ZipAbgebrochen, {});
            break;
        }
        if (!holen(i, m))
            continue;
        const QString pfad = MitgliedGezeigterPfad(m.gespeichert);
        // The selection is matched against the shown path, and only members it takes count in
        // genommen.
        if (!auswahl.passt(pfad))
            continue;
        ++genommen;
        // A stored name ending in a slash or backslash marks a folder for ZipAttributeLesen.
        const ZipMitgliedAttribute attr = ZipAttributeLesen(
            m.system, m.extern_, m.gespeichert.endsWith(u'/') || m.gespeichert.endsWith(u'\\'));

        // Paths that would leave the target are refused before anything is made, folders and links
        // included.
        const MitgliedPfad geprueft = MitgliedPfadPruefen(m.gespeichert);
        if (!geprueft.ok) {
            fehler(ZipWarnung, MeldungPfadVerlaesstZiel(pfad));
            continue;
        }
        // Folder entries make folders only when the structure is kept, and either way they are not
        // counted as extracted.
        if (attr.istOrdner) {
            if (m_struktur) {
                const Status s = schreiber.ordnerAnlegen(geprueft.teile);
                if (!s.ok())
                    fehler(ZipWarnung, s.text());
            }
            continue;
        }
        // Without structure only the last path part is used, so files land directly in the target
        // folder.
        const QStringList teile = m_struktur ? geprueft.teile : QStringList{geprueft.teile.last()};
        const qint64 groesse = m.groesse;
        zeile(i + 1, pfad, groesse, 0, 0);

        if (!oeffnen(i, strom)) {
            fehler(std::max<int>(ZipWarnung, strom.fehlerCode()),
                   QStringLiteral("Die Datei '") + pfad +
                       QStringLiteral("' konnte nicht entpackt werden: ") + strom.fehlerText());
            continue;
        }
        if (attr.istLink) {
            // The link's text is its data; it is made only when it cannot lead outside.
            QByteArray linkZiel;
            zip_int64_t n;
            // Appending stops once 4096 bytes or more are held. If data still remains then, n is
            // positive and the link counts as damaged; a target that arrives in one 256 KiB read
            // is kept whole.
            while ((n = strom.lesen(puffer.data(), zip_uint64_t(puffer.size()))) > 0 &&
                   linkZiel.size() < 4096)
                linkZiel.append(puffer.data(), qsizetype(n));
            const bool gelesen = n == 0;
            strom.schliessen();
            const QString zielText = QString::fromUtf8(linkZiel);
            if (!gelesen) {
                fehler(ZipFormatFehler, QStringLiteral("Die Verknüpfung '") + pfad +
                                            QStringLiteral("' ist beschädigt."));
            } else if (!VerknuepfungsZielSicher(zielText)) {
                fehler(ZipWarnung, MeldungVerknuepfungVerlaesstZiel(pfad));
            } else {
                bool uebersprungen = false;
                const Status s = schreiber.verknuepfungAnlegen(teile, zielText, uebersprungen);
                if (!s.ok())
                    fehler(ZipWarnung, s.text());
                else if (!uebersprungen)
                    m_entpackt.append(pfad);
            }
            continue;
        }

        MitgliedMetadaten daten;
        // Attributes are set only for the bits m_attributMaske allows, and not at all with a mask
        // of 0.
        daten.attribute = attr.dos & m_attributMaske;
        daten.attributeSetzen = m_attributMaske != 0;
        daten.hatModus = attr.hatModus;
        daten.modus = attr.modus;
        if (m.zeitGueltig) {
            daten.zeitGueltig = true;
            daten.zeit.tv_sec = m.zeit;
        }
        EntpackZiel::Datei datei;
        bool uebersprungen = false;
        Status s = schreiber.oeffnen(teile, datei, uebersprungen, &daten);
        // A refused or skipped file closes the stream unread; a full disk ends the whole run.
        if (!s.ok() || uebersprungen) {
            strom.schliessen();
            if (!s.ok())
                fehler(s.fehler == FehlerDatentraegerVoll ? ZipDatentraegerVoll : ZipWarnung,
                       QStringLiteral("Die Datei '") + pfad +
                           QStringLiteral("' konnte nicht entpackt werden: ") + s.text());
            if (s.fehler == FehlerDatentraegerVoll)
                break;
            continue;
        }
        int letzterProzent = 0;
        const LeseEnde ende = mitgliedLesen(
            strom, puffer, groesse, letzterProzent,
            [&](qint64 erledigt, int p) { zeile(i + 1, pfad, groesse, erledigt, p); },
            [&](const char* daten, qint64 n) {
                // A failed write leaves its status in s and stops the reading with Gestoppt.
                s = schreiber.schreiben(datei, daten, n);
                return s.ok();
            });
        if (ende == LeseEnde::Beschaedigt)
            fehler(std::max<int>(ZipFormatFehler, strom.fehlerCode()),
                   QStringLiteral("Beim Lesen der Datei '") + pfad +
                       QStringLiteral("' ist ein Fehler aufgetreten (") + strom.fehlerText() +
                       QStringLiteral("). Möglicherweise ist das Archiv beschädigt."));
        // Only a member read to the end with every write done is finished; anything else discards
        // the partial file.
        const bool fertig = ende == LeseEnde::Fertig;
        strom.schliessen();
        if (fertig && s.ok()) {
            s = schreiber.abschliessen(datei, daten);
            if (s.ok()) {
                if (letzterProzent != 100)
                    zeile(i + 1, pfad, groesse, groesse, 100);
                m_entpackt.append(pfad);
                m_dateien.append(datei.pfad);
                continue;
            }
        } else {
            schreiber.verwerfen(datei);
        }
        // Reports a failed write or finish; a damaged or cancelled read was reported already and
        // leaves s ok.
        if (!s.ok()) {
            const bool voll = s.fehler == FehlerDatentraegerVoll;
            fehler(voll ? ZipDatentraegerVoll : ZipWarnung,
                   QStringLiteral("Die Datei '") + pfad +
                       QStringLiteral("' konnte nicht entpackt werden: ") + s.text());
            if (voll)
                break;
        }
        // A cancel recorded inside mitgliedLesen ends the loop here, after its partial file was
        // discarded.
        if (m_fehler == ZipAbgebrochen)
            break;
    }
    // Nothing matched the selection and nothing else failed.
    if (genommen == 0 && m_fehler == ZipOk)
        fehler(ZipKeineDateien, {});
    return m_fehler;
}
