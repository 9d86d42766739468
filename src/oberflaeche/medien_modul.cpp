/*
 * Plays music modules. ModulDekoder wraps a libopenmpt module loaded from memory and renders
 * interleaved 16-bit stereo frames. ModulQuelle is a read-only sequential QIODevice that a
 * QAudioSink pulls from, calling the decoder on each read. ModulWiedergabe owns the decoder, the
 * source and the sink, and shares the m_ende flag with the source: the source sets it when a
 * render yields nothing, and position, spielt and abspielen read it. oeffnen must succeed before
 * abspielen does anything, since the sink and source exist only after it.
 */
#include "oberflaeche/medien_modul.h"
#include "platform/native_datei.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <libopenmpt/libopenmpt.hpp>

#include <ostream>

namespace {

// libopenmpt keeps a reference to its log stream for the module's life: one silent stream for
// all of them.
std::ostream& StillesProtokoll() {
    // A stream built with a null buffer has badbit set, so everything written to it is discarded.
    static std::ostream still(nullptr);
    return still;
}

// One stereo frame is two 16-bit samples, 4 bytes.
constexpr int BytesProFrame = 2 * int(sizeof(qint16));

} // namespace

bool IstModulEndung(const QString& endung) {
    if (endung.isEmpty())
        return false;
    try {
        // The extension is lower-cased first, and an exception from the library counts as not
        // supported.
        return openmpt::is_extension_supported2(endung.toLower().toStdString());
    } catch (const std::exception&) {
        return false;
    }
}

// --- the decoder -------------------------------------------------------------------------------

ModulDekoder::ModulDekoder() = default;
ModulDekoder::~ModulDekoder() = default;

bool ModulDekoder::laden(const QByteArray& daten) {
    // The old module is dropped first, so an empty or unreadable input leaves nothing loaded.
    m_modul.reset();
    if (daten.isEmpty())
        return false;
    try {
        m_modul = std::make_unique<openmpt::module>(daten.constData(), std::size_t(daten.size()),
                                                    StillesProtokoll());
    } catch (const std::exception&) {
        m_modul.reset();
        return false;
    }
    return true;
}

qint64 ModulDekoder::laenge() const {
    // Seconds become milliseconds, rounded: 2.0006 s gives 2000.6 + 0.5, which truncates to 2001
    // ms. Without a module the length is 0.
    return m_modul ? qint64(m_modul->get_duration_seconds() * 1000.0 + 0.5) : 0;
}

qint64 ModulDekoder::position() const {
    // Truncated rather than rounded, then clamped to the range 0 to laenge().
    return m_modul ? qBound<qint64>(0, qint64(m_modul->get_position_seconds() * 1000.0), laenge())
                   : 0;
}

void ModulDekoder::setzePosition(qint64 ms) {
    if (m_modul)
        m_modul->set_position_seconds(double(qMax<qint64>(0, ms)) / 1000.0);
}

qsizetype ModulDekoder::rendern(qint16* ziel, qsizetype frames, int abtastrate) {
    if (!m_modul || frames <= 0)
        return 0;
    try {
        // Returns the number of frames written: fewer than asked near the end of the song and 0
        // after it. Exceptions also give 0.
        return qsizetype(m_modul->read_interleaved_stereo(abtastrate, std::size_t(frames), ziel));
    } catch (const std::exception&) {
        return 0;
    }
}

// --- the player --------------------------------------------------------------------------------

// What the sink pulls: the decoder's frames, nothing once the song has ended.
class ModulQuelle : public QIODevice {
public:
    explicit ModulQuelle(ModulWiedergabe& spieler) : m_spieler(spieler) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        // Reports a fixed 64 KiB plus whatever QIODevice itself buffers, so the sink keeps
        // reading. Once the song has ended it reports 0.
        return m_spieler.m_ende ? 0 : 64 * 1024 + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* daten, qint64 groesse) override {
        // Only whole frames are rendered. A request for 4098 bytes renders 1024 frames, which is
        // 4096 bytes.
        const qsizetype frames = qsizetype(groesse / BytesProFrame);
        if (frames == 0 || m_spieler.m_ende)
            return 0;
        const qsizetype gerendert = m_spieler.m_dekoder.rendern(reinterpret_cast<qint16*>(daten),
                                                                frames, m_spieler.m_abtastrate);
        // An empty render marks the end. From then on reads return 0 until setzePosition clears
        // m_ende or a new open resets it.
        if (gerendert == 0)
            m_spieler.m_ende = true;
        return qint64(gerendert) * BytesProFrame;
    }
    // The device is read-only, so writes are refused with -1.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    ModulWiedergabe& m_spieler;
};

ModulWiedergabe::ModulWiedergabe() = default;

ModulWiedergabe::~ModulWiedergabe() {
    // The sink is stopped and released here, before the source it reads from and the decoder are
    // destroyed.
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
}

int ModulWiedergabe::oeffnen(const QString& nativerPfad) {
    NativeDatei datei(nativerPfad);
    // A path that is not native and a file that will not open both count as not found.
    if (!IstNativeDatei(nativerPfad) || !datei.open(QIODevice::ReadOnly))
        return MedienFehlerDateiNichtGefunden;
    // The size is checked before readAll, so files over 64 MiB are never read into memory.
    if (datei.size() > GroessteDatei || !m_dekoder.laden(datei.readAll()))
        return MedienFehlerUngueltigeDatei;

    const QAudioDevice geraet = QMediaDevices::defaultAudioOutput();
    if (geraet.isNull())
        return MedienFehlerKeinGeraet;
    QAudioFormat format;
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    const int bevorzugt = geraet.preferredFormat().sampleRate();
    // The device's preferred rate is used when it lies between 8000 and 192000 Hz. Any other
    // value, such as 0, falls back to 48000.
    m_abtastrate = bevorzugt >= 8000 && bevorzugt <= 192000 ? bevorzugt : 48000;
    format.setSampleRate(m_abtastrate);
    if (!geraet.isFormatSupported(format))
        return MedienFehlerKeinGeraet;
    // Each successful open replaces the sink, and the source is rebuilt along with it.
    m_sink = std::make_unique<QAudioSink>(geraet, format);
    m_quelle = std::make_unique<ModulQuelle>(*this);
    m_ende = false;
    return MedienOk;
}

void ModulWiedergabe::abspielen() {
    // At the end nothing is left to play until the position is put back.
    if (!m_sink || m_ende || spielt())
        return;
    // Pull mode: the sink reads from the source on its own schedule.
    m_sink->start(m_quelle.get());
}

void ModulWiedergabe::anhalten() {
    // Stopping drops what the sink still holds; the decoder keeps its place.
    if (m_sink)
        m_sink->stop();
}

void ModulWiedergabe::setzePosition(qint64 ms) {
    m_dekoder.setzePosition(ms);
    // Marks the song as ended only for a seek to or past a known length. With a length of 90000, a
    // seek to 90000 ends it; a length of 0 never does.
    m_ende = ms >= laenge() && laenge() > 0;
}

qint64 ModulWiedergabe::laenge() const {
    return m_dekoder.laenge();
}

qint64 ModulWiedergabe::position() const {
    // The length only once the end is reached, so that "position equals length" means "ended".
    if (m_ende)
        return laenge();
    // Before the end the reported position stays at most length - 1, for example 89999 of 90000,
    // so only m_ende yields equality.
    return qBound<qint64>(0, m_dekoder.position(), qMax<qint64>(0, laenge() - 1));
}

bool ModulWiedergabe::spielt() const {
    // The idle state also counts as playing, since the sink goes idle while its source momentarily
    // has no data.
    return m_sink && !m_ende &&
           (m_sink->state() == QAudio::ActiveState || m_sink->state() == QAudio::IdleState);
}
