#pragma once

#include "platform/datei_stapel.h"

class QWidget;

// Runs a batch job with the engine's own window: a modal progress window over parent (what is
// done from where to where, a bar, the time left, "Abbrechen"), the replace question with "Ja",
// "Ja, alle", "Nein", "Abbrechen" and errors with "Wiederholen", "Überspringen", "Abbrechen".
// Paths appear in Windows style (the drive map's form) unless the job brings its own anzeige.
// Returns when the job has ended; the window is gone by then. Without a window system (a tool
// run headless) the job runs without window and questions: nothing is replaced, failing
// entries are skipped.
StapelErgebnis DateiStapelAusfuehren(const StapelAuftrag& auftrag, QWidget* parent = nullptr);

// The window's button texts, in the order shown.
QStringList DateiStapelFrageSchalter();  // "&Ja", "Ja, &alle", "&Nein", "Abbrechen"
QStringList DateiStapelFehlerSchalter(); // "&Wiederholen", "&Überspringen", "Abbrechen"

// The engine's questions and errors as message boxes over a window, with the buttons above; a
// job run by another window (the progress window of pictures, archives) asks through it. While
// a DateiStapelSkript lives, its answers are taken instead.
class DialogRueckfragen : public StapelRueckfragen {
public:
    explicit DialogRueckfragen(QWidget* eltern) : m_eltern(eltern) {}
    FrageAntwort frage(const StapelFrage& frage) override;
    FehlerAntwort fehler(const StapelFehler& fehler) override;

protected:
    // Runs before a box is shown (a hidden window shows itself).
    virtual void vorDerFrage() {}

private:
    QWidget* m_eltern;
};

// Test hook for callers of DateiStapelAusfuehren: while an object lives, questions and errors go
// to the given answers instead of dialogs (the progress window still runs). Objects nest.
class DateiStapelSkript {
public:
    explicit DateiStapelSkript(StapelRueckfragen& antworten);
    ~DateiStapelSkript();
    DateiStapelSkript(const DateiStapelSkript&) = delete;
    DateiStapelSkript& operator=(const DateiStapelSkript&) = delete;

    static StapelRueckfragen* aktiv();

private:
    StapelRueckfragen& m_antworten;
    DateiStapelSkript* m_vorher;
};
