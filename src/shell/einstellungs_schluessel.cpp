/*
 * Turns parvane's settings subkeys into full key paths under SettingsRoot in HKEY_LOCAL_MACHINE
 * and wraps the registry helpers for them. EinstellungsSchluesselAnlegen makes sure that the five
 * result-list keys and the fixed subkeys exist, and StandardWerteSchreiben writes the defaults
 * into several of those keys. The read and write helpers at the end reach single values under the
 * Allgemein and Fenster keys.
 */
#include "shell/einstellungs_schluessel.h"

#include "common/registry.h"

QString EinstellungsPfad(const QString& unterSchluessel) {
    // This is plain concatenation, so the subkey carries its own leading backslash, as every
    // constant and list entry here does.
    return SettingsRoot + unterSchluessel;
}

QString PackerEinstellung(const QString& format) {
    // The format name serves as the value name under the Packer key.
    return RegStringLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(PackerSchluessel), format);
}

const QStringList& EinstellungsUnterSchluessel() {
    // A function-local static, built once on first call. Its order fixes the progress values:
    // entry i reports 3 * i + 3.
    static const QStringList schluessel = {
        AllgemeinSchluessel,
        QStringLiteral("\\Einstellungen\\Ausführen"),
        BestaetigungenSchluessel,
        QStringLiteral("\\Einstellungen\\Columns\\Ergebnisse"),
        QStringLiteral("\\Einstellungen\\Columns\\Fenster1"),
        QStringLiteral("\\Einstellungen\\Columns\\Fenster2"),
        QStringLiteral("\\Einstellungen\\Columns\\SchnellZip"),
        FensterSchluessel,
        PackerSchluessel,
        QStringLiteral("\\Einstellungen\\Suchen\\EnthältText"),
        QStringLiteral("\\Einstellungen\\Suchen\\MaxSize"),
        QStringLiteral("\\Einstellungen\\Suchen\\MinSize"),
        QStringLiteral("\\Einstellungen\\Suchen\\Name"),
        QStringLiteral("\\Einstellungen\\Suchen\\SuchenIn"),
        QStringLiteral("\\BenutzerMenü"),
        QStringLiteral("\\DatenTrägerTools"),
        QStringLiteral("\\EingabeListe"),
        QStringLiteral("\\EingabeListe\\Packen"),
        QStringLiteral("\\Einstellungen\\OrdnerMenü"),
    };
    return schluessel;
}

QString ErgebnisSchluessel(int nummer) {
    // There is no range check: 3 gives "\Ergebnisse3", and any int is turned into a name.
    return QStringLiteral("\\Ergebnisse") + QString::number(nummer);
}

namespace {
void AnlegenWennFehlt(const QString& unterSchluessel) {
    const QString pfad = EinstellungsPfad(unterSchluessel);
    // The existence check comes first, so a key that is already there is left alone.
    if (!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, pfad))
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, pfad);
}

void Zahl(const QString& schluessel, const char* name, qint32 wert) {
    // Value names are decoded as UTF-8 so that names with umlauts, such as "LöschenRückgängig",
    // keep their letters.
    RegLongSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(schluessel), QString::fromUtf8(name),
                     wert);
}

void Text(const QString& schluessel, const char* name, const QString& wert) {
    RegStringSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(schluessel), QString::fromUtf8(name),
                       wert);
}
} // namespace

void EinstellungsSchluesselAnlegen(const std::function<void(int)>& fortschritt) {
    // The result-list keys report no progress; only the fixed subkeys advance the bar.
    for (int i = 1; i <= 5; ++i)
        AnlegenWennFehlt(ErgebnisSchluessel(i));
    const QStringList& schluessel = EinstellungsUnterSchluessel();
    for (int i = 0; i < schluessel.size(); ++i) {
        AnlegenWennFehlt(schluessel.at(i));
        // The first fixed subkey (i = 0) reports 3 and the last (i = 18) reports 57. With an empty
        // std::function nothing is called.
        if (fortschritt)
            fortschritt(3 * i + 3);
    }
}

void StandardWerteSchreiben(const QString& programmOrdner) {
    QString ordner = programmOrdner;
    // "C:\prog" and "C:\prog\" both become "C:\prog\", so the viewer path comes out as
    // "C:\prog\lumisk" either way.
    if (!ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('\\');
    // Every value here is written unconditionally, replacing whatever the key already held.
    Zahl(AllgemeinSchluessel, "SymbolLeiste", 1);
    Zahl(AllgemeinSchluessel, "AutoWechsel", 1);
    Zahl(AllgemeinSchluessel, "OrdnerMarkieren", 0);
    Zahl(AllgemeinSchluessel, "LöschenRückgängig", 1);
    Zahl(AllgemeinSchluessel, "TipsZeigen", 1);
    Zahl(AllgemeinSchluessel, "History", 1);
    // The programs carry no ".exe" here: they are the Linux programs built beside parvane.
    Text(AllgemeinSchluessel, "Betrachter", ordner + QStringLiteral("lumisk"));
    Text(AllgemeinSchluessel, "Editor", ordner + QStringLiteral("quoril"));
    Zahl(FensterSchluessel, "Fenster1", 0);
    Zahl(FensterSchluessel, "Fenster2", 0);
    Zahl(FensterSchluessel, "View1", 2);
    Zahl(FensterSchluessel, "View2", 2);
    Zahl(FensterSchluessel, "GanzeReihe", 1);
    Zahl(FensterSchluessel, "GitterNetz", 1);
    Zahl(FensterSchluessel, "SymboleAnzeigen", 1);
    Zahl(PackerSchluessel, "CompressLevel", 2);
    Zahl(PackerSchluessel, "InternEntpacken", 1);
    Zahl(BestaetigungenSchluessel, "Kopieren", 1);
    Zahl(BestaetigungenSchluessel, "UmbVer", 1);
    Zahl(BestaetigungenSchluessel, "Löschen", 1);
    Zahl(BestaetigungenSchluessel, "Beenden", 1);
    // The start folders are fixed drive paths and do not depend on programmOrdner.
    Text(FensterSchluessel, "Verzeichnis1", QStringLiteral("c:\\"));
    Text(FensterSchluessel, "Verzeichnis2", QStringLiteral("c:\\"));
    Zahl(SuchenSchluessel, "UnterVerzeichnis", 1);
    Zahl(SuchenSchluessel, "Archiv", 1);
    Zahl(SuchenSchluessel, "NurLesen", 1);
    Zahl(SuchenSchluessel, "Versteckt", 1);
    Zahl(SuchenSchluessel, "System", 1);
}

qint32 AllgemeinLesen(const QString& name) {
    // Each of these four helpers addresses one value name under one fixed subkey. The writers pass
    // on the bool that RegLongSchreiben returns.
    return RegLongLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(AllgemeinSchluessel), name);
}

qint32 FensterWertLesen(const QString& name) {
    return RegLongLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(FensterSchluessel), name);
}

bool AllgemeinSchreiben(const QString& name, qint32 wert) {
    return RegLongSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(AllgemeinSchluessel), name, wert);
}

bool FensterWertSchreiben(const QString& name, qint32 wert) {
    return RegLongSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(FensterSchluessel), name, wert);
}
