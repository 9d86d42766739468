/*
 * Converts a list of picture files into BMP or JPEG files. DateienKonvertieren resolves the target
 * to a native path, decides whether it is a folder and creates that folder if needed. For each
 * source it builds the target name and hands the work to an EineDatei, which loads the picture,
 * asks before replacing, lays transparency on white and writes through BildSpeichern. Errors and
 * questions go to the StapelRueckfragen. The "Ja, alle" answer lives in one flag shared by every
 * EineDatei of the job, and the Fortschritt advances after each source.
 */
#include "convert/dateien_konvertieren.h"

#include "common/bild_laden.h"
#include "common/textformate.h"
#include "platform/fortschritt.h"
#include "platform/native_datei.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "platform/sichere_datei.h"
#include "platform/stapel_rueckfragen.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

QString Titel() {
    return QStringLiteral("Fehler beim Konvertieren");
}

QString NameVon(const QString& pfad) {
    return NameTeil(pfad, true);
}

QDateTime Aenderungszeit(const struct stat& st) {
    // Seconds and nanoseconds become milliseconds: tv_sec 10 and tv_nsec 250000000 give 10250.
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                          st.st_mtim.tv_nsec / 1000000);
}

// A path starting with '/' is only cleaned; any other path goes through NativerPfad, and a failed
// mapping gives an empty path, which the callers treat as unresolvable.
QString Nativ(const QString& pfad) {
    if (pfad.startsWith(u'/'))
        return QDir::cleanPath(pfad);
    const Ergebnis<QString> n = NativerPfad(pfad);
    return n.ok() ? n.wert : QString();
}

bool ZielIstOrdner(const QString& ziel, const QString& nativ, int quellen) {
    // One source with "c:\bilder" that has no trailing separator and is not an existing folder
    // counts as a target file.
    return quellen > 1 || ziel.endsWith(u'\\') || ziel.endsWith(u'/') || QFileInfo(nativ).isDir();
}

// What one conversion of a source does: decode, ask, encode. Each failure is put to the user;
// the answer decides whether the step runs again, the source is left out or the job ends.
class EineDatei {
public:
    EineDatei(const KonvertierAuftrag& a, StapelRueckfragen& r, bool& alleErsetzen)
        : m_auftrag(a), m_rueckfragen(r), m_alleErsetzen(alleErsetzen) {}

    enum class Ausgang { Geschrieben, Uebersprungen, Abbrechen, Wiederholen };

    Ausgang laufen(const QString& quelle, const QString& quelleNativ, const QString& zielNativ) {
        const QString name = WortAnfaengeGross(NameVon(quelle));
        Ergebnis<QImage> bild;
        for (;;) {
            // A source that could not be mapped fails at once, without any attempt to load it.
            bild = quelleNativ.isEmpty() ? Ergebnis<QImage>(Status::Fehlschlag(76))
                                         : BildLaden(quelleNativ);
            if (bild.ok())
                break;
            const Ausgang a = fehler(name, bild.text(), quelleNativ);
            if (a != Ausgang::Wiederholen)
                return a;
        }
        // m_abbrechen tells "Abbrechen" apart from "Nein"; both refuse the replacement.
        if (!ersetzenErlaubt(quelle, quelleNativ, zielNativ))
            return m_abbrechen ? Ausgang::Abbrechen : Ausgang::Uebersprungen;
        // Flattened once, before the write loop, so each retry writes the same image.
        const QImage weiss = AufWeiss(bild.wert);
        for (;;) {
            const Status s = BildSpeichern(weiss, zielNativ, m_auftrag.format, m_auftrag.qualitaet);
            if (s.ok())
                return Ausgang::Geschrieben;
            const Ausgang a = fehler(name, s.text(), zielNativ);
            if (a != Ausgang::Wiederholen)
                return a;
        }
    }

private:
    // Any answer other than Wiederholen or Ueberspringen ends the job.
    Ausgang fehler(const QString& name, const QString& grund, const QString& pfad) {
        StapelFehler f;
        f.titel = Titel();
        f.text = QStringLiteral("Die Datei '") + name +
                 QStringLiteral("' konnte nicht konvertiert werden.\n") + grund;
        f.pfad = pfad;
        switch (m_rueckfragen.fehler(f)) {
        case FehlerAntwort::Wiederholen:
            return Ausgang::Wiederholen;
        case FehlerAntwort::Ueberspringen:
            return Ausgang::Uebersprungen;
        case FehlerAntwort::Abbrechen:
            break;
        }
        return Ausgang::Abbrechen;
    }

    // An existing file other than the source itself is replaced only when the user says so.
    bool ersetzenErlaubt(const QString& quelle, const QString& quelleNativ,
                         const QString& zielNativ) {
        // Asked by the names' bytes: Qt would look for another name where they are not UTF-8,
        // and the target would be replaced without a question.
        struct stat ziel {
        }, quellDatei{};
        // A target that cannot be stat'ed, such as one that does not exist yet, is written without
        // a question, as is every target after "Ja, alle".
        if (!NativStat(zielNativ, ziel) || m_alleErsetzen)
            return true;
        // The same device and inode mean the target is the source itself, so converting a file
        // onto itself never asks.
        if (NativStat(quelleNativ, quellDatei) && ziel.st_dev == quellDatei.st_dev &&
            ziel.st_ino == quellDatei.st_ino)
            return true;
        StapelFrage f;
        f.art = StapelFrage::Art::Ersetzen;
        f.titel = QStringLiteral("Parvane - Überschreiben");
        f.text = QStringLiteral("Die Datei '") + WortAnfaengeGross(NameVon(zielNativ)) +
                 QStringLiteral("' existiert bereits. Soll sie durch die konvertierte Datei '") +
                 WortAnfaengeGross(NameVon(quelle)) + QStringLiteral("' ersetzt werden?");
        f.zielPfad = zielNativ;
        f.quellPfad = quelleNativ;
        f.groesseVorhanden = ziel.st_size;
        f.zeitVorhanden = Aenderungszeit(ziel);
        f.groesseNeu = quellDatei.st_size;
        f.zeitNeu = Aenderungszeit(quellDatei);
        switch (m_rueckfragen.frage(f)) {
        case FrageAntwort::Ja:
            return true;
        case FrageAntwort::JaAlle:
            // The flag is a reference to the job's variable, so later sources are replaced without
            // a question too.
            m_alleErsetzen = true;
            return true;
        case FrageAntwort::Nein:
            return false;
        case FrageAntwort::Abbrechen:
            break;
        }
        m_abbrechen = true;
        return false;
    }

    const KonvertierAuftrag& m_auftrag;
    StapelRueckfragen& m_rueckfragen;
    bool& m_alleErsetzen;
    bool m_abbrechen = false;
};

} // namespace

QString GrafikEndung(GrafikFormat format) {
    // Every format other than Jpg gives "bmp".
    return format == GrafikFormat::Jpg ? QStringLiteral("jpg") : QStringLiteral("bmp");
}

QString KonvertierZielDatei(const QString& quelle, const QString& ziel, bool zielOrdner,
                            GrafikFormat format) {
    if (!zielOrdner)
        return ziel;
    const QString punktEndung = u'.' + GrafikEndung(format);
    QString name = NameVon(quelle);
    // The check ignores case: for JPEG, "Foto.JPG" keeps its name, while "a.gif" becomes
    // "a.gif.jpg".
    if (!name.endsWith(punktEndung, Qt::CaseInsensitive))
        name += punktEndung;
    // The separator follows the target's style: a target starting with '/' gets '/', any other
    // gets '\'. "/tmp/out" with "a.gif" gives "/tmp/out/a.gif.jpg".
    const QChar trenner = ziel.startsWith(u'/') ? u'/' : u'\\';
    return ziel.endsWith(trenner) ? ziel + name : ziel + trenner + name;
}

QImage AufWeiss(const QImage& bild) {
    if (!bild.hasAlphaChannel())
        return bild;
    QImage weiss(bild.size(), QImage::Format_RGB32);
    // Copying the resolution keeps the picture's DPI in the written file.
    weiss.setDotsPerMeterX(bild.dotsPerMeterX());
    weiss.setDotsPerMeterY(bild.dotsPerMeterY());
    weiss.fill(Qt::white);
    QPainter maler(&weiss);
    // The default composition blends partly transparent pixels onto the white.
    maler.drawImage(0, 0, bild);
    return weiss;
}

Status BildSpeichern(const QImage& bild, const QString& nativ, GrafikFormat format, int qualitaet) {
    SichereDatei datei(nativ);
    // When open sets no errno, EACCES is reported instead.
    if (!datei.open(QIODevice::WriteOnly))
        return Status::AusErrno(errno ? errno : EACCES, true);
    QImageWriter schreiber(&datei, format == GrafikFormat::Jpg ? "jpeg" : "bmp");
    if (format == GrafikFormat::Jpg)
        schreiber.setQuality(std::clamp(qualitaet, 0, 100));
    if (!schreiber.write(bild)) {
        // errno is taken before cancelWriting, so that call cannot change the reported cause.
        const int fehler = errno;
        // Discarding the scratch file leaves any existing target untouched.
        datei.cancelWriting();
        return Status::Fehlschlag(fehler ? FehlerAusErrno(fehler) : 61, schreiber.errorString());
    }
    // commit gives the complete scratch file the target's name; when it fails without errno, EIO
    // is reported.
    if (!datei.commit())
        return Status::AusErrno(errno ? errno : EIO);
    return Status::Erfolg();
}

KonvertierErgebnis DateienKonvertieren(const KonvertierAuftrag& auftrag, Fortschritt& fortschritt,
                                       StapelRueckfragen& rueckfragen) {
    KonvertierErgebnis ergebnis;
    const int anzahl = int(auftrag.quellen.size());
    const QString zielNativ = Nativ(auftrag.ziel);
    const bool ordner = ZielIstOrdner(auftrag.ziel, zielNativ, anzahl);
    const QString formatName = GrafikEndung(auftrag.format).toUpper();

    fortschritt.zeile(0, QStringLiteral("Konvertiere die Datei"));
    fortschritt.maximum(anzahl);
    fortschritt.wert(0);

    // A target folder is made when missing, as the copy does.
    while (ordner && !zielNativ.isEmpty() && !QFileInfo(zielNativ).isDir() &&
           !QDir().mkpath(zielNativ)) {
        StapelFehler f;
        f.titel = Titel();
        f.text = QStringLiteral("Der Ordner '") + auftrag.ziel +
                 QStringLiteral("' konnte nicht angelegt werden.");
        f.pfad = zielNativ;
        const FehlerAntwort a = rueckfragen.fehler(f);
        if (a == FehlerAntwort::Wiederholen)
            continue;
        ergebnis.abgebrochen = a == FehlerAntwort::Abbrechen;
        // A target folder that cannot be made counts every source as skipped, whether the answer
        // was Überspringen or Abbrechen.
        ergebnis.uebersprungen = anzahl;
        return ergebnis;
    }

    bool alleErsetzen = false;
    for (int i = 0; i < anzahl; ++i) {
        const QString& quelle = auftrag.quellen.at(i);
        fortschritt.zeile(1, u'\'' + WortAnfaengeGross(NameVon(quelle)) + QStringLiteral("' ins ") +
                                 formatName + QStringLiteral("-Format"));
        // A cancel is checked before each source, after its name is shown.
        if (fortschritt.abgebrochen()) {
            ergebnis.abgebrochen = true;
            break;
        }
        const QString ziel = zielNativ.isEmpty()
                                 ? QString()
                                 : KonvertierZielDatei(quelle, zielNativ, ordner, auftrag.format);
        // A fresh EineDatei for each source resets m_abbrechen, while alleErsetzen is shared by
        // reference.
        EineDatei datei(auftrag, rueckfragen, alleErsetzen);
        switch (datei.laufen(quelle, Nativ(quelle), ziel)) {
        case EineDatei::Ausgang::Geschrieben:
            ergebnis.geschrieben.append(ziel);
            break;
        case EineDatei::Ausgang::Uebersprungen:
            ++ergebnis.uebersprungen;
            break;
        case EineDatei::Ausgang::Abbrechen:
        // laufen never returns Wiederholen, because its loops consume that answer; the case is
        // only listed so that every value is handled.
        case EineDatei::Ausgang::Wiederholen:
            ergebnis.abgebrochen = true;
            break;
        }
        // Progress counts the current source even when the job then stops.
        fortschritt.wert(i + 1);
        if (ergebnis.abgebrochen)
            break;
    }
    return ergebnis;
}
