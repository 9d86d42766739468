/*
 * Decompresses one file on a thread of its own and passes its bytes to a reader in pieces. The
 * constructor starts laufen, which opens the file with libarchive's raw format so that the
 * decompressed stream is a single entry. laufen gathers blocks into pieces of at least 256 KiB and
 * queues them, blocking while 16 are waiting. naechstes takes pieces from the front and returns
 * empty at the end; bisEnde drains the rest and returns the error. One mutex and one condition
 * variable serve both directions, so every change notifies all waiters.
 */
#include "archives/libarchiv_strom.h"

#include "platform/native_namen.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

// Pieces are gathered to this size before they are handed over: fewer hand-overs.
constexpr qsizetype StueckGroesse = 256 * 1024;
// Pieces waiting at most.
constexpr size_t Wartende = 16;

} // namespace

EntpackterStrom::EntpackterStrom(const QString& dateiNativ)
    : m_faden(&EntpackterStrom::laufen, this, NativBytes(dateiNativ)) {}

// m_stoppen is set under the lock so that a producer waiting for room sees it; a producer still
// reading stops at its next hand-over, and join waits for that.
EntpackterStrom::~EntpackterStrom() {
    {
        const std::lock_guard<std::mutex> sperre(m_sperre);
        m_stoppen = true;
    }
    m_bedingung.notify_all();
    m_faden.join();
}

void EntpackterStrom::laufen(QByteArray pfad) {
    std::unique_ptr<archive, int (*)(archive*)> a(archive_read_new(), archive_read_free);
    archive_read_support_filter_all(a.get());
    archive_read_support_format_raw(a.get());
    archive_entry* eintrag = nullptr;
    QString fehler;
    QByteArray stueck;
    // Hands a piece over; false when the reader wants no more.
    auto abgeben = [this](QByteArray s) {
        std::unique_lock<std::mutex> sperre(m_sperre);
        // With 16 pieces waiting, decompression pauses until the reader takes one, so the queue
        // holds at most 16 pieces.
        m_bedingung.wait(sperre, [this] { return m_stoppen || m_stuecke.size() < Wartende; });
        if (m_stoppen)
            return false;
        m_stuecke.push_back(std::move(s));
        sperre.unlock();
        m_bedingung.notify_all();
        return true;
    };
    if (archive_read_open_filename(a.get(), pfad.constData(), 1 << 17) != ARCHIVE_OK ||
        archive_read_next_header(a.get(), &eintrag) != ARCHIVE_OK) {
        const char* text = archive_error_string(a.get());
        fehler = text ? QString::fromUtf8(text) : QStringLiteral("unbekannter Fehler");
    } else {
        for (;;) {
            const void* block = nullptr;
            size_t groesse = 0;
            la_int64_t stelle = 0;
            const int r = archive_read_data_block(a.get(), &block, &groesse, &stelle);
            if (r == ARCHIVE_EOF)
                break;
            if (r < ARCHIVE_WARN) {
                const char* text = archive_error_string(a.get());
                fehler = text ? QString::fromUtf8(text) : QStringLiteral("unbekannter Fehler");
                break;
            }
            // Reserving the target size plus this block lets the piece reach its hand-over without
            // reallocating: four 64 KiB blocks make one piece.
            if (stueck.isEmpty())
                stueck.reserve(StueckGroesse + qsizetype(groesse));
            stueck.append(static_cast<const char*>(block), qsizetype(groesse));
            // A refused hand-over means the destructor is stopping, so laufen returns without
            // marking the end.
            if (stueck.size() >= StueckGroesse && !abgeben(std::exchange(stueck, {})))
                return;
        }
    }
    if (!stueck.isEmpty() && !abgeben(std::move(stueck)))
        return;
    {
        // The end and any error are published only after the last piece is queued, so an empty
        // naechstes() means every piece has been taken.
        const std::lock_guard<std::mutex> sperre(m_sperre);
        m_fehler = fehler;
        m_fertig = true;
    }
    m_bedingung.notify_all();
}

QByteArray EntpackterStrom::naechstes() {
    std::unique_lock<std::mutex> sperre(m_sperre);
    m_bedingung.wait(sperre, [this] { return m_fertig || !m_stuecke.empty(); });
    if (m_stuecke.empty())
        return {};
    QByteArray s = std::move(m_stuecke.front());
    m_stuecke.pop_front();
    sperre.unlock();
    m_bedingung.notify_all();
    return s;
}

QString EntpackterStrom::bisEnde() {
    while (!naechstes().isEmpty()) {
    }
    return fehler();
}

QString EntpackterStrom::fehler() {
    const std::lock_guard<std::mutex> sperre(m_sperre);
    return m_fehler;
}
