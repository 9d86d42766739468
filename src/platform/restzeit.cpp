#include "platform/restzeit.h"

#include <algorithm>
#include <cmath>

namespace {

// The first second of work tells too little to be shown.
constexpr qint64 ErstNachMs = 1000;
// How quickly the rate follows the pace: after this long it has gone half the way.
constexpr double HalbwegsMs = 2000.0;
// How far the shown estimate may move per second: a fifth of itself, at least three seconds.
constexpr double AnteilProSekunde = 0.2;
constexpr double SekundenProSekunde = 3.0;

QString Einheit(qint64 zahl, const char* einzahl, const char* mehrzahl) {
    return QString::number(zahl) + u' ' + QString::fromUtf8(zahl == 1 ? einzahl : mehrzahl);
}

} // namespace

Restzeit RestzeitFortschreiben(const Restzeit& alt, qint64 laufMs, qint64 wert, qint64 maximum) {
    Restzeit neu = alt;
    if (wert <= 0 || alt.beginnMs < 0)
        neu.beginnMs = wert <= 0 ? laufMs : 0;
    const qint64 arbeitMs = laufMs - neu.beginnMs;
    if (maximum <= 0 || wert <= 0 || wert >= maximum || arbeitMs < ErstNachMs) {
        neu.sekunden = -1;
        neu.zuletztMs = -1;
        return neu;
    }
    const double rest = double(maximum - wert);
    neu.zuletztMs = laufMs;
    neu.zuletztWert = wert;
    if (alt.sekunden < 0 || alt.zuletztMs < 0) {
        // The first estimate: the average pace of the work so far.
        neu.rate = double(wert) / double(arbeitMs);
        neu.sekunden = rest / neu.rate / 1000.0;
        return neu;
    }
    const double schritt = double(laufMs - alt.zuletztMs);
    if (schritt <= 0)
        return alt;
    const double tempo = double(std::max<qint64>(0, wert - alt.zuletztWert)) / schritt;
    neu.rate = alt.rate + (1.0 - std::exp2(-schritt / HalbwegsMs)) * (tempo - alt.rate);
    const double lesung = neu.rate > 0 ? rest / neu.rate / 1000.0 : alt.sekunden;
    // The old estimate has run on by the time passed; from there it moves towards the reading
    // no further than the limit allows.
    const double fortgelaufen = std::max(0.0, alt.sekunden - schritt / 1000.0);
    const double grenze =
        std::max(SekundenProSekunde, AnteilProSekunde * fortgelaufen) * schritt / 1000.0;
    neu.sekunden = std::clamp(lesung, fortgelaufen - grenze, fortgelaufen + grenze);
    return neu;
}

QString RestzeitText(const Restzeit& stand) {
    if (stand.sekunden < 0)
        return {};
    // A hair above a whole second (a rounding of the division) is that second.
    const qint64 sekunden = std::max<qint64>(1, qint64(std::ceil(stand.sekunden - 1e-6)));
    const QString etwa = QStringLiteral("Restzeit: etwa ");
    if (sekunden < 60)
        return etwa + Einheit(sekunden, "Sekunde", "Sekunden");
    const qint64 minuten = (sekunden + 59) / 60;
    if (minuten < 60)
        return etwa + Einheit(minuten, "Minute", "Minuten");
    return etwa + Einheit(minuten / 60, "Stunde", "Stunden") + u' ' +
           Einheit(minuten % 60, "Minute", "Minuten");
}
