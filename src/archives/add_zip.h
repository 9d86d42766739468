#pragma once

#include "archives/zip_job.h"
#include "archives/zip_zeile.h"

#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <vector>

class Fortschritt;
class ZipText;
struct zip;

// The writing side of the ZIP layer: create, add, move into and delete from ZIP archives.
// Options are set first, then Run() runs the job (the addZIP call), reporting through the bound
// ZipText (codes 12, 18, 22, 255) and ending with GetLastError(). Method names are those of the
// calls (addZIP_SaveStructure -> SaveStructure). "On" is any value other than 0.
//
// The archive is written through a temporary file in its folder and replaced only when complete:
// a cancel or a failure leaves an existing archive as it was. A move deletes its source files
// only after the written archive was opened again and every added member read back with a good
// CRC and the size of its source.
class AddZip : public ZipJob {
public:
    AddZip();
    ~AddZip();

    // Reset: every option back to its default.
    void Reset();
    void Initialise() {}
    void SetParentWindowHandle(void*) {}

    void ArchiveName(const QString& archiv) { m_archiv = archiv; }
    // 0: file names only; 1: paths relative to SaveRelativeTo; 2: full paths without the drive.
    void SaveStructure(int art) { m_struktur = art; }
    void SaveRelativeTo(const QString& basis) { m_basis = basis; }
    void IncludeListFile(const QString& datei) { m_listDatei = datei; }
    // Bits of R (1), H (2), S (4), A (32) stored with each file.
    void SaveAttributes(int maske) { m_attributMaske = quint32(maske); }
    void View(int) {}
    // On: the job deletes the members Include names instead of adding files.
    void Delete(int an) { m_loeschen = an != 0; }
    // Self-extracting: the unzipsfx stub in front of a new archive, offsets adjusted so the file
    // is a ZIP from byte 0, executable. Split: the finished archive cut by Info-ZIP into
    // "name.z01" ... "name.zip", none larger than the span size or 65,536 bytes (the smallest
    // piece Info-ZIP makes), whichever is larger. Both build a new archive in a scratch file
    // beside the target and put the result into place only once it is complete; an existing
    // target is refused, and neither goes with a move. Adding to or deleting from an existing
    // self-extractor or split set keeps its form (see inSonderform).
    void BuildSFX(int an) { m_sfx = an != 0; }
    void Span(int an) { m_span = an != 0; }
    void SpanCreateImages(int) {}
    void SpanSizes(qint64 erste, qint64) { m_spanBytes = erste; }
    // 0 store, 1 fastest, 2 normal, 3 best (deflate 1, 6, 9); clamped.
    void SetCompressionLevel(int stufe) { m_stufe = stufe; }
    // The archive's temporary file lives in the archive's own folder (so it can be renamed into
    // place); another folder is accepted and not used.
    void SetTempDrive(const QString&) {}
    void IncludeHidden(int an) { m_versteckte = an != 0; }
    void IncludeSystem(int an) { m_system = an != 0; }
    void IncludeReadOnly(int an) { m_nurLesen = an != 0; }
    void IncludeArchive(int an) { m_archivBit = an != 0; }
    // Files to add ("|"-separated paths; "ordner\*.*" is every file of that folder, and a folder
    // entry for it), or members to delete (paths and masks as for AddUnzip::Include).
    void Include(const QString& specs) { m_include = specs; }
    // For Delete: the members to delete by exact name instead of Include (see ZipGenaueAuswahl):
    // a name holding "*", "?" or "|" takes only itself.
    void IncludeExact(const QStringList& mitglieder,
                      Qt::CaseSensitivity gross = Qt::CaseInsensitive) {
        m_genau = mitglieder;
        m_genauGross = gross;
        m_genauGesetzt = true;
    }
    void Move(int an) { m_verschieben = an != 0; }
    // The archive comment written with an add (UTF-8); empty keeps the archive's own.
    void Comment(const QString& text) { m_kommentar = text; }

    int Run();
    // Member names (shown form) added or deleted by the last job.
    const QStringList& Mitglieder() const { return m_mitglieder; }

private:
    struct Datei;
    int hinzufuegen();
    int loeschen();
    // Runs job (an add or a delete) on an existing self-extractor or split set: on a plain copy
    // beside it, which then gets the old stub in front again (offsets adjusted) or is cut into a
    // new set of pieces of the old size; the result replaces the old file or pieces only once it
    // is complete. A plain or new archive goes to job directly.
    int inSonderform(int (AddZip::*job)());
    // The self-extractor ziel (native) from stub and the plain archive zipDatei, offsets adjusted,
    // with the permissions rechte; false after a failure or a cancel (reported, ziel untouched).
    bool sfxSchreiben(const QByteArray& stub, const QString& zipDatei, const QString& ziel,
                      mode_t rechte);
    // After a move's archive is complete: every added file read back from the archive at
    // archivNativ, then the sources deleted (folders moved whole too, when empty).
    int quellenEntfernen(const QString& archivNativ);
    int sonderformSchreiben();
    // Writes and closes the changed archive, polling the cancel state; false after a failure or
    // a cancel (reported; the archive stays as it was and no member counts as done).
    bool schreiben(zip* za);
    // The self-extracting or split archive from the plain one written to zipDatei (native).
    int sfxOderStueckeSchreiben(const QString& zipDatei, const QString& ziel);

    QString m_archiv;
    QString m_basis;
    QString m_listDatei;
    QString m_include;
    QString m_kommentar;
    QStringList m_genau;
    Qt::CaseSensitivity m_genauGross = Qt::CaseInsensitive;
    bool m_genauGesetzt = false;
    int m_struktur = 0;
    quint32 m_attributMaske = 0;
    int m_stufe = 2;
    bool m_loeschen = false;
    bool m_sfx = false;
    bool m_span = false;
    qint64 m_spanBytes = 0;
    bool m_versteckte = true;
    bool m_system = true;
    bool m_nurLesen = true;
    bool m_archivBit = true;
    bool m_verschieben = false;
    QStringList m_mitglieder;
    // Files and whole folders the last add took, for a move that is finished later.
    std::vector<Datei> m_gepackt;
    QStringList m_gepackteOrdner;
    // Native paths that are never packed (the pieces of the archive being rewritten).
    QStringList m_nichtPacken;
    bool m_verschiebenAufgeschoben = false;
};
