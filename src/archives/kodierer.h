#pragma once

#include "platform/ergebnis.h"

#include <QByteArray>
#include <QString>

#include <functional>

class Fortschritt;

// UU-encoding and Base64 in a small MIME wrapper, as files: streaming in large blocks, the output
// written under a temporary name beside its place and renamed there when complete. A cancel or
// an error leaves no output behind (and an old file of that name as it was). With verschieben the
// input is deleted, and only after the output is complete.

struct KodierErgebnis : Status {
    enum Art { Fertig, KeinFormat, Abgebrochen, Fehlgeschlagen };
    Art art = Fehlgeschlagen;
    QString ausgabe; // native path of the file written
    QString hinweis; // a warning about a complete job (a missing "end" line)
};

// "begin 644 name", lines of 45 bytes, "end" without a line break; lines end with CR LF.
// Encoding onto the input file itself is refused before anything is written.
KodierErgebnis UuKodieren(const QString& eingabe, const QString& ausgabe, Fortschritt& fortschritt,
                          bool verschieben = false);
// Decodes the first "begin" block. An existing folder as ausgabe takes the file under the name of
// the "begin" line, reduced to a plain file name. No "begin" line: KeinFormat, nothing written.
KodierErgebnis UuDekodieren(const QString& eingabe, const QString& ausgabe,
                            Fortschritt& fortschritt, bool verschieben = false);

// Three MIME header lines, then lines of 72 characters (54 bytes) and a last line with the rest,
// padded with "=" (empty when nothing remains); lines end with CR LF.
KodierErgebnis B64DateiKodieren(const QString& eingabe, const QString& ausgabe,
                                Fortschritt& fortschritt, bool verschieben = false);
// Decodes the Base64 part of a MIME file (ours, mpack's and mail programs'). KeinFormat when it
// has no Base64 part, or when ausgabe is a folder and the header names no file.
KodierErgebnis B64DateiDekodieren(const QString& eingabe, const QString& ausgabe,
                                  Fortschritt& fortschritt, bool verschieben = false);

// The pieces, for streams of any origin.

// Takes UU text in pieces of any size. beiBegin gets the name of the "begin" line and says whether
// to go on; senke gets the decoded bytes and says whether to go on.
class UuDekodierer {
public:
    std::function<bool(const QString& name)> beiBegin;
    std::function<bool(const char*, qsizetype)> senke;

    // False once a callback said stop.
    bool daten(const char* p, qsizetype n);
    // The last line, when the text does not end with a line break.
    bool ende();

    bool beginGefunden() const { return m_phase != Phase::SucheBegin; }
    bool endeGefunden() const { return m_phase == Phase::Fertig; }

private:
    enum class Phase { SucheBegin, Daten, Fertig };
    bool zeile(const char* p, qsizetype n);
    Phase m_phase = Phase::SucheBegin;
    QByteArray m_rest; // an incomplete line from the last piece
    QByteArray m_puffer;
    qsizetype m_pufferLaenge = 0;
    bool m_weiter = true;
};

// The MIME header of a Base64 file: where the data begin and the file name it names.
struct B64Kopf {
    bool ok = false;
    qsizetype datenAnfang = 0;
    QString name;
};
// kopf: the first bytes of the file (up to 64 KiB are looked at).
B64Kopf B64KopfLesen(const QByteArray& kopf);

// Base64 text in pieces of any size: alphabet characters make the data, every other character is
// skipped, "=" ends the data, and so does a MIME boundary line ("--" at the start of a line).
class B64Dekodierer {
public:
    std::function<bool(const char*, qsizetype)> senke;
    bool daten(const char* p, qsizetype n);
    // Writes what the last incomplete group holds (unpadded data).
    bool ende();

private:
    bool ausgeben();
    quint32 m_bits = 0;
    int m_anzahl = 0;       // characters in the group so far
    int m_zeilenAnfang = 0; // 0: inside a line; 1: at a line start; 2: one "-" seen there
    bool m_fertig = false;
    QByteArray m_puffer;
    bool m_weiter = true;
};

// Base64 of a byte string with "=" padding, and the group-by-group decoding of a run of Base64
// characters (a byte for each pair of adjacent alphabet characters of a group).
QByteArray B64TextKodieren(const QByteArray& daten);
QByteArray B64sDecode(const QByteArray& text);
