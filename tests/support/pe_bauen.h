/*
 * Assembles the file from the inside out: Block nests the version resource's nodes, VersionsBlock
 * puts the strings into one string table per entry of tabellen, and PeBauen wraps the result in a
 * resource directory tree. PeBauen then pads that tree to a multiple of 0x200 and puts a DOS stub,
 * the PE headers and one section header in front. The section's raw data starts at file offset
 * 0x200 and is mapped at 0x1000, and both the data entry and the optional header point to that
 * address.
 */
#pragma once

// Builds small Windows program files (PE32) for tests: one ".rsrc" section with a version
// resource holding the given strings in one string table, or a program without any resource.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QtEndian>

namespace pe_bauen {

inline void U16(QByteArray& b, quint16 v) {
    char t[2];
    qToLittleEndian(v, t);
    b.append(t, 2);
}
inline void U32(QByteArray& b, quint32 v) {
    char t[4];
    qToLittleEndian(v, t);
    b.append(t, 4);
}
inline void Ausrichten(QByteArray& b) {
    while (b.size() % 4)
        b.append('\0');
}
inline void Utf16(QByteArray& b, const QString& text) {
    for (QChar c : text)
        U16(b, c.unicode());
    U16(b, 0);
}
// One node of the version resource: header, key, value, children (each 32-bit aligned).
inline QByteArray Block(const QString& schluessel, const QByteArray& wert, quint16 wertLaenge,
                        quint16 typ, const QList<QByteArray>& kinder) {
    QByteArray b;
    // Placeholder for the block's total length, written once all children are appended.
    U16(b, 0);
    U16(b, wertLaenge);
    U16(b, typ);
    Utf16(b, schluessel);
    Ausrichten(b);
    b += wert;
    for (const QByteArray& kind : kinder) {
        Ausrichten(b);
        b += kind;
    }
    qToLittleEndian(quint16(b.size()), b.data());
    return b;
}

inline QByteArray VersionsBlock(const QList<QPair<QString, QString>>& texte,
                                const QStringList& tabellen) {
    QList<QByteArray> tabellenBloecke;
    for (const QString& tabelle : tabellen) {
        QList<QByteArray> strings;
        for (const auto& [schluessel, wert] : texte) {
            // With several tables, each value outside a 0407 table is prefixed by its table, so a
            // test can tell which table was read: tables 040704B0 and 040904B0 with value 1.0 give
            // 1.0 and 040904B0:1.0.
            const QString text = tabelle.startsWith(QLatin1String("0407")) || tabellen.size() == 1
                                     ? wert
                                     : tabelle + QLatin1Char(':') + wert;
            QByteArray w;
            Utf16(w, text);
            // The value length counts UTF-16 units with the terminator: "1.0" gives 4.
            strings << Block(schluessel, w, quint16(text.size() + 1), 1, {});
        }
        tabellenBloecke << Block(tabelle, {}, 0, 1, strings);
    }
    QByteArray fest;
    U32(fest, 0xFEEF04BDu);
    // The signature plus 48 zero bytes make the 52 bytes given as its value length.
    fest.append(48, '\0');
    return Block(QStringLiteral("VS_VERSION_INFO"), fest, 52, 0,
                 {Block(QStringLiteral("StringFileInfo"), {}, 0, 1, tabellenBloecke)});
}

// texte empty and mitVersion false: a program without resources.
inline QByteArray PeBauen(const QList<QPair<QString, QString>>& texte, bool mitVersion = true,
                          const QStringList& tabellen = {QStringLiteral("040704B0")}) {
    QByteArray rsrc;
    if (mitVersion) {
        const QByteArray block = VersionsBlock(texte, tabellen);
        // Type directory -> name directory -> language directory -> data entry -> block.
        const auto verzeichnis = [&](quint32 id, quint32 ziel) {
            U32(rsrc, 0);
            U32(rsrc, 0);
            U16(rsrc, 0);
            U16(rsrc, 0);
            U16(rsrc, 0);
            U16(rsrc, 1);
            U32(rsrc, id);
            U32(rsrc, ziel);
        };
        verzeichnis(16, 0x80000000u | 0x18);
        verzeichnis(1, 0x80000000u | 0x30);
        verzeichnis(0x407, 0x48);
        // The 16-byte data entry at 0x48 ends at 0x58, where the block is placed; its address adds
        // the section's 0x1000.
        U32(rsrc, 0x1000 + 0x58);
        U32(rsrc, quint32(block.size()));
        U32(rsrc, 0);
        U32(rsrc, 0);
        rsrc.append(0x58 - rsrc.size(), '\0');
        rsrc += block;
    } else {
        rsrc.append(16, '\0');
    }
    while (rsrc.size() % 0x200)
        rsrc.append('\0');

    QByteArray pe(0x40, '\0');
    pe[0] = 'M';
    pe[1] = 'Z';
    qToLittleEndian(quint32(0x40), pe.data() + 0x3C);
    pe += QByteArray("PE\0\0", 4);
    U16(pe, 0x14c);
    U16(pe, 1);
    U32(pe, 0);
    U32(pe, 0);
    U32(pe, 0);
    U16(pe, 0xE0);
    U16(pe, 0x0102);
    QByteArray opt(0xE0, '\0');
    qToLittleEndian(quint16(0x10b), opt.data());
    qToLittleEndian(quint32(16), opt.data() + 92);
    if (mitVersion) {
        qToLittleEndian(quint32(0x1000), opt.data() + 96 + 16);
        qToLittleEndian(quint32(rsrc.size()), opt.data() + 96 + 20);
    }
    pe += opt;
    QByteArray abschnitt(".rsrc\0\0\0", 8);
    U32(abschnitt, quint32(rsrc.size()));
    U32(abschnitt, 0x1000);
    U32(abschnitt, quint32(rsrc.size()));
    U32(abschnitt, 0x200);
    abschnitt.append(16, '\0');
    pe += abschnitt;
    // The headers take 0x40 + 4 + 20 + 0xE0 + 40 = 0x160 bytes and are padded to 0x200, the
    // section's raw data offset.
    pe.append(0x200 - pe.size(), '\0');
    return pe + rsrc;
}

} // namespace pe_bauen
