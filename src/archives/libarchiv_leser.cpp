#include "archives/libarchiv_leser.h"

#include "platform/fortschritt.h"
#include "platform/fremde_meldung.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"

#include <QDateTime>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <zlib.h>

namespace {

const QStringList TarEndungen = {".tar", ".tgz",    ".tar.gz", ".tbz2",    ".tbz", ".tar.bz2",
                                 ".txz", ".tar.xz", ".tzst",   ".tar.zst", ".7z"};
const QStringList EinzelEndungen = {".gz", ".bz2", ".xz", ".zst"};

bool EndetMit(const QString& pfad, const QStringList& endungen) {
    for (const QString& e : endungen)
        if (pfad.endsWith(e, Qt::CaseInsensitive))
            return true;
    return false;
}

// A single compressed file ("notes.txt.gz"), not a tarball.
bool IstEinzeln(const QString& pfad) {
    return !EndetMit(pfad, TarEndungen) && EndetMit(pfad, EinzelEndungen);
}

struct ArchivFrei {
    void operator()(archive* a) const { archive_read_free(a); }
};
using Leser = std::unique_ptr<archive, ArchivFrei>;

Leser Oeffnen(const QString& archiv, bool einzeln) {
    Leser a(archive_read_new());
    archive_read_support_filter_all(a.get());
    if (einzeln) {
        archive_read_support_format_raw(a.get());
    } else {
        archive_read_support_format_tar(a.get());
        archive_read_support_format_gnutar(a.get());
        archive_read_support_format_7zip(a.get());
    }
    if (archive_read_open_filename(a.get(), NativBytes(archiv).constData(), 1 << 16) != ARCHIVE_OK)
        return Leser(a.release()); // the caller reads the error from the first header
    return a;
}

QString Fehlertext(archive* a) {
    const char* text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("unbekannter Fehler");
}

// The member's path as the panes show it: "\" between folders, "./" and leading "/" dropped;
// empty for the archive's root itself.
QString MitgliedPfad(const char* roh) {
    QStringList teile;
    for (const QByteArray& teil : QByteArray(roh).split('/'))
        if (!teil.isEmpty() && teil != ".")
            teile.append(NameFuerWindows(NativText(teil)));
    return teile.join(u'\\');
}

// The one member of a single compressed file: its name without the compression's extension.
QString EinzelName(const QString& archiv) {
    QString name = archiv.mid(archiv.lastIndexOf(u'/') + 1);
    name.truncate(name.lastIndexOf(u'.'));
    return NameFuerWindows(name.isEmpty() ? QStringLiteral("daten") : name);
}

QString Zeit(time_t t) {
    const QDateTime z = QDateTime::fromSecsSinceEpoch(qint64(t)).toLocalTime();
    return ArchivZeitText(z.date().year(), z.date().month(), z.date().day(), z.time().hour(),
                          z.time().minute());
}

// Reads the member's data to its end: the bytes read, or -1 (error in the archive's state).
qint64 DatenLesen(archive* a, Fortschritt* fortschritt) {
    qint64 gelesen = 0;
    for (;;) {
        const void* block = nullptr;
        size_t groesse = 0;
        la_int64_t stelle = 0;
        const int r = archive_read_data_block(a, &block, &groesse, &stelle);
        if (r == ARCHIVE_EOF)
            return gelesen;
        if (r < ARCHIVE_WARN)
            return -1;
        gelesen = qMax(gelesen, qint64(stelle) + qint64(groesse));
        if (fortschritt && fortschritt->abgebrochen())
            return gelesen;
    }
}

// The next member's header; false at the end (r: ARCHIVE_EOF) or on an error.
bool NaechsterKopf(archive* a, archive_entry*& eintrag, int& r) {
    r = archive_read_next_header(a, &eintrag);
    return r == ARCHIVE_OK || r == ARCHIVE_WARN;
}

// The whole compressed stream read to its end, past the tarball's own end, so that every check
// of the compression (xz's and zstd's sums, bzip2's block sums) is made. Empty when sound.
QString StromPruefen(const QString& archiv, Fortschritt* fortschritt) {
    Leser a(archive_read_new());
    archive_read_support_filter_all(a.get());
    archive_read_support_format_raw(a.get());
    archive_entry* eintrag = nullptr;
    if (archive_read_open_filename(a.get(), NativBytes(archiv).constData(), 1 << 16) !=
            ARCHIVE_OK ||
        archive_read_next_header(a.get(), &eintrag) != ARCHIVE_OK ||
        DatenLesen(a.get(), fortschritt) < 0)
        return Fehlertext(a.get());
    return {};
}

// libarchive does not check gzip's CRC and length: zlib does, member after member.
QString GzipPruefen(const QString& archiv, Fortschritt* fortschritt) {
    const int fd = ::open(NativBytes(archiv).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    z_stream z{};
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
        if (n == 0) {
            if (imStrom)
                fehler = QStringLiteral("unexpected end of file");
            break;
        }
        z.next_in = reinterpret_cast<Bytef*>(ein.data());
        z.avail_in = uInt(n);
        while (z.avail_in > 0 && fehler.isEmpty()) {
            z.next_out = reinterpret_cast<Bytef*>(aus.data());
            z.avail_out = uInt(aus.size());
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

bool IstLibarchivName(const QString& pfad) {
    return EndetMit(pfad, TarEndungen) || EndetMit(pfad, EinzelEndungen);
}

int LibarchivLesen(const QString& archiv, ArchivTabelle& tabelle, Fortschritt* fortschritt,
                   QString* meldung) {
    tabelle.clear();
    const bool einzeln = IstEinzeln(archiv);
    const Leser a = Oeffnen(archiv, einzeln);
    archive_entry* eintrag = nullptr;
    int r = ARCHIVE_OK;
    while (NaechsterKopf(a.get(), eintrag, r)) {
        if (fortschritt && fortschritt->abgebrochen())
            return 0;
        if (archive_entry_filetype(eintrag) == AE_IFDIR)
            continue;
        ArchiveEntry e;
        e.path = einzeln ? EinzelName(archiv) : MitgliedPfad(archive_entry_pathname(eintrag));
        if (e.path.isEmpty())
            continue;
        if (archive_entry_size_is_set(eintrag)) {
            e.size = archive_entry_size(eintrag);
        } else {
            // A compressed stream keeps no size in front: counted by reading it.
            e.size = DatenLesen(a.get(), fortschritt);
            if (e.size < 0) {
                r = ARCHIVE_FATAL;
                break;
            }
        }
        e.packedSize = e.size;
        e.when = Zeit(archive_entry_mtime_is_set(eintrag) ? archive_entry_mtime(eintrag) : 0);
        const mode_t modus = archive_entry_perm(eintrag);
        if (!einzeln && !(modus & 0222))
            e.attributes += u'R';
        if (e.path.section(u'\\', -1).startsWith(u'.'))
            e.attributes += u'H';
        tabelle.append(e);
    }
    if (r == ARCHIVE_EOF)
        return 0;
    if (meldung)
        *meldung = FremdeMeldungMitDetail(QStringLiteral("Das Archiv kann nicht gelesen werden"),
                                          Fehlertext(a.get()));
    return 1;
}

QString LibarchivTesten(const QString& archiv, Fortschritt* fortschritt) {
    const bool einzeln = IstEinzeln(archiv);
    const Leser a = Oeffnen(archiv, einzeln);
    archive_entry* eintrag = nullptr;
    QString mitglied;
    int r = ARCHIVE_OK;
    while (NaechsterKopf(a.get(), eintrag, r)) {
        mitglied = einzeln ? EinzelName(archiv) : MitgliedPfad(archive_entry_pathname(eintrag));
        if (fortschritt)
            fortschritt->zeile(0, QStringLiteral("Prüfe '") + mitglied + u'\'');
        if (DatenLesen(a.get(), fortschritt) < 0) {
            r = ARCHIVE_FATAL;
            break;
        }
        if (fortschritt && fortschritt->abgebrochen())
            return {};
    }
    if (r == ARCHIVE_EOF) {
        // The members are whole; the compressed stream around them is checked to its end.
        QString strom;
        if (archiv.endsWith(QStringLiteral(".gz"), Qt::CaseInsensitive) ||
            archiv.endsWith(QStringLiteral(".tgz"), Qt::CaseInsensitive))
            strom = GzipPruefen(archiv, fortschritt);
        else if (!archiv.endsWith(QStringLiteral(".tar"), Qt::CaseInsensitive) &&
                 !archiv.endsWith(QStringLiteral(".7z"), Qt::CaseInsensitive))
            strom = StromPruefen(archiv, fortschritt);
        if (strom.isEmpty() || (fortschritt && fortschritt->abgebrochen()))
            return {};
        return FremdeMeldungMitDetail(QStringLiteral("Das Archiv ist beschädigt"), strom);
    }
    const QString wo = mitglied.isEmpty()
                           ? QStringLiteral("Das Archiv ist beschädigt")
                           : QStringLiteral("Das Archiv ist beschädigt, bei '") + mitglied + u'\'';
    return FremdeMeldungMitDetail(wo, Fehlertext(a.get()));
}
