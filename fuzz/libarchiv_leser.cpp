// Reads any bytes as a tarball, a 7z archive and a single compressed file through libarchive as
// the program drives it: it never crashes, and every member it lists has a path and no negative
// size.
#include "archives/libarchiv_leser.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString basis =
        QDir::tempPath() + QStringLiteral("/fuzz_libarchiv_") + QString::number(::getpid());
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* endung : {".tar.gz", ".7z", ".xz"}) {
        const QString pfad = basis + QLatin1String(endung);
        QFile datei(pfad);
        if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size())
            std::abort();
        datei.close();
        ArchivTabelle tabelle;
        LibarchivLesen(pfad, tabelle);
        for (const ArchiveEntry& e : tabelle)
            if (e.path.isEmpty() || e.size < 0)
                std::abort();
        LibarchivTesten(pfad);
        QFile::remove(pfad);
    }
    return 0;
}
