/*
 * Reads the entries of one folder, either one at a time through VerzeichnisSuche or all at once,
 * and keeps those whose name matches a mask. Each entry gets its type, size, times and DOS
 * attributes. The constructors resolve the folder and call oeffnen, which opens it and may pick
 * out one exact name. naechster then returns that name alone, or reads the folder and fills each
 * matching entry through fuellen and xattrBits. Any error lands in m_status and ends the search.
 * OrdnerArtenLesen is a separate, cheaper walk that tells only names and kinds.
 */
#include "platform/verzeichnis_suche.h"

#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/zeit_umrechnung.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// STATX_BTIME may not be returned by the file system, so fuellen checks stx_mask before using the
// birth time.
constexpr unsigned StatxFelder =
    STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_ATIME | STATX_BTIME;

// n must be NUL-terminated. Only exactly "." and ".." match; "..x" or ".a" do not.
bool IstPunktOderPunktPunkt(const char* n) {
    return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0));
}

QString NameAusBytes(const char* name, size_t laenge) {
    QString n = NativText(QByteArray::fromRawData(name, static_cast<qsizetype>(laenge)));
    // The backslash scan is a cheap byte search, so the conversion runs only for names that hold a
    // backslash.
    if (std::memchr(name, '\\', laenge))
        n = NameFuerWindows(n);
    return n;
}

} // namespace

// Splits at the last "\" or "/", which stays with the folder: "c:\texte\*.txt" gives "c:\texte\"
// and "*.txt". Without a separator, a path IstWindowsPfad accepts gives its first two characters
// as the folder ("c:*.txt" gives "c:" and "*.txt"). Anything else is searched in ".".
void PfadUndMaskeTrennen(const QString& pfadMitMaske, QString& ordner, QString& maske) {
    qsizetype trenner = -1;
    for (qsizetype i = pfadMitMaske.size() - 1; i >= 0; --i) {
        if (pfadMitMaske[i] == QLatin1Char('\\') || pfadMitMaske[i] == QLatin1Char('/')) {
            trenner = i;
            break;
        }
    }
    if (trenner >= 0) {
        ordner = pfadMitMaske.left(trenner + 1);
        maske = pfadMitMaske.mid(trenner + 1);
    } else if (IstWindowsPfad(pfadMitMaske)) {
        ordner = pfadMitMaske.left(2);
        maske = pfadMitMaske.mid(2);
    } else {
        ordner = QStringLiteral(".");
        maske = pfadMitMaske;
    }
}

VerzeichnisSuche::VerzeichnisSuche(Nativ, const QString& nativerOrdner, const QString& maske,
                                   unsigned optionen)
    : m_maske(maske), m_optionen(optionen),
      m_xattr(!(optionen & (SucheOhneDosAttribute | SucheNurNamen))) {
    oeffnen(nativerOrdner, maske);
}

VerzeichnisSuche::VerzeichnisSuche(const QString& pfadMitMaske, unsigned optionen)
    : m_optionen(optionen), m_xattr(!(optionen & (SucheOhneDosAttribute | SucheNurNamen))) {
    QString ordner, maske;
    PfadUndMaskeTrennen(pfadMitMaske, ordner, maske);
    m_maske = Maske(maske);
    const Ergebnis<QString> nativ = NativerPfad(ordner);
    // On failure m_dir stays null, so naechster returns false at once and status() tells why.
    if (!nativ.ok()) {
        m_status = nativ;
        return;
    }
    oeffnen(nativ.wert, maske);
}

VerzeichnisSuche VerzeichnisSuche::ImNativenOrdner(const QString& nativerOrdner,
                                                   const QString& maske, unsigned optionen) {
    return VerzeichnisSuche(Nativ{}, nativerOrdner, maske, optionen);
}

void VerzeichnisSuche::oeffnen(const QString& nativerOrdner, const QString& maske) {
    m_ordner = nativerOrdner;
    m_ordnerBytes = NativBytes(m_ordner);
    // The trailing "/" lets xattrBits append an entry name directly.
    if (!m_ordnerBytes.endsWith('/'))
        m_ordnerBytes.append('/');
    const int fd = open(m_ordnerBytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_status = Status::AusErrno(errno, true);
        return;
    }
    // Asked as the kernel decides (effective user, capabilities): root may enter any folder.
    if ((m_optionen & SucheOrdnerBetreten) &&
        faccessat(AT_FDCWD, m_ordnerBytes.constData(), X_OK, AT_EACCESS) != 0) {
        m_status = Status::AusErrno(errno, true);
        close(fd);
        return;
    }
    // After fdopendir succeeds, the fd belongs to the DIR and is closed by closedir in the
    // destructor. Before that, each failure path closes it itself.
    m_dir = fdopendir(fd);
    if (!m_dir) {
        m_status = Status::AusErrno(errno, true);
        close(fd);
        return;
    }
    // A plain name that exists as written is the one entry; the folder is read only when it
    // does not (then it is matched without regard to case).
    if (m_maske.istName() && !maske.isEmpty()) {
        const QByteArray name = NativBytes(NameFuerNativ(maske));
        struct stat st;
        if (!name.contains('/') && !IstPunktOderPunktPunkt(name.constData()) &&
            fstatat(dirfd(m_dir), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            m_maske.passt(maske))
            m_genauerName = name;
    }
}

VerzeichnisSuche::~VerzeichnisSuche() {
    if (m_dir)
        closedir(m_dir);
}

quint32 VerzeichnisSuche::xattrBits(const char* name, size_t laenge, bool folgen) {
    // After the resize, the QByteArray still ends in a NUL, so constData serves as the C path of
    // folder plus name.
    m_pfadPuffer.resize(m_ordnerBytes.size() + static_cast<qsizetype>(laenge));
    std::memcpy(m_pfadPuffer.data(), m_ordnerBytes.constData(),
                static_cast<size_t>(m_ordnerBytes.size()));
    std::memcpy(m_pfadPuffer.data() + m_ordnerBytes.size(), name, laenge);
    char puffer[256];
    const ssize_t n =
        folgen ? getxattr(m_pfadPuffer.constData(), DosAttributName, puffer, sizeof puffer)
               : lgetxattr(m_pfadPuffer.constData(), DosAttributName, puffer, sizeof puffer);
    if (n >= 0)
        return DosAttributLesen(QByteArray(puffer, n)).value_or(0);
    // ENOTSUP turns extended attributes off for the rest of this search. ERANGE retries once with
    // a 64 KiB buffer. Any other error, or an unreadable value, gives 0 bits.
    if (errno == ENOTSUP) {
        m_xattr = false;
    } else if (errno == ERANGE) {
        QByteArray gross(65536, Qt::Uninitialized);
        const ssize_t m = folgen ? getxattr(m_pfadPuffer.constData(), DosAttributName, gross.data(),
                                            static_cast<size_t>(gross.size()))
                                 : lgetxattr(m_pfadPuffer.constData(), DosAttributName,
                                             gross.data(), static_cast<size_t>(gross.size()));
        if (m >= 0)
            return DosAttributLesen(gross.left(m)).value_or(0);
    }
    return 0;
}

bool VerzeichnisSuche::fuellen(const char* name, size_t laenge, VerzeichnisEintrag& e) {
    // No stat is made here: the attributes come from the name and a plain writable mode, and the
    // times are left invalid.
    if (m_optionen & SucheNurNamen) {
        e.attribute = WindowsAttribute(S_IWUSR, e.name, 0, false);
        e.groesse = 0;
        e.modus = 0;
        e.geschrieben = e.zugegriffen = e.erstellt = QDateTime();
        return true;
    }
    const int fd = dirfd(m_dir);
    struct statx sx;
    if (statx(fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, StatxFelder, &sx) != 0)
        return false;
    const bool verknuepfung = S_ISLNK(sx.stx_mode);
    bool folgen = false;
    if (verknuepfung && !(m_optionen & SucheLinksNichtFolgen)) {
        struct statx ziel;
        // A link whose target is missing keeps its own data, and with folgen still false its
        // attributes are not read.
        if (statx(fd, name, AT_NO_AUTOMOUNT, StatxFelder, &ziel) == 0) {
            sx = ziel;
            folgen = true;
        }
    }
    quint32 bits = 0;
    if (m_xattr && (!verknuepfung || folgen))
        bits = xattrBits(name, laenge, folgen);
    e.modus = sx.stx_mode;
    e.attribute = WindowsAttribute(sx.stx_mode, e.name, bits, verknuepfung);
    e.groesse = S_ISDIR(sx.stx_mode) ? 0 : static_cast<qint64>(sx.stx_size);
    e.geschrieben = ZeitAusStatx(sx.stx_mtime);
    e.zugegriffen = ZeitAusStatx(sx.stx_atime);
    e.erstellt = (sx.stx_mask & STATX_BTIME) ? ZeitAusStatx(sx.stx_btime) : QDateTime();
    return true;
}

bool VerzeichnisSuche::naechster(VerzeichnisEintrag& eintrag) {
    if (!m_dir || !m_status.ok())
        return false;
    if (!m_genauerName.isEmpty()) {
        // The exact name is returned once. If it vanished meanwhile, fuellen fails and the search
        // simply ends.
        if (m_genauFertig)
            return false;
        m_genauFertig = true;
        eintrag.name =
            NameAusBytes(m_genauerName.constData(), static_cast<size_t>(m_genauerName.size()));
        return fuellen(m_genauerName.constData(), static_cast<size_t>(m_genauerName.size()),
                       eintrag);
    }
    for (;;) {
        // errno is reset because readdir returns null both at the end and on error.
        errno = 0;
        const dirent* d = readdir(m_dir);
        if (!d) {
            if (errno != 0)
                m_status = Status::AusErrno(errno);
            return false;
        }
        if (IstPunktOderPunktPunkt(d->d_name))
            continue;
        const size_t laenge = std::strlen(d->d_name);
        // The name is converted before matching, so the mask is matched against the name as the
        // caller sees it.
        eintrag.name = NameAusBytes(d->d_name, laenge);
        if (!m_maske.passt(eintrag.name))
            continue;
        if (fuellen(d->d_name, laenge, eintrag))
            return true;
    }
}

Ergebnis<QList<VerzeichnisEintrag>> EintraegeLesen(const QString& pfadMitMaske, unsigned optionen) {
    VerzeichnisSuche suche(pfadMitMaske, optionen);
    QList<VerzeichnisEintrag> liste;
    VerzeichnisEintrag e;
    while (suche.naechster(e))
        liste.append(e);
    // On an error the list holds the entries found before it, along with the failed status.
    return Ergebnis<QList<VerzeichnisEintrag>>(suche.status(), liste);
}

bool SucheFindetEtwas(const QString& pfadMitMaske, quint32 erlaubt) {
    // Example: erlaubt = AttrOrdner gives verboten = H|S, which needs DOS attributes, so
    // SucheStandard is used. Allowing everything gives verboten 0, and names alone decide.
    // Forbidding only D needs stat but no extended attributes.
    const quint32 verboten = (AttrVersteckt | AttrSystem | AttrOrdner) & ~erlaubt;
    unsigned optionen = SucheStandard;
    if (verboten == 0)
        optionen = SucheNurNamen;
    else if (!(verboten & (AttrVersteckt | AttrSystem)))
        optionen = SucheOhneDosAttribute;
    VerzeichnisSuche suche(pfadMitMaske, optionen);
    VerzeichnisEintrag e;
    while (suche.naechster(e)) {
        if ((e.attribute & verboten) == 0)
            return true;
    }
    return false;
}

Status OrdnerArtenLesen(const QString& nativerOrdner,
                        const std::function<bool(const QString& name, EintragArt art)>& je) {
    const QByteArray ordner = NativBytes(nativerOrdner);
    const int fd = open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Status::AusErrno(errno, true);
    DIR* dir = fdopendir(fd);
    if (!dir) {
        // errno is saved because close may change it.
        const int fehler = errno;
        close(fd);
        return Status::AusErrno(fehler, true);
    }
    Status status;
    for (;;) {
        errno = 0;
        const dirent* d = readdir(dir);
        if (!d) {
            if (errno != 0)
                status = Status::AusErrno(errno);
            break;
        }
        if (IstPunktOderPunktPunkt(d->d_name))
            continue;
        unsigned char typ = d->d_type;
        struct stat info;
        // If the fallback stat fails as well, the entry counts as a file.
        if (typ == DT_UNKNOWN) {
            typ = DT_REG;
            if (fstatat(fd, d->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
                typ = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
        }
        EintragArt art = EintragArt::Datei;
        if (typ == DT_DIR)
            art = EintragArt::Ordner;
        else if (typ == DT_LNK)
            art = fstatat(fd, d->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode)
                      ? EintragArt::OrdnerLink
                      : EintragArt::AndererLink;
        if (!je(NameAusBytes(d->d_name, std::strlen(d->d_name)), art))
            break;
    }
    // closedir also closes fd.
    closedir(dir);
    return status;
}
