/*
 * Packs a list of files into a GNU tar stream compressed with gzip, xz or zstd, or into an LZMA2
 * 7z archive, through libarchive's writer. LibarchivPacken checks the order, lets PackenBeginnen
 * collect the files, and writes each member with MitgliedSchreiben under a scratch name beside the
 * target. It then appends the old archive's members that no new name replaces, through
 * AlteMitgliederKopieren, which shares the set of stored names with the writing loop. Only after
 * archive_write_close and an fsync in Sichern is the scratch file renamed over the target; every
 * earlier exit goes through one lambda that deletes it and drops its crash-cleanup record.
 */
#include "archives/libarchiv_packen.h"

#include "archives/libarchiv_zeichen.h"
#include "archives/pack_sammler.h"
#include "common/temp_ordner.h"
#include "platform/fortschritt.h"
#include "platform/fremde_meldung.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/zwischen_journal.h"

#include <QFileInfo>
#include <QSet>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// archive_write_free also closes a writer that is still open, so every early return here releases
// it.
struct SchreiberFrei {
    void operator()(archive* a) const { archive_write_free(a); }
};
using Schreiber = std::unique_ptr<archive, SchreiberFrei>;

// The reader counterpart, used for the old archive that AlteMitgliederKopieren reads.
struct LeserFrei {
    void operator()(archive* a) const { archive_read_free(a); }
};

struct EintragFrei {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using Eintrag = std::unique_ptr<archive_entry, EintragFrei>;

// libarchive's last message for a; the fallback covers a null message.
QString Fehlertext(archive* a) {
    const char* text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("unbekannter Fehler");
}

// The writer for the format at the level 0..3.
Schreiber SchreiberFuer(const QString& format, int stufe) {
    Schreiber a(archive_write_new());
    // Each row maps levels 0..3 to that compressor's own level string, from fast to small.
    static const char* const gzip[] = {"1", "3", "6", "9"};
    static const char* const xz[] = {"0", "3", "6", "9"};
    static const char* const zstd[] = {"1", "3", "9", "19"};
    static const char* const sieben[] = {"1", "3", "6", "9"};
    // Levels outside 0..3 are clamped: stufe 7 packs a .tar.zst at "19", and stufe -1 packs it at
    // "1".
    stufe = std::clamp(stufe, 0, 3);
    // 7z compresses inside the format, so no filter is added; the options are addressed to the
    // module "7zip".
    if (format == u"7Z") {
        archive_write_set_format_7zip(a.get());
        archive_write_set_format_option(a.get(), "7zip", "compression", "lzma2");
        archive_write_set_format_option(a.get(), "7zip", "compression-level", sieben[stufe]);
        return a;
    }
    // Every other format is a GNU tar stream with one filter. Anything not TAR.GZ or TAR.XZ gets
    // zstd, so the caller must have passed IstLibarchivPackFormat.
    archive_write_set_format_gnutar(a.get());
    if (format == u"TAR.GZ") {
        archive_write_add_filter_gzip(a.get());
        // A null module name offers the option to every filter that knows it; only one is set
        // here.
        archive_write_set_filter_option(a.get(), nullptr, "compression-level", gzip[stufe]);
    } else if (format == u"TAR.XZ") {
        archive_write_add_filter_xz(a.get());
        archive_write_set_filter_option(a.get(), nullptr, "compression-level", xz[stufe]);
    } else {
        archive_write_add_filter_zstd(a.get());
        archive_write_set_filter_option(a.get(), nullptr, "compression-level", zstd[stufe]);
    }
    return a;
}

// The name of a member: its bytes, for 7z as UTF-8 where they are UTF-8.
void NameSetzen(archive_entry* e, const QByteArray& name, bool sieben) {
    // The UTF-8 round trip holds only for valid UTF-8, because invalid bytes come back as
    // replacement characters. Such a 7z name, and every tar name, goes in as raw bytes.
    if (sieben && QString::fromUtf8(name).toUtf8() == name)
        archive_entry_update_pathname_utf8(e, name.constData());
    else
        archive_entry_copy_pathname(e, name.constData());
}

// The name a member is stored under: "/" between folders, a folder with a trailing "/".
QByteArray GespeicherterName(const PackDatei& d) {
    // Leading slashes are stripped, so no member is stored as absolute: "/etc/x" becomes "etc/x".
    // The folder slash is added later in MitgliedSchreiben, so the name set in LibarchivPacken
    // holds names without it.
    QByteArray name = NativBytes(d.relativ);
    while (name.startsWith('/'))
        name.remove(0, 1);
    return name;
}

// One file, folder or link into the archive; empty or the reason it failed.
QString MitgliedSchreiben(archive* a, const PackDatei& d, const QByteArray& name, bool sieben,
                          Fortschritt& f) {
    // lstat rather than stat, so a symbolic link is archived as a link and not as its target.
    const QByteArray pfad = NativBytes(d.nativ);
    struct stat st;
    if (::lstat(pfad.constData(), &st) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    Eintrag e(archive_entry_new());
    // Mode, owner and times come from this stat; for a regular file they are refreshed below from
    // the opened descriptor.
    archive_entry_copy_stat(e.get(), &st);
    NameSetzen(e.get(), d.ordner ? name + '/' : name, sieben);
    if (d.ordner) {
        // A folder's st_size is filesystem space and not data; size 0 keeps the writer from
        // expecting bytes.
        archive_entry_set_size(e.get(), 0);
        return archive_write_header(a, e.get()) == ARCHIVE_OK ? QString() : Fehlertext(a);
    }
    if (S_ISLNK(st.st_mode)) {
        // readlink writes no terminator, so the result is cut to n bytes before it is used as a C
        // string.
        QByteArray ziel(4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(pfad.constData(), ziel.data(), size_t(ziel.size()));
        if (n < 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        ziel.truncate(n);
        // As bytes: 7z keeps a link's target as the member's data, which its writer takes from
        // the locale's form (none in a C locale for a UTF-8 target set as such).
        archive_entry_copy_symlink(e.get(), ziel.constData());
        // A link carries no data of its own here, so the header announces none.
        archive_entry_set_size(e.get(), 0);
        return archive_write_header(a, e.get()) == ARCHIVE_OK ? QString() : Fehlertext(a);
    }
    const int fd = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // The path may have changed since lstat, so fstat checks what was actually opened, and its
    // values replace those in the header.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return QStringLiteral("keine gewöhnliche Datei");
    }
    archive_entry_copy_stat(e.get(), &st);
    NameSetzen(e.get(), name, sieben);
    QString fehler;
    // A failed header leaves fehler set, which skips the copy loop; the descriptor is still closed
    // below.
    if (archive_write_header(a, e.get()) != ARCHIVE_OK)
        fehler = Fehlertext(a);
    // Exactly the size the header announced, even when the file changes meanwhile.
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    // rest counts down from the size in the header. A file that grew is cut at that size and one
    // that shrank is an error. A cancel leaves the loop with fehler empty, so the caller must
    // check abgebrochen().
    for (qint64 rest = st.st_size; fehler.isEmpty() && rest > 0 && !f.abgebrochen();) {
        const ssize_t n = ::read(fd, puffer.data(), size_t(std::min<qint64>(rest, puffer.size())));
        if (n < 0) {
            fehler = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        if (n == 0) {
            fehler = QStringLiteral("die Datei wurde während des Packens kürzer");
            break;
        }
        // A short write records libarchive's message, and the loop ends at its next test of
        // fehler.
        if (archive_write_data(a, puffer.constData(), size_t(n)) != n)
            fehler = Fehlertext(a);
        rest -= n;
    }
    ::close(fd);
    return fehler;
}

// The members of the old archive at the target that no new member replaces, copied as they
// are; empty or the reason it failed.
QString AlteMitgliederKopieren(archive* a, const QString& archiv, const QSet<QByteArray>& neue,
                               Fortschritt& f) {
    // The existing target is read with every filter and with the tar and 7z formats this packer
    // writes.
    std::unique_ptr<archive, LeserFrei> alt(archive_read_new());
    archive_read_support_filter_all(alt.get());
    archive_read_support_format_tar(alt.get());
    archive_read_support_format_gnutar(alt.get());
    archive_read_support_format_7zip(alt.get());
    if (archive_read_open_filename(alt.get(), NativBytes(archiv).constData(), 1 << 17) !=
        ARCHIVE_OK)
        return Fehlertext(alt.get());
    archive_entry* e = nullptr;
    for (;;) {
        const int r = archive_read_next_header(alt.get(), &e);
        if (r == ARCHIVE_EOF)
            return {};
        // Warnings are accepted; only ARCHIVE_FAILED and ARCHIVE_FATAL stop the copy.
        if (r < ARCHIVE_WARN)
            return Fehlertext(alt.get());
        // A cancel returns empty; LibarchivPacken tests abgebrochen() before it looks at the text.
        if (f.abgebrochen())
            return {};
        QByteArray name(archive_entry_pathname(e) ? archive_entry_pathname(e) : "");
        // Names are normalised to match the new ones: "./docs/" becomes "docs", which the packed
        // folder "docs/" replaces.
        while (name.startsWith("./"))
            name.remove(0, 2);
        while (name.endsWith('/'))
            name.chop(1);
        if (neue.contains(name))
            continue;
        // The reader's entry is written unchanged, keeping the old member's type, mode, times and
        // link target.
        if (archive_write_header(a, e) != ARCHIVE_OK)
            return Fehlertext(a);
        const void* block = nullptr;
        size_t groesse = 0;
        la_int64_t stelle = 0;
        // Data passes block by block in order; the block offsets are not handed to the writer.
        for (int d;
             (d = archive_read_data_block(alt.get(), &block, &groesse, &stelle)) != ARCHIVE_EOF;) {
            if (d < ARCHIVE_WARN)
                return Fehlertext(alt.get());
            if (archive_write_data(a, block, groesse) != la_ssize_t(groesse))
                return Fehlertext(a);
        }
    }
}

// Makes the written scratch file durable and records it as complete.
bool Sichern(const QByteArray& temp, quint64 eintrag) {
    // libarchive has closed the file by now, so it is reopened for fsync. Only after a successful
    // fsync is the descriptor passed to ZwischenVollstaendigAus.
    const int fd = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    if (ok)
        ZwischenVollstaendigAus(eintrag, fd);
    ::close(fd);
    return ok;
}

} // namespace

bool IstLibarchivPackFormat(const QString& format) {
    return format == u"TAR.GZ" || format == u"TAR.XZ" || format == u"TAR.ZST" || format == u"7Z";
}

QString LibarchivPackFormat(const QString& ziel) {
    static const QList<std::pair<const char*, const char*>> endungen = {
        {".tar.gz", "TAR.GZ"},   {".tgz", "TAR.GZ"},   {".tar.xz", "TAR.XZ"}, {".txz", "TAR.XZ"},
        {".tar.zst", "TAR.ZST"}, {".tzst", "TAR.ZST"}, {".7z", "7Z"}};
    // The first suffix that matches in any case wins: "Save.TGZ" gives "TAR.GZ", and "notes.gz"
    // gives empty.
    for (const auto& [endung, format] : endungen)
        if (ziel.endsWith(QLatin1String(endung), Qt::CaseInsensitive))
            return QString::fromLatin1(format);
    return {};
}

PackErgebnis LibarchivPacken(const PackAuftrag& auftrag, Fortschritt& fortschritt) {
    const LibarchivZeichen utf8;
    PackErgebnis e;
    // Refusals return before any scratch file exists, so there is nothing to remove.
    const auto ablehnen = [&e](const QString& text) {
        e.art = PackErgebnis::Art::Abgelehnt;
        e.meldungen.append(text);
        return e;
    };
    const QString& format = auftrag.format;
    if (!IstLibarchivPackFormat(format))
        return ablehnen(QStringLiteral("Das Format '") + format +
                        QStringLiteral("' kann nicht gepackt werden."));
    if (auftrag.sfx || !auftrag.volumenText.isEmpty() || auftrag.verschieben)
        return ablehnen(format + QStringLiteral("-Archive können hier weder selbstentpackend "
                                                "noch in Teilen erstellt, noch kann in sie "
                                                "verschoben werden."));
    // When PackenBeginnen returns nothing it has already filled e, which is returned as it is.
    const std::optional<PackBeginn> beginn = PackenBeginnen(auftrag, fortschritt, e);
    if (!beginn)
        return e;
    const QString& archiv = beginn->archiv;
    const QList<PackDatei>& dateien = beginn->dateien;

    // The scratch file is recorded before it exists and goes on any failure.
    const QByteArray temp = NativBytes(FreierNameNeben(archiv, QString()));
    const QByteArray ziel = NativBytes(archiv);
    // The record is made before the writer creates the file, so a crash at any later point leaves
    // it for the cleanup. Because the file lies beside the target, the final rename stays on one
    // filesystem.
    const quint64 eintrag = ZwischenEintragen(AT_FDCWD, temp, ziel);
    // Every failure from here on deletes the scratch file, drops the record and sets the kind; a
    // cancel passes an empty text and adds no message.
    const auto scheitern = [&](PackErgebnis::Art art, const QString& text) {
        ::unlink(temp.constData());
        ZwischenAustragen(eintrag);
        e.art = art;
        if (!text.isEmpty())
            e.meldungen.append(text);
        return e;
    };
    const bool sieben = format == u"7Z";
    Schreiber a = SchreiberFuer(format, auftrag.stufe);
    if (archive_write_open_filename(a.get(), temp.constData()) != ARCHIVE_OK)
        return scheitern(PackErgebnis::Art::Fehlgeschlagen,
                         FremdeMeldungMitDetail(QStringLiteral("Das Archiv kann nicht angelegt "
                                                               "werden"),
                                                Fehlertext(a.get())));
    QSet<QByteArray> namen;
    fortschritt.maximum(dateien.size());
    qint64 nr = 0;
    for (const PackDatei& d : std::as_const(dateien)) {
        const QByteArray name = GespeicherterName(d);
        // Empty names (slashes only) and repeats are skipped and the first one wins: "/a" and "a"
        // both store as "a". Skipped files do not advance the progress value, so it can end below
        // the maximum.
        if (name.isEmpty() || namen.contains(name))
            continue;
        namen.insert(name);
        fortschritt.zeile(1, QStringLiteral("Komprimiere '") + d.relativ + u'\'');
        const QString fehler = MitgliedSchreiben(a.get(), d, name, sieben, fortschritt);
        // A cancel is tested before the error, because a cancelled copy returns an empty error
        // with the member cut short.
        if (fortschritt.abgebrochen())
            return scheitern(PackErgebnis::Art::Abgebrochen, {});
        if (!fehler.isEmpty())
            return scheitern(PackErgebnis::Art::Fehlgeschlagen,
                             FremdeMeldungMitDetail(QStringLiteral("Die Datei '") + d.relativ +
                                                        QStringLiteral("' kann nicht gepackt "
                                                                       "werden"),
                                                    fehler));
        // Only files are reported as packed; folders become members but are not listed.
        if (!d.ordner)
            e.gepackt.append(d.nativ);
        fortschritt.wert(++nr);
    }
    // Old members follow the new ones, and namen decides which of them are replaced.
    if (NativVorhanden(archiv)) {
        const QString fehler = AlteMitgliederKopieren(a.get(), archiv, namen, fortschritt);
        if (fortschritt.abgebrochen())
            return scheitern(PackErgebnis::Art::Abgebrochen, {});
        if (!fehler.isEmpty())
            return scheitern(PackErgebnis::Art::Fehlgeschlagen,
                             FremdeMeldungMitDetail(QStringLiteral("Das vorhandene Archiv '") +
                                                        auftrag.archiv +
                                                        QStringLiteral("' kann nicht gelesen "
                                                                       "werden; es wurde nichts "
                                                                       "gepackt"),
                                                    fehler));
    }
    // Closing flushes the compressor's remaining output; only after that, and after the fsync, is
    // the file complete.
    if (archive_write_close(a.get()) != ARCHIVE_OK || !Sichern(temp, eintrag))
        return scheitern(PackErgebnis::Art::Fehlgeschlagen,
                         FremdeMeldungMitDetail(QStringLiteral("Das Archiv kann nicht "
                                                               "geschrieben werden"),
                                                Fehlertext(a.get())));
    // rename replaces the target in one step, so the old archive stays whole until then; the
    // record is dropped only after success.
    if (::rename(temp.constData(), ziel.constData()) != 0)
        return scheitern(PackErgebnis::Art::Fehlgeschlagen,
                         QString::fromLocal8Bit(std::strerror(errno)));
    ZwischenAustragen(eintrag);
    return e;
}
