/*
 * Lists and tests tarballs, 7z archives and single compressed files through libarchive.
 * LibarchivDurchgang is one pass over an archive: naechster fills a LibarchivKopf per member,
 * stueck hands out that member's data blocks, and the first error either one stores ends both for
 * good. A tar-type archive whose name does not end in .tar is fed in by an EntpackterStrom through
 * the lesen callback, with only the tar formats and no filter enabled. LibarchivLesen turns the
 * headers into table rows; LibarchivTesten reads every member's data, then checks the compression
 * around them to its end.
 */
#include "archives/libarchiv_leser.h"

#include "archives/libarchiv_strom.h"
#include "archives/libarchiv_zeichen.h"

#include "platform/fortschritt.h"
#include "platform/fremde_meldung.h"
#include "platform/native_namen.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <unistd.h>
#include <zlib.h>

namespace {

// A Komprimiert path is read with the raw format, so it yields exactly one member, named by
// EinzelName.
bool IstEinzeln(const QString& pfad) {
    return ArchivTypVon(pfad) == ArchivTyp::Komprimiert;
}

// The deleter for m_a, as a function pointer; ArchivFrei does the same job for the local Leser
// type.
void LeserFrei(archive* a) {
    archive_read_free(a);
}

struct ArchivFrei {
    void operator()(archive* a) const { archive_read_free(a); }
};
using Leser = std::unique_ptr<archive, ArchivFrei>;

// libarchive's text for the last error on a, with a fallback when it has none set.
QString Fehlertext(archive* a) {
    const char* text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("unbekannter Fehler");
}

// The member's path as the panes show it: "\\" between folders, "./" and leading "/" dropped;
// empty for the archive's root itself.
QString MitgliedPfad(const char* roh) {
    // A null name gives an empty path, and LibarchivLesen skips members with empty paths.
    if (!roh)
        return {};
    QByteArrayView bytes(roh);
    // Repeated prefixes go too, e.g. "././a/b" becomes "a/b".
    while (bytes.startsWith("./"))
        bytes = bytes.sliced(2);
    // Most names need no more than "/" turned into "\\".
    if (!bytes.isEmpty() && !bytes.startsWith('/') && !bytes.endsWith('/') &&
        !bytes.contains('\\') && !bytes.contains("//") && !bytes.contains("/./") &&
        !bytes.endsWith("/.") && bytes != ".")
        return NativText(bytes).replace(u'/', u'\\');
    // The slow path splits the raw name, dropping empty and "." parts, so "a//b/./c/" gives
    // "a\\b\\c", and makes each part a valid Windows name.
    QStringList teile;
    for (const QByteArray& teil : QByteArray(roh).split('/'))
        if (!teil.isEmpty() && teil != ".")
            teile.append(NameFuerWindows(NativText(teil)));
    return teile.join(u'\\');
}

// The one member of a single compressed file: its name without the compression's extension.
QString EinzelName(const QString& archiv) {
    // E.g. "/tmp/bericht.txt.xz" gives "bericht.txt"; a name like ".gz" truncates to empty and
    // becomes "daten".
    QString name = archiv.mid(archiv.lastIndexOf(u'/') + 1);
    name.truncate(name.lastIndexOf(u'.'));
    return NameFuerWindows(name.isEmpty() ? QStringLiteral("daten") : name);
}

// Member times as the lists show them, in local time. The offset to UTC is looked up once per
// quarter hour of UTC (zones change it only at such times), the date is arithmetic, and a minute
// already written is not written again: a large tarball's members mostly share a few minutes.
class ZeitTexte {
public:
    // t is seconds since the epoch in UTC; e.g. t = 1000 has viertel 1, so the offset is looked up
    // for second 900 and kept for t up to 1799.
    const QString& text(qint64 t) {
        const qint64 viertel = unten(t, 900);
        if (viertel != m_viertel) {
            m_viertel = viertel;
            m_versatz = QDateTime::fromSecsSinceEpoch(viertel * 900).offsetFromUtc();
        }
        const qint64 lokal = t + m_versatz;
        const qint64 minute = unten(lokal, 60);
        // Same local minute as the last call: the cached text is returned without formatting
        // again.
        if (minute == m_minute && !m_text.isEmpty())
            return m_text;
        m_minute = minute;
        // Days since 1970-01-01 to the civil date (proleptic Gregorian).
        const qint64 tage = unten(lokal, 86400);
        const qint64 sekunden = lokal - tage * 86400;
        const qint64 z = tage + 719468;
        const qint64 era = unten(z, 146097);
        const qint64 doe = z - era * 146097;
        const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const qint64 mp = (5 * doy + 2) / 153;
        const int tag = int(doy - (153 * mp + 2) / 5 + 1);
        const int monat = int(mp < 10 ? mp + 3 : mp - 9);
        const int jahr = int(yoe + era * 400 + (monat <= 2 ? 1 : 0));
        m_text = ArchivZeitText(jahr, monat, tag, int(sekunden / 3600), int(sekunden % 3600 / 60));
        return m_text;
    }

private:
    // Floor division, so times before 1970 round down: unten(-1, 60) is -1 where -1 / 60 would be
    // 0.
    static qint64 unten(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

    // Sentinels no real time reaches, so the first call always looks up the offset and formats.
    qint64 m_viertel = std::numeric_limits<qint64>::min();
    qint64 m_minute = std::numeric_limits<qint64>::min();
    int m_versatz = 0;
    QString m_text;
};

// Reads the member's data to its end: the bytes it holds, or -1 on damage.
qint64 DatenLesen(LibarchivDurchgang& d, Fortschritt* fortschritt) {
    // The result is the highest end of any block, not a sum, since a block comes with its own
    // offset. A cancel returns what was reached so far.
    qint64 ende = 0;
    const char* daten = nullptr;
    qint64 laenge = 0, stelle = 0;
    while (d.stueck(daten, laenge, stelle)) {
        ende = qMax(ende, stelle + laenge);
        if (fortschritt && fortschritt->abgebrochen())
            return ende;
    }
    return d.fehler().isEmpty() ? ende : -1;
}

// The whole compressed stream read to its end, past the tarball's own end, so that every check
// of the compression (xz's and zstd's sums, bzip2's block sums) is made. Empty when sound.
QString StromPruefen(const QString& archiv, Fortschritt* fortschritt) {
    // The raw format reads the decompressed stream as one entry and ignores the tar structure
    // inside, so every byte up to the stream's end passes its checks.
    Leser a(archive_read_new());
    archive_read_support_filter_all(a.get());
    archive_read_support_format_raw(a.get());
    archive_entry* eintrag = nullptr;
    if (archive_read_open_filename(a.get(), NativBytes(archiv).constData(), 1 << 16) !=
            ARCHIVE_OK ||
        archive_read_next_header(a.get(), &eintrag) != ARCHIVE_OK)
        return Fehlertext(a.get());
    for (;;) {
        const void* block = nullptr;
        size_t groesse = 0;
        la_int64_t stelle = 0;
        const int r = archive_read_data_block(a.get(), &block, &groesse, &stelle);
        // A cancel returns empty, the same as a sound stream.
        if (r == ARCHIVE_EOF || (fortschritt && fortschritt->abgebrochen()))
            return {};
        // Only failures below ARCHIVE_WARN count; warnings go on reading.
        if (r < ARCHIVE_WARN)
            return Fehlertext(a.get());
    }
}

// libarchive does not check gzip's CRC and length: zlib does, member after member. A cut end
// counts only with endeZaehlt.
QString GzipPruefen(const QString& archiv, Fortschritt* fortschritt, bool endeZaehlt = true) {
    // The file is read with plain POSIX calls in 64 KiB pieces, and the inflated bytes are thrown
    // away.
    const int fd = ::open(NativBytes(archiv).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    z_stream z{};
    // Window bits 15 plus 16 make zlib expect a gzip header and check the CRC and length in its
    // trailer.
    inflateInit2(&z, 15 + 16);
    QByteArray ein(1 << 16, Qt::Uninitialized), aus(1 << 16, Qt::Uninitialized);
    QString fehler;
    bool imStrom = false;
    for (;;) {
        const ssize_t n = ::read(fd, ein.data(), size_t(ein.size()));
        if (n < 0) {
            fehler = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        // At the end of input, imStrom is true only when a member began and its Z_STREAM_END has
        // not come, i.e. the file is cut.
        if (n == 0) {
            if (imStrom && endeZaehlt)
                fehler = QStringLiteral("unexpected end of file");
            break;
        }
        z.next_in = reinterpret_cast<Bytef*>(ein.data());
        z.avail_in = uInt(n);
        while (z.avail_in > 0 && fehler.isEmpty()) {
            z.next_out = reinterpret_cast<Bytef*>(aus.data());
            z.avail_out = uInt(aus.size());
            // Set before each inflate call, so leftover input after a member's end counts as a new
            // member and must be valid gzip.
            imStrom = true;
            const int r = inflate(&z, Z_NO_FLUSH);
            if (r == Z_STREAM_END) {
                // Another member may follow (concatenated gzip files).
                imStrom = false;
                inflateReset(&z);
            } else if (r != Z_OK && r != Z_BUF_ERROR) {
                fehler = QString::fromUtf8(z.msg ? z.msg : "data error");
            }
        }
        if (!fehler.isEmpty() || (fortschritt && fortschritt->abgebrochen()))
            break;
    }
    inflateEnd(&z);
    ::close(fd);
    return fehler;
}

} // namespace

// Only names ending in .gz or .tgz are checked, with a cut end not counted; any other name gives
// an empty result.
QString LibarchivGzipSchaden(const QString& archivNativ, Fortschritt* fortschritt) {
    const bool gzip = archivNativ.endsWith(QStringLiteral(".gz"), Qt::CaseInsensitive) ||
                      archivNativ.endsWith(QStringLiteral(".tgz"), Qt::CaseInsensitive);
    return gzip ? GzipPruefen(archivNativ, fortschritt, false) : QString();
}

bool IstLibarchivName(const QString& pfad) {
    return IstLibarchivTyp(ArchivTypVon(pfad));
}

// Three setups: a single compressed file with all filters and the raw format; a tar-type name not
// ending in .tar through m_strom; anything else from the file in 128 KiB blocks with all filters,
// tar, gnutar and 7z.
LibarchivDurchgang::LibarchivDurchgang(const QString& archivNativ)
    : m_a(archive_read_new(), LeserFrei), m_archiv(archivNativ),
      m_einzeln(IstEinzeln(archivNativ)) {
    const LibarchivZeichen utf8;
    archive* a = m_a.get();
    if (m_einzeln) {
        archive_read_support_filter_all(a);
        archive_read_support_format_raw(a);
    } else if (ArchivTypVon(archivNativ) == ArchivTyp::Tar &&
               !archivNativ.endsWith(QStringLiteral(".tar"), Qt::CaseInsensitive)) {
        m_strom = std::make_unique<EntpackterStrom>(archivNativ);
        archive_read_support_format_tar(a);
        archive_read_support_format_gnutar(a);
        archive_read_open(a, this, nullptr, &LibarchivDurchgang::lesen, nullptr);
        return;
    } else {
        archive_read_support_filter_all(a);
        archive_read_support_format_tar(a);
        archive_read_support_format_gnutar(a);
        archive_read_support_format_7zip(a);
    }
    // An error here shows at the first header.
    archive_read_open_filename(a, NativBytes(archivNativ).constData(), 1 << 17);
}

LibarchivDurchgang::~LibarchivDurchgang() = default;

// libarchive reads from the returned pointer until the next call, so m_stueck keeps the piece
// alive. An empty piece with no error returns 0 and ends the input; with an error it is -1.
la_ssize_t LibarchivDurchgang::lesen(archive* a, void* selbst, const void** puffer) {
    auto* d = static_cast<LibarchivDurchgang*>(selbst);
    d->m_stueck = d->m_strom->naechstes();
    *puffer = d->m_stueck.constData();
    if (d->m_stueck.isEmpty()) {
        const QString fehler = d->m_strom->fehler();
        if (!fehler.isEmpty()) {
            archive_set_error(a, EIO, "%s", fehler.toUtf8().constData());
            return -1;
        }
    }
    return d->m_stueck.size();
}

// Only when the data come through m_strom: that stream is read to its end, its damage text goes
// into schaden, and true is returned. Otherwise false, so the caller picks another check.
bool LibarchivDurchgang::strom(QString& schaden) {
    if (!m_strom)
        return false;
    schaden = m_strom->bisEnde();
    return true;
}

// Once m_fehler is set, every later call returns false without touching libarchive.
bool LibarchivDurchgang::naechster(LibarchivKopf& kopf) {
    const LibarchivZeichen utf8;
    if (!m_fehler.isEmpty())
        return false;
    archive_entry* e = nullptr;
    const int r = archive_read_next_header(m_a.get(), &e);
    if (r == ARCHIVE_EOF)
        return false;
    if (r < ARCHIVE_WARN) {
        m_fehler = Fehlertext(m_a.get());
        return false;
    }
    kopf = {};
    // 7z and pax keep names as Unicode, which libarchive would give in the locale's encoding
    // (with "?" for what a C locale cannot hold): they are taken as UTF-8. Other tarballs keep
    // bytes, taken as they are.
    const int format = archive_format(m_a.get()) & ARCHIVE_FORMAT_BASE_MASK;
    // The pax variants are compared with the full format code, not the masked one.
    const bool unicode = format == ARCHIVE_FORMAT_7ZIP ||
                         archive_format(m_a.get()) == ARCHIVE_FORMAT_TAR_PAX_INTERCHANGE ||
                         archive_format(m_a.get()) == ARCHIVE_FORMAT_TAR_PAX_RESTRICTED;
    // Takes the preferred kind of name and falls back to the other when it is null.
    const auto text = [unicode, e](const char* (*roh)(archive_entry*),
                                   const char* (*utf8)(archive_entry*)) {
        const char* t = unicode ? utf8(e) : roh(e);
        return t ? t : unicode ? roh(e) : utf8(e);
    };
    const char* roh = text(archive_entry_pathname, archive_entry_pathname_utf8);
    // Tested on the raw name, because MitgliedPfad drops the leading "/".
    kopf.absolut = !m_einzeln && roh && roh[0] == '/';
    kopf.pfad = m_einzeln ? EinzelName(m_archiv) : MitgliedPfad(roh);
    // -1 when the header holds no size, as for the raw format's one member.
    kopf.groesse = archive_entry_size_is_set(e) ? qint64(archive_entry_size(e)) : -1;
    kopf.zeitGueltig = archive_entry_mtime_is_set(e);
    if (kopf.zeitGueltig)
        kopf.zeit = {archive_entry_mtime(e), archive_entry_mtime_nsec(e)};
    kopf.modus = m_einzeln ? 0644 : archive_entry_perm(e);
    // A hard link is checked before the file type and returns at once. Its target is in pane form,
    // so it matches the paths in the table.
    if (const char* hart = text(archive_entry_hardlink, archive_entry_hardlink_utf8)) {
        kopf.art = LibarchivKopf::HarteVerknuepfung;
        kopf.linkZiel = MitgliedPfad(hart);
        return true;
    }
    switch (archive_entry_filetype(e)) {
    case AE_IFREG:
        kopf.art = LibarchivKopf::Datei;
        break;
    case AE_IFDIR:
        kopf.art = LibarchivKopf::Ordner;
        break;
    case AE_IFLNK: {
        kopf.art = LibarchivKopf::Verknuepfung;
        const char* ziel = text(archive_entry_symlink, archive_entry_symlink_utf8);
        kopf.linkZiel = ziel ? NativText(ziel) : QString();
        break;
    }
    default:
        // A single compressed file's one member has no type of its own.
        kopf.art = m_einzeln ? LibarchivKopf::Datei : LibarchivKopf::Anderes;
        break;
    }
    return true;
}

// An error is stored in m_fehler, so it also stops naechster.
bool LibarchivDurchgang::stueck(const char*& daten, qint64& laenge, qint64& stelle) {
    const void* block = nullptr;
    size_t groesse = 0;
    la_int64_t wo = 0;
    const int r = archive_read_data_block(m_a.get(), &block, &groesse, &wo);
    if (r == ARCHIVE_EOF)
        return false;
    if (r < ARCHIVE_WARN) {
        m_fehler = Fehlertext(m_a.get());
        return false;
    }
    daten = static_cast<const char*>(block);
    laenge = qint64(groesse);
    stelle = qint64(wo);
    return true;
}

// Returns 0 on success or cancel; 1 on a read error, with the text in meldung when given. Folders
// and empty paths make no row.
int LibarchivLesen(const QString& archiv, ArchivTabelle& tabelle, Fortschritt* fortschritt,
                   QString* meldung) {
    tabelle.clear();
    LibarchivDurchgang d(archiv);
    LibarchivKopf kopf;
    // Hard links show the size of the member they share data with (found when one appears).
    QHash<QString, qsizetype> stellen;
    ZeitTexte zeiten;
    while (d.naechster(kopf)) {
        if (fortschritt && fortschritt->abgebrochen())
            return 0;
        if (kopf.art == LibarchivKopf::Ordner || kopf.pfad.isEmpty())
            continue;
        ArchiveEntry e;
        e.path = kopf.pfad;
        // The data are read here, before the next header; an error breaks off, and d.fehler then
        // makes the result 1.
        if (kopf.groesse < 0) {
            // A compressed stream keeps no size in front: counted by reading it.
            kopf.groesse = DatenLesen(d, fortschritt);
            if (kopf.groesse < 0)
                break;
        }
        e.size = kopf.groesse;
        // The path index is built only at the first such link, from the rows so far, and is then
        // kept up to date. A later row with the same path replaces the earlier one in it, and a
        // target that comes after the link leaves the size at 0.
        if (kopf.art == LibarchivKopf::HarteVerknuepfung && e.size == 0) {
            if (stellen.isEmpty())
                for (qsizetype i = 0; i < tabelle.size(); ++i)
                    stellen.insert(tabelle[i].path, i);
            if (const auto it = stellen.constFind(kopf.linkZiel); it != stellen.cend())
                e.size = tabelle[*it].size;
        }
        // No member's compressed size is known, so the packed size repeats the size.
        e.packedSize = e.size;
        // A member without a time shows the epoch in local time.
        e.when = zeiten.text(kopf.zeitGueltig ? qint64(kopf.zeit.tv_sec) : 0);
        // R when the mode has no write bit for owner, group or others; H for a name starting with
        // ".".
        if (!(kopf.modus & 0222))
            e.attributes += u'R';
        if (NameTeil(QStringView(e.path)).startsWith(u'.'))
            e.attributes += u'H';
        if (!stellen.isEmpty())
            stellen.insert(e.path, tabelle.size());
        tabelle.append(e);
    }
    if (d.fehler().isEmpty())
        return 0;
    if (meldung)
        *meldung = FremdeMeldungMitDetail(QStringLiteral("Das Archiv kann nicht gelesen werden"),
                                          d.fehler());
    return 1;
}

// Returns empty on success or cancel, else the damage text; *geprueft counts members read whole.
QString LibarchivTesten(const QString& archiv, Fortschritt* fortschritt, int* geprueft) {
    int ganz = 0;
    if (!geprueft)
        geprueft = &ganz;
    *geprueft = 0;
    LibarchivDurchgang d(archiv);
    LibarchivKopf kopf;
    QString mitglied;
    while (d.naechster(kopf)) {
        mitglied = kopf.pfad;
        if (fortschritt)
            fortschritt->zeile(0, QStringLiteral("Prüfe '") + mitglied + u'\'');
        if (DatenLesen(d, fortschritt) < 0)
            break;
        if (fortschritt && fortschritt->abgebrochen())
            return {};
        ++*geprueft;
    }
    // The whole check order: gzip names go through zlib, a stream read through m_strom is read to
    // its end, and other names except .tar and .7z get a raw libarchive pass.
    if (d.fehler().isEmpty()) {
        // The members are whole; the compressed stream around them is checked to its end.
        QString strom;
        if (archiv.endsWith(QStringLiteral(".gz"), Qt::CaseInsensitive) ||
            archiv.endsWith(QStringLiteral(".tgz"), Qt::CaseInsensitive))
            strom = GzipPruefen(archiv, fortschritt);
        else if (!d.strom(strom) && !archiv.endsWith(QStringLiteral(".tar"), Qt::CaseInsensitive) &&
                 !archiv.endsWith(QStringLiteral(".7z"), Qt::CaseInsensitive))
            strom = StromPruefen(archiv, fortschritt);
        if (strom.isEmpty() || (fortschritt && fortschritt->abgebrochen()))
            return {};
        return FremdeMeldungMitDetail(QStringLiteral("Das Archiv ist beschädigt"), strom);
    }
    // mitglied is empty when the very first header failed.
    const QString wo = mitglied.isEmpty()
                           ? QStringLiteral("Das Archiv ist beschädigt")
                           : QStringLiteral("Das Archiv ist beschädigt, bei '") + mitglied + u'\'';
    return FremdeMeldungMitDetail(wo, d.fehler());
}
