#pragma once

#include "common/textformate.h"
#include "platform/dos_attribut.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <algorithm>
#include <limits>
#include <utility>

// Texts that many entries of a listing share (dates, attributes), made once and handed out as
// shared copies, since making a text costs more than looking it up; and names written into
// blocks of storage they share.
class TextVorrat {
public:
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

    QHash<quint32, QString> m_attr;
    QHash<qint64, std::pair<QString, QString>> m_datum;
};
