#pragma once

#include <string_view>

// The RTF control words the reader acts on. Words of the same effect share one value (all
// underline kinds are Ul, all destinations whose content is left out are ZielUeberspringen).
enum class RtfWort {
    Unbekannt,
    // destinations
    Fonttbl,
    Colortbl,
    Upr,
    Ud,
    ZielUeberspringen,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    Ansicpg,
    Deff,
    Uc,
    U,
    Bin,
    // font and colour tables
    Fcharset,
    Cpg,
    Red,
    Green,
    Blue,
    // character formats
    Plain,
    F,
    Fs,
    B,
    I,
    Ul,
    Ulnone,
    Strike,
    Cf,
    Cb,
    Highlight,
    V,
    Super,
    Sub,
    Nosupersub,
    // paragraph formats and breaks
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Par,
    Line,
    Tab,
    // characters
    Emdash,
    Endash,
    Bullet,
    Lquote,
    Rquote,
    Ldblquote,
    Rdblquote,
    Emspace,
    Enspace,
    Qmspace,
    Zwj,
    Zwnj,
};

RtfWort RtfWortSuchen(std::string_view wort);
