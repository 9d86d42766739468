/*
 * Builds the German texts of the batch file engine: titles, progress lines, failure and refusal
 * sentences, and the three questions filled into StapelFrage records. Every path in a sentence
 * goes through zeige, which turns the native bytes into text with NativText and then, if the
 * caller gave one, passes it through the caller's display function. inHochkommas wraps each quoted
 * name in single quotes. The kind of job given at construction picks the title and the verb, and
 * the trash flag changes only the progress line for deleting.
 */
#include "platform/stapel_texte.h"
#include "platform/native_namen.h"

#include <QFile>
#include <QLocale>

#include <utility>

namespace {

// Milliseconds since the epoch from the modification time, with the nanoseconds cut rather than
// rounded: 1700000000 s and 999999999 ns give 1700000000999 ms.
QDateTime aenderungszeit(const struct stat& st) {
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                          st.st_mtim.tv_nsec / 1000000);
}

QString inHochkommas(const QString& text) {
    return u'\'' + text + u'\'';
}

} // namespace

// anzeige may be empty; zeige then shows the text exactly as NativText gives it.
StapelTexte::StapelTexte(StapelArt art, bool papierkorb,
                         std::function<QString(const QString&)> anzeige)
    : m_art(art), m_papierkorb(papierkorb), m_anzeige(std::move(anzeige)) {}

// Loeschen leaves the switch, so the return after it covers deleting and also any value outside
// the three named ones.
QString StapelTexte::titel(StapelArt art) {
    switch (art) {
    case StapelArt::Kopieren:
        return QStringLiteral("Kopieren");
    case StapelArt::Verschieben:
        return QStringLiteral("Verschieben");
    case StapelArt::Loeschen:
        break;
    }
    return QStringLiteral("Löschen");
}

// For example "Fehler beim Verschieben"; the noun comes from titel, so it follows the job's kind.
QString StapelTexte::fehlerTitel() const {
    return QStringLiteral("Fehler beim ") + titel(m_art);
}

// Every path shown in a failure, refusal or question goes through here, so one display function
// shapes them all.
QString StapelTexte::zeige(const Pfad& pfad) const {
    const QString text = NativText(pfad);
    return m_anzeige ? m_anzeige(text) : text;
}

// Any kind but Verschieben, Loeschen included, gives "kopiert", so the sentences built with it
// read "kopiert" for a delete job.
QString StapelTexte::verb() const {
    return m_art == StapelArt::Verschieben ? QStringLiteral("verschoben")
                                           : QStringLiteral("kopiert");
}

QString StapelTexte::ermitteln() const {
    return QStringLiteral("Dateien werden ermittelt. Bitte warten...");
}

// The name skips the caller's display function, unlike the paths in the other sentences; deleting
// with the trash gives "Verschiebe 'a.txt' in den Papierkorb", without it "Lösche 'a.txt'".
QString StapelTexte::zeileTun(const Pfad& name) const {
    const QString n = inHochkommas(NativText(name));
    switch (m_art) {
    case StapelArt::Kopieren:
        return QStringLiteral("Kopiere ") + n;
    case StapelArt::Verschieben:
        return QStringLiteral("Verschiebe ") + n;
    case StapelArt::Loeschen:
        break;
    }
    return m_papierkorb ? QStringLiteral("Verschiebe ") + n + QStringLiteral(" in den Papierkorb")
                        : QStringLiteral("Lösche ") + n;
}

// An empty nachOrdner drops the target part, as for deleting: "aus '/home/x'" alone.
QString StapelTexte::vonNach(const Pfad& vonOrdner, const Pfad& nachOrdner) const {
    QString text = QStringLiteral("aus ") + inHochkommas(zeige(vonOrdner));
    if (!nachOrdner.isEmpty())
        text += QStringLiteral(" nach ") + inHochkommas(zeige(nachOrdner));
    return text;
}

QString StapelTexte::nichtLesbar(const Pfad& pfad) const {
    return inHochkommas(zeige(pfad)) + QStringLiteral(" kann nicht gelesen werden.");
}

QString StapelTexte::ordnerNichtLesbar(const Pfad& pfad) const {
    return QStringLiteral("Der Ordner ") + inHochkommas(zeige(pfad)) +
           QStringLiteral(" kann nicht gelesen werden.");
}

QString StapelTexte::ordnerNichtAnlegbar(const Pfad& pfad) const {
    return QStringLiteral("Der Ordner ") + inHochkommas(zeige(pfad)) +
           QStringLiteral(" kann nicht erstellt werden.");
}

// The verb follows the job's kind, so for Verschieben this reads the same as nichtVerschiebbar.
QString StapelTexte::nichtKopierbar(const Pfad& quelle, const Pfad& ziel) const {
    return inHochkommas(zeige(quelle)) + QStringLiteral(" kann nicht nach ") +
           inHochkommas(zeige(ziel)) + u' ' + verb() + QStringLiteral(" werden.");
}

QString StapelTexte::nichtVerschiebbar(const Pfad& quelle, const Pfad& ziel) const {
    return inHochkommas(zeige(quelle)) + QStringLiteral(" kann nicht nach ") +
           inHochkommas(zeige(ziel)) + QStringLiteral(" verschoben werden.");
}

QString StapelTexte::nichtLoeschbar(const Pfad& pfad) const {
    return inHochkommas(zeige(pfad)) + QStringLiteral(" kann nicht gelöscht werden.");
}

QString StapelTexte::nichtSicherGeschrieben(const Pfad& ordner) const {
    return QStringLiteral("Die Daten in ") + inHochkommas(zeige(ordner)) +
           QStringLiteral(" können nicht sicher auf den Datenträger geschrieben werden. "
                          "Ersetzte Dateien und Quellen bleiben, wie sie waren.");
}

QString StapelTexte::keinZiel() const {
    return QStringLiteral("Es ist kein Ziel angegeben.");
}

// The text holds a line break, so the window shows the reason on a second line.
QString StapelTexte::zielIstDatei(const Pfad& ziel) const {
    return inHochkommas(zeige(ziel)) +
           QStringLiteral(" ist eine Datei.\nMehrere Dateien oder Ordner können nur in einen "
                          "Ordner ") +
           verb() + QStringLiteral(" werden.");
}

// The one-path form, a complete refusal for a source that cannot be taken at all.
QString StapelTexte::nichtKopierbar(const Pfad& quelle) const {
    return inHochkommas(zeige(quelle)) + QStringLiteral(" kann nicht ") + verb() +
           QStringLiteral(" werden.");
}

QString StapelTexte::identisch(const Pfad& quelle) const {
    return inHochkommas(zeige(quelle)) + QStringLiteral(" kann nicht ") + verb() +
           QStringLiteral(" werden: Quelle und Ziel sind identisch.");
}

QString StapelTexte::inSichSelbst(const Pfad& quelle) const {
    return QStringLiteral("Der Ordner ") + inHochkommas(zeige(quelle)) +
           QStringLiteral(" kann nicht in sich selbst ") + verb() +
           QStringLiteral(" werden: Der Zielordner ist ein Unterordner des Quellordners.");
}

QString StapelTexte::geraetedatei(const Pfad& quelle) const {
    return inHochkommas(zeige(quelle)) +
           QStringLiteral(" ist eine Geräte- oder Socketdatei und kann nicht ") + verb() +
           QStringLiteral(" werden.");
}

QString StapelTexte::ordnerImWeg(const Pfad& quelle, const Pfad& ziel) const {
    return inHochkommas(zeige(quelle)) + QStringLiteral(" kann nicht ") + verb() +
           QStringLiteral(" werden: Am Ziel gibt es bereits den Ordner ") +
           inHochkommas(zeige(ziel)) + u'.';
}

QString StapelTexte::dateiImWeg(const Pfad& quelle, const Pfad& ziel) const {
    return QStringLiteral("Der Ordner ") + inHochkommas(zeige(quelle)) +
           QStringLiteral(" kann nicht ") + verb() +
           QStringLiteral(" werden: Am Ziel gibt es bereits die Datei ") +
           inHochkommas(zeige(ziel)) + u'.';
}

// The German locale is fixed, not the system's, so 1234567 always shows as "1.234.567".
QString StapelTexte::groesseText(qint64 bytes) {
    return QLocale(QLocale::German, QLocale::Germany).toString(bytes);
}

// Converted to local time before formatting, so a UTC time shows as the user's clock reads it.
QString StapelTexte::zeitText(const QDateTime& zeit) {
    return zeit.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

// st and quelle describe the new file, zst and ziel the existing one; the text names the existing
// file first, then the new one, with the same size and time strings as the record's fields.
// vorgabe stays Ja.
StapelFrage StapelTexte::ersetzenFrage(const Pfad& quelle, const struct stat& st, const Pfad& ziel,
                                       const struct stat& zst) const {
    StapelFrage f;
    f.art = StapelFrage::Art::Ersetzen;
    f.titel = QStringLiteral("Ersetzen von Dateien bestätigen");
    f.zielPfad = NativText(ziel);
    f.quellPfad = NativText(quelle);
    f.groesseVorhanden = zst.st_size;
    f.zeitVorhanden = aenderungszeit(zst);
    f.groesseNeu = st.st_size;
    f.zeitNeu = aenderungszeit(st);
    f.text = QStringLiteral("Die Datei ") + inHochkommas(zeige(ziel)) +
             QStringLiteral(" ist bereits vorhanden.\n\nSoll die vorhandene Datei\n    ") +
             groesseText(f.groesseVorhanden) + QStringLiteral(" Bytes, geändert am ") +
             zeitText(f.zeitVorhanden) + QStringLiteral("\ndurch diese ersetzt werden?\n    ") +
             groesseText(f.groesseNeu) + QStringLiteral(" Bytes, geändert am ") +
             zeitText(f.zeitNeu);
    // The read-only note appears only for a regular file whose owner write bit is clear; the group
    // and other bits are not looked at.
    if (S_ISREG(zst.st_mode) && !(zst.st_mode & S_IWUSR))
        f.text += QStringLiteral("\n\nDie vorhandene Datei ist schreibgeschützt.");
    return f;
}

// Only the existing file is filled in: quellPfad stays empty and groesseNeu zero.
StapelFrage StapelTexte::schreibgeschuetztFrage(const Pfad& pfad, const struct stat& st) const {
    StapelFrage f;
    f.art = StapelFrage::Art::SchreibgeschuetztLoeschen;
    f.titel = QStringLiteral("Löschen von Dateien bestätigen");
    f.zielPfad = NativText(pfad);
    f.groesseVorhanden = st.st_size;
    f.zeitVorhanden = aenderungszeit(st);
    f.text = QStringLiteral("Die Datei ") + inHochkommas(zeige(pfad)) +
             QStringLiteral(" ist schreibgeschützt.\n\nSoll sie trotzdem gelöscht werden?");
    return f;
}

// As with the read-only question, only the existing entry's path, size and time are set.
StapelFrage StapelTexte::endgueltigFrage(const Pfad& pfad, const struct stat& st) const {
    StapelFrage f;
    f.art = StapelFrage::Art::EndgueltigLoeschen;
    f.titel = QStringLiteral("Löschen von Dateien bestätigen");
    f.zielPfad = NativText(pfad);
    f.groesseVorhanden = st.st_size;
    f.zeitVorhanden = aenderungszeit(st);
    f.text = inHochkommas(zeige(pfad)) +
             QStringLiteral(" kann nicht in den Papierkorb verschoben werden.\n\nSoll es "
                            "endgültig gelöscht werden?");
    // What is deleted for good cannot be had back: a hasty Enter keeps the entry.
    f.vorgabe = FrageAntwort::Nein;
    return f;
}
