#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>
#include <vector>

// The one content matcher of the file search and the pane filter. A text is looked for in the
// bytes of a file as they come, piece by piece, without decoding them:
// - the text is encoded once as UTF-8 and, where that differs, as windows-1252 (older files);
//   each encoding is matched on the raw bytes, so a hit anywhere, offset 0 and across pieces
//   included, is found;
// - without case, every position of the text accepts the capital and the small form of its
//   letter (ASCII folding on bytes; other letters where both forms have the same length), and a
//   hit whose letters are not all ASCII is confirmed by comparing the decoded text with Unicode
//   case folding;
// - a file beginning with a UTF-16 byte-order mark is decoded and searched as UTF-16 text;
// - an RTF file (up to 16 MB) is searched in its readable text, never in its control words.

// One encoding of the text as byte classes: for every position the set of bytes it accepts.
class BytesMuster {
public:
    BytesMuster() = default;
    // The bytes of one encoding; alternativen: per position, further accepted bytes (other case).
    BytesMuster(QByteArray bytes, const std::vector<QByteArray>& alternativen);

    qsizetype laenge() const { return m_bytes.size(); }
    // The first position at or after von where the pattern begins, or -1.
    qsizetype finden(const char* daten, qsizetype laenge, qsizetype von = 0) const;

private:
    bool passtAn(const unsigned char* p) const;

    QByteArray m_bytes;
    bool m_genau = true;                          // every position accepts one byte: memmem
    std::vector<std::array<bool, 256>> m_klassen; // accepted bytes per position
    std::array<qsizetype, 256> m_sprung{};        // Horspool shift by the window's last byte
    // The position of a rare letter (at most two bytes accept it), found with memchr: most
    // windows are never looked at. -1: Horspool.
    qsizetype m_anker = -1;
    std::array<unsigned char, 2> m_ankerBytes{};
    // A second such position: where there is one, 16 windows at a time are tested for both
    // anchors at once (vector compares), and only windows that hold both are looked at. -1: none.
    qsizetype m_anker2 = -1;
    std::array<unsigned char, 2> m_anker2Bytes{};
    qsizetype paarFinden(const unsigned char* d, qsizetype laenge, qsizetype von) const;
    // The same test 64 or 32 windows at a time where the processor can: the place found, -1 for
    // none, or NochNicht with pos moved to the first window left for the narrower test.
    static constexpr qsizetype NochNicht = -2;
    qsizetype paarFinden32(const unsigned char* d, qsizetype laenge, qsizetype& pos) const;
    qsizetype paarFinden64(const unsigned char* d, qsizetype laenge, qsizetype& pos) const;
    // The windows pos + n for each bit n of bits, in order: the first that holds the pattern, -1
    // once one would run past the end, NochNicht when none does.
    qsizetype kandidatenPruefen(quint64 bits, qsizetype pos, const unsigned char* d,
                                qsizetype laenge) const;
};

// The text compiled once for many files.
class InhaltsMuster {
public:
    InhaltsMuster(const QString& text, bool grossKlein);

    const QString& text() const { return m_text; }
    bool grossKlein() const { return m_grossKlein; }
    bool leer() const { return m_text.isEmpty(); }

private:
    friend class InhaltsStrom;
    struct Variante {
        BytesMuster muster;
        bool windows1252 = false; // else UTF-8
        bool bestaetigen = false; // a byte match must be confirmed by decoding
    };
    QString m_text;
    bool m_grossKlein;
    std::vector<Variante> m_varianten;
};

// The test of one stream of bytes against a compiled text: feed the pieces in order, then ask
// ende(). Cheap to make; holds at most the text's length of bytes between pieces (RTF excepted).
class InhaltsStrom {
public:
    explicit InhaltsStrom(const InhaltsMuster& muster);
    ~InhaltsStrom();
    InhaltsStrom(const InhaltsStrom&) = delete;
    InhaltsStrom& operator=(const InhaltsStrom&) = delete;

    // The next piece; true once the text was found (further pieces are not needed).
    bool weiter(QByteArrayView stueck);
    // After the last piece: whether the text was found.
    bool ende();

private:
    bool bytesWeiter(QByteArrayView stueck);
    bool bestaetigt(const InhaltsMuster::Variante& v, const char* p) const;

    const InhaltsMuster& m_muster;
    bool m_erstes = true;
    bool m_gefunden = false;
    bool m_rtf = false;
    QByteArray m_rtfDaten;
    QByteArray m_rest; // the end of the previous piece, for hits across two pieces
    struct Utf16;
    std::unique_ptr<Utf16> m_utf16;
};

enum class InhaltsErgebnis { Gefunden, NichtGefunden, NichtLesbar };

// The test of one file (native path). Anything that is not a regular file (FIFO, device, socket,
// folder) is NichtGefunden without blocking; a file that cannot be opened or read NichtLesbar.
InhaltsErgebnis InhaltPruefen(const InhaltsMuster& muster, const QString& nativerPfad);
// The same for a file named relative to an open folder (ordnerFd; AT_FDCWD: name is a path), as
// a walk that holds the folder open asks: the kernel looks up one name, not the whole path.
InhaltsErgebnis InhaltPruefen(const InhaltsMuster& muster, int ordnerFd, const char* name);

// True when the file at nativerPfad contains text (an empty text is in every file).
bool InhaltEnthaelt(const QString& nativerPfad, const QString& text, bool grossKlein);
