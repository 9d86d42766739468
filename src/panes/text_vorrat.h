#pragma once

#include "common/textformate.h"
#include "platform/dos_attribut.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

// Texts that many rows of a listing share (size texts, dates, attributes, whole sub-item lists),
// made once and handed out as shared copies: a folder or archive of a million entries then holds
// one copy of each text, not one per row, and making a text costs more than looking it up.
class TextVorrat {
public:
    // The KB text of a size. It depends only on the size in halves of a KB and on whether the
    // size is an exact half (a half rounds to the even number).
    const QString& kb(qint64 groesse) {
        const qint64 g = std::max<qint64>(groesse, 0);
        const qint64 schluessel = (g / 512) * 2 + (g % 512 != 0 ? 1 : 0);
        auto it = m_kb.constFind(schluessel);
        if (it == m_kb.cend())
            it = m_kb.insert(schluessel, KbText(g));
        return *it;
    }

    // The attribute text of the R, H, S, A bits.
    const QString& attribut(quint32 bits) {
        const quint32 schluessel = bits & AttrAenderbar;
        auto it = m_attr.constFind(schluessel);
        if (it == m_attr.cend())
            it = m_attr.insert(schluessel, AttributText(schluessel));
        return *it;
    }

    // Display and sort text of a time; both go by the minute.
    const std::pair<QString, QString>& datum(const QDateTime& zeit) {
        qint64 minute = std::numeric_limits<qint64>::min();
        if (zeit.isValid()) {
            const qint64 s = zeit.toSecsSinceEpoch();
            minute = s / 60 - (s % 60 < 0 ? 1 : 0);
        }
        auto it = m_datum.constFind(minute);
        if (it == m_datum.cend())
            it = m_datum.insert(minute, {DatumText(zeit), DatumSortierFeld(zeit)});
        return *it;
    }

    // The sub-items "size, type, time, attributes" of a row, shared by the rows that show the
    // same four texts (entries made together share their time). Size text and type come from
    // pools, so their storage tells them apart; the last list of each such pair is kept, which
    // bounds the pool by the pairs while runs of equal rows share one list.
    const QStringList& unter(const QString& kb, const QString& typ, const QString& zeit,
                             const QString& attribute) {
        QStringList& letzte = m_unter[{kb.constData(), typ.constData()}];
        if (letzte.isEmpty() || letzte.at(0) != kb || letzte.at(1) != typ || letzte.at(2) != zeit ||
            letzte.at(3) != attribute)
            letzte = QStringList{kb, typ, zeit, attribute};
        return letzte;
    }

    // A copy of text written into a block of storage that many texts share, ended by a 0 as every
    // text is: a million names then cost their characters, not a million allocations of their
    // own. The copy is an ordinary text: it keeps its block alive, and changing it gives it
    // storage of its own (the block is shared while this pool or another of its texts lives).
    QString imBlock(QStringView text) {
        const qsizetype noetig = text.size() + 1;
        if (m_blockFrei < noetig) {
            // Blocks grow with the texts: a small folder takes little, and a large one gets
            // blocks that the system gives back whole when the listing goes.
            const qsizetype groesse = std::max<qsizetype>(m_naechsterBlock, noetig);
            m_naechsterBlock = std::min(m_naechsterBlock * 2, GroessterBlock);
            m_block = QString(groesse, Qt::Uninitialized);
            m_blockZiel = reinterpret_cast<char16_t*>(m_block.data()); // before it is shared
            m_blockFrei = groesse;
        }
        std::copy_n(text.utf16(), text.size(), m_blockZiel);
        m_blockZiel[text.size()] = 0;
        QString::DataPointer teil = m_block.data_ptr();
        teil.ptr = m_blockZiel;
        teil.size = text.size();
        m_blockZiel += noetig;
        m_blockFrei -= noetig;
        return QString(std::move(teil));
    }

private:
    static constexpr qsizetype GroessterBlock = 1024 * 1024;
    qsizetype m_naechsterBlock = 16 * 1024;
    QString m_block;
    char16_t* m_blockZiel = nullptr;
    qsizetype m_blockFrei = 0;

    struct PaarHash {
        size_t operator()(const std::pair<const QChar*, const QChar*>& p) const noexcept {
            return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
        }
    };
    QHash<qint64, QString> m_kb;
    QHash<quint32, QString> m_attr;
    QHash<qint64, std::pair<QString, QString>> m_datum;
    std::unordered_map<std::pair<const QChar*, const QChar*>, QStringList, PaarHash> m_unter;
};
