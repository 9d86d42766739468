#pragma once

#include <QtGlobal>

// The running checksum of one member's data, of the kind its listing names: 32 (CRC-32, RAR,
// ARJ), 16 (CRC-16/ARC, LZH), 1 (ACE's CRC-32) or 0 (none known: always right).
class MitgliedPruefsumme {
public:
    explicit MitgliedPruefsumme(int art = 0, quint32 erwartet = 0);
    void weiter(const char* p, qint64 n);
    // After the member's last byte: whether the data are the ones packed.
    bool stimmt() const;

private:
    int m_art;
    quint32 m_erwartet;
    quint32 m_wert;
};

// CRC-16/ARC over n bytes, continuing from crc (0 at the start).
quint16 Crc16Arc(const char* p, qint64 n, quint16 crc);
