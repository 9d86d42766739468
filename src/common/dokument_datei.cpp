/*
 * Reads and writes document files as bytes and turns those bytes into a QTextDocument and back.
 * DateiLesen and DateiSchreiben clear errno before each call, so that letzterFehler maps only what
 * that call set. DokumentFuellen chooses RTF or decoded plain text by the bytes' content, and
 * DokumentDaten goes the reverse way. DokumentKlartext supplies the plain text that both use for
 * unformatted documents.
 */
#include "common/dokument_datei.h"

#include "common/rtf_leser.h"
#include "common/rtf_schreiber.h"
#include "platform/fehler.h"
#include "platform/native_datei.h"
#include "platform/sichere_datei.h"

#include <QTextDocument>

#include <cerrno>

namespace {

// The error of the call that just failed; Qt leaves errno as the system call set it.
int letzterFehler() {
    // A zero errno means the failure set no system error; the general access error is returned
    // then, so a failure never comes back as KeinFehler.
    const int nummer = errno;
    return nummer == 0 ? int(FehlerPfadDateiZugriff) : FehlerAusErrno(nummer);
}

} // namespace

int DateiLesen(const QString& pfad, QByteArray& inhalt, qint64 hoechstens, bool* gekuerzt) {
    if (gekuerzt)
        *gekuerzt = false;
    // Folders are refused before any open, with the general access error.
    if (IstNativerOrdner(pfad))
        return FehlerPfadDateiZugriff;
    NativeDatei datei(pfad);
    // Cleared so that letzterFehler sees only what this open set, not a value left from an earlier
    // call.
    errno = 0;
    if (!datei.open(QIODevice::ReadOnly))
        return letzterFehler();
    errno = 0;
    // A negative hoechstens reads to the end; otherwise at most that many bytes are read.
    QByteArray gelesen = hoechstens < 0 ? datei.readAll() : datei.read(hoechstens);
    if (datei.error() != QFileDevice::NoError)
        return letzterFehler();
    // One byte more tells whether the file went on (a pipe or /proc file has no size).
    if (gekuerzt && hoechstens >= 0)
        *gekuerzt = !datei.read(1).isEmpty();
    // inhalt is replaced only on success; on every error return it keeps what it held.
    inhalt = std::move(gelesen);
    return KeinFehler;
}

int DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    SichereDatei datei(pfad);
    errno = 0;
    if (!datei.open(QIODevice::WriteOnly))
        return letzterFehler();
    errno = 0;
    if (datei.write(inhalt) != inhalt.size()) {
        // The error is taken before cancelWriting, so the number reported is the write's own.
        const int fehler = letzterFehler();
        datei.cancelWriting();
        return fehler;
    }
    errno = 0;
    // Only commit puts the new bytes in place of the file; a failure here is reported with its own
    // errno.
    if (!datei.commit())
        return letzterFehler();
    return KeinFehler;
}

QString DokumentKlartext(const QTextDocument& dokument) {
    QString text = dokument.toRawText();
    // Characters are replaced in place, so the text keeps its length and every other character as
    // it is.
    for (QChar& zeichen : text) {
        switch (zeichen.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // beginning of a frame
        case 0xFDD1: // end of a frame
            zeichen = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return text;
}

bool DokumentFuellen(const QByteArray& inhalt, bool formatiert, QTextDocument& ziel,
                     TextKodierung& kodierung) {
    if (IstRtf(inhalt)) {
        if (formatiert) {
            if (!RtfLesen(inhalt, ziel))
                return false;
        } else {
            // Unformatted, the RTF is still parsed, but into a scratch document; only its plain
            // text reaches ziel, so ziel carries no formatting.
            QTextDocument formatiertesDokument;
            if (!RtfLesen(inhalt, formatiertesDokument))
                return false;
            ziel.setPlainText(DokumentKlartext(formatiertesDokument));
        }
        // An RTF file stores no plain text encoding, so kodierung gets the default instead of
        // keeping what it held before.
        kodierung = TextKodierung{};
        return true;
    }
    // Bytes that are not RTF are always decoded as text; this path never returns false.
    const TextDatei datei = TextDekodieren(inhalt);
    ziel.setPlainText(datei.text);
    kodierung = datei.kodierung;
    return true;
}

QByteArray DokumentDaten(const QTextDocument& dokument, bool formatiert,
                         const TextKodierung& kodierung, TextKodierung* verwendet) {
    if (formatiert) {
        if (verwendet)
            *verwendet = kodierung;
        // RTF is written without the plain text encoding, so verwendet gets kodierung unchanged.
        return RtfSchreiben(dokument);
    }
    return TextKodieren(DokumentKlartext(dokument), kodierung, verwendet);
}
