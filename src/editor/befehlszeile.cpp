/*
 * Joins the arguments after the program name into one path and resolves it against the current
 * folder.
 */
#include "editor/befehlszeile.h"

#include <QDir>

QString BefehlszeilenText(const QStringList& argumente) {
    return argumente.mid(1).join(QLatin1Char(' '));
}

QString BefehlszeilenDatei(const QString& befehlszeile) {
    if (befehlszeile.isEmpty())
        return {};
    return QDir::current().absoluteFilePath(befehlszeile);
}
