#pragma once

#include <QString>

class QPlainTextEdit;
class QTextDocument;
class QTextEdit;
class QWidget;

// What find and find again remember between calls; the main window owns it and hands it to the
// find dialog.
struct SuchZustand {
    QString text;
    bool grossKlein = false;
    // Where the next search begins, counted from 1 (1 is the first character of the text).
    int start = 1;
};

enum class SuchErgebnis { Gefunden, NichtGefunden, KeinSuchtext };

// The position (from 1) of the first match that begins at or after start (from 1), or 0 when
// there is none. Without grossKlein the case of letters is ignored.
int TextSuchen(const QTextDocument& dokument, const QString& text, int start, bool grossKlein);

// One find with the state's text and case flag: a start below 1 or past the end of the text
// becomes 1; a match is selected and scrolled into view and the next start set to the match + the
// length of the text; no match shows "Suchtext nicht gefunden." over meldungParent (the field's
// window when null) and leaves the start where it was.
SuchErgebnis SuchenImText(QTextEdit& feld, SuchZustand& zustand, QWidget* meldungParent = nullptr);
SuchErgebnis SuchenImText(QPlainTextEdit& feld, SuchZustand& zustand,
                          QWidget* meldungParent = nullptr);

// Find again (F3): as SuchenImText from the stored position; no match also sets the start back to
// 1, so the next find again begins at the top. An empty stored text searches nothing and answers
// KeinSuchtext (the caller may open the find dialog instead).
SuchErgebnis WeiterSuchen(QTextEdit& feld, SuchZustand& zustand, QWidget* meldungParent = nullptr);
SuchErgebnis WeiterSuchen(QPlainTextEdit& feld, SuchZustand& zustand,
                          QWidget* meldungParent = nullptr);
