#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The layout of parvane's settings key below SettingsRoot: the subkeys every start makes sure of
// and the defaults the first start writes.

inline const QString AllgemeinSchluessel = QStringLiteral("\\Einstellungen\\Allgemein");
inline const QString FensterSchluessel = QStringLiteral("\\Einstellungen\\Fenster");
inline const QString BestaetigungenSchluessel = QStringLiteral("\\Einstellungen\\Bestätigungen");
inline const QString PackerSchluessel = QStringLiteral("\\Einstellungen\\Packer");
inline const QString SuchenSchluessel = QStringLiteral("\\Einstellungen\\Suchen");

// The full key path of a subkey ("\Einstellungen\Fenster" -> "Software\...\Einstellungen\Fenster").
QString EinstellungsPfad(const QString& unterSchluessel);

// The packer program set for an archive format ("ARJ", "LZH", ...), empty for the default.
QString PackerEinstellung(const QString& format);

// The 19 fixed subkeys in the order they are created (the five result lists come before them).
const QStringList& EinstellungsUnterSchluessel();
// "\Ergebnisse1" .. "\Ergebnisse5".
QString ErgebnisSchluessel(int nummer);

// Creates "\Ergebnisse1".."5" and then the 19 fixed subkeys, each only when missing. fortschritt,
// when given, is called after fixed subkey i (0..18) with the bar value 3 * i + 3.
void EinstellungsSchluesselAnlegen(const std::function<void(int wert)>& fortschritt = {});

// Writes the first-start defaults. programmOrdner is the folder of the program (Windows-style);
// the viewer and editor defaults are the two programs in it.
void StandardWerteSchreiben(const QString& programmOrdner);

// Settings reads of the main window's keys (missing -> 0 / empty).
qint32 AllgemeinLesen(const QString& name);
qint32 FensterWertLesen(const QString& name);
bool AllgemeinSchreiben(const QString& name, qint32 wert);
bool FensterWertSchreiben(const QString& name, qint32 wert);
