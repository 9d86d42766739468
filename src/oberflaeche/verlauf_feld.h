#pragma once

#include <QComboBox>

class QString;
class QWidget;

// An editable combo box over a history of typed texts (targets, commands, patterns). What the
// user sees in the field is what Enter and the dialog's button use: the field has no completer,
// because Qt's completer puts the text of the current list entry back into the field on Enter
// when the text was set or edited after an entry had been current.
QComboBox* VerlaufFeld(const QString& name, QWidget* eltern,
                       QComboBox::InsertPolicy einfuegen = QComboBox::NoInsert);
