/*
 * Gives each job kind its German name and tells which kinds are moves. VorgangText returns the
 * name that messages and the progress window show. VorgangVerschiebt picks out the kinds whose
 * source is removed after the job.
 */
#include "fileops/vorgang_art.h"

QString VorgangText(VorgangArt art) {
    switch (art) {
    case VorgangArt::Keiner:
        // Keiner maps to an empty string.
        return {};
    case VorgangArt::Kopieren:
        return QStringLiteral("Kopieren");
    case VorgangArt::UmbVer:
        return QStringLiteral("UmbVer");
    case VorgangArt::Loeschen:
        return QStringLiteral("Löschen");
    case VorgangArt::Entpacken:
        return QStringLiteral("Entpacken");
    case VorgangArt::AlleEntpacken:
        return QStringLiteral("AlleEntpacken");
    case VorgangArt::EntpackenUmbVer:
        return QStringLiteral("EntpackenUmbVer");
    case VorgangArt::Packen:
        return QStringLiteral("Packen");
    case VorgangArt::PackenKopieren:
        return QStringLiteral("PackenKopieren");
    case VorgangArt::PackenUmbVer:
        return QStringLiteral("PackenUmbVer");
    case VorgangArt::PackenUUE:
        return QStringLiteral("PackenUUE");
    case VorgangArt::PackenKopierenUUE:
        return QStringLiteral("PackenKopierenUUE");
    case VorgangArt::PackenUmbVerUUE:
        return QStringLiteral("PackenUmbVerUUE");
    case VorgangArt::PackenB64:
        return QStringLiteral("PackenB64");
    case VorgangArt::EntpackenUUE:
        return QStringLiteral("EntpackenUUE");
    case VorgangArt::EntpackenKopierenUUE:
        return QStringLiteral("EntpackenKopierenUUE");
    case VorgangArt::EntpackenUmbVerUUE:
        return QStringLiteral("EntpackenUmbVerUUE");
    case VorgangArt::EntpackenB64:
        return QStringLiteral("EntpackenB64");
    case VorgangArt::Trennen:
        return QStringLiteral("Trennen");
    case VorgangArt::Zusammen:
        return QStringLiteral("Zusammen");
    case VorgangArt::AttributeAendern:
        // This text spells the umlaut, although the enumerator name does not.
        return QStringLiteral("AttributeÄndern");
    case VorgangArt::Angleichen:
        return QStringLiteral("Angleichen");
    case VorgangArt::RegistryKopieren:
        return QStringLiteral("RegistryKopieren");
    case VorgangArt::RegistryUmbVer:
        return QStringLiteral("RegistryUmbVer");
    case VorgangArt::Konvertieren:
        return QStringLiteral("Konvertieren");
    }
    // Reached only by values outside the enumeration, which also get an empty name.
    return {};
}

bool VorgangVerschiebt(VorgangArt art) {
    switch (art) {
    // Exactly the six UmbVer kinds count as moves. This includes the ones that pack, unpack,
    // encode, decode or copy registry data on the way.
    case VorgangArt::UmbVer:
    case VorgangArt::EntpackenUmbVer:
    case VorgangArt::PackenUmbVer:
    case VorgangArt::PackenUmbVerUUE:
    case VorgangArt::EntpackenUmbVerUUE:
    case VorgangArt::RegistryUmbVer:
        return true;
    // Every other kind, Keiner included, leaves its source in place.
    default:
        return false;
    }
}
