/*
 * Searches a folder tree for files, and optionally archive members, that match the criteria. Each
 * hit goes to the treffer callback, while hits, bytes and unreadable entries are counted in the
 * SuchBericht. DateienSuchen checks the start folder, and Suche then reads each folder, sorts it
 * with NameVor, groups its files by the first mask they fit, filters them and then searches the
 * folder's archives. The start folder reports its files before its subfolders; deeper folders
 * report subfolders first. Mount points of pseudo file systems are never entered, and a cancel is
 * polled often and stays set in the report.
 */
#include "jobs/datei_suche.h"

#include "archives/archiv_eintrag.h"
#include "archives/archiv_leser.h"
#include "archives/mitglied_inhalt.h"
#include "common/inhalt_suche.h"
#include "common/textformate.h"
#include "platform/dos_attribut.h"
#include "platform/fortschritt.h"
#include "platform/maske.h"
#include "platform/mountinfo.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "platform/verzeichnis_suche.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// File systems that describe the running system rather than hold files: never entered.
bool IstPseudoDateisystem(const QString& typ) {
    // Built once on the first call; matched against the type field of each mount entry.
    static const QSet<QString> typen{
        QStringLiteral("proc"),       QStringLiteral("sysfs"),    QStringLiteral("devtmpfs"),
        QStringLiteral("cgroup"),     QStringLiteral("cgroup2"),  QStringLiteral("devpts"),
        QStringLiteral("securityfs"), QStringLiteral("debugfs"),  QStringLiteral("tracefs"),
        QStringLiteral("pstore"),     QStringLiteral("bpf"),      QStringLiteral("mqueue"),
        QStringLiteral("configfs"),   QStringLiteral("fusectl"),  QStringLiteral("binfmt_misc"),
        QStringLiteral("hugetlbfs"),  QStringLiteral("efivarfs"), QStringLiteral("autofs"),
    };
    return typen.contains(typ);
}

// An unreadable mountinfo gives an empty set, and then no folder is skipped. The points are
// compared as exact strings with the paths unterordner builds.
QSet<QString> PseudoMountPunkte() {
    QSet<QString> punkte;
    QFile datei(QStringLiteral("/proc/self/mountinfo"));
    if (!datei.open(QIODevice::ReadOnly))
        return punkte;
    for (const MountEintrag& e : MountTabelleLesen(datei.readAll()))
        if (IstPseudoDateisystem(e.dateisystem))
            punkte.insert(e.mountPunkt);
    return punkte;
}

bool IstSuchArchiv(const QString& name) {
    switch (ArchivTypVon(name)) {
    case ArchivTyp::Zip:
    case ArchivTyp::Rar:
    case ArchivTyp::Ace:
    case ArchivTyp::Arj:
    case ArchivTyp::Lzh:
    case ArchivTyp::Tar:
    case ArchivTyp::SiebenZip:
    case ArchivTyp::Komprimiert:
        return true;
    default:
        return false;
    }
}

// A member's date as the lists show it: the ZIP layer's year-first form ("1999-12-31 23:59")
// becomes "31.12.1999 23:59"; the other readers give that form already.
QString MitgliedDatum(const QString& wann) {
    // The year-first form is matched at the start only, and the result is built from the captures
    // alone: "1999-12-31 23:59:10" gives "31.12.1999 23:59". Text that does not match is returned
    // unchanged.
    static const QRegularExpression jahrZuerst(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}:\\d{2})"));
    const QRegularExpressionMatch m = jahrZuerst.match(wann);
    if (!m.hasMatch())
        return wann;
    return m.captured(3) + u'.' + m.captured(2) + u'.' + m.captured(1) + u' ' + m.captured(4);
}

// The order of a folder's entries: by name without regard to case, then by the exact name. The
// names of plain ASCII letters (nearly all) are compared here directly, in the order
// QString::compare gives them; any other name is left to it.
bool NameVor(const QString& a, const QString& b) {
    // For example, "abc" and "ABD" compare as "abc" and "abd", so "abc" comes first. "ab" sorts
    // before "abc" by length. "Ab" and "ab" tie without case, and the exact order puts "Ab" first
    // ('A' is 65, 'a' is 97).
    const char16_t* x = QStringView(a).utf16();
    const char16_t* y = QStringView(b).utf16();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t p = x[i], q = y[i];
        // A non-ASCII character at any compared position hands the whole pair to QString::compare,
        // first without regard to case and then exactly.
        if (p >= 0x80 || q >= 0x80) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        }
        // Adding 32 turns 'A'–'Z' into 'a'–'z'; no other code unit changes.
        p = p >= u'A' && p <= u'Z' ? char16_t(p + 32) : p;
        q = q >= u'A' && q <= u'Z' ? char16_t(q + 32) : q;
        if (p != q)
            return p < q;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// A name of plain ASCII (nearly all) as the bytes of a system call, in the caller's buffer, with
// no allocation; nullptr for any other name (NativBytes knows those) or one too long.
const char* AsciiBytes(QStringView name, char* puffer, size_t platz) {
    // One byte is kept for the terminating NUL, so a 256-byte buffer takes names of at most 255
    // characters.
    if (size_t(name.size()) >= platz)
        return nullptr;
    const char16_t* z = name.utf16();
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (z[i] >= 0x80)
            return nullptr;
        puffer[i] = char(z[i]);
    }
    puffer[name.size()] = '\0';
    return puffer;
}

struct Eintrag {
    QString name; // Windows form
    EintragArt art;
};

class Suche {
public:
    Suche(const SearchCriteria& k, const std::function<void(const SearchHit&)>& treffer,
          Fortschritt& f, SuchBericht& b, const OrdnerHaken& unlesbar)
        : m_k(k), m_treffer(treffer), m_f(f), m_b(b), m_unlesbar(unlesbar),
          m_filter(FilterPruefen(k)), m_inhalt(k.text, k.grossKlein),
          m_pseudo(PseudoMountPunkte()) {
        // The mask order set here is the order in which dateien reports its groups.
        for (const QString& m : k.muster)
            m_masken.append(Maske(m));
        // DOS attributes are read only when filtering and at least one of hidden, system or
        // archive is excluded.
        m_attributeLesen = m_filter && !(k.versteckt && k.system && k.archiv);
    }

    void starten(const QString& nativ, const QString& anzeige) {
        QList<Eintrag> eintraege;
        if (!lesen(nativ, eintraege))
            return;
        dateien(nativ, anzeige, eintraege);
        if (m_k.unterordner && !abbruch())
            unterordner(nativ, anzeige, eintraege);
    }

private:
    bool abbruch() {
        if (!m_b.abgebrochen && m_f.abgebrochen())
            m_b.abgebrochen = true;
        return m_b.abgebrochen;
    }

    bool lesen(const QString& nativ, QList<Eintrag>& eintraege) {
        // The hook can veto a folder before it is read; that counts as unreadable, just like a
        // failed listing.
        if (m_unlesbar && m_unlesbar(nativ)) {
            ++m_b.nichtLesbar;
            return false;
        }
        const Status s = OrdnerArtenLesen(nativ, [&](const QString& name, EintragArt art) {
            // Returning true keeps the listing going.
            eintraege.append({name, art});
            return true;
        });
        if (!s.ok()) {
            ++m_b.nichtLesbar;
            return false;
        }
        // By name, as a folder of the old file systems lists: the same tree gives the same order
        // on every run and every file system.
        std::sort(eintraege.begin(), eintraege.end(),
                  [](const Eintrag& a, const Eintrag& b) { return NameVor(a.name, b.name); });
        return true;
    }

    void unterordner(const QString& nativ, const QString& anzeige,
                     const QList<Eintrag>& eintraege) {
        // "/home/a" becomes "/home/a/", while "/" stays as it is.
        const QString basis = nativ.endsWith(u'/') ? nativ : nativ + u'/';
        const QString anzeigeBasis = PfadMitBackslash(anzeige);
        for (const Eintrag& e : eintraege) {
            if (e.art != EintragArt::Ordner)
                continue;
            // Without hidden items, folders whose names start with a dot are skipped along with
            // their trees.
            if (!m_k.versteckt && e.name.startsWith(u'.'))
                continue;
            const QString sub = basis + NameFuerNativ(e.name);
            if (m_pseudo.contains(sub))
                continue;
            unterbaum(sub, anzeigeBasis + e.name);
            if (abbruch())
                return;
        }
    }

    // Subfolders are walked before this folder's own files, which is the reverse of starten.
    void unterbaum(const QString& nativ, const QString& anzeige) {
        if (abbruch())
            return;
        QList<Eintrag> eintraege;
        if (!lesen(nativ, eintraege))
            return;
        unterordner(nativ, anzeige, eintraege);
        if (!abbruch())
            dateien(nativ, anzeige, eintraege);
    }

    // The files of one folder that fit, grouped by the first pattern each fits.
    void dateien(const QString& nativ, const QString& anzeige, const QList<Eintrag>& eintraege) {
        m_f.zeile(0, anzeige);
        const QString basis = nativ.endsWith(u'/') ? nativ : nativ + u'/';
        const QString anzeigeBasis = PfadMitBackslash(anzeige);
        QList<QList<const Eintrag*>> gruppen(m_masken.size());
        QList<const Eintrag*> archive;
        for (const Eintrag& e : eintraege) {
            // Folders and folder links are skipped; every other kind is matched against the masks.
            if (e.art == EintragArt::Ordner || e.art == EintragArt::OrdnerLink)
                continue;
            // Only the first fitting mask counts. A file that fits none is not reported as a file,
            // but can still be searched as an archive.
            for (qsizetype i = 0; i < m_masken.size(); ++i)
                if (m_masken[i].passt(e.name)) {
                    gruppen[i].append(&e);
                    break;
                }
            if (m_k.inArchiven && IstSuchArchiv(e.name))
                archive.append(&e);
        }
        // Sizes and times are read relative to the folder: the kernel resolves one name, not
        // the whole path, per file.
        const int ordnerFd =
            ::open(NativBytes(nativ).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // With "*.txt;*.doc", all .txt files of the folder are reported before any .doc file.
        for (const QList<const Eintrag*>& gruppe : std::as_const(gruppen))
            for (const Eintrag* e : gruppe) {
                if (abbruch())
                    break;
                const QString nativerName = NameFuerNativ(e->name);
                // Built in one allocation each: these two paths are made for every hit.
                datei(ordnerFd, nativerName, basis % nativerName, anzeige, anzeigeBasis, e->name);
            }
        if (ordnerFd >= 0)
            ::close(ordnerFd);
        if (abbruch())
            return;
        // Archives are searched after the plain files, and hidden ones only when hidden items are
        // wanted.
        for (const Eintrag* e : std::as_const(archive)) {
            if (abbruch())
                return;
            if (!m_k.versteckt && e->name.startsWith(u'.'))
                continue;
            archivDurchsuchen(basis + NameFuerNativ(e->name), anzeigeBasis + e->name);
        }
    }

    bool attributeErlaubt(quint32 a) const {
        // Each attribute rejects a file when it is set and its criterion is off: a hidden file
        // with versteckt false is rejected.
        return !((a & AttrNurLesen) && !m_k.nurLesen) && !((a & AttrVersteckt) && !m_k.versteckt) &&
               !((a & AttrSystem) && !m_k.system) && !((a & AttrArchiv) && !m_k.archiv);
    }

    bool groesseErlaubt(qint64 g) const {
        // A limit of zero or less means no bound: with minimum 1000 and maximum 0, 500 bytes fail
        // and 5000 pass.
        return !(m_k.minimum > 0 && g < m_k.minimum) && !(m_k.maximum > 0 && g > m_k.maximum);
    }

    void datei(int ordnerFd, const QString& nativerName, const QString& nativ,
               const QString& anzeige, const QString& anzeigeBasis, const QString& name) {
        char puffer[256];
        QByteArray bytes;
        // With the folder descriptor, the bare name is resolved relative to it; without it, the
        // full path is used.
        const char* c = AsciiBytes(ordnerFd >= 0 ? nativerName : nativ, puffer, sizeof puffer);
        if (!c) {
            bytes = NativBytes(ordnerFd >= 0 ? nativerName : nativ);
            c = bytes.constData();
        }
        const int basisFd = ordnerFd >= 0 ? ordnerFd : AT_FDCWD;
        struct stat st {};
        // The first call follows links; a dangling link then gets lstat data of its own.
        if (::fstatat(basisFd, c, &st, 0) != 0 &&
            ::fstatat(basisFd, c, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return; // gone since the folder was read
        // A link to a folder resolves to a folder and is skipped here.
        if (S_ISDIR(st.st_mode))
            return;
        if (m_filter) {
            quint32 xattr = 0;
            if (m_attributeLesen) {
                char wert[64];
                // Read through the full path, following links; a missing or empty attribute leaves
                // xattr at zero.
                const ssize_t n =
                    ::getxattr(NativBytes(nativ).constData(), "user.DOSATTRIB", wert, sizeof wert);
                if (n > 0)
                    xattr = DosAttributLesen(QByteArray(wert, int(n))).value_or(0);
            }
            if (!attributeErlaubt(WindowsAttribute(st.st_mode, name, xattr, false)))
                return;
            if (!groesseErlaubt(st.st_size))
                return;
            // A content test needs a regular file; a file that cannot be read is counted as
            // unreadable and not reported.
            if (!m_inhalt.leer()) {
                if (!S_ISREG(st.st_mode))
                    return;
                const InhaltsErgebnis r = InhaltPruefen(m_inhalt, basisFd, c);
                if (r == InhaltsErgebnis::NichtLesbar)
                    ++m_b.nichtLesbar;
                if (r != InhaltsErgebnis::Gefunden)
                    return;
            }
        }
        SearchHit h;
        h.pfad = anzeigeBasis % name;
        h.name = name;
        h.ordner = anzeige;
        h.groesse = st.st_size;
        h.datum = datumText(st.st_mtim.tv_sec);
        h.nativerPfad = nativ;
        h.geraet = st.st_dev;
        h.inode = st.st_ino;
        h.namenAnzahl = quint32(st.st_nlink);
        melden(h);
    }

    // The files of a folder were mostly written within the same minute: its text is made once.
    const QString& datumText(time_t sekunden) {
        // Seconds are floored to whole minutes: 125 gives 2 and -1 gives -1, the minute before the
        // epoch. The isNull test makes the first call build the text, even for minute 0, the
        // initial value.
        const time_t minute = sekunden >= 0 ? sekunden / 60 : (sekunden - 59) / 60;
        if (minute != m_datumMinute || m_datum.isNull()) {
            m_datumMinute = minute;
            m_datum = DatumText(QDateTime::fromSecsSinceEpoch(qint64(minute) * 60, Qt::UTC));
        }
        return m_datum;
    }

    // The report is counted before the callback sees the hit.
    void melden(const SearchHit& h) {
        ++m_b.treffer;
        m_b.bytes += h.groesse;
        m_treffer(h);
    }

    // Members need to fit only one mask, with no grouping. Attributes come from the letters R, H,
    // S and A in the member's attribute text, in either case.
    bool mitgliedPasst(const ArchiveEntry& e, const QString& name) const {
        if (std::none_of(m_masken.cbegin(), m_masken.cend(),
                         [&](const Maske& m) { return m.passt(name); }))
            return false;
        if (!m_filter)
            return true;
        if (!groesseErlaubt(e.size))
            return false;
        const QString buchstaben = e.attributes.toUpper();
        const auto verboten = [&](char16_t b, bool erlaubt) {
            return !erlaubt && buchstaben.contains(QChar(b));
        };
        return !verboten(u'R', m_k.nurLesen) && !verboten(u'H', m_k.versteckt) &&
               !verboten(u'S', m_k.system) && !verboten(u'A', m_k.archiv);
    }

    void archivDurchsuchen(const QString& nativ, const QString& anzeige) {
        m_f.zeile(0, anzeige);
        ArchivTabelle tabelle;
        // The listing is asked for the display path. A failure is counted only when some members
        // were read or the file is not empty, so an empty archive file is not counted.
        if (ArchivLesen(anzeige, tabelle) != 0) {
            // An archive whose members cannot be listed is an entry that could not be read;
            // one without members is not.
            if (!tabelle.isEmpty() || NativeGroesse(nativ) > 0)
                ++m_b.nichtLesbar;
            return;
        }
        QList<const ArchiveEntry*> passend;
        for (const ArchiveEntry& e : std::as_const(tabelle)) {
            const QString name = NameTeil(e.path);
            // Members whose path gives no name part are skipped.
            if (!name.isEmpty() && mitgliedPasst(e, name))
                passend.append(&e);
        }
        const QList<bool> enthalten = mitgliederPruefen(nativ, passend);
        for (qsizetype i = 0; i < passend.size(); ++i) {
            if (abbruch())
                return;
            if (!enthalten[i])
                continue;
            const ArchiveEntry& e = *passend[i];
            const QString ordnerImArchiv = OrdnerTeil(e.path);
            SearchHit h;
            // The hit path joins the archive and the member path with '|'; a member at the
            // archive's top level has the archive alone as its folder.
            h.pfad = anzeige + u'|' + e.path;
            h.name = NameTeil(e.path);
            h.ordner = ordnerImArchiv.isEmpty() ? anzeige : anzeige + u'|' + ordnerImArchiv;
            h.groesse = e.size;
            h.datum = MitgliedDatum(e.when);
            h.mitglied = true;
            h.nativerPfad = nativ;
            melden(h);
        }
    }

    // Per member whether it holds the text (all true without a content test). The members'
    // data are streamed from the archive into the matcher; nothing is unpacked to disk. An
    // empty member holds no text; one whose data cannot be read is counted.
    QList<bool> mitgliederPruefen(const QString& archivNativ,
                                  const QList<const ArchiveEntry*>& mitglieder) {
        if (!m_filter || m_inhalt.leer())
            return QList<bool>(mitglieder.size(), true);
        QList<bool> enthalten(mitglieder.size(), false);
        QList<bool> gelesen(mitglieder.size(), false);
        QStringList pfade;
        QList<qsizetype> nummern; // position in mitglieder of each path asked for
        for (qsizetype i = 0; i < mitglieder.size(); ++i) {
            // Empty members are not asked for: they count as read and never contain the text.
            if (mitglieder[i]->size > 0) {
                pfade.append(mitglieder[i]->path);
                nummern.append(i);
            } else {
                gelesen[i] = true;
            }
        }
        if (pfade.isEmpty())
            return enthalten;
        std::unique_ptr<InhaltsStrom> strom;
        MitgliedSenke senke;
        // Each member gets a new matcher, so a match can never run across two members.
        senke.anfang = [&](qsizetype) { strom = std::make_unique<InhaltsStrom>(m_inhalt); };
        senke.stueck = [&](QByteArrayView stueck) { return !strom->weiter(stueck); };
        // nr is the position in pfade, which nummern maps back to mitglieder. A member that
        // matched counts as read even when its read did not finish.
        senke.ende = [&](qsizetype nr, bool ok) {
            const qsizetype i = nummern[nr];
            enthalten[i] = strom->ende();
            gelesen[i] = ok || enthalten[i];
        };
        MitgliederLesen(archivNativ, pfade, senke, &m_f);
        // Members left unread by a cancel are not counted as unreadable.
        if (!abbruch())
            m_b.nichtLesbar += gelesen.count(false);
        return enthalten;
    }

    const SearchCriteria& m_k;
    const std::function<void(const SearchHit&)>& m_treffer;
    Fortschritt& m_f;
    SuchBericht& m_b;
    const OrdnerHaken& m_unlesbar;
    bool m_filter;
    bool m_attributeLesen = false;
    InhaltsMuster m_inhalt;
    QList<Maske> m_masken;
    QSet<QString> m_pseudo;
    time_t m_datumMinute = 0;
    QString m_datum;
};

} // namespace

// False only with no size limits, every attribute allowed and no text to find, in which case every
// file fitting a mask is a hit.
bool FilterPruefen(const SearchCriteria& k) {
    return !(k.minimum <= 0 && k.maximum <= 0 && k.nurLesen && k.versteckt && k.system &&
             k.archiv && k.text.isEmpty());
}

// An empty text or "*.*" gives the single mask "*.*"; "*.txt;*.doc" gives two. Parts are not
// trimmed, so a space after ';' stays in the mask.
QStringList MusterTrennen(const QString& text) {
    if (text.isEmpty() || text == QLatin1String("*.*"))
        return {QStringLiteral("*.*")};
    return text.split(u';');
}

// Leading blanks are skipped, then at most 18 digits are read, which always fits a qint64: "  42
// KB" gives 42. Text with no leading digit gives 0.
qint64 ZahlAmAnfang(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype anfang = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && i - anfang < 18)
        ++i;
    return text.mid(anfang, i - anfang).toLongLong();
}

// The report is cleared first. False when the folder does not resolve or is not a folder (stat
// follows links); true otherwise, even after a cancel.
bool DateienSuchen(const SearchCriteria& kriterien,
                   const std::function<void(const SearchHit&)>& treffer, Fortschritt& fortschritt,
                   SuchBericht& bericht, const OrdnerHaken& unlesbar) {
    bericht = {};
    const Ergebnis<AufgeloesterPfad> ort = PfadAufloesen(kriterien.ordner);
    if (!ort.ok())
        return false;
    struct stat st {};
    if (::stat(NativBytes(ort.wert.nativ()).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    Suche suche(kriterien, treffer, fortschritt, bericht, unlesbar);
    suche.starten(ort.wert.nativ(), ort.wert.anzeige());
    return true;
}

// With no hits the size text is always "0 KB", and it is followed directly by '('. The unreadable
// count is added only when it is above zero.
QString SuchZusammenfassung(qint64 anzahl, qint64 bytes, qint64 nichtLesbar) {
    const QString kb = anzahl > 0 ? KbText(bytes) : QStringLiteral("0 KB");
    QString text = kb + u'(' + ZahlGruppiert(bytes) + QStringLiteral(" Bytes) in ") +
                   ZahlGruppiert(anzahl) + QStringLiteral(" Datei(en)");
    if (nichtLesbar > 0)
        text += QStringLiteral("  ") + ZahlGruppiert(nichtLesbar) +
                QStringLiteral(" Dateien/Ordner konnten nicht gelesen werden.");
    return text;
}
