#include "panes/eintrags_namen.h"

#include <algorithm>

EintragsNamen::EintragsNamen(const QStringList& ganze)
    : m_teile(ganze), m_arten(ganze.size(), Ganz) {}

void EintragsNamen::anhaengen(const QString& name, bool istOrdner) {
    m_teile.append(name);
    m_arten.append(istOrdner ? OrdnerImOrdner : DateiImOrdner);
}

void EintragsNamen::append(const QString& ganz) {
    m_teile.append(ganz);
    m_arten.append(Ganz);
}

void EintragsNamen::replace(qsizetype i, const QString& ganz) {
    m_teile.replace(i, ganz);
    m_arten.replace(i, Ganz);
}

void EintragsNamen::swapItemsAt(qsizetype a, qsizetype b) {
    m_teile.swapItemsAt(a, b);
    m_arten.swapItemsAt(a, b);
}

void EintragsNamen::removeAt(qsizetype i) {
    m_teile.removeAt(i);
    m_arten.removeAt(i);
}

void EintragsNamen::reserve(qsizetype n) {
    m_teile.reserve(n);
    m_arten.reserve(n);
}

void EintragsNamen::clear() {
    // Fresh lists, not emptied ones: a cleared QList keeps its capacity.
    m_ordner = {};
    m_teile = {};
    m_arten = {};
}

QString EintragsNamen::at(qsizetype i) const {
    const QString& teil = m_teile.at(i);
    const quint8 art = m_arten.at(i);
    if (art == Ganz)
        return teil;
    const qsizetype marke = art == OrdnerImOrdner ? 1 : 0;
    QString ganz(marke + m_ordner.size() + teil.size(), Qt::Uninitialized);
    QChar* z = ganz.data();
    if (marke)
        *z = u':';
    std::copy_n(m_ordner.constData(), m_ordner.size(), z + marke);
    std::copy_n(teil.constData(), teil.size(), z + marke + m_ordner.size());
    return ganz;
}

bool EintragsNamen::istOrdner(qsizetype i) const {
    const quint8 art = m_arten.at(i);
    return art == OrdnerImOrdner || (art == Ganz && m_teile.at(i).startsWith(u':'));
}

QStringView EintragsNamen::letzterTeil(qsizetype i) const {
    const QString& teil = m_teile.at(i);
    if (m_arten.at(i) != Ganz)
        return teil; // a real name holds no "\"
    return QStringView(teil).mid(teil.lastIndexOf(u'\\') + 1);
}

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
        const QString& teil = m_teile.at(i);
        switch (m_arten.at(i)) {
        case Ganz:
            if (teil == text)
                return i;
            break;
        case DateiImOrdner:
            if (datei && teil == alsDatei)
                return i;
            break;
        default:
            if (ordnerEintrag && teil == alsOrdner)
                return i;
            break;
        }
    }
    return -1;
}

QStringList EintragsNamen::mid(qsizetype pos, qsizetype laenge) const {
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

bool operator==(const EintragsNamen& a, const EintragsNamen& b) {
    if (a.size() != b.size())
        return false;
    // A copy of an unchanged list: the same storage, nothing to read.
    if (a.m_ordner == b.m_ordner && a.m_teile.constData() == b.m_teile.constData() &&
        a.m_arten.constData() == b.m_arten.constData())
        return true;
    const bool ordnerGleich = a.m_ordner == b.m_ordner;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (ordnerGleich && a.m_arten.at(i) == b.m_arten.at(i)) {
            if (a.m_teile.at(i) != b.m_teile.at(i))
                return false;
        } else if (a.at(i) != b.at(i)) {
            return false;
        }
    }
    return true;
}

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
