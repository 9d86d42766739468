#pragma once

#include "fileops/operation_request.h"

#include <QDialog>

class BefehlsFenster;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The unpack dialog "Dekomprimieren": unpacks a whole archive (ZIP, RAR, ACE, ARJ, LZH) or
// decodes a UU or Base64 file into a folder, through the progress window. laden() picks the
// archive from the active pane (or the search window's list) and refuses anything else; the
// work of "&Dekomprimieren" is callable without showing the dialog.
class EntPacken : public QDialog {
    Q_OBJECT
public:
    explicit EntPacken(BefehlsFenster& form);

    // Chooses the archive (while the search window hands items over: the first of suchListe)
    // and fills the targets. False (tag "Abbrechen") when the item is no archive of a known
    // type: the dialog is then not shown.
    bool laden(const QList<OperationEintrag>& suchListe = {});
    QString tag() const { return m_tag; }
    QString archiv() const { return m_archiv; }

    QComboBox* entpackenNach() const { return m_ziel; }
    QCheckBox* ordnerHerstellen() const { return m_ordner; }
    QLabel* archivText() const { return m_name; }

    // "&Dekomprimieren": checks and makes the target, remembers it, runs the job and refreshes
    // the panes; the dialog closes in any case.
    void dekomprimieren();

private:
    void ordnerSuchen();

    BefehlsFenster& m_form;
    QString m_tag;
    QString m_archiv;
    QLabel* m_name;
    QComboBox* m_ziel;
    QCheckBox* m_ordner;
    QPushButton* m_start;
};

// Loads the dialog for the active pane (or suchListe, the search window's items) and shows it
// modally (nothing when it refuses).
void EntpackenDialogZeigen(BefehlsFenster& form, const QList<OperationEintrag>& suchListe = {});
