#pragma once

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Watches the folders the two panes show (inotify, through QFileSystemWatcher) and says when one
// of them changed from outside: a file made on the command line, by another program or a user-menu
// command. Bursts are folded into one call: after the first change the call waits a pause, and
// while a copy of thousands of files goes on, the pane is read again at most once a pause. The
// pause grows with what the last reading of the folder cost, so a folder of a million entries is
// not read again and again. A change the pane has already read (the folder's modification time is
// the one of the last reading) is no change.
class OrdnerWache : public QObject {
    Q_OBJECT
public:
    explicit OrdnerWache(QObject* eltern = nullptr);

    // Pane n (1 or 2) now shows nativerOrdner, just read, which took lesenMs; empty: a pane
    // without a folder of its own (archive, tree, registry, result list).
    void beobachten(int n, const QString& nativerOrdner, qint64 lesenMs = 0);
    // Asks again after a pause (the window was busy when the change came).
    void spaeter(int n);

signals:
    void geaendert(int n);

private:
    void ordnerGeaendert(const QString& pfad);
    void melden(int n);
    qint64 zeitstempel(const QString& ordner) const;

    QFileSystemWatcher m_wache;
    QString m_ordner[3];
    qint64 m_gelesen[3] = {}; // the folder's modification time when the pane read it, in ns
    int m_pauseMs[3] = {};
    QTimer m_timer[3];
};
