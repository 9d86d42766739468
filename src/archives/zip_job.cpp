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

void ZipJob::fehler(int code, const QString& meldung) {
    if (!meldung.isEmpty())
        m_meldungen.append(meldung);
    if (code == ZipAbgebrochen || m_fehler == ZipAbgebrochen)
        m_fehler = ZipAbgebrochen;
    else if (code > m_fehler)
        m_fehler = code;
}

void ZipJob::fehlerZeileMelden(const QString& seite, const QString& archiv) {
    if (m_fehler == ZipOk || m_fehler == ZipAbgebrochen)
        return;
    const QString text = m_meldungen.isEmpty() ? ZipFehlerText(m_fehler) : m_meldungen.join(u'\n');
    melden(ZipZeileFehler(seite, archiv, m_fehler, text));
}
