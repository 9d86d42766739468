#pragma once

#include "platform/netz_laufwerke.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Netzlaufwerk verbinden": a free letter (the last one first) and the share's address, from a
// history of the addresses connected before. "Fertig stellen" connects through the network
// service, asking for name and password when the server wants them (never stored); the share's
// folder gets the chosen letter and the dialog closes. A failure is told and the dialog stays;
// "Abbrechen" stops a connection under way.
class NetzlaufwerkVerbinden : public QDialog {
    Q_OBJECT
public:
    explicit NetzlaufwerkVerbinden(QWidget* parent = nullptr);

    QComboBox* laufwerke() const { return m_laufwerk; }
    QComboBox* adresse() const { return m_adresse; }
    QPushButton* fertig() const { return m_fertig; }
    // The letter the share got and the native folder the address named, once connected.
    QChar verbundenerBuchstabe() const { return m_verbunden; }
    QString verbundenerOrdner() const { return m_ordner; }

    void reject() override;

private:
    void verbinden();
    void ergebnis(const Ergebnis<QString>& ordner, QChar buchstabe, const QString& adresse);
    void beschaeftigt(bool ja);

    QComboBox* m_laufwerk = nullptr;
    QComboBox* m_adresse = nullptr;
    QLabel* m_stand = nullptr;
    QPushButton* m_fertig = nullptr;
    bool m_laeuft = false;
    bool m_schliessen = false;
    QChar m_verbunden;
    QString m_ordner;
};

// "Netzlaufwerk trennen": the connected network drives (letter and address); "OK" disconnects the
// chosen ones one after the other, a failure is told and the rest go on.
class NetzlaufwerkTrennen : public QDialog {
    Q_OBJECT
public:
    NetzlaufwerkTrennen(const QList<NetzLaufwerk>& laufwerke, QWidget* parent = nullptr);

    QTreeWidget* liste() const { return m_liste; }

private:
    void trennen();
    void naechstes(QList<NetzLaufwerk> offen);

    QList<NetzLaufwerk> m_laufwerke;
    QTreeWidget* m_liste = nullptr;
    QPushButton* m_ok = nullptr;
};

// The server's questions, asked over parent: name, domain and password (or anonymous), and a
// question with its own answers (-1 when cancelled).
std::optional<NetzAnmeldung> NetzAnmeldungErfragen(const NetzAnmeldeFrage& frage,
                                                   const QString& adresse, QWidget* parent);
int NetzAuswahlErfragen(const QString& meldung, const QStringList& antworten, QWidget* parent);
