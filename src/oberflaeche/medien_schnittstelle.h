#pragma once

#include "oberflaeche/medien_wiedergabe.h"
#include "platform/medien_befehl.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

// Answers the media command strings of the programs on top of a player (MedienWiedergabe):
//   open <file> alias <name>     (built with MedienOeffnenBefehl; the text form is read too)
//   close <alias>                play <alias>      stop <alias>      pause <alias>
//   seek <alias> to start|end|<ms>
//   status <alias> length|position|mode          (milliseconds; mode "playing"/"stopped")
//   where <alias> destination    ("0 0 <width> <height>" of a video)
//   window <alias> handle <n>    (n from MedienFensterNummer)
// Each command answers 0 or a MedienFehler and may fill a reply text (at most 127 characters).
class MedienSchnittstelle {
public:
    using Fabrik = std::function<std::unique_ptr<MedienWiedergabe>()>;

    // Plays music modules through libopenmpt (ModulWiedergabe) and everything else through Qt
    // Multimedia, unless a factory for other players is given.
    explicit MedienSchnittstelle(Fabrik fabrik = {});
    ~MedienSchnittstelle();
    MedienSchnittstelle(const MedienSchnittstelle&) = delete;
    MedienSchnittstelle& operator=(const MedienSchnittstelle&) = delete;

    int senden(const QString& befehl, QString* antwort = nullptr);
    int senden(const MedienBefehl& befehl, QString* antwort = nullptr);

    // True while a device is open under the alias.
    bool offen(const QString& alias) const;

    // The commands sent so far (the open command as "open <path> alias <name>"), the last 100.
    const QStringList& protokoll() const { return m_protokoll; }

private:
    int ausfuehren(const MedienBefehl& befehl, QString& antwort);

    Fabrik m_fabrik;
    QHash<QString, std::shared_ptr<MedienWiedergabe>> m_geraete; // folded alias -> player
    QStringList m_protokoll;
};

// The number that names a video window in "window <alias> handle <n>"; the same widget always
// gets the same number, and a widget that is gone is no longer found.
qulonglong MedienFensterNummer(QWidget* fenster);
QWidget* MedienFensterVonNummer(qulonglong nummer);

// The longest reply text a command gives.
inline constexpr int MedienAntwortLaenge = 127;
