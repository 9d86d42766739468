/*
 * Runs one UU or Base64 job: it either encodes the first listed file into the target or decodes a
 * coded file into it. vorbereiten runs the checks and questions first and fills the two progress
 * lines; laufen then calls the matching coder and turns its result into a full progress bar or an
 * error message. Encoding refuses folder items, refuses a target that is the source itself, and
 * asks before replacing an existing target file. Decoding first works out which file will be
 * written, taking the name from the coded file's header when the target is a folder, and asks
 * before overwriting it. Any outcome other than success sets the request's cancelled flag.
 */
#include "fileops/kodieren_vorgang.h"

#include "archives/archiv_eintrag.h"
#include "archives/kodierer.h"
#include "archives/mitglied_pfad.h"
#include "common/textformate.h"
#include "fileops/operation_request.h"
#include "oberflaeche/meldung.h"
#include "platform/fortschritt.h"
#include "platform/native_datei.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"

#include <QCoreApplication>

namespace {

// A path with no native form counts as not a folder.
bool IstOrdner(const QString& pfad) {
    const QString n = VorgangNativ(pfad);
    return !n.isEmpty() && IstNativerOrdner(n);
}

// The window titles fall back to "Parvane" when the application has no name set.
QString ProgrammTitel() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Parvane") : name;
}

// The name a UU file's "begin" line gives its file, reduced to a plain file name; empty when the
// first lines hold none.
QString UuName(const QString& eingabe) {
    // At most 1000 lines, each read with a limit of 4096 bytes, are scanned. In a line such as
    // "begin 644 bild.jpg", "begin " plus a three-digit mode and a space take 10 characters, so
    // mid(10) gives "bild.jpg". The size test makes sure something follows that prefix. The name
    // is decoded in the local 8-bit encoding.
    NativeDatei datei(VorgangNativ(eingabe));
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    for (int i = 0; i < 1000 && !datei.atEnd(); ++i) {
        const QByteArray zeile = datei.readLine(4096).trimmed();
        if (zeile.startsWith("begin ") && zeile.size() > 10)
            return ReinerDateiName(QString::fromLocal8Bit(zeile.mid(10)));
    }
    return {};
}

// Only the first 64 KiB are handed to B64KopfLesen to find the header name. A file that cannot be
// opened gives an empty name.
QString B64Name(const QString& eingabe) {
    NativeDatei datei(VorgangNativ(eingabe));
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return ReinerDateiName(B64KopfLesen(datei.read(64 * 1024)).name);
}

} // namespace

// The direction chosen at construction selects the preparation; the format matters only inside it.
bool KodierenVorgang::vorbereiten(VorgangFenster& fenster) {
    return m_richtung == KodierRichtung::Kodieren ? kodierenVorbereiten(fenster)
                                                  : dekodierenVorbereiten(fenster);
}

bool KodierenVorgang::kodierenVorbereiten(VorgangFenster& fenster) {
    const OperationRequest& a = fenster.anfrage();
    QWidget* eltern = fenster.fenster();
    // An empty list gives false before anything is shown.
    if (a.operationFileList.isEmpty())
        return false;
    const QString eingabe = a.operationFileList.first().pfad;
    // Items that begin with ':' are folders, and they are refused with a plain notice.
    if (eingabe.startsWith(u':')) {
        MeldungZeigen(QStringLiteral("Es ist nicht möglich ein Ordner zu kodieren. Wählen Sie "
                                     "eine Datei aus die kodiert werden soll."),
                      ProgrammTitel(), MeldungSymbol::Keins, MeldungSchalter::Ok,
                      MeldungStandard::Erster, eltern);
        return false;
    }
    const QString eingabeNativ = VorgangNativ(eingabe);
    const QString zielNativ = VorgangNativ(a.target);
    // Source and target are compared in canonical native form, and only when both have a native
    // path and the target exists. Paths that merely differ in spelling therefore still count as
    // the same file.
    if (!eingabeNativ.isEmpty() && !zielNativ.isEmpty() &&
        NativKanonisch(eingabeNativ) == NativKanonisch(zielNativ) && NativVorhanden(zielNativ)) {
        MeldungZeigen(QStringLiteral("Die Datei '") + WortAnfaengeGross(NameTeil(eingabe)) +
                          QStringLiteral("' kann nicht in sich selbst kodiert werden."),
                      QStringLiteral("Parvane - Kodieren"), MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, eltern);
        return false;
    }
    // The question is asked only when the target is an existing file, and any answer other than Ja
    // ends the preparation. The title says "Kodieren" for Base64 and "Komprimieren" for UU.
    if (VorgangIstDatei(a.target) &&
        MeldungZeigen(QStringLiteral("Das Archiv existiert bereits. Soll es überschrieben werden?"),
                      m_format == KodierFormat::Base64
                          ? QStringLiteral("Kodieren - Überschreiben")
                          : QStringLiteral("Komprimieren - Überschreiben"),
                      MeldungSymbol::Frage, MeldungSchalter::JaNein, MeldungStandard::Erster,
                      eltern) != MeldungAntwort::Ja)
        return false;
    Fortschritt& f = fenster.fortschritt();
    f.maximum(100);
    f.wert(0);
    f.zeile(0, QStringLiteral("Kodiere '") + NameTeil(eingabe) + u'\'');
    f.zeile(1, QStringLiteral("aus '") + OrdnerAnzeigeName(OrdnerMitWurzel(eingabe)) +
                   QStringLiteral("' nach '") + NameTeil(a.target) + u'\'');
    return true;
}

bool KodierenVorgang::dekodierenVorbereiten(VorgangFenster& fenster) {
    const OperationRequest& a = fenster.anfrage();
    if (a.operationFileList.isEmpty())
        return false;
    const QString eingabe = a.operationFileList.first().pfad;
    // Decoding has no folder or same-file checks here; only the overwrite question can stop it.
    if (!dekodierZielPruefen(fenster, eingabe))
        return false;
    Fortschritt& f = fenster.fortschritt();
    f.maximum(100);
    f.wert(0);
    f.zeile(0, QStringLiteral("Dekodiere '") + NameTeil(eingabe) + u'\'');
    f.zeile(1, QStringLiteral("aus '") + OrdnerMitWurzel(eingabe) + QStringLiteral("' nach '") +
                   NameTeil(a.target) + u'\'');
    return true;
}

bool KodierenVorgang::dekodierZielPruefen(VorgangFenster& fenster, const QString& eingabe) {
    // The file that will be written: the target itself, or in a target folder the name the coded
    // file gives (unknown when it gives none: the job then reports the file as unusable).
    QString ausgabe = fenster.anfrage().target;
    // When the target is a folder, the written file is that folder plus the name from the coded
    // file's header, read with the reader that matches the format.
    if (IstOrdner(ausgabe)) {
        const QString name = m_format == KodierFormat::Base64 ? B64Name(eingabe) : UuName(eingabe);
        // Without a header name there is nothing to compare, so the preparation goes on without
        // asking.
        if (name.isEmpty())
            return true;
        ausgabe = PfadMitBackslash(ausgabe) + name;
    }
    // No existing file at that path means there is nothing to overwrite.
    if (!VorgangIstDatei(ausgabe))
        return true;
    // Only an explicit Ja allows overwriting; Nein, or closing the message, stops the job.
    return MeldungZeigen(QStringLiteral("Die Datei '") + NameTeil(ausgabe) +
                             QStringLiteral("' existiert bereits. Soll diese Datei "
                                            "überschrieben werden."),
                         QStringLiteral("Parvane - Überschreiben"), MeldungSymbol::Frage,
                         MeldungSchalter::JaNein, MeldungStandard::Erster,
                         fenster.fenster()) == MeldungAntwort::Ja;
}

void KodierenVorgang::laufen(VorgangFenster& fenster, Fortschritt& fortschritt) {
    OperationRequest& a = fenster.anfrage();
    // first() needs a non-empty list, and both preparation paths return false for an empty one.
    const QString eingabe = a.operationFileList.first().pfad;
    // Only the UU coder takes the move flag; the Base64 calls have no such parameter.
    const bool verschieben = VorgangVerschiebt(a.art);
    const bool kodieren = m_richtung == KodierRichtung::Kodieren;
    KodierErgebnis r;
    if (m_format == KodierFormat::Uu) {
        r = kodieren ? UuKodieren(eingabe, a.target, fortschritt, verschieben)
                     : UuDekodieren(eingabe, a.target, fortschritt, verschieben);
    } else {
        // The window is drawn before the coder takes over.
        fenster.sofortZeichnen();
        r = kodieren ? B64DateiKodieren(eingabe, a.target, fortschritt)
                     : B64DateiDekodieren(eingabe, a.target, fortschritt);
    }
    switch (r.art) {
    case KodierErgebnis::Fertig:
        // On success the bar is set to full, whatever value the coder left it at.
        fortschritt.maximum(100);
        fortschritt.wert(100);
        break;
    case KodierErgebnis::Abgebrochen:
        // A cancel by the user sets the flag without a message.
        a.cancelled = true;
        break;
    case KodierErgebnis::KeinFormat:
        a.cancelled = true;
        // A file that is not in the expected format also sets the flag and shows a message naming
        // the file.
        MeldungZeigen(QStringLiteral("Die Datei '") + WortAnfaengeGross(NameTeil(eingabe)) +
                          (m_format == KodierFormat::Base64 && !kodieren
                               ? QStringLiteral("' ist kein gültiges B64-Archiv.")
                               : QStringLiteral("' ist kein gültiges UUE-Archiv.")),
                      QStringLiteral("Fehler - Ungültiges Archiv"), MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, fenster.fenster());
        break;
    case KodierErgebnis::Fehlgeschlagen:
        a.cancelled = true;
        // The failure text comes from the coder's result; the title tells encoding apart from
        // decoding.
        MeldungZeigen(r.text(),
                      kodieren ? QStringLiteral("Fehler - Kodieren")
                               : QStringLiteral("Fehler - Dekodieren"),
                      MeldungSymbol::Kritisch, MeldungSchalter::Ok, MeldungStandard::Erster,
                      fenster.fenster());
        break;
    }
}
