#pragma once

#include "panes/text_nummern.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// One item of a pane list as callers make and read it: its text (column "Name"), tag, icon key
// and the texts of the other columns (sub-items 1 .. n; missing ones show empty).
struct ListenEintrag {
    QString text;
    QString tag;       // ".." parent entry, ":" (or ":...") folder, anything else a file
    QString symbol;    // key into the list's icon set; a missing key shows the generic "..."
    QStringList unter; // sub-items: "Grösse", "Typ", "Letzte Änderung", "Attribute", ...
};
Q_DECLARE_TYPEINFO(ListenEintrag, Q_RELOCATABLE_TYPE);

// A row whose sub-items come from the list's SpaltenTexte: its text, icon key and the number
// the column texts know it by.
struct QuellZeile {
    QString text;
    QString symbol;
    quint32 quelle = 0;
};
Q_DECLARE_TYPEINFO(QuellZeile, Q_RELOCATABLE_TYPE);

// The texts of the columns after the first, made when a row is shown or read: a listing of a
// million entries keeps per entry the numbers the texts come from, not the texts.
class SpaltenTexte {
public:
    virtual ~SpaltenTexte() = default;
    // How many sub-items each entry has.
    virtual int anzahl() const = 0;
    // Sub-item unter (0 = column 1) of the entry the listing numbered quelle.
    virtual QString text(quint32 quelle, int unter) const = 0;
};

// The items of a pane list, kept small: per row its text, the numbers of its tag and icon key in
// a table of the distinct ones (a folder has a handful), and where its sub-items come from —
// the list's SpaltenTexte, or texts given with the row (kept apart, only for rows that have them).
// Reads and changes like a list of ListenEintrag.
class ListenZeilen {
public:
    qsizetype size() const { return m_zeilen.size(); }
    bool isEmpty() const { return m_zeilen.isEmpty(); }
    void reserve(qsizetype n) { m_zeilen.reserve(n); }
    // Empties the list and lets go of every table and of the column texts.
    void clear();

    // --- reading ---
    // Item i made whole (its sub-items written out).
    ListenEintrag eintrag(qsizetype i) const;
    const QString& text(qsizetype i) const { return m_zeilen.at(i).text; }
    const QString& tag(qsizetype i) const { return m_texte.text(m_zeilen.at(i).tag); }
    const QString& symbol(qsizetype i) const { return m_texte.text(m_zeilen.at(i).symbol); }
    // Sub-item unter of item i; empty where the item has none.
    QString unterText(qsizetype i, int unter) const;

    // --- changing ---
    void append(const ListenEintrag& e);
    void ersetzen(qsizetype i, const ListenEintrag& e);
    void removeAt(qsizetype i);

    // --- a listing's rows, whose sub-items come from the column texts ---
    // The number of a tag or icon key: look it up once, hand it to every row that has it.
    quint32 nummer(const QString& text) { return m_texte.nummer(text); }
    // Appends a row whose sub-items are texte->text(quelle, ...); without texte, or with
    // OhneUnter, the row has none.
    void anhaengen(const QString& text, quint32 tag, quint32 symbol, quint32 quelle);
    static constexpr quint32 OhneUnter = 0xffffffffu;
    void spaltenTexteSetzen(std::shared_ptr<const SpaltenTexte> texte) {
        m_spaltenTexte = std::move(texte);
    }

private:
    // unter: OhneUnter, a number of m_spaltenTexte, or EigeneUnter | index into m_unter.
    static constexpr quint32 EigeneUnter = 0x80000000u;
    struct Zeile {
        QString text;
        quint32 tag = 0;
        quint32 symbol = 0;
        quint32 unter = OhneUnter;
    };
    Zeile zeileAus(const ListenEintrag& e);
    QStringList unterListe(const Zeile& z) const;

    QList<Zeile> m_zeilen;
    TextNummern m_texte;        // the distinct tags and icon keys
    QList<QStringList> m_unter; // sub-items given with rows; a removed row leaves its slot
    std::shared_ptr<const SpaltenTexte> m_spaltenTexte;
};
