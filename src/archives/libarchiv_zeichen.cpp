/*
 * Switches the calling thread to one shared C.UTF-8 character locale while an object lives, then
 * restores the thread's previous locale.
 */
#include "archives/libarchiv_zeichen.h"

namespace {

locale_t Utf8Gebiet() {
    static const locale_t gebiet = [] {
        const locale_t kopie = duplocale(LC_GLOBAL_LOCALE);
        const locale_t neu = kopie ? newlocale(LC_CTYPE_MASK, "C.UTF-8", kopie) : nullptr;
        // A failed newlocale leaves the copy unused, so it is freed here.
        if (!neu && kopie)
            freelocale(kopie);
        return neu;
    }();
    return gebiet;
}

} // namespace

LibarchivZeichen::LibarchivZeichen() {
    if (const locale_t utf8 = Utf8Gebiet())
        m_vorher = uselocale(utf8);
}

LibarchivZeichen::~LibarchivZeichen() {
    if (m_vorher)
        uselocale(m_vorher);
}
