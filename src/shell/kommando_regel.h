#pragma once

#include <QString>

// What a text typed at the command line asks for. The words are recognised without regard to
// case; everything else (folder names, programs, arguments) is kept exactly as typed.
enum class KommandoArt {
    Laufwerk,  // "d:" or "d:\": that drive
    Hoch,      // "cd.." or "cd ..": one folder up
    Wurzel,    // "cd\" or "cd \": the drive's root
    Wechseln,  // "cd <folder>": the folder, relative to the pane's or absolute
    Sonstiges, // a file or folder of the pane's folder to open, or a command line to run
};

struct Kommando {
    KommandoArt art = KommandoArt::Sonstiges;
    QString text; // Laufwerk: "d:"; Wechseln: the folder as typed; Sonstiges: the whole text
};

// text is trimmed first.
Kommando KommandoErkennen(const QString& text);

// The folder "cd <folder>" means from the pane's folder ort (Windows-style): an absolute path
// ("d:\texte", "/usr/share") as it is, anything else below ort ("texte", "\texte").
QString KommandoZiel(const QString& ort, const QString& ordner);
