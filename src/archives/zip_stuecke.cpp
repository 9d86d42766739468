/*
 * Makes split archives (earlier pieces plus a last piece holding the end records) and single files
 * with bytes in front of the archive readable as one plain single-disk archive.
 * ZipArchivZugangSuchen reads the last piece's end records, opens the earlier pieces and passes
 * them all to ZipStueckAnsicht::aufbauen. aufbauen joins them into one address space, reads the
 * central directory, and rewrites it with offsets into that space, disk numbers set to zero and
 * new end records. ZipStueckAnsicht::lesen then serves the pieces' bytes up to the directory,
 * followed by the rewritten directory. The view is offered as a QIODevice or as a read-only libzip
 * source; an archive that needs no view is opened directly.
 */
#include "archives/zip_stuecke.h"

#include "archives/le_zahlen.h"
#include "archives/zip_verzeichnis.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// ZIP stores every number little-endian; these append one of 2, 4 or 8 bytes.
void anhaengen16(QByteArray& b, quint16 v) {
    uchar p[2];
    qToLittleEndian(v, p);
    b.append(reinterpret_cast<const char*>(p), 2);
}
void anhaengen32(QByteArray& b, quint32 v) {
    uchar p[4];
    qToLittleEndian(v, p);
    b.append(reinterpret_cast<const char*>(p), 4);
}
void anhaengen64(QByteArray& b, quint64 v) {
    uchar p[8];
    qToLittleEndian(v, p);
    b.append(reinterpret_cast<const char*>(p), 8);
}

constexpr quint32 voll32 = 0xFFFFFFFF;
constexpr quint16 voll16 = 0xFFFF;
constexpr quint32 sigEintrag = 0x02014b50;
constexpr quint32 sigEnde64 = 0x06064b50;
constexpr quint32 sigLocator64 = 0x07064b50;
constexpr quint32 sigEnde = 0x06054b50;
// Fixed lengths of a central directory header, a ZIP64 end record and a ZIP64 locator.
constexpr qint64 kopfLaenge = 46;
constexpr qint64 ende64Laenge = 56;
constexpr qint64 locatorLaenge = 20;

// Exactly laenge bytes at stelle of one device.
bool genauLesen(QIODevice& d, quint64 stelle, char* ziel, qint64 laenge) {
    // False when the seek fails or fewer than laenge bytes come back.
    return d.seek(qint64(stelle)) && d.read(ziel, laenge) == laenge;
}

// The end records as the last piece states them, ZIP64 values taken where the classic ones are
// full.
struct EndAngaben {
    quint64 disk = 0;      // number of the last disk (pieces - 1)
    quint64 cdDisk = 0;    // disk on which the directory starts
    quint64 anzahl = 0;    // members in the directory
    quint64 cdGroesse = 0; // bytes of the directory
    quint64 cdAnfang = 0;  // offset of the directory on its disk
    quint64 z64Disk = 0;   // disk and offset of the ZIP64 end record, when there is one
    quint64 z64Anfang = 0;
    bool zip64 = false;
    qint64 endePos = -1; // offset of the classic end record in the last piece
    QByteArray kommentar;
};

// False when the last piece holds no end record or a ZIP64 locator it needs is missing.
bool endeLesen(QIODevice& letztes, EndAngaben& a) {
    QByteArray ende;
    // A negative offset means the last piece holds no end record.
    a.endePos = ZipEndeSuchen(letztes, &ende);
    if (a.endePos < 0)
        return false;
    const auto* e = reinterpret_cast<const uchar*>(ende.constData());
    a.disk = le16(e + 4);
    a.cdDisk = le16(e + 6);
    a.anzahl = le16(e + 10);
    a.cdGroesse = le32(e + 12);
    a.cdAnfang = le32(e + 16);
    a.kommentar = ende.mid(22);
    // A classic field at its maximum means the real value lies in the ZIP64 end record, which is
    // found through the locator.
    a.zip64 = a.disk == voll16 || a.cdDisk == voll16 || a.anzahl == voll16 ||
              a.cdGroesse == voll32 || a.cdAnfang == voll32;
    if (!a.zip64)
        return true;
    uchar loc[locatorLaenge];
    // The locator must stand exactly 20 bytes before the classic end record, so an end record
    // closer than that to the start cannot have one.
    if (a.endePos < locatorLaenge ||
        !genauLesen(letztes, quint64(a.endePos - locatorLaenge), reinterpret_cast<char*>(loc),
                    locatorLaenge) ||
        le32(loc) != sigLocator64)
        return false;
    a.z64Disk = le32(loc + 4);
    a.z64Anfang = le64(loc + 8);
    // The disk count of the locator stands for a full disk number of the classic record.
    if (a.disk == voll16 && le32(loc + 16) > 0)
        a.disk = le32(loc + 16) - 1;
    return true;
}

} // namespace

// Clips the request to groesse(); a start at or past the end gives 0. Bytes below m_daten come
// from the pieces, and the rest from m_verzeichnis, counted from m_daten.
qint64 ZipStueckAnsicht::lesen(quint64 stelle, char* ziel, quint64 laenge) {
    if (stelle >= groesse())
        return 0;
    laenge = std::min(laenge, groesse() - stelle);
    quint64 erledigt = 0;
    // The pieces' bytes up to the directory, across piece boundaries.
    while (erledigt < laenge && stelle + erledigt < m_daten) {
        const quint64 hier = stelle + erledigt;
        const auto k =
            size_t(std::upper_bound(m_anfang.begin(), m_anfang.end(), hier) - m_anfang.begin() - 1);
        // Each read stays within one piece and below m_daten.
        const quint64 n = std::min({laenge - erledigt, m_daten - hier, m_anfang[k + 1] - hier});
        if (!genauLesen(*m_stuecke[k], hier - m_anfang[k], ziel + erledigt, qint64(n)))
            return -1;
        erledigt += n;
    }
    if (erledigt < laenge) {
        const quint64 von = stelle + erledigt - m_daten;
        std::memcpy(ziel + erledigt, m_verzeichnis.constData() + von, laenge - erledigt);
        erledigt = laenge;
    }
    return qint64(erledigt);
}

// Returns null for an empty list, for any inconsistency in the end records or the directory, and
// for a single piece that needs no view.
std::unique_ptr<ZipStueckAnsicht>
ZipStueckAnsicht::aufbauen(std::vector<std::unique_ptr<QIODevice>> stuecke) {
    if (stuecke.empty())
        return {};
    std::unique_ptr<ZipStueckAnsicht> a(new ZipStueckAnsicht);
    a->m_stuecke = std::move(stuecke);
    const quint64 n = a->m_stuecke.size();
    quint64 summe = 0;
    for (const auto& s : a->m_stuecke) {
        a->m_anfang.push_back(summe);
        // A piece whose size comes back negative counts as 0 bytes.
        summe += quint64(std::max<qint64>(0, s->size()));
    }
    a->m_anfang.push_back(summe);

    EndAngaben e;
    // The end record's last disk number plus one must equal the number of pieces given.
    if (!endeLesen(*a->m_stuecke.back(), e) || e.disk + 1 != n)
        return {};
    // Position of the classic end record in the joined address space.
    const quint64 endeAbs = a->m_anfang[n - 1] + quint64(e.endePos);
    quint64 cdEnde = endeAbs;
    if (e.zip64) {
        // The ZIP64 end record where the locator puts it or, in a self-extractor whose offsets
        // leave out what is in front, right before the locator.
        uchar z[ende64Laenge];
        const auto lesenBei = [&](quint64 stelle) {
            return stelle + ende64Laenge <= summe &&
                   a->lesen(stelle, reinterpret_cast<char*>(z), ende64Laenge) == ende64Laenge &&
                   le32(z) == sigEnde64;
        };
        // a->lesen reads the joined bytes only below m_daten.
        a->m_daten = summe;
        // The locator's disk and offset give the record's position in the joined space. A disk
        // number that does not exist falls back to the search before the locator.
        quint64 stelle = e.z64Disk < n ? a->m_anfang[e.z64Disk] + e.z64Anfang : summe;
        if (e.z64Disk >= n || e.z64Anfang > summe || !lesenBei(stelle)) {
            if (endeAbs < locatorLaenge + ende64Laenge)
                return {};
            stelle = endeAbs - locatorLaenge - ende64Laenge;
            if (!lesenBei(stelle))
                return {};
        }
        // The ZIP64 record's own disk number must also name the last piece.
        if (le32(z + 16) + quint64(1) != n)
            return {};
        e.cdDisk = le32(z + 20);
        e.anzahl = le64(z + 32);
        e.cdGroesse = le64(z + 40);
        e.cdAnfang = le64(z + 48);
        // With ZIP64 the directory ends where the ZIP64 end record begins, not at the classic
        // record.
        cdEnde = stelle;
    }
    if (e.cdDisk >= n)
        return {};
    // What lies in front of a single piece's archive and its offsets leave out.
    quint64 vorne = 0;
    quint64 cdAbs = 0;
    // A single piece has its leading bytes computed: with cdEnde 1000, cdGroesse 200 and cdAnfang
    // 700, vorne is 100 and the directory starts at 800.
    if (n == 1) {
        if (e.cdGroesse > cdEnde || e.cdAnfang > cdEnde - e.cdGroesse)
            return {};
        vorne = cdEnde - e.cdGroesse - e.cdAnfang;
        // Offsets that already fit need no rewriting, so the caller opens the file directly.
        if (vorne == 0)
            return {}; // a plain archive
        cdAbs = e.cdAnfang + vorne;
    } else {
        if (e.cdAnfang > summe)
            return {};
        // Across pieces, the directory starts at its piece's start plus the stated offset; vorne
        // stays 0.
        cdAbs = a->m_anfang[e.cdDisk] + e.cdAnfang;
        if (cdAbs > cdEnde || e.cdGroesse > cdEnde - cdAbs)
            return {};
    }
    // Each entry needs at least 46 bytes, so a 460-byte directory can hold at most 10 entries; a
    // larger count is rejected before anything is read.
    if (e.anzahl > e.cdGroesse / kopfLaenge)
        return {};

    QByteArray cd(qsizetype(e.cdGroesse), Qt::Uninitialized);
    // For this one read the whole joined space counts as piece bytes. Afterwards m_daten is cdAbs,
    // so everything from the directory on comes from the rewritten copy.
    a->m_daten = summe;
    if (a->lesen(cdAbs, cd.data(), e.cdGroesse) != qint64(e.cdGroesse))
        return {};
    a->m_daten = cdAbs;

    QByteArray& neu = a->m_verzeichnis;
    neu.reserve(cd.size() + 1024);
    const auto* p = reinterpret_cast<const uchar*>(cd.constData());
    const quint64 cdLaenge = quint64(cd.size());
    quint64 i = 0;
    // Rewrites each entry: the header with a new extra length, disk 0 and the new local offset,
    // then the name, a rebuilt ZIP64 block, the other extra blocks and the comment.
    for (quint64 k = 0; k < e.anzahl; ++k) {
        if (i + kopfLaenge > cdLaenge || le32(p + i) != sigEintrag)
            return {};
        const uchar* h = p + i;
        const quint16 namenLaenge = le16(h + 28), extraLaenge = le16(h + 30),
                      kommentarLaenge = le16(h + 32);
        const quint64 weiter = kopfLaenge + namenLaenge + extraLaenge + kommentarLaenge;
        if (i + weiter > cdLaenge)
            return {};
        // Which fields are at their maximum decides which values the ZIP64 block holds, and in
        // which order.
        const bool groesseVoll = le32(h + 24) == voll32, gepacktVoll = le32(h + 20) == voll32;
        const bool lokalVoll = le32(h + 42) == voll32, diskVoll = le16(h + 34) == voll16;
        quint64 groesse = le32(h + 24), gepackt = le32(h + 20), lokal = le32(h + 42),
                disk = le16(h + 34);
        // The ZIP64 block holds the full fields, in this order, and nothing else; every other
        // block is kept as it is.
        bool z64Gut = true, z64Gesehen = false;
        QByteArray andere;
        const bool bloeckeGut =
            ZipExtraBloecke(h + kopfLaenge + namenLaenge, extraLaenge,
                            [&](quint16 id, const uchar* d, quint16 laenge) {
                                if (id != 0x0001 || z64Gesehen) {
                                    anhaengen16(andere, id);
                                    anhaengen16(andere, laenge);
                                    andere.append(reinterpret_cast<const char*>(d), laenge);
                                    return;
                                }
                                z64Gesehen = true;
                                quint64 o = 0;
                                const auto nimm = [&](quint64& feld, bool voll, quint64 breite) {
                                    if (!voll)
                                        return;
                                    if (o + breite > laenge) {
                                        z64Gut = false;
                                        return;
                                    }
                                    feld = breite == 8 ? le64(d + o) : le32(d + o);
                                    o += breite;
                                };
                                // Only fields at their maximum take a slot, in the order size,
                                // compressed size, local offset, disk: 8, 8, 8 and 4 bytes.
                                nimm(groesse, groesseVoll, 8);
                                nimm(gepackt, gepacktVoll, 8);
                                nimm(lokal, lokalVoll, 8);
                                nimm(disk, diskVoll, 4);
                            });
        // A field at its maximum without a ZIP64 block, or a block too short for the fields it
        // must hold, rejects the archive.
        if (!bloeckeGut || !z64Gut ||
            ((groesseVoll || gepacktVoll || lokalVoll || diskVoll) && !z64Gesehen))
            return {};
        // Every local header lies before the directory.
        if (disk >= n || lokal >= cdAbs)
            return {};
        // The local offset in the joined space is the piece start, plus the leading bytes, plus
        // the stored offset.
        const quint64 neuLokal = a->m_anfang[disk] + vorne + lokal;
        if (neuLokal >= cdAbs)
            return {};
        // Only values that still overflow go into the new ZIP64 block: the sizes keep their
        // maximum markers, the offset needs the block only at 0xFFFFFFFF or more, and the disk is
        // now always 0.
        const bool neuLokalVoll = neuLokal >= voll32;
        QByteArray z64;
        if (groesseVoll)
            anhaengen64(z64, groesse);
        if (gepacktVoll)
            anhaengen64(z64, gepackt);
        if (neuLokalVoll)
            anhaengen64(z64, neuLokal);
        const qsizetype neuExtra = (z64.isEmpty() ? 0 : 4 + z64.size()) + andere.size();
        // The extra length is a 16-bit field, so a rebuilt extra field longer than 0xFFFF bytes
        // cannot be written.
        if (neuExtra > 0xFFFF)
            return {};
        const qsizetype kopf = neu.size();
        neu.append(reinterpret_cast<const char*>(h), kopfLaenge);
        auto* k0 = reinterpret_cast<uchar*>(neu.data() + kopf);
        qToLittleEndian(quint16(neuExtra), k0 + 30);
        // Every member now lies on disk 0.
        qToLittleEndian(quint16(0), k0 + 34);
        qToLittleEndian(neuLokalVoll ? voll32 : quint32(neuLokal), k0 + 42);
        neu.append(reinterpret_cast<const char*>(h + kopfLaenge), namenLaenge);
        if (!z64.isEmpty()) {
            anhaengen16(neu, 0x0001);
            anhaengen16(neu, quint16(z64.size()));
            neu.append(z64);
        }
        neu.append(andere);
        neu.append(reinterpret_cast<const char*>(h + kopfLaenge + namenLaenge + extraLaenge),
                   kommentarLaenge);
        i += weiter;
    }

    // The end records of a single-disk archive whose directory starts at m_daten.
    const quint64 cdNeu = quint64(neu.size());
    // ZIP64 end records are added only when the entry count, the directory size or the directory
    // offset no longer fits the classic fields.
    if (e.anzahl >= voll16 || cdNeu >= voll32 || a->m_daten >= voll32) {
        const quint64 z64Stelle = a->m_daten + cdNeu;
        anhaengen32(neu, sigEnde64);
        // The size field of the ZIP64 end record counts the bytes after its first 12: 56 - 12 =
        // 44.
        anhaengen64(neu, ende64Laenge - 12);
        anhaengen16(neu, 45);
        anhaengen16(neu, 45);
        anhaengen32(neu, 0);
        anhaengen32(neu, 0);
        anhaengen64(neu, e.anzahl);
        anhaengen64(neu, e.anzahl);
        anhaengen64(neu, cdNeu);
        anhaengen64(neu, a->m_daten);
        anhaengen32(neu, sigLocator64);
        // Locator: ZIP64 record on disk 0, at z64Stelle, one disk in total.
        anhaengen32(neu, 0);
        anhaengen64(neu, z64Stelle);
        anhaengen32(neu, 1);
    }
    anhaengen32(neu, sigEnde);
    // Classic record: this disk and the directory's disk are both 0, and counts and offsets are
    // capped at their maximum markers.
    anhaengen16(neu, 0);
    anhaengen16(neu, 0);
    anhaengen16(neu, quint16(std::min<quint64>(e.anzahl, voll16)));
    anhaengen16(neu, quint16(std::min<quint64>(e.anzahl, voll16)));
    anhaengen32(neu, quint32(std::min<quint64>(cdNeu, voll32)));
    anhaengen32(neu, quint32(std::min<quint64>(a->m_daten, voll32)));
    anhaengen16(neu, quint16(e.kommentar.size()));
    neu.append(e.kommentar);
    return a;
}

// If the file cannot be opened or holds no end record, the result carries no view and no error, so
// the caller's own open reports the problem.
ZipArchivZugang ZipArchivZugangSuchen(const QString& nativ) {
    ZipArchivZugang z;
    auto haupt = std::make_unique<NativeDatei>(nativ);
    if (!haupt->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return z; // whoever opens it says why not
    EndAngaben e;
    if (!endeLesen(*haupt, e))
        return z;
    std::vector<std::unique_ptr<QIODevice>> stuecke;
    const QFileInfo info(nativ);
    if (e.disk > 0) {
        // The pieces before the last: the name's extension replaced by "z01", "z02", ... in the
        // case of the name's own, else in the other case.
        const QString suffix = info.suffix();
        const QString stamm =
            suffix.isEmpty() ? nativ + u'.' : nativ.left(nativ.size() - suffix.size());
        const bool gross = !suffix.isEmpty() && suffix == suffix.toUpper();
        for (quint64 i = 1; i <= e.disk; ++i) {
            const QString nummer = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            QString name = stamm + (gross ? u'Z' : u'z') + nummer;
            // The other case is used only when the preferred name is missing and the other one
            // exists.
            if (const QString anders = stamm + (gross ? u'z' : u'Z') + nummer;
                !NativVorhanden(name) && NativVorhanden(anders))
                name = anders;
            auto stueck = std::make_unique<NativeDatei>(name);
            if (!stueck->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                // nichtGefunden tells a missing piece from one that exists but cannot be read.
                z.nichtGefunden = !NativVorhanden(name);
                z.fehler = QStringLiteral("Der Teil '") + QFileInfo(name).fileName() +
                           QStringLiteral("' des geteilten Archivs '") + info.fileName() +
                           (z.nichtGefunden ? QStringLiteral("' fehlt.")
                                            : QStringLiteral("' kann nicht gelesen werden."));
                return z;
            }
            stuecke.push_back(std::move(stueck));
            z.stuecke.append(name);
        }
    }
    // The last piece goes after the earlier ones, so the vector follows disk order.
    stuecke.push_back(std::move(haupt));
    z.stuecke.append(nativ);
    z.ansicht = ZipStueckAnsicht::aufbauen(std::move(stuecke));
    // For an unsplit file a null view only means a plain archive, not an error.
    if (!z.ansicht && e.disk > 0)
        z.fehler = QStringLiteral("Die Teile des geteilten Archivs '") + info.fileName() +
                   QStringLiteral("' passen nicht zusammen oder sind beschädigt.");
    return z;
}

ZipStueckGeraet::ZipStueckGeraet(std::unique_ptr<ZipStueckAnsicht> ansicht)
    : m_ansicht(std::move(ansicht)) {}

// Reads at the device's current pos(); lesen clips at the end, and a failed piece read gives -1.
qint64 ZipStueckGeraet::readData(char* ziel, qint64 laenge) {
    if (laenge <= 0)
        return 0;
    return m_ansicht->lesen(quint64(pos()), ziel, quint64(laenge));
}

// Null when a piece is missing or the pieces do not fit together, or when the opened device does
// not open. An archive without a view is read through NativeDatei.
std::unique_ptr<QIODevice> ZipLeseGeraet(const QString& nativ) {
    ZipArchivZugang z = ZipArchivZugangSuchen(nativ);
    if (!z.fehler.isEmpty())
        return {};
    std::unique_ptr<QIODevice> g;
    if (z.ansicht)
        g = std::make_unique<ZipStueckGeraet>(std::move(z.ansicht));
    else
        g = std::make_unique<NativeDatei>(nativ);
    if (!g->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return g;
}

namespace {

// The view as a read-only libzip source.
struct AnsichtQuelle {
    // Owns the view; the source frees this struct at ZIP_SOURCE_FREE.
    std::unique_ptr<ZipStueckAnsicht> ansicht;
    quint64 position = 0;
    zip_error_t fehler;
    AnsichtQuelle() { zip_error_init(&fehler); }
    ~AnsichtQuelle() { zip_error_fini(&fehler); }
};

zip_int64_t ansichtRueckruf(void* zustand, void* daten, zip_uint64_t laenge,
                            zip_source_cmd_t befehl) {
    auto& q = *static_cast<AnsichtQuelle*>(zustand);
    switch (befehl) {
    // The pieces are already open, so opening only rewinds the position.
    case ZIP_SOURCE_OPEN:
        q.position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 n = q.ansicht->lesen(q.position, static_cast<char*>(daten), laenge);
        if (n < 0) {
            // A failed read of a piece is reported as ZIP_ER_READ with EIO.
            zip_error_set(&q.fehler, ZIP_ER_READ, EIO);
            return -1;
        }
        q.position += quint64(n);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, daten, laenge, &q.fehler);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->size = q.ansicht->groesse();
        st->valid = ZIP_STAT_SIZE;
        return sizeof(*st);
    }
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t neu = zip_source_seek_compute_offset(q.position, q.ansicht->groesse(),
                                                               daten, laenge, &q.fehler);
        if (neu < 0)
            return -1;
        q.position = zip_uint64_t(neu);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return zip_int64_t(q.position);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&q.fehler, daten, laenge);
    case ZIP_SOURCE_FREE:
        delete &q;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Only read commands are listed, which keeps libzip from writing through this source.
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&q.fehler, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

// A missing piece becomes ZIP_ER_NOENT and any other split-archive problem ZIP_ER_INCONS, with the
// German text in meldung. ZIP_RDONLY is always added to the flags.
zip_t* ZipZumLesenOeffnen(const QString& nativ, int flags, int* zipFehler, QString* meldung) {
    if (meldung)
        meldung->clear();
    ZipArchivZugang z = ZipArchivZugangSuchen(nativ);
    if (!z.fehler.isEmpty()) {
        if (zipFehler)
            *zipFehler = z.nichtGefunden ? ZIP_ER_NOENT : ZIP_ER_INCONS;
        if (meldung)
            *meldung = z.fehler;
        return nullptr;
    }
    if (!z.ansicht)
        return zip_open(NativBytes(nativ).constData(), flags | ZIP_RDONLY, zipFehler);
    zip_error_t ze;
    zip_error_init(&ze);
    auto* q = new AnsichtQuelle;
    q->ansicht = std::move(z.ansicht);
    zip_t* za = nullptr;
    zip_source_t* quelle = zip_source_function_create(ansichtRueckruf, q, &ze);
    if (!quelle) {
        // The source was never created, so nothing else frees q.
        delete q;
    } else {
        za = zip_open_from_source(quelle, flags | ZIP_RDONLY, &ze);
        if (!za)
            zip_source_free(quelle); // frees q as well
    }
    if (!za && zipFehler)
        *zipFehler = zip_error_code_zip(&ze);
    zip_error_fini(&ze);
    return za;
}
