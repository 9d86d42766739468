#pragma once

#include <QString>
#include <QStringList>

class QWidget;

enum class StapelSymbol { Frage, Fehler };

// Shows a modal box with the text (plain text), an icon and the buttons in the order given
// (texts with "&" mnemonics); the one at vorgabeIndex is the default and has the focus. Returns
// the index of the pressed button; Escape and the close box press the button at fluchtIndex.
int StapelFrageZeigen(QWidget* parent, const QString& titel, const QString& text,
                      StapelSymbol symbol, const QStringList& schalter, int fluchtIndex,
                      int vorgabeIndex = 0);
