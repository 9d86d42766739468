#include "platform/speicher.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void SpeicherEinrichten() {
#ifdef __GLIBC__
    // A fixed threshold also keeps the allocator from raising it after a large block is freed,
    // which would put the next listing's arrays on the heap, copied on every growth.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}
