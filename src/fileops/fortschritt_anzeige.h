#pragma once

#include "fileops/vorgang.h"
#include "oberflaeche/gedrosselter_fortschritt.h"
#include "oberflaeche/job_dialog.h"

#include <memory>

class BeschaeftigtAnzeige;
class BefehlsFenster;
class QLabel;
class QProgressBar;
class QPushButton;
class ZipText;
struct OperationRequest;

// The modal progress window of every long job that is not a plain file batch: packing and
// unpacking, deleting archive members, UU and Base64, picture conversion, registry copy and move,
// split and join, attributes, synchronising. It runs whichever Vorgang the request's kind names:
// laden() has the job prepare itself, which may refuse; the first activation of the shown window
// runs the job once, then the window closes itself. Cancel ("Abbrechen", Escape, the close box)
// only sets flags; the job stops at its next poll.
//
// The job reports through the Fortschritt interface, throttled by GedrosselterFortschritt, so
// progress costs the job nothing.
class FortSchrittAnzeige : public JobDialog, public GedrosselterFortschritt, public VorgangFenster {
    Q_OBJECT
public:
    // form may be null (the pack preparation then knows no active pane).
    FortSchrittAnzeige(BefehlsFenster* form, OperationRequest& anfrage, QWidget* parent = nullptr);
    ~FortSchrittAnzeige() override;

    // The preparation by kind. False when the job must not start; tag() then reads "Abbrechen"
    // and nothing has been written.
    bool laden();
    QString tag() const { return m_tag; }

    // The cancel button's work.
    void abbrechen() override;

    // A job stops as well when the request was cancelled by a failing step.
    bool abgebrochen() override;

    // What tests and the ZIP jobs look at.
    ZipText* zipText() const override { return m_zipText; }
    QPushButton* abbrechenSchalter() const { return m_schalter; }

    void reject() override;

    // VorgangFenster
    OperationRequest& anfrage() override { return m_anfrage; }
    BefehlsFenster* form() override { return m_form; }
    QWidget* fenster() override { return this; }
    Fortschritt& fortschritt() override { return *this; }
    void zeileVorgeben(int nummer, const QString& text) override;
    void zipZeilenVorgeben(const QString& archiv, const QString& zielName,
                           bool packOrdner) override;
    void sofortZeichnen() override;

protected:
    // The first activation runs the job and closes the window.
    void jobAusfuehren() override;
    void closeEvent(QCloseEvent* ereignis) override;
    // The two lines of the ZIP layer's last report, made when they are drawn.
    void zeilenBilden() override;

private:
    void zentrieren();
    void ablehnen();
    void zipZeile(const QString& zeile);

    BefehlsFenster* m_form;
    OperationRequest& m_anfrage;
    QString m_tag;
    // The job being prepared or run; null when none is.
    std::unique_ptr<Vorgang> m_vorgang;

    BeschaeftigtAnzeige* m_animation = nullptr;
    QLabel* m_zeilen[2];
    QProgressBar* m_balken;
    QPushButton* m_schalter;
    ZipText* m_zipText;

    // The last member the ZIP layer reported and how it is shown: the archive, the folder named
    // for top-level members, whether packed members show their folder.
    int m_zipCode = 0;
    QString m_zipMitglied;
    bool m_zipNeu = false;
    QString m_zipArchiv;
    QString m_zielName;
    bool m_packOrdner = false;
};
