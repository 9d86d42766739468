#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The questions the batch file engine asks while it runs. The engine words every text itself
// (German, paths as the caller displays them); a window only shows them, a test answers them.

enum class FrageAntwort { Ja, JaAlle, Nein, Abbrechen };

// A question with the answers "Ja", "Ja, alle", "Nein", "Abbrechen".
struct StapelFrage {
    enum class Art {
        // Replace the existing file zielPfad by quellPfad.
        Ersetzen,
        // Delete the read-only file zielPfad for good.
        SchreibgeschuetztLoeschen,
        // zielPfad cannot go to the trash; delete it for good instead.
        EndgueltigLoeschen,
    };
    Art art = Art::Ersetzen;
    QString titel;
    QString text;
    QString zielPfad;  // native path of the existing entry
    QString quellPfad; // native path of the new file (Ersetzen only)
    // Sizes and last-write times of the existing and (Ersetzen only) the new file.
    qint64 groesseVorhanden = 0;
    QDateTime zeitVorhanden;
    qint64 groesseNeu = 0;
    QDateTime zeitNeu;
    // The answer that is the default, the one Enter gives.
    FrageAntwort vorgabe = FrageAntwort::Ja;
};

// A failure with one entry, offered as "Wiederholen", "Überspringen", "Abbrechen".
struct StapelFehler {
    QString titel;
    QString text;   // what failed and the German error description
    QString pfad;   // native path of the entry concerned
    int nummer = 0; // the program's error number (fehler.h)
    // False for refusals that a retry cannot change (a folder into itself): no "Wiederholen".
    bool wiederholbar = true;
};

enum class FehlerAntwort { Wiederholen, Ueberspringen, Abbrechen };

class StapelRueckfragen {
public:
    virtual ~StapelRueckfragen();
    virtual FrageAntwort frage(const StapelFrage& frage) = 0;
    virtual FehlerAntwort fehler(const StapelFehler& fehler) = 0;
};

// Answers without asking: replaces nothing ("Nein"), skips every failing entry. For jobs run
// where nobody can be asked.
class OhneRueckfragen : public StapelRueckfragen {
public:
    FrageAntwort frage(const StapelFrage&) override { return FrageAntwort::Nein; }
    FehlerAntwort fehler(const StapelFehler&) override { return FehlerAntwort::Ueberspringen; }
};
