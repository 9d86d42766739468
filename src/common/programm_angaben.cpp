/*
 * Extracts display facts from program files without loading them: the version strings of a PE
 * file's version resource, and the kind, machine, soname and build comment of an ELF file. Every
 * read goes through Leser, which checks each offset and width against the bytes and returns
 * nullopt instead of reading past them. For PE, PeVersionsBlock follows the headers, the section
 * table and three resource directory levels to a view of the version resource. VersionsBlockLesen
 * then walks that resource as a tree of 4-byte-aligned blocks through BlockLesen and Kinder.
 * ElfLesen reads the header and collects the section headers, then scans their names, the comment
 * section and the dynamic section.
 */
#include "common/programm_angaben.h"

#include <QtEndian>

#include <optional>

namespace {

// A bounded reader: every access names its offset and width and fails (nullopt) outside the
// bytes, with 64-bit arithmetic so that no sum of file values can wrap.
class Leser {
public:
    // bigEndian sets the byte order of every multi-byte read. The PE paths use the default
    // little-endian order, and ElfLesen passes the order named in its header.
    explicit Leser(QByteArrayView daten, bool bigEndian = false)
        : m_daten(daten), m_big(bigEndian) {}

    qint64 groesse() const { return m_daten.size(); }
    bool passt(quint64 pos, quint64 laenge) const {
        // pos is checked before the subtraction, so neither pos + laenge nor the difference can
        // wrap. With 100 bytes, pos 98 and laenge 2 fit, pos 99 and laenge 2 do not, and pos 101
        // fails before anything is subtracted.
        return pos <= quint64(m_daten.size()) && laenge <= quint64(m_daten.size()) - pos;
    }
    std::optional<quint16> u16(quint64 pos) const {
        if (!passt(pos, 2))
            return std::nullopt;
        const uchar* p = reinterpret_cast<const uchar*>(m_daten.data()) + pos;
        return m_big ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
    }
    std::optional<quint32> u32(quint64 pos) const {
        if (!passt(pos, 4))
            return std::nullopt;
        const uchar* p = reinterpret_cast<const uchar*>(m_daten.data()) + pos;
        return m_big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    }
    std::optional<quint64> u64(quint64 pos) const {
        if (!passt(pos, 8))
            return std::nullopt;
        const uchar* p = reinterpret_cast<const uchar*>(m_daten.data()) + pos;
        return m_big ? qFromBigEndian<quint64>(p) : qFromLittleEndian<quint64>(p);
    }
    QByteArrayView teil(quint64 pos, quint64 laenge) const {
        if (!passt(pos, laenge))
            return {};
        // The check above keeps both values within the size, so the casts to qsizetype lose
        // nothing.
        return m_daten.sliced(qsizetype(pos), qsizetype(laenge));
    }
    // A NUL-terminated 8-bit text from pos, at most to grenze (exclusive) and the end.
    QByteArray cText(quint64 pos, quint64 grenze) const {
        // Clamping grenze lets callers pass section ends taken from the file. A pos at or past
        // grenze gives an empty text.
        grenze = qMin<quint64>(grenze, quint64(m_daten.size()));
        QByteArray text;
        for (quint64 i = pos; i < grenze && m_daten[qsizetype(i)] != '\0'; ++i)
            text += m_daten[qsizetype(i)];
        return text;
    }

private:
    QByteArrayView m_daten;
    bool m_big;
};

// --- PE ---------------------------------------------------------------------------------------

struct Abschnitt {
    quint32 va = 0;
    quint32 vGroesse = 0;
    quint32 rohGroesse = 0;
    quint32 rohPos = 0;
};

// The file offset of rva when laenge bytes from it lie in one section's stored data.
std::optional<quint64> RvaZuPos(const QList<Abschnitt>& abschnitte, quint32 rva, quint64 laenge) {
    for (const Abschnitt& a : abschnitte) {
        // A section is matched over the larger of its virtual and stored sizes, but the data must
        // lie in the stored part. With va 0x1000, vGroesse 0x800, rohGroesse 0x600 and rohPos
        // 0x400, rva 0x1100 with laenge 16 gives offset 0x500. rva 0x1700 matches the section but
        // fails, because 0x710 exceeds 0x600.
        const quint64 umfang = qMax(a.vGroesse, a.rohGroesse);
        if (rva < a.va || quint64(rva) - a.va >= umfang)
            continue;
        const quint64 versatz = quint64(rva) - a.va;
        if (versatz + laenge > a.rohGroesse)
            return std::nullopt;
        // The first matching section decides. The offset is not checked against the file here; the
        // Leser checks it when it is read.
        return quint64(a.rohPos) + versatz;
    }
    return std::nullopt;
}

// One entry of a resource directory: its name or id and where it points.
struct RessourcenEintrag {
    quint32 name = 0;
    quint32 ziel = 0;
};

// The entries of the resource directory at pos (relative to the resource section's start).
QList<RessourcenEintrag> Verzeichnis(const Leser& l, quint64 basis, quint64 pos) {
    QList<RessourcenEintrag> eintraege;
    // A directory has a 16-byte header whose last two 16-bit fields count the named and the id
    // entries. The 8-byte entries follow that header.
    const auto benannt = l.u16(basis + pos + 12);
    const auto ids = l.u16(basis + pos + 14);
    if (!benannt || !ids)
        return eintraege;
    const int anzahl = int(*benannt) + int(*ids);
    for (int i = 0; i < anzahl; ++i) {
        const quint64 e = basis + pos + 16 + quint64(i) * 8;
        const auto name = l.u32(e);
        const auto ziel = l.u32(e + 4);
        // Entries are taken up to the first one that runs past the bytes, so a count larger than
        // the data gives a shorter list.
        if (!name || !ziel)
            break;
        eintraege.append({*name, *ziel});
    }
    return eintraege;
}

// High bit of an entry's target: set when it points to a further directory, clear when it points
// to a data entry. The remaining bits are the offset from the resource section's start.
constexpr quint32 UnterVerzeichnis = 0x80000000u;
// The resource type id searched for in the top directory level.
constexpr quint32 RtVersion = 16;

// --- the version resource's blocks -------------------------------------------------------------

// One node of VS_VERSIONINFO: length, value length, type, key; then the value and the children,
// each starting on a 32-bit boundary.
struct Block {
    QString schluessel;
    // All positions are absolute offsets into the reader's bytes. After BlockLesen's clamping,
    // wertPos <= kinderPos <= ende holds.
    quint64 wertPos = 0;
    quint64 wertLaenge = 0; // bytes
    quint64 kinderPos = 0;
    quint64 ende = 0;
};

quint64 Ausrichten(quint64 pos) {
    // Rounds up to a multiple of 4: 38 becomes 40, and 40 stays 40.
    return (pos + 3) & ~quint64(3);
}

std::optional<Block> BlockLesen(const Leser& l, quint64 pos, quint64 grenze) {
    const auto laenge = l.u16(pos);
    const auto wertLaenge = l.u16(pos + 2);
    const auto typ = l.u16(pos + 4);
    // A block must hold its three 16-bit header fields and end within grenze. Kinder passes the
    // parent's end as grenze, so a child never claims bytes beyond its parent.
    if (!laenge || !wertLaenge || !typ || *laenge < 6 || pos + *laenge > grenze)
        return std::nullopt;
    Block b;
    b.ende = pos + *laenge;
    quint64 p = pos + 6;
    bool beendet = false;
    while (p + 2 <= b.ende) {
        // The unchecked dereference relies on p + 2 <= ende <= grenze, with callers passing a
        // grenze that lies within the bytes.
        const quint16 zeichen = *l.u16(p);
        p += 2;
        if (zeichen == 0) {
            beendet = true;
            break;
        }
        b.schluessel += QChar(zeichen);
    }
    // A key with no NUL inside the block makes the whole block unusable.
    if (!beendet)
        return std::nullopt;
    // The value starts on the next 4-byte boundary after the key's NUL. The 15-character key
    // VS_VERSION_INFO ends at 6 + 32 = 38, so its value starts at 40.
    b.wertPos = qMin(Ausrichten(p), b.ende);
    // A text value's length counts 16-bit characters; some writers count bytes, so it is only a
    // bound: the value ends at its NUL or at the block's end.
    const quint64 wert = *typ == 1 ? quint64(*wertLaenge) * 2 : *wertLaenge;
    b.wertLaenge = qMin(wert, b.ende - b.wertPos);
    // The children follow the value, again aligned. Both positions are clamped to the block's end,
    // so Kinder gets an empty range rather than one past the block.
    b.kinderPos = qMin(Ausrichten(b.wertPos + b.wertLaenge), b.ende);
    return b;
}

QList<Block> Kinder(const Leser& l, const Block& eltern) {
    QList<Block> kinder;
    quint64 pos = eltern.kinderPos;
    // Fewer than 6 bytes cannot hold a child header, so trailing padding ends the walk.
    while (pos + 6 <= eltern.ende) {
        const std::optional<Block> kind = BlockLesen(l, pos, eltern.ende);
        // A damaged child ends the walk, because its successors cannot be found without its
        // length.
        if (!kind)
            break;
        kinder.append(*kind);
        pos = Ausrichten(kind->ende); // a block is at least 6 bytes: the walk always advances
    }
    return kinder;
}

QString Utf16Text(const Leser& l, quint64 pos, quint64 laenge) {
    QString text;
    // Reads only whole 16-bit characters within laenge bytes, so an odd last byte is ignored. The
    // text stops at the first NUL or unreadable character.
    for (quint64 p = pos; p + 2 <= pos + laenge; p += 2) {
        const auto zeichen = l.u16(p);
        if (!zeichen || *zeichen == 0)
            break;
        text += QChar(*zeichen);
    }
    return text;
}

// --- ELF --------------------------------------------------------------------------------------

QString Maschine(quint16 nummer) {
    // Names for common ELF machine numbers. Any other number is shown as the number itself.
    switch (nummer) {
    case 3:
        return QStringLiteral("x86");
    case 8:
        return QStringLiteral("MIPS");
    case 20:
        return QStringLiteral("PowerPC");
    case 21:
        return QStringLiteral("PowerPC64");
    case 40:
        return QStringLiteral("ARM");
    case 62:
        return QStringLiteral("x86-64");
    case 183:
        return QStringLiteral("AArch64");
    case 243:
        return QStringLiteral("RISC-V");
    default:
        return QStringLiteral("Maschine %1").arg(nummer);
    }
}

struct ElfAbschnitt {
    // The section header fields in use: name is an offset into the section-name string table. For
    // a dynamic section, link is the index of the string table its string values point into.
    quint32 name = 0;
    quint32 typ = 0;
    quint64 pos = 0;
    quint64 groesse = 0;
    quint32 link = 0;
};

} // namespace

QByteArrayView PeVersionsBlock(QByteArrayView daten) {
    const Leser l(daten);
    // The 0x40-byte minimum keeps the 32-bit PE header offset at 0x3C readable, which the
    // unchecked dereference on the next line relies on.
    if (daten.size() < 0x40 || daten[0] != 'M' || daten[1] != 'Z')
        return {};
    const quint64 pe = *l.u32(0x3C);
    const auto signatur = l.u32(pe);
    // The PE signature, the letters P and E followed by two zero bytes, read as a little-endian
    // 32-bit number.
    if (!signatur || *signatur != 0x00004550u)
        return {};
    const auto abschnittAnzahl = l.u16(pe + 6);
    const auto optGroesse = l.u16(pe + 20);
    // The optional header follows the 4-byte signature and the 20-byte file header. Its magic
    // separates the 32-bit layout (0x10b) from the 64-bit one (0x20b), which place the directory
    // count and the directories at different offsets.
    const quint64 opt = pe + 24;
    const auto magic = l.u16(opt);
    if (!abschnittAnzahl || !optGroesse || !magic)
        return {};
    quint64 anzahlPos = 0;
    quint64 verzeichnisse = 0;
    if (*magic == 0x10b) {
        anzahlPos = opt + 92;
        verzeichnisse = opt + 96;
    } else if (*magic == 0x20b) {
        anzahlPos = opt + 108;
        verzeichnisse = opt + 112;
    } else {
        return {};
    }
    const auto verzeichnisAnzahl = l.u32(anzahlPos);
    // The resource directory is the third 8-byte directory entry, at offset 16. It must exist by
    // count and lie inside the optional header's stated size, which is also where the section
    // table starts.
    if (!verzeichnisAnzahl || *verzeichnisAnzahl < 3 || verzeichnisse + 24 > opt + *optGroesse)
        return {};
    const auto ressourcenRva = l.u32(verzeichnisse + 16);
    if (!ressourcenRva || *ressourcenRva == 0)
        return {};

    QList<Abschnitt> abschnitte;
    const quint64 tabelle = opt + *optGroesse;
    for (int i = 0; i < *abschnittAnzahl; ++i) {
        // Section headers are 40 bytes each. The table is cut at the first header that runs past
        // the bytes.
        const quint64 s = tabelle + quint64(i) * 40;
        const auto vGroesse = l.u32(s + 8);
        const auto va = l.u32(s + 12);
        const auto rohGroesse = l.u32(s + 16);
        const auto rohPos = l.u32(s + 20);
        if (!vGroesse || !va || !rohGroesse || !rohPos)
            break;
        abschnitte.append({*va, *vGroesse, *rohGroesse, *rohPos});
    }
    // The 16 bytes required are the root directory's header.
    const std::optional<quint64> basis = RvaZuPos(abschnitte, *ressourcenRva, 16);
    if (!basis)
        return {};

    // Type RT_VERSION, then the first name, then the first language.
    quint64 ebene = 0;
    const QList<RessourcenEintrag> typen = Verzeichnis(l, *basis, ebene);
    const auto version = std::find_if(typen.begin(), typen.end(), [](const RessourcenEintrag& e) {
        // The type entry must have a name field of exactly 16 and must point to a subdirectory.
        return e.name == RtVersion && (e.ziel & UnterVerzeichnis);
    });
    if (version == typen.end())
        return {};
    ebene = version->ziel & ~UnterVerzeichnis;
    const QList<RessourcenEintrag> namen = Verzeichnis(l, *basis, ebene);
    if (namen.isEmpty() || !(namen.first().ziel & UnterVerzeichnis))
        return {};
    ebene = namen.first().ziel & ~UnterVerzeichnis;
    const QList<RessourcenEintrag> sprachen = Verzeichnis(l, *basis, ebene);
    // The first entry at the language level must be a data entry, not a further directory. Its
    // offset is relative to the resource section, like the directory offsets.
    if (sprachen.isEmpty() || (sprachen.first().ziel & UnterVerzeichnis))
        return {};
    // A data entry holds the data's RVA and size. That RVA, unlike the directory offsets, is
    // mapped through the section table again.
    const quint64 eintrag = *basis + sprachen.first().ziel;
    const auto datenRva = l.u32(eintrag);
    const auto groesse = l.u32(eintrag + 4);
    if (!datenRva || !groesse)
        return {};
    const std::optional<quint64> pos = RvaZuPos(abschnitte, *datenRva, *groesse);
    if (!pos)
        return {};
    // teil gives an empty view when the mapped range runs past the bytes. PeVersionLesen treats
    // that as no resource.
    return l.teil(*pos, *groesse);
}

QMap<QString, QString> VersionsBlockLesen(QByteArrayView block) {
    QMap<QString, QString> werte;
    const Leser l(block);
    const std::optional<Block> wurzel = BlockLesen(l, 0, quint64(block.size()));
    // The root block must be named VS_VERSION_INFO. Among its children, only the first
    // StringFileInfo is read.
    if (!wurzel || wurzel->schluessel != QLatin1String("VS_VERSION_INFO"))
        return werte;
    for (const Block& kind : Kinder(l, *wurzel)) {
        if (kind.schluessel != QLatin1String("StringFileInfo"))
            continue;
        const QList<Block> tabellen = Kinder(l, kind);
        if (tabellen.isEmpty())
            continue;
        const Block* gewaehlt = &tabellen.first();
        // The prefix match tries 0407, then 0409. When neither matches, the first table stays
        // chosen.
        for (const QString& sprache : {QStringLiteral("0407"), QStringLiteral("0409")}) {
            const auto treffer =
                std::find_if(tabellen.begin(), tabellen.end(), [&](const Block& t) {
                    return t.schluessel.startsWith(sprache, Qt::CaseInsensitive);
                });
            if (treffer != tabellen.end()) {
                // gewaehlt points into tabellen, which lives until the loop below has finished
                // with it.
                gewaehlt = &*treffer;
                break;
            }
        }
        for (const Block& text : Kinder(l, *gewaehlt))
            werte.insert(text.schluessel, Utf16Text(l, text.wertPos, text.wertLaenge));
        // Stopping here means a second StringFileInfo is never read.
        break;
    }
    return werte;
}

QMap<QString, QString> PeVersionLesen(QByteArrayView daten) {
    const QByteArrayView block = PeVersionsBlock(daten);
    return block.isEmpty() ? QMap<QString, QString>() : VersionsBlockLesen(block);
}

bool IstElf(QByteArrayView daten) {
    return daten.size() >= 4 && daten.first(4) == QByteArrayView("\x7f"
                                                                 "ELF",
                                                                 4);
}

ElfAngaben ElfLesen(QByteArrayView daten) {
    ElfAngaben angaben;
    // 0x34 is the size of a 32-bit ELF header. A 64-bit file shorter than its 0x40-byte header
    // still passes; section table fields beyond the bytes then read as missing and no sections are
    // collected.
    if (!IstElf(daten) || daten.size() < 0x34)
        return angaben;
    // Byte 4 gives the class (1 for 32-bit, 2 for 64-bit) and byte 5 the byte order (2 for
    // big-endian). Every later read uses that order.
    const bool bit64 = daten[4] == 2;
    if (daten[4] != 1 && daten[4] != 2)
        return angaben;
    const Leser l(daten, daten[5] == 2);
    const auto typ = l.u16(16);
    const auto maschine = l.u16(18);
    if (!typ || !maschine)
        return angaben;
    // From here on the result counts as valid, even when no section can be read.
    angaben.gueltig = true;

    // The section headers: the names, the dynamic section and the comment.
    std::optional<quint64> tabelle = l.u64(0x28);
    // The 32-bit header keeps the section table offset at 0x20 as a 32-bit value. The 64-bit read
    // above is then discarded.
    if (!bit64) {
        const auto tabelle32 = l.u32(0x20);
        tabelle = tabelle32 ? std::optional<quint64>(*tabelle32) : std::nullopt;
    }
    const auto eintragGroesse = l.u16(bit64 ? 0x3A : 0x2E);
    const auto anzahl = l.u16(bit64 ? 0x3C : 0x30);
    const auto namenIndex = l.u16(bit64 ? 0x3E : 0x32);
    QList<ElfAbschnitt> abschnitte;
    const quint64 mindestGroesse = bit64 ? 0x40 : 0x28;
    // An entry size below the standard header size (0x40 or 0x28) would make fields overlap the
    // next header, so such tables are ignored. A larger size is used as the stride.
    if (tabelle && eintragGroesse && anzahl && namenIndex && *eintragGroesse >= mindestGroesse) {
        for (int i = 0; i < *anzahl; ++i) {
            const quint64 s = *tabelle + quint64(i) * *eintragGroesse;
            // This one check covers every field read below, since all of them lie within the first
            // mindestGroesse bytes. The unchecked dereferences depend on it.
            if (!l.passt(s, mindestGroesse))
                break;
            ElfAbschnitt a;
            a.name = *l.u32(s);
            a.typ = *l.u32(s + 4);
            a.pos = bit64 ? *l.u64(s + 0x18) : *l.u32(s + 0x10);
            a.groesse = bit64 ? *l.u64(s + 0x20) : *l.u32(s + 0x14);
            a.link = *l.u32(bit64 ? s + 0x28 : s + 0x18);
            abschnitte.append(a);
        }
    }
    // text returns the NUL-terminated string at versatz inside the given section, bounded by the
    // section's size and the file's end. An invalid section index, or an offset past either bound,
    // gives an empty array.
    const auto text = [&](int abschnitt, quint64 versatz) {
        if (abschnitt < 0 || abschnitt >= abschnitte.size())
            return QByteArray();
        const ElfAbschnitt& a = abschnitte.at(abschnitt);
        if (versatz >= a.groesse || versatz >= quint64(l.groesse()) || !l.passt(a.pos, 0))
            return QByteArray();
        return l.cText(a.pos + versatz, a.pos + qMin<quint64>(a.groesse, quint64(l.groesse())));
    };
    bool hatInterpreter = false;
    for (const ElfAbschnitt& a : std::as_const(abschnitte)) {
        // Each section's name comes from the string table whose index the header names.
        const QByteArray name = text(*namenIndex, a.name);
        if (name == ".interp")
            hatInterpreter = true;
        if (name == ".comment" && angaben.kommentar.isEmpty()) {
            // Only the first .comment section counts, and from it only the text before the first
            // NUL, within 4096 bytes, and only its first line.
            const QByteArray zeile = l.cText(a.pos, a.pos + qMin<quint64>(a.groesse, 4096));
            angaben.kommentar = QString::fromUtf8(zeile.split('\n').constFirst()).trimmed();
        }
        // passt(a.pos, 0) only ensures the section starts within the bytes. The loop below checks
        // each entry on its own.
        if (a.typ == 6 /* SHT_DYNAMIC */ && angaben.soname.isEmpty() && l.passt(a.pos, 0)) {
            const quint64 schritt = bit64 ? 16 : 8;
            const quint64 ende = a.pos + qMin<quint64>(a.groesse, quint64(l.groesse()));
            // Entries are tag/value pairs of two words each, 8 or 16 bytes in all. The walk ends
            // at tag 0, at the section's end, or at the file's end.
            for (quint64 e = a.pos; e + schritt <= ende && l.passt(e, schritt); e += schritt) {
                const quint64 tag = bit64 ? *l.u64(e) : *l.u32(e);
                const quint64 wert = bit64 ? *l.u64(e + 8) : *l.u32(e + 4);
                if (tag == 0)
                    break;
                if (tag == 14 /* DT_SONAME */) {
                    // The soname is an offset into the string table named by the section's link
                    // field.
                    angaben.soname = QString::fromUtf8(text(int(a.link), wert));
                    break;
                }
            }
        }
    }

    QString art;
    switch (*typ) {
    case 1:
        art = QStringLiteral("Objektdatei");
        break;
    case 2:
        art = QStringLiteral("Programm");
        break;
    case 3:
        // A shared object with a name of its own and no interpreter is a library; one that names
        // an interpreter is a program built position-independent.
        art = !angaben.soname.isEmpty() && !hatInterpreter ? QStringLiteral("Bibliothek")
                                                           : QStringLiteral("Programm");
        break;
    case 4:
        art = QStringLiteral("Speicherabbild");
        break;
    default:
        art = QStringLiteral("Datei");
        break;
    }
    angaben.art =
        QStringLiteral("ELF %1-Bit-%2, %3").arg(bit64 ? 64 : 32).arg(art, Maschine(*maschine));
    return angaben;
}

QString VersionAusDateiname(const QString& dateiname) {
    // The last ".so." counts, and the match is case-sensitive. "a.so.b.so.3" gives "3", and a name
    // ending in ".so." gives an empty version.
    const qsizetype stelle = dateiname.lastIndexOf(QLatin1String(".so."));
    if (stelle < 0)
        return {};
    return dateiname.mid(stelle + 4);
}
