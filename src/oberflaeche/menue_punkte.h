#pragma once

#include <QHash>
#include <QKeySequence>
#include <QString>

#include <functional>

class QAction;
class QObject;
class QWidget;

// The menu items of a program window by menu name and index, so commands, tests and tool bars
// reach an item the way the window numbers it. Items are children of their owner and named
// "Menue<menu>Index<index>".
class MenuePunkte {
public:
    explicit MenuePunkte(QObject* besitzer) : m_besitzer(besitzer) {}

    // A new item, remembered under menu and index.
    QAction* anlegen(const QString& menue, int index, const QString& text,
                     const QKeySequence& taste = {});
    // The item, or null.
    QAction* punkt(const QString& menue, int index) const;

private:
    QObject* m_besitzer;
    QHash<QString, QAction*> m_punkte;
};

// F10 and Escape end the program from anywhere in fenster (and the panes inside it): one window
// action "TasteBeenden" that calls beenden.
QAction* BeendenTastenAnlegen(QWidget& fenster, std::function<void()> beenden);
