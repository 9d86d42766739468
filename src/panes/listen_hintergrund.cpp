/*
 * Applies or clears a pane list's background picture through a style sheet on each item view
 * inside the list, and records the chosen file in the list's "hintergrund" property.
 */
#include "panes/listen_hintergrund.h"

#include "panes/fenster_liste.h"
#include "platform/pfade.h"

#include <QAbstractItemView>
#include <QImageReader>

void ListenHintergrundSetzen(FensterListe& liste, const QString& datei, bool zentriert) {
    QString stil;
    if (!datei.trimmed().isEmpty()) {
        const Ergebnis<QString> nativ = NativerPfad(datei.trimmed());
        // The sheet is built only when the path converts to a native one and Qt can read it as an
        // image; otherwise stil stays empty and the views are cleared.
        if (nativ.ok() && QImageReader(nativ.wert).canRead()) {
            // Style sheet URLs take the path in quotes; quotes and backslashes inside it are
            // escaped so no file name can change the sheet.
            QString pfad = nativ.wert;
            // Backslashes are doubled before quotes are escaped, so the backslash added before a
            // quote is not doubled again: a"b becomes a\"b.
            pfad.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
            pfad.replace(QLatin1Char('"'), QStringLiteral("\\\""));
            stil = QStringLiteral("QAbstractItemView { background-image: url(\"%1\"); "
                                  "background-attachment: fixed; %2 }")
                       .arg(pfad, zentriert ? QStringLiteral("background-repeat: no-repeat; "
                                                             "background-position: center;")
                                            : QStringLiteral("background-repeat: repeat-xy; "
                                                             "background-position: top left;"));
        }
    }
    for (QAbstractItemView* ansicht : liste.findChildren<QAbstractItemView*>())
        ansicht->setStyleSheet(stil);
    // The property keeps the trimmed file only when a picture was applied; an unreadable file
    // leaves it empty.
    liste.setProperty("hintergrund", stil.isEmpty() ? QString() : datei.trimmed());
}
