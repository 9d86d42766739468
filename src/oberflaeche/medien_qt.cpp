/*
 * Plays files through QMediaPlayer with a QAudioOutput. oeffnen blocks in a local event loop, with
 * user input excluded, until the player reports the medium loaded or invalid, reports an error, or
 * the wait time runs out; the temporary connections are removed afterwards. m_ende is set by
 * EndOfMedia and by seeks to the length, and it governs abspielen, position and spielt.
 */
#include "oberflaeche/medien_qt.h"

#include "platform/native_datei.h"
#include "platform/native_namen.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

#include <unistd.h>

QtMedienWiedergabe::QtMedienWiedergabe()
    : m_spieler(std::make_unique<QMediaPlayer>()), m_ausgabe(std::make_unique<QAudioOutput>()) {
    m_spieler->setAudioOutput(m_ausgabe.get());
    connect(m_spieler.get(), &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                // EndOfMedia sets m_ende. Only oeffnen and setzePosition clear it again.
                if (status == QMediaPlayer::EndOfMedia)
                    m_ende = true;
            });
}

QtMedienWiedergabe::~QtMedienWiedergabe() {
    m_spieler->stop();
    // The video output is detached before the player is destroyed.
    m_spieler->setVideoOutput(nullptr);
}

int QtMedienWiedergabe::oeffnen(const QString& nativerPfad) {
    // The process must be able to read the file, checked on the path's native bytes, before the
    // player is given it.
    if (!IstNativeDatei(nativerPfad) || ::access(NativBytes(nativerPfad).constData(), R_OK) != 0)
        return MedienFehlerDateiNichtGefunden;

    QEventLoop warten;
    // Stays an error unless a loaded or buffered status arrives, so a timeout also fails.
    int ergebnis = MedienFehlerUngueltigeDatei;
    const auto status = [&](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia) {
            ergebnis = MedienOk;
            warten.quit();
        } else if (s == QMediaPlayer::InvalidMedia) {
            warten.quit();
        }
    };
    // The loop object is the context of these connections, and they are also removed explicitly
    // once the wait is over.
    const auto a = connect(m_spieler.get(), &QMediaPlayer::mediaStatusChanged, &warten, status);
    const auto b = connect(m_spieler.get(), &QMediaPlayer::errorOccurred, &warten,
                           [&warten] { warten.quit(); });
    // Limits the wait to OeffnenWartezeitMs (5000 ms). The timer can only fire while the loop
    // runs.
    QTimer::singleShot(OeffnenWartezeitMs, &warten, &QEventLoop::quit);
    m_spieler->setSource(NativeUrl(nativerPfad));
    // The status can already be settled when setSource returns. Then the loop is skipped: at once
    // for a loaded medium, and with the error result for an invalid one or an error.
    if (m_spieler->mediaStatus() == QMediaPlayer::LoadedMedia)
        ergebnis = MedienOk;
    else if (m_spieler->mediaStatus() != QMediaPlayer::InvalidMedia &&
             m_spieler->error() == QMediaPlayer::NoError)
        warten.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(a);
    disconnect(b);
    // The error is checked again even after a loaded status. The source is cleared so that a
    // failed file is not kept.
    if (ergebnis != MedienOk || m_spieler->error() != QMediaPlayer::NoError) {
        m_spieler->setSource({});
        return MedienFehlerUngueltigeDatei;
    }
    m_ende = false;
    return MedienOk;
}

void QtMedienWiedergabe::abspielen() {
    // At the end nothing is left to play until the position is put back.
    if (!m_ende)
        m_spieler->play();
}

void QtMedienWiedergabe::anhalten() {
    m_spieler->pause();
}

void QtMedienWiedergabe::setzePosition(qint64 ms) {
    // The flag is set before seeking: with a length of 60000, a seek to 60000 marks the end, while
    // an unknown length of 0 never does.
    m_ende = ms >= laenge() && laenge() > 0;
    m_spieler->setPosition(ms);
}

qint64 QtMedienWiedergabe::laenge() const {
    // Negative durations are reported as 0.
    return qMax<qint64>(0, m_spieler->duration());
}

qint64 QtMedienWiedergabe::position() const {
    // The length only once the end is reached, so that "position equals length" means "ended"
    // even while the last buffer is still playing.
    if (m_ende)
        return laenge();
    // Before the end the position stays at most length - 1, so only m_ende makes it equal to the
    // length.
    return qBound<qint64>(0, m_spieler->position(), qMax<qint64>(0, laenge() - 1));
}

bool QtMedienWiedergabe::spielt() const {
    return !m_ende && m_spieler->playbackState() == QMediaPlayer::PlayingState;
}

QSize QtMedienWiedergabe::bildGroesse() const {
    if (!m_spieler->hasVideo())
        return {};
    const QSize groesse = m_spieler->metaData().value(QMediaMetaData::Resolution).toSize();
    // A video without resolution metadata is given 320x240.
    return groesse.isValid() ? groesse : QSize(320, 240);
}

void QtMedienWiedergabe::setzeVideoFenster(QWidget* fenster) {
    // qobject_cast gives null for any widget that is not a QVideoWidget, and null clears the video
    // output.
    m_spieler->setVideoOutput(qobject_cast<QVideoWidget*>(fenster));
}
