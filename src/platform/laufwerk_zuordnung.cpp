/*
 * Turns the mount table into drive letters and back. LaufwerksMounts filters the table down to
 * mounts that may become drives. BuchstabenVergeben gives letters, using and updating a
 * mount-point-to-letter map that MerkdateiLesen and MerkdateiText carry to and from its file.
 * LaufwerkKarteLesen parses the environment's fixed map instead, and the share helpers handle the
 * folders the desktop's virtual file system shows for network shares. Folders are checked and
 * listed through the callbacks istOrdner and unterordner.
 */
#include "platform/laufwerk_zuordnung.h"
#include "platform/native_namen.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QUrl>

#include <algorithm>

// Exact, case-sensitive match on the type as the mount table gives it. "fuse.gvfsd-fuse" is
// listed, so the virtual file system's own mount never becomes a drive; its share folders get
// letters through NetzFreigabenOrdner instead.
bool IstPseudoDateisystem(const QString& typ) {
    static const QSet<QString> pseudo = {
        QStringLiteral("proc"),
        QStringLiteral("sysfs"),
        QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"),
        QStringLiteral("cgroup"),
        QStringLiteral("cgroup2"),
        QStringLiteral("securityfs"),
        QStringLiteral("debugfs"),
        QStringLiteral("tracefs"),
        QStringLiteral("pstore"),
        QStringLiteral("bpf"),
        QStringLiteral("configfs"),
        QStringLiteral("fusectl"),
        QStringLiteral("mqueue"),
        QStringLiteral("hugetlbfs"),
        QStringLiteral("autofs"),
        QStringLiteral("binfmt_misc"),
        QStringLiteral("efivarfs"),
        QStringLiteral("rpc_pipefs"),
        QStringLiteral("nsfs"),
        QStringLiteral("selinuxfs"),
        QStringLiteral("squashfs"),
        QStringLiteral("overlay"),
        QStringLiteral("nfsd"),
        QStringLiteral("devfs"),
        QStringLiteral("usbfs"),
        QStringLiteral("sockfs"),
        QStringLiteral("pipefs"),
        QStringLiteral("anon_inodefs"),
        QStringLiteral("erofs"),
        QStringLiteral("fuse.gvfsd-fuse"),
        QStringLiteral("fuse.portal"),
        QStringLiteral("fuse.lxcfs"),
        QStringLiteral("fuse.snapfuse"),
    };
    return pseudo.contains(typ);
}

namespace {

bool LiegtUnter(const QString& pfad, const QString& ordner) {
    return pfad == ordner || pfad.startsWith(ordner + QLatin1Char('/'));
}

bool IstSystemOrt(const QString& mountPunkt) {
    static const QStringList systemOrte = {
        QStringLiteral("/proc"), QStringLiteral("/sys"),      QStringLiteral("/dev"),
        QStringLiteral("/tmp"),  QStringLiteral("/var/tmp"),  QStringLiteral("/var/lib"),
        QStringLiteral("/snap"), QStringLiteral("/var/snap"), QStringLiteral("/boot"),
        QStringLiteral("/efi"),
    };
    for (const QString& ort : systemOrte) {
        if (LiegtUnter(mountPunkt, ort))
            return true;
    }
    // /run/media stays open because removable media mounted by the desktop appear there. The rest
    // of /run is left out, including /run/user with the virtual file system's mount.
    if (LiegtUnter(mountPunkt, QStringLiteral("/run")) &&
        !LiegtUnter(mountPunkt, QStringLiteral("/run/media")))
        return true;
    // Private helper mounts live in hidden folders (~/.cache/doc, /tmp/.mount_*).
    for (const QString& teil : mountPunkt.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (teil.startsWith(QLatin1Char('.')))
            return true;
    }
    return false;
}

} // namespace

// Works on the text's components only, without asking the file system, so symlinks are not
// followed. Example: "/a/./b/../c//" becomes "/a/c", "/../x" becomes "/x", empty input gives "/"
// and a relative "a/b" comes back as "/a/b".
QString NativenOrdnerBereinigen(const QString& ordner) {
    QStringList teile;
    for (const QString& teil : ordner.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (teil == QLatin1String("."))
            continue;
        if (teil == QLatin1String("..")) {
            if (!teile.isEmpty())
                teile.removeLast();
            continue;
        }
        teile.append(teil);
    }
    return QLatin1Char('/') + teile.join(QLatin1Char('/'));
}

QList<MountEintrag> LaufwerksMounts(const QList<MountEintrag>& tabelle,
                                    const std::function<bool(const QString&)>& istOrdner) {
    QList<MountEintrag> gewaehlt;
    QSet<quint64> geraete;
    // Major in the high 32 bits, minor in the low ones, so each major:minor pair has its own key.
    auto geraetSchluessel = [](const MountEintrag& e) {
        return (quint64(e.major) << 32) | e.minor;
    };
    // The root is C: whatever it is; its device counts as taken.
    for (const MountEintrag& e : tabelle) {
        if (e.mountPunkt == QLatin1String("/")) {
            gewaehlt.append(e);
            geraete.insert(geraetSchluessel(e));
            break;
        }
    }
    for (const MountEintrag& e : tabelle) {
        if (e.mountPunkt == QLatin1String("/"))
            continue;
        if (IstPseudoDateisystem(e.dateisystem) || IstSystemOrt(e.mountPunkt))
            continue;
        // Checked before the replace step below, so a repeated mount of an already chosen device
        // on the same point is dropped and the earlier entry stays.
        if (geraete.contains(geraetSchluessel(e)))
            continue;
        if (istOrdner && !istOrdner(e.mountPunkt))
            continue;
        // A later mount on the same point hides the earlier one.
        gewaehlt.erase(
            std::remove_if(gewaehlt.begin(), gewaehlt.end(),
                           [&](const MountEintrag& alt) { return alt.mountPunkt == e.mountPunkt; }),
            gewaehlt.end());
        gewaehlt.append(e);
        geraete.insert(geraetSchluessel(e));
    }
    return gewaehlt;
}

QList<LaufwerkOrt> BuchstabenVergeben(const QStringList& mountPunkte,
                                      QMap<QString, QChar>& gemerkt) {
    QMap<QChar, QString> vergeben;
    QStringList ohneBuchstabe;
    // First pass: "/" is always C:, and a remembered letter from D: to Z: is kept unless an
    // earlier point of this call already took it. So a point listed twice, or two points
    // remembered with one letter, leave the later one for the second pass, and a remembered letter
    // outside D:..Z: counts as none.
    for (const QString& punkt : mountPunkte) {
        if (punkt == QLatin1String("/")) {
            vergeben.insert(QLatin1Char('C'), punkt);
            continue;
        }
        const QChar alt = gemerkt.value(punkt);
        if (!alt.isNull() && alt >= QLatin1Char('D') && alt <= QLatin1Char('Z') &&
            !vergeben.contains(alt))
            vergeben.insert(alt, punkt);
        else
            ohneBuchstabe.append(punkt);
    }
    // Every remembered letter, whether its point is present now or not, is kept free for its owner
    // as long as another letter is left.
    QSet<QChar> reserviert;
    for (auto it = gemerkt.cbegin(); it != gemerkt.cend(); ++it)
        reserviert.insert(it.value());
    for (const QString& punkt : ohneBuchstabe) {
        QChar frei;
        // Example: gemerkt {"/mnt/a"=D, "/mnt/b"=E} and points "/", "/mnt/b", "/mnt/c". /mnt/b
        // keeps E in the first pass, and D is reserved for the absent /mnt/a, so /mnt/c gets F.
        for (char c = 'D'; c <= 'Z' && frei.isNull(); ++c) {
            const QChar b = QLatin1Char(c);
            if (!vergeben.contains(b) && !reserviert.contains(b))
                frei = b;
        }
        // All letters remembered: take one whose mount point is absent now.
        for (char c = 'D'; c <= 'Z' && frei.isNull(); ++c) {
            const QChar b = QLatin1Char(c);
            if (!vergeben.contains(b))
                frei = b;
        }
        // With all 23 letters D:..Z: given in this call, the point gets no drive and is left out
        // without notice.
        if (frei.isNull())
            continue;
        // The letter's former owners are forgotten, so only the point just served holds it in
        // gemerkt afterwards.
        for (auto it = gemerkt.begin(); it != gemerkt.end();) {
            if (it.value() == frei)
                it = gemerkt.erase(it);
            else
                ++it;
        }
        vergeben.insert(frei, punkt);
    }
    QList<LaufwerkOrt> orte;
    // QMap iterates by key, which sorts the result by letter. C: is never stored in gemerkt,
    // matching MerkdateiLesen, which refuses "/" and C.
    for (auto it = vergeben.cbegin(); it != vergeben.cend(); ++it) {
        orte.append({it.key(), it.value()});
        if (it.key() != QLatin1Char('C'))
            gemerkt.insert(it.value(), it.key());
    }
    return orte;
}

// Example: "c:=/tmp/x/../y; ;D=/mnt" gives C: "/tmp/y" and D: "/mnt"; the blank entry is skipped
// without a warning. A: and B: are accepted here as well.
LaufwerkKarteText LaufwerkKarteLesen(const QString& text) {
    LaufwerkKarteText karte;
    QMap<QChar, QString> orte;
    for (const QString& roh : text.split(QLatin1Char(';'))) {
        const QString eintrag = roh.trimmed();
        if (eintrag.isEmpty())
            continue;
        const qsizetype gleich = eintrag.indexOf(QLatin1Char('='));
        QString buchstabe = gleich < 0 ? QString() : eintrag.left(gleich).trimmed();
        if (buchstabe.endsWith(QLatin1Char(':')))
            buchstabe.chop(1);
        const QString ordner = gleich < 0 ? QString() : eintrag.mid(gleich + 1).trimmed();
        if (buchstabe.size() != 1 || buchstabe[0].toUpper() < QLatin1Char('A') ||
            buchstabe[0].toUpper() > QLatin1Char('Z')) {
            karte.warnungen.append(
                QStringLiteral("Laufwerkseintrag \"%1\" ohne gültigen Laufwerksbuchstaben wird "
                               "übergangen.")
                    .arg(eintrag));
            continue;
        }
        if (!ordner.startsWith(QLatin1Char('/'))) {
            karte.warnungen.append(
                QStringLiteral("Laufwerkseintrag \"%1\" nennt keinen absoluten Ordner und wird "
                               "übergangen.")
                    .arg(eintrag));
            continue;
        }
        const QChar b = buchstabe[0].toUpper();
        // Letters compare after upper-casing, so "c=" after "C=" is a duplicate and the first
        // entry wins.
        if (orte.contains(b)) {
            karte.warnungen.append(
                QStringLiteral("Laufwerk %1: ist mehrfach angegeben; \"%2\" wird übergangen.")
                    .arg(b)
                    .arg(eintrag));
            continue;
        }
        orte.insert(b, NativenOrdnerBereinigen(ordner));
    }
    for (auto it = orte.cbegin(); it != orte.cend(); ++it)
        karte.orte.append({it.key(), it.value()});
    return karte;
}

QMap<QString, QChar> MerkdateiLesen(const QByteArray& text) {
    QMap<QString, QChar> gemerkt;
    for (const QByteArray& zeile : text.split('\n')) {
        // A line needs a letter, "=" and at least one byte of mount point, as in "E=/mnt/daten";
        // the empty piece after the last newline fails this test.
        if (zeile.size() < 3 || zeile[1] != '=')
            continue;
        const char c = zeile[0];
        // Only capital D to Z: C: belongs to the root and is never remembered.
        if (c < 'D' || c > 'Z')
            continue;
        const QString punkt = NativText(MountFeldDekodieren(zeile.mid(2)));
        if (!punkt.startsWith(QLatin1Char('/')) || punkt == QLatin1String("/"))
            continue;
        gemerkt.insert(punkt, QLatin1Char(c));
    }
    return gemerkt;
}

QByteArray MerkdateiText(const QMap<QString, QChar>& gemerkt) {
    QByteArray text;
    for (auto it = gemerkt.cbegin(); it != gemerkt.cend(); ++it) {
        text.append(it.value().toLatin1());
        text.append('=');
        text.append(MountFeldKodieren(NativBytes(it.key())));
        text.append('\n');
    }
    return text;
}

bool IstNetzFreigabenTyp(const QString& dateisystem) {
    return dateisystem == QLatin1String("fuse.gvfsd-fuse");
}

bool IstNetzFreigabenMount(const MountEintrag& eintrag) {
    return IstNetzFreigabenTyp(eintrag.dateisystem);
}

QStringList NetzFreigabenOrdner(const QList<MountEintrag>& tabelle,
                                const std::function<QStringList(const QString&)>& unterordner) {
    QStringList ordner;
    for (const MountEintrag& e : tabelle) {
        if (!IstNetzFreigabenMount(e))
            continue;
        for (const QString& name : unterordner(e.mountPunkt))
            ordner.append(e.mountPunkt + QLatin1Char('/') + name);
    }
    // Sorted and deduplicated so that two reads of an unchanged set compare equal, which is how
    // the drive cache notices that shares came or went.
    ordner.sort();
    ordner.removeDuplicates();
    return ordner;
}

QString NetzFreigabeVon(const QList<MountEintrag>& tabelle, const QString& ordner) {
    const QString sauber = NativenOrdnerBereinigen(ordner);
    for (const MountEintrag& e : tabelle) {
        // Only folders strictly below the mount count, so the mount folder itself gives an empty
        // text. The first fitting mount in table order is used, after cleaning the folder so "."
        // and ".." parts cannot mislead the prefix test.
        if (!IstNetzFreigabenMount(e) || !sauber.startsWith(e.mountPunkt + QLatin1Char('/')))
            continue;
        const QString rest = sauber.mid(e.mountPunkt.size() + 1);
        // section keeps the first component after the mount point, which is the share folder's own
        // name.
        return e.mountPunkt + QLatin1Char('/') + rest.section(QLatin1Char('/'), 0, 0);
    }
    return {};
}

QString NetzFreigabeAdresse(const QString& ordnerName) {
    const qsizetype doppelpunkt = ordnerName.indexOf(QLatin1Char(':'));
    if (doppelpunkt <= 0)
        return ordnerName;
    const QString art = ordnerName.left(doppelpunkt);
    QMap<QString, QString> teile;
    // Values are percent-decoded, keys are not. Pairs without "=" or with an empty key are
    // dropped, and a repeated key keeps its last value.
    for (const QString& paar : ordnerName.mid(doppelpunkt + 1).split(QLatin1Char(','))) {
        const qsizetype gleich = paar.indexOf(QLatin1Char('='));
        if (gleich > 0)
            teile.insert(paar.left(gleich),
                         QUrl::fromPercentEncoding(paar.mid(gleich + 1).toUtf8()));
    }
    QString schema;
    QString pfad = QStringLiteral("/");
    if (art == QLatin1String("smb-share")) {
        schema = QStringLiteral("smb");
        pfad += teile.value(QStringLiteral("share"));
        teile.insert(QStringLiteral("host"), teile.value(QStringLiteral("server")));
    } else if (art == QLatin1String("sftp")) {
        schema = art;
    } else if (art == QLatin1String("dav")) {
        // Only ssl=true selects davs; "prefix=ablage" without a slash still gives the path
        // "/ablage".
        schema = teile.value(QStringLiteral("ssl")) == QLatin1String("true")
                     ? QStringLiteral("davs")
                     : art;
        const QString prefix = teile.value(QStringLiteral("prefix"));
        if (!prefix.isEmpty())
            pfad = prefix.startsWith(QLatin1Char('/')) ? prefix : QLatin1Char('/') + prefix;
    } else {
        return ordnerName;
    }
    QString adresse = schema + QStringLiteral("://");
    if (teile.contains(QStringLiteral("user")))
        adresse += teile.value(QStringLiteral("user")) + QLatin1Char('@');
    adresse += teile.value(QStringLiteral("host"));
    if (teile.contains(QStringLiteral("port")))
        adresse += QLatin1Char(':') + teile.value(QStringLiteral("port"));
    return adresse + pfad;
}
