#pragma once

// The commands of the file manager's menus by name. The window builds its menus as numbered
// items (separators count); the one table in menue_aktion.cpp says in which menu and at which
// number each command sits, so that code binding or running a command names the command and a
// renumbered menu is put right in one place.
enum class MenueAktion {
    // "Datei"
    DateiOeffnen,
    DateiNeu,
    DateiAnsehen,
    DateiBearbeiten,
    DateiKopieren,
    DateiUmbenennenVerschieben,
    DateiLoeschen,
    DateiEigenschaften,
    DateiTrennenZusammenfuehren,
    DateiKomprimieren,
    DateiDekomprimieren,
    DateiDrucken,
    DateiVerknuepfenMit,
    // "Datei" > "Neu"
    NeuDatei,
    NeuOrdner,
    NeuVerknuepfung,
    NeuZeichenfolge,
    NeuBinaerwert,
    NeuDwordWert,
    NeuSchluessel,
    // "Befehle"
    BefehleDateienSuchen,
    BefehleAusfuehren,
    BefehleSysteminformation,
    BefehleEingabeaufforderung,
    BefehleFensterVergleichen,
    BefehleDateienVergleichen,
    BefehleGrafikKonvertieren,
    BefehleVerknuepfungen,
    BefehleKonfiguration,
    BefehleMehrfachUmbenennen,
    BefehlePruefsummenErstellen,
    BefehlePruefsummenPruefen,
    // "Ordner"
    OrdnerBenutzermenue,
    OrdnerSynchronisieren,
    OrdnerGroessenErmitteln,
    OrdnerDateiattribute,
    OrdnerOrdnerliste,
    OrdnerGeheZu,
    // "Datenträger"
    DatentraegerKopieren,
    DatentraegerFormatieren,
    DatentraegerBenennen,
    DatentraegerPruefen,
    NetzlaufwerkVerbinden,
    NetzlaufwerkTrennen,
    DatentraegerTools,
    // "Archiv"
    ArchivKomprimieren,
    ArchivDekomprimieren,
    ArchivTesten,
    ArchivReparieren,
    ArchivSfxErstellen,
    ArchivEinstellungen,
    // "Hilfe"
    HilfeThemen,
    HilfeInfo,
    // "Ansicht" > "Auswählen" and "Auswahl aufheben"
    AuswaehlenAlle,
    AuswaehlenEinige,
    AuswaehlenUmkehren,
    AuswahlAufhebenAlle,
    AuswahlAufhebenEinige,

    Anzahl // not a command: the number of the ones above
};

// Where a command sits in the menus.
struct MenueStelle {
    const char* menue; // the menu's name: "Datei", "Neu", "Befehle", "Ordner", "Datentraeger",
                       // "Archiv", "Hilfe", "Auswaehlen", "AuswahlAufheben"
    int item;          // the item's number in that menu, separators counted
};

MenueStelle MenueAktionStelle(MenueAktion aktion);
