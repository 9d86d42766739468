/*
 * Turns the registry store into pane rows and carries out the pane's registry actions: listing a
 * key, opening a row, renaming, and making new keys and values. RegZeilenLesen builds the rows and
 * the name list from one subkey read and one value read. RegOrdnerLesen stores them in the list
 * widget and in the PaneState. The other functions work from that PaneState's registryHive, path
 * and itemNames, so they depend on the name list last stored there. A leading ":" marks a key
 * entry and its absence a value entry, which is how opening and renaming tell the two apart.
 */
#include "registry/registry_pane.h"

#include "common/registry_daten.h"
#include "common/registry_ort.h"
#include "common/registry_store.h"
#include "common/registryfunktionen.h"
#include "common/textformate.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "platform/pfad_teile.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QSet>

#include <algorithm>

namespace {

// Icon keys of the two value pictures; rows carry these keys and RegSymbole maps them to the drawn
// icons.
const QString SymbolText = QStringLiteral("String");
const QString SymbolZahl = QStringLiteral("Long");

// At a hive's top there is no leading backslash: ("", "Run") gives "Run", ("Software", "Run")
// gives "Software\Run".
QString Unterpfad(const QString& pfad, const QString& name) {
    return pfad.isEmpty() ? name : pfad + QLatin1Char('\\') + name;
}

// The two value pictures: "ab" for text, "01" for numbers and bytes.
QIcon WertSymbol(const QString& text, const QColor& farbe) {
    // A transparent 16 by 16 pixmap with a white box in a grey border, and the two letters centred
    // in the given colour on top.
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setPen(QColor(128, 128, 128));
    maler.setBrush(Qt::white);
    maler.drawRect(0, 1, 15, 13);
    QFont schrift = maler.font();
    // A 9 pixel bold font keeps the two characters inside the 16 pixel box.
    schrift.setPixelSize(9);
    schrift.setBold(true);
    maler.setFont(schrift);
    maler.setPen(farbe);
    maler.drawText(QRect(0, 1, 16, 14), Qt::AlignCenter, text);
    maler.end();
    return QIcon(bild);
}

const QHash<QString, QIcon>& RegSymbole() {
    // Built once, on first use; its five keys are the icon names that the rows of RegZeilenLesen
    // and HiveListe use.
    static const QHash<QString, QIcon> symbole = {
        {SymbolOrdner, StandardSymbol(SymbolOrdner, 16)},
        {SymbolEltern, StandardSymbol(SymbolEltern, 16)},
        {SymbolDatei, StandardSymbol(SymbolDatei, 16)},
        {SymbolText, WertSymbol(QStringLiteral("ab"), QColor(176, 0, 0))},
        {SymbolZahl, WertSymbol(QStringLiteral("01"), QColor(0, 0, 160))},
    };
    return symbole;
}

QString HiveTag(quint32 hive) {
    // The handle in upper-case hex behind ":&H", so 0x80000002 gives ":&H80000002".
    return QStringLiteral(":&H") + QString::number(hive, 16).toUpper();
}

RegZeilen HiveListe() {
    RegZeilen z;
    // The hive list has no "[..]" row; each name entry is ":" plus the hive name, which
    // RegZeileOeffnen turns back into a handle.
    for (const quint32 hive : RegHives()) {
        z.zeilen.append({RegHiveName(hive), HiveTag(hive), SymbolOrdner, {}});
        z.namen.append(QLatin1Char(':') + RegHiveName(hive));
    }
    z.titel = QStringLiteral("Registry");
    return z;
}

QString Titel(quint32 hive, const QString& pfad) {
    if (pfad.isEmpty())
        return RegHiveName(hive);
    // The path as the rows show its names.
    QStringList teile = pfad.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // Each part goes through WortAnfaengeGross as the row texts do, so the title spells the key as
    // its row did.
    for (QString& teil : teile)
        teil = WortAnfaengeGross(teil);
    return RegHiveName(hive) + QLatin1Char('\\') + teile.join(QLatin1Char('\\'));
}

QString NameVergeben(const QString& name) {
    return QStringLiteral("Der Name \"%1\" ist bereits vergeben. Bitte geben Sie einen anderen "
                          "Namen an.")
        .arg(name);
}

} // namespace

const QList<quint32>& RegHives() {
    static const QList<quint32> hives = {
        HKEY_CLASSES_ROOT,     HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE, HKEY_USERS,
        HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA,
    };
    return hives;
}

QString RegHiveName(quint32 hive) {
    QString name;
    // Called with the handle set and the name empty; HiveUmsetzen fills in the name.
    HiveUmsetzen(hive, name);
    return name.toUpper();
}

quint32 RegHiveAusName(const QString& name) {
    quint32 hive = 0;
    QString klein = name;
    // Called with hive 0 and the name set, so HiveUmsetzen fills in the handle; an empty name
    // skips the call and the result stays 0.
    if (!klein.isEmpty())
        HiveUmsetzen(hive, klein);
    return hive;
}

RegZeilen RegZeilenLesen(quint32 hive, const QString& pfad) {
    if (hive == RegHiveListe)
        return HiveListe();
    RegZeilen z;
    z.titel = Titel(hive, pfad);
    // "[..]" comes first and stays even when the key cannot be opened, so the user can always
    // leave it.
    z.zeilen.append({QStringLiteral("[..]"), QStringLiteral(".."), SymbolEltern, {}});
    z.namen.append(QStringLiteral(".."));
    RegistryStore& store = RegistryStore::instance();
    const std::optional<QStringList> schluessel = store.unterSchluessel(hive, pfad);
    // A key whose subkeys cannot be read is not read for values either; the pane then shows only
    // "[..]".
    if (!schluessel)
        return z;
    std::optional<QList<RegistryWert>> werte = store.werte(hive, pfad);
    // The trailing 1 counts the "[..]" row already appended.
    const qsizetype anzahl = schluessel->size() + (werte ? werte->size() : 0) + 1;
    z.zeilen.reserve(anzahl);
    z.namen.reserve(anzahl);
    // The store hands the subkeys over sorted by their folded names.
    for (const QString& name : *schluessel) {
        // A subkey without a name gets no row.
        if (name.isEmpty())
            continue;
        const QString voll = QLatin1Char(':') + Unterpfad(pfad, name);
        z.zeilen.append({WortAnfaengeGross(name), voll, SymbolOrdner, {}});
        z.namen.append(voll);
    }
    if (!werte)
        return z;
    // Ordered by code units; stable_sort keeps the store's order among equal names.
    std::stable_sort(
        werte->begin(), werte->end(),
        [](const RegistryWert& a, const RegistryWert& b) { return BinaerKleiner(a.name, b.name); });
    for (const RegistryWert& wert : std::as_const(*werte)) {
        if (wert.name.isEmpty())
            continue; // the key's default value
        const QString voll = Unterpfad(pfad, wert.name);
        z.zeilen.append(
            {WortAnfaengeGross(wert.name), voll, wert.typ == REG_SZ ? SymbolText : SymbolZahl, {}});
        z.namen.append(voll);
    }
    return z;
}

QString RegOrdnerLesen(FensterListe& liste, PaneState& pane, quint32 hive, const QString& pfad) {
    RegZeilen z = RegZeilenLesen(hive, pfad);
    liste.setzeTag({});
    liste.setzeStil(StilListe);
    liste.setzeSymbole(RegSymbole());
    liste.eintraegeSetzen(std::move(z.zeilen));
    pane.registryHive = hive;
    // The hive list stores no path, so "[..]" and the rename and create checks see an empty path
    // there.
    pane.path = hive == RegHiveListe ? QString() : pfad;
    // One size of 0 per name-list entry, so both lists stay the same length.
    pane.itemSizes = QList<qint64>(z.namen.size(), 0);
    pane.itemNames = std::move(z.namen);
    return z.titel;
}

QString RegWertName(const PaneState& pane, int zeile) {
    const QString name = pane.itemNames.value(zeile);
    // Strips the key path and its backslash: with path "Software\X" the entry "Software\X\Name"
    // gives "Name". A row out of range gives the empty text.
    return pane.path.isEmpty() ? name : name.mid(pane.path.size() + 1);
}

RegSchritt RegZeileOeffnen(const PaneState& pane, int zeile) {
    RegSchritt schritt;
    const QString name = pane.itemNames.value(zeile);
    // A row out of range gives Art::Nichts.
    if (name.isEmpty())
        return schritt;
    schritt.art = RegSchritt::Art::Liste;
    if (pane.registryHive == RegHiveListe) {
        // mid(1) drops the ":" of the hive entry; an unknown name gives handle 0, and so nothing
        // to open.
        schritt.hive = RegHiveAusName(name.mid(1));
        if (schritt.hive == 0)
            schritt.art = RegSchritt::Art::Nichts;
        return schritt;
    }
    schritt.hive = pane.registryHive;
    if (name == QLatin1String("..")) {
        // From a hive's top back to the hive list, with that hive's row (":" plus its name) to be
        // selected.
        if (pane.path.isEmpty()) {
            schritt.hive = RegHiveListe;
            schritt.waehlen = QLatin1Char(':') + RegHiveName(pane.registryHive);
            return schritt;
        }
        schritt.pfad = OrdnerTeil(pane.path);
        // ":" plus the path is the name-list entry of the key just left, so that row is selected
        // in the parent.
        schritt.waehlen = QLatin1Char(':') + pane.path;
        return schritt;
    }
    if (name.startsWith(QLatin1Char(':'))) {
        schritt.pfad = name.mid(1);
        return schritt;
    }
    schritt.art = RegSchritt::Art::Wert;
    schritt.pfad = pane.path;
    schritt.wert = RegWertName(pane, zeile);
    return schritt;
}

QString RegZeileUmbenennen(const PaneState& pane, int zeile, const QString& neuerName) {
    const QString name = pane.itemNames.value(zeile);
    if (pane.registryHive == RegHiveListe || name.isEmpty() || name == QLatin1String(".."))
        return QStringLiteral("Dieser Eintrag kann nicht umbenannt werden.");
    RegistryStore& store = RegistryStore::instance();
    const quint32 hive = pane.registryHive;
    if (name.startsWith(QLatin1Char(':'))) {
        const QString pfad = name.mid(1);
        const QString alt = NameTeil(pfad);
        if (neuerName.isEmpty() || neuerName.contains(QLatin1Char('\\')))
            return QStringLiteral("Ein Schlüsselname darf nicht leer sein und keinen "
                                  "umgekehrten Schrägstrich (\\) enthalten.");
        // Siblings are checked only when the folded names differ, so a change of case alone always
        // passes; the siblings are the subkeys of the key the pane shows.
        if (NamenFalten(neuerName) != NamenFalten(alt)) {
            const QStringList geschwister =
                store.unterSchluessel(hive, pane.path).value_or(QStringList());
            for (const QString& g : geschwister)
                if (NamenFalten(g) == NamenFalten(neuerName))
                    return NameVergeben(neuerName);
        }
        if (!store.schluesselUmbenennen(hive, pfad, neuerName))
            return QStringLiteral("Der Schlüssel \"%1\" kann nicht umbenannt werden.").arg(alt);
        return {};
    }
    const QString alt = RegWertName(pane, zeile);
    // Unlike key names, value names are checked only for emptiness here.
    if (neuerName.isEmpty())
        return QStringLiteral("Ein Eintrag braucht einen Namen.");
    if (NamenFalten(neuerName) != NamenFalten(alt)) {
        const QList<RegistryWert> werte =
            store.werte(hive, pane.path).value_or(QList<RegistryWert>());
        for (const RegistryWert& w : werte)
            if (NamenFalten(w.name) == NamenFalten(neuerName))
                return NameVergeben(neuerName);
    }
    if (!store.wertUmbenennen(hive, pane.path, alt, neuerName))
        return QStringLiteral("Der Eintrag \"%1\" kann nicht umbenannt werden.").arg(alt);
    return {};
}

RegNeuErgebnis RegNeuAnlegen(const PaneState& pane, RegNeuArt art) {
    RegNeuErgebnis e;
    const bool schluessel = art == RegNeuArt::Schluessel;
    if (pane.registryHive == RegHiveListe) {
        e.meldung = schluessel ? QStringLiteral("Registryschlüssel können nicht außerhalb der "
                                                "Hauptschlüssel erstellt werden!")
                               : QStringLiteral("Registryeinträge können nicht außerhalb der "
                                                "Hauptschlüssel erstellt werden!");
        e.titel = schluessel ? QStringLiteral("Parvane - Neuer Schlüssel")
                             : QStringLiteral("Parvane - Neuer Eintrag");
        e.warnung = true;
        return e;
    }
    e.titel = QStringLiteral("Parvane - Fehler");
    const quint32 hive = pane.registryHive;
    const QString& pfad = pane.path;
    RegistryStore& store = RegistryStore::instance();
    // The read of the taken names and the write happen inside this transaction. When it is not
    // active, da stays false and the "no longer exists" message is given.
    Transaction t;
    // The names taken now, folded; the key itself must still be there.
    QSet<QString> vergeben;
    bool da = false;
    if (t.aktiv() && schluessel) {
        const std::optional<QStringList> unter = store.unterSchluessel(hive, pfad);
        da = unter.has_value();
        for (const QString& name : unter.value_or(QStringList()))
            vergeben.insert(NamenFalten(name));
    } else if (t.aktiv()) {
        const std::optional<QList<RegistryWert>> werte = store.werte(hive, pfad);
        da = werte.has_value();
        for (const RegistryWert& w : werte.value_or(QList<RegistryWert>()))
            vergeben.insert(NamenFalten(w.name));
    }
    if (!da) {
        e.meldung =
            QStringLiteral("Der Schlüssel '%1' existiert nicht mehr.").arg(Titel(hive, pfad));
        return e;
    }
    const QString basis =
        schluessel ? QStringLiteral("Neuer Schlüssel") : QStringLiteral("Neuer Eintrag");
    QString name;
    // The empty start forces at least one pass; with "neuer eintrag 1" taken the loop stops at
    // "Neuer Eintrag 2".
    for (int k = 1; name.isEmpty() || vergeben.contains(NamenFalten(name)); ++k)
        name = basis + QLatin1Char(' ') + QString::number(k);
    bool gut = false;
    if (schluessel) {
        gut = store.schluesselAnlegen(hive, Unterpfad(pfad, name)) == AnlegeErgebnis::Angelegt;
    } else {
        // DwordWert falls through to REG_DWORD and the data RegDwordDaten(0).
        const quint32 typ = art == RegNeuArt::Zeichenfolge ? REG_SZ
                            : art == RegNeuArt::Binaerwert ? REG_BINARY
                                                           : REG_DWORD;
        const QByteArray daten = art == RegNeuArt::Zeichenfolge ? RegTextDaten(QString())
                                 : art == RegNeuArt::Binaerwert ? QByteArray()
                                                                : RegDwordDaten(0);
        gut = store.wertSchreiben(hive, pfad, name, typ, daten);
    }
    // A refused write and a failed commit give the same error text, which names the chosen entry.
    if (!gut || !t.commit()) {
        e.meldung = (schluessel ? QStringLiteral("Der Schlüssel '%1' konnte nicht erstellt werden.")
                                : QStringLiteral("Der Eintrag '%1' konnte nicht erstellt werden."))
                        .arg(name);
        return e;
    }
    // In name-list form, so the caller can find and select the new row.
    e.eintrag = schluessel ? QLatin1Char(':') + Unterpfad(pfad, name) : Unterpfad(pfad, name);
    return e;
}
