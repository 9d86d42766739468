#pragma once

#include "fileops/operation_request.h"
#include "oberflaeche/job_dialog.h"
#include "platform/fortschritt.h"

#include <QElapsedTimer>

class HauptForm;
class QLabel;
class QProgressBar;
class QPushButton;
class ZipText;
struct TestErgebnis;

// The archive test window "Fortschritt": tests one archive (ZIP through the ZIP layer, RAR, ARJ
// and LZH through lsar, ACE by its CRCs) when it is first activated, shows what is being tested
// and closes itself when the test has ended. Damage is reported with the error icon; a good
// archive is confirmed. "&Abbrechen" (and Escape) stops a running test.
class ZipTesten : public JobDialog, public Fortschritt {
    Q_OBJECT
public:
    explicit ZipTesten(HauptForm& form);
    ~ZipTesten() override;

    // Chooses the archive: the search window's first item (of suchListe), the archive an archive
    // pane shows, or the active pane's current item. False when there is nothing to test.
    bool laden(const QList<OperationEintrag>& suchListe = {});
    // Tests an explicit archive (Windows-style path) instead.
    void archivSetzen(const QString& archiv);
    QString archiv() const { return m_archiv; }

    void zeile(int nummer, const QString& text) override;
    void maximum(qint64 wert) override;
    void wert(qint64 wert) override;
    bool abgebrochen() override;

    QString testText();
    qint64 balkenMaximum() const { return m_maximum; }
    qint64 balkenWert() const { return m_wert; }
    ZipText* zipText() const { return m_zipText; }
    QPushButton* abbrechenSchalter() const { return m_schalter; }

    // The report-line handler (public for the progress arithmetic's sake).
    void zipZeile(const QString& zeile);

    void reject() override;

protected:
    // The first activation runs the job and closes the window.
    void jobAusfuehren() override;

private:
    void pumpen();
    void anzeigen();
    void textBilden();
    void abbrechen();
    void ergebnisMelden(const TestErgebnis& ergebnis, bool zip);

    HauptForm& m_form;
    QString m_archiv;
    QLabel* m_textLabel;
    QProgressBar* m_balken;
    QPushButton* m_schalter;
    ZipText* m_zipText;
    bool m_abgebrochen = false;
    bool m_zipFehlerGemeldet = false;

    QString m_text;
    QString m_rohText;
    bool m_textNeu = false;
    qint64 m_maximum = 0;
    qint64 m_wert = 0;
    qint64 m_summe = 0;   // progress total
    qint64 m_prozent = 0; // percentage last reported for the current member
    bool m_geaendert = false;
    QElapsedTimer m_uhr;
    qint64 m_letztesPumpen = -1000;
    qint64 m_letztesZeichnen = -1000;
};

// Loads the test window for the active pane (or suchListe, the search window's items) and shows
// it (the test runs at once).
void ArchivTestenZeigen(HauptForm& form, const QList<OperationEintrag>& suchListe = {});
