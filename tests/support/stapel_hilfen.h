#pragma once

// Fixtures for tests of the batch file engine: scripted answers, a recording progress and small
// file helpers on native paths.

#include "platform/fortschritt.h"
#include "platform/stapel_rueckfragen.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/stat.h>

// Answers from queues and records every question and error. An empty queue answers "Nein" and
// "Überspringen".
class SkriptRueckfragen : public StapelRueckfragen {
public:
    QList<FrageAntwort> frageAntworten;
    QList<FehlerAntwort> fehlerAntworten;
    QList<StapelFrage> fragen;
    QList<StapelFehler> fehlerListe;
    // Called before an error is answered (a test lifts its fault there to see a retry succeed).
    std::function<void(const StapelFehler&)> beiFehler;

    FrageAntwort frage(const StapelFrage& f) override;
    FehlerAntwort fehler(const StapelFehler& f) override;
};

// Records what the job reports; cancels when abbrechenWenn says so (given the current value).
class ProtokollFortschritt : public Fortschritt {
public:
    QStringList zeilen0;
    QStringList zeilen1;
    qint64 hoechstwert = 0;
    qint64 letzterWert = 0;
    qint64 letztesMaximum = 0;
    bool ueberMaximum = false; // a value above the maximum was reported
    qint64 aufrufe = 0;
    std::function<bool(qint64 wert)> abbrechenWenn;

    void zeile(int nummer, const QString& text) override;
    void maximum(qint64 wert) override;
    void wert(qint64 wert) override;
    bool abgebrochen() override;
};

// Reports nothing and answers the cancel poll with true from its n-th call on (0: never).
class AbbruchNach : public KeinFortschritt {
public:
    explicit AbbruchNach(int n) : m_n(n) {}
    bool abgebrochen() override { return m_n > 0 && ++m_gefragt >= m_n; }

private:
    int m_n;
    int m_gefragt = 0;
};

// File helpers; paths are native. They fail the running test on error (QVERIFY style is not
// available outside test functions, so they return false and print the reason).
bool TestDateiSchreiben(const QString& pfad, const QByteArray& inhalt);
QByteArray TestDateiLesen(const QString& pfad);
// A file of groesse pseudo-random bytes (the same for the same saat).
QByteArray Zufallsdaten(qint64 groesse, quint32 saat);
bool DateiZeitenSetzen(const QString& pfad, qint64 sekunden, long nanosekunden);
struct stat LStat(const QString& pfad);
bool Vorhanden(const QString& pfad);
// Names in a folder, sorted, "." and ".." left out.
QStringList Eintraege(const QString& ordner);
// The same without the names given (what a job left besides them).
QStringList EintraegeAusser(const QString& ordner, const QStringList& bekannt);
QByteArray XattrLesen(const QString& pfad, const char* name);
bool XattrSetzen(const QString& pfad, const char* name, const QByteArray& wert);
// Every entry below ordner as "relative/path/" (folder), "relative/path -> text" (link) or
// "relative/path=size:checksum" (file), sorted: two trees compare equal when they hold the same.
QStringList BaumListe(const QString& ordner);
// The text of a symbolic link (empty when it is none).
QString LinkText(const QString& pfad);

// While it lives, a process running as root acts as the ordinary user "nobody" (effective ids
// only), so that a test meets the permission checks root would skip; otherwise it changes
// nothing. The test's folders must be open to that user.
class OhneRootRechte {
public:
    OhneRootRechte();
    ~OhneRootRechte();
    OhneRootRechte(const OhneRootRechte&) = delete;
    OhneRootRechte& operator=(const OhneRootRechte&) = delete;

private:
    bool m_gewechselt = false;
};
