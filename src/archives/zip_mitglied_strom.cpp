/*
 * Yields the uncompressed bytes of one ZIP member at a time, from libzip or from raw bytes in
 * memory. oeffnen and oeffnenImSpeicher choose the source, and both call anfangen to reset the
 * counters and the shared inflate state. lesen then hands out data while keeping a running CRC-32
 * and byte count. At the end, pruefen compares these with the expected values. Every failure is
 * stored through fehler, which returns -1 so the read paths can return its result directly.
 * Opening a member first closes the previous one.
 */
#include "archives/zip_mitglied_strom.h"

#include "archives/add_unzip.h"
#include "archives/zip_fehler_text.h"
#include "archives/zip_zeile.h"

#include <cstring>

ZipMitgliedStrom::ZipMitgliedStrom() : m_ein(256 * 1024) {
    // Negative window bits select raw deflate without a zlib wrapper, which is how ZIP members
    // store it. If init fails, m_zBereit stays false and oeffnen sends every member through
    // libzip's own decoding.
    m_zBereit = inflateInit2(&m_z, -MAX_WBITS) == Z_OK;
}

ZipMitgliedStrom::~ZipMitgliedStrom() {
    schliessen();
    if (m_zBereit)
        inflateEnd(&m_z);
}

zip_int64_t ZipMitgliedStrom::fehler(int code, const QString& text) {
    m_code = code;
    m_text = text;
    return -1;
}

bool ZipMitgliedStrom::oeffnen(zip_t* za, zip_uint64_t index, const zip_stat_t& st) {
    schliessen();
    m_code = 0;
    m_text.clear();
    const bool verschluesselt =
        (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    const bool methodeBekannt =
        (st.valid & ZIP_STAT_COMP_METHOD) &&
        (st.comp_method == ZIP_CM_STORE || st.comp_method == ZIP_CM_DEFLATE);
    // The member is read raw only when its CRC and size are known, because they are needed for the
    // check at the end. Otherwise libzip decodes and checks the member itself.
    m_roh = m_zBereit && !verschluesselt && methodeBekannt && (st.valid & ZIP_STAT_CRC) &&
            (st.valid & ZIP_STAT_SIZE);
    // With ZIP_FL_COMPRESSED, libzip returns the undecoded bytes, which lesen inflates and checks.
    m_datei = zip_fopen_index(za, index, m_roh ? ZIP_FL_COMPRESSED : 0);
    if (!m_datei) {
        zip_error_t* e = zip_get_error(za);
        fehler(ZipCodeAusLibzip(zip_error_code_zip(e), zip_error_code_system(e)), ZipFehlerText(e));
        // Clears the archive's error state, so a later member's failure is not reported with this
        // one's error.
        zip_error_clear(za);
        return false;
    }
    anfangen(st.comp_method == ZIP_CM_DEFLATE, st.crc, st.size);
    return true;
}

void ZipMitgliedStrom::oeffnenImSpeicher(const unsigned char* daten, zip_uint64_t gepackt,
                                         bool deflate, zip_uint32_t crc, zip_uint64_t groesse) {
    schliessen();
    m_code = 0;
    m_text.clear();
    m_roh = true;
    m_speicher = daten;
    m_speicherRest = gepackt;
    anfangen(deflate, crc, groesse);
}

void ZipMitgliedStrom::anfangen(bool deflate, zip_uint32_t crc, zip_uint64_t groesse) {
    m_deflate = deflate;
    m_eingabeEnde = false;
    m_strEnde = false;
    // crc32 called with a null buffer returns the starting value for a new checksum.
    m_crc = crc32(0, nullptr, 0);
    m_erwarteteCrc = crc;
    m_erwarteteGroesse = groesse;
    m_aus = 0;
    if (m_roh && m_deflate) {
        // The one inflate state is reset instead of rebuilt for each member. Setting avail_in to 0
        // drops any input left over from the previous member.
        inflateReset(&m_z);
        m_z.avail_in = 0;
    }
}

void ZipMitgliedStrom::schliessen() {
    if (m_datei)
        zip_fclose(m_datei);
    m_datei = nullptr;
    m_speicher = nullptr;
    m_speicherRest = 0;
}

// Stored data, from memory or through libzip (which checks their CRC itself, also read raw).
zip_int64_t ZipMitgliedStrom::gespeichertLesen(char* ziel, zip_uint64_t laenge) {
    if (m_speicher) {
        const zip_uint64_t n = std::min(laenge, m_speicherRest);
        memcpy(ziel, m_speicher, n);
        m_speicher += n;
        m_speicherRest -= n;
        return zip_int64_t(n);
    }
    return libzipLesen(ziel, laenge);
}

zip_int64_t ZipMitgliedStrom::libzipLesen(char* ziel, zip_uint64_t laenge) {
    const zip_int64_t n = zip_fread(m_datei, ziel, laenge);
    if (n < 0) {
        zip_error_t* e = zip_file_get_error(m_datei);
        // A libzip read failure counts at least as a format error, even when libzip's own code
        // maps to a lower one.
        return fehler(std::max<int>(ZipFormatFehler, ZipCodeAusLibzip(zip_error_code_zip(e))),
                      ZipFehlerText(e));
    }
    return n;
}

zip_int64_t ZipMitgliedStrom::pruefen() {
    // A wrong byte count and a wrong CRC end as the same format error.
    if (m_aus != m_erwarteteGroesse || quint32(m_crc) != m_erwarteteCrc)
        return fehler(ZipFormatFehler, QStringLiteral("CRC error"));
    return 0;
}

zip_int64_t ZipMitgliedStrom::lesen(char* ziel, zip_uint64_t laenge) {
    if (!m_datei && !m_speicher)
        return fehler(ZipSchwererFehler, QStringLiteral("not open"));
    // libzip decodes and checks these members itself, so their bytes are only passed through.
    if (!m_roh)
        return libzipLesen(ziel, laenge);
    if (!m_deflate) {
        const zip_int64_t n = gespeichertLesen(ziel, laenge);
        if (n < 0)
            return n;
        // End of the stored data: size and CRC are checked only once every byte has passed
        // through.
        if (n == 0)
            return pruefen();
        m_crc = crc32(m_crc, reinterpret_cast<const Bytef*>(ziel), uInt(n));
        m_aus += zip_uint64_t(n);
        return n;
    }
    if (m_strEnde)
        return pruefen();
    while (true) {
        // Memory input is handed to inflate in pieces of at most 2^30 bytes. An empty piece (n ==
        // 0) marks the end of input.
        if (m_z.avail_in == 0 && !m_eingabeEnde && m_speicher) {
            // Straight from memory, in pieces that inflate's 32-bit counts hold.
            const zip_uint64_t n = std::min<zip_uint64_t>(m_speicherRest, 1u << 30);
            m_z.next_in = const_cast<Bytef*>(m_speicher);
            m_z.avail_in = uInt(n);
            m_speicher += n;
            m_speicherRest -= n;
            m_eingabeEnde = n == 0;
        } else if (m_z.avail_in == 0 && !m_eingabeEnde) {
            const zip_int64_t n = zip_fread(m_datei, m_ein.data(), m_ein.size());
            if (n < 0) {
                zip_error_t* e = zip_file_get_error(m_datei);
                return fehler(ZipUnerwartetesEnde, ZipFehlerText(e));
            }
            m_eingabeEnde = n == 0;
            m_z.next_in = m_ein.data();
            m_z.avail_in = uInt(n);
        }
        m_z.next_out = reinterpret_cast<Bytef*>(ziel);
        // The output size is capped the same way because avail_out is a uInt.
        m_z.avail_out = uInt(std::min<zip_uint64_t>(laenge, 1u << 30));
        const uInt vorher = m_z.avail_out;
        const int r = inflate(&m_z, Z_NO_FLUSH);
        const uInt erzeugt = vorher - m_z.avail_out;
        // Z_BUF_ERROR only means that no progress is possible with the current buffers. The loop
        // then fetches more input instead of failing.
        if (r == Z_STREAM_END)
            m_strEnde = true;
        else if (r != Z_OK && r != Z_BUF_ERROR)
            return fehler(ZipFormatFehler, QStringLiteral("Zlib error"));
        // Produced bytes are returned at once, even when the stream also ended. The next call then
        // sees m_strEnde and runs the check.
        if (erzeugt > 0) {
            m_crc = crc32(m_crc, reinterpret_cast<const Bytef*>(ziel), erzeugt);
            m_aus += erzeugt;
            return zip_int64_t(erzeugt);
        }
        if (m_strEnde)
            return pruefen();
        // All input is used up without a stream end, so the member's data are cut short.
        if (m_eingabeEnde && m_z.avail_in == 0)
            return fehler(ZipUnerwartetesEnde, QStringLiteral("Unexpected end of data"));
    }
}
