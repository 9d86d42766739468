/*
 * Gives libzip a function source for an archive on disk. Reads use pread on the existing file at a
 * tracked position. Writes go to a ZwischenDatei created at BEGIN_WRITE, which is flushed and
 * published over the path at COMMIT_WRITE or discarded at ROLLBACK_WRITE. The ArchivDatei is
 * allocated by ZipZumSchreibenOeffnen, belongs to the source once the source is created, and
 * deletes itself at ZIP_SOURCE_FREE. Failures are recorded in its zip_error_t and handed to libzip
 * on ZIP_SOURCE_ERROR.
 */
#include "archives/zip_sicher.h"

#include "platform/datei_daten.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The archive file as a libzip source: read from the old file, written into a ZwischenDatei.
struct ArchivDatei {
    // Native path bytes, used for stat, open, unlink and publishing the new file.
    QByteArray pfad;
    // Read descriptor of the old archive; -1 while it is not open.
    int lesen = -1;
    zip_uint64_t position = 0;
    zip_uint64_t groesse = 0;
    ZwischenDatei neu;
    // Last failure, which libzip fetches through ZIP_SOURCE_ERROR.
    zip_error_t fehler;

    ArchivDatei() { zip_error_init(&fehler); }
    ~ArchivDatei() {
        if (lesen >= 0)
            ::close(lesen);
        zip_error_fini(&fehler);
    }

    // Records the error and returns -1, the value by which a source callback tells libzip it
    // failed.
    zip_int64_t systemFehler(int art, int nummer) {
        zip_error_set(&fehler, art, nummer);
        return -1;
    }
};

zip_int64_t statGeben(ArchivDatei& a, void* daten, zip_uint64_t laenge) {
    auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, daten, laenge, &a.fehler);
    if (!st)
        return -1;
    struct stat s;
    // A missing archive is told the way libzip's own file source tells it, so ZIP_CREATE
    // makes a new one.
    if (::stat(a.pfad.constData(), &s) != 0)
        return a.systemFehler(ZIP_ER_READ, errno);
    zip_stat_init(st);
    st->size = zip_uint64_t(s.st_size);
    st->mtime = s.st_mtime;
    st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    return sizeof(*st);
}

zip_int64_t schreibenBeginnen(ArchivDatei& a) {
    if (const int e = a.neu.anlegen(AT_FDCWD, a.pfad, 0666))
        return a.systemFehler(ZIP_ER_TMPOPEN, e);
    // The new version keeps the old one's permissions.
    struct stat alt;
    if (::stat(a.pfad.constData(), &alt) == 0)
        ::fchmod(a.neu.fd(), alt.st_mode & 07777);
    return 0;
}

zip_int64_t schreibenAbschliessen(ArchivDatei& a) {
    // The data must reach the disk before the rename makes them the archive. On failure the new
    // file is discarded and the old archive stays.
    if (::fdatasync(a.neu.fd()) != 0) {
        const int e = errno;
        a.neu.verwerfen();
        return a.systemFehler(ZIP_ER_WRITE, e);
    }
    if (const int e = a.neu.veroeffentlichen(AT_FDCWD, a.pfad, true))
        return a.systemFehler(ZIP_ER_RENAME, e);
    return 0;
}

zip_int64_t rueckruf(void* zustand, void* daten, zip_uint64_t laenge, zip_source_cmd_t befehl) {
    ArchivDatei& a = *static_cast<ArchivDatei*>(zustand);
    switch (befehl) {
    case ZIP_SOURCE_OPEN: {
        a.lesen = ::open(a.pfad.constData(), O_RDONLY | O_CLOEXEC);
        struct stat s;
        if (a.lesen < 0 || ::fstat(a.lesen, &s) != 0)
            return a.systemFehler(ZIP_ER_OPEN, errno);
        a.groesse = zip_uint64_t(s.st_size);
        a.position = 0;
        return 0;
    }
    case ZIP_SOURCE_READ: {
        // pread reads at a.position without moving the descriptor's offset. position advances only
        // by the bytes actually read, so 0 means the end of the file.
        const ssize_t n = ::pread(a.lesen, daten, laenge, off_t(a.position));
        if (n < 0)
            return a.systemFehler(ZIP_ER_READ, errno);
        a.position += zip_uint64_t(n);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        if (a.lesen >= 0)
            ::close(a.lesen);
        a.lesen = -1;
        return 0;
    case ZIP_SOURCE_STAT:
        return statGeben(a, daten, laenge);
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t neu =
            zip_source_seek_compute_offset(a.position, a.groesse, daten, laenge, &a.fehler);
        if (neu < 0)
            return -1;
        a.position = zip_uint64_t(neu);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return zip_int64_t(a.position);
    case ZIP_SOURCE_BEGIN_WRITE:
        return schreibenBeginnen(a);
    case ZIP_SOURCE_WRITE: {
        // libzip takes a short write for a failure.
        const char* p = static_cast<const char*>(daten);
        // Loops until every byte is written. A write interrupted by a signal (EINTR) is retried,
        // and any other error ends the write.
        for (zip_uint64_t rest = laenge; rest > 0;) {
            const ssize_t n = ::write(a.neu.fd(), p, rest);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return a.systemFehler(ZIP_ER_WRITE, errno);
            p += n;
            rest -= zip_uint64_t(n);
        }
        return zip_int64_t(laenge);
    }
    case ZIP_SOURCE_SEEK_WRITE: {
        auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, daten, laenge, &a.fehler);
        if (!args)
            return -1;
        if (::lseek(a.neu.fd(), off_t(args->offset), args->whence) < 0)
            return a.systemFehler(ZIP_ER_SEEK, errno);
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
        const off_t stelle = ::lseek(a.neu.fd(), 0, SEEK_CUR);
        if (stelle < 0)
            return a.systemFehler(ZIP_ER_TELL, errno);
        return stelle;
    }
    case ZIP_SOURCE_COMMIT_WRITE:
        return schreibenAbschliessen(a);
    case ZIP_SOURCE_ROLLBACK_WRITE:
        a.neu.verwerfen();
        return 0;
    case ZIP_SOURCE_REMOVE:
        // A file that is already gone (ENOENT) counts as removed.
        if (::unlink(a.pfad.constData()) != 0 && errno != ENOENT)
            return a.systemFehler(ZIP_ER_REMOVE, errno);
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&a.fehler, daten, laenge);
    case ZIP_SOURCE_FREE:
        // The state was allocated with new and is owned by the source, so FREE is where it is
        // deleted.
        delete &a;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Announces the full set of read and write commands libzip needs for a writable source.
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
    default:
        zip_error_set(&a.fehler, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

// Who owns a: if the source cannot be created, a is deleted here; if the open fails, freeing the
// source frees a; on success the archive holds the source. *fehler is written only on failure.
zip_t* ZipZumSchreibenOeffnen(const QByteArray& pfad, int flags, int* fehler) {
    zip_error_t zf;
    zip_error_init(&zf);
    auto* a = new ArchivDatei;
    a->pfad = pfad;
    zip_source_t* quelle = zip_source_function_create(rueckruf, a, &zf);
    zip_t* za = nullptr;
    if (!quelle) {
        delete a;
    } else {
        za = zip_open_from_source(quelle, flags, &zf);
        if (!za)
            zip_source_free(quelle); // frees a as well
    }
    if (!za && fehler)
        *fehler = zip_error_code_zip(&zf);
    zip_error_fini(&zf);
    return za;
}
