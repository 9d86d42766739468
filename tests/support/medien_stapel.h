#pragma once

// Included by one source file of every test program that starts Qt's media stack (the real
// player, the viewer's window with its video widget). The stack's audio libraries keep a few
// bytes for the whole run, reached through frames that the sanitizer's fast unwinder cannot walk:
// the leak's stack then lacks the library's name and the "leak:libpulse" suppression cannot match
// it. A full unwind on every allocation keeps such stacks whole. Other test programs keep the fast
// unwinder; leaks of our own code are reported as before.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
