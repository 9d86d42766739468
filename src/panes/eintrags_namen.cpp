/*
 * Keeps each entry as a 64-bit code in m_teile and reads the text back on demand. ablegen decides
 * whether a name's characters can stay inside a shared QString storage block, recorded as block
 * number, offset and length, or must be kept on their own in m_eigene. teil and gespeichert decode
 * a code into a view or a sharing QString, and at builds the full entry by putting ":" and
 * m_ordner before folder names. m_bloecke holds one text per block to keep that storage alive;
 * m_blockNummern and m_letzterBlock map a storage pointer to its block number. Search and
 * comparison work on the kept parts where they can, so full entries are built only when needed.
 */
#include "panes/eintrags_namen.h"
#include "platform/pfad_teile.h"

#include <algorithm>

namespace {

// Field widths of a block code: block number 21 bits (40..60), start 24 bits (16..39), length 16
// bits (0..15). A name 10 long, starting 300 characters into block 2, is coded (2 << 40) | (300 <<
// 16) | 10.
constexpr quint64 BlockMaske = (quint64(1) << 21) - 1;
constexpr quint64 StartMaske = (quint64(1) << 24) - 1;
constexpr quint64 LaengeMaske = (quint64(1) << 16) - 1;
// A text whose storage holds at least this many characters is taken for a shared block.
constexpr qsizetype BlockMindestens = 256;

// The storage of a text. (QArrayDataPointer reads it only through non-const members, which change
// nothing.)
QString::DataPointer& speicher(const QString& text) {
    return const_cast<QString::DataPointer&>(text.data_ptr());
}

} // namespace

// Ganz is 0, so leaving the top bits clear marks every given entry as whole, with Eigen pointing
// at its own slot i.
EintragsNamen::EintragsNamen(const QStringList& ganze) : m_eigene(ganze) {
    m_teile.reserve(ganze.size());
    for (qsizetype i = 0; i < ganze.size(); ++i)
        m_teile.append(Eigen | quint64(i));
}

// A name goes into a block only if it has storage of at least 256 characters and its offset and
// length fit their fields. Otherwise it is copied into m_eigene.
quint64 EintragsNamen::ablegen(const QString& text) {
    QString::DataPointer& p = speicher(text);
    // The offset is counted from the start of the allocation, not from any one text in it, so
    // every text of the block measures from the same point.
    const qsizetype start = p.freeSpaceAtBegin();
    if (p.d_ptr() && p.allocatedCapacity() >= BlockMindestens && quint64(start) <= StartMaske &&
        quint64(text.size()) <= LaengeMaske) {
        qsizetype block = m_letzterBlock;
        // Names usually arrive block by block, so the last block is tried first. Only a different
        // storage pointer costs a hash lookup, and an unknown pointer becomes the next block
        // number.
        if (block < 0 || speicher(m_bloecke.at(block)).d_ptr() != p.d_ptr()) {
            const auto it = m_blockNummern.constFind(p.d_ptr());
            block = it != m_blockNummern.cend() ? qsizetype(*it) : m_bloecke.size();
        }
        // A block number beyond 21 bits cannot be coded, so the name then falls through to its own
        // copy.
        if (quint64(block) <= BlockMaske) {
            if (block == m_bloecke.size()) {
                // Keeping this text holds a reference on the shared storage, so the block stays
                // valid after the caller drops its strings.
                m_bloecke.append(text);
                m_blockNummern.insert(p.d_ptr(), quint32(block));
            }
            m_letzterBlock = block;
            return quint64(block) << 40 | quint64(start) << 16 | quint64(text.size());
        }
    }
    m_eigene.append(text);
    return Eigen | quint64(m_eigene.size() - 1);
}

QStringView EintragsNamen::teil(qsizetype i) const {
    const quint64 t = m_teile.at(i);
    if (t & Eigen)
        return m_eigene.at(qsizetype(t & 0xffffffffu));
    const QString::DataPointer& block = speicher(m_bloecke.at(qsizetype((t >> 40) & BlockMaske)));
    // Goes back to the start of the allocation, because the kept text of m_bloecke may itself
    // begin elsewhere in the block.
    const char16_t* anfang = block.data() - block.freeSpaceAtBegin();
    return QStringView(anfang + ((t >> 16) & StartMaske), qsizetype(t & LaengeMaske));
}

QString EintragsNamen::gespeichert(qsizetype i) const {
    const quint64 t = m_teile.at(i);
    if (t & Eigen)
        return m_eigene.at(qsizetype(t & 0xffffffffu));
    // A text sharing the block, as the name was given.
    QString::DataPointer p = m_bloecke.at(qsizetype((t >> 40) & BlockMaske)).data_ptr();
    // The copied DataPointer adds a reference to the block. Moving ptr and size makes a QString
    // over just the name without copying characters.
    p.ptr = p.data() - p.freeSpaceAtBegin() + ((t >> 16) & StartMaske);
    p.size = qsizetype(t & LaengeMaske);
    return QString(std::move(p));
}

void EintragsNamen::anhaengen(const QString& name, bool istOrdner) {
    const Art a = istOrdner ? OrdnerImOrdner : DateiImOrdner;
    m_teile.append(quint64(a) << ArtStelle | ablegen(name));
}

void EintragsNamen::append(const QString& ganz) {
    m_eigene.append(ganz);
    m_teile.append(quint64(Ganz) << ArtStelle | Eigen | quint64(m_eigene.size() - 1));
}

// Any replaced entry becomes whole, whatever its kind was before.
void EintragsNamen::replace(qsizetype i, const QString& ganz) {
    const quint64 t = m_teile.at(i);
    quint64 eigen;
    if (t & Eigen) { // an entry renamed again keeps its slot
        eigen = t & 0xffffffffu;
        m_eigene[qsizetype(eigen)] = ganz;
    } else {
        m_eigene.append(ganz);
        eigen = quint64(m_eigene.size() - 1);
    }
    m_teile.replace(i, quint64(Ganz) << ArtStelle | Eigen | eigen);
}

void EintragsNamen::swapItemsAt(qsizetype a, qsizetype b) {
    m_teile.swapItemsAt(a, b);
}

void EintragsNamen::removeAt(qsizetype i) {
    m_teile.removeAt(i);
}

void EintragsNamen::reserve(qsizetype n) {
    m_teile.reserve(n);
}

void EintragsNamen::clear() {
    // Fresh lists, not emptied ones: a cleared QList keeps its capacity.
    *this = EintragsNamen();
}

// Builds folder entries in one allocation. With m_ordner "C:\D\" and name "x", a file gives
// "C:\D\x" and a folder gives ":C:\D\x".
QString EintragsNamen::at(qsizetype i) const {
    const Art a = art(i);
    if (a == Ganz)
        return gespeichert(i);
    const QStringView name = teil(i);
    const qsizetype marke = a == OrdnerImOrdner ? 1 : 0;
    QString ganz(marke + m_ordner.size() + name.size(), Qt::Uninitialized);
    QChar* z = ganz.data();
    if (marke)
        *z = u':';
    std::copy_n(m_ordner.constData(), m_ordner.size(), z + marke);
    std::copy_n(name.data(), name.size(), z + marke + m_ordner.size());
    return ganz;
}

bool EintragsNamen::istOrdner(qsizetype i) const {
    const Art a = art(i);
    // Whole entries are checked by their text; folder names need no look, their kind says it.
    return a == OrdnerImOrdner || (a == Ganz && teil(i).startsWith(u':'));
}

QStringView EintragsNamen::letzterTeil(qsizetype i) const {
    const QStringView text = teil(i);
    if (art(i) != Ganz)
        return text; // a real name holds no "\"
    return NameTeil(text);
}

// Instead of building each entry, the search text is cut once into the name it would have as a
// file or folder of m_ordner. With no folder set, only whole entries can match. A negative ab
// starts at 0.
qsizetype EintragsNamen::indexOf(const QString& gesucht, qsizetype ab) const {
    // What the text would be as a name in the shared folder, as a file and as a folder.
    const QStringView ordner(m_ordner);
    const QStringView text(gesucht);
    QStringView alsDatei, alsOrdner;
    bool datei = false, ordnerEintrag = false;
    if (!ordner.isEmpty()) {
        if (text.startsWith(ordner)) {
            alsDatei = text.mid(ordner.size());
            datei = true;
        }
        if (text.startsWith(u':') && text.mid(1).startsWith(ordner)) {
            alsOrdner = text.mid(1 + ordner.size());
            ordnerEintrag = true;
        }
    }
    for (qsizetype i = std::max<qsizetype>(ab, 0); i < size(); ++i) {
        switch (art(i)) {
        case Ganz:
            if (teil(i) == text)
                return i;
            break;
        case DateiImOrdner:
            if (datei && teil(i) == alsDatei)
                return i;
            break;
        default:
            if (ordnerEintrag && teil(i) == alsOrdner)
                return i;
            break;
        }
    }
    return -1;
}

QStringList EintragsNamen::mid(qsizetype pos, qsizetype laenge) const {
    // A negative laenge or one past the end reads to the end; pos 3, laenge 2 on 4 entries gives
    // only entry 3.
    const qsizetype ende =
        laenge < 0 || pos + laenge > size() ? size() : std::max<qsizetype>(pos + laenge, 0);
    QStringList teil;
    for (qsizetype i = std::max<qsizetype>(pos, 0); i < ende; ++i)
        teil.append(at(i));
    return teil;
}

QString EintragsNamen::join(QStringView trenner) const {
    QString text;
    for (qsizetype i = 0; i < size(); ++i) {
        if (i)
            text += trenner;
        text += at(i);
    }
    return text;
}

// Entries of the same kind under the same folder are compared by their kept parts. Mixed kinds or
// folders build both full entries.
bool operator==(const EintragsNamen& a, const EintragsNamen& b) {
    if (a.size() != b.size())
        return false;
    // A copy of an unchanged list: the same storage, nothing to read.
    if (a.m_ordner == b.m_ordner && a.m_teile.constData() == b.m_teile.constData() &&
        a.m_eigene.constData() == b.m_eigene.constData() &&
        a.m_bloecke.constData() == b.m_bloecke.constData())
        return true;
    const bool ordnerGleich = a.m_ordner == b.m_ordner;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (ordnerGleich && a.art(i) == b.art(i)) {
            if (a.teil(i) != b.teil(i))
                return false;
        } else if (a.at(i) != b.at(i)) {
            return false;
        }
    }
    return true;
}

// Every entry is built here, since a QStringList offers nothing to compare parts against.
bool operator==(const EintragsNamen& a, const QStringList& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i))
            return false;
    return true;
}

QDebug operator<<(QDebug d, const EintragsNamen& namen) {
    return d << namen.toList();
}
