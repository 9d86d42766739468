#include "common/textformate.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

constexpr quint32 nurLesen = 1;
constexpr quint32 versteckt = 2;
constexpr quint32 systemDatei = 4;
constexpr quint32 archiv = 32;

QString zweiStellig(int zahl) {
    return QString::number(zahl).rightJustified(2, u'0');
}

// Year with at least four digits, more when it has them.
QString jahr(int zahl) {
    return QString::number(zahl).rightJustified(4, u'0');
}

void zeichenAnhaengen(QString& ziel, char32_t zeichen) {
    if (QChar::requiresSurrogates(zeichen)) {
        ziel.append(QChar(QChar::highSurrogate(zeichen)));
        ziel.append(QChar(QChar::lowSurrogate(zeichen)));
    } else {
        ziel.append(QChar(static_cast<char16_t>(zeichen)));
    }
}

bool trenntWorte(char32_t zeichen) {
    return zeichen == 0 || QChar::isSpace(zeichen);
}

std::u16string_view alsUtf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()),
            static_cast<std::size_t>(text.size())};
}

// zahl (not negative) in groups of three digits with trenner between them, then ende.
QString InDreiergruppen(qint64 zahl, QChar trenner, QStringView ende = {}) {
    char16_t puffer[40];
    qsizetype i = 40 - ende.size();
    std::copy(ende.utf16(), ende.utf16() + ende.size(), puffer + i);
    for (int ziffern = 0; ziffern == 0 || zahl > 0; ++ziffern) {
        if (ziffern > 0 && ziffern % 3 == 0)
            puffer[--i] = trenner.unicode();
        puffer[--i] = char16_t(u'0' + zahl % 10);
        zahl /= 10;
    }
    return QString(reinterpret_cast<const QChar*>(puffer + i), 40 - i);
}

// The separator of a locale that writes numbers as ASCII digits in groups of three, proven by
// one number it writes; nullopt for any other way of writing them.
std::optional<QChar> DreierTrenner(const QLocale& locale) {
    const QString trenner = locale.groupSeparator();
    if (trenner.size() != 1)
        return std::nullopt;
    const qint64 probe = Q_INT64_C(1234567890123456789);
    if (locale.toString(probe) != InDreiergruppen(probe, trenner.at(0)))
        return std::nullopt;
    return trenner.at(0);
}

} // namespace

QString KbText(qint64 bytes, const QLocale& locale) {
    const qint64 groesse = std::max<qint64>(bytes, 0);
    qint64 kb = groesse / 1024;
    const qint64 rest = groesse % 1024;
    if (rest > 512 || (rest == 512 && kb % 2 == 1))
        ++kb;
    if (kb == 0)
        kb = 1;
    // The grouping is part of the format, also for a locale that leaves it out by default. Lists
    // ask for thousands of sizes in the same locale: its grouped copy is made once.
    thread_local QLocale letzte = locale;
    thread_local QLocale gruppiert = [&] {
        QLocale g = locale;
        g.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        return g;
    }();
    // Where the locale writes plain digits in groups of three, the text is made here: a search
    // with thousands of hits would spend much of its time in QLocale::toString.
    thread_local std::optional<QChar> trenner = DreierTrenner(gruppiert);
    if (!(locale == letzte) || locale.numberOptions() != letzte.numberOptions()) {
        letzte = locale;
        gruppiert = locale;
        gruppiert.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        trenner = DreierTrenner(gruppiert);
    }
    if (trenner)
        return InDreiergruppen(kb, *trenner, u" KB");
    return gruppiert.toString(kb) + QStringLiteral(" KB");
}

QString DatumText(const QDateTime& zeit) {
    if (!zeit.isValid())
        return {};
    const QDateTime utc = zeit.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return zweiStellig(d.day()) + u'.' + zweiStellig(d.month()) + u'.' + jahr(d.year()) + u' ' +
           zweiStellig(t.hour()) + u':' + zweiStellig(t.minute());
}

QString DatumSortierFeld(const QDateTime& zeit) {
    if (!zeit.isValid())
        return {};
    const QDateTime utc = zeit.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return jahr(d.year()) + u'.' + zweiStellig(d.month()) + u'.' + zweiStellig(d.day()) + u' ' +
           zweiStellig(t.hour()) + u':' + zweiStellig(t.minute());
}

QString GroessenSortierFeld(qint64 bytes) {
    return QString::number(bytes).rightJustified(20, u' ');
}

QString AttributText(quint32 attribute) {
    QString text;
    if (attribute & archiv)
        text += u'A';
    if (attribute & systemDatei)
        text += u'S';
    if (attribute & versteckt)
        text += u'H';
    if (attribute & nurLesen)
        text += u'R';
    return text.leftJustified(4, u' ');
}

QString ArchivAttributText(quint32 attribute) {
    QString text;
    if (attribute & nurLesen)
        text += u'R';
    if (attribute & versteckt)
        text += u'H';
    if (attribute & systemDatei)
        text += u'S';
    if (attribute & archiv)
        text += u'A';
    return text;
}

quint32 ArchivAttributNummer(qint64 nummer) {
    return nummer < 0 || nummer > 300 ? 0 : static_cast<quint32>(nummer);
}

QString WortAnfaengeGross(const QString& text) {
    // Most names are plain ASCII: those are mapped directly, without the Unicode tables (a
    // folder of 100,000 names is converted in a few milliseconds).
    const char16_t* ein = reinterpret_cast<const char16_t*>(text.constData());
    if (std::all_of(ein, ein + text.size(), [](char16_t c) { return c < 0x80; })) {
        // A name already in proper case is handed back shared; the copy is made at the first
        // character that changes. Text without its own storage (raw data) is always copied.
        const bool eigenerSpeicher = text.capacity() > 0;
        QString ascii;
        char16_t* aus = nullptr;
        bool anfang = true;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char16_t c = ein[i];
            if (c == 0 || c == u' ' || (c >= 0x09 && c <= 0x0d)) {
                anfang = true;
            } else {
                if (anfang && c >= u'a' && c <= u'z')
                    c = char16_t(c - 0x20);
                else if (!anfang && c >= u'A' && c <= u'Z')
                    c = char16_t(c + 0x20);
                anfang = false;
            }
            if (!aus && (c != ein[i] || !eigenerSpeicher)) {
                ascii = QString(text.size(), Qt::Uninitialized);
                aus = reinterpret_cast<char16_t*>(ascii.data());
                std::copy_n(ein, i, aus);
            }
            if (aus)
                aus[i] = c;
        }
        return aus || !eigenerSpeicher ? ascii : text;
    }
    QString ergebnis;
    ergebnis.reserve(text.size());
    bool wortAnfang = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t zeichen = text.at(i).unicode();
        // A surrogate pair is one character; a lone surrogate passes unchanged.
        if (QChar::isHighSurrogate(zeichen) && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            zeichen = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (trenntWorte(zeichen)) {
            zeichenAnhaengen(ergebnis, zeichen);
            wortAnfang = true;
            continue;
        }
        // Single-character mappings keep the length: "ß" has no one-letter capital and stays.
        zeichenAnhaengen(ergebnis,
                         wortAnfang ? QChar::toTitleCase(zeichen) : QChar::toLower(zeichen));
        wortAnfang = false;
    }
    return ergebnis;
}

QString TitelText(const QString& pfad) {
    QString titel = WortAnfaengeGross(pfad);
    for (qsizetype i = 0; i + 1 < titel.size(); ++i) {
        if (titel.at(i) != u'\\')
            continue;
        const QChar naechstes = titel.at(i + 1);
        if (!naechstes.isSurrogate())
            titel[i + 1] = QChar(static_cast<char16_t>(QChar::toTitleCase(naechstes.unicode())));
    }
    return titel;
}

bool BinaerKleiner(const QString& a, const QString& b) {
    return alsUtf16(a) < alsUtf16(b);
}

void ListeSortieren(QStringList& liste) {
    std::sort(liste.begin(), liste.end(), BinaerKleiner);
}

QString ZahlGruppiert(qint64 zahl) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(zahl);
}
