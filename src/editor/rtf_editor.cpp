/*
 * Gives the editor's text field bold, italic, underline and strike-through toggling and an RTF
 * clipboard. The file-local hat reads one property from a character format, and mit builds a
 * format that carries only that property. auswahlHat walks the selection's fragments with hat, and
 * umschalten merges the opposite of its answer. Copy writes the selection as RTF under the first
 * of RtfMimeTypen plus plain text. Paste tries each RTF type in that order through RtfEinfuegen
 * and falls back to plain text.
 */
#include "editor/rtf_editor.h"

#include "common/rtf_leser.h"
#include "common/rtf_schreiber.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

QStringList RtfMimeTypen() {
    return {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
            QStringLiteral("text/richtext")};
}

bool IstFett(int gewicht) {
    // Weights of 500 or more count as bold; 499 and below do not.
    return gewicht > 499;
}

namespace {

bool hat(const QTextCharFormat& format, RtfEditor::Auszeichnung auszeichnung) {
    switch (auszeichnung) {
    case RtfEditor::Auszeichnung::Fett:
        return IstFett(format.fontWeight());
    case RtfEditor::Auszeichnung::Kursiv:
        return format.fontItalic();
    case RtfEditor::Auszeichnung::Unterstrichen:
        return format.fontUnderline();
    case RtfEditor::Auszeichnung::Durchgestrichen:
        return format.fontStrikeOut();
    }
    return false;
}

// The format sets just the one property, so merging it leaves the text's other character
// properties untouched.
QTextCharFormat mit(RtfEditor::Auszeichnung auszeichnung, bool an) {
    QTextCharFormat format;
    switch (auszeichnung) {
    case RtfEditor::Auszeichnung::Fett:
        format.setFontWeight(an ? QFont::Bold : QFont::Normal);
        break;
    case RtfEditor::Auszeichnung::Kursiv:
        format.setFontItalic(an);
        break;
    case RtfEditor::Auszeichnung::Unterstrichen:
        format.setFontUnderline(an);
        break;
    case RtfEditor::Auszeichnung::Durchgestrichen:
        format.setFontStrikeOut(an);
        break;
    }
    return format;
}

} // namespace

RtfEditor::RtfEditor(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("RtfEditor"));
    setAcceptRichText(true);
}

bool RtfEditor::auswahlHat(Auszeichnung auszeichnung) const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return hat(cursor.charFormat(), auszeichnung);
    const int anfang = cursor.selectionStart();
    const int ende = cursor.selectionEnd();
    // Walks from the block that holds the selection's start until a block begins at or after its
    // end.
    for (QTextBlock block = document()->findBlock(anfang);
         block.isValid() && block.position() < ende; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment stueck = it.fragment();
            // Skips fragments lying wholly outside [anfang, ende). With a selection from 5 to 12,
            // a fragment at 0 of length 5 ends at 5 and is skipped, and so is one starting at 12.
            if (stueck.position() + stueck.length() <= anfang || stueck.position() >= ende)
                continue;
            if (!hat(stueck.charFormat(), auszeichnung))
                return false;
        }
    }
    // Reached when no overlapping fragment lacks the property, which includes a selection that
    // holds no fragment at all.
    return true;
}

void RtfEditor::umschalten(Auszeichnung auszeichnung) {
    mergeCurrentCharFormat(mit(auszeichnung, !auswahlHat(auszeichnung)));
}

QMimeData* RtfEditor::createMimeDataFromSelection() const {
    const QTextCursor auswahl = textCursor();
    auto* daten = new QMimeData;
    daten->setData(RtfMimeTypen().constFirst(), RtfSchreiben(auswahl));
    daten->setText(auswahl.selection().toPlainText());
    return daten;
}

bool RtfEditor::canInsertFromMimeData(const QMimeData* quelle) const {
    for (const QString& typ : RtfMimeTypen())
        if (quelle->hasFormat(typ))
            return true;
    return quelle->hasText();
}

void RtfEditor::insertFromMimeData(const QMimeData* quelle) {
    QTextCursor cursor = textCursor();
    for (const QString& typ : RtfMimeTypen()) {
        // A type whose data RtfEinfuegen rejects falls through to the next type and finally to
        // plain text.
        if (quelle->hasFormat(typ) && RtfEinfuegen(quelle->data(typ), cursor)) {
            setTextCursor(cursor);
            ensureCursorVisible();
            return;
        }
    }
    if (quelle->hasText()) {
        cursor.insertText(quelle->text());
        setTextCursor(cursor);
        ensureCursorVisible();
    }
}
