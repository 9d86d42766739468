#pragma once

#include <QDebug>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <iterator>

// The entries of a pane's list as the rest of the program names them (".." for the parent entry,
// ":" + full path for a folder, the full path for a file, or whatever a special mode puts there),
// read like a QStringList. A folder listing names a million entries of one folder: they are kept
// as the folder once plus each real name (which the row's text shares), and a full entry is made
// only when it is read. A name that lies in a block of storage shared by many texts costs 8
// bytes beside its characters: where it lies in which block. Entries that share no folder (result
// lists, search results, the registry) are kept whole, one by one; both kinds mix freely.
//
// Reading gives texts by value: hold an entry in a QString (or a const reference bound to the
// returned text), not a view into it. Code that needs views into all entries at once converts to
// a QStringList first.
class EintragsNamen {
public:
    EintragsNamen() = default;
    EintragsNamen(const QStringList& ganze);
    EintragsNamen(std::initializer_list<QString> ganze) : EintragsNamen(QStringList(ganze)) {}

    // --- building a folder's entries ---
    // The folder (with its trailing "\") that the entries added by anhaengen share; set it before
    // the first of them. It changes only with clear().
    void ordnerSetzen(const QString& ordner) { m_ordner = ordner; }
    const QString& ordner() const { return m_ordner; }
    // The entry of name in the shared folder: ":" + folder + name for a folder, folder + name for
    // a file. Keeps name itself (shared storage), no full path.
    void anhaengen(const QString& name, bool istOrdner);
    // A whole entry, kept as given.
    void append(const QString& ganz);
    EintragsNamen& operator<<(const QString& ganz) {
        append(ganz);
        return *this;
    }
    void replace(qsizetype i, const QString& ganz);
    void swapItemsAt(qsizetype a, qsizetype b);
    void removeAt(qsizetype i);
    void reserve(qsizetype n);
    void clear();

    // --- reading, as a QStringList reads ---
    qsizetype size() const { return m_teile.size(); }
    qsizetype count() const { return size(); }
    qsizetype length() const { return size(); }
    bool isEmpty() const { return m_teile.isEmpty(); }
    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    QString value(qsizetype i, const QString& sonst = {}) const {
        return i >= 0 && i < size() ? at(i) : sonst;
    }
    QString first() const { return at(0); }
    QString constFirst() const { return at(0); }
    QString last() const { return at(size() - 1); }
    QString constLast() const { return at(size() - 1); }
    // Exact comparison (with case), as QStringList::indexOf.
    qsizetype indexOf(const QString& gesucht, qsizetype ab = 0) const;
    bool contains(const QString& gesucht) const { return indexOf(gesucht) >= 0; }
    QStringList mid(qsizetype pos, qsizetype laenge = -1) const;
    QString join(QStringView trenner) const;
    QString join(QChar trenner) const { return join(QStringView(&trenner, 1)); }
    QStringList toList() const { return mid(0); }
    operator QStringList() const { return toList(); }

    // --- reading without making the entry ---
    // Whether entry i is a folder (begins with ":").
    bool istOrdner(qsizetype i) const;
    // The part of entry i after its last "\" (the whole entry without one): a view that stays
    // valid while this list is unchanged.
    QStringView letzterTeil(qsizetype i) const;
    // Entry i as kept: the real name (sharing its storage) for an entry added by anhaengen, the
    // whole entry else.
    QString gespeichert(qsizetype i) const;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = QString;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QString;

        const_iterator() = default;
        const_iterator(const EintragsNamen* namen, qsizetype i) : m_namen(namen), m_i(i) {}
        QString operator*() const { return m_namen->at(m_i); }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator alt = *this;
            ++m_i;
            return alt;
        }
        const_iterator& operator--() {
            --m_i;
            return *this;
        }
        const_iterator& operator+=(difference_type n) {
            m_i += n;
            return *this;
        }
        const_iterator operator+(difference_type n) const { return {m_namen, m_i + n}; }
        const_iterator operator-(difference_type n) const { return {m_namen, m_i - n}; }
        difference_type operator-(const const_iterator& b) const { return m_i - b.m_i; }
        bool operator==(const const_iterator& b) const { return m_i == b.m_i; }
        bool operator!=(const const_iterator& b) const { return m_i != b.m_i; }
        bool operator<(const const_iterator& b) const { return m_i < b.m_i; }

    private:
        const EintragsNamen* m_namen = nullptr;
        qsizetype m_i = 0;
    };
    using iterator = const_iterator;
    using value_type = QString;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    friend bool operator==(const EintragsNamen& a, const EintragsNamen& b);
    friend bool operator!=(const EintragsNamen& a, const EintragsNamen& b) { return !(a == b); }
    friend bool operator==(const EintragsNamen& a, const QStringList& b);
    friend bool operator!=(const EintragsNamen& a, const QStringList& b) { return !(a == b); }
    friend bool operator==(const QStringList& a, const EintragsNamen& b) { return b == a; }
    friend bool operator!=(const QStringList& a, const EintragsNamen& b) { return !(b == a); }

private:
    // What an entry is: whole, or a name in the shared folder (a file or a folder).
    enum Art : quint8 { Ganz, DateiImOrdner, OrdnerImOrdner };
    // m_teile[i]: the kind in the top two bits; below, where its text (the whole entry or the
    // real name in m_ordner) is kept: with Eigen set, m_eigene[low 32 bits]; else in block
    // m_bloecke[bits 40..60], from character bits 16..39 of the block on, bits 0..15 long.
    static constexpr int ArtStelle = 62;
    static constexpr quint64 Eigen = quint64(1) << 61;

    Art art(qsizetype i) const { return Art(m_teile.at(i) >> ArtStelle); }
    QStringView teil(qsizetype i) const;
    // Where a text is kept: in a block it shares with other texts when it lies in one, else on
    // its own.
    quint64 ablegen(const QString& text);

    QString m_ordner;
    QList<quint64> m_teile;
    QStringList m_eigene;     // texts kept on their own; a replaced or removed one stays
    QList<QString> m_bloecke; // one text per shared block, which keeps the block alive
    QHash<const void*, quint32> m_blockNummern;
    qsizetype m_letzterBlock = -1; // names come block by block: most need no lookup
};

QDebug operator<<(QDebug d, const EintragsNamen& namen);
