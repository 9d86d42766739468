/*
 * Remembers the menu actions of a window in a hash keyed by menu name plus index, and adds one
 * window-wide action for the quit keys.
 */
#include "oberflaeche/menue_punkte.h"

#include <QAction>
#include <QWidget>

QAction* MenuePunkte::anlegen(const QString& menue, int index, const QString& text,
                              const QKeySequence& taste) {
    auto* aktion = new QAction(text, m_besitzer);
    aktion->setObjectName(QStringLiteral("Menue%1Index%2").arg(menue).arg(index));
    if (!taste.isEmpty())
        aktion->setShortcut(taste);
    // The key has no separator: menu "Datei" index 12 and menu "Datei1" index 2 both give
    // "Datei12". A repeated key replaces the hash entry, while the older action stays a child of
    // the owner.
    m_punkte.insert(menue + QString::number(index), aktion);
    return aktion;
}

QAction* MenuePunkte::punkt(const QString& menue, int index) const {
    return m_punkte.value(menue + QString::number(index));
}

QAction* BeendenTastenAnlegen(QWidget& fenster, std::function<void()> beenden) {
    auto* ende = new QAction(&fenster);
    ende->setObjectName(QStringLiteral("TasteBeenden"));
    ende->setShortcuts({QKeySequence(Qt::Key_F10), QKeySequence(Qt::Key_Escape)});
    // WindowShortcut fires the keys while any widget inside the window has focus.
    ende->setShortcutContext(Qt::WindowShortcut);
    fenster.addAction(ende);
    QObject::connect(ende, &QAction::triggered, &fenster, std::move(beenden));
    return ende;
}
