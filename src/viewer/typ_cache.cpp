/*
 * Keeps type names and icons per extension. typ() asks the query function once per extension,
 * stores the answer in a hash and appends it to a running text; zuruecksetzen() clears both.
 */
#include "viewer/typ_cache.h"

#include "archives/archiv_eintrag.h"
#include "common/symbol_thema.h"

#include <QMimeDatabase>

TypCache::Typ TypFuerEndung(const QString& endung) {
    static const QMimeDatabase datenbank;
    const QMimeType art =
        datenbank.mimeTypeForFile(QStringLiteral("x.") + endung, QMimeDatabase::MatchExtension);
    TypCache::Typ typ;
    typ.name = art.comment();
    typ.icon = TypSymbol(art, ArchivTypVon(QStringLiteral("x.") + endung) != ArchivTyp::Keiner);
    return typ;
}

TypCache::TypCache(Abfrage abfrage) : m_abfrage(std::move(abfrage)) {
    // An empty function means the platform lookup.
    if (!m_abfrage)
        m_abfrage = TypFuerEndung;
}

void TypCache::zuruecksetzen() {
    m_typen.clear();
    m_text = QStringLiteral(";");
}

const TypCache::Typ& TypCache::typ(const QString& endung) {
    auto it = m_typen.find(endung);
    if (it == m_typen.end()) {
        ++m_abfragen;
        // The returned reference lasts only until the hash changes, such as on the next insert or
        // a reset.
        it = m_typen.insert(endung, m_abfrage(endung));
        m_text += endung + QLatin1Char(':') + it->name + QLatin1Char(';');
    }
    return *it;
}
