/*
 * Compares two files: Oeffnen opens each as a regular file into an Offen holder, and
 * DateienVergleichen checks the sizes that holder's stat reports, then reads both files side by
 * side block by block. Each Offen closes its descriptor when the function returns, on every path.
 */
#include "jobs/dateien_vergleichen.h"

#include "jobs/regulaere_datei.h"
#include "platform/datei_daten.h"
#include "platform/fehler.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// 256 KiB per read and per buffer.
constexpr size_t Block = 256 << 10;

struct Offen {
    int fd = -1;
    struct stat st {};
    ~Offen() {
        if (fd >= 0)
            ::close(fd);
    }
};

QString Name(const QString& pfad) {
    return pfad.mid(pfad.lastIndexOf(u'/') + 1);
}

// Opens a regular file (never blocking on a FIFO); the refusal's text on failure.
QString Oeffnen(const QString& pfad, Offen& datei) {
    // The errno from RegulaereDateiOeffnen picks the message; zero means opened, and the empty
    // string returned tells the caller so.
    const int fehler = RegulaereDateiOeffnen(pfad, datei.fd, datei.st);
    if (fehler == ENOENT)
        return QStringLiteral("Die Datei '") + Name(pfad) +
               QStringLiteral("' wurde nicht gefunden.");
    // Both of these errno values are reported as "not a file".
    if (fehler == EISDIR || fehler == ENODEV)
        return QStringLiteral("'") + Name(pfad) +
               QStringLiteral("' ist keine Datei und kann nicht verglichen werden.");
    if (fehler != 0)
        return QStringLiteral("Die Datei '") + Name(pfad) +
               QStringLiteral("' kann nicht gelesen werden: ") +
               FehlerBeschreibung(FehlerAusErrno(fehler));
    ::posix_fadvise(datei.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return {};
}

} // namespace

VergleichsAusgang DateienVergleichen(const QString& erste, const QString& zweite,
                                     Fortschritt& fortschritt) {
    // The default result is Fehler, so an open failure returns Fehler with its message.
    VergleichsAusgang aus;
    Offen a;
    Offen b;
    aus.meldung = Oeffnen(erste, a);
    if (aus.meldung.isEmpty())
        aus.meldung = Oeffnen(zweite, b);
    if (!aus.meldung.isEmpty())
        return aus;
    // From here on, every early return except cancel and read error leaves Verschieden.
    aus.ergebnis = VergleichsErgebnis::Verschieden;
    if (a.st.st_size != b.st.st_size)
        return aus;
    const qint64 groesse = a.st.st_size;
    fortschritt.maximum(groesse);
    std::vector<char> pa(Block);
    std::vector<char> pb(Block);
    qint64 verglichen = 0;
    while (verglichen < groesse) {
        if (fortschritt.abgebrochen()) {
            aus.ergebnis = VergleichsErgebnis::Abgebrochen;
            return aus;
        }
        // The last block is shorter: 600 KiB is read as 256, 256 and 88 KiB.
        const size_t n = size_t(std::min<qint64>(Block, groesse - verglichen));
        const ssize_t ra = DatenLesen(a.fd, pa.data(), n);
        // After a failed first read, the second file is not read, so the message names the first
        // file.
        const ssize_t rb = ra < 0 ? 0 : DatenLesen(b.fd, pb.data(), n);
        if (ra < 0 || rb < 0) {
            aus.ergebnis = VergleichsErgebnis::Fehler;
            aus.meldung = QStringLiteral("Die Datei '") + Name(ra < 0 ? erste : zweite) +
                          QStringLiteral("' kann nicht gelesen werden: ") +
                          FehlerBeschreibung(FehlerAusErrno(errno));
            return aus;
        }
        // A file that ends early was changed meanwhile: whatever it held, it is not the same.
        if (size_t(ra) != n || size_t(rb) != n || std::memcmp(pa.data(), pb.data(), n) != 0)
            return aus;
        verglichen += qint64(n);
        fortschritt.wert(verglichen);
    }
    aus.ergebnis = VergleichsErgebnis::Identisch;
    return aus;
}
