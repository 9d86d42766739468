#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

// The header every piece of a split file begins with, and the arithmetic of a split.
//
// A file of L bytes named N cut into C pieces gives the files B.001 ... B.C (three digits). Each
// begins with the header "::SplitFile::" + C in three digits + "::" + N + "::" + L in decimal +
// "||", followed by its share of the file's bytes in order. The piece number is in the file name
// only, so every piece of one file carries the same header and any of them is enough to join.
//
// The header comes from outside (a stick, a download): the reader takes only what it can prove,
// looks at no more than the first TrennKopfLesbar bytes and never past the bytes given.

// How many bytes of a file the recognition reads.
inline constexpr qsizetype TrennKopfLesbar = 500;
// The highest number of pieces (three digits in the name).
inline constexpr int TrennStueckeHoechstens = 999;

struct TrennKopf {
    int anzahl = 0;     // C, 1-999
    QString name;       // N, a plain file name (no folder part)
    qint64 groesse = 0; // L
    QByteArray roh;     // the header's bytes, "||" included; its size is H
};

// The header of a file named name holding groesse bytes in anzahl pieces. The name is written in
// windows-1252 where every character has a byte there, else as UTF-8; ":" and "|" become "_", so
// that the name can never end the field early.
TrennKopf TrennKopfBilden(int anzahl, const QString& name, qint64 groesse);

// The header at the start of daten (the first bytes of a file), or nothing when daten does not
// begin with a complete, valid one: C 1-999, L decimal within 64 bits, a name that is UTF-8 where
// it is valid UTF-8 (else windows-1252) and is cut to its last path component; an empty, "." or
// ".." name is refused.
std::optional<TrennKopf> TrennKopfLesen(QByteArrayView daten);

// How a file is cut: the number of pieces, the largest piece file (header included) and the
// data share of every piece but the last ones (which hold the rest, possibly nothing).
struct TrennPlan {
    qint64 anzahl = 0;
    qint64 stueckGroesse = 0;
    qint64 anteil = 0;
};

// anzahl pieces (at least 2) of a file of groesse bytes with a header of kopf bytes: every share
// is groesse / anzahl, the first ones take the remainder as well (10 bytes in 4: 4, 4, 2, 0).
TrennPlan TrennPlanNachAnzahl(qint64 groesse, qint64 kopf, qint64 anzahl);
// Pieces of at most stueckGroesse bytes (greater than kopf): as many as the data needs, at least
// 2. The count may exceed TrennStueckeHoechstens; the caller refuses such a plan.
TrennPlan TrennPlanNachGroesse(qint64 groesse, qint64 kopf, qint64 stueckGroesse);
// The data bytes of piece nummer (1-based) under the plan.
qint64 TrennAnteil(const TrennPlan& plan, qint64 groesse, qint64 nummer);

// The name of piece nummer: basis + "." + three digits.
QString TrennStueckName(const QString& basis, qint64 nummer);
