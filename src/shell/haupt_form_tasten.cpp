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

bool IstFunktionsTaste(int taste) {
    return taste >= Qt::Key_F1 && taste <= Qt::Key_F12;
}

} // namespace

void HauptForm::tastenEinrichten() {
    // Keys that select a menu item; a key acts only while its item is enabled (QAction::trigger
    // does nothing on a disabled item). Alt+F1/F2 always work.
    const auto taste = [this](const QKeySequence& folge, std::function<void()> tun) {
        auto* a = new QAction(this);
        a->setShortcut(folge);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, std::move(tun));
        addAction(a);
        return a;
    };
    const auto menue = [this](const char* name, int item) {
        return [this, name, item] {
            if (QAction* a = menueEintrag(QString::fromLatin1(name), item); a && a->isEnabled())
                a->trigger();
        };
    };
    taste(QKeySequence(Qt::Key_F1), menue("Hilfe", 0));
    taste(QKeySequence(Qt::Key_F2), menue("Ordner", 0));
    taste(QKeySequence(Qt::Key_F7), [this] {
        // A new folder, or in registry mode (where that item is hidden) a new key.
        QAction* ordner = menueEintrag(QStringLiteral("Neu"), 1);
        QAction* a = ordner->isVisible() ? ordner : menueEintrag(QStringLiteral("Neu"), 8);
        if (a->isEnabled())
            a->trigger();
    });
    taste(QKeySequence(Qt::SHIFT | Qt::Key_F7), [this] {
        QAction* a = menueEintrag(QStringLiteral("Neu"), 0);
        if (a->isEnabled() && a->isVisible())
            a->trigger();
    });
    taste(QKeySequence(Qt::ALT | Qt::Key_F1), [this] { laufwerkDialogFuer(1); });
    taste(QKeySequence(Qt::ALT | Qt::Key_F2), [this] { laufwerkDialogFuer(2); });
    taste(QKeySequence(Qt::ALT | Qt::Key_F5), menue("Datei", 13));
    taste(QKeySequence(Qt::ALT | Qt::Key_F6), menue("Datei", 14));
    taste(QKeySequence(Qt::ALT | Qt::Key_F7), menue("Befehle", 0));
    taste(QKeySequence(Qt::ALT | Qt::Key_F8), menue("Befehle", 1));
    taste(QKeySequence(Qt::CTRL | Qt::Key_F10), menue("Datei", 11));
    taste(QKeySequence(Qt::CTRL | Qt::Key_F), menue("Befehle", 6));
    taste(QKeySequence(Qt::CTRL | Qt::Key_D), menue("Befehle", 7));
    taste(QKeySequence(Qt::CTRL | Qt::Key_V), menue("Befehle", 11));
    taste(QKeySequence(Qt::CTRL | Qt::Key_K), menue("Befehle", 13));
    taste(QKeySequence(Qt::CTRL | Qt::Key_M), menue("Befehle", 15));
    taste(QKeySequence(Qt::CTRL | Qt::Key_S), menue("Ordner", 2));
    taste(QKeySequence(Qt::CTRL | Qt::Key_E), menue("Ordner", 3));
    taste(QKeySequence(Qt::CTRL | Qt::Key_A), menue("Ordner", 5));
    taste(QKeySequence(Qt::CTRL | Qt::Key_G), menue("Ordner", 9));
    // Ctrl+C goes to the command line; inside it the field's own Ctrl+C copies.
    taste(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { m_kommandoZeile->setFocus(); });
    // In-place rename of the current entry.
    taste(QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { UmbenennenBeginnen(m_aktivesFenster); });
}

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
    const QString zeichen = QString(QChar(k)).toLower();
    for (const QString& eintrag : m_pane[n].itemNames) {
        QString name = NameTeil(eintrag);
        if (name.startsWith(QLatin1Char(':')))
            name = name.mid(1);
        if (eintrag != QLatin1String("..") && name.toLower().startsWith(zeichen))
            return true;
    }
    return false;
}

bool HauptForm::fensterTasteGedrueckt(int n, QKeyEvent& taste) {
    const int k = taste.key();
    const Qt::KeyboardModifiers mod = taste.modifiers();
    if (IstFunktionsTaste(k))
        m_tastenFreigabe = false;
    const bool numpad = mod & Qt::KeypadModifier;
    const bool strg = mod & Qt::ControlModifier;
    if (numpad && !(mod & (Qt::AltModifier | Qt::ShiftModifier))) {
        const auto ausloesen = [this](const char* menue, int item) {
            QAction* a = menueEintrag(QString::fromLatin1(menue), item);
            if (a && a->isEnabled())
                a->trigger();
            return true;
        };
        if (k == Qt::Key_Plus)
            return ausloesen(strg ? "Auswaehlen" : "Auswaehlen", strg ? 0 : 1);
        if (k == Qt::Key_Minus)
            return ausloesen("AuswahlAufheben", strg ? 0 : 1);
        if (k == Qt::Key_Asterisk && !strg)
            return ausloesen("Auswaehlen", 2);
    }
    // Backspace goes up a folder in folder, archive and registry lists, as the help window says.
    if (k == Qt::Key_Backspace &&
        !(mod & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier)) &&
        (m_pane[n].mode == ModusNormal || m_pane[n].mode == ModusRegistry))
        return EinenOrdnerHoeher(n);
    if (schnellSucheTaste(n, taste)) {
        SchnellSucheOeffnen(n, QString(QChar(k)).toLower());
        return true;
    }
    return false;
}

void HauptForm::SchnellSucheOeffnen(int n, const QString& zeichen) {
    m_schnellSucheAnfang = zeichen;
    new SuchDatei(*this, n, zeichen);
}
