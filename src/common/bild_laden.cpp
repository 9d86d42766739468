#include "common/bild_laden.h"

#include "common/dokument_datei.h"
#include "common/pcx_leser.h"
#include "platform/native_datei.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageIOPlugin>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QSet>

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

// The formats Qt reads here, by the names they go by as extensions: its own and those of its
// image plugins. The plugins' descriptions are read without loading them: QImageReader's own list
// loads every plugin with its libraries, which a text file on the way has no need of.
const QSet<QByteArray>& qtFormate() {
    static const QSet<QByteArray> formate = [] {
        QSet<QByteArray> namen = {"bmp", "pbm", "pgm", "png", "ppm", "xbm", "xpm"};
        const auto aufnehmen = [&namen](const QJsonObject& beschreibung) {
            if (beschreibung.value(QLatin1String("IID")).toString() !=
                QLatin1String(QImageIOHandlerFactoryInterface_iid))
                return;
            const QJsonArray schluessel = beschreibung.value(QLatin1String("MetaData"))
                                              .toObject()
                                              .value(QLatin1String("Keys"))
                                              .toArray();
            for (const QJsonValue& name : schluessel)
                namen.insert(name.toString().toLower().toLatin1());
        };
        for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
            aufnehmen(plugin.metaData());
        for (const QString& pfad : QCoreApplication::libraryPaths()) {
            const QDir ordner(pfad + QStringLiteral("/imageformats"));
            for (const QString& datei : ordner.entryList(QDir::Files))
                aufnehmen(QPluginLoader(ordner.filePath(datei)).metaData());
        }
        return namen;
    }();
    return formate;
}

// The format whose signature the bytes at the device's position begin with, among those that
// have one; empty for none. Others take foreign bytes for theirs: WBMP almost any, so a TGA file
// would be read as a garbled black and white picture; ICO and CUR the most common TGA header; and
// the text formats text: SVG any XML or gzip file, XPM and PBM a C file or a line of numbers.
QByteArray signaturFormat(QIODevice& geraet) {
    const QByteArray anfang = geraet.peek(12);
    if (anfang.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (anfang.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (anfang.startsWith("GIF87a") || anfang.startsWith("GIF89a"))
        return "gif";
    if (anfang.startsWith("BM"))
        return "bmp";
    if (anfang.startsWith(QByteArray("II*\0", 4)) || anfang.startsWith(QByteArray("MM\0*", 4)))
        return "tiff";
    if (anfang.startsWith("RIFF") && anfang.mid(8, 4) == "WEBP")
        return "webp";
    if (anfang.startsWith("icns"))
        return "icns";
    if (anfang.startsWith("\x8aMNG\r\n\x1a\n"))
        return "mng";
    // A TGA file of version 2 says so at its end.
    const qint64 stelle = geraet.pos();
    const qint64 fuss = geraet.size() - tgaFussZeichen.size();
    if (fuss > stelle && geraet.seek(fuss)) {
        const bool tga = geraet.read(tgaFussZeichen.size()) == tgaFussZeichen;
        geraet.seek(stelle);
        if (tga)
            return "tga";
    }
    return {};
}

// A reader for the one format named: no other plugin is asked, nor loaded.
void nurFormat(QImageReader& leser) {
    leser.setDecideFormatFromContent(false);
    leser.setAutoDetectImageFormat(false);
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
    const QByteArray format = endung.toLatin1();
    return qtFormate().contains(format) ? format : QByteArray();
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
    static const QStringList eigene = {
        QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpe"),
        QStringLiteral("jif"), QStringLiteral("gif"), QStringLiteral("dib"),
        QStringLiteral("rle"), QStringLiteral("tga"), QStringLiteral("pcx")};
    if (endung.isEmpty())
        return false;
    return eigene.contains(endung) || qtFormate().contains(endung.toLatin1());
}

bool IstBildInhalt(QIODevice& geraet) {
    if (!geraet.isOpen() || !geraet.isReadable() || geraet.isSequential())
        return false;
    if (IstPcx(geraet.peek(PcxKopfGroesse)))
        return true;
    const QByteArray format = signaturFormat(geraet);
    if (format.isEmpty())
        return false;
    const qint64 stelle = geraet.pos();
    bool bild = false;
    {
        QImageReader leser(&geraet, format);
        nurFormat(leser);
        // The header must read too: a text that happens to begin with "BM" names a bitmap.
        bild = leser.canRead() &&
               (!leser.supportsOption(QImageIOHandler::Size) || leser.size().isValid());
    }
    geraet.seek(stelle);
    return bild;
}

bool IstBildInhalt(const QString& nativerPfad) {
    if (!IstNativeDatei(nativerPfad))
        return false; // a pipe or device is never opened: it could block or never end
    NativeDatei datei(nativerPfad);
    return datei.open(QIODevice::ReadOnly) && IstBildInhalt(datei);
}

bool IstBildDatei(const QString& nativerPfad) {
    return IstBildEndung(QFileInfo(nativerPfad).suffix().toLower()) || IstBildInhalt(nativerPfad);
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
    if (const QByteArray format = signaturFormat(puffer); !format.isEmpty()) {
        QImageReader leser(&puffer, format);
        nurFormat(leser);
        if (leser.canRead())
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
        nurFormat(leser);
        if (leser.canRead())
            return lesen(leser, grenze);
    }
    return Ergebnis<QImage>(
        ungueltig(QStringLiteral("Die Datei ist kein Bild in einem bekannten Format.")));
}

Ergebnis<QImage> BildLaden(const QString& nativerPfad, qint64 grenze) {
    // A picture file is never much larger than its pixels; a bigger one is not read at all.
    const QFileInfo info(nativerPfad); // the name's suffix only
    struct stat st;
    if (NativStat(nativerPfad, st) && S_ISREG(st.st_mode) && st.st_size > grenze + 1024 * 1024)
        return Ergebnis<QImage>(ungueltig(QStringLiteral("Die Datei ist zu groß für ein Bild.")));
    QByteArray daten;
    const int fehler = DateiLesen(nativerPfad, daten);
    if (fehler != KeinFehler)
        return Ergebnis<QImage>(Status::Fehlschlag(fehler));
    return BildAusDaten(daten, info.suffix().toLower(), grenze);
}
