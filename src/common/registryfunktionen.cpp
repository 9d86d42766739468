/*
 * Whole-key registry routines built on RegistryStore and the single-value wrappers: they translate
 * hive names, read subkey and value names into lists with empty marker entries, and copy key
 * trees. SchluesselKopieren checks the source and target and opens one Transaction.
 * KopierenRekursiv then walks the source depth-first, creating each target key, copying its named
 * values as strings and descending into subkeys. A failed step is folded into the result and does
 * not stop the walk.
 */
#include "common/registryfunktionen.h"

#include "common/registry.h"
#include "common/registry_ort.h"
#include "common/registry_store.h"

#include <array>
#include <utility>

namespace {

// Each name handed out in a list is cut to this many characters.
constexpr qsizetype NamenLaenge = 1023;

// Lower-case names, because HiveUmsetzen lower-cases its input before comparing.
const std::array<std::pair<quint32, const char*>, 7> HiveTabelle = {{
    {HKEY_CLASSES_ROOT, "hkey_classes_root"},
    {HKEY_CURRENT_USER, "hkey_current_user"},
    {HKEY_LOCAL_MACHINE, "hkey_local_machine"},
    {HKEY_USERS, "hkey_users"},
    {HKEY_PERFORMANCE_DATA, "hkey_performance_data"},
    {HKEY_CURRENT_CONFIG, "hkey_current_config"},
    {HKEY_DYN_DATA, "hkey_dyn_data"},
}};

// The empty path is the hive itself, so no leading separator: ("", "A") gives "A", ("Software",
// "A") gives "Software\A".
QString Unterpfad(const QString& pfad, const QString& name) {
    return pfad.isEmpty() ? name : pfad + QLatin1Char('\\') + name;
}

// Each call comes before "&& gut", so later values and subkeys are still copied after an earlier
// failure.
bool KopierenRekursiv(quint32 quellHive, const QString& quellPfad, quint32 zielHive,
                      const QString& zielPfad) {
    RegistryStore& store = RegistryStore::instance();
    bool gut = store.schluesselAnlegen(zielHive, zielPfad) != AnlegeErgebnis::Fehler;
    QStringList werte;
    QStringList unterSchluessel;
    int anzahl = 0;
    WertNamenLesen(quellHive, quellPfad, werte, anzahl);
    // Reset so that an unreadable source key yields a single empty entry, which the loop below
    // skips.
    anzahl = 0;
    UnterSchluesselLesen(quellHive, quellPfad, unterSchluessel, anzahl);
    for (const QString& name : std::as_const(werte)) {
        // Empty names are the placeholder at position 0, the default value and the closing entry;
        // none of them is copied.
        if (!name.isEmpty())
            gut = RegStringSchreiben(zielHive, zielPfad, name,
                                     RegStringLesen(quellHive, quellPfad, name)) &&
                  gut;
    }
    for (const QString& name : std::as_const(unterSchluessel)) {
        if (!name.isEmpty())
            gut = KopierenRekursiv(quellHive, Unterpfad(quellPfad, name), zielHive,
                                   Unterpfad(zielPfad, name)) &&
                  gut;
    }
    return gut;
}

} // namespace

// Names and handles are unique in the table, so at most one entry matches.
void HiveUmsetzen(quint32& hive, QString& name) {
    if (!name.isEmpty()) {
        name = name.toLower();
        for (const auto& [handle, hiveName] : HiveTabelle) {
            if (name == QLatin1String(hiveName))
                hive = handle;
        }
        return;
    }
    for (const auto& [handle, hiveName] : HiveTabelle) {
        if (handle == hive)
            name = QLatin1String(hiveName);
    }
}

void UnterSchluesselLesen(quint32 hive, const QString& pfad, QStringList& liste, int& anzahl) {
    const auto namen = RegistryStore::instance().unterSchluessel(hive, pfad);
    if (!namen) {
        // qMax keeps a negative count from giving a negative size. For example, anzahl 3 gives
        // four empty strings and stays 3.
        liste = QStringList(qMax(anzahl, 0) + 1, QString());
        return;
    }
    liste.clear();
    liste.reserve(namen->size() + 1);
    for (const QString& name : *namen)
        liste.append(name.left(NamenLaenge));
    liste.append(QString());
    anzahl = int(namen->size());
}

void WertNamenLesen(quint32 hive, const QString& pfad, QStringList& liste, int& anzahl) {
    const auto werte = RegistryStore::instance().werte(hive, pfad);
    if (!werte)
        return;
    liste.clear();
    liste.reserve(werte->size() + 1);
    liste.append(QString());
    for (const RegistryWert& wert : *werte)
        liste.append(wert.name.left(NamenLaenge));
    anzahl = int(werte->size());
}

bool SchluesselKopieren(quint32 quellHive, const QString& quellPfad, quint32 zielHive,
                        const QString& zielPfad) {
    if (!RegSchluesselExistiert(quellHive, quellPfad) ||
        SchluesselInnerhalb(quellHive, quellPfad, zielHive, zielPfad))
        return false;
    // The store calls inside KopierenRekursiv commit with this Transaction instead of one by one.
    Transaction transaktion;
    if (!transaktion.aktiv())
        return false;
    const bool gut = KopierenRekursiv(quellHive, quellPfad, zielHive, zielPfad);
    // commit() runs before gut is tested, so the commit happens either way; the result is true
    // only when both succeeded.
    return transaktion.commit() && gut;
}
