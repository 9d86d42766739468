// The window's own keys: function-key commands as window shortcuts, and the keys of the list
// panes (selection keys on the number pad, Alt+letter quick find, in-place rename).
#include "shell/haupt_form.h"
#include "shell/such_datei.h"

#include "panes/fenster_liste.h"
#include "platform/pfad_teile.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// True for F1 through F12 only, since Qt numbers these keys one after another; F13 and above fall
// outside.
bool IstFunktionsTaste(int taste) {
    return taste >= Qt::Key_F1 && taste <= Qt::Key_F12;
}

} // namespace

void HauptForm::tastenEinrichten() {
    // Keys that select a menu item; a key acts only while its item is enabled (QAction::trigger
    // does nothing on a disabled item). Alt+F1/F2 always work.
    const auto taste = [this](const QKeySequence& folge, std::function<void()> tun) {
        // Each shortcut is its own QAction parented to and added to the window, so the window owns
        // it and the key fires anywhere inside the window (WindowShortcut); it is put in no menu
        // here.
        auto* a = new QAction(this);
        a->setShortcut(folge);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, std::move(tun));
        addAction(a);
        return a;
    };
    // Builds the handler for a plain menu shortcut: the item is looked up when the key is pressed,
    // not at setup, so its current enabled state counts, and a null lookup does nothing.
    const auto menue = [this](MenueAktion befehl) {
        return [this, befehl] {
            if (QAction* a = aktion(befehl); a && a->isEnabled())
                a->trigger();
        };
    };
    taste(QKeySequence(Qt::Key_F1), menue(MenueAktion::HilfeThemen));
    taste(QKeySequence(Qt::Key_F2), menue(MenueAktion::OrdnerBenutzermenue));
    taste(QKeySequence(Qt::Key_F7), [this] {
        // A new folder, or in registry mode (where that item is hidden) a new key.
        QAction* ordner = aktion(MenueAktion::NeuOrdner);
        // Neither item is checked for null here, so aktion must return an item for NeuOrdner and,
        // when that one is hidden, for NeuSchluessel.
        QAction* a = ordner->isVisible() ? ordner : aktion(MenueAktion::NeuSchluessel);
        if (a->isEnabled())
            a->trigger();
    });
    taste(QKeySequence(Qt::SHIFT | Qt::Key_F7), [this] {
        // Shift+F7 makes a new file; it also checks visibility, so in a mode that hides the item
        // the key does nothing even while the item stays enabled.
        QAction* a = aktion(MenueAktion::NeuDatei);
        if (a->isEnabled() && a->isVisible())
            a->trigger();
    });
    taste(QKeySequence(Qt::ALT | Qt::Key_F1), [this] { laufwerkDialogFuer(1); });
    taste(QKeySequence(Qt::ALT | Qt::Key_F2), [this] { laufwerkDialogFuer(2); });
    taste(QKeySequence(Qt::ALT | Qt::Key_F5), menue(MenueAktion::DateiKomprimieren));
    taste(QKeySequence(Qt::ALT | Qt::Key_F6), menue(MenueAktion::DateiDekomprimieren));
    taste(QKeySequence(Qt::ALT | Qt::Key_F7), menue(MenueAktion::BefehleDateienSuchen));
    taste(QKeySequence(Qt::ALT | Qt::Key_F8), menue(MenueAktion::BefehleAusfuehren));
    taste(QKeySequence(Qt::CTRL | Qt::Key_F10), menue(MenueAktion::DateiTrennenZusammenfuehren));
    taste(QKeySequence(Qt::CTRL | Qt::Key_F), menue(MenueAktion::BefehleFensterVergleichen));
    taste(QKeySequence(Qt::CTRL | Qt::Key_D), menue(MenueAktion::BefehleDateienVergleichen));
    taste(QKeySequence(Qt::CTRL | Qt::Key_V), menue(MenueAktion::BefehleVerknuepfungen));
    taste(QKeySequence(Qt::CTRL | Qt::Key_K), menue(MenueAktion::BefehleKonfiguration));
    taste(QKeySequence(Qt::CTRL | Qt::Key_M), menue(MenueAktion::BefehleMehrfachUmbenennen));
    taste(QKeySequence(Qt::CTRL | Qt::Key_S), menue(MenueAktion::OrdnerSynchronisieren));
    taste(QKeySequence(Qt::CTRL | Qt::Key_E), menue(MenueAktion::OrdnerGroessenErmitteln));
    taste(QKeySequence(Qt::CTRL | Qt::Key_A), menue(MenueAktion::OrdnerDateiattribute));
    taste(QKeySequence(Qt::CTRL | Qt::Key_G), menue(MenueAktion::OrdnerGeheZu));
    // Ctrl+C goes to the command line; inside it the field's own Ctrl+C copies.
    taste(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { m_kommandoZeile->setFocus(); });
    // In-place rename of the current entry.
    taste(QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { UmbenennenBeginnen(m_aktivesFenster); });
}

// Decides whether an Alt+letter or Alt+digit press in pane n opens quick find: only with Alt alone
// (or Alt plus the keypad flag), only in normal or result lists, and only when some entry's name
// starts with that character. Example: Alt+D in a list of "Daten" and ".." gives true; with only
// ".." it gives false.
bool HauptForm::schnellSucheTaste(int n, const QKeyEvent& taste) const {
    if (taste.modifiers() != Qt::AltModifier &&
        taste.modifiers() != (Qt::AltModifier | Qt::KeypadModifier))
        return false;
    const PaneMode modus = m_pane[n].mode;
    if (modus != ModusNormal && modus != ModusErgebnisse)
        return false;
    const int k = taste.key();
    if (!((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)))
        return false;
    // Qt's key codes for 0-9 and A-Z equal the characters' codes, so QChar(k) is the upper-case
    // character; lowering it matches the lowered names without regard to case.
    const QString zeichen = QString(QChar(k)).toLower();
    for (const QString& eintrag : m_pane[n].itemNames) {
        // The name is the NameTeil of the entry with one leading ':' dropped, so an entry ":x" is
        // found by Alt+X; the entry ".." is never a hit.
        QString name = NameTeil(eintrag);
        if (name.startsWith(QLatin1Char(':')))
            name = name.mid(1);
        if (eintrag != QLatin1String("..") && name.toLower().startsWith(zeichen))
            return true;
    }
    return false;
}

// Handles a key in pane n and returns true when it used the key. The order counts: number-pad
// selection keys, then Backspace, then quick find; Alt never reaches the selection branch because
// that branch excludes Alt.
bool HauptForm::fensterTasteGedrueckt(int n, QKeyEvent& taste) {
    const int k = taste.key();
    const Qt::KeyboardModifiers mod = taste.modifiers();
    // Any function key clears m_tastenFreigabe, whether or not the key is handled below.
    if (IstFunktionsTaste(k))
        m_tastenFreigabe = false;
    const bool numpad = mod & Qt::KeypadModifier;
    const bool strg = mod & Qt::ControlModifier;
    // Keypad +, - and * select or deselect with Alt and Shift excluded; Ctrl turns + and - into
    // the all-entries items, and Ctrl+* is not handled here. The lambda returns true even for a
    // missing or disabled item, so the key still counts as used. Example: Ctrl+keypad + triggers
    // AuswaehlenAlle.
    if (numpad && !(mod & (Qt::AltModifier | Qt::ShiftModifier))) {
        const auto ausloesen = [this](MenueAktion befehl) {
            QAction* a = aktion(befehl);
            if (a && a->isEnabled())
                a->trigger();
            return true;
        };
        if (k == Qt::Key_Plus)
            return ausloesen(strg ? MenueAktion::AuswaehlenAlle : MenueAktion::AuswaehlenEinige);
        if (k == Qt::Key_Minus)
            return ausloesen(strg ? MenueAktion::AuswahlAufhebenAlle
                                  : MenueAktion::AuswahlAufhebenEinige);
        if (k == Qt::Key_Asterisk && !strg)
            return ausloesen(MenueAktion::AuswaehlenUmkehren);
    }
    // Backspace goes up a folder in folder, archive and registry lists, as the help window says.
    if (k == Qt::Key_Backspace &&
        !(mod & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier)) &&
        (m_pane[n].mode == ModusNormal || m_pane[n].mode == ModusRegistry))
        return EinenOrdnerHoeher(n);
    // The character is built as in schnellSucheTaste, so the search starts with the lower-case
    // character that matched.
    if (schnellSucheTaste(n, taste)) {
        SchnellSucheOeffnen(n, QString(QChar(k)).toLower());
        return true;
    }
    return false;
}

// The first character is kept in m_schnellSucheAnfang, and the SuchDatei window is created with
// new and given the form by reference; nothing here keeps or deletes the pointer.
void HauptForm::SchnellSucheOeffnen(int n, const QString& zeichen) {
    m_schnellSucheAnfang = zeichen;
    new SuchDatei(*this, n, zeichen);
}
