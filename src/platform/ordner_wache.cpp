/*
 * Turns QFileSystemWatcher's per-folder change signals into debounced geaendert signals. Each
 * watched folder keeps the modification time of its last reading, a pause derived from the
 * reading's cost, and a due time on m_uhr. One single-shot timer is always set by planen to the
 * earliest due time. melden then reports only the due folders whose time stamp differs from the
 * one recorded.
 */
#include "platform/ordner_wache.h"

#include "platform/native_namen.h"

#include <algorithm>
#include <limits>
#include <sys/stat.h>

namespace {

// Bounds of the pause a change waits before it is reported: 0.3 s to 10 s.
constexpr int KleinstePauseMs = 300;
constexpr int GroesstePauseMs = 10000;

} // namespace

OrdnerWache::OrdnerWache(QObject* eltern) : QObject(eltern) {
    m_uhr.start();
    // planen restarts the timer for each next due time, so it must not repeat by itself.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &OrdnerWache::melden);
}

// The watcher is made on first use, so an OrdnerWache that never watches holds no inotify handle.
QFileSystemWatcher& OrdnerWache::wache() {
    if (!m_wache) {
        m_wache = std::make_unique<QFileSystemWatcher>();
        connect(m_wache.get(), &QFileSystemWatcher::directoryChanged, this,
                &OrdnerWache::ordnerGeaendert);
    }
    return *m_wache;
}

qint64 OrdnerWache::Zeitstempel(const QString& nativerOrdner) {
    struct stat st;
    if (::stat(NativBytes(nativerOrdner).constData(), &st) != 0)
        return -1;
    // Seconds and nanoseconds are combined into one count of nanoseconds, so a change within the
    // same second still differs.
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool OrdnerWache::beobachten(const QString& nativerOrdner, qint64 lesenMs, qint64 stand) {
    if (nativerOrdner.isEmpty())
        return false;
    // operator[] adds the folder or resets its entry when it is handed over again.
    Ordner& o = m_ordner[nativerOrdner];
    const qint64 jetzt = Zeitstempel(nativerOrdner);
    o.gelesen = stand == StandJetzt ? jetzt : stand;
    // The pause is three times the reading's cost, clamped. For example, 50 ms gives 300, 2000 ms
    // gives 6000, and 5000 ms gives 10000.
    o.pauseMs = int(std::clamp<qint64>(lesenMs * 3, KleinstePauseMs, GroesstePauseMs));
    o.faellig = -1;
    // A folder that is already watched is not added a second time.
    const bool beobachtet =
        wache().directories().contains(nativerOrdner) || wache().addPath(nativerOrdner);
    // Changed while it was read: the inotify event came before the reading ended.
    if (beobachtet && jetzt != o.gelesen)
        vormerken(o);
    planen();
    return beobachtet;
}

void OrdnerWache::vergessen(const QString& nativerOrdner) {
    // A folder that is not known is a no-op, and its timer plan stays unchanged.
    if (!m_ordner.remove(nativerOrdner))
        return;
    if (m_wache && m_wache->directories().contains(nativerOrdner))
        m_wache->removePath(nativerOrdner);
    planen();
}

void OrdnerWache::alleVergessen() {
    // Entries go first, so no report can come from a change already queued.
    m_ordner.clear();
    m_timer.stop();
    if (!m_wache)
        return;
    const QStringList ordner = m_wache->directories();
    if (!ordner.isEmpty())
        m_wache->removePaths(ordner);
}

void OrdnerWache::spaeter(const QString& nativerOrdner) {
    const auto o = m_ordner.find(nativerOrdner);
    if (o == m_ordner.end())
        return;
    vormerken(*o);
    planen();
}

void OrdnerWache::ordnerGeaendert(const QString& pfad) {
    const auto o = m_ordner.find(pfad);
    // A change while one waits already is part of the same burst.
    if (o == m_ordner.end() || o->faellig >= 0)
        return;
    vormerken(*o);
    planen();
}

void OrdnerWache::vormerken(Ordner& o) {
    o.faellig = m_uhr.elapsed() + o.pauseMs;
}

void OrdnerWache::planen() {
    // The smallest due time over all folders. When none is pending, the timer stops.
    qint64 naechster = std::numeric_limits<qint64>::max();
    for (const Ordner& o : std::as_const(m_ordner))
        if (o.faellig >= 0)
            naechster = std::min(naechster, o.faellig);
    // A due time already past starts the timer at 0.
    if (naechster == std::numeric_limits<qint64>::max())
        m_timer.stop();
    else
        m_timer.start(int(std::max<qint64>(0, naechster - m_uhr.elapsed())));
}

void OrdnerWache::melden() {
    const qint64 jetzt = m_uhr.elapsed();
    // Due folders are collected before any signal goes out, because a receiver may change
    // m_ordner. A folder that is due but whose time stamp is unchanged is cleared without a
    // report.
    QStringList faellig;
    for (auto o = m_ordner.begin(); o != m_ordner.end(); ++o)
        if (o->faellig >= 0 && o->faellig <= jetzt) {
            o->faellig = -1;
            if (Zeitstempel(o.key()) != o->gelesen)
                faellig.append(o.key());
        }
    // Planned before emitting, so the handlers' own calls to spaeter or beobachten plan on top of
    // a current timer.
    planen();
    // Whoever is told may read the folder again, forget it or others, or ask for later.
    for (const QString& ordner : std::as_const(faellig))
        if (m_ordner.contains(ordner))
            emit geaendert(ordner);
}
