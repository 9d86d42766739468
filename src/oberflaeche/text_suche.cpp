/*
 * Implements find and find again for QTextEdit and QPlainTextEdit, with positions counted from 1
 * and 0 meaning no match. TextSuchen converts to the document's 0-based positions and back. The
 * template suchen serves both widget types and moves SuchZustand::start past each match, so
 * repeated calls walk forward through the text. weiterSuchen adds the return to 1 after a miss.
 */
#include "oberflaeche/text_suche.h"

#include "oberflaeche/meldung.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Characters in the document, without the paragraph end that every document carries.
int textLaenge(const QTextDocument& dokument) {
    return dokument.characterCount() - 1;
}

template <typename Feld>
SuchErgebnis suchen(Feld& feld, SuchZustand& zustand, QWidget* meldungParent) {
    if (zustand.text.isEmpty())
        return SuchErgebnis::KeinSuchtext;
    QTextDocument& dokument = *feld.document();
    // A start of exactly length + 1, as after a match at the very end, is kept and then finds
    // nothing. Example: in a text of 10 characters, 11 stays and 12 becomes 1.
    if (zustand.start < 1 || zustand.start - 1 > textLaenge(dokument))
        zustand.start = 1;
    const int treffer = TextSuchen(dokument, zustand.text, zustand.start, zustand.grossKlein);
    if (treffer == 0) {
        MeldungZeigen(QStringLiteral("Suchtext nicht gefunden."), QStringLiteral("Suchen"),
                      MeldungSymbol::Information, MeldungSchalter::Ok, MeldungStandard::Erster,
                      meldungParent ? meldungParent : feld.window());
        return SuchErgebnis::NichtGefunden;
    }
    QTextCursor auswahl(&dokument);
    // The anchor goes to the 0-based match start and KeepAnchor extends the selection over the
    // search text. Example: a match at 5 for "abc" selects 4 to 7, and the next start becomes 8.
    auswahl.setPosition(treffer - 1);
    auswahl.setPosition(treffer - 1 + zustand.text.size(), QTextCursor::KeepAnchor);
    feld.setTextCursor(auswahl);
    feld.ensureCursorVisible();
    zustand.start = treffer + zustand.text.size();
    return SuchErgebnis::Gefunden;
}

template <typename Feld>
SuchErgebnis weiterSuchen(Feld& feld, SuchZustand& zustand, QWidget* meldungParent) {
    const SuchErgebnis ergebnis = suchen(feld, zustand, meldungParent);
    // Only a miss wraps to 1; KeinSuchtext leaves the start unchanged.
    if (ergebnis == SuchErgebnis::NichtGefunden)
        zustand.start = 1;
    return ergebnis;
}

} // namespace

int TextSuchen(const QTextDocument& dokument, const QString& text, int start, bool grossKlein) {
    // A start below 1 counts as 1; von is the 0-based position passed to QTextDocument::find.
    const int von = std::max(start, 1) - 1;
    if (text.isEmpty() || von > textLaenge(dokument))
        return 0;
    const QTextCursor treffer = dokument.find(
        text, von, grossKlein ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
    return treffer.isNull() ? 0 : treffer.selectionStart() + 1;
}

SuchErgebnis SuchenImText(QTextEdit& feld, SuchZustand& zustand, QWidget* meldungParent) {
    return suchen(feld, zustand, meldungParent);
}

SuchErgebnis SuchenImText(QPlainTextEdit& feld, SuchZustand& zustand, QWidget* meldungParent) {
    return suchen(feld, zustand, meldungParent);
}

SuchErgebnis WeiterSuchen(QTextEdit& feld, SuchZustand& zustand, QWidget* meldungParent) {
    return weiterSuchen(feld, zustand, meldungParent);
}

SuchErgebnis WeiterSuchen(QPlainTextEdit& feld, SuchZustand& zustand, QWidget* meldungParent) {
    return weiterSuchen(feld, zustand, meldungParent);
}
