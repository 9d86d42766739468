#pragma once

#include "fileops/attribute_aendern.h"
#include "jobs/datei_trennen.h"
#include "oberflaeche/gedrosselter_fortschritt.h"
#include "oberflaeche/job_dialog.h"
#include "registry/registry_kopieren.h"

#include <QPointer>

class AddUnzip;
class AddZip;
class BeschaeftigtAnzeige;
class HauptForm;
class QLabel;
class QProgressBar;
class QPushButton;
class ZipText;
struct OperationRequest;

// The modal progress window of every long job that is not a plain file batch: packing and
// unpacking, deleting archive members, UU and Base64, picture conversion, registry copy and move.
// laden() prepares the job of the request's kind and may refuse it; the first activation of the
// shown window runs the job once, then the window closes itself. Cancel ("Abbrechen", Escape, the
// close box) only sets flags; the job stops at its next poll.
//
// The job reports through the Fortschritt interface, throttled by GedrosselterFortschritt, so
// progress costs the job nothing.
class FortSchrittAnzeige : public JobDialog, public GedrosselterFortschritt {
    Q_OBJECT
public:
    // form may be null (the pack preparation then knows no active pane).
    FortSchrittAnzeige(HauptForm* form, OperationRequest& anfrage, QWidget* parent = nullptr);
    ~FortSchrittAnzeige() override;

    // The preparation by kind. False when the job must not start; tag() then reads "Abbrechen"
    // and nothing has been written.
    bool laden();
    QString tag() const { return m_tag; }

    // The cancel button's work.
    void abbrechen();

    // A job stops as well when the request was cancelled by a failing step.
    bool abgebrochen() override;

    // What tests and the ZIP jobs look at.
    ZipText* zipText() const { return m_zipText; }
    QPushButton* abbrechenSchalter() const { return m_schalter; }

    void reject() override;

protected:
    // The first activation runs the job and closes the window.
    void jobAusfuehren() override;
    void closeEvent(QCloseEvent* ereignis) override;
    // The two lines of the ZIP layer's last report, made when they are drawn.
    void zeilenBilden() override;

private:
    enum class Job {
        Keiner,
        Entpacken,
        EntpackenUmbVer,
        ZipLoeschen,
        ArjLoeschen,
        ZipPacken,
        ExternPacken,
        UuKodieren,
        UuDekodieren,
        B64Kodieren,
        B64Dekodieren,
        Konvertieren,
        Trennen,
        Zusammen,
        Registry,
        Attribute,
        Angleichen,
    };

    void zentrieren();
    void ablehnen();
    void zipZeile(const QString& zeile);
    void ausfuehren();

    // Preparations (fortschritt_anzeige_vorbereiten.cpp).
    bool entpackenVorbereiten();
    bool loeschenVorbereiten();
    bool packenVorbereiten();
    bool externPackenVorbereiten();
    bool kodierenVorbereiten(bool base64);
    bool dekodierenVorbereiten(bool base64);
    bool dekodierZielPruefen(const QString& eingabe, bool base64);
    // Registry copy and move (fortschritt_anzeige_registry.cpp).
    bool registryVorbereiten();
    void registryLaufen();

    // Jobs (fortschritt_anzeige_jobs.cpp).
    bool entpackenLaufen();
    bool zipLoeschenLaufen();
    // genau: the members to delete; without it the request's selection is looked up.
    bool arjLoeschenLaufen(const QStringList* genau = nullptr);
    void zipPackenLaufen();
    // Packing through a packer program (fortschritt_anzeige_packen.cpp).
    void externPackenLaufen();
    void kodierenLaufen();
    void konvertierenLaufen();
    void meldungenZeigen(const QStringList& meldungen, const QString& titel);

    // Split and join (fortschritt_anzeige_trennen.cpp).
    bool trennenVorbereiten();
    bool zusammenVorbereiten();
    void trennenLaufen();

    // Attributes and times (fortschritt_anzeige_attribute.cpp).
    bool attributeVorbereiten();
    void attributeLaufen();
    // Synchronising one folder into another (fortschritt_anzeige_angleichen.cpp).
    bool angleichenVorbereiten();
    void angleichenLaufen();

    HauptForm* m_form;
    OperationRequest& m_anfrage;
    QString m_tag;
    Job m_job = Job::Keiner;

    BeschaeftigtAnzeige* m_animation = nullptr;
    QLabel* m_zeilen[2];
    QProgressBar* m_balken;
    QPushButton* m_schalter;
    ZipText* m_zipText;

    // The ZIP jobs under way (for the cancel button).
    AddUnzip* m_unzip = nullptr;
    AddZip* m_zip = nullptr;

    // The ZIP job's prepared options.
    QString m_zipSpecs;
    // The members the last extraction wrote completely (shown form).
    QStringList m_entpackt;
    int m_kompression = 2;
    int m_struktur = 0;
    QString m_relativZu;
    // The last member the ZIP layer reported, and the folder named for top-level members.
    int m_zipCode = 0;
    QString m_zipMitglied;
    bool m_zipNeu = false;
    QString m_zielName;

    // The prepared split or join.
    TrennAuftrag m_trennen;
    ZusammenAuftrag m_zusammen;
    // The prepared registry copy or move.
    RegistryAuftrag m_registry;
    // The prepared attribute change.
    AttributAuftrag m_attribute;
    // The folders of a synchronisation, native.
    QString m_angleichenQuelle;
    QString m_angleichenZiel;
};
