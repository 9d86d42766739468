/*
 * Creates checksum lists and checks files against them. Lines are written as "hex  path", and
 * reading also accepts the tagged form "NAME (path) = hex" and the "*" binary marker.
 * SummenErstellen gathers files through Sammeln and OrdnerSammeln, sums their listed sizes for the
 * progress bar, and lets ListeSchreiben hash each file with DateiSumme and save the list through
 * SichereDatei. SummenPruefen reads a whole list, parses each line with SummenZeileLesen, and
 * takes the algorithm from the line's tag or from SummenVerfahrenRaten. It then hashes each file
 * again and counts it as Ok, Falsch, Fehlt or Unlesbar. Progress is counted in bytes and reset
 * after each file to its listed size.
 */
#include "jobs/pruefsummen.h"

#include "platform/fehler.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/sichere_datei.h"
#include "platform/verzeichnis_suche.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sha256, and any value not named here, falls back to SHA-256.
const EVP_MD* Algorithmus(SummenVerfahren verfahren) {
    switch (verfahren) {
    case SummenVerfahren::Sha1:
        return EVP_sha1();
    case SummenVerfahren::Md5:
        return EVP_md5();
    case SummenVerfahren::Sha512:
        return EVP_sha512();
    case SummenVerfahren::Blake2b:
        return EVP_blake2b512();
    case SummenVerfahren::Sha256:
        break;
    }
    return EVP_sha256();
}

struct DigestFrei {
    void operator()(EVP_MD_CTX* k) const { EVP_MD_CTX_free(k); }
};

// Closes the descriptor when the scope ends, and only when open succeeded (fd >= 0).
struct DateiZu {
    int fd;
    ~DateiZu() {
        if (fd >= 0)
            ::close(fd);
    }
};

QString FehlerText(int errnoWert) {
    return FehlerBeschreibung(FehlerAusErrno(errnoWert, true));
}

// Native path bytes of a name as the program shows it.
QByteArray NameBytes(const QString& name) {
    return NativBytes(NameFuerNativ(name));
}

QString Verbunden(const QString& ordner, const QString& name) {
    return ordner.endsWith(u'/') ? ordner + name : ordner + u'/' + name;
}

// A file to sum: its native path and its path in the list (bytes, "/" between folders).
struct ZuSummieren {
    QString nativ;
    QByteArray listenPfad;
    // The size comes from the directory listing and is used only for the progress count.
    qint64 groesse = 0;
};

// Every file of a folder and below, in name order; folders reached through a link are not
// entered (a link may lead back up).
void OrdnerSammeln(const QString& ordner, const QByteArray& listenPfad, QList<ZuSummieren>& dateien,
                   QStringList& fehler, Fortschritt& fortschritt) {
    // All entries are read first and then sorted by their native bytes, so the list order does not
    // depend on the locale. After a listing error, the entries already read are still summed.
    VerzeichnisSuche suche =
        VerzeichnisSuche::ImNativenOrdner(ordner, QStringLiteral("*"), SucheOhneDosAttribute);
    QList<VerzeichnisEintrag> eintraege;
    VerzeichnisEintrag e;
    while (suche.naechster(e))
        eintraege.append(e);
    if (!suche.status().ok())
        fehler.append(ordner + QStringLiteral(": ") + suche.status().text());
    std::sort(eintraege.begin(), eintraege.end(),
              [](const VerzeichnisEintrag& a, const VerzeichnisEintrag& b) {
                  return NameBytes(a.name) < NameBytes(b.name);
              });
    for (const VerzeichnisEintrag& eintrag : eintraege) {
        // On cancel this returns with a partial list. The caller learns of it through fortschritt.
        if (fortschritt.abgebrochen())
            return;
        const QString nativ = Verbunden(ordner, NameFuerNativ(eintrag.name));
        const QByteArray pfad = listenPfad + NameBytes(eintrag.name);
        if (eintrag.istOrdner()) {
            // A folder reached through a link below the top is skipped. Every entry that is not a
            // folder is listed as a file.
            if (!(eintrag.attribute & AttrVerknuepfung))
                OrdnerSammeln(nativ, pfad + '/', dateien, fehler, fortschritt);
        } else {
            dateien.append({nativ, pfad, eintrag.groesse});
        }
    }
}

// The entries' files, with paths relative to basis (the list's folder).
QList<ZuSummieren> Sammeln(const QString& ordner, const QStringList& namen,
                           const QByteArray& vorsatz, QStringList& fehler,
                           Fortschritt& fortschritt) {
    QList<ZuSummieren> dateien;
    for (const QString& name : namen) {
        const QString nativ = Verbunden(ordner, NameFuerNativ(name));
        VerzeichnisSuche suche =
            VerzeichnisSuche::ImNativenOrdner(ordner, NameFuerNativ(name), SucheOhneDosAttribute);
        VerzeichnisEintrag e;
        if (!suche.naechster(e)) {
            fehler.append(name + QStringLiteral(": ") + suche.status().text());
            continue;
        }
        if (e.istOrdner())
            OrdnerSammeln(nativ, vorsatz + NameBytes(name) + '/', dateien, fehler, fortschritt);
        else
            dateien.append({nativ, vorsatz + NameBytes(name), e.groesse});
    }
    return dateien;
}

// Sums the files and writes their list to ziel; false when cancelled.
bool ListeSchreiben(const QList<ZuSummieren>& dateien, const QString& ziel,
                    SummenVerfahren verfahren, Fortschritt& fortschritt, qint64& erledigt,
                    SummenErgebnis& ergebnis) {
    QByteArray liste;
    for (const ZuSummieren& d : dateien) {
        fortschritt.zeile(0, QStringLiteral("Prüfsumme von '") + NativText(d.listenPfad) + u'\'');
        int fehler = 0;
        // DateiSumme adds the bytes it reads. The count is then reset to vorher plus the listed
        // size, so a file that changed size or failed still advances the bar by exactly its share.
        const qint64 vorher = erledigt;
        const QByteArray hex = DateiSumme(d.nativ, verfahren, fortschritt, erledigt, fehler);
        erledigt = vorher + d.groesse;
        fortschritt.wert(erledigt);
        if (fortschritt.abgebrochen())
            return false;
        // An unreadable file is reported, left out of the list and not counted in
        // ergebnis.dateien.
        if (hex.isEmpty()) {
            ergebnis.fehler.append(NativText(d.listenPfad) + QStringLiteral(": ") +
                                   FehlerText(fehler));
            continue;
        }
        liste += SummenZeile(hex, d.listenPfad);
        ++ergebnis.dateien;
    }
    // The list is built in memory and written at the end. If every file failed, an empty list is
    // still written. A write failure is reported but returns true, so the remaining lists go on.
    SichereDatei datei(ziel);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(liste) != liste.size() ||
        !datei.commit()) {
        ergebnis.fehler.append(ziel + QStringLiteral(": ") + FehlerText(errno));
        return true;
    }
    ergebnis.listen.append(ziel);
    return true;
}

// An empty text is not hex.
bool IstHex(QByteArrayView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// Undoes the escapes of a line that began with "\": "\\" and "\n" (and "\r").
std::optional<QByteArray> Entschluesseln(QByteArrayView text) {
    // A backslash at the very end, or any escape other than "\\", "\n" or "\r", makes the whole
    // line unreadable. For example, backslash followed by n becomes a newline byte.
    QByteArray aus;
    aus.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            aus += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            aus += '\\';
            break;
        case 'n':
            aus += '\n';
            break;
        case 'r':
            aus += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return aus;
}

} // namespace

const QList<SummenVerfahrenAngaben>& SummenVerfahrenListe() {
    // The order matters. SummenAngaben falls back to the first entry, and SummenVerfahrenRaten's
    // length-only guess takes the first match, so 128 hex digits mean SHA-512 before BLAKE2b. Each
    // hex length is twice the digest size in bytes, so SHA-256's 32 bytes give 64.
    static const QList<SummenVerfahrenAngaben> liste = {
        {SummenVerfahren::Sha256, "SHA-256", "SHA256", "sha256", 64},
        {SummenVerfahren::Sha1, "SHA-1", "SHA1", "sha1", 40},
        {SummenVerfahren::Md5, "MD5", "MD5", "md5", 32},
        {SummenVerfahren::Sha512, "SHA-512", "SHA512", "sha512", 128},
        {SummenVerfahren::Blake2b, "BLAKE2b", "BLAKE2b", "b2", 128},
    };
    return liste;
}

const SummenVerfahrenAngaben& SummenAngaben(SummenVerfahren verfahren) {
    for (const SummenVerfahrenAngaben& a : SummenVerfahrenListe())
        if (a.verfahren == verfahren)
            return a;
    return SummenVerfahrenListe().first();
}

QByteArray DateiSumme(const QString& nativerPfad, SummenVerfahren verfahren,
                      Fortschritt& fortschritt, qint64& erledigt, int& fehler) {
    fehler = 0;
    // A failed open leaves its errno in fehler, so callers can tell a missing file (ENOENT) from
    // other failures.
    const DateiZu datei{::open(NativBytes(nativerPfad).constData(), O_RDONLY | O_CLOEXEC)};
    if (datei.fd < 0) {
        fehler = errno;
        return {};
    }
    ::posix_fadvise(datei.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    const std::unique_ptr<EVP_MD_CTX, DigestFrei> kontext(EVP_MD_CTX_new());
    // A digest context that cannot be created or set up is reported as ENOMEM.
    if (!kontext || !EVP_DigestInit_ex(kontext.get(), Algorithmus(verfahren), nullptr)) {
        fehler = ENOMEM;
        return {};
    }
    // Reads in 1 MiB blocks and retries reads interrupted by EINTR. On cancel it returns an empty
    // result with fehler still 0, so callers must check fortschritt to tell a cancel from an
    // error.
    constexpr qsizetype Block = 1 << 20;
    const std::unique_ptr<char[]> puffer(new char[Block]);
    for (;;) {
        const ssize_t n = ::read(datei.fd, puffer.get(), Block);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fehler = errno;
            return {};
        }
        if (n == 0)
            break;
        EVP_DigestUpdate(kontext.get(), puffer.get(), size_t(n));
        erledigt += n;
        fortschritt.wert(erledigt);
        if (fortschritt.abgebrochen())
            return {};
    }
    unsigned char summe[EVP_MAX_MD_SIZE];
    unsigned int laenge = 0;
    EVP_DigestFinal_ex(kontext.get(), summe, &laenge);
    // toHex yields lowercase digits, which is the form the list reader normalises to before
    // comparing.
    return QByteArray(reinterpret_cast<const char*>(summe), laenge).toHex();
}

QByteArray SummenZeile(QByteArrayView hex, QByteArrayView pfad) {
    // Only a path holding a backslash, a newline or a carriage return is escaped. Such a line
    // starts with "\", so a path "a", newline, "b" is written as "\", then the hex, two spaces and
    // "a\nb".
    const bool entkommen = pfad.contains('\\') || pfad.contains('\n') || pfad.contains('\r');
    QByteArray zeile;
    if (entkommen)
        zeile += '\\';
    zeile += hex;
    zeile += "  ";
    if (!entkommen) {
        zeile += pfad;
    } else {
        for (char c : pfad) {
            if (c == '\\')
                zeile += "\\\\";
            else if (c == '\n')
                zeile += "\\n";
            else if (c == '\r')
                zeile += "\\r";
            else
                zeile += c;
        }
    }
    zeile += '\n';
    return zeile;
}

std::optional<SummenListenZeile> SummenZeileLesen(QByteArrayView zeile) {
    // Dropping a final carriage return lets lists with CRLF line ends be read.
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    const bool entkommen = zeile.startsWith('\\');
    if (entkommen)
        zeile = zeile.sliced(1);
    SummenListenZeile aus;
    QByteArrayView pfad;
    // Tagged: "SHA256 (path) = hex".
    if (const qsizetype klammer = zeile.indexOf(" ("); klammer > 0) {
        // The last ") = " is taken, so a path may itself contain ") = ". If the tag is unknown or
        // the hex does not have that algorithm's length, the same line is tried again as an
        // untagged one.
        const qsizetype gleich = zeile.lastIndexOf(") = ");
        if (gleich > klammer) {
            const QByteArrayView marke = zeile.first(klammer);
            for (const SummenVerfahrenAngaben& a : SummenVerfahrenListe())
                if (marke == QByteArrayView(a.marke))
                    aus.verfahren = a.verfahren;
            const QByteArrayView hex = zeile.sliced(gleich + 4);
            if (aus.verfahren && IstHex(hex) &&
                hex.size() == SummenAngaben(*aus.verfahren).hexLaenge) {
                // Lowercased so that it compares equal to what DateiSumme returns.
                aus.hex = hex.toByteArray().toLower();
                pfad = zeile.sliced(klammer + 2, gleich - klammer - 2);
            } else {
                aus.verfahren.reset();
            }
        }
    }
    // Untagged: "hex  path" (text mode) or "hex *path" (binary mode).
    if (aus.hex.isEmpty()) {
        const qsizetype luecke = zeile.indexOf(' ');
        // The check luecke + 2 > size guarantees that the character after the first space exists.
        // That character must be a second space (text mode) or "*" (binary mode).
        if (luecke <= 0 || luecke + 2 > zeile.size() ||
            (zeile[luecke + 1] != ' ' && zeile[luecke + 1] != '*'))
            return std::nullopt;
        const QByteArrayView hex = zeile.first(luecke);
        // Untagged hex must have an even length. Its algorithm is guessed later from that length.
        if (!IstHex(hex) || hex.size() % 2)
            return std::nullopt;
        aus.hex = hex.toByteArray().toLower();
        pfad = zeile.sliced(luecke + 2);
    }
    if (pfad.isEmpty())
        return std::nullopt;
    if (!entkommen) {
        aus.pfad = pfad.toByteArray();
    } else {
        std::optional<QByteArray> klar = Entschluesseln(pfad);
        if (!klar)
            return std::nullopt;
        aus.pfad = *klar;
    }
    return aus;
}

std::optional<SummenVerfahren> SummenVerfahrenRaten(const QString& listenName,
                                                    qsizetype hexLaenge) {
    const QString name = listenName.toLower();
    // By name first: "x.sha1", "SHA1SUMS", "b2sums", "x.blake2".
    for (const SummenVerfahrenAngaben& a : SummenVerfahrenListe()) {
        const QString endung = QString::fromLatin1(a.endung);
        // The name counts only when the hex length fits too. "SHA1SUMS" with 40 hex digits gives
        // Sha1, while "x.sha1" with 64 digits falls through to the length-only guess and gives
        // Sha256.
        if ((name.endsWith(u'.' + endung) || name.startsWith(endung + QStringLiteral("sum"))) &&
            a.hexLaenge == hexLaenge)
            return a.verfahren;
    }
    // Catches BLAKE2b names that have no exact extension before the length-only guess would give
    // SHA-512 for 128 digits.
    if (name.contains(QStringLiteral("blake2")) && hexLaenge == 128)
        return SummenVerfahren::Blake2b;
    for (const SummenVerfahrenAngaben& a : SummenVerfahrenListe())
        if (a.hexLaenge == hexLaenge)
            return a.verfahren;
    return std::nullopt;
}

SummenErgebnis SummenErstellen(const SummenAuftrag& auftrag, Fortschritt& fortschritt) {
    SummenErgebnis ergebnis;
    const QString endung = QString::fromLatin1(SummenAngaben(auftrag.verfahren).endung);
    // What goes into which list: the lists' paths are relative to the list's folder.
    struct Liste {
        QString ziel;
        QList<ZuSummieren> dateien;
    };
    QList<Liste> listen;
    fortschritt.zeile(0, QStringLiteral("Dateien werden gezählt..."));
    // Here each name gets its own list beside it, "<name>.<extension>", and paths in it start at
    // that name.
    if (auftrag.jeEintragEineListe) {
        for (const QString& name : auftrag.namen)
            listen.append({Verbunden(auftrag.ordner, NameFuerNativ(name)) + u'.' + endung,
                           Sammeln(auftrag.ordner, {name}, {}, ergebnis.fehler, fortschritt)});
    } else {
        // The list's folder may be another than the entries': their paths then begin with the
        // way from there, as far as it goes down.
        const QString listenOrdner =
            auftrag.zielDatei.left(std::max<qsizetype>(auftrag.zielDatei.lastIndexOf(u'/'), 1));
        QByteArray vorsatz;
        if (listenOrdner != auftrag.ordner) {
            // With the list folder "/home/a" and the entries in "/home/a/b", innen is "/b" and the
            // paths get "b/" in front. Entries outside the list's folder get their absolute path
            // in front instead.
            const QString innen = auftrag.ordner.mid(listenOrdner.size());
            if (auftrag.ordner.startsWith(listenOrdner) && innen.startsWith(u'/'))
                vorsatz = NativBytes(innen.mid(1)) + '/';
            else
                vorsatz = NativBytes(auftrag.ordner) + '/';
        }
        QList<ZuSummieren> dateien =
            Sammeln(auftrag.ordner, auftrag.namen, vorsatz, ergebnis.fehler, fortschritt);
        // An older list of the same name is replaced, never summed into the new one.
        dateien.removeIf([&](const ZuSummieren& d) { return d.nativ == auftrag.zielDatei; });
        listen.append({auftrag.zielDatei, dateien});
    }
    qint64 gesamt = 0;
    for (const Liste& l : listen)
        for (const ZuSummieren& d : l.dateien)
            gesamt += d.groesse;
    fortschritt.maximum(gesamt);
    fortschritt.zeile(1, auftrag.ordner);
    qint64 erledigt = 0;
    for (const Liste& l : listen) {
        // Cancelling stops before or during a list. Lists already written stay written.
        if (fortschritt.abgebrochen() || !ListeSchreiben(l.dateien, l.ziel, auftrag.verfahren,
                                                         fortschritt, erledigt, ergebnis)) {
            ergebnis.abgebrochen = true;
            break;
        }
    }
    return ergebnis;
}

PruefErgebnis SummenPruefen(const QString& nativeListe, Fortschritt& fortschritt) {
    PruefErgebnis ergebnis;
    const QByteArray pfadBytes = NativBytes(nativeListe);
    QByteArray inhalt;
    {
        const DateiZu datei{::open(pfadBytes.constData(), O_RDONLY | O_CLOEXEC)};
        if (datei.fd < 0) {
            ergebnis.fehler = FehlerText(errno);
            return ergebnis;
        }
        char puffer[65536];
        for (;;) {
            const ssize_t n = ::read(datei.fd, puffer, sizeof puffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ergebnis.fehler = FehlerText(errno);
                return ergebnis;
            }
            if (n == 0)
                break;
            inhalt.append(puffer, n);
            // A list is text of modest size; anything this large is not one.
            if (inhalt.size() > (256 << 20)) {
                ergebnis.fehler = QStringLiteral("Die Datei ist zu groß für eine Prüfsummenliste.");
                return ergebnis;
            }
        }
    }
    QList<SummenListenZeile> zeilen;
    for (qsizetype anfang = 0; anfang < inhalt.size();) {
        qsizetype ende = inhalt.indexOf('\n', anfang);
        if (ende < 0)
            ende = inhalt.size();
        const QByteArrayView zeile = QByteArrayView(inhalt).sliced(anfang, ende - anfang);
        anfang = ende + 1;
        // Blank lines and lines starting with "#" are skipped. Every other line that does not
        // parse is counted in fremdeZeilen.
        if (zeile.trimmed().isEmpty() || zeile.startsWith('#'))
            continue;
        if (std::optional<SummenListenZeile> z = SummenZeileLesen(zeile))
            zeilen.append(*z);
        else
            ++ergebnis.fremdeZeilen;
    }
    if (zeilen.isEmpty()) {
        ergebnis.fehler = QStringLiteral("Die Datei enthält keine Prüfsummen.");
        return ergebnis;
    }
    const qsizetype schnitt = pfadBytes.lastIndexOf('/');
    // Relative paths are resolved against the list's own folder, and absolute ones are kept. A
    // list path without "/" leaves them relative to the working directory.
    const QByteArray ordner = schnitt >= 0 ? pfadBytes.left(schnitt + 1) : QByteArray();
    const QString listenName = NativText(pfadBytes.mid(schnitt + 1));
    // The bar counts the listed files' bytes.
    QList<qint64> groessen;
    qint64 gesamt = 0;
    for (const SummenListenZeile& z : zeilen) {
        const QByteArray pfad = z.pfad.startsWith('/') ? z.pfad : ordner + z.pfad;
        struct stat st {};
        // stat follows links. A missing file counts as 0 bytes, since sizes only drive the bar.
        groessen.append(::stat(pfad.constData(), &st) == 0 ? qint64(st.st_size) : 0);
        gesamt += groessen.last();
    }
    fortschritt.maximum(gesamt);
    fortschritt.zeile(1, NativText(pfadBytes));
    qint64 erledigt = 0;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const SummenListenZeile& z = zeilen[i];
        const QString name = NativText(z.pfad);
        fortschritt.zeile(0, QStringLiteral("Prüfe '") + name + u'\'');
        PruefZeile zeile{name, PruefStand::Ok};
        const std::optional<SummenVerfahren> verfahren =
            z.verfahren ? z.verfahren : SummenVerfahrenRaten(listenName, z.hex.size());
        const QByteArray pfad = z.pfad.startsWith('/') ? z.pfad : ordner + z.pfad;
        int fehler = 0;
        const qint64 vorher = erledigt;
        const QByteArray hex =
            verfahren ? DateiSumme(NativText(pfad), *verfahren, fortschritt, erledigt, fehler)
                      : QByteArray();
        erledigt = vorher + groessen[i];
        fortschritt.wert(erledigt);
        // On cancel the current line is not added, so the counters cover only lines that were
        // fully checked.
        if (fortschritt.abgebrochen()) {
            ergebnis.abgebrochen = true;
            break;
        }
        // A line whose algorithm cannot be told is Unlesbar. A failed read is Fehlt only for
        // ENOENT or ENOTDIR, and the digests are compared as lowercase hex.
        if (!verfahren)
            zeile.stand = PruefStand::Unlesbar;
        else if (hex.isEmpty())
            zeile.stand =
                fehler == ENOENT || fehler == ENOTDIR ? PruefStand::Fehlt : PruefStand::Unlesbar;
        else if (hex != z.hex)
            zeile.stand = PruefStand::Falsch;
        switch (zeile.stand) {
        case PruefStand::Ok:
            ++ergebnis.ok;
            break;
        case PruefStand::Falsch:
            ++ergebnis.falsch;
            break;
        case PruefStand::Fehlt:
            ++ergebnis.fehlt;
            break;
        case PruefStand::Unlesbar:
            ++ergebnis.unlesbar;
            break;
        }
        ergebnis.zeilen.append(zeile);
    }
    return ergebnis;
}
