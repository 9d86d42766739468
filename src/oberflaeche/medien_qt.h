#pragma once

#include "oberflaeche/medien_wiedergabe.h"

#include <QObject>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

// The real player: Qt Multimedia (GStreamer on Linux). The file is handed over as a local URL,
// never through a text that something parses again. Opening waits (at most a few seconds, with
// the event loop running) until the medium is loaded and its length known, as the programs expect
// of an open command.
class QtMedienWiedergabe : public QObject, public MedienWiedergabe {
    Q_OBJECT
public:
    QtMedienWiedergabe();
    ~QtMedienWiedergabe() override;

    int oeffnen(const QString& nativerPfad) override;
    void abspielen() override;
    void anhalten() override;
    void setzePosition(qint64 ms) override;
    qint64 laenge() const override;
    qint64 position() const override;
    bool spielt() const override;
    QSize bildGroesse() const override;
    void setzeVideoFenster(QWidget* fenster) override;

    // How long opening waits for the medium.
    static constexpr int OeffnenWartezeitMs = 5000;

private:
    std::unique_ptr<QMediaPlayer> m_spieler;
    std::unique_ptr<QAudioOutput> m_ausgabe;
    bool m_ende = false;
};
