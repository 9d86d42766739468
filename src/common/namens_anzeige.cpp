#include "common/namens_anzeige.h"

#include "common/textformate.h"

#include <QChar>
#include <QHashFunctions>

#include <algorithm>

namespace {

// The hash of the case-folded name. Names are short and mostly ASCII: those are folded on the
// stack, the others through Qt's case folding (the same folding for ASCII, so both ways give one
// hash for one form).
size_t formSchluessel(QStringView name) {
    constexpr qsizetype platz = 256;
    if (name.size() <= platz) {
        char16_t gefaltet[platz];
        bool ascii = true;
        for (qsizetype i = 0; i < name.size() && ascii; ++i) {
            const char16_t c = name[i].unicode();
            ascii = c < 0x80;
            gefaltet[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
        }
        if (ascii)
            return qHash(QStringView(gefaltet, name.size()), 0);
    }
    return qHash(name.toString().toCaseFolded(), 0);
}

} // namespace

bool GanzInGrossbuchstaben(QStringView name) {
    bool gross = false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (c < 0x80) {
            if (c >= u'a' && c <= u'z')
                return false;
            gross = gross || (c >= u'A' && c <= u'Z');
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), name[i + 1].unicode());
            ++i;
        }
        if (QChar::isLower(c))
            return false;
        gross = gross || QChar::isUpper(c);
    }
    return gross;
}

NamensZwillinge NamensZwillinge::finden(qsizetype anzahl,
                                        const std::function<QStringView(qsizetype)>& name) {
    NamensZwillinge z;
    // First the forms of the names in capitals, the only ones shown other than they are.
    std::vector<size_t> formen;
    for (qsizetype i = 0; i < anzahl; ++i) {
        const QStringView n = name(i);
        if (GanzInGrossbuchstaben(n))
            formen.push_back(formSchluessel(n));
    }
    if (formen.empty())
        return z;
    std::sort(formen.begin(), formen.end());
    formen.erase(std::unique(formen.begin(), formen.end()), formen.end());
    // Then how many names of the folder have each of those forms (two are enough to know).
    std::vector<quint8> gezaehlt(formen.size());
    for (qsizetype i = 0; i < anzahl; ++i) {
        const size_t form = formSchluessel(name(i));
        const auto it = std::lower_bound(formen.begin(), formen.end(), form);
        if (it != formen.end() && *it == form) {
            quint8& n = gezaehlt[size_t(it - formen.begin())];
            n = quint8(std::min(n + 1, 2));
        }
    }
    for (size_t j = 0; j < formen.size(); ++j)
        if (gezaehlt[j] > 1)
            z.m_formen.push_back(formen[j]);
    return z;
}

bool NamensZwillinge::hat(QStringView name) const {
    return !m_formen.empty() && GanzInGrossbuchstaben(name) &&
           std::binary_search(m_formen.begin(), m_formen.end(), formSchluessel(name));
}

QString NamensAnzeige(const QString& name, bool hatZwilling) {
    if (hatZwilling || !GanzInGrossbuchstaben(name))
        return name;
    return WortAnfaengeGross(name);
}

QString NamensAnzeige(const QString& name, const NamensZwillinge& zwillinge) {
    return NamensAnzeige(name, zwillinge.hat(name));
}
