#pragma once

#include "fileops/operation_liste.h"

#include <QDialog>
#include <QString>

class BefehlsFenster;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The pack dialog "Komprimieren": packs the active pane's selection (or the search window's list)
// into an archive of one of eight formats, through the progress window. laden() takes the items
// and proposes "Standart.<format>" in the other pane's folder; a change of format enables the
// options that format knows and swaps the target's extension; a typed target whose extension
// names another of the formats ("alt.lzh") is packed in that format. The work of "&Komprimieren"
// is callable without showing the dialog.
class Packen : public QDialog {
    Q_OBJECT
public:
    explicit Packen(BefehlsFenster& form);

    // The formats in list order; "LetzterPacker" is a position in it plus 1.
    static const QStringList& Formate();

    // Takes the items (suchListe while the search window hands them over) and fills the
    // controls. False (tag "Abbrechen") when nothing is selected: the dialog is then not shown.
    bool laden(const QList<OperationEintrag>& suchListe = {});
    QString tag() const { return m_tag; }

    QLabel* text1() const { return m_text1; }
    QComboBox* packenNach() const { return m_ziel; }
    QComboBox* packFormat() const { return m_format; }
    QCheckBox* sfxErstellen() const { return m_sfx; }
    QCheckBox* mitUnterOrdner() const { return m_unterOrdner; }
    QCheckBox* ganzerPfadSpeichern() const { return m_pfade; }
    QCheckBox* multiVolumeErstellen() const { return m_volumen; }
    QComboBox* volumeGroesse() const { return m_volumenGroesse; }
    QCheckBox* kommentarBenutzen() const { return m_kommentar; }
    QPlainTextEdit* kommentarText() const { return m_kommentarText; }

    // "&Komprimieren": resolves and checks the target, runs the job, remembers target and
    // format, refreshes the panes. The dialog stays open when the target is refused.
    void komprimieren();

private:
    void formatGewaehlt(int index);
    void sfxGeklickt(bool an);
    void ordnerSuchen();
    QString formatText() const;
    // Chooses the format the extension of ziel names, if any. False when that takes away an
    // option the user chose (the user is told, the dialog stays open).
    bool formatNachEndung(const QString& ziel);

    BefehlsFenster& m_form;
    QString m_tag;
    OperationsAuswahl m_auswahl;
    OperationHerkunft m_herkunft = OperationHerkunft::Pane;
    QTabWidget* m_seiten;
    QLabel* m_text1;
    QComboBox* m_ziel;
    QToolButton* m_suchen;
    QComboBox* m_format;
    QCheckBox* m_sfx;
    QCheckBox* m_unterOrdner;
    QCheckBox* m_pfade;
    QCheckBox* m_volumen;
    QComboBox* m_volumenGroesse;
    QCheckBox* m_kommentar;
    QPlainTextEdit* m_kommentarText;
    QPushButton* m_start;
};

// The target with its extension replaced by endung (without "."): in the last path component,
// the text after its last "." goes when there is one, then a trailing ".".
QString ZielEndungTauschen(const QString& ziel, const QString& endung);

// Loads the dialog for the active pane (or suchListe, the search window's items) and shows it
// modally (nothing when it refuses).
void PackenDialogZeigen(BefehlsFenster& form, const QList<OperationEintrag>& suchListe = {});

// The archive menu's "Archiv &reparieren" and "&SFX erstellen" on the active pane's item: the
// packer's own command where one exists, otherwise the reason why not.
void ArchivReparieren(BefehlsFenster& form);
void SfxErstellen(BefehlsFenster& form);
