#include "panes/inhalt_pruefen.h"

#include "common/rtf_leser.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextDocument>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype stueckGroesse = 64 * 1024;
// RTF files up to this size are searched in their readable text (the reader needs the whole
// file); larger ones are streamed as plain text like any other file.
constexpr qint64 groessteRtfDatei = 16 * 1024 * 1024;

// One decoded stream of the file: the text of the current piece, prefixed with the end of the
// previous one so a hit that straddles two pieces is found.
class Suchstrom {
public:
    Suchstrom(QStringDecoder decoder, const QString& text, Qt::CaseSensitivity cs)
        : m_decoder(std::move(decoder)), m_text(text), m_cs(cs) {}

    bool findet(QByteArrayView stueck) {
        QString neu = m_decoder.decode(stueck);
        m_rest.append(neu);
        if (m_rest.indexOf(m_text, 0, m_cs) >= 0)
            return true;
        // Keep just enough for a hit that begins in this piece and ends in the next; a case
        // fold can change lengths, so keep some extra characters.
        const qsizetype behalten = m_text.size() + 8;
        if (m_rest.size() > behalten)
            m_rest.remove(0, m_rest.size() - behalten);
        return false;
    }

private:
    QStringDecoder m_decoder;
    const QString& m_text;
    Qt::CaseSensitivity m_cs;
    QString m_rest;
};

// Reads the rest of the file behind the first piece and searches the RTF's text.
bool rtfEnthaelt(int fd, QByteArray daten, const QString& text, Qt::CaseSensitivity cs) {
    QByteArray puffer(stueckGroesse, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, puffer.data(), puffer.size());
        if (n <= 0)
            break;
        daten.append(puffer.constData(), n);
    }
    QTextDocument dokument;
    if (!RtfLesen(daten, dokument))
        return false;
    return dokument.toPlainText().contains(text, cs);
}

bool nurAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

} // namespace

bool InhaltEnthaelt(const QString& nativerPfad, const QString& text, bool grossKlein) {
    if (text.isEmpty())
        return true;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; anything but a regular file is
    // then refused before a single byte is read.
    const QByteArray pfad = QFile::encodeName(nativerPfad);
    const int fd = ::open(pfad.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }

    const Qt::CaseSensitivity cs = grossKlein ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QByteArray puffer(stueckGroesse, Qt::Uninitialized);
    bool gefunden = false;
    bool erstes = true;
    std::optional<Suchstrom> haupt;
    std::optional<Suchstrom> latin1;
    for (;;) {
        const ssize_t n = ::read(fd, puffer.data(), puffer.size());
        if (n <= 0)
            break;
        QByteArrayView stueck(puffer.constData(), n);
        if (erstes) {
            erstes = false;
            if (st.st_size <= groessteRtfDatei &&
                IstRtf(QByteArray::fromRawData(puffer.constData(), n))) {
                gefunden = rtfEnthaelt(fd, QByteArray(puffer.constData(), n), text, cs);
                break;
            }
            // A byte-order mark decides the encoding; otherwise UTF-8, and for a text with
            // letters beyond ASCII also Latin-1 (older files), since their bytes differ.
            std::optional<QStringConverter::Encoding> bom =
                QStringConverter::encodingForData(stueck);
            const QStringConverter::Encoding enc = bom.value_or(QStringConverter::Utf8);
            haupt.emplace(QStringDecoder(enc), text, cs);
            if (!bom && !nurAscii(text))
                latin1.emplace(QStringDecoder(QStringConverter::Latin1), text, cs);
        }
        if (haupt->findet(stueck) || (latin1 && latin1->findet(stueck))) {
            gefunden = true;
            break;
        }
    }
    ::close(fd);
    return gefunden;
}
