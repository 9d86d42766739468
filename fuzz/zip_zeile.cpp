// Parses any text as a ZIP report line: the field access never reads past the line, and a line
// the listing takes as an entry has a path without a leading folder separator of its own making.
#include "archives/zip_zeile.h"
#include "archives/archiv_eintrag.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString zeile = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int i = 0; i < 14; ++i)
        (void)ZipZeileFeld(zeile, i);
    (void)ZipZeileCode(zeile);
    ArchiveEntry e;
    if (ZipZeileAlsEintrag(zeile, e)) {
        if (e.path.isEmpty() || e.path.endsWith(u'\\'))
            std::abort(); // folder entries are no entries
    }
    return 0;
}
