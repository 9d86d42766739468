#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A Windows file mask ("*.txt", "a*b?.c") matched against names:
// - "*" matches any run of characters (dots included), "?" exactly one character;
// - "*" and "*.*" match every name, also one without a dot; generally a mask ending in ".*"
//   also matches the names its part before ".*" matches ("brief.*" matches "brief");
// - a mask ending in "." matches only names without a dot ("*." = names without extension);
// - an empty mask matches everything;
// - letters are compared without regard to case (Unicode case folding, umlauts included).
// There are no 8.3 names, so "*.htm" does not match "x.html".
class Maske {
public:
    explicit Maske(const QString& muster = {});

    bool passt(QStringView name) const;
    // True for masks that match every name ("*", "*.*", "").
    bool passtAlles() const { return m_art == Art::Alles && !m_ohnePunkt; }
    // True when the mask has no "*" or "?": it names one entry.
    bool istName() const { return m_art == Art::Genau; }
    const QString& muster() const { return m_muster; }

private:
    enum class Art { Alles, Genau, Endung, Anfang, Allgemein };
    QString m_muster;
    Art m_art = Art::Alles;
    QString m_text;               // Genau: the name; Endung: the suffix; Anfang: the prefix
    QList<uint> m_glob;           // Allgemein: folded pattern
    QList<uint> m_globOhneEndung; // Allgemein with ".*": the pattern before ".*"
    bool m_ohnePunkt = false;     // mask ended in ".": names must not contain a dot
};
