#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

// How the real name of a file or folder is shown. Proper case (WortAnfaengeGross) is meant for
// the DOS names written all in capitals ("README", "BRIEF.TXT"); every other name is shown exactly
// as it is, since here "Brief.txt", "brief.txt" and "BRIEF.TXT" are three different files. A name
// in capitals that has a case twin in its folder (another name differing from it only in case)
// is shown as it is too, so no two entries of a folder ever look the same. What is shown is never
// used as a name: renaming, paths and comparisons take the real name.

// True when the name has a capital letter and no small one ("README", "BRIEF.TXT", "A1-B"; not
// "Brief.txt", "123").
bool GanzInGrossbuchstaben(QStringView name);

// The case twins among the names of one folder, found in two passes over the names and kept as
// the case-folded forms (as hashes) of the names in capitals that have a twin: nothing when the
// folder has no name in capitals, as most folders here. Two names whose forms only share a hash
// count as twins too; such a name is then shown as it is, never as another one.
class NamensZwillinge {
public:
    // The twins among the anzahl names name(0) ... name(anzahl - 1).
    static NamensZwillinge finden(qsizetype anzahl,
                                  const std::function<QStringView(qsizetype)>& name);
    // True when name (one of the names looked at) is in capitals and another name of them differs
    // from it only in case.
    bool hat(QStringView name) const;

private:
    std::vector<size_t> m_formen; // sorted
};

// The text shown for the real name: in proper case when it is written in capitals and has no
// case twin, else the name itself (sharing its storage).
QString NamensAnzeige(const QString& name, bool hatZwilling = false);
// The same with the twins of the name's folder.
QString NamensAnzeige(const QString& name, const NamensZwillinge& zwillinge);
