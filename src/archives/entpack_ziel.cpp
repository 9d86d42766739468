#include "archives/entpack_ziel.h"

#include "archives/zip_zeile.h"
#include "platform/datei_daten.h"
#include "platform/dos_attribut.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/zwischen_journal.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Folders kept open at once; a job over many folders reopens the ones it needs again.
constexpr int maxOffeneOrdner = 128;

QString gefaltet(const QStringList& teile, qsizetype anzahl) {
    QString s;
    for (qsizetype i = 0; i < anzahl; ++i) {
        if (i)
            s += u'/';
        s += teile[i].toCaseFolded();
    }
    return s;
}

Status fehlerMitPfad(int errnoWert, const QString& pfad) {
    Status s = Status::AusErrno(errnoWert);
    if (errnoWert == EISDIR || errnoWert == ENOTEMPTY || errnoWert == EEXIST)
        s.meldung = QStringLiteral("Die Datei '") + pfad +
                    QStringLiteral("' kann nicht geschrieben werden: dort liegt ein Ordner dieses "
                                   "Namens.");
    if (errnoWert == ELOOP || errnoWert == ENOTDIR)
        s.meldung = QStringLiteral("Der Pfad '") + pfad +
                    QStringLiteral("' führt über eine Verknüpfung oder eine Datei; dorthin wird "
                                   "nichts entpackt.");
    return s;
}

} // namespace

QByteArray NativerName(const QString& teil) {
    QString n = NameFuerNativ(teil);
    n.replace(QChar(StrichImNamen), u'|');
    return NativBytes(n);
}

EntpackZiel::EntpackZiel(const QString& zielOrdner) : m_wurzel(zielOrdner) {
    m_umask = ::umask(022);
    ::umask(m_umask);
    m_wurzelFd = ::open(NativBytes(zielOrdner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_wurzelFd < 0)
        m_status = Status::AusErrno(errno, true);
}

EntpackZiel::~EntpackZiel() {
    fdsSchliessen();
    if (m_wurzelFd >= 0)
        ::close(m_wurzelFd);
}

void EntpackZiel::fdsSchliessen() {
    for (int fd : std::as_const(m_fds))
        ::close(fd);
    m_fds.clear();
    m_letzterOrdnerFd = -1;
}

void EntpackZiel::setUeberschreiben(Ueberschreiben art, std::function<bool(const QString&)> frage) {
    m_ueberschreiben = art;
    m_frage = std::move(frage);
}

QString EntpackZiel::nativerPfad(const QStringList& teile) const {
    QString pfad = m_wurzel;
    if (!pfad.endsWith(u'/'))
        pfad += u'/';
    if (teile.size() > 1) {
        const QString ordner = m_namen.value(gefaltet(teile, teile.size() - 1));
        if (!ordner.isEmpty())
            return pfad + ordner + u'/' + NativText(NativerName(teile.last()));
    }
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (i)
            pfad += u'/';
        pfad += NativText(NativerName(teile[i]));
    }
    return pfad;
}

int EntpackZiel::ordnerFd(const QStringList& teile, qsizetype anzahl, Status& status) {
    if (anzahl == 0)
        return m_wurzelFd;
    const QString schluessel = gefaltet(teile, anzahl);
    const auto gefunden = m_fds.constFind(schluessel);
    if (gefunden != m_fds.constEnd())
        return gefunden.value();
    const int eltern = ordnerFd(teile, anzahl - 1, status);
    if (eltern < 0)
        return -1;

    // A folder met before in this job (perhaps in another case) keeps its real name.
    QByteArray name;
    const auto bekannt = m_namen.constFind(schluessel);
    if (bekannt != m_namen.constEnd())
        name = NativBytes(bekannt.value().section(u'/', -1));
    else
        name = NativerName(teile[anzahl - 1]);

    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(eltern, name.constData(), flags);
    if (fd < 0 && errno == ENOENT) {
        // The same name in another case counts as this folder when it is the only one.
        const QString gesucht = teile[anzahl - 1].toCaseFolded();
        QByteArray treffer;
        int anzahlTreffer = 0;
        if (const int kopie = ::dup(eltern); kopie >= 0) {
            if (DIR* dir = ::fdopendir(kopie)) {
                ::rewinddir(dir);
                while (dirent* e = ::readdir(dir)) {
                    const QString n = NameFuerWindows(NativText(e->d_name));
                    if (n.toCaseFolded() == gesucht &&
                        (e->d_type == DT_DIR || e->d_type == DT_UNKNOWN)) {
                        treffer = e->d_name;
                        ++anzahlTreffer;
                    }
                }
                ::closedir(dir);
            } else {
                ::close(kopie);
            }
        }
        if (anzahlTreffer == 1) {
            name = treffer;
            fd = ::openat(eltern, name.constData(), flags);
        } else if (::mkdirat(eltern, name.constData(), 0777) == 0 || errno == EEXIST) {
            fd = ::openat(eltern, name.constData(), flags);
        }
    }
    if (fd < 0) {
        QStringList bisher = teile.mid(0, anzahl);
        status = fehlerMitPfad(errno, nativerPfad(bisher));
        return -1;
    }
    if (m_fds.size() >= maxOffeneOrdner)
        fdsSchliessen();
    m_fds.insert(schluessel, fd);
    const QString elternName = anzahl > 1 ? m_namen.value(gefaltet(teile, anzahl - 1)) : QString();
    m_namen.insert(schluessel,
                   (elternName.isEmpty() ? QString() : elternName + u'/') + NativText(name));
    return fd;
}

QByteArray EntpackZiel::tempName() {
    if (m_pid.isEmpty())
        m_pid = QByteArray::number(::getpid());
    return QByteArray(".~orb") + m_pid + '_' + QByteArray::number(++m_zaehler) + ".tmp";
}

Status EntpackZiel::ersetzenErlaubt(int ordner, const QByteArray& name, const QString& pfad,
                                    bool& uebersprungen) {
    uebersprungen = false;
    // Replacing always needs no look: a folder in the way makes the rename fail (EISDIR).
    if (m_ueberschreiben == Ueberschreiben::Immer)
        return {};
    struct stat st {};
    if (::fstatat(ordner, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    if (S_ISDIR(st.st_mode))
        return Status::Fehlschlag(FehlerZugriffVerweigert,
                                  QStringLiteral("Die Datei '") + pfad +
                                      QStringLiteral("' kann nicht geschrieben werden: dort liegt "
                                                     "ein Ordner dieses Namens."));
    switch (m_ueberschreiben) {
    case Ueberschreiben::Immer:
        return {};
    case Ueberschreiben::Nie:
        uebersprungen = true;
        return {};
    case Ueberschreiben::Fragen:
        uebersprungen = m_frage && !m_frage(pfad);
        return {};
    }
    return {};
}

int EntpackZiel::dateiOrdner(const QStringList& teile, QString& ordnerPfad, Status& status) {
    const qsizetype anzahl = teile.size() - 1;
    if (m_letzterOrdnerFd >= 0 && m_letzterOrdner.size() == anzahl &&
        std::equal(m_letzterOrdner.cbegin(), m_letzterOrdner.cend(), teile.cbegin())) {
        ordnerPfad = m_letzterOrdnerPfad;
        return m_letzterOrdnerFd;
    }
    const int fd = ordnerFd(teile, anzahl, status);
    if (fd < 0)
        return -1;
    m_letzterOrdner = teile.first(anzahl);
    m_letzterOrdnerFd = fd;
    m_letzterOrdnerPfad = m_wurzel;
    if (!m_letzterOrdnerPfad.endsWith(u'/'))
        m_letzterOrdnerPfad += u'/';
    if (anzahl > 0)
        m_letzterOrdnerPfad += m_namen.value(gefaltet(teile, anzahl)) + u'/';
    // Where the folder passes permissions on to new files (a default ACL), the bits a file is
    // made with are not simply what was asked for.
    m_letzterOrdnerOhneAcl = ::fgetxattr(fd, "system.posix_acl_default", nullptr, 0) < 0 &&
                             (errno == ENODATA || errno == ENOTSUP || errno == EOPNOTSUPP);
    ordnerPfad = m_letzterOrdnerPfad;
    return fd;
}

mode_t EntpackZiel::modusFuer(const MitgliedMetadaten& daten) const {
    if (!daten.attributeSetzen && !daten.hatModus)
        return 0666 & ~m_umask;
    mode_t modus = daten.hatModus ? (daten.modus & 0777) : (0666 & ~m_umask);
    if (daten.attributeSetzen && (daten.attribute & AttrNurLesen))
        modus &= ~mode_t(0222);
    return modus;
}

Status EntpackZiel::oeffnen(const QStringList& teile, Datei& datei, bool& uebersprungen,
                            const MitgliedMetadaten* daten) {
    uebersprungen = false;
    if (!m_status.ok())
        return m_status;
    Status status;
    QString ordnerPfad;
    const int ordner = dateiOrdner(teile, ordnerPfad, status);
    if (ordner < 0)
        return status;
    datei = Datei();
    datei.name = NativerName(teile.last());
    datei.pfad = ordnerPfad + NativText(datei.name);
    status = ersetzenErlaubt(ordner, datei.name, datei.pfad, uebersprungen);
    if (!status.ok() || uebersprungen)
        return status;
    // The folder stays open in the cache until the next file is begun, and a file is always
    // finished or dropped before that.
    datei.ordnerFd = ordner;
    // An unnamed file gets its name in one step when it is complete, where a named temporary
    // file would need a rename (the dearest call of an extraction of many small files). As
    // nobody can open it before, it may be made with its final permission bits, mostly saving
    // a change at the end (a named one is the owner's alone while it fills).
    if (m_unbenannt) {
        datei.tempName.clear();
        // The owner may write it until its attributes are set (abschliessen).
        const mode_t modus = (daten ? modusFuer(*daten) : 0600) | S_IWUSR;
        datei.fd = ::openat(ordner, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, modus);
        if (datei.fd >= 0) {
            // Unknown bits (set by a default ACL) are never taken for the right ones.
            datei.modus = m_letzterOrdnerOhneAcl ? (modus & ~m_umask) : mode_t(-1);
            return {};
        }
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            m_unbenannt = false;
        else if (errno != ENOENT) {
            const int e = errno;
            datei.ordnerFd = -1;
            return fehlerMitPfad(e, datei.pfad);
        }
    }
    for (int versuch = 0; versuch < 100; ++versuch) {
        datei.tempName = tempName();
        // Recorded before it exists, so that a crash leaves nothing the next start does not know.
        datei.eintrag = ZwischenEintragen(datei.ordnerFd, datei.tempName, datei.name);
        datei.fd = ::openat(datei.ordnerFd, datei.tempName.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (datei.fd >= 0)
            break;
        const int e = errno;
        ZwischenAustragen(datei.eintrag);
        datei.eintrag = 0;
        errno = e;
        if (e != EEXIST)
            break;
    }
    if (datei.fd < 0) {
        const int e = errno;
        datei.ordnerFd = -1;
        return fehlerMitPfad(e, datei.pfad);
    }
    datei.modus = m_letzterOrdnerOhneAcl ? (0600 & ~m_umask) : mode_t(-1);
    return {};
}

Status EntpackZiel::schreiben(Datei& datei, const char* daten, qint64 laenge) {
    while (laenge > 0) {
        const ssize_t n = ::write(datei.fd, daten, size_t(laenge));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Status::AusErrno(errno);
        }
        daten += n;
        laenge -= n;
        datei.geschrieben += n;
    }
    return {};
}

Status EntpackZiel::abschliessen(Datei& datei, const MitgliedMetadaten& daten) {
    // The attributes before the permission bits: without write permission the kernel refuses
    // user.* attributes to anyone but root.
    const quint32 xattrBits = daten.attribute & AttrImXattr;
    if (daten.attributeSetzen && xattrBits && m_xattr) {
        const QByteArray wert = DosAttributSchreiben({}, xattrBits);
        if (::fsetxattr(datei.fd, DosAttributName, wert.constData(), size_t(wert.size()), 0) != 0 &&
            (errno == ENOTSUP || errno == EOPNOTSUPP))
            m_xattr = false; // the file system keeps none; the data matter more than the bits
    }
    const mode_t modus = modusFuer(daten);
    if (modus != datei.modus)
        ::fchmod(datei.fd, modus);
    if (daten.zeitGueltig) {
        const timespec zeiten[2] = {daten.zeit, daten.zeit};
        ::futimens(datei.fd, zeiten);
    }
    if (datei.tempName.isEmpty()) {
        // Unnamed: link it in under its name; a file already there is replaced by linking under
        // a temporary name and renaming that over it.
        if (const int e = UnbenanntVerlinken(datei.fd, datei.ordnerFd, datei.name)) {
            if (e != EEXIST) {
                verwerfen(datei);
                return fehlerMitPfad(e, datei.pfad);
            }
            datei.tempName = tempName();
            struct stat st {};
            ::fstat(datei.fd, &st);
            datei.eintrag = ZwischenEintragen(datei.ordnerFd, datei.tempName, datei.name,
                                              st.st_size, st.st_ino);
            if (const int f = UnbenanntVerlinken(datei.fd, datei.ordnerFd, datei.tempName)) {
                datei.tempName.clear();
                verwerfen(datei);
                return fehlerMitPfad(f, datei.pfad);
            }
        } else {
            ::close(datei.fd);
            datei.fd = -1;
            datei.ordnerFd = -1;
            return {};
        }
    }
    ZwischenVollstaendigAus(datei.eintrag, datei.fd);
    if (::close(datei.fd) != 0) {
        const int e = errno;
        datei.fd = -1;
        verwerfen(datei);
        return Status::AusErrno(e);
    }
    datei.fd = -1;
    if (::renameat(datei.ordnerFd, datei.tempName.constData(), datei.ordnerFd,
                   datei.name.constData()) != 0) {
        const int e = errno;
        verwerfen(datei);
        return fehlerMitPfad(e, datei.pfad);
    }
    ZwischenAustragen(datei.eintrag);
    datei.eintrag = 0;
    datei.ordnerFd = -1;
    return {};
}

void EntpackZiel::verwerfen(Datei& datei) {
    if (datei.fd >= 0)
        ::close(datei.fd);
    datei.fd = -1;
    if (datei.ordnerFd >= 0 && !datei.tempName.isEmpty())
        ::unlinkat(datei.ordnerFd, datei.tempName.constData(), 0);
    ZwischenAustragen(datei.eintrag);
    datei.eintrag = 0;
    datei.ordnerFd = -1;
}

Status EntpackZiel::ordnerAnlegen(const QStringList& teile) {
    if (!m_status.ok())
        return m_status;
    Status status;
    ordnerFd(teile, teile.size(), status);
    return status;
}

Status EntpackZiel::verknuepfungAnlegen(const QStringList& teile, const QString& ziel,
                                        bool& uebersprungen) {
    uebersprungen = false;
    if (!m_status.ok())
        return m_status;
    Status status;
    const int ordner = ordnerFd(teile, teile.size() - 1, status);
    if (ordner < 0)
        return status;
    const QByteArray name = NativerName(teile.last());
    const QString pfad = nativerPfad(teile);
    status = ersetzenErlaubt(ordner, name, pfad, uebersprungen);
    if (!status.ok() || uebersprungen)
        return status;
    const QByteArray temp = tempName();
    QString zielNativ = ziel;
    zielNativ.replace(u'\\', u'/');
    const QByteArray inhalt = NativBytes(zielNativ);
    // A link is complete once it exists: its size is the length of its text.
    const quint64 eintrag = ZwischenEintragen(ordner, temp, name, inhalt.size());
    int e = 0;
    if (::symlinkat(inhalt.constData(), ordner, temp.constData()) != 0) {
        e = errno;
    } else if (::renameat(ordner, temp.constData(), ordner, name.constData()) != 0) {
        e = errno;
        ::unlinkat(ordner, temp.constData(), 0);
    }
    ZwischenAustragen(eintrag);
    if (e != 0)
        return fehlerMitPfad(e, pfad);
    return {};
}
