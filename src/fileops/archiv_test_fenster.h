#pragma once

#include "fileops/operation_request.h"
#include "oberflaeche/gedrosselter_fortschritt.h"
#include "oberflaeche/job_dialog.h"

class BefehlsFenster;
class QLabel;
class QProgressBar;
class QPushButton;
class ZipText;
struct TestErgebnis;

// The archive test window "Fortschritt": tests one archive (ZIP through the ZIP layer, RAR, ARJ
// and LZH through lsar, ACE by its CRCs) when it is first activated, shows what is being tested
// and closes itself when the test has ended. Damage is reported with the error icon; a good
// archive is confirmed. "&Abbrechen" (and Escape) stops a running test.
class ZipTesten : public JobDialog, public GedrosselterFortschritt {
    Q_OBJECT
public:
    explicit ZipTesten(BefehlsFenster& form);
    ~ZipTesten() override;

    // Chooses the archive: the search window's first item (of suchListe), the archive an archive
    // pane shows, or the active pane's current item. False when there is nothing to test.
    bool laden(const QList<OperationEintrag>& suchListe = {});
    // Tests an explicit archive (Windows-style path) instead.
    void archivSetzen(const QString& archiv);
    QString archiv() const { return m_archiv; }

    // Only line 0 is shown (as a title).
    void zeile(int nummer, const QString& text) override;

    QString testText();
    ZipText* zipText() const { return m_zipText; }
    QPushButton* abbrechenSchalter() const { return m_schalter; }

    // The report-line handler (public for the progress arithmetic's sake).
    void zipZeile(const QString& zeile);

    void reject() override;

protected:
    // The first activation runs the job and closes the window.
    void jobAusfuehren() override;
    void zeilenBilden() override;

private:
    void abbrechen();
    void ergebnisMelden(const TestErgebnis& ergebnis, bool zip);

    BefehlsFenster& m_form;
    QString m_archiv;
    QLabel* m_textLabel;
    QProgressBar* m_balken;
    QPushButton* m_schalter;
    ZipText* m_zipText;
    bool m_zipFehlerGemeldet = false;

    QString m_rohText;
    bool m_textNeu = false;
    qint64 m_summe = 0;   // progress total
    qint64 m_prozent = 0; // percentage last reported for the current member
};

// Loads the test window for the active pane (or suchListe, the search window's items) and shows
// it (the test runs at once).
void ArchivTestenZeigen(BefehlsFenster& form, const QList<OperationEintrag>& suchListe = {});
