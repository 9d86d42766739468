#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>
#include <QString>

// What a screen reader reads of a control: its name, description or another text, as Qt's
// accessibility interface hands it to the accessibility bus.
inline QString Vorgelesen(QObject* o, QAccessible::Text was = QAccessible::Name) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(was) : QStringLiteral("(keine Schnittstelle)");
}
