/*
 * Writes and parses the header that begins every piece of a split file, and works out how the
 * file's bytes are shared among the pieces. TrennKopfBilden builds the header bytes from the
 * count, name and size. TrennKopfLesen checks each field of untrusted bytes in turn and returns
 * the same structure only when all of them pass. The plan functions and TrennAnteil give the piece
 * sizes, and TrennStueckName gives the piece file names.
 */
#include "common/trenn_kopf.h"

#include "common/windows1252.h"
#include "platform/pfad_teile.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace {

constexpr char Magie[] = "::SplitFile::";
// Counted without the terminating NUL: 13 bytes.
constexpr qsizetype MagieLaenge = sizeof(Magie) - 1;

QByteArray NameKodieren(const QString& name) {
    QByteArray einzeln;
    einzeln.reserve(name.size());
    for (const QChar z : name) {
        const int byte = Windows1252Byte(z.unicode());
        // A single character without a windows-1252 byte sends the whole name to UTF-8.
        if (byte < 0)
            return name.toUtf8();
        einzeln.append(char(byte));
    }
    // The reader takes valid UTF-8 as UTF-8: single bytes that happen to form it ("Ã¼") would
    // come back as other characters, so such a name is written as UTF-8 itself.
    const bool ascii = std::all_of(einzeln.begin(), einzeln.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return !ascii && einzeln.isValidUtf8() ? name.toUtf8() : einzeln;
}

QString NameDekodieren(QByteArrayView roh) {
    // The whole field is decoded in one call. Any invalid sequence sets hasError, and the name is
    // then reread byte by byte as windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(roh);
    if (!utf8.hasError())
        return text;
    text.clear();
    for (const char c : roh)
        text.append(QChar(Windows1252Zeichen(static_cast<unsigned char>(c))));
    return text;
}

bool NurZiffern(QByteArrayView t) {
    return !t.isEmpty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

TrennKopf TrennKopfBilden(int anzahl, const QString& name, qint64 groesse) {
    TrennKopf kopf;
    kopf.anzahl = anzahl;
    kopf.name = name;
    // The replacement is made in kopf.name itself, so the returned name matches what is written
    // into roh.
    kopf.name.replace(u':', u'_').replace(u'|', u'_');
    kopf.groesse = groesse;
    kopf.roh = QByteArray(Magie) + QByteArray::number(anzahl).rightJustified(3, '0') +
               "::" + NameKodieren(kopf.name) + "::" + QByteArray::number(groesse) + "||";
    return kopf;
}

std::optional<TrennKopf> TrennKopfLesen(QByteArrayView daten) {
    // Only the first TrennKopfLesbar bytes are searched, so a header whose "||" lies beyond them
    // is not found.
    daten = daten.first(std::min(daten.size(), TrennKopfLesbar));
    if (!daten.startsWith(QByteArrayView(Magie, MagieLaenge)))
        return std::nullopt;
    const qsizetype zahlAb = MagieLaenge;
    // The count field is exactly three bytes followed by "::", so the name starts at byte 18.
    const qsizetype nameAb = zahlAb + 5;
    if (daten.size() < nameAb || daten.sliced(zahlAb + 3, 2) != "::")
        return std::nullopt;
    const QByteArrayView zahl = daten.sliced(zahlAb, 3);
    if (!NurZiffern(zahl))
        return std::nullopt;
    TrennKopf kopf;
    kopf.anzahl = zahl.toInt();
    if (kopf.anzahl < 1 || kopf.anzahl > TrennStueckeHoechstens)
        return std::nullopt;

    // Neither name encoding produces the byte ':' except for ':' itself, which TrennKopfBilden
    // replaces. The first "::" therefore ends the name.
    const qsizetype nameEnde = daten.indexOf("::", nameAb);
    if (nameEnde < 0)
        return std::nullopt;
    const qsizetype groesseAb = nameEnde + 2;
    const qsizetype groesseEnde = daten.indexOf("||", groesseAb);
    if (groesseEnde < 0)
        return std::nullopt;
    const QByteArrayView groesse = daten.sliced(groesseAb, groesseEnde - groesseAb);
    // 19 digits may still overflow; toLongLong says so.
    if (!NurZiffern(groesse) || groesse.size() > 19)
        return std::nullopt;
    bool ok = false;
    kopf.groesse = groesse.toLongLong(&ok);
    if (!ok || kopf.groesse < 0)
        return std::nullopt;

    // A name that carries folders (or a NUL) must not lead the join anywhere else.
    QString name = NameDekodieren(daten.sliced(nameAb, nameEnde - nameAb));
    name = NameTeil(name, true);
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QChar(0)))
        return std::nullopt;
    kopf.name = name;
    // roh ends just after "||", so its size is the offset at which the piece's data starts.
    kopf.roh = daten.first(groesseEnde + 2).toByteArray();
    return kopf;
}

TrennPlan TrennPlanNachAnzahl(qint64 groesse, qint64 kopf, qint64 anzahl) {
    TrennPlan plan;
    // At least two pieces; the remainder goes into every share. For 10 bytes in 4 pieces, anteil
    // is 10 / 4 + 2 = 4.
    plan.anzahl = std::max<qint64>(2, anzahl);
    const qint64 rest = groesse % plan.anzahl;
    plan.anteil = groesse / plan.anzahl + rest;
    plan.stueckGroesse = plan.anteil + kopf;
    return plan;
}

TrennPlan TrennPlanNachGroesse(qint64 groesse, qint64 kopf, qint64 stueckGroesse) {
    TrennPlan plan;
    plan.stueckGroesse = stueckGroesse;
    // At least 1, so a piece no larger than its header still carries a byte and the division below
    // never divides by zero.
    plan.anteil = std::max<qint64>(1, stueckGroesse - kopf);
    // Rounds up: 10 data bytes at anteil 4 give 2 + 1 = 3 pieces.
    plan.anzahl = std::max<qint64>(2, groesse / plan.anteil + (groesse % plan.anteil != 0));
    return plan;
}

qint64 TrennAnteil(const TrennPlan& plan, qint64 groesse, qint64 nummer) {
    // Compared by division first: the product may not fit 64 bits for a far piece.
    if (plan.anteil <= 0 || nummer < 1 || nummer - 1 > groesse / plan.anteil)
        return 0;
    // For 10 bytes at anteil 4, piece 3 gets 10 - 8 = 2, and piece 4 gets 10 - 12 = -2, clamped to
    // 0.
    return std::clamp<qint64>(groesse - plan.anteil * (nummer - 1), 0, plan.anteil);
}

QString TrennStueckName(const QString& basis, qint64 nummer) {
    // Padded to at least three digits; 1000 gives ".1000".
    return basis + u'.' + QString::number(nummer).rightJustified(3, u'0');
}
