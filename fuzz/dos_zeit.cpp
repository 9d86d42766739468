// Reads every four bytes of the input as a DOS date and time word, as the archive readers find
// them in ZIP and ACE headers: the fields stay in their ranges, the text always has the form
// "DD.MM.YYYY HH:MM" with the stored fields, and a valid date and time converts to the moment
// whose fields they are (in UTC, so that no daylight-saving gap moves it).
#include "archives/ace_leser.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool gueltig(const DosZeitFelder& z) {
    static const int tage[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schaltjahr = z.jahr % 4 == 0 && (z.jahr % 100 != 0 || z.jahr % 400 == 0);
    return z.monat >= 1 && z.monat <= 12 && z.tag >= 1 && z.tag <= tage[z.monat - 1] &&
           (z.monat != 2 || z.tag <= 28 || schaltjahr) && z.stunde < 24 && z.minute < 60 &&
           z.sekunde < 60;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool utc = [] {
        setenv("TZ", "UTC", 1);
        tzset();
        return true;
    }();
    (void)utc;
    static const QRegularExpression form(
        QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"));
    for (size_t i = 0; i + 4 <= size; i += 4) {
        quint32 wort;
        memcpy(&wort, data + i, 4);
        const DosZeitFelder z = DosZeitZerlegen(wort);
        if (z.jahr < 1980 || z.jahr > 2107 || z.monat < 0 || z.monat > 15 || z.tag < 0 ||
            z.tag > 31 || z.stunde < 0 || z.stunde > 31 || z.minute < 0 || z.minute > 63 ||
            z.sekunde < 0 || z.sekunde > 62 || z.sekunde % 2 != 0)
            std::abort();
        const QString text = DosZeitText(wort);
        if (!form.match(text).hasMatch() || text.mid(0, 2).toInt() != z.tag ||
            text.mid(3, 2).toInt() != z.monat || text.mid(6, 4).toInt() != z.jahr ||
            text.mid(11, 2).toInt() != z.stunde || text.mid(14, 2).toInt() != z.minute)
            std::abort();
        const time_t sekunden = DosZeitSekunden(wort);
        if (gueltig(z)) {
            tm t{};
            if (!gmtime_r(&sekunden, &t) || t.tm_year + 1900 != z.jahr || t.tm_mon + 1 != z.monat ||
                t.tm_mday != z.tag || t.tm_hour != z.stunde || t.tm_min != z.minute ||
                t.tm_sec != z.sekunde)
                std::abort();
        }
    }
    return 0;
}
