/*
 * Maps each menu command to its menu name and item number through one constant table indexed by
 * the enum value. Two compile-time checks keep that indexing sound: the table has exactly one row
 * per command, and row i holds command i. A command added, removed or moved in the enum without
 * the table fails the build instead of landing on a wrong item. MenueAktionStelle is then a plain
 * array lookup.
 */
#include "panes/menue_aktion.h"

#include <QtGlobal>

#include <iterator>

namespace {

// One table row; aktion is kept only so the order check can compare it with the row's index.
struct Zeile {
    MenueAktion aktion;
    MenueStelle stelle;
};

// In the order of the enum; every menu's numbers as the window builds it.
constexpr Zeile Stellen[] = {
    {MenueAktion::DateiOeffnen, {"Datei", 0}},
    {MenueAktion::DateiNeu, {"Datei", 2}},
    {MenueAktion::DateiAnsehen, {"Datei", 4}},
    {MenueAktion::DateiBearbeiten, {"Datei", 5}},
    {MenueAktion::DateiKopieren, {"Datei", 7}},
    {MenueAktion::DateiUmbenennenVerschieben, {"Datei", 8}},
    {MenueAktion::DateiLoeschen, {"Datei", 9}},
    {MenueAktion::DateiEigenschaften, {"Datei", 10}},
    {MenueAktion::DateiTrennenZusammenfuehren, {"Datei", 11}},
    {MenueAktion::DateiKomprimieren, {"Datei", 13}},
    {MenueAktion::DateiDekomprimieren, {"Datei", 14}},
    {MenueAktion::DateiDrucken, {"Datei", 16}},
    {MenueAktion::DateiVerknuepfenMit, {"Datei", 17}},
    {MenueAktion::NeuDatei, {"Neu", 0}},
    {MenueAktion::NeuOrdner, {"Neu", 1}},
    {MenueAktion::NeuVerknuepfung, {"Neu", 3}},
    {MenueAktion::NeuZeichenfolge, {"Neu", 4}},
    {MenueAktion::NeuBinaerwert, {"Neu", 5}},
    {MenueAktion::NeuDwordWert, {"Neu", 6}},
    {MenueAktion::NeuSchluessel, {"Neu", 8}},
    {MenueAktion::BefehleDateienSuchen, {"Befehle", 0}},
    {MenueAktion::BefehleAusfuehren, {"Befehle", 1}},
    {MenueAktion::BefehleSysteminformation, {"Befehle", 3}},
    {MenueAktion::BefehleEingabeaufforderung, {"Befehle", 4}},
    {MenueAktion::BefehleFensterVergleichen, {"Befehle", 6}},
    {MenueAktion::BefehleDateienVergleichen, {"Befehle", 7}},
    {MenueAktion::BefehleGrafikKonvertieren, {"Befehle", 9}},
    {MenueAktion::BefehleVerknuepfungen, {"Befehle", 11}},
    {MenueAktion::BefehleKonfiguration, {"Befehle", 13}},
    {MenueAktion::BefehleMehrfachUmbenennen, {"Befehle", 15}},
    {MenueAktion::BefehlePruefsummenErstellen, {"Befehle", 16}},
    {MenueAktion::BefehlePruefsummenPruefen, {"Befehle", 17}},
    {MenueAktion::OrdnerBenutzermenue, {"Ordner", 0}},
    {MenueAktion::OrdnerSynchronisieren, {"Ordner", 2}},
    {MenueAktion::OrdnerGroessenErmitteln, {"Ordner", 3}},
    {MenueAktion::OrdnerDateiattribute, {"Ordner", 5}},
    {MenueAktion::OrdnerOrdnerliste, {"Ordner", 7}},
    {MenueAktion::OrdnerGeheZu, {"Ordner", 9}},
    {MenueAktion::DatentraegerKopieren, {"Datentraeger", 0}},
    {MenueAktion::DatentraegerFormatieren, {"Datentraeger", 1}},
    {MenueAktion::DatentraegerBenennen, {"Datentraeger", 2}},
    {MenueAktion::DatentraegerPruefen, {"Datentraeger", 3}},
    {MenueAktion::NetzlaufwerkVerbinden, {"Datentraeger", 5}},
    {MenueAktion::NetzlaufwerkTrennen, {"Datentraeger", 6}},
    {MenueAktion::DatentraegerTools, {"Datentraeger", 8}},
    {MenueAktion::ArchivKomprimieren, {"Archiv", 0}},
    {MenueAktion::ArchivDekomprimieren, {"Archiv", 1}},
    {MenueAktion::ArchivTesten, {"Archiv", 3}},
    {MenueAktion::ArchivReparieren, {"Archiv", 4}},
    {MenueAktion::ArchivSfxErstellen, {"Archiv", 6}},
    {MenueAktion::ArchivEinstellungen, {"Archiv", 8}},
    {MenueAktion::HilfeThemen, {"Hilfe", 0}},
    {MenueAktion::HilfeInfo, {"Hilfe", 4}},
    {MenueAktion::AuswaehlenAlle, {"Auswaehlen", 0}},
    {MenueAktion::AuswaehlenEinige, {"Auswaehlen", 1}},
    {MenueAktion::AuswaehlenUmkehren, {"Auswaehlen", 2}},
    {MenueAktion::AuswahlAufhebenAlle, {"AuswahlAufheben", 0}},
    {MenueAktion::AuswahlAufhebenEinige, {"AuswahlAufheben", 1}},
};
// Anzahl is the enum's last value, so it equals the number of real commands; a missing or extra
// row fails here.
static_assert(std::size(Stellen) == std::size_t(MenueAktion::Anzahl),
              "every command has its place in the menus");

// Walks every row at compile time. The first row whose command differs from its index makes it
// false. Two swapped rows are an example: they pass the size check but fail this one.
constexpr bool InReihenfolge() {
    for (std::size_t i = 0; i < std::size(Stellen); ++i)
        if (Stellen[i].aktion != MenueAktion(i))
            return false;
    return true;
}
static_assert(InReihenfolge(), "the table follows the order of the enum");

} // namespace

MenueStelle MenueAktionStelle(MenueAktion aktion) {
    const auto i = std::size_t(aktion);
    // A value outside the enum trips the assertion in debug builds. Where Q_ASSERT is compiled
    // out, such a value yields an empty menu name and item -1 instead of reading past the table.
    Q_ASSERT(i < std::size(Stellen));
    return i < std::size(Stellen) ? Stellen[i].stelle : MenueStelle{"", -1};
}
