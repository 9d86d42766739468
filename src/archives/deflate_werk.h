#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Compresses the files of a ZIP job ahead of the writer on every core. Each file is cut into
// blocks of BlockBytes; a block is a raw deflate stream ending on a byte boundary (the file's last
// block ends the stream) and primed with the 32 KiB of the file before it, so the blocks of a
// file joined in order are one deflate stream, the same a single compressor makes except for
// the seams. The writer takes the blocks in the order of the files and of their blocks; the
// workers run at most a window of blocks ahead of it, so memory stays bounded however large the
// files are.
//
// A file that changes while it is read is reported, never packed from two different states: a
// block checks that the bytes it was primed with are the bytes its predecessor read.
class DeflateWerk {
public:
    static constexpr std::int64_t BlockBytes = 1 << 20;

    struct Datei {
        std::string pfad; // native bytes
        std::int64_t groesse = 0;
    };

    // One block of a file, ready for the writer.
    struct Block {
        std::vector<unsigned char> gepackt;
        std::int64_t gelesen = 0; // bytes of the file it holds
        std::uint32_t crc = 0;    // CRC-32 of those bytes
        bool letzter = false;     // the file's last block: its stream ends here
        int fehler = 0;           // errno of a failed read; EAGAIN when the file changed
    };

    // level: zlib's 1-9; workers: 0 for one per core.
    DeflateWerk(std::vector<Datei> dateien, int level, unsigned workers = 0);
    // Stops the workers (a block under way is finished and dropped).
    ~DeflateWerk();
    DeflateWerk(const DeflateWerk&) = delete;
    DeflateWerk& operator=(const DeflateWerk&) = delete;

    // The next block of file datei, waiting until it is ready. Files and their blocks must be
    // taken in order; taking the next block frees the one before.
    const Block& naechsterBlock(std::size_t datei);

private:
    struct Auftrag {
        std::size_t datei;
        std::int64_t von;
        std::int64_t laenge;
        bool letzter;
    };
    struct Ergebnis {
        Block block;
        std::uint32_t vorspannCrc = 0; // CRC of the 32 KiB this block was primed with
        std::uint32_t schlussCrc = 0;  // CRC of its own last 32 KiB (or fewer bytes)
        bool fertig = false;
    };

    // What one worker packs with: zlib for blocks primed with history, the whole-buffer
    // compressor for files that fit in one block, and its read buffer.
    struct Packer;

    void arbeiten();
    void packen(const Auftrag& auftrag, Ergebnis& ergebnis, Packer& packer) const;

    std::vector<Datei> m_dateien;
    std::vector<Auftrag> m_auftraege;
    std::vector<std::size_t> m_ersterAuftrag; // per file
    std::vector<Ergebnis> m_ergebnisse;
    int m_level;
    std::size_t m_fenster = 16;

    std::mutex m_mutex;
    std::condition_variable m_bereit;        // a block is done
    std::condition_variable m_platz;         // the writer took a block
    std::size_t m_naechster = 0;             // next block for a worker
    std::size_t m_abgeholt = 0;              // blocks the writer took
    std::size_t m_laufend = std::size_t(-1); // the block the writer holds
    std::size_t m_freiAb = 0;                // blocks before it are freed
    bool m_halt = false;
    std::vector<std::thread> m_workers;
};
