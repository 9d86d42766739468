#pragma once

// Large arrays (the rows and names of a listing of a million entries) get pages of their own
// from the system: they grow without being copied, pages not yet written cost nothing, and they
// go back to the system when freed, so a pane listed again does not keep the old listing's
// memory. Call once at start, before the first large listing.
void SpeicherEinrichten();
