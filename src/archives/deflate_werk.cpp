#include "archives/deflate_werk.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The window deflate refers back into: a block is primed with this much of the file before it.
constexpr std::int64_t VorspannBytes = 32 * 1024;

// Reads from fd at offset into ziel until ziel is full or the file ends; the bytes read, or -1.
std::int64_t allesLesen(int fd, std::int64_t offset, unsigned char* ziel, std::int64_t laenge) {
    std::int64_t gelesen = 0;
    while (gelesen < laenge) {
        const ssize_t n = ::pread(fd, ziel + gelesen, size_t(laenge - gelesen), offset + gelesen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        gelesen += n;
    }
    return gelesen;
}

std::uint32_t crcVon(const unsigned char* daten, std::int64_t laenge) {
    return std::uint32_t(crc32_z(crc32_z(0, nullptr, 0), daten, size_t(laenge)));
}

} // namespace

struct DeflateWerk::Packer {
    z_stream strom{};
    libdeflate_compressor* ganz = nullptr;
    bool bereit = false; // the zlib stream
    std::vector<unsigned char> puffer;
};

DeflateWerk::DeflateWerk(std::vector<Datei> dateien, int level, unsigned workers)
    : m_dateien(std::move(dateien)), m_level(std::clamp(level, 1, 9)) {
    m_ersterAuftrag.reserve(m_dateien.size());
    for (std::size_t i = 0; i < m_dateien.size(); ++i) {
        m_ersterAuftrag.push_back(m_auftraege.size());
        const std::int64_t groesse = std::max<std::int64_t>(m_dateien[i].groesse, 0);
        std::int64_t von = 0;
        // The last block reads on to the file's end, so a file that grew is packed whole.
        while (groesse - von > BlockBytes) {
            m_auftraege.push_back({i, von, BlockBytes, false});
            von += BlockBytes;
        }
        m_auftraege.push_back({i, von, groesse - von, true});
    }
    m_ergebnisse.resize(m_auftraege.size());
    if (workers == 0)
        workers = std::max(1u, std::thread::hardware_concurrency());
    // Ahead of the writer by at most this many blocks: a few per worker keep every core busy.
    m_fenster = std::max<std::size_t>(16, 8 * std::size_t(workers));
    for (unsigned i = 0; i < workers; ++i)
        m_workers.emplace_back(&DeflateWerk::arbeiten, this);
}

DeflateWerk::~DeflateWerk() {
    {
        std::lock_guard<std::mutex> sperre(m_mutex);
        m_halt = true;
    }
    m_platz.notify_all();
    for (std::thread& t : m_workers)
        t.join();
}

void DeflateWerk::arbeiten() {
    Packer packer;
    packer.ganz = libdeflate_alloc_compressor(m_level);
    packer.bereit =
        deflateInit2(&packer.strom, m_level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    for (;;) {
        std::size_t nummer;
        {
            std::unique_lock<std::mutex> sperre(m_mutex);
            m_platz.wait(sperre, [&] {
                return m_halt || m_naechster >= m_auftraege.size() ||
                       m_naechster < m_abgeholt + m_fenster;
            });
            if (m_halt || m_naechster >= m_auftraege.size())
                break;
            nummer = m_naechster++;
        }
        Ergebnis ergebnis;
        packen(m_auftraege[nummer], ergebnis, packer);
        {
            std::lock_guard<std::mutex> sperre(m_mutex);
            ergebnis.fertig = true;
            if (nummer + 1 < m_abgeholt) // the writer went past it
                ergebnis.block.gepackt = {};
            m_ergebnisse[nummer] = std::move(ergebnis);
        }
        m_bereit.notify_all();
    }
    if (packer.bereit)
        deflateEnd(&packer.strom);
    libdeflate_free_compressor(packer.ganz);
}

void DeflateWerk::packen(const Auftrag& auftrag, Ergebnis& ergebnis, Packer& packer) const {
    std::vector<unsigned char>& puffer = packer.puffer;
    Block& block = ergebnis.block;
    block.letzter = auftrag.letzter;
    if (!packer.bereit || !packer.ganz) {
        block.fehler = ENOMEM;
        return;
    }
    const int fd = ::open(m_dateien[auftrag.datei].pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        block.fehler = errno;
        return;
    }
    const std::int64_t vorspann = std::min(VorspannBytes, auftrag.von);
    std::int64_t gelesen = 0;
    puffer.resize(size_t(vorspann + auftrag.laenge + (auftrag.letzter ? 1 : 0)));
    for (;;) {
        const std::int64_t n =
            allesLesen(fd, auftrag.von - vorspann + gelesen, puffer.data() + gelesen,
                       std::int64_t(puffer.size()) - gelesen);
        if (n < 0) {
            block.fehler = errno;
            ::close(fd);
            return;
        }
        gelesen += n;
        // The last block takes what the file grew by; the others take their share.
        if (!auftrag.letzter || gelesen < std::int64_t(puffer.size()))
            break;
        puffer.resize(puffer.size() + size_t(BlockBytes));
    }
    ::close(fd);
    if (gelesen < vorspann || (!auftrag.letzter && gelesen - vorspann != auftrag.laenge)) {
        block.fehler = EAGAIN; // the file shrank while it was read
        return;
    }
    const unsigned char* daten = puffer.data() + vorspann;
    block.gelesen = gelesen - vorspann;
    block.crc = crcVon(daten, block.gelesen);
    ergebnis.vorspannCrc = crcVon(puffer.data(), vorspann);
    const std::int64_t schluss = std::min(VorspannBytes, block.gelesen);
    ergebnis.schlussCrc = crcVon(daten + block.gelesen - schluss, schluss);

    if (vorspann == 0 && auftrag.letzter) {
        // A whole file in one block: no history to prime with, so the faster whole-buffer
        // compressor makes its stream.
        block.gepackt.resize(libdeflate_deflate_compress_bound(packer.ganz, size_t(block.gelesen)));
        const size_t n = libdeflate_deflate_compress(packer.ganz, daten, size_t(block.gelesen),
                                                     block.gepackt.data(), block.gepackt.size());
        block.gepackt.resize(n);
        if (n == 0)
            block.fehler = ENOMEM;
        return;
    }
    z_stream& strom = packer.strom;
    deflateReset(&strom);
    if (vorspann > 0)
        deflateSetDictionary(&strom, puffer.data(), uInt(vorspann));
    block.gepackt.resize(deflateBound(&strom, uLong(block.gelesen)) + 64);
    strom.next_in = const_cast<unsigned char*>(daten);
    strom.avail_in = uInt(block.gelesen);
    std::size_t geschrieben = 0;
    const int flush = auftrag.letzter ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        strom.next_out = block.gepackt.data() + geschrieben;
        strom.avail_out = uInt(block.gepackt.size() - geschrieben);
        const int rc = deflate(&strom, flush);
        geschrieben = block.gepackt.size() - strom.avail_out;
        const bool fertig =
            flush == Z_FINISH ? rc == Z_STREAM_END : strom.avail_in == 0 && strom.avail_out > 0;
        if (fertig)
            break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            block.fehler = ENOMEM;
            return;
        }
        block.gepackt.resize(block.gepackt.size() * 2);
    }
    block.gepackt.resize(geschrieben);
}

const DeflateWerk::Block& DeflateWerk::naechsterBlock(std::size_t datei) {
    std::unique_lock<std::mutex> sperre(m_mutex);
    std::size_t nummer =
        datei < m_ersterAuftrag.size() ? m_ersterAuftrag[datei] : m_auftraege.size();
    // Within a file: the block after the one the writer holds.
    if (m_laufend < m_auftraege.size() && m_auftraege[m_laufend].datei == datei &&
        !m_auftraege[m_laufend].letzter)
        nummer = m_laufend + 1;
    static const Block ungueltig{{}, 0, 0, true, EINVAL};
    if (nummer >= m_auftraege.size() || (m_laufend < m_auftraege.size() && nummer <= m_laufend))
        return ungueltig; // asked out of order: never served twice
    // Everything before it is done with (a file the writer skipped included).
    for (std::size_t i = m_freiAb; i < nummer; ++i)
        if (m_ergebnisse[i].fertig)
            m_ergebnisse[i].block.gepackt = {};
    m_freiAb = nummer;
    m_laufend = nummer;
    m_abgeholt = nummer + 1;
    m_platz.notify_all();
    m_bereit.wait(sperre, [&] { return m_ergebnisse[nummer].fertig; });
    Ergebnis& ergebnis = m_ergebnisse[nummer];
    const Auftrag& auftrag = m_auftraege[nummer];
    if (ergebnis.block.fehler == 0 && auftrag.von > 0 &&
        ergebnis.vorspannCrc != m_ergebnisse[nummer - 1].schlussCrc)
        ergebnis.block.fehler = EAGAIN; // the file changed between two blocks
    return ergebnis.block;
}
