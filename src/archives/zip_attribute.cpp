/*
 * Translates ZIP external attributes to and from DOS attribute bits and a Unix mode, reading a
 * mode only from members made on Unix or OS X.
 */
#include "archives/zip_attribute.h"

#include "platform/dos_attribut.h"

#include <sys/stat.h>

namespace {

// "Made by" systems whose external attributes hold a Unix mode.
bool unixArtig(quint8 system) {
    return system == 3 /* Unix */ || system == 19 /* OS X */;
}

constexpr quint32 dosMaske = AttrNurLesen | AttrVersteckt | AttrSystem | AttrOrdner | AttrArchiv;

} // namespace

ZipMitgliedAttribute ZipAttributeLesen(quint8 system, quint32 extern_, bool nameEndetMitTrenner) {
    ZipMitgliedAttribute a;
    a.dos = extern_ & dosMaske;
    if (unixArtig(system)) {
        // The mode sits in the high 16 bits; zero there means none was stored, and the DOS bits
        // stand alone.
        const mode_t modus = mode_t(extern_ >> 16);
        if (modus != 0) {
            a.hatModus = true;
            a.modus = modus;
            if (!(modus & S_IWUSR))
                a.dos |= AttrNurLesen;
            if (S_ISDIR(modus))
                a.dos |= AttrOrdner;
            a.istLink = S_ISLNK(modus);
        }
    }
    // A name ending in a separator marks a folder whatever the attributes say.
    if (nameEndetMitTrenner)
        a.dos |= AttrOrdner;
    a.istOrdner = a.dos & AttrOrdner;
    return a;
}

quint32 ZipAttributeSchreiben(mode_t modus, quint32 dosBits) {
    return (quint32(modus & 0xFFFF) << 16) | (dosBits & dosMaske);
}
