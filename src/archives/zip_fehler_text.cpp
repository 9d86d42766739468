/*
 * Turns a libzip error code, together with the system error number libzip may carry, into a German
 * message. A private switch gives each known libzip code its text. The public overloads gather
 * both numbers from a zip_error_t or an open archive. The system error's own description is added
 * only when libzip classes the code as one that carries a system error. Any code the switch does
 * not know becomes "ZIP-Fehler" followed by its number.
 */
#include "archives/zip_fehler_text.h"

#include "platform/fehler.h"

namespace {

// Maps one libzip code to fixed German text. Some codes share a text: ZIP_ER_SEEK and ZIP_ER_TELL
// both read "Positionierfehler".
QString CodeText(int zipCode) {
    switch (zipCode) {
    case ZIP_ER_OK:
        return QStringLiteral("Kein Fehler");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("Mehrteilige ZIP-Archive werden nicht unterstützt");
    case ZIP_ER_RENAME:
        return QStringLiteral("Die Zwischendatei konnte nicht umbenannt werden");
    case ZIP_ER_CLOSE:
        return QStringLiteral("Das Archiv konnte nicht geschlossen werden");
    case ZIP_ER_SEEK:
        return QStringLiteral("Positionierfehler");
    case ZIP_ER_READ:
        return QStringLiteral("Lesefehler");
    case ZIP_ER_WRITE:
        return QStringLiteral("Schreibfehler");
    case ZIP_ER_CRC:
        return QStringLiteral("Prüfsummenfehler (CRC)");
    case ZIP_ER_ZIPCLOSED:
        return QStringLiteral("Das Archiv ist geschlossen");
    case ZIP_ER_NOENT:
        return QStringLiteral("Datei nicht gefunden");
    case ZIP_ER_EXISTS:
        return QStringLiteral("Die Datei existiert bereits");
    case ZIP_ER_OPEN:
        return QStringLiteral("Die Datei konnte nicht geöffnet werden");
    case ZIP_ER_TMPOPEN:
        return QStringLiteral("Die Zwischendatei konnte nicht angelegt werden");
    case ZIP_ER_ZLIB:
        return QStringLiteral("Fehler beim Entpacken der Daten");
    case ZIP_ER_MEMORY:
        return QStringLiteral("Nicht genügend Speicher");
    case ZIP_ER_CHANGED:
        return QStringLiteral("Der Eintrag wurde geändert");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("Die Komprimierungsmethode wird nicht unterstützt");
    case ZIP_ER_EOF:
        return QStringLiteral("Unerwartetes Dateiende");
    case ZIP_ER_INVAL:
        return QStringLiteral("Ungültiger Wert");
    case ZIP_ER_NOZIP:
        return QStringLiteral("Die Datei ist kein ZIP-Archiv");
    case ZIP_ER_INTERNAL:
        return QStringLiteral("Interner Fehler");
    case ZIP_ER_INCONS:
        return QStringLiteral("Das ZIP-Archiv ist beschädigt");
    case ZIP_ER_REMOVE:
        return QStringLiteral("Die Datei konnte nicht gelöscht werden");
    case ZIP_ER_DELETED:
        return QStringLiteral("Der Eintrag wurde gelöscht");
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("Die Verschlüsselungsmethode wird nicht unterstützt");
    case ZIP_ER_RDONLY:
        return QStringLiteral("Das Archiv ist schreibgeschützt");
    case ZIP_ER_NOPASSWD:
        return QStringLiteral("Kein Kennwort angegeben");
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("Falsches Kennwort");
    case ZIP_ER_OPNOTSUPP:
        return QStringLiteral("Diese Aktion wird nicht unterstützt");
    case ZIP_ER_INUSE:
        return QStringLiteral("Die Quelle wird schon benutzt");
    case ZIP_ER_TELL:
        return QStringLiteral("Positionierfehler");
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("Die komprimierten Daten sind ungültig");
    case ZIP_ER_CANCELLED:
        return QStringLiteral("Abgebrochen");
    // A code without a case keeps its number in the text, so code 40 reads "ZIP-Fehler 40" instead
    // of being lost.
    default:
        return QStringLiteral("ZIP-Fehler %1").arg(zipCode);
    }
}

} // namespace

QString ZipFehlerText(int zipCode, int systemCode) {
    QString text = CodeText(zipCode);
    // Behind a read, write, open or rename error lies a system error; a zlib code is no errno.
    zip_error_t art;
    zip_error_init_with_code(&art, zipCode);
    const bool system = zip_error_system_type(&art) == ZIP_ET_SYS;
    zip_error_fini(&art);
    // Both conditions are needed. A systemCode of 0 adds nothing, and a nonzero detail counts only
    // when libzip calls it a system error. So ZIP_ER_WRITE with an errno becomes "Schreibfehler: "
    // followed by the platform's description of that errno.
    if (systemCode != 0 && system)
        text += QStringLiteral(": ") + FehlerBeschreibung(FehlerAusErrno(systemCode));
    return text;
}

// Reads the zip code and the system code from an existing libzip error object and passes both to
// the overload above; the object itself is only read.
QString ZipFehlerText(zip_error_t* fehler) {
    return ZipFehlerText(zip_error_code_zip(fehler), zip_error_code_system(fehler));
}

// Describes the error libzip last recorded for this archive, as zip_get_error hands it out.
QString ZipFehlerText(zip_t* archiv) {
    return ZipFehlerText(zip_get_error(archiv));
}
