/*
 * Bookkeeping that the ZIP jobs share for each run. laufBeginnen clears the code and the messages,
 * each failure is folded in through SchlechtesterCode, and fehlerZeileMelden reports a failed run
 * to the bound text.
 */
#include "archives/zip_job.h"

#include "archives/add_unzip.h"
#include "archives/zip_text.h"
#include "archives/zip_zeile.h"
#include "platform/fortschritt.h"

bool ZipJob::abgebrochen() const {
    return m_abbrechen || (m_fortschritt && m_fortschritt->abgebrochen());
}

void ZipJob::melden(const QString& zeile) {
    if (m_text)
        m_text->setText(zeile);
}

void ZipJob::laufBeginnen() {
    m_fehler = 0;
    m_meldungen.clear();
}

void SchlechtesterCode(int& code, QStringList& meldungen, int neu, const QString& meldung) {
    if (!meldung.isEmpty())
        meldungen.append(meldung);
    // A cancel outranks every other code, whichever arrives first. Otherwise the larger code wins,
    // so 1 followed by 2 leaves 2, and 2 followed by 1 also leaves 2.
    if (neu == ZipAbgebrochen || code == ZipAbgebrochen)
        code = ZipAbgebrochen;
    else if (neu > code)
        code = neu;
}

void ZipJob::fehlerZeileMelden(const QString& seite, const QString& archiv) {
    if (m_fehler == ZipOk || m_fehler == ZipAbgebrochen)
        return;
    // Collected messages, one per line, take precedence; only a run without messages falls back to
    // the code's generic text.
    const QString text = m_meldungen.isEmpty() ? ZipFehlerText(m_fehler) : m_meldungen.join(u'\n');
    melden(ZipZeileFehler(seite, archiv, m_fehler, text));
}
