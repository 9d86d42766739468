#pragma once

#include "panes/ordner_information.h"
#include "views/informations_panel.h"

#include <functional>

class QLabel;

// The folder information page OrdnerInformation: totals (folders, files, bytes, bytes on disk),
// the same for the files the other pane's filter lets through, and how many 1.44 MB and 1.20 MB
// disks the bytes fill. zaehlen() runs the count on the window thread, showing the totals after
// each folder and at most every ~40 ms letting the window run, and stops when abbrechen says so.
class OrdnerInformationSeite : public InformationsPanel {
    Q_OBJECT
public:
    explicit OrdnerInformationSeite(QWidget* eltern = nullptr);

    OrdnerInfoZaehlung zaehlen(const OrdnerInfoAuftrag& auftrag,
                               const std::function<bool()>& abbrechen);
    void zeigen(const OrdnerInfoZaehlung& z, bool filterAktiv);
    // Value labels Text(23) ... Text(31).
    QString wert(int nummer) const;

private:
    QList<QLabel*> m_werte; // 23 ... 31
};
