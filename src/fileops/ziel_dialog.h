#pragma once

#include "fileops/operation_liste.h"

#include <QDialog>
#include <QList>
#include <QString>

class BefehlsFenster;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolBar;

// What the copy and the move dialog share: the window (icon, "von:" and the item caption, the
// target field with the input history and the folder browser, the free-space box, three
// buttons), the load steps and the resolution of the typed target. The two dialogs differ in
// their texts and in what the start button does with the target.
class ZielDialog : public QDialog {
    Q_OBJECT
public:
    enum class Art { Kopieren, UmbVer };

    ZielDialog(BefehlsFenster& form, Art art);

    // Builds the request: the items of the active pane (or vorgabe: a drop's or the search
    // window's list, taken unchanged; herkunft says which), their caption, the source, the
    // proposed target (or ziel). False when the dialog refuses (a message may have been shown);
    // it must then not be shown.
    bool laden(const QList<OperationEintrag>* vorgabe = nullptr, const QString& ziel = {},
               OperationHerkunft herkunft = OperationHerkunft::Pane);
    bool abgelehnt() const { return m_abgelehnt; }

    // The start button; the confirmation-off path calls it without showing the dialog.
    virtual void starten() = 0;

    QComboBox* zielFeld() const { return m_ziel; }
    QCheckBox* platzAufZiel() const { return m_platz; }
    const OperationsAuswahl& auswahl() const { return m_auswahl; }
    // The resolved target of the last start (the target field's tag).
    QString aufgeloestesZiel() const { return m_zielTag; }

protected:
    void showEvent(QShowEvent* ereignis) override;

    // Steps shared by both start buttons. The target text t: trimmed, cut at a NUL; a leading
    // "\" on the first item's drive, a bare name in the first item's folder, a native path
    // mapped to its drive, a leading ":" dropped. Remembers it in the history and the box state
    // in "PlatzPrüfen". False (nothing to do) for an empty target.
    bool zielAufloesen(QString& t);
    // The target field's text, trimmed and cut at a NUL.
    QString zielEingabe() const;
    // Registry panes: the target relative to the pane's key unless it names a root; hands
    // art to the progress window and finishes.
    void registryZiel(VorgangArt art);
    // The first steps of both start buttons: a registry pane hands its kind to the progress
    // window; otherwise the target is resolved to t and its native path. False when the command
    // has ended here (finished, called off, or the dialog stays open for another target).
    bool zielVorbereiten(QString& t, QString& nativ);
    // True for the extensions of the archive types a copy or move packs into.
    static bool IstArchivEndung(const QString& e);
    // Hands the command to the progress window where it is no plain copy or move: unpacking
    // when the items come from an archive, packing or UU-encoding when the target t is an
    // archive or ".uue" file (datei: t counts as a file). True when the command was dealt with
    // here (finished or called off), false for a plain copy or move.
    bool archivArtUebergeben(const QString& t, bool datei);

    // The native path of t for the engine: the existing entry when t names one in another case
    // (never the single source itself), else t as written. Empty (message shown) when its drive
    // is not there.
    QString zielNativ(const QString& t);
    // The native paths of the items (folder marks removed). Empty (message shown) when one of
    // them lies on a drive that is not there.
    QStringList quellenNativ();

    // The archive the items come from ("" for files and folders, or a given list).
    QString archiv() const { return m_auswahl.archiv; }
    bool listeVorgegeben() const { return m_vorgegeben; }
    QString erstePfad() const { return m_erstePfad; }
    QString quelle() const { return m_quelle; }

    // Builds the request and runs it in the progress window; false when the window refused.
    bool fortschrittFenster(VorgangArt art, const QString& ziel,
                            const QList<OperationEintrag>& liste);
    // The free-space check when its box is ticked; false when the user stopped there.
    bool platzPruefenWennGewuenscht(const QString& ziel);
    // The end of a command that ran: hide, refresh both panes, run the activation, unload.
    void abschliessen();
    // The end of a command that was called off: nothing is refreshed.
    void abbrechen();
    // The message for several items or a folder onto one file.
    void nichtAufDateiMelden(const QString& t, const QString& titel);
    // "Beim erstellen des Ordner trat ein Fehler auf." for t.
    void ordnerFehlerMelden(const QString& t);

    QWidget* elternFenster();

    BefehlsFenster& m_form;
    Art m_art;

private:
    void hilfeZeigen();
    void ordnerSuchen();

    OperationsAuswahl m_auswahl;
    int m_pane = 1;
    bool m_vorgegeben = false;
    OperationHerkunft m_herkunft = OperationHerkunft::Pane;
    bool m_abgelehnt = false;
    QString m_quelle;    // Text(1)'s tag: the request's source
    QString m_erstePfad; // PlatzAufZiel's tag: the first item's path without folder mark
    QString m_zielTag;   // the target field's tag
    QLabel* m_text[3] = {};
    QLabel* m_icon = nullptr;
    QComboBox* m_ziel = nullptr;
    QToolBar* m_suchen = nullptr;
    QCheckBox* m_platz = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_abbrechen = nullptr;
    QPushButton* m_hilfe = nullptr;
};
