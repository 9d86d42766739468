#pragma once

#include "archives/entpack_ziel.h"
#include "archives/zip_job.h"
#include "archives/zip_zeile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Fortschritt;
class ZipMitgliedStrom;
class ZipText;

// The reading side of the ZIP layer: list, extract and test. Options are set first, then Run()
// runs the one job they describe (the addUNZIP call); the job reports through the bound ZipText,
// one line per change (codes 21, 14, 16, 22, 255), and ends with GetLastError(). Method names are
// those of the calls (addUNZIP_ArchiveName -> ArchiveName). "On" is any value other than 0.
//
// Every extracted member is checked first: drive letters, leading separators and ".." refuse it
// with a message naming it; links that could lead outside the target are refused; files are
// written under a temporary name and renamed into place when complete and checked (CRC).
class AddUnzip : public ZipJob {
public:
    AddUnzip();
    ~AddUnzip();

    // Reset: every option back to its default (no archive, no job, no include, abort off).
    void Reset();
    // Bind: nothing to load; kept for the call order.
    void Initialise() {}
    void SetParentWindowHandle(void*) {}
    // Asked with the native path of an existing file when Overwrite is 0 (no question: replace).
    void SetOverwriteQuestion(std::function<bool(const QString&)> frage) {
        m_frage = std::move(frage);
    }

    void ArchiveName(const QString& archiv) { m_archiv = archiv; }
    void View(int an) { m_view = an != 0; }
    void Test(int an) { m_test = an != 0; }
    // Members to extract ("|"-separated paths and masks); empty takes everything.
    void Include(const QString& specs) { m_include = specs; }
    // A file with one spec per line, added to Include.
    void IncludeListFile(const QString& datei) { m_listDatei = datei; }
    // On: members keep their stored folders below the target; off: file names only.
    void RestoreStructure(int an) { m_struktur = an != 0; }
    // Bits of R (1), H (2), S (4), A (32) given to extracted files; 0 gives none.
    void RestoreAttributes(int maske) { m_attributMaske = quint32(maske); }
    void ExtractTo(const QString& ordner) { m_ziel = ordner; }
    // 11: replace existing files without asking; 0 (default): ask, or replace when no question
    // is set; 1: never replace (skip).
    void Overwrite(int art) { m_overwrite = art; }

    // addUNZIP: runs the job; the result equals GetLastError().
    int Run();

    // Member paths (shown form) extracted completely, and the native files they became.
    const QStringList& Entpackt() const { return m_entpackt; }
    const QStringList& Dateien() const { return m_dateien; }
    // Member paths whose data failed the check in a test.
    const QStringList& Beschaedigt() const { return m_beschaedigt; }

private:
    struct Archiv;
    int listen(Archiv& a);
    // The listing from our own read of the central directory; false when that reader gave up
    // (then nothing was reported and libzip opens the archive).
    bool schnellListen(const QString& nativ);
    int testen(Archiv& a);
    // The test from our own read of the archive in memory; false when it gave up before reporting
    // anything (then libzip opens the archive, checking its consistency, and tests it).
    bool schnellTesten(const QString& nativ);
    enum class LeseEnde { Fertig, Abgebrochen, Beschaedigt, Gestoppt };
    // Reads an opened member to its end in blocks: block (when set) takes each, false stops;
    // zeile is told the bytes done whenever the percentage changes. A cancel is noted here,
    // damaged data are left to the caller (strom says what went wrong).
    LeseEnde mitgliedLesen(ZipMitgliedStrom& strom, std::vector<char>& puffer, qint64 groesse,
                           int& letzterProzent, const std::function<void(qint64, int)>& zeile,
                           const std::function<bool(const char*, qint64)>& block = {});
    // Reads an opened member to its end with progress lines; damaged data are noted.
    void mitgliedTesten(qint64 nummer, qint64 anzahl, const QString& pfad, qint64 groesse,
                        ZipMitgliedStrom& strom, std::vector<char>& puffer);
    struct EntpackMitglied;
    int entpacken(Archiv& a);
    // The extraction from our own read of the archive in memory (as schnellTesten reads it);
    // false when that reader gave up before anything was done (then libzip opens the archive).
    bool schnellEntpacken(const QString& nativ);
    // Extracts members 0 .. anzahl-1: holen describes member i (false: skip it), oeffnen opens
    // its data in strom (false: fehlerCode()/fehlerText() of strom say why not).
    int entpackenMit(qint64 anzahl, const std::function<bool(qint64, EntpackMitglied&)>& holen,
                     const std::function<bool(qint64, ZipMitgliedStrom&)>& oeffnen);

    std::function<bool(const QString&)> m_frage;
    QString m_archiv;
    QString m_include;
    QString m_listDatei;
    QString m_ziel;
    bool m_view = false;
    bool m_test = false;
    bool m_struktur = false;
    quint32 m_attributMaske = 0;
    int m_overwrite = 0;
    QStringList m_entpackt;
    QStringList m_dateien;
    QStringList m_beschaedigt;
};

// The shown form of a stored ZIP member name: "\" between folders, no leading separator.
QString ZipMitgliedPfad(const char* name);
// The code for a libzip error number (ZIP_ER_*).
int ZipCodeAusLibzip(int libzipFehler, int systemFehler = 0);
// Names the local time zone once for the process when TZ is unset (same zone, far cheaper time
// conversions in libzip); called by the ZIP jobs.
void ZeitzoneFestlegen();
// The German text of a code.
QString ZipFehlerText(int code);
