#pragma once

#include <QString>

class FensterListe;

// Sets or removes (empty datei) the background picture of a pane list, centred or tiled from the
// top left. A file that is not a readable picture leaves the list plain.
void ListenHintergrundSetzen(FensterListe& liste, const QString& datei, bool zentriert);
