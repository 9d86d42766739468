#pragma once

#include "fileops/operation_liste.h"

#include <QDialog>

class BefehlsFenster;
class QLabel;
class QPushButton;

// The delete dialog "Löschen": files and folders go to the trash or away for good (setting
// "LöschenRückgängig"), archive members are removed by the progress window, a ".uue" archive is
// deleted as a whole file, registry keys and values are removed after a warning.
class LoeschenDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoeschenDialog(BefehlsFenster& form);

    // Builds the request from the active pane (or vorgabe). False when it refuses: the registry's
    // root keys (with a warning) or nothing selected; the dialog must then not be shown.
    bool laden(const QList<OperationEintrag>* vorgabe = nullptr);
    const OperationsAuswahl& auswahl() const { return m_auswahl; }

    // The "&Löschen" button; the confirmation-off path calls it without showing the dialog.
    void loeschen();

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void abschliessen();
    // Removes the selected registry values and keys of the active pane, going on past failures.
    void registryLoeschen();

    BefehlsFenster& m_form;
    OperationsAuswahl m_auswahl;
    int m_pane = 1;
    bool m_vorgegeben = false;
    QLabel* m_text[2] = {};
};
