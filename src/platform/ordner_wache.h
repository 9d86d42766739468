#pragma once

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

// Watches folders that someone shows (inotify, through QFileSystemWatcher) and says when one of
// them changed from outside since it was last read: a file made on the command line, by another
// program or a user-menu command, a folder removed or renamed.
//
// Bursts are folded into one call: after the first change the call waits a pause, and while a
// copy of thousands of files goes on, a folder is reported at most once a pause. The pause grows
// with what the last reading of the folder cost, so a folder of a million entries is not read
// again and again. A change already read (the folder's modification time is the one of the last
// reading) is no change; a folder that has gone is one.
//
// A folder that cannot be watched (some network mounts) is never reported: it is read again when
// the user asks for it (Ctrl+F5), as without the watch.
class OrdnerWache : public QObject {
    Q_OBJECT
public:
    explicit OrdnerWache(QObject* eltern = nullptr);

    // A folder's modification time in ns; -1 when it is gone.
    static qint64 Zeitstempel(const QString& nativerOrdner);
    // For beobachten: the time stamp is taken when the folder is handed over.
    static constexpr qint64 StandJetzt = -2;

    // nativerOrdner has just been read, which took lesenMs; stand is its time stamp from before
    // the reading, so that a change made while it was read is reported. False when the system
    // cannot watch the folder.
    bool beobachten(const QString& nativerOrdner, qint64 lesenMs = 0, qint64 stand = StandJetzt);
    void vergessen(const QString& nativerOrdner);
    void alleVergessen();
    // Asks again after a pause (the one who reads it was busy when the change came).
    void spaeter(const QString& nativerOrdner);
    QStringList ordner() const { return m_ordner.keys(); }

signals:
    void geaendert(const QString& nativerOrdner);

private:
    struct Ordner {
        qint64 gelesen = 0;  // the time stamp the folder had when it was read
        int pauseMs = 0;     // how long a change waits before it is reported
        qint64 faellig = -1; // when the waiting change is due (on m_uhr); -1: none waits
    };

    void ordnerGeaendert(const QString& pfad);
    void vormerken(Ordner& o);
    void planen();
    void melden();

    QFileSystemWatcher& wache();

    std::unique_ptr<QFileSystemWatcher> m_wache; // made on first use: each holds an inotify handle
    QHash<QString, Ordner> m_ordner;
    QTimer m_timer;
    QElapsedTimer m_uhr;
};
