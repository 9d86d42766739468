#pragma once

#include "fileops/vorgang_art.h"

#include <QStringList>

#include <memory>

class Fortschritt;
class BefehlsFenster;
class QWidget;
class ZipText;
struct OperationRequest;

// What a job sees of the window that runs it: the request, the main window (for the active
// pane), the window its messages and questions belong to, and the window's lines.
class VorgangFenster {
public:
    virtual ~VorgangFenster();

    virtual OperationRequest& anfrage() = 0;
    // Null when no main window is known (the pack preparation then knows no active pane).
    virtual BefehlsFenster* form() = 0;
    // The owner of the job's messages and questions.
    virtual QWidget* fenster() = 0;
    // The progress the window shows (the same the job reports to while it runs).
    virtual Fortschritt& fortschritt() = 0;
    // Where the ZIP layer's report lines go.
    virtual ZipText* zipText() const = 0;
    // Sets a line before the window is shown, without letting events run.
    virtual void zeileVorgeben(int nummer, const QString& text) = 0;
    // How the ZIP layer's reports become the two lines: the archive worked on, the folder named
    // for members at the top level, and whether packed members show the folder they come from.
    virtual void zipZeilenVorgeben(const QString& archiv, const QString& zielName,
                                   bool packOrdner) = 0;
    // Draws the lines and the bar now (before a job that reports rarely takes over).
    virtual void sofortZeichnen() = 0;
    // What the cancel button does.
    virtual void abbrechen() = 0;
};

// One kind of long job as the progress window runs it: the preparation checks the request and
// may refuse it (with its message or question) before anything is written; the run does the job
// and leaves its outcome (cancelled) in the request. A job holds what its preparation found.
class Vorgang {
public:
    virtual ~Vorgang();

    // False when the job must not start; nothing has been written then.
    virtual bool vorbereiten(VorgangFenster& fenster) = 0;
    virtual void laufen(VorgangFenster& fenster, Fortschritt& fortschritt) = 0;
    // The cancel button was pressed: stops what does not poll the Fortschritt (the ZIP layer).
    virtual void abbrechen() {}
};

// The job of a kind; null for the kinds the progress window does not run (plain copies and
// moves run in the batch window).
std::unique_ptr<Vorgang> VorgangFuer(VorgangArt art);

// Shows a job's messages in one box over parent (at most 15 lines; the rest is counted).
// Nothing is shown for an empty list.
void VorgangMeldungenZeigen(const QStringList& meldungen, const QString& titel, QWidget* parent);

// The last extension of a Windows-style path ("zip" of "c:\a\b.zip"); empty when it has none.
QString VorgangErweiterung(const QString& pfad);
// The native path of a Windows-style path, or empty when it has none.
QString VorgangNativ(const QString& pfad);
// Whether the Windows-style path names an existing file.
bool VorgangIstDatei(const QString& pfad);
