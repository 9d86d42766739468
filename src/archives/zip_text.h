#pragma once

#include <QObject>
#include <QString>

// The report box a ZIP job writes to: every report line replaces its text, and each change
// (a line different from the one before) is passed on once through change(). Emptying it before
// a job lets the job's first line through even when it equals the last line of the job before.
class ZipText : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& text() const { return m_text; }
    void setText(const QString& zeile);
    // Empties the box without an event (an empty text is no report line).
    void leeren() { m_text.clear(); }

    // Free for the window that owns the box ("S" while the quick view lists, "DateiBenutzen").
    QString tag;

signals:
    void change(const QString& zeile);

private:
    QString m_text;
};
