/*
 * Keeps a stack of living hooks: each new object becomes the active one and remembers the previous
 * one, which its destruction restores.
 */
#include "platform/datei_stapel_haken.h"

namespace {
DateiStapelHaken* aktiverHaken = nullptr;
}

DateiStapelHaken::DateiStapelHaken() : m_vorher(aktiverHaken) {
    aktiverHaken = this;
}

DateiStapelHaken::~DateiStapelHaken() {
    if (aktiverHaken == this)
        aktiverHaken = m_vorher;
}

DateiStapelHaken* DateiStapelHaken::aktiv() {
    return aktiverHaken;
}
