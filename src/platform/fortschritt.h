#pragma once

#include <QString>
#include <QtGlobal>

// What a long job reports and what it asks: two status lines, a bar (64-bit, so byte counts of
// any size fit) and a cancel flag the job polls after every unit of work. Job code sees only this
// interface; a window, a test or a bench implements it. The job calls it often (per block, per
// entry), so an implementation keeps each call cheap and does its own throttling.
class Fortschritt {
public:
    virtual ~Fortschritt();

    // Line 0 says what is being done ("Kopiere 'brief.txt'"), line 1 from where to where.
    virtual void zeile(int nummer, const QString& text) = 0;
    // The bar's end value; it may grow while the job runs (more work found).
    virtual void maximum(qint64 wert) = 0;
    virtual void wert(qint64 wert) = 0;
    // True once the user asked to stop. The job ends at its next safe point.
    virtual bool abgebrochen() = 0;
};

// Reports nowhere and is never cancelled.
class KeinFortschritt : public Fortschritt {
public:
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64) override {}
    bool abgebrochen() override { return false; }
};

// Passes a job's cancel polls on to another report but keeps its lines and bar out of it: for a
// job whose window draws its progress from other reports (the ZIP layer's report lines).
class NurAbbruch : public Fortschritt {
public:
    explicit NurAbbruch(Fortschritt& ziel) : m_ziel(ziel) {}
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64) override {}
    bool abgebrochen() override { return m_ziel.abgebrochen(); }

private:
    Fortschritt& m_ziel;
};
