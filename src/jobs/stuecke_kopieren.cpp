/*
 * Joins split files: each piece is read from its own file and written at its own offset in one
 * open target. Two threads, the caller and at most one helper, take pieces from a shared counter.
 * They add copied bytes to a shared atomic total and stop on a shared halt flag. Only the caller
 * talks to melder. It reports between its own blocks, then every 20 ms while the helper finishes,
 * then once more at the end.
 */
#include "jobs/stuecke_kopieren.h"

#include "jobs/regulaere_datei.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 Block = 1 << 20;

// The copy of one piece; kopiert grows by every block written, weiter false ends it after a
// block.
StueckErgebnis StueckKopieren(const StueckOrt& s, int zielFd, std::atomic<qint64>& kopiert,
                              const std::function<bool()>& weiter) {
    StueckErgebnis e;
    int fd = -1;
    struct stat st {};
    e.fehler = RegulaereDateiOeffnen(s.pfad, fd, st);
    if (e.fehler != 0)
        return e;
    // The piece is compared with what was checked before the join, after opening, so the data read
    // belong to the file that passed the check.
    if (!StueckUnveraendert(st, s.st)) {
        ::close(fd);
        e.fehler = ESTALE;
        return e;
    }
    ::posix_fadvise(fd, s.ab, s.laenge, POSIX_FADV_SEQUENTIAL);
    // Each thread gets its own 1 MiB buffer, kept for later calls on that thread, so the two
    // copiers never share one.
    thread_local std::vector<char> puffer(Block);
    qint64 fertig = 0;
    e.fehler = 0;
    while (fertig < s.laenge && e.fehler == 0) {
        // A piece of 2.5 MiB is read as 1 MiB, 1 MiB and then 0.5 MiB.
        const size_t wunsch = size_t(std::min(Block, s.laenge - fertig));
        const ssize_t n = ::pread(fd, puffer.data(), wunsch, s.ab + fertig);
        // A read of 0 bytes means the file ended before the piece's length.
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            // A piece shorter than when it was checked is as much a read failure as EIO.
            e.fehler = n < 0 ? errno : ENODATA;
            e.lesefehler = true;
            break;
        }
        // pwrite may write fewer bytes than asked; the loop writes the rest at the following
        // offset until the whole block is out.
        for (ssize_t w = 0; w < n;) {
            const ssize_t m =
                ::pwrite(zielFd, puffer.data() + w, size_t(n - w), s.nach + fertig + w);
            if (m < 0) {
                if (errno == EINTR)
                    continue;
                e.fehler = errno;
                break;
            }
            w += m;
        }
        if (e.fehler != 0)
            break;
        fertig += n;
        kopiert.fetch_add(n, std::memory_order_relaxed);
        // The cancelled block is already written and counted, so kopiert stays accurate.
        if (!weiter())
            e.fehler = ECANCELED;
    }
    ::close(fd);
    return e;
}

} // namespace

bool StueckUnveraendert(const struct stat& jetzt, const struct stat& geprueft) {
    return jetzt.st_dev == geprueft.st_dev && jetzt.st_ino == geprueft.st_ino &&
           jetzt.st_size == geprueft.st_size && jetzt.st_mtim.tv_sec == geprueft.st_mtim.tv_sec &&
           jetzt.st_mtim.tv_nsec == geprueft.st_mtim.tv_nsec;
}

std::vector<StueckErgebnis> StueckeKopieren(const std::vector<StueckOrt>& stuecke, int zielFd,
                                            const std::function<bool(qint64)>& melder) {
    // Each outcome starts as ECANCELED, so pieces skipped after a halt report as never begun.
    std::vector<StueckErgebnis> ergebnisse(stuecke.size());
    std::atomic<size_t> naechstes{0};
    std::atomic<qint64> kopiert{0};
    std::atomic<bool> halt{false};
    // Pieces are taken in order by whichever thread is free; each outcome has one writer.
    const auto abarbeiten = [&](const std::function<bool()>& weiter) {
        // fetch_add hands each index to exactly one thread, so no piece is copied twice.
        for (size_t i = naechstes.fetch_add(1); i < stuecke.size(); i = naechstes.fetch_add(1)) {
            if (halt.load(std::memory_order_relaxed))
                return;
            ergebnisse[i] = StueckKopieren(stuecke[i], zielFd, kopiert, weiter);
        }
    };
    std::mutex sperre;
    std::condition_variable fertig;
    bool helferFertig = false;
    std::thread helfer;
    // With fewer than two pieces a helper would have nothing to take.
    if (stuecke.size() >= 2) {
        try {
            helfer = std::thread([&] {
                // The helper's continue test only reads halt; it never calls melder.
                abarbeiten([&] { return !halt.load(std::memory_order_relaxed); });
                const std::lock_guard<std::mutex> l(sperre);
                helferFertig = true;
                fertig.notify_all();
            });
        } catch (const std::system_error&) {
            // No thread to be had: this one copies alone.
        }
    }
    // Once halt is set, melder is not called again, and both threads see false.
    const auto melden = [&] {
        if (!halt.load(std::memory_order_relaxed) && !melder(kopiert.load()))
            halt.store(true);
        return !halt.load(std::memory_order_relaxed);
    };
    abarbeiten(melden);
    if (helfer.joinable()) {
        // The helper's last piece: the window still hears of it and can still cancel it.
        std::unique_lock<std::mutex> l(sperre);
        // The lock is released around melden so the helper can take it to set helferFertig while
        // the window is being updated.
        while (!fertig.wait_for(l, std::chrono::milliseconds(20), [&] { return helferFertig; })) {
            l.unlock();
            melden();
            l.lock();
        }
        l.unlock();
        helfer.join();
    }
    // The last report carries the total of both threads after the helper has joined.
    melden();
    return ergebnisse;
}
