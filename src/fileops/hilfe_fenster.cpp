/*
 * Builds and shows a help window that is not modal. Its menu section is generated from the main
 * window's menu bar each time the window is shown, and fixed HTML about pane keys, the command
 * line and the search window follows it. HilfeText walks each top-level menu and hands it to
 * menueSchreiben, which turns the menu and its submenus into nested lists. ohneKuerzel cleans each
 * caption and taste finds its key text. HilfeZeigen reuses a single dialog found by its object
 * name, moves it to the requested owner, refills its text and scrolls to an optional anchor.
 */
#include "fileops/hilfe_fenster.h"

#include "panes/befehls_fenster.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A menu caption without its mnemonic and its key text.
QString ohneKuerzel(QString text) {
    // The part before the first tab is kept, because the key text follows the tab. A doubled "&&"
    // stands for a literal ampersand, so it is parked as \x01 while the mnemonic ampersands are
    // removed, then put back. For example, "Dr&&ag &Me\tF5" becomes "Dr&&ag &Me", then "Dr\x01ag
    // &Me", then "Dr\x01ag Me", and finally "Dr&ag Me".
    text = text.section(u'\t', 0, 0);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// A real shortcut wins and is shown in the platform's native wording. Otherwise everything after
// the first tab of the caption is used, which is empty when the caption has no tab.
QString taste(const QAction& a) {
    if (!a.shortcut().isEmpty())
        return a.shortcut().toString(QKeySequence::NativeText);
    return a.text().section(u'\t', 1);
}

// tiefe counts the nesting. Menus at depths 0 to 3 are written out. A submenu found inside a
// depth-3 menu is listed as an item, but its entries are not.
void menueSchreiben(const QMenu& menue, int tiefe, QString& html) {
    html += QStringLiteral("<ul>");
    for (const QAction* a : menue.actions()) {
        // The caption is tested after stripping, so an entry whose caption is only a mnemonic or
        // key text is left out, as are separators and hidden actions.
        if (a->isSeparator() || !a->isVisible() || ohneKuerzel(a->text()).isEmpty())
            continue;
        html += QStringLiteral("<li>") + ohneKuerzel(a->text()).toHtmlEscaped();
        const QString k = taste(*a);
        if (!k.isEmpty())
            html += QStringLiteral(" &nbsp;<b>") + k.toHtmlEscaped() + QStringLiteral("</b>");
        // Disabled entries are still listed, with a marker, so the help shows commands that exist
        // but cannot be used now.
        if (!a->isEnabled())
            html += QStringLiteral(" <i>(noch nicht verfügbar)</i>");
        // The nested list is written inside the open <li>, so a submenu appears under its own
        // caption.
        if (a->menu() && tiefe < 3)
            menueSchreiben(*a->menu(), tiefe + 1, html);
        html += QStringLiteral("</li>");
    }
    html += QStringLiteral("</ul>");
}

} // namespace

// Only menu-bar actions that carry a menu become headings. Captions are HTML-escaped so that an
// "&" restored by ohneKuerzel shows as text.
QString HilfeText(const BefehlsFenster& form) {
    QString html = QStringLiteral("<h2>Menüs</h2>");
    for (const QAction* a : form.hauptFenster()->menuBar()->actions()) {
        if (!a->menu())
            continue;
        html += QStringLiteral("<h3>") + ohneKuerzel(a->text()).toHtmlEscaped() +
                QStringLiteral("</h3>");
        menueSchreiben(*a->menu(), 0, html);
    }
    // The anchor named "suchen" in this text is where HilfeZeigen scrolls when it is given that
    // topic.
    html += QStringLiteral(
        "<h2>Tasten in den Fenstern</h2><ul>"
        "<li>Tab: in das andere Fenster wechseln, auch in die Liste oder den Baum der "
        "Schnellansicht (Tab führt zurück)</li>"
        "<li>Rechts, Links in einem Baum: Knoten aufklappen, zuklappen</li>"
        "<li>Eingabe: Ordner öffnen, Archiv betreten, Datei mit ihrem Programm öffnen</li>"
        "<li>Rücktaste: einen Ordner höher</li>"
        "<li>Umschalt+F6: umbenennen; Umschalt+F10 oder Menütaste: Kontextmenü</li>"
        "<li>Alt+Buchstabe: Schnellsuche nach dem ersten Buchstaben</li>"
        "<li>Plus, Minus, Stern (Ziffernblock): auswählen, Auswahl aufheben, umkehren</li>"
        "<li>Alt+F1, Alt+F2: Laufwerk des linken oder rechten Fensters wählen</li>"
        "<li>Strg+rechte Maustaste in der Baumansicht: alle Ebenen auf- oder zuklappen</li>"
        "<li>Favoriten, Startmenü, Desktop: Eingabe öffnet; Strg+Eingabe zeigt den Ordner im "
        "aktiven Fenster</li>"
        "</ul><h2>Befehlszeile</h2><ul>"
        "<li>Strg+C: in die Befehlszeile</li>"
        "<li>„d:“: zum Laufwerk D:; „cd ..“: einen Ordner höher; „cd \\“: zum Stammordner</li>"
        "<li>„cd Ordner“: in den Ordner (auch absolute Pfade)</li>"
        "<li>Name einer Datei des Ordners: die Datei öffnen</li>"
        "<li>Alles andere wird im Ordner des Fensters ausgeführt, so wie es eingegeben wurde; "
        "Umschalt+Eingabe führt es in einem Terminal aus, das offen bleibt.</li></ul>"
        "<h2><a name=\"suchen\"></a>Dateien suchen (Alt+F7)</h2><ul>"
        "<li>Dateinamen: Masken wie *.txt oder b?i*.t*, mehrere durch „;“ getrennt; Groß- und "
        "Kleinschreibung zählt nicht. Jede Datei wird einmal gelistet.</li>"
        "<li>Suchen in: der Ordner, mit Unterverzeichnissen auf Wunsch; der Knopf daneben wählt "
        "ihn aus.</li>"
        "<li>Dateiattribute: nicht angekreuzte Attribute schließen Dateien aus; ohne „Versteckt“ "
        "werden auch versteckte Ordner nicht durchsucht.</li>"
        "<li>Enthält Text: der Text im Inhalt (UTF-8 und Windows-Zeichensatz, RTF nach seinem "
        "Text), auch in Archiven (ACE, ARJ, LZH, RAR, ZIP), mit oder ohne Groß-/Kleinschreibung."
        "</li>"
        "<li>Dateigröße: Grenzen in Bytes, 0 für keine.</li>"
        "<li>Duplikate suchen: listet Dateien gleichen Namens, gleicher Größe und gleichen "
        "Inhalts in Gruppen.</li>"
        "<li>Starten/Beenden, Neue Suche, Abbrechen (Esc): auch während einer Suche.</li>"
        "<li>In der Liste: F3 ansehen, F4 bearbeiten, F5 kopieren, F6 verschieben, F8 löschen, "
        "F9 Eigenschaften, Alt+F5 komprimieren, Alt+F6 entpacken; Eingabe oder Doppelklick "
        "öffnet; die rechte Maustaste zeigt das Kontextmenü mit „In Fenster legen“.</li></ul>");
    return html;
}

void HilfeZeigen(BefehlsFenster& form, const QString& thema, QWidget* ueber) {
    // A modal dialog passed as ueber becomes the owner, so the help window is not blocked by it.
    QWidget* besitzer = ueber ? ueber : form.hauptFenster();
    // findChild searches all descendants of the main window, so repeated calls find the dialog
    // created earlier instead of opening a second one.
    auto* fenster = form.hauptFenster()->findChild<QDialog*>(QStringLiteral("Hilfethemen"));
    if (!fenster) {
        fenster = new QDialog(besitzer);
        fenster->setObjectName(QStringLiteral("Hilfethemen"));
        fenster->setWindowTitle(QStringLiteral("Parvane - Hilfethemen"));
        fenster->setModal(false);
        auto* layout = new QVBoxLayout(fenster);
        layout->addWidget(new QTextBrowser(fenster));
        // The layout, the browser and the size are set up only on first creation; later calls
        // reuse them.
        fenster->resize(520, 600);
    } else if (fenster->parentWidget() != besitzer) {
        // setParent drops the window flags. Passing the current flags back keeps the dialog a
        // separate top-level window instead of turning it into an embedded child widget.
        fenster->setParent(besitzer, fenster->windowFlags());
    }
    auto* text = fenster->findChild<QTextBrowser*>();
    // The text is regenerated on every call, so it reflects the current visibility and enabled
    // state of the menus.
    text->setHtml(HilfeText(form));
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
    // The scroll comes after setHtml, so the anchor exists in the new document.
    if (!thema.isEmpty())
        text->scrollToAnchor(thema);
}
