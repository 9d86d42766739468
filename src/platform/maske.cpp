/*
 * Reads a Windows file mask into one of five kinds once, in the constructor, so that passt needs
 * only a plain string comparison for exact names, suffixes and prefixes and runs the general glob
 * matcher only for masks with several wildcards. The no-dot rule from a trailing "." is kept apart
 * from the kind and checked first in passt.
 */
#include "platform/maske.h"

namespace {

bool HatPlatzhalter(QStringView s) {
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}

QList<uint> Gefaltet(QStringView s) {
    return s.toString().toCaseFolded().toUcs4();
}

// Iterative matching with one backtrack point for the last "*".
bool Glob(const QList<uint>& m, const QList<uint>& n) {
    // sternM is the mask position of the last "*" seen (-1 while there is none); sternN is the
    // name position where that star's run currently ends.
    qsizetype mi = 0, ni = 0, sternM = -1, sternN = 0;
    while (ni < n.size()) {
        if (mi < m.size() && (m[mi] == uint('?') || m[mi] == n[ni])) {
            ++mi;
            ++ni;
        } else if (mi < m.size() && m[mi] == uint('*')) {
            sternM = mi++;
            sternN = ni;
        } else if (sternM >= 0) {
            // On a mismatch the last star swallows one more character and the mask after it is
            // tried again; e.g. "a*c" against "abbc" retries at name positions 2 and 3 until "c"
            // matches the last character.
            mi = sternM + 1;
            ni = ++sternN;
        } else {
            return false;
        }
    }
    // Stars left at the mask's end match an empty run, so "ab*" matches "ab".
    while (mi < m.size() && m[mi] == uint('*'))
        ++mi;
    return mi == m.size();
}

} // namespace

Maske::Maske(const QString& muster) : m_muster(muster) {
    QString m = muster;
    if (m.isEmpty() || m == QLatin1String("*") || m == QLatin1String("*.*")) {
        m_art = Art::Alles;
        return;
    }
    // A trailing "." (not part of ".*") asks for names without a dot.
    if (m.endsWith(QLatin1Char('.')) && m != QLatin1String(".") && m != QLatin1String("..")) {
        while (m.endsWith(QLatin1Char('.')))
            m.chop(1);
        // The no-dot rule holds only when what is left has no dot; "*." becomes "*" with
        // m_ohnePunkt set.
        m_ohnePunkt = !m.contains(QLatin1Char('.'));
        if (m.isEmpty())
            m = QStringLiteral("*");
    }
    const QStringView sicht(m);
    if (!HatPlatzhalter(sicht)) {
        m_art = Art::Genau;
        m_text = m;
    } else if (m.startsWith(QLatin1Char('*')) && !HatPlatzhalter(sicht.mid(1))) {
        m_art = Art::Endung;
        m_text = m.mid(1);
    } else if (m.endsWith(QLatin1Char('*')) && !HatPlatzhalter(sicht.chopped(1)) &&
               !m.endsWith(QLatin1String(".*"))) {
        m_art = Art::Anfang;
        m_text = m.chopped(1);
    } else {
        m_art = Art::Allgemein;
        m_glob = Gefaltet(m);
        if (m.endsWith(QLatin1String(".*")))
            m_globOhneEndung = Gefaltet(sicht.chopped(2));
    }
    // "*" after the dot-chop gives an empty suffix; it becomes Alles, and passtAlles stays false
    // through m_ohnePunkt.
    if (m_art == Art::Endung && m_text.isEmpty())
        m_art = Art::Alles;
}

bool Maske::passt(QStringView name) const {
    // Checked before the kind, so "*." (Alles plus no-dot) still rejects "a.txt".
    if (m_ohnePunkt && name.contains(QLatin1Char('.')))
        return false;
    switch (m_art) {
    case Art::Alles:
        return true;
    case Art::Genau:
        return name.compare(m_text, Qt::CaseInsensitive) == 0;
    case Art::Endung:
        return name.endsWith(m_text, Qt::CaseInsensitive);
    case Art::Anfang:
        return name.startsWith(m_text, Qt::CaseInsensitive);
    case Art::Allgemein: {
        const QList<uint> gefaltet = Gefaltet(name);
        if (Glob(m_glob, gefaltet))
            return true;
        return !m_globOhneEndung.isEmpty() && Glob(m_globOhneEndung, gefaltet);
    }
    }
    return false;
}
