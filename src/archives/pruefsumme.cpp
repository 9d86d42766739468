/*
 * Keeps a running checksum over a member's data handed in piece by piece. The kind given at
 * construction picks both the start value and which routine each piece goes through: zlib's
 * CRC-32, the table-driven CRC-16/ARC or ACE's CRC-32. stimmt then compares the result with the
 * expected value once all data are in.
 */
#include "archives/pruefsumme.h"

#include "archives/ace_leser.h"

#include <array>
#include <zlib.h>

quint16 Crc16Arc(const char* p, qint64 n, quint16 crc) {
    // The table is built once, on the first call, from the reflected CRC-16/ARC polynomial.
    static const auto tabelle = [] {
        std::array<quint16, 256> t{};
        for (int i = 0; i < 256; ++i) {
            quint16 c = quint16(i);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? quint16((c >> 1) ^ 0xA001) : quint16(c >> 1);
            t[size_t(i)] = c;
        }
        return t;
    }();
    for (qint64 i = 0; i < n; ++i)
        crc = quint16((crc >> 8) ^ tabelle[(crc ^ quint8(p[i])) & 0xFF]);
    return crc;
}

// ACE's CRC starts from all ones and zlib's from its own value for no data; CRC-16 and kind 0
// start from 0.
MitgliedPruefsumme::MitgliedPruefsumme(int art, quint32 erwartet)
    : m_art(art), m_erwartet(erwartet), m_wert(art == 1    ? 0xFFFFFFFFu
                                               : art == 32 ? quint32(crc32(0, nullptr, 0))
                                                           : 0) {}

void MitgliedPruefsumme::weiter(const char* p, qint64 n) {
    if (m_art == 32) {
        // zlib takes at most 4 GB at a time.
        for (qint64 rest = n; rest > 0;) {
            // Pieces of at most 1 << 30 bytes stay within that limit; e.g. 3 GB goes in three
            // calls.
            const uInt teil = uInt(std::min<qint64>(rest, 1 << 30));
            m_wert = quint32(crc32(m_wert, reinterpret_cast<const Bytef*>(p), teil));
            p += teil;
            rest -= teil;
        }
    } else if (m_art == 16) {
        m_wert = Crc16Arc(p, n, quint16(m_wert));
    } else if (m_art == 1) {
        m_wert = AceCrc32(p, n, m_wert);
    }
}

bool MitgliedPruefsumme::stimmt() const {
    // Both values are held in 32 bits; for CRC-16 only their low 16 bits are compared.
    if (m_art == 16)
        return quint16(m_wert) == quint16(m_erwartet);
    return m_art == 0 || m_wert == m_erwartet;
}
