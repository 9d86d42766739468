#pragma once

#include <QString>
#include <QStringList>

class Fortschritt;
class ZipText;

// Keeps the worst code of a run: a refused member (1) does not hide damaged data (2) or a full
// disk; a cancel stays a cancel. A message, when given, is added.
void SchlechtesterCode(int& code, QStringList& meldungen, int neu, const QString& meldung);

// What the reading and the writing ZIP job share: the bound report text, the cancel state and
// the worst code met in a run with its German messages.
class ZipJob {
public:
    void SetWindowHandle(ZipText* text) { m_text = text; }
    // The cancel flag the job polls besides Abort (and nothing else of it).
    void SetFortschritt(Fortschritt* fortschritt) { m_fortschritt = fortschritt; }
    // Any value but 0 stops a running job at its next member or block.
    void Abort(int an) { m_abbrechen = an != 0; }

    int GetLastError() const { return m_fehler; }
    // The German messages of the last job (refused members, damaged data, ...).
    const QStringList& Meldungen() const { return m_meldungen; }

    bool abgebrochen() const;
    // One report line to the bound text.
    void melden(const QString& zeile);

protected:
    ZipJob() = default;
    ~ZipJob() = default;
    ZipJob(const ZipJob&) = delete;
    ZipJob& operator=(const ZipJob&) = delete;

    // A new run: no code, no messages.
    void laufBeginnen();
    void fehler(int code, const QString& meldung) {
        SchlechtesterCode(m_fehler, m_meldungen, code, meldung);
    }
    // The error line of a run that failed (not for a cancel): its messages, or the code's text.
    void fehlerZeileMelden(const QString& seite, const QString& archiv);

    ZipText* m_text = nullptr;
    Fortschritt* m_fortschritt = nullptr;
    volatile bool m_abbrechen = false;
    int m_fehler = 0;
    QStringList m_meldungen;
};
