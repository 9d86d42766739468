// The conversion job on real pictures of every type it reads, checked by what lies on disk
// afterwards and by ImageMagick's identify where it is installed.

#include "convert/dateien_konvertieren.h"
#include "platform/native_namen.h"
#include "support/stapel_hilfen.h"
#include "support/test_bilder.h"
#include "support/testumgebung.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A picture with something to see: four coloured quarters.
QImage Muster(int breite = 40, int hoehe = 30) {
    // Format_RGB32 has no alpha, so every pixel is opaque. With the default 40 x 30 the split
    // falls at x = 20 and y = 15: red top left, green top right, blue bottom left and a near-black
    // grey bottom right. A wrong size or a flipped picture therefore changes what is seen.
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            bild.setPixel(x, y,
                          x < breite / 2 ? (y < hoehe / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                                         : (y < hoehe / 2 ? qRgb(0, 255, 0) : qRgb(20, 20, 20)));
    return bild;
}

// Encodes through a QBuffer into the returned array. When Qt has no writer for the format, write
// fails and the array stays empty; formate turns that empty array into its missing-plugin failure.
QByteArray Kodiert(const QImage& bild, const char* format) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter(&puffer, format).write(bild);
    return daten;
}

// An uncompressed 24-bit TGA, bottom-up as painting programs write it.
QByteArray Tga(const QImage& bild) {
    // The 18-byte header starts all zero, and only the fields set below differ from that. Width
    // and height go in as two bytes each, low byte first, so sizes above 65535 would be cut.
    QByteArray d(18, '\0');
    d[2] = 2;
    d[12] = char(bild.width() & 0xFF);
    d[13] = char(bild.width() >> 8);
    d[14] = char(bild.height() & 0xFF);
    d[15] = char(bild.height() >> 8);
    d[16] = 24;
    // Rows run from the last to the first, and each pixel is stored blue, green, red. That gives
    // 18 + 40 * 30 * 3 = 3618 bytes for the default picture.
    for (int y = bild.height() - 1; y >= 0; --y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            d.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p)));
        }
    return d;
}

// An RLE8 bitmap of two colours (red left half, blue right half).
QByteArray Rle8(int breite, int hoehe) {
    // Each row is encoded as two runs of (count, palette index) followed by the 0, 0 end-of-line
    // pair. For a width of 40 that is 20 pixels of index 0 and 20 of index 1. Counts are single
    // bytes, so each half must stay within 255 pixels.
    QByteArray pixel;
    for (int y = 0; y < hoehe; ++y) {
        pixel.append(char(breite / 2)).append(char(0));
        pixel.append(char(breite - breite / 2)).append(char(1));
        pixel.append(char(0)).append(char(0));
    }
    // The final 0, 1 pair ends the bitmap. For 40 x 30 the pixel data is 30 * 6 + 2 = 182 bytes.
    pixel.append(char(0)).append(char(1));
    // The file header (14 bytes), the info header (40) and a 256-entry palette of four bytes each
    // make 1078 bytes. That is the pixel offset written at 10; adding the 182 pixel bytes gives
    // the file size of 1260 written at 2.
    const int palette = 256 * 4;
    QByteArray d(14 + 40 + palette, '\0');
    const auto u32 = [&d](int stelle, quint32 wert) {
        qToLittleEndian<quint32>(wert, d.data() + stelle);
    };
    d[0] = 'B';
    d[1] = 'M';
    u32(2, quint32(d.size() + pixel.size()));
    u32(10, quint32(d.size()));
    u32(14, 40);
    u32(18, quint32(breite));
    // A positive height marks a bottom-up bitmap; every row is the same, so the row order does not
    // change the picture.
    u32(22, quint32(hoehe));
    // One plane and eight bits per pixel.
    d[26] = 1;
    d[28] = 8;
    u32(30, 1); // BI_RLE8
    u32(34, quint32(pixel.size()));
    // All 256 palette entries are declared as used; only the first two are filled and the rest
    // stay zero.
    u32(46, 256);
    u32(54, 0x00FF0000); // index 0 red (B, G, R, 0)
    u32(58, 0x000000FF); // index 1 blue
    return d + pixel;
}

// A 1 x 1 GIF whose only pixel is transparent.
QByteArray TransparentesGif() {
    static const unsigned char d[] = {'G', 'I', 'F', '8', '9', 'a',  1,    0,    1,    0,    0x80,
                                      0,   0,   0,   0,   0,   0xFF, 0xFF, 0xFF, 0x21, 0xF9, 4,
                                      1,   0,   0,   0,   0,   0x2C, 0,    0,    0,    0,    1,
                                      0,   1,   0,   0,   2,   2,    0x44, 1,    0,    0x3B};
    // sizeof on the array gives its byte count, so the QByteArray holds exactly these bytes with
    // nothing appended.
    return QByteArray(reinterpret_cast<const char*>(d), sizeof d);
}

// identify's "%m %w %h" of a file, or empty when ImageMagick is not installed.
QString Identify(const QString& pfad) {
    // The program is looked up on PATH on each call. Without it, the empty result lets formate
    // skip its identify checks.
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("identify"));
    if (programm.isEmpty())
        return {};
    QProcess p;
    p.start(programm, {QStringLiteral("-format"), QStringLiteral("%m %w %h"), pfad});
    // Waits at most 30 seconds. A non-zero exit code becomes "FEHLER", which then fails the format
    // check in formate, and that check prints the text.
    p.waitForFinished(30000);
    return p.exitCode() == 0 ? QString::fromLatin1(p.readAllStandardOutput()).trimmed()
                             : QStringLiteral("FEHLER");
}

} // namespace

class TestDateienKonvertieren : public QObject {
    Q_OBJECT
    TestUmgebung m_umgebung;

    QString pfad(const QString& relativ) const { return m_umgebung.ordner() + u'/' + relativ; }
    QString anlegen(const QString& relativ, const QByteArray& inhalt) const {
        return m_umgebung.dateiAnlegen(relativ, inhalt);
    }
    // Removes every entry whose name does not start with a dot, including folders with everything
    // they hold. Hidden is listed so that hidden entries without a leading dot go too; entries
    // starting with a dot are kept.
    void leeren() const {
        QDir d(m_umgebung.ordner());
        for (const QString& e : d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            if (!e.startsWith(u'.'))
                QFileInfo(d.filePath(e)).isDir() ? void(QDir(d.filePath(e)).removeRecursively())
                                                 : void(QFile::remove(d.filePath(e)));
    }

private slots:
    void cleanup() { leeren(); }

    // The rows use format 0 for BMP and 1 for JPEG, as their expected extensions show. A source
    // keeps its name when its extension already belongs to the format, even in capitals (A.BMP);
    // otherwise the extension is appended, so x.gif becomes x.gif.jpg. A folder given with a
    // trailing separator gets no second one.
    void zielRegel_data() {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("ordner");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("fremde Endung bleibt") << "c:\\a\\x.gif"
                                              << "c:\\b" << true << 1 << "c:\\b\\x.gif.jpg";
        QTest::newRow("eigene Endung") << "c:\\a\\a.jpg"
                                       << "c:\\a\\" << true << 1 << "c:\\a\\a.jpg";
        QTest::newRow("eigene Endung gross") << "c:\\a\\A.BMP"
                                             << "c:\\b" << true << 0 << "c:\\b\\A.BMP";
        // With ordner false the target is taken as the whole file name, whatever the source's
        // extension is.
        QTest::newRow("Datei als Ziel") << "c:\\a\\x.gif"
                                        << "c:\\b\\y.jpg" << false << 1 << "c:\\b\\y.jpg";
        // In these rows the joined separator matches the target's own: a backslash after c:\b, a
        // slash after /z.
        QTest::newRow("nativer Ordner") << "/q/x.pcx"
                                        << "/z" << true << 0 << "/z/x.pcx.bmp";
    }
    void zielRegel() {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(bool, ordner);
        QFETCH(int, format);
        QFETCH(QString, erwartet);
        QCOMPARE(KonvertierZielDatei(quelle, ziel, ordner, GrafikFormat(format)), erwartet);
    }

    // Every type the job reads, into both formats; the output decodes with the source's size.
    void formate_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QSize>("groesse");
        // Muster uses its default 40 x 30, so every row built from m expects that size.
        const QImage m = Muster();
        QTest::newRow("bmp") << "bild.bmp" << Kodiert(m, "bmp") << m.size();
        QTest::newRow("jpg") << "bild.jpg" << Kodiert(m, "jpeg") << m.size();
        QTest::newRow("jif") << "bild.jif" << Kodiert(m, "jpeg") << m.size();
        // The GIF row expects 1 x 1, its only pixel. The RLE row passes 40, 30 to Rle8 and expects
        // the same size.
        QTest::newRow("gif") << "bild.gif" << TransparentesGif() << QSize(1, 1);
        QTest::newRow("pcx") << "bild.pcx" << pcx24(m) << m.size();
        QTest::newRow("tga") << "bild.tga" << Tga(m) << m.size();
        QTest::newRow("rle") << "bild.rle" << Rle8(40, 30) << QSize(40, 30);
        // The formats of Qt's image plugins: PNG, WebP, TIFF, ICO, SVG, a PNG known by content.
        for (const QtBild& b : QtBilder())
            QTest::newRow(b.zeile) << b.name << b.inhalt << b.groesse;
    }
    void formate() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(QSize, groesse);
        // An empty content means Qt produced nothing for that format. Failing here names the cause
        // instead of failing later on a size mismatch.
        QVERIFY2(!inhalt.isEmpty(), "Qt schreibt das Format nicht: ein Bildformat-Plugin fehlt");
        // The source lies in q/ and is converted twice into z/, first to BMP and then to JPEG.
        // Both outputs stay side by side, because cleanup runs only after the whole row.
        const QString quelle = anlegen(QStringLiteral("q/") + name, inhalt);
        for (const GrafikFormat format : {GrafikFormat::Bmp, GrafikFormat::Jpg}) {
            KonvertierAuftrag a;
            a.quellen = {quelle};
            a.ziel = pfad(QStringLiteral("z/"));
            a.format = format;
            a.qualitaet = 90;
            SkriptRueckfragen fragen;
            ProtokollFortschritt fortschritt;
            const KonvertierErgebnis e = DateienKonvertieren(a, fortschritt, fragen);
            // A source already of the target's type keeps its name.
            const QString endung = u'.' + GrafikEndung(format);
            const QString ziel =
                pfad(QStringLiteral("z/") + name + (name.endsWith(endung) ? QString() : endung));
            // Exactly one file is reported as written, and it must be that path.
            QCOMPARE(e.geschrieben, QStringList{ziel});
            QVERIFY(fragen.fehlerListe.isEmpty());
            QImage aus(ziel);
            // QImage decodes the output; a picture that cannot be read gives a null image of size
            // 0 x 0 and fails the comparison.
            QCOMPARE(aus.size(), groesse);
            const QString id = Identify(ziel);
            // identify names BMP files of our header version "BMP3".
            if (!id.isEmpty()) {
                // JPEG is checked together with its trailing space so that the whole format word
                // must match. BMP is checked only as a prefix so that BMP3 passes.
                QVERIFY2(id.startsWith(format == GrafikFormat::Jpg ? QStringLiteral("JPEG ")
                                                                   : QStringLiteral("BMP")),
                         qPrintable(id));
                // section(' ', 1) is everything after the first space, so for the 40 x 30 picture
                // the rest must read "40 30".
                QCOMPARE(id.section(u' ', 1),
                         QStringLiteral("%1 %2").arg(groesse.width()).arg(groesse.height()));
            }
            // The last line of the progress log must name the target format in capitals, ending
            // for example in "' ins JPG-Format".
            QVERIFY(fortschritt.zeilen1.last().endsWith(QStringLiteral("' ins ") +
                                                        GrafikEndung(format).toUpper() +
                                                        QStringLiteral("-Format")));
            if (name == u"bild.gif") // the transparent pixel turns white, not black
                QVERIFY2(qGray(aus.pixel(0, 0)) > 240,
                         qPrintable(QString::number(aus.pixel(0, 0), 16)));
        }
    }

    // Several files into a folder that does not exist yet: it is made, one file per source, and
    // a JPEG converted into its own folder keeps its name without a question.
    void mehrereInNeuenOrdner() {
        const QImage m = Muster();
        KonvertierAuftrag a;
        a.quellen = {anlegen(QStringLiteral("q/a.bmp"), Kodiert(m, "bmp")),
                     anlegen(QStringLiteral("q/b.pcx"), pcx24(m))};
        // Neither neu nor neu/tiefer exists before the call, so the job has to create both levels.
        a.ziel = pfad(QStringLiteral("neu/tiefer"));
        a.format = GrafikFormat::Jpg;
        SkriptRueckfragen fragen;
        ProtokollFortschritt f;
        const KonvertierErgebnis e = DateienKonvertieren(a, f, fragen);
        // Compared against a sorted list: one target per source, each with the extension appended.
        QCOMPARE(Eintraege(pfad(QStringLiteral("neu/tiefer"))),
                 (QStringList{QStringLiteral("a.bmp.jpg"), QStringLiteral("b.pcx.jpg")}));
        QCOMPARE(e.geschrieben.size(), 2);
        // Progress ends at a maximum of 2 and a value of 2, one step per source.
        QCOMPARE(f.letztesMaximum, 2);
        QCOMPARE(f.letzterWert, 2);

        // Second run: the source is a JPEG already inside the target folder, so source and target
        // are the same path.
        const QString selbst = anlegen(QStringLiteral("eigen/a.jpg"), Kodiert(m, "jpeg"));
        a.quellen = {selbst};
        a.ziel = pfad(QStringLiteral("eigen"));
        const KonvertierErgebnis e2 = DateienKonvertieren(a, f, fragen);
        QCOMPARE(e2.geschrieben, QStringList{selbst});
        // fragen is shared with the first run, which had no existing targets. An empty question
        // list therefore shows that neither run asked about replacing.
        QVERIFY(fragen.fragen.isEmpty());
        // Only a.jpg is there, and it still decodes at the source's size, so it was written in
        // place without a second file.
        QCOMPARE(Eintraege(pfad(QStringLiteral("eigen"))), QStringList{QStringLiteral("a.jpg")});
        QCOMPARE(QImage(selbst).size(), m.size());
    }

    // A source that is no picture we can decode writes nothing and is put to the user.
    void nichtLesbar_data() {
        QTest::addColumn<QByteArray>("inhalt");
        // A valid 4 x 4 BMP whose width and height fields, at offsets 18 and 22 as in Rle8, are
        // overwritten to claim 30000 x 30000 pixels. The data still holds only 16 pixels.
        QByteArray riesig = Kodiert(Muster(4, 4), "bmp");
        qToLittleEndian<qint32>(30000, riesig.data() + 18);
        qToLittleEndian<qint32>(30000, riesig.data() + 22);
        QTest::newRow("kaputt") << QByteArray("BM kein Bild, nur Text");
        // The empty row creates a file of zero bytes.
        QTest::newRow("leer") << QByteArray();
        QTest::newRow("zu gross") << riesig;
    }
    void nichtLesbar() {
        QFETCH(QByteArray, inhalt);
        KonvertierAuftrag a;
        // The bad file comes first, so the answer to its error decides whether gut.bmp is still
        // converted.
        a.quellen = {anlegen(QStringLiteral("q/schlecht.bmp"), inhalt),
                     anlegen(QStringLiteral("q/gut.bmp"), Kodiert(Muster(), "bmp"))};
        a.ziel = pfad(QStringLiteral("z"));
        a.format = GrafikFormat::Jpg;
        // "Überspringen": the next file is converted.
        SkriptRueckfragen fragen;
        // Only one answer is queued because only one error is expected.
        fragen.fehlerAntworten = {FehlerAntwort::Ueberspringen};
        ProtokollFortschritt f;
        KonvertierErgebnis e = DateienKonvertieren(a, f, fragen);
        // The expected result is one error, one skipped file, and only the good source's target in
        // z.
        QCOMPARE(fragen.fehlerListe.size(), 1);
        QCOMPARE(fragen.fehlerListe.first().titel, QStringLiteral("Fehler beim Konvertieren"));
        QVERIFY(fragen.fehlerListe.first().text.startsWith(
            QStringLiteral("Die Datei 'Schlecht.bmp' konnte nicht konvertiert werden.")));
        QCOMPARE(e.uebersprungen, 1);
        QCOMPARE(Eintraege(pfad(QStringLiteral("z"))), QStringList{QStringLiteral("gut.bmp.jpg")});

        // "Abbrechen": nothing after it.
        QDir(pfad(QStringLiteral("z"))).removeRecursively();
        // The same job runs again with a fresh script. z was removed first, so the listing shows
        // only what this run wrote.
        SkriptRueckfragen abbrechen;
        abbrechen.fehlerAntworten = {FehlerAntwort::Abbrechen};
        e = DateienKonvertieren(a, f, abbrechen);
        // Cancelling at the first file's error leaves nothing in z, not even a target for the good
        // source.
        QVERIFY(e.abgebrochen);
        QVERIFY(Eintraege(pfad(QStringLiteral("z"))).isEmpty());
    }

    // An existing file is replaced only after "Ja" or "Ja, alle"; "Nein" keeps it whole.
    void vorhandenesZiel() {
        const QImage m = Muster();
        KonvertierAuftrag a;
        a.quellen = {anlegen(QStringLiteral("q/a.bmp"), Kodiert(m, "bmp")),
                     anlegen(QStringLiteral("q/b.bmp"), Kodiert(m, "bmp")),
                     anlegen(QStringLiteral("q/c.bmp"), Kodiert(m, "bmp"))};
        a.ziel = pfad(QStringLiteral("z"));
        a.format = GrafikFormat::Jpg;
        // Each target already exists and holds the three bytes "alt", which are no picture.
        for (const char* n : {"a", "b", "c"})
            anlegen(QStringLiteral("z/%1.bmp.jpg").arg(QLatin1String(n)), "alt");

        SkriptRueckfragen nein;
        // One answer per question, in file order: a is kept, b is replaced, and the run is
        // cancelled at c.
        nein.frageAntworten = {FrageAntwort::Nein, FrageAntwort::Ja, FrageAntwort::Abbrechen};
        ProtokollFortschritt f;
        KonvertierErgebnis e = DateienKonvertieren(a, f, nein);
        // Three questions show that each existing target was asked about before anything was
        // written to it.
        QCOMPARE(nein.fragen.size(), 3);
        QCOMPARE(nein.fragen.first().art, StapelFrage::Art::Ersetzen);
        QVERIFY(e.abgebrochen);
        // a still holds "alt", and b decodes as the new picture. c stays "alt" because the cancel
        // came before it was written.
        QCOMPARE(TestDateiLesen(pfad(QStringLiteral("z/a.bmp.jpg"))), QByteArray("alt"));
        QCOMPARE(QImage(pfad(QStringLiteral("z/b.bmp.jpg"))).size(), m.size());
        QCOMPARE(TestDateiLesen(pfad(QStringLiteral("z/c.bmp.jpg"))), QByteArray("alt"));

        SkriptRueckfragen alle;
        // JaAlle given at the first question covers the rest, so only one question is asked for
        // three existing targets.
        alle.frageAntworten = {FrageAntwort::JaAlle};
        e = DateienKonvertieren(a, f, alle);
        QCOMPARE(alle.fragen.size(), 1);
        QCOMPARE(e.geschrieben.size(), 3);
        QCOMPARE(QImage(pfad(QStringLiteral("z/c.bmp.jpg"))).size(), m.size());
        QCOMPARE(Eintraege(pfad(QStringLiteral("z"))).size(), 3); // no scratch file left
    }

    // A target whose name is not UTF-8 is as much there as any other: replaced only after "Ja".
    void vorhandenesZielMitFremdemNamen() {
        // The paths are built as bytes so that the name below reaches the file system unchanged.
        const QByteArray q = NativBytes(pfad(QStringLiteral("q"))) + '/';
        const QByteArray z = NativBytes(pfad(QStringLiteral("z"))) + '/';
        QVERIFY(QDir().mkpath(pfad(QStringLiteral("q"))) &&
                QDir().mkpath(pfad(QStringLiteral("z"))));
        const QByteArray bild = Kodiert(Muster(), "bmp");
        // POSIX open, write and close take the byte name exactly as given. The result is true only
        // when every byte was written and close succeeded. If open failed, ok is already false.
        const auto schreiben = [](const QByteArray& name, const QByteArray& inhalt) {
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const bool ok =
                fd >= 0 && ::write(fd, inhalt.constData(), size_t(inhalt.size())) == inhalt.size();
            return ::close(fd) == 0 && ok;
        };
        // The literal is split after \xdf because a hex escape takes every following hex digit.
        // Without the split, the e that follows would be read as part of the escape.
        QVERIFY(schreiben(q + "Gr\xfc\xdf"
                              "e.bmp",
                          bild));
        QVERIFY(schreiben(z + "Gr\xfc\xdf"
                              "e.bmp.jpg",
                          "alt"));
        KonvertierAuftrag a;
        // The job receives the source as text made from the same bytes.
        a.quellen = {NativText(q + "Gr\xfc\xdf"
                                   "e.bmp")};
        a.ziel = pfad(QStringLiteral("z"));
        a.format = GrafikFormat::Jpg;
        SkriptRueckfragen nein;
        nein.frageAntworten = {FrageAntwort::Nein};
        ProtokollFortschritt f;
        DateienKonvertieren(a, f, nein);
        QCOMPARE(nein.fragen.size(), 1);
        // A size of 3 is the size of "alt", so the job found the existing file under its byte
        // name.
        QCOMPARE(nein.fragen.first().groesseVorhanden, qint64(3));
        QFile alt;
        // The target is reopened by its byte name. QFile takes over the descriptor and, because of
        // AutoCloseHandle, closes it when close() is called.
        const int fd = ::open((z + "Gr\xfc\xdf"
                                   "e.bmp.jpg")
                                  .constData(),
                              O_RDONLY);
        QVERIFY(fd >= 0 && alt.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(alt.readAll(), QByteArray("alt"));
        alt.close();
        // Both files are removed by their byte names.
        for (const QByteArray& weg : {q + "Gr\xfc\xdf"
                                          "e.bmp",
                                      z + "Gr\xfc\xdf"
                                          "e.bmp.jpg"})
            ::unlink(weg.constData());
    }

    // A cancel between two files leaves the finished ones whole and nothing else.
    void abbrechen() {
        KonvertierAuftrag a;
        for (int i = 0; i < 4; ++i)
            a.quellen << anlegen(QStringLiteral("q/%1.bmp").arg(i), Kodiert(Muster(), "bmp"));
        a.ziel = pfad(QStringLiteral("z"));
        a.format = GrafikFormat::Jpg;
        SkriptRueckfragen fragen;
        ProtokollFortschritt f;
        // abbrechenWenn sees each reported progress value. Returning true from 2 on, together with
        // the expected listing, shows that the job stops after two of the four files.
        f.abbrechenWenn = [](qint64 wert) { return wert >= 2; };
        const KonvertierErgebnis e = DateienKonvertieren(a, f, fragen);
        QVERIFY(e.abgebrochen);
        const QStringList da = Eintraege(pfad(QStringLiteral("z")));
        QCOMPARE(da, (QStringList{QStringLiteral("0.bmp.jpg"), QStringLiteral("1.bmp.jpg")}));
        // Each kept file decodes, so the cancel cut none of them short.
        for (const QString& n : da)
            QVERIFY(!QImage(pfad(QStringLiteral("z/") + n)).isNull());
    }

    // A target that cannot be written (a file stands where its folder should be) is reported;
    // one target file for one source stays a file.
    void zielNichtSchreibbar() {
        // sperre is a plain file, so the folder that the target sperre/x.jpg needs cannot be
        // created.
        anlegen(QStringLiteral("sperre"), "keine Ordner");
        KonvertierAuftrag a;
        a.quellen = {anlegen(QStringLiteral("q/a.bmp"), Kodiert(Muster(), "bmp"))};
        a.ziel = pfad(QStringLiteral("sperre/x.jpg"));
        a.format = GrafikFormat::Jpg;
        SkriptRueckfragen fragen;
        ProtokollFortschritt f;
        const KonvertierErgebnis e = DateienKonvertieren(a, f, fragen);
        QCOMPARE(fragen.fehlerListe.size(), 1);
        QCOMPARE(e.uebersprungen, 1);
        // The blocking file keeps its content; the failed run did not turn it into a folder or a
        // picture.
        QCOMPARE(TestDateiLesen(pfad(QStringLiteral("sperre"))), QByteArray("keine Ordner"));

        // With one source, a target ending in einzeln.jpg is written as exactly that file rather
        // than created as a folder.
        a.ziel = pfad(QStringLiteral("einzeln.jpg"));
        QCOMPARE(DateienKonvertieren(a, f, fragen).geschrieben, QStringList{a.ziel});
        QVERIFY(QFileInfo(a.ziel).isFile());
    }
};

QTEST_MAIN(TestDateienKonvertieren)
#include "tst_dateien_konvertieren.moc"
