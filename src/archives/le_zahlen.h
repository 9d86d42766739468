/*
 * Reads little-endian 16-, 32- and 64-bit numbers from byte pointers of either char type, with no
 * alignment needed; the char overloads only cast and pass on to the uchar ones.
 */
#pragma once

#include <QtEndian>

// Little-endian numbers as archive headers store them, read from unaligned bytes.
inline quint16 le16(const uchar* p) {
    return qFromLittleEndian<quint16>(p);
}
inline quint32 le32(const uchar* p) {
    return qFromLittleEndian<quint32>(p);
}
inline quint64 le64(const uchar* p) {
    return qFromLittleEndian<quint64>(p);
}
inline quint16 le16(const char* p) {
    return le16(reinterpret_cast<const uchar*>(p));
}
inline quint32 le32(const char* p) {
    return le32(reinterpret_cast<const uchar*>(p));
}
inline quint64 le64(const char* p) {
    return le64(reinterpret_cast<const uchar*>(p));
}
