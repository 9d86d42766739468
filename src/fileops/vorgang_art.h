#pragma once

#include <QString>

// The kind of job a request asks for. Each kind keeps the German name it is known by (the text
// of VorgangText), which messages and the progress window's refusal show.
enum class VorgangArt {
    Keiner, // no job: a request that was never filled
    Kopieren,
    UmbVer,
    Loeschen,
    // Unpacking members the archive pane shows, the whole archive, or members and then removing
    // them from the archive.
    Entpacken,
    AlleEntpacken,
    EntpackenUmbVer,
    // Packing the items into an archive: by the pack dialog, as a copy's or a move's target.
    Packen,
    PackenKopieren,
    PackenUmbVer,
    // UU-encoding into a ".uue" file (the three ways in) and Base64 encoding.
    PackenUUE,
    PackenKopierenUUE,
    PackenUmbVerUUE,
    PackenB64,
    // Decoding a UU or Base64 file (the three ways in for UU).
    EntpackenUUE,
    EntpackenKopierenUUE,
    EntpackenUmbVerUUE,
    EntpackenB64,
    Trennen,
    Zusammen,
    AttributeAendern,
    Angleichen,
    RegistryKopieren,
    RegistryUmbVer,
    Konvertieren,
};

// The kind's German name ("Kopieren", "Löschen", "PackenKopierenUUE", ...); empty for Keiner.
QString VorgangText(VorgangArt art);

// True for the kinds that remove their source once the job is done (the moves).
bool VorgangVerschiebt(VorgangArt art);
