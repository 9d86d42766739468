#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

class Fortschritt;

// Reads the data of chosen members of one archive piece by piece into memory, for a content
// test: nothing is written to disk. ZIP members come through the ZIP member stream; RAR, ARJ,
// LZH and packed ACE members through one run of "unar -o -" for all of them, cut apart by the
// sizes the listing gives; stored ACE members straight from the archive file; tarballs, 7z and
// single compressed files in one pass through libarchive.
//
// The members arrive one after the other, each at most once, in the archive's order: the sink
// sees anfang(nr) (nr: the member's position in the list asked for), its pieces, then ende(nr,
// ok). A sink whose stueck returns false wants no more of that member; the rest is skipped and
// ende still says ok. A member whose data cannot be read whole (damaged, a method the tool does
// not know) ends with ok false; one that is not in the archive, or whose size the listing
// cannot tell, is never begun.
struct MitgliedSenke {
    std::function<void(qsizetype nr)> anfang;
    std::function<bool(QByteArrayView stueck)> stueck;
    std::function<void(qsizetype nr, bool ok)> ende;
};

// archivNativ: the archive's native path; mitglieder: member paths as the archive table shows
// them ("texte\brief.txt"). False when the archive cannot be opened or listed, the tool is
// missing, or fortschritt was cancelled.
bool MitgliederLesen(const QString& archivNativ, const QStringList& mitglieder,
                     const MitgliedSenke& senke, Fortschritt* fortschritt = nullptr);
