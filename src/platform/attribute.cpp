/*
 * Reads and sets a file's Windows-style attributes and times on a Linux file system. Every call
 * that touches the file first resolves the path and stats it through Lesen. The read-only bit maps
 * to the write permission bits. Hidden, system and archive live in the user.DOSATTRIB extended
 * attribute, which XattrLesen fetches and which is rewritten only when those bits change. Creation
 * time is read when the file system reports it, but it is never set.
 */
#include "platform/attribute.h"

#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/zeit_umrechnung.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

// What Lesen gathers: the native path bytes, the name as Windows shows it, the stat that follows
// links, and whether the path itself is a link.
struct Gelesen {
    QByteArray nativ;
    QString name;
    struct statx sx;
    bool verknuepfung = false;
};

// Stats twice. The first call does not follow links, so it sees a symbolic link itself; the second
// follows it for mode and times, so a dangling link fails there with its errno.
Status Lesen(const QString& pfad, Gelesen& g) {
    const Ergebnis<QString> nativ = NativerPfad(pfad);
    if (!nativ.ok())
        return nativ;
    g.nativ = NativBytes(nativ.wert);
    g.name = NameFuerWindows(QFileInfo(nativ.wert).fileName());
    struct statx link;
    if (statx(AT_FDCWD, g.nativ.constData(), AT_SYMLINK_NOFOLLOW, STATX_MODE | STATX_TYPE, &link) !=
        0)
        return Status::AusErrno(errno);
    g.verknuepfung = S_ISLNK(link.stx_mode);
    if (statx(AT_FDCWD, g.nativ.constData(), 0,
              STATX_TYPE | STATX_MODE | STATX_MTIME | STATX_ATIME | STATX_BTIME, &g.sx) != 0)
        return Status::AusErrno(errno);
    return Status::Erfolg();
}

// The stored value of user.DOSATTRIB: nullopt-like empty with ok when absent.
struct XattrWert {
    QByteArray wert;
    bool vorhanden = false;
    int fehler = 0; // errno when reading failed other than "absent"
};

// Tries a 256-byte buffer first. On ERANGE it asks for the size and reads again. ENODATA means the
// attribute is absent: it leaves vorhanden false and fehler 0. Any other errno is kept in fehler.
XattrWert XattrLesen(const QByteArray& pfad) {
    XattrWert x;
    char puffer[256];
    ssize_t n = getxattr(pfad.constData(), DosAttributName, puffer, sizeof puffer);
    if (n >= 0) {
        x.wert = QByteArray(puffer, n);
        x.vorhanden = true;
        return x;
    }
    if (errno == ERANGE) {
        const ssize_t groesse = getxattr(pfad.constData(), DosAttributName, nullptr, 0);
        if (groesse > 0) {
            x.wert.resize(groesse);
            n = getxattr(pfad.constData(), DosAttributName, x.wert.data(),
                         static_cast<size_t>(groesse));
            if (n >= 0) {
                x.wert.resize(n);
                x.vorhanden = true;
                return x;
            }
        }
    }
    if (errno != ENODATA)
        x.fehler = errno;
    return x;
}

} // namespace

QString MeldungKeineErweitertenAttribute(const QString& pfad) {
    return QStringLiteral("Die Attribute Versteckt, System und Archiv können für \"%1\" nicht "
                          "gespeichert werden: das Dateisystem unterstützt keine erweiterten "
                          "Attribute.")
        .arg(pfad);
}

QString MeldungErstellungszeit() {
    return QStringLiteral("Das Erstellungsdatum kann auf diesem System nicht geändert werden.");
}

QString MeldungPunktNameVersteckt(const QString& pfad) {
    return QStringLiteral("\"%1\" beginnt mit einem Punkt und bleibt deshalb versteckt.").arg(pfad);
}

Ergebnis<quint32> AttributeLesen(const QString& pfad) {
    Gelesen g;
    const Status s = Lesen(pfad, g);
    if (!s.ok())
        return s;
    const XattrWert x = XattrLesen(g.nativ);
    // A missing or unreadable value counts as no bits; errors from reading the extended attribute
    // are ignored when reading.
    const quint32 bits = x.vorhanden ? DosAttributLesen(x.wert).value_or(0) : 0;
    return WindowsAttribute(g.sx.stx_mode, g.name, bits, g.verknuepfung);
}

Status AttributeSetzen(const QString& pfad, quint32 attribute) {
    Gelesen g;
    const Status s = Lesen(pfad, g);
    if (!s.ok())
        return s;

    // R: the permission bits, applied last: writing user.DOSATTRIB needs write permission, which
    // a file that is (or becomes) read-only lends its owner for that moment.
    const mode_t modus = g.sx.stx_mode & 07777;
    // Read-only means the owner lacks write permission. For example, setting R on 0644 gives 0444,
    // while clearing it on 0444 gives 0644 because only the owner's bit is added.
    const bool istNurLesen = !(modus & S_IWUSR);
    const bool sollNurLesen = attribute & AttrNurLesen;
    const mode_t sollModus = istNurLesen == sollNurLesen ? modus
                             : sollNurLesen              ? (modus & ~mode_t(0222))
                                                         : (modus | S_IWUSR);

    // H, S, A: the extended attribute, written only when its bits change.
    const bool punktName = g.name.startsWith(QLatin1Char('.'));
    const XattrWert x = XattrLesen(g.nativ);
    // Fails up front only when H, S or A is asked for on a file system without extended
    // attributes. Clearing all of them asks for nothing, since absent stored bits are already 0.
    if (x.fehler == ENOTSUP && (attribute & AttrImXattr & ~(punktName ? AttrVersteckt : 0u)))
        return Status::Fehlschlag(FehlerNichtUnterstuetzt, MeldungKeineErweitertenAttribute(pfad));
    const quint32 alt = x.vorhanden ? DosAttributLesen(x.wert).value_or(0) : 0;
    // Bits of the stored value other than H, S and A are carried over unchanged.
    quint32 soll = (alt & ~AttrImXattr) | (attribute & AttrImXattr);
    // A dot name is hidden anyway; its stored H bit is left alone.
    if (punktName)
        soll = (soll & ~AttrVersteckt) | (alt & AttrVersteckt);
    mode_t istModus = modus;
    if ((soll & AttrImXattr) != (alt & AttrImXattr)) {
        // Setting the attribute needs write permission, so a read-only file briefly gets the
        // owner's write bit.
        if (istNurLesen) {
            istModus = modus | S_IWUSR;
            if (chmod(g.nativ.constData(), istModus) != 0)
                return Status::AusErrno(errno);
        }
        const QByteArray wert = DosAttributSchreiben(x.wert, soll);
        if (setxattr(g.nativ.constData(), DosAttributName, wert.constData(),
                     static_cast<size_t>(wert.size()), 0) != 0) {
            const int fehler = errno;
            // The lent permission goes back; R stays as it was.
            if (istModus != modus)
                chmod(g.nativ.constData(), modus);
            if (fehler == ENOTSUP)
                return Status::Fehlschlag(FehlerNichtUnterstuetzt,
                                          MeldungKeineErweitertenAttribute(pfad));
            return Status::AusErrno(fehler);
        }
    }
    // This also takes back a lent write bit. For example, 0444 whose R stays ends at 0444 again
    // after being 0644 during the write.
    if (istModus != sollModus && chmod(g.nativ.constData(), sollModus) != 0)
        return Status::AusErrno(errno);
    // The other bits are already applied here; only the hidden state of a dot name cannot be
    // dropped.
    if (punktName && !(attribute & AttrVersteckt))
        return Status::Fehlschlag(FehlerNichtUnterstuetzt, MeldungPunktNameVersteckt(pfad));
    return Status::Erfolg();
}

Ergebnis<DateiZeiten> ZeitenLesen(const QString& pfad) {
    Gelesen g;
    const Status s = Lesen(pfad, g);
    if (!s.ok())
        return s;
    DateiZeiten z;
    z.geschrieben = ZeitAusStatx(g.sx.stx_mtime);
    z.zugegriffen = ZeitAusStatx(g.sx.stx_atime);
    // The creation time is filled only when the file system reported it.
    if (g.sx.stx_mask & STATX_BTIME)
        z.erstellt = ZeitAusStatx(g.sx.stx_btime);
    return z;
}

Status ZeitenSetzen(const QString& pfad, const QDateTime& geschrieben,
                    const QDateTime& zugegriffen) {
    const Ergebnis<QString> nativ = NativerPfad(pfad);
    if (!nativ.ok())
        return nativ;
    // utimensat takes the access time first, then the modification time.
    const timespec zeiten[2] = {ZeitFuerUtimensat(zugegriffen), ZeitFuerUtimensat(geschrieben)};
    if (utimensat(AT_FDCWD, NativBytes(nativ.wert).constData(), zeiten, 0) != 0)
        return Status::AusErrno(errno);
    return Status::Erfolg();
}

// Creation time cannot be set on this system, so this always fails with the same message.
Status ErstellungszeitSetzen(const QString&, const QDateTime&) {
    return Status::Fehlschlag(FehlerNichtUnterstuetzt, MeldungErstellungszeit());
}

bool ErstellungszeitSetzbar() {
    return false;
}
