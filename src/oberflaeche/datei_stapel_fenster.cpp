/*
 * Runs a file batch job either silently or under a FortschrittDialog, and turns the engine's
 * replace questions and errors into message boxes. DateiStapelAusfuehren picks the progress sink
 * and the answer source, then hands both to DateiStapelLaufen. DialogRueckfragen maps the button
 * index a box returns onto the engine's answer enums. DateiStapelSkript objects form a stack
 * through the file-wide aktivesSkript pointer. While one lives, its answers take the place of any
 * box, both in the headless path and under the window.
 */
#include "oberflaeche/datei_stapel_fenster.h"

#include "oberflaeche/fortschritt_dialog.h"
#include "oberflaeche/stapel_frage_dialog.h"
#include "platform/pfade.h"

#include <QApplication>

#include <algorithm>
#include <iterator>

namespace {

// Innermost live DateiStapelSkript, null when none. Each one keeps the one before it, so the chain
// unwinds as they are destroyed.
DateiStapelSkript* aktivesSkript = nullptr;

// The engine's own window comes to the front before it asks.
class FensterRueckfragen : public DialogRueckfragen {
public:
    explicit FensterRueckfragen(FortschrittDialog& fenster)
        : DialogRueckfragen(&fenster), m_fenster(fenster) {}

protected:
    // Short jobs never show the window, so it may still be hidden here; the question then appears
    // over a visible progress window.
    void vorDerFrage() override { m_fenster.sichtbarMachen(); }

private:
    FortschrittDialog& m_fenster;
};

} // namespace

FrageAntwort DialogRueckfragen::frage(const StapelFrage& f) {
    if (StapelRueckfragen* skript = DateiStapelSkript::aktiv())
        return skript->frage(f);
    vorDerFrage();
    static const FrageAntwort antworten[] = {FrageAntwort::Ja, FrageAntwort::JaAlle,
                                             FrageAntwort::Nein, FrageAntwort::Abbrechen};
    // The preselected button is the position of f.vorgabe in antworten, whose order matches
    // DateiStapelFrageSchalter; for example, Nein gives 2.
    const int vorgabe = int(std::find(std::begin(antworten), std::end(antworten), f.vorgabe) -
                            std::begin(antworten));
    // Index 3 is "Abbrechen", the last of the four buttons.
    const int i = StapelFrageZeigen(m_eltern, f.titel, f.text, StapelSymbol::Frage,
                                    DateiStapelFrageSchalter(), 3, vorgabe);
    return antworten[i];
}

FehlerAntwort DialogRueckfragen::fehler(const StapelFehler& f) {
    if (StapelRueckfragen* skript = DateiStapelSkript::aktiv())
        return skript->fehler(f);
    vorDerFrage();
    QStringList schalter = DateiStapelFehlerSchalter();
    // A refusal that a retry cannot change offers no retry.
    const int versatz = f.wiederholbar ? 0 : 1;
    schalter = schalter.mid(versatz);
    const int i = StapelFrageZeigen(m_eltern, f.titel, f.text, StapelSymbol::Fehler, schalter,
                                    int(schalter.size()) - 1);
    static const FehlerAntwort antworten[] = {
        FehlerAntwort::Wiederholen, FehlerAntwort::Ueberspringen, FehlerAntwort::Abbrechen};
    // The box counts from the shortened list, so versatz adds back what mid() dropped. Without a
    // retry, "Überspringen" is button 0 and maps to antworten[1].
    return antworten[i + versatz];
}

QStringList DateiStapelFrageSchalter() {
    return {QStringLiteral("&Ja"), QStringLiteral("Ja, &alle"), QStringLiteral("&Nein"),
            QStringLiteral("Abbrechen")};
}

QStringList DateiStapelFehlerSchalter() {
    return {QStringLiteral("&Wiederholen"), QStringLiteral("&Überspringen"),
            QStringLiteral("Abbrechen")};
}

StapelErgebnis DateiStapelAusfuehren(const StapelAuftrag& auftrag, QWidget* parent) {
    // Without a QApplication there are no widgets, so a silent progress runs and either the active
    // script or OhneRueckfragen answers.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        KeinFortschritt still;
        OhneRueckfragen ohne;
        StapelRueckfragen* skript = DateiStapelSkript::aktiv();
        return DateiStapelLaufen(auftrag, still, skript ? *skript : ohne);
    }
    // The program shows paths in Windows style; a caller may choose otherwise.
    StapelAuftrag mitAnzeige = auftrag;
    if (!mitAnzeige.anzeige)
        mitAnzeige.anzeige = [](const QString& nativ) { return WindowsPfad(nativ).wert; };
    const QString titel = auftrag.art == StapelArt::Loeschen && auftrag.papierkorb
                              ? QStringLiteral("In den Papierkorb verschieben")
                              : DateiStapelTitel(auftrag.art);
    FortschrittDialog fenster(titel, parent ? parent : QApplication::activeWindow());
    FensterRueckfragen fragen(fenster);
    StapelRueckfragen* skript = DateiStapelSkript::aktiv();
    StapelErgebnis ergebnis = DateiStapelLaufen(mitAnzeige, fenster, skript ? *skript : fragen);
    fenster.hide();
    return ergebnis;
}

DateiStapelSkript::DateiStapelSkript(StapelRueckfragen& antworten)
    : m_antworten(antworten), m_vorher(aktivesSkript) {
    aktivesSkript = this;
}

DateiStapelSkript::~DateiStapelSkript() {
    if (aktivesSkript == this)
        aktivesSkript = m_vorher;
}

StapelRueckfragen* DateiStapelSkript::aktiv() {
    return aktivesSkript ? &aktivesSkript->m_antworten : nullptr;
}
