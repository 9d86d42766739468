// Replays a fuzz target without libFuzzer: every file of the corpus folder, then a bounded number
// of deterministic mutations of them (bit flips, cuts, inserted and repeated bytes, splices).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Each input goes to this entry point, one call per input, the same way libFuzzer calls it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

// A xorshift generator with a fixed nonzero seed; a zero state would stay zero forever.
struct Rng {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Returns 0 when n is 0, so callers working on an empty buffer never take a modulo by zero.
    size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(next() % n); }
};

// Applies 1 to 4 steps to a copy of base; other is used only by the splice step.
Bytes mutate(const Bytes& base, const Bytes& other, Rng& rng) {
    Bytes out = base;
    const int steps = 1 + static_cast<int>(rng.below(4));
    for (int i = 0; i < steps; ++i) {
        switch (rng.below(6)) {
        case 0:
            if (!out.empty())
                out[rng.below(out.size())] ^= static_cast<uint8_t>(1u << rng.below(8));
            break;
        case 1:
            if (!out.empty())
                out.resize(rng.below(out.size()));
            break;
        case 2:
            // The position can equal size, so a byte can also be appended at the end.
            out.insert(out.begin() + static_cast<long>(rng.below(out.size() + 1)),
                       static_cast<uint8_t>(rng.next()));
            break;
        case 3: {
            // Characters that parsers of text formats treat specially.
            static const char special[] = "{}\\'*\n\r\t;:=[]\"0123456789-+ ~`";
            out.insert(out.begin() + static_cast<long>(rng.below(out.size() + 1)),
                       static_cast<uint8_t>(special[rng.below(sizeof special - 1)]));
            break;
        }
        case 4:
            if (!out.empty()) {
                size_t from = rng.below(out.size());
                // The piece never runs past the end and is at most 64 bytes: with size 10 and from
                // 7, len is 1 to 3.
                size_t len = 1 + rng.below(std::min<size_t>(64, out.size() - from));
                Bytes piece(out.begin() + static_cast<long>(from),
                            out.begin() + static_cast<long>(from + len));
                size_t times = 1 + rng.below(16);
                for (size_t t = 0; t < times; ++t)
                    out.insert(out.begin() + static_cast<long>(from), piece.begin(), piece.end());
            }
            break;
        case 5:
            if (!other.empty()) {
                // Keeps the first cut bytes of out, then appends the tail of other starting at
                // from.
                size_t cut = rng.below(out.size() + 1);
                size_t from = rng.below(other.size());
                out.resize(cut);
                out.insert(out.end(), other.begin() + static_cast<long>(from), other.end());
            }
            break;
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [MUTATIONS]\n", argv[0]);
        return 2;
    }
    // A non-numeric count parses as 0, which leaves only the corpus run.
    const long mutations = argc > 2 ? std::atol(argv[2]) : 10000;
    std::vector<Bytes> corpus;
    std::error_code ec;
    // The error_code overload yields no entries for a missing folder instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], ec)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The empty input always runs, and it keeps the corpus non-empty for the index picks below.
    corpus.emplace_back();
    for (const Bytes& input : corpus)
        LLVMFuzzerTestOneInput(input.data(), input.size());
    Rng rng;
    for (long i = 0; i < mutations; ++i) {
        const Bytes& base = corpus[rng.below(corpus.size())];
        const Bytes& other = corpus[rng.below(corpus.size())];
        Bytes input = mutate(base, other, rng);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu corpus inputs and %ld mutations ran\n", corpus.size(), mutations);
    return 0;
}
