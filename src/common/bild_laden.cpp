#include "common/bild_laden.h"

#include "common/dokument_datei.h"
#include "common/pcx_leser.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace {

const QByteArray tgaFussZeichen("TRUEVISION-XFILE.\0", 18);

Status ungueltig(const QString& grund) {
    return Status::Fehlschlag(FehlerUngueltigesBild, grund);
}

QString zuGross(QSize groesse) {
    return QStringLiteral("Das Bild ist zu groß (%1 × %2 Bildpunkte).")
        .arg(groesse.width())
        .arg(groesse.height());
}

// Formats whose files begin with a signature of their own. Others (WBMP, for one) take almost any
// bytes for theirs, so a TGA file would be read as a garbled black and white picture.
bool mitSignatur(const QByteArray& format) {
    static const QList<QByteArray> formate = {"bmp", "jpeg", "gif", "png", "tga", "tiff", "webp"};
    return formate.contains(format);
}

// The format to try when the content named none: for files without a signature of their own.
QByteArray formatFuerEndung(const QString& endung) {
    if (endung == QLatin1String("tga"))
        return "tga";
    if (endung == QLatin1String("bmp") || endung == QLatin1String("dib") ||
        endung == QLatin1String("rle"))
        return "bmp";
    if (endung == QLatin1String("jpg") || endung == QLatin1String("jpe") ||
        endung == QLatin1String("jif"))
        return "jpeg";
    if (endung == QLatin1String("gif"))
        return "gif";
    return {};
}

Ergebnis<QImage> lesen(QImageReader& leser, qint64 grenze) {
    const QSize groesse = leser.size();
    if (groesse.isValid() && qint64(groesse.width()) * groesse.height() * 4 > grenze)
        return Ergebnis<QImage>(ungueltig(zuGross(groesse)));
    // Qt's own limit guards the decoders whose size we could not ask for beforehand.
    QImageReader::setAllocationLimit(int(qMax<qint64>(1, grenze / (1024 * 1024))));
    QImage bild = leser.read();
    if (bild.isNull())
        return Ergebnis<QImage>(
            ungueltig(QStringLiteral("Die Bilddaten sind beschädigt oder unvollständig.")));
    return bild;
}

} // namespace

bool IstBildEndung(const QString& endung) {
    static const QStringList endungen = {
        QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpe"),
        QStringLiteral("jif"), QStringLiteral("gif"), QStringLiteral("dib"),
        QStringLiteral("rle"), QStringLiteral("tga"), QStringLiteral("pcx")};
    return endungen.contains(endung);
}

Ergebnis<QImage> BildAusDaten(const QByteArray& daten, const QString& endung, qint64 grenze) {
    if (IstPcx(daten)) {
        QString grund;
        QImage bild = PcxLesen(daten, grenze, &grund);
        if (bild.isNull())
            return Ergebnis<QImage>(ungueltig(grund));
        return bild;
    }
    QByteArray kopie = daten; // QBuffer wants a non-const array; the copy shares the bytes
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    {
        QImageReader leser(&puffer);
        leser.setDecideFormatFromContent(true);
        if (leser.canRead() && mitSignatur(leser.format()))
            return lesen(leser, grenze);
    }
    const QByteArray format = formatFuerEndung(endung);
    if (!format.isEmpty()) {
        // Qt's TGA reader takes only files with the version 2 footer; older files lack it. The
        // footer holds no picture data, so an empty one is added.
        if (format == "tga" && !kopie.endsWith(tgaFussZeichen))
            kopie += QByteArray(8, '\0') + tgaFussZeichen;
        puffer.seek(0);
        QImageReader leser(&puffer, format);
        leser.setDecideFormatFromContent(false);
        if (leser.canRead())
            return lesen(leser, grenze);
    }
    return Ergebnis<QImage>(
        ungueltig(QStringLiteral("Die Datei ist kein Bild in einem bekannten Format.")));
}

Ergebnis<QImage> BildLaden(const QString& nativerPfad, qint64 grenze) {
    // A picture file is never much larger than its pixels; a bigger one is not read at all.
    const QFileInfo info(nativerPfad);
    if (info.isFile() && info.size() > grenze + 1024 * 1024)
        return Ergebnis<QImage>(ungueltig(QStringLiteral("Die Datei ist zu groß für ein Bild.")));
    QByteArray daten;
    const int fehler = DateiLesen(nativerPfad, daten);
    if (fehler != KeinFehler)
        return Ergebnis<QImage>(Status::Fehlschlag(fehler));
    return BildAusDaten(daten, info.suffix().toLower(), grenze);
}
