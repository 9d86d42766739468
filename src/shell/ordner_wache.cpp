/*
 * One watcher serves both panes, indexed 1 and 2 (index 0 is unused). A change notice starts that
 * pane's single-shot timer unless it is already running, so a burst gives one timer run; on
 * timeout melden compares the folder's modification time with the one stored when the pane read it
 * and emits geaendert only when they differ.
 */
#include "shell/ordner_wache.h"

#include "platform/native_namen.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

constexpr int KleinstePauseMs = 300;
constexpr int GroesstePauseMs = 10000;

} // namespace

OrdnerWache::OrdnerWache(QObject* eltern) : QObject(eltern) {
    connect(&m_wache, &QFileSystemWatcher::directoryChanged, this, &OrdnerWache::ordnerGeaendert);
    for (int n = 1; n <= 2; ++n) {
        m_timer[n].setSingleShot(true);
        connect(&m_timer[n], &QTimer::timeout, this, [this, n] { melden(n); });
    }
}

void OrdnerWache::beobachten(int n, const QString& nativerOrdner, qint64 lesenMs) {
    if (n < 1 || n > 2)
        return;
    const QString alt = m_ordner[n];
    m_ordner[n] = nativerOrdner;
    m_gelesen[n] = nativerOrdner.isEmpty() ? 0 : zeitstempel(nativerOrdner);
    // Example: a read of 50 ms gives 150, raised to 300; 2 s gives 6000; 5 s gives 15000, cut to
    // 10000.
    m_pauseMs[n] = int(std::clamp<qint64>(lesenMs * 3, KleinstePauseMs, GroesstePauseMs));
    m_timer[n].stop();
    // Both panes share the one watcher, so the old path is removed only when the other pane does
    // not show it and it is not the new folder.
    if (!alt.isEmpty() && alt != m_ordner[3 - n] && alt != nativerOrdner)
        m_wache.removePath(alt);
    // A folder that cannot be watched (some network mounts) is read again on Ctrl+F5 as before.
    if (!nativerOrdner.isEmpty() && !m_wache.directories().contains(nativerOrdner))
        m_wache.addPath(nativerOrdner);
}

void OrdnerWache::spaeter(int n) {
    if (n >= 1 && n <= 2 && !m_ordner[n].isEmpty())
        m_timer[n].start(m_pauseMs[n]);
}

void OrdnerWache::ordnerGeaendert(const QString& pfad) {
    for (int n = 1; n <= 2; ++n)
        if (m_ordner[n] == pfad && !m_timer[n].isActive())
            m_timer[n].start(m_pauseMs[n]);
}

void OrdnerWache::melden(int n) {
    if (m_ordner[n].isEmpty())
        return;
    // Gone folders (-1) are a change too: the pane goes to the nearest folder still there.
    if (zeitstempel(m_ordner[n]) == m_gelesen[n])
        return;
    emit geaendert(n);
}

qint64 OrdnerWache::zeitstempel(const QString& ordner) const {
    struct stat st;
    if (::stat(NativBytes(ordner).constData(), &st) != 0)
        return -1;
    // Seconds and nanoseconds are joined into one count in ns, so two changes within the same
    // second still give different times.
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
