#pragma once

#include "oberflaeche/job_dialog.h"
#include "views/baum_liste.h"

class QIODevice;
class QLabel;

// The small window "Lese Verzeichnisstruktur:" with a counter of the folders found and
// "(ESC=Abbruch)": while it shows, it writes a folder's subfolder structure (BaumDrucken) into a
// file and closes itself when done. Escape stops the walk; the window then closes rejected and the
// file holds the lines written so far.
class VerzeichnisBaum : public JobDialog {
    Q_OBJECT
public:
    VerzeichnisBaum(const QString& ordner, QIODevice& ziel, QWidget* eltern = nullptr);

    const BaumErgebnis& ergebnis() const { return m_ergebnis; }
    // The counter as shown ("1.234").
    QString zaehler() const;
    // What Escape does: the walk stops at its next entry.
    void abbrechen() { m_abbrechen = true; }

protected:
    void jobAusfuehren() override;
    void reject() override;

private:
    class Anzeige;

    QString m_ordner;
    QIODevice& m_ziel;
    QLabel* m_zaehler = nullptr;
    BaumErgebnis m_ergebnis;
    bool m_laeuft = false;
    bool m_abbrechen = false;
};
