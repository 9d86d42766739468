#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

class QWidget;

// The error numbers media commands answer with (0 = done).
enum MedienFehler : int {
    MedienOk = 0,
    MedienFehlerUnbekannterBefehl = 261,  // verb or keyword not known
    MedienFehlerKeinGeraet = 262,         // no sound output (no sound card, no sound server)
    MedienFehlerUnbekanntesGeraet = 263,  // no device open under the alias
    MedienFehlerNichtUnterstuetzt = 274,  // the device cannot do it (where on a sound)
    MedienFehlerDateiNichtGefunden = 275, // the file is missing or cannot be read
    MedienFehlerAliasVergeben = 289,      // an open under an alias that is in use
    MedienFehlerUngueltigeDatei = 296,    // the file cannot be played
    MedienFehlerParameter = 273,          // a command lacks a value
};

// One opened medium: what the command interpreter needs from a player. Times are milliseconds.
// The real one plays through Qt Multimedia; tests give their own.
class MedienWiedergabe {
public:
    virtual ~MedienWiedergabe();

    // Opens the file (native path) and returns when its length is known: 0 or a MedienFehler.
    virtual int oeffnen(const QString& nativerPfad) = 0;
    virtual void abspielen() = 0;
    // Stops where it is; the position stays.
    virtual void anhalten() = 0;
    virtual void setzePosition(qint64 ms) = 0;
    virtual qint64 laenge() const = 0;
    // The position; exactly laenge() once (and only once) the medium has played to its end.
    virtual qint64 position() const = 0;
    virtual bool spielt() const = 0;
    // The picture's size for a video, an invalid size for a sound.
    virtual QSize bildGroesse() const = 0;
    // The widget that shows the picture (a QVideoWidget for the real player); null shows none.
    virtual void setzeVideoFenster(QWidget* fenster) = 0;
};
