#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryDir;

class Fortschritt;

// What a run of an outside program (lsar, unar) came to.
struct WerkzeugLauf {
    bool gefunden = false; // the program exists on PATH
    bool gestartet = false;
    bool abgebrochen = false; // the cancel flag stopped it (it was killed)
    bool normalBeendet = false;
    int exitCode = -1;
    QByteArray ausgabe;       // standard output, unless a sink took it
    QByteArray fehlerAusgabe; // standard error

    bool ok() const { return gestartet && !abgebrochen && normalBeendet && exitCode == 0; }
};

// Runs programm with an argument list (no shell) and waits for its end, polling the cancel flag
// of fortschritt. With senke, standard output is handed over in pieces as it comes; a sink that
// returns false stops the program. With zeilen, every complete line of standard output is also
// handed over as it comes.
WerkzeugLauf WerkzeugAusfuehren(const QString& programm, const QStringList& argumente,
                                Fortschritt* fortschritt,
                                const std::function<bool(const char*, qint64)>& senke = {},
                                const std::function<void(const QByteArray&)>& zeilen = {});

// The same without sinks, in the working folder ordner and with a UTF-8 locale, so that a
// packer reads and stores the file names it is given as they are on disk.
WerkzeugLauf WerkzeugAusfuehrenIn(const QString& ordner, const QString& programm,
                                  const QStringList& argumente, Fortschritt* fortschritt);

// The path of an archive as lsar and unar can take it. These GNUstep programs stop before
// reading anything when an argument is not UTF-8, so an archive whose path holds such bytes goes
// to them as a symbolic link with a plain name ("archiv.arj") in a private temporary folder; the
// link leads to exactly those bytes and lasts as long as this object. Other paths go unchanged.
class WerkzeugPfad {
public:
    explicit WerkzeugPfad(const QString& nativ);
    ~WerkzeugPfad();
    WerkzeugPfad(const WerkzeugPfad&) = delete;
    WerkzeugPfad& operator=(const WerkzeugPfad&) = delete;

    const QString& pfad() const { return m_pfad; }

private:
    std::unique_ptr<QTemporaryDir> m_ordner;
    QString m_pfad;
};

// "Das Programm 'lsar' (Paket unar) ist nicht installiert." and the like.
QString MeldungWerkzeugFehlt(const QString& programm, const QString& paket);
