/*
 * Thin settings wrappers that pass each call to the shared RegistryStore instance. They convert
 * between the store's values, a type code with raw bytes, and the callers' numbers and texts.
 * Readers return a neutral value (0, an empty text or false) when the store finds nothing, so
 * absence looks the same as a stored zero or empty text. RegWertExistiert tells the two apart.
 */
#include "common/registry.h"

#include "common/registry_daten.h"
#include "common/registry_store.h"

bool RegSchluesselExistiert(quint32 hive, const QString& key) {
    return RegistryStore::instance().schluesselExistiert(hive, key);
}

bool RegWertExistiert(quint32 hive, const QString& key, const QString& name) {
    return RegistryStore::instance().wertLesen(hive, key, name).has_value();
}

bool RegWertTypLesen(quint32 hive, const QString& key, const QString& name, quint32& typ) {
    const auto wert = RegistryStore::instance().wertLesen(hive, key, name);
    if (!wert)
        return false;
    typ = wert->typ;
    return true;
}

qint32 RegLongLesen(quint32 hive, const QString& key, const QString& name) {
    const auto wert = RegistryStore::instance().wertLesen(hive, key, name);
    // The cast keeps the 32-bit pattern, so a stored 0xFFFFFFFF reads as -1.
    return wert ? qint32(RegDwordAusDaten(wert->daten)) : 0;
}

QString RegStringLesen(quint32 hive, const QString& key, const QString& name) {
    const auto wert = RegistryStore::instance().wertLesen(hive, key, name);
    return wert ? LeerzeichenAbschneiden(RegTextAusDaten(wert->typ, wert->daten)) : QString();
}

QString RegBinaerLesen(quint32 hive, const QString& key, const QString& name) {
    const auto wert = RegistryStore::instance().wertLesen(hive, key, name);
    // fromLatin1 turns each byte into the character with the same code, NUL bytes included.
    return wert ? LeerzeichenAbschneiden(QString::fromLatin1(wert->daten)) : QString();
}

bool RegLongSchreiben(quint32 hive, const QString& key, const QString& name, qint32 wert) {
    // quint32(wert) keeps the bit pattern, so -1 is stored as 0xFFFFFFFF.
    return RegistryStore::instance().wertSchreiben(hive, key, name, REG_DWORD,
                                                   RegDwordDaten(quint32(wert)));
}

bool RegStringSchreiben(quint32 hive, const QString& key, const QString& name,
                        const QString& wert) {
    return RegistryStore::instance().wertSchreiben(hive, key, name, REG_SZ, RegTextDaten(wert));
}

bool RegBinaerSchreiben(quint32 hive, const QString& key, const QString& name,
                        const QString& wert) {
    // Uninitialized is enough here: the loop sets every byte, or the function returns before the
    // buffer is used.
    QByteArray daten(wert.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < wert.size(); ++i) {
        // The check runs on UTF-16 units, so any character outside Latin-1, surrogate halves
        // included, rejects the whole write.
        const char16_t zeichen = wert[i].unicode();
        if (zeichen > 0xff)
            return false; // no byte for it; writing a substitute would corrupt the value
        daten[i] = char(zeichen);
    }
    return RegistryStore::instance().wertSchreiben(hive, key, name, REG_BINARY, daten);
}

bool RegSchluesselAnlegen(quint32 hive, const QString& key, const QString& klasse) {
    // Only a newly created key counts as success; any other result from the store gives false.
    return RegistryStore::instance().schluesselAnlegen(hive, key, klasse) ==
           AnlegeErgebnis::Angelegt;
}

bool RegSchluesselLoeschen(quint32 hive, const QString& key) {
    return RegistryStore::instance().schluesselLoeschen(hive, key);
}

bool RegWertLoeschen(quint32 hive, const QString& key, const QString& name) {
    return RegistryStore::instance().wertLoeschen(hive, key, name);
}
