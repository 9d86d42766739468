#pragma once

#include "viewer/pane_wahl.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <memory>

// One file member as the archive list shows it, before the display rules (proper case, KB, the
// attribute letters) are applied.
struct ArchivMitglied {
    QString ordner; // as shown: "\texte" for ZIP, "texte" for RAR and ACE, empty at the top
    QString name;
    qint64 groesse = 0;
    qint64 gepackt = 0;
    int prozent = 0;      // the saving in percent, never below 0
    QString datum;        // "07.03.1999 14:05"
    qint64 attribute = 0; // the number the archive gives; the list maps it (above 300: none)
};

// What one listing brought: the members in the archive's order, and for ZIP the code the ZIP
// layer ended with (0 fine; 1-3, 4, 9, 11, 51 have messages). RAR and ACE report nothing: what
// could be read is listed.
struct ArchivListe {
    QList<ArchivMitglied> mitglieder;
    int zipFehler = 0;
};

// The readers the archive list pane uses. The real one goes through the ZIP layer and the RAR and
// ACE readers; tests give their own.
class ArchivLeser {
public:
    virtual ~ArchivLeser();
    // Lists the file members (folder entries left out) of the archive at the native path.
    virtual ArchivListe listen(ArchivArt art, const QString& nativerPfad) = 0;
};

// The saving of a packed member in percent: 100 - packed * 100 / size, rounded, never below 0;
// an empty member saves 0 %.
int ArchivProzent(qint64 groesse, qint64 gepackt);

// A report line of the ZIP layer's list job as a member: code 21 lines that are no folder entries
// (a folder field ending in "\" or an empty name). The folder is shown with a leading "\".
bool ZipZeileAlsMitglied(QStringView zeile, ArchivMitglied& mitglied);

// The list job's date and time fields ("1999-03-07", "14:05:32") in the form of the lists
// ("07.03.1999 14:05"); fields of another form are shown as they came, joined by a blank.
QString ZipDatumText(QStringView datum, QStringView zeit);

// The ZIP layer, the RAR reader and the ACE reader.
std::unique_ptr<ArchivLeser> StandardArchivLeser();
