/*
 * Builds VerlaufFeld's editable combo box without a completer; eltern, as the Qt parent, deletes
 * it.
 */
#include "oberflaeche/verlauf_feld.h"

#include <QString>

QComboBox* VerlaufFeld(const QString& name, QWidget* eltern, QComboBox::InsertPolicy einfuegen) {
    auto* feld = new QComboBox(eltern);
    feld->setObjectName(name);
    feld->setEditable(true);
    feld->setInsertPolicy(einfuegen);
    feld->setCompleter(nullptr);
    return feld;
}
