#pragma once

#include "fileops/operation_liste.h"
#include "fileops/platz_zaehlen.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The free-space check before a copy or move: "Zählen..." counts what is about to be written,
// then "Speicherplatz prüfen" shows it beside the free space of the target's drive. It only
// informs; the user goes on or stops.

// Runs the check over eltern. anfrage is "Kopieren" or "UmbVer"; ersterPfad the first item's path
// (Windows-style, no folder mark), ziel the resolved target. True to go on, false when the user
// stopped the count, cancelled or closed the result window.
bool PlatzPruefen(QWidget* eltern, const OperationsAuswahl& auswahl, const QString& ersterPfad,
                  const QString& ziel, const QString& anfrage);

// "Speicherplatz prüfen": the count on the tab "Quelle", the target and its free space on "Ziel".
class PlatzPruefenDialog : public QDialog {
    Q_OBJECT
public:
    PlatzPruefenDialog(const OperationsAuswahl& auswahl, const PlatzZaehlung& zaehlung,
                       const QString& ersterPfad, const QString& ziel, QWidget* parent = nullptr);
    // "0" after "&Weiter", "1" after "&Abbrechen" or the close box.
    QString tag() const { return m_tag; }

    void done(int ergebnis) override;

private:
    QString m_tag = QStringLiteral("1");
};

// "Zählen...": counts on its first activation, then runs the result window. Its tag carries the
// request in ("Kopieren"/"UmbVer") and "Abbrechen" out when the user stopped.
class ZaehlenDialog : public QDialog {
    Q_OBJECT
public:
    ZaehlenDialog(const OperationsAuswahl& auswahl, const QString& ersterPfad, const QString& ziel,
                  const QString& anfrage, QWidget* parent = nullptr);
    QString tag() const { return m_tag; }
    bool stopGesetzt() const { return m_stop; }

    void reject() override;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zaehlen();

    OperationsAuswahl m_auswahl;
    QString m_ersterPfad;
    QString m_ziel;
    QString m_tag;
    bool m_gestartet = false;
    bool m_laeuft = false;
    bool m_stop = false;
};
