#pragma once

#include "oberflaeche/medien_wiedergabe.h"

#include <QByteArray>
#include <QObject>

#include <memory>

class QAudioSink;
class QIODevice;

namespace openmpt {
class module;
}

// Music modules (".mod", ".s3m", ".xm", ".it" and the other formats libopenmpt reads) play
// through libopenmpt, which renders them to PCM, and a QAudioSink that takes the PCM to the sound
// output. The decoder needs no device, so tests render modules without one; the player opens the
// machine's default sound output and fails at once, with MedienFehlerKeinGeraet, where there is
// none (no sound card, no sound server), never waiting for one.

// True for the extensions (small letters, no dot) libopenmpt reads.
bool IstModulEndung(const QString& endung);

// One module rendered to 16-bit stereo PCM. Times are milliseconds. It plays the song once.
class ModulDekoder {
public:
    ModulDekoder();
    ~ModulDekoder();
    ModulDekoder(const ModulDekoder&) = delete;
    ModulDekoder& operator=(const ModulDekoder&) = delete;

    // Reads the module from its bytes; false (and nothing loaded) when libopenmpt cannot read
    // them. What libopenmpt would log goes nowhere.
    bool laden(const QByteArray& daten);
    bool geladen() const { return m_modul != nullptr; }
    qint64 laenge() const;
    qint64 position() const;
    void setzePosition(qint64 ms);
    // Renders at most `frames` frames (left and right sample interleaved) at `abtastrate` into
    // ziel and returns how many it wrote; 0 once the song has ended.
    qsizetype rendern(qint16* ziel, qsizetype frames, int abtastrate);

private:
    std::unique_ptr<openmpt::module> m_modul;
};

// The module player behind the media commands. The sink pulls the PCM from the decoder on the
// window thread. "Ended" means the decoder has rendered the song's last frame.
class ModulWiedergabe : public QObject, public MedienWiedergabe {
    Q_OBJECT
public:
    ModulWiedergabe();
    ~ModulWiedergabe() override;

    // MedienFehlerDateiNichtGefunden, MedienFehlerUngueltigeDatei (not a module libopenmpt
    // reads, or larger than GroessteDatei), MedienFehlerKeinGeraet (no sound output) or 0.
    int oeffnen(const QString& nativerPfad) override;
    void abspielen() override;
    void anhalten() override;
    void setzePosition(qint64 ms) override;
    qint64 laenge() const override;
    qint64 position() const override;
    bool spielt() const override;
    QSize bildGroesse() const override { return {}; }
    void setzeVideoFenster(QWidget*) override {}

    // Modules are small; a larger file is not read into memory.
    static constexpr qint64 GroessteDatei = 64 * 1024 * 1024;

private:
    friend class ModulQuelle;
    ModulDekoder m_dekoder;
    std::unique_ptr<QIODevice> m_quelle;
    std::unique_ptr<QAudioSink> m_sink;
    int m_abtastrate = 48000;
    bool m_ende = false;
};
