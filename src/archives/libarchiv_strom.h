#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// The decompressed bytes of a compressed file (gzip, bzip2, xz, zstd, or none), made by libarchive
// on a thread of its own while the caller reads the tarball inside them: decompressing and reading
// the headers then take two cores, as "tar" and its "xz -d" do. The compressions' own sums are
// checked as the bytes are made. At most a few MB wait between the two.
class EntpackterStrom {
public:
    explicit EntpackterStrom(const QString& dateiNativ);
    // Stops the thread and waits for it.
    ~EntpackterStrom();
    EntpackterStrom(const EntpackterStrom&) = delete;
    EntpackterStrom& operator=(const EntpackterStrom&) = delete;

    // The next piece; empty at the end and on damage (fehler() then says what).
    QByteArray naechstes();
    // Reads the rest of the stream to its end, past what the caller needed: the damage found in
    // the whole stream (English), empty when it is sound.
    QString bisEnde();
    QString fehler();

private:
    void laufen(QByteArray pfad);

    std::mutex m_sperre;
    std::condition_variable m_bedingung;
    std::deque<QByteArray> m_stuecke;
    bool m_fertig = false;  // the thread has made its last piece
    bool m_stoppen = false; // the reader wants no more
    QString m_fehler;
    std::thread m_faden;
};
