// Reads any bytes as a PE file's version resource, as a bare version block and as an ELF file:
// none of the readers may read past the input, and a version block found lies inside it.
#include "common/programm_angaben.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView daten(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArrayView block = PeVersionsBlock(daten);
    if (!block.isEmpty() &&
        (block.data() < daten.data() || block.data() + block.size() > daten.data() + size))
        std::abort();
    PeVersionLesen(daten);
    VersionsBlockLesen(daten);
    const ElfAngaben elf = ElfLesen(daten);
    if (elf.gueltig != (IstElf(daten) && size >= 0x34 && (data[4] == 1 || data[4] == 2)))
        std::abort();
    return 0;
}
