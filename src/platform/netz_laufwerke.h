#pragma once

#include "platform/ergebnis.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Network shares (smb://, sftp://, dav://, davs://) connected through the desktop's virtual file
// system, which shows each connected share as a folder below its FUSE mount; the drive map gives
// those folders letters.

// The error number of a connection the user cancelled (in a question or with abbrechen()): there
// is nothing to tell then.
inline constexpr int FehlerNetzAbgebrochen = 1223;

// What a server asks before it lets one in.
struct NetzAnmeldeFrage {
    QString meldung;  // the server's words
    QString benutzer; // suggested
    QString domaene;
    bool mitBenutzer = true;
    bool mitDomaene = false;
    bool mitKennwort = true;
    bool anonymErlaubt = false;
};

// The answer. The password is handed on for this one connection and never stored.
struct NetzAnmeldung {
    QString benutzer;
    QString domaene;
    QString kennwort;
    bool anonym = false;
};

// The questions a connection may ask, answered on the window thread while it runs.
struct NetzFragen {
    // nullopt: the user cancelled.
    std::function<std::optional<NetzAnmeldung>(const NetzAnmeldeFrage&)> anmeldung;
    // A question with choices (an unknown host key, ...): the index of the choice, -1 cancelled.
    std::function<int(const QString& meldung, const QStringList& antworten)> auswahl;
};

// One connected share.
struct NetzVerbindung {
    QString ordner;  // native folder of the share
    QString adresse; // "smb://nas/daten"
};

class NetzDienst {
public:
    virtual ~NetzDienst() = default;
    // Starts connecting the share at adresse (a URL of one of the schemes above). fertig gets
    // the share's native folder or the failure in German; it is called once, on the window
    // thread, also after abbrechen().
    virtual void verbinden(const QString& adresse, const NetzFragen& fragen,
                           std::function<void(Ergebnis<QString>)> fertig) = 0;
    // Stops a connection being made.
    virtual void abbrechen() = 0;
    // Starts disconnecting the share shown at a native folder; fertig as for verbinden.
    virtual void trennen(const QString& ordner, std::function<void(Status)> fertig) = 0;
};

// The service in use: the desktop's virtual file system unless a test set its own.
NetzDienst& NetzDienstHolen();
// Tests: their own service; null brings the real one back.
void NetzDienstSetzen(std::shared_ptr<NetzDienst> dienst);

// The connected shares: the drive map's network drives below the virtual file system's mount,
// with their addresses, by letter.
struct NetzLaufwerk {
    QChar buchstabe;
    NetzVerbindung verbindung;
};
QList<NetzLaufwerk> NetzLaufwerke();

// What the user typed as a share's address, made a URL: "\\server\freigabe" and
// "//server/freigabe" are smb://server/freigabe; smb://, sftp://, dav:// and davs:// stay as they
// are. Anything else (another scheme, no server) is refused with a German message.
Ergebnis<QString> NetzAdresseLesen(const QString& eingabe);
