#pragma once

#include <QString>

#include <functional>

// Creates whatever is missing of the filter store under SettingsRoot + "\Filter": the twelve named
// filters (1-6 with their preset patterns and names, 7-12 "Benutzerdef. Nr. 1".."6"), the target
// filter "\Filter\" + zielName, "SpezialFilter", both current filters with their attribute
// switches, and the five input histories. Values already there are left alone.
// fortschritt, when given, is called once per named filter with the step (3.5) the first-start
// progress bar advances.
void FilterSpeicherAnlegen(const QString& zielName,
                           const std::function<void(double schritt)>& fortschritt = {});

// The key of the filter store, below SettingsRoot.
inline const QString FilterSchluessel = QStringLiteral("\\Filter");
