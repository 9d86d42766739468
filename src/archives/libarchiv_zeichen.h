#pragma once

#include <locale.h>

// libarchive converts member names through the locale's character encoding; in a C locale that
// holds no umlaut, so 7z and pax names (kept as Unicode) would come out as "?" and be written
// wrongly. While an object lives, the calling thread takes its character types from C.UTF-8,
// whatever the program's locale; nothing changes where C.UTF-8 is missing.
class LibarchivZeichen {
public:
    LibarchivZeichen();
    ~LibarchivZeichen();
    LibarchivZeichen(const LibarchivZeichen&) = delete;
    LibarchivZeichen& operator=(const LibarchivZeichen&) = delete;

private:
    locale_t m_vorher = nullptr;
};
