/*
 * Runs textual media commands against players kept under their case-folded alias. senden parses a
 * string into a MedienBefehl, logs it, executes it and cuts the answer to length. ausfuehren
 * dispatches on the verb: open creates a player through the factory or by file extension, and
 * every other verb looks up the alias first. Video windows travel as numbers: MedienFensterNummer
 * registers a widget under a number, MedienFensterVonNummer maps the number back, and entries for
 * destroyed widgets are dropped.
 */
#include "oberflaeche/medien_schnittstelle.h"

#include "oberflaeche/medien_modul.h"
#include "oberflaeche/medien_qt.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

MedienWiedergabe::~MedienWiedergabe() = default;

namespace {

// Holds weak QPointers, so a destroyed widget leaves a null entry rather than a dangling pointer.
QHash<qulonglong, QPointer<QWidget>>& fensterListe() {
    static QHash<qulonglong, QPointer<QWidget>> liste;
    return liste;
}

QString befehlsText(const MedienBefehl& befehl) {
    // open is logged as "open <path> alias <alias>", every other verb as "verb alias arguments".
    if (befehl.verb == QLatin1String("open"))
        return QStringLiteral("open ") + befehl.pfad + QStringLiteral(" alias ") + befehl.alias;
    QStringList teile{befehl.verb, befehl.alias};
    teile += befehl.argumente;
    return teile.join(QLatin1Char(' '));
}

// The real player for a file: music modules through libopenmpt, the rest through Qt Multimedia.
std::unique_ptr<MedienWiedergabe> StandardWiedergabe(const QString& pfad) {
    // The suffix comes without its dot, and IstModulEndung lower-cases it.
    if (IstModulEndung(QFileInfo(pfad).suffix()))
        return std::make_unique<ModulWiedergabe>();
    return std::make_unique<QtMedienWiedergabe>();
}

} // namespace

qulonglong MedienFensterNummer(QWidget* fenster) {
    if (!fenster)
        return 0;
    auto& liste = fensterListe();
    // The scan also erases null entries along the way. An already registered widget gets its old
    // number back.
    for (auto it = liste.begin(); it != liste.end();) {
        if (it.value().isNull())
            it = liste.erase(it);
        else if (it.value() == fenster)
            return it.key();
        else
            ++it;
    }
    // Numbers start at 1001 and only grow, so a number is never handed out twice.
    static qulonglong naechste = 1000;
    const qulonglong nummer = ++naechste;
    liste.insert(nummer, fenster);
    return nummer;
}

QWidget* MedienFensterVonNummer(qulonglong nummer) {
    // An unknown number or a destroyed widget gives null.
    return fensterListe().value(nummer).data();
}

MedienSchnittstelle::MedienSchnittstelle(Fabrik fabrik) : m_fabrik(std::move(fabrik)) {}

MedienSchnittstelle::~MedienSchnittstelle() = default;

bool MedienSchnittstelle::offen(const QString& alias) const {
    // Aliases are case-insensitive, so "MCIHandle" and "mcihandle" name the same device.
    return m_geraete.contains(alias.toCaseFolded());
}

int MedienSchnittstelle::senden(const QString& befehl, QString* antwort) {
    const std::optional<MedienBefehl> gelesen = MedienBefehlLesen(befehl);
    if (!gelesen) {
        // A command that cannot be parsed is logged as its trimmed text, and its answer is
        // cleared.
        m_protokoll.append(befehl.trimmed());
        if (antwort)
            antwort->clear();
        return MedienFehlerUnbekannterBefehl;
    }
    return senden(*gelesen, antwort);
}

int MedienSchnittstelle::senden(const MedienBefehl& befehl, QString* antwort) {
    m_protokoll.append(befehlsText(befehl));
    // Keeps at most 100 entries; the oldest is dropped first.
    if (m_protokoll.size() > 100)
        m_protokoll.removeFirst();
    QString text;
    const int ergebnis = ausfuehren(befehl, text);
    if (antwort)
        *antwort = text.left(MedienAntwortLaenge);
    return ergebnis;
}

int MedienSchnittstelle::ausfuehren(const MedienBefehl& befehl, QString& antwort) {
    const QString schluessel = befehl.alias.toCaseFolded();
    const QString& verb = befehl.verb;
    const QStringList& arg = befehl.argumente;
    if (verb == QLatin1String("open")) {
        // A second open on the same alias fails without touching the device already open.
        if (m_geraete.contains(schluessel))
            return MedienFehlerAliasVergeben;
        std::shared_ptr<MedienWiedergabe> geraet =
            m_fabrik ? m_fabrik() : StandardWiedergabe(befehl.pfad);
        const int fehler = geraet->oeffnen(befehl.pfad);
        // A player that fails to open is discarded, and nothing is registered.
        if (fehler != MedienOk)
            return fehler;
        m_geraete.insert(schluessel, std::move(geraet));
        return MedienOk;
    }
    const std::shared_ptr<MedienWiedergabe> geraet = m_geraete.value(schluessel);
    if (!geraet)
        return MedienFehlerUnbekanntesGeraet;
    if (verb == QLatin1String("close")) {
        // The player is halted and then removed from the map.
        geraet->anhalten();
        m_geraete.remove(schluessel);
        return MedienOk;
    }
    if (verb == QLatin1String("play")) {
        geraet->abspielen();
        return MedienOk;
    }
    if (verb == QLatin1String("stop") || verb == QLatin1String("pause")) {
        geraet->anhalten();
        return MedienOk;
    }
    if (verb == QLatin1String("seek")) {
        if (arg.size() != 2 || arg[0] != QLatin1String("to"))
            return MedienFehlerParameter;
        // Every seek halts playback first, so a play command must follow.
        geraet->anhalten();
        if (arg[1] == QLatin1String("start")) {
            geraet->setzePosition(0);
        } else if (arg[1] == QLatin1String("end")) {
            geraet->setzePosition(geraet->laenge());
        } else {
            bool zahl = false;
            const qint64 ms = arg[1].toLongLong(&zahl);
            if (!zahl || ms < 0)
                return MedienFehlerParameter;
            // Positions past the length are clamped: "seek to 120000" on a 90000 ms medium seeks
            // to 90000, which the players treat as ended.
            geraet->setzePosition(qMin(ms, geraet->laenge()));
        }
        return MedienOk;
    }
    if (verb == QLatin1String("status")) {
        if (arg.size() != 1)
            return MedienFehlerParameter;
        if (arg[0] == QLatin1String("length"))
            antwort = QString::number(geraet->laenge());
        else if (arg[0] == QLatin1String("position"))
            antwort = QString::number(geraet->position());
        else if (arg[0] == QLatin1String("mode"))
            antwort = geraet->spielt() ? QStringLiteral("playing") : QStringLiteral("stopped");
        else
            return MedienFehlerUnbekannterBefehl;
        return MedienOk;
    }
    if (verb == QLatin1String("where")) {
        // Only the single argument "destination" is accepted.
        if (arg != QStringList{QStringLiteral("destination")})
            return MedienFehlerUnbekannterBefehl;
        const QSize groesse = geraet->bildGroesse();
        // Players without a picture report an invalid size, so the command is not supported for
        // them.
        if (!groesse.isValid())
            return MedienFehlerNichtUnterstuetzt;
        antwort = QStringLiteral("0 0 %1 %2").arg(groesse.width()).arg(groesse.height());
        return MedienOk;
    }
    if (verb == QLatin1String("window")) {
        if (arg.size() != 2 || arg[0] != QLatin1String("handle"))
            return MedienFehlerParameter;
        bool zahl = false;
        const qulonglong nummer = arg[1].toULongLong(&zahl);
        if (!zahl)
            return MedienFehlerParameter;
        // Refused for players without a picture. An unknown number passes null, which clears the
        // video output.
        if (!geraet->bildGroesse().isValid())
            return MedienFehlerNichtUnterstuetzt;
        geraet->setzeVideoFenster(MedienFensterVonNummer(nummer));
        return MedienOk;
    }
    // Every other verb is unknown.
    return MedienFehlerUnbekannterBefehl;
}
