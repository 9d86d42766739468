#pragma once

#include <QChar>
#include <QIcon>
#include <QString>

// How a drive is shown wherever drives are listed (tabs, drive chooser, space check, label
// dialog): its name, "Backup (D:)" with a label, else the type's name ("Lokaler Datenträger
// (C:)"), and an icon by its type from the theme, with the style's drive icons as fall-back.
QString LaufwerkName(QChar buchstabe);
QIcon LaufwerkSymbol(QChar buchstabe);
