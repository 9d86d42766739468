/*
 * Builds and shows the editor's message boxes, all under one title: a Yes/No/Cancel save question
 * mapped onto SpeichernAntwort, and critical OK-only notices for failed loading, saving and
 * printing. The load and save notices share mitUrsache, which adds the path and, when an error
 * code is given, its description. Each call shows one box through MeldungZeigen.
 */
#include "editor/quoril_meldungen.h"

#include "oberflaeche/meldung.h"
#include "platform/fehler.h"

#include <QDir>

namespace {

const QString titel = QStringLiteral("Quoril");

// The text is the sentence, an empty line, the path with the platform's separators, and then a
// last line with the error description only when fehler is not KeinFehler.
QString mitUrsache(const QString& satz, const QString& pfad, int fehler) {
    QString text = satz + QStringLiteral("\n\n") + QDir::toNativeSeparators(pfad);
    if (fehler != KeinFehler)
        text += QLatin1Char('\n') + FehlerBeschreibung(fehler);
    return text;
}

} // namespace

QString SpeichernFrageText(const QString& dokumentName) {
    return dokumentName +
           QStringLiteral("\nwurde geändert.\n\nMöchten Sie die Änderungen speichern?");
}

SpeichernAntwort SpeichernFragen(const QString& dokumentName, QWidget* parent) {
    switch (MeldungZeigen(SpeichernFrageText(dokumentName), titel, MeldungSymbol::Frage,
                          MeldungSchalter::JaNeinAbbrechen, MeldungStandard::Erster, parent)) {
    case MeldungAntwort::Ja:
        return SpeichernAntwort::Ja;
    case MeldungAntwort::Nein:
        return SpeichernAntwort::Nein;
    // Every answer other than Ja or Nein maps to Abbrechen.
    default:
        return SpeichernAntwort::Abbrechen;
    }
}

void LadenFehlgeschlagenMelden(const QString& pfad, int fehler, QWidget* parent) {
    MeldungZeigen(mitUrsache(QStringLiteral("Datei konnte nicht geladen werden."), pfad, fehler),
                  titel, MeldungSymbol::Kritisch, MeldungSchalter::Ok, MeldungStandard::Erster,
                  parent);
}

void SpeichernFehlgeschlagenMelden(const QString& pfad, int fehler, QWidget* parent) {
    MeldungZeigen(mitUrsache(QStringLiteral("Datei konnte nicht geladen bzw. gespeichert werden."),
                             pfad, fehler),
                  titel, MeldungSymbol::Kritisch, MeldungSchalter::Ok, MeldungStandard::Erster,
                  parent);
}

void DruckenFehlgeschlagenMelden(QWidget* parent) {
    MeldungZeigen(QStringLiteral("Das Dokument konnte nicht gedruckt werden."), titel,
                  MeldungSymbol::Kritisch, MeldungSchalter::Ok, MeldungStandard::Erster, parent);
}
