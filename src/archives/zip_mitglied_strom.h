#pragma once

#include <QString>

#include <vector>
#include <zip.h>
#include <zlib.h>

// Reads the data of one ZIP member after another. Stored and deflated members are inflated here
// from their raw data with one reused inflate state and their CRC-32 checked here; that saves
// libzip's per-member set-up, which dominates archives of many small members. Other methods and
// encrypted members go through libzip as they are. A member whose raw data lie in memory (an
// archive read whole, its headers checked) is read from there the same way, without libzip.
class ZipMitgliedStrom {
public:
    ZipMitgliedStrom();
    ~ZipMitgliedStrom();
    ZipMitgliedStrom(const ZipMitgliedStrom&) = delete;
    ZipMitgliedStrom& operator=(const ZipMitgliedStrom&) = delete;

    // False when the member cannot be opened (fehlerCode()/fehlerText() say why).
    bool oeffnen(zip_t* za, zip_uint64_t index, const zip_stat_t& st);
    // The raw data of a stored (0) or deflated (8) member; they must stay until schliessen().
    void oeffnenImSpeicher(const unsigned char* daten, zip_uint64_t gepackt, bool deflate,
                           zip_uint32_t crc, zip_uint64_t groesse);
    // Bytes of the member's data; 0 at its end once size and CRC were found right; -1 on an
    // error (damaged data, wrong CRC, read error).
    zip_int64_t lesen(char* ziel, zip_uint64_t laenge);
    void schliessen();

    int fehlerCode() const { return m_code; } // a ZipFehlerCode
    const QString& fehlerText() const { return m_text; }

private:
    zip_int64_t fehler(int code, const QString& text);
    zip_int64_t pruefen();
    void anfangen(bool deflate, zip_uint32_t crc, zip_uint64_t groesse);
    zip_int64_t gespeichertLesen(char* ziel, zip_uint64_t laenge);
    zip_int64_t libzipLesen(char* ziel, zip_uint64_t laenge);

    zip_file_t* m_datei = nullptr;
    const unsigned char* m_speicher = nullptr; // raw data not yet read, in memory
    zip_uint64_t m_speicherRest = 0;
    bool m_roh = false;
    bool m_deflate = false;
    bool m_eingabeEnde = false;
    bool m_strEnde = false;
    z_stream m_z{};
    bool m_zBereit = false;
    std::vector<unsigned char> m_ein;
    uLong m_crc = 0;
    zip_uint32_t m_erwarteteCrc = 0;
    zip_uint64_t m_erwarteteGroesse = 0;
    zip_uint64_t m_aus = 0;
    int m_code = 0;
    QString m_text;
};
