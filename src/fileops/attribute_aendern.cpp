/*
 * Changes the DOS attributes and times of a list of entries without any widgets. AttributeAendern
 * runs an AttributLauf, which takes the entries in order, counts one progress step for each, and
 * checks for a cancel between entries and between folder items. ausgewaehlt resolves each entry's
 * native path, examines it with lstat, and then either handles a folder, possibly recursing
 * through ordnerLaufen, or filters a file. aendern then writes the new bits and times. Each
 * failure becomes a line in meldungen, and the walk goes on.
 */
#include "fileops/attribute_aendern.h"

#include "panes/datei_auswahl.h"
#include "platform/attribute.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/verzeichnis_suche.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// How far a stored time may lie from the one asked for before it counts as not kept: FAT keeps
// write times to two seconds and access times to the day.
constexpr qint64 SchreibToleranzMs = 2000;
constexpr qint64 ZugriffToleranzMs = 24 * 3600 * 1000;

QString ZeitText(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QStringLiteral("-");
}

// The path as the user sees it (a path on no drive stays native).
QString Anzeige(const QString& nativ) {
    return WindowsPfad(nativ).wert;
}

class AttributLauf {
public:
    AttributLauf(const AttributAuftrag& auftrag, Fortschritt& fortschritt)
        : m_auftrag(auftrag), m_fortschritt(fortschritt) {}

    AttributErgebnis laufen() {
        // The maximum counts selected entries, not the files below them: a selected folder holding
        // 500 files still moves the bar by one step.
        m_fortschritt.maximum(m_auftrag.eintraege.size());
        qint64 nummer = 0;
        for (const QString& eintrag : m_auftrag.eintraege) {
            if (abgebrochen())
                break;
            ausgewaehlt(eintrag);
            m_fortschritt.wert(++nummer);
        }
        m_ergebnis.abgebrochen = m_abgebrochen;
        return m_ergebnis;
    }

private:
    // Once a cancel is seen it sticks, and fortschritt is not asked again.
    bool abgebrochen() {
        if (!m_abgebrochen)
            m_abgebrochen = m_fortschritt.abgebrochen();
        return m_abgebrochen;
    }

    void melden(const QString& nativ, const Status& s) {
        // A status with its own meldung is listed as it is. Otherwise the line is the displayed
        // path, ": " and the status text.
        m_ergebnis.meldungen.append(
            s.meldung.isEmpty() ? Anzeige(nativ) + QStringLiteral(": ") + s.text() : s.meldung);
    }

    // One selected item: its own entry is looked at without following a link.
    void ausgewaehlt(const QString& eintrag) {
        // A leading ':' marks a folder and is stripped before the path is resolved.
        const bool ordner = eintrag.startsWith(u':');
        const QString pfad = ordner ? eintrag.mid(1) : eintrag;
        const Ergebnis<QString> nativ = NativerPfad(pfad);
        if (!nativ.ok()) {
            melden(pfad, nativ);
            return;
        }
        struct stat st {};
        // lstat examines a link itself, so a link is reported below and never followed.
        if (lstat(NativBytes(nativ.wert).constData(), &st) != 0) {
            melden(nativ.wert, Status::AusErrno(errno, true));
            return;
        }
        if (S_ISLNK(st.st_mode)) {
            m_ergebnis.meldungen.append(
                QStringLiteral("\"%1\" ist eine Verknüpfung und wird nicht geändert.")
                    .arg(Anzeige(nativ.wert)));
            return;
        }
        const Ergebnis<quint32> attribute = AttributeLesen(nativ.wert);
        if (!attribute.ok()) {
            melden(nativ.wert, attribute);
            return;
        }
        // A selected folder never gets times, because aendern is called for it with datei=false.
        if (S_ISDIR(st.st_mode)) {
            if (m_auftrag.ordnerAttribute)
                aendern(nativ.wert, attribute.wert, false);
            if (m_auftrag.unterOrdner)
                ordnerLaufen(nativ.wert);
            return;
        }
        // The filter is built for the file's own folder and is given an entry with the Windows
        // form of the file's name. A group below 0 means the file is not selected, and it is
        // skipped without a message.
        if (m_auftrag.filterAktiv) {
            VerzeichnisEintrag e;
            e.name = NameFuerWindows(QFileInfo(nativ.wert).fileName());
            e.attribute = attribute.wert;
            e.groesse = st.st_size;
            const DateiAuswahl auswahl(m_auftrag.filter, true,
                                       QFileInfo(nativ.wert).absolutePath());
            if (auswahl.gruppe(e) < 0)
                return;
        }
        aendern(nativ.wert, attribute.wert, true);
    }

    // Everything below a folder: its files, then its subfolders, links passed over.
    void ordnerLaufen(const QString& ordner) {
        // The listing's attributes serve as the old bits, so no file is read again before aendern.
        // Subfolders are only collected during the listing and are visited after it, so a folder's
        // files are done before anything deeper.
        VerzeichnisSuche suche =
            VerzeichnisSuche::ImNativenOrdner(ordner, QStringLiteral("*"), SucheLinksNichtFolgen);
        DateiAuswahl auswahl(m_auftrag.filter, true, ordner);
        QStringList unterOrdner;
        QList<quint32> unterAttribute;
        VerzeichnisEintrag e;
        // basis ends in exactly one '/', so "/" stays "/".
        const QString basis = ordner.endsWith(u'/') ? ordner : ordner + u'/';
        while (suche.naechster(e)) {
            if (abgebrochen())
                return;
            if (e.attribute & AttrVerknuepfung)
                continue;
            const QString nativ = basis + NameFuerNativ(e.name);
            if (e.istOrdner()) {
                unterOrdner.append(nativ);
                unterAttribute.append(e.attribute);
                continue;
            }
            if (m_auftrag.filterAktiv && auswahl.gruppe(e) < 0)
                continue;
            aendern(nativ, e.attribute, true);
        }
        // A listing error is reported once the items found before it have been handled.
        if (!suche.status().ok())
            melden(ordner, suche.status());
        for (qsizetype i = 0; i < unterOrdner.size(); ++i) {
            if (abgebrochen())
                return;
            if (m_auftrag.ordnerAttribute)
                aendern(unterOrdner.at(i), unterAttribute.at(i), false);
            ordnerLaufen(unterOrdner.at(i));
        }
    }

    void aendern(const QString& nativ, quint32 alt, bool datei) {
        m_fortschritt.zeile(1, Anzeige(nativ));
        bool geschrieben = false;
        // Example: alt = R|A, loeschen = A and setzen = H give neu = R|H. Only bits within
        // AttrAenderbar are compared, so a difference anywhere else causes no write.
        const quint32 neu = (alt & ~m_auftrag.loeschen) | m_auftrag.setzen;
        if ((neu ^ alt) & AttrAenderbar) {
            const Status s = AttributeSetzen(nativ, neu);
            if (!s.ok())
                melden(nativ, s);
            geschrieben = true;
        }
        // Times go to files only, and only when at least one of the two requested times is valid.
        if (datei && (m_auftrag.geschrieben.isValid() || m_auftrag.zugegriffen.isValid())) {
            zeitenSetzen(nativ);
            geschrieben = true;
        }
        if (geschrieben)
            ++m_ergebnis.geaendert;
    }

    void zeitenSetzen(const QString& nativ) {
        const Status s = ZeitenSetzen(nativ, m_auftrag.geschrieben, m_auftrag.zugegriffen);
        if (!s.ok()) {
            melden(nativ, s);
            return;
        }
        const Ergebnis<DateiZeiten> zurueck = ZeitenLesen(nativ);
        if (!zurueck.ok()) {
            melden(nativ, zurueck);
            return;
        }
        const auto pruefen = [&](const QDateTime& gewollt, const QDateTime& gespeichert,
                                 qint64 toleranz) {
            // A requested time counts as kept only when it reads back valid and within the
            // tolerance. A write time asked as 10:00:01 and stored as 10:00:00 is 1000 ms off,
            // under 2000, and passes. An access time three days off is reported.
            if (gewollt.isValid() &&
                !(gespeichert.isValid() && qAbs(gespeichert.msecsTo(gewollt)) < toleranz))
                m_ergebnis.meldungen.append(
                    MeldungZeitNichtGespeichert(Anzeige(nativ), gewollt, gespeichert));
        };
        pruefen(m_auftrag.geschrieben, zurueck.wert.geschrieben, SchreibToleranzMs);
        pruefen(m_auftrag.zugegriffen, zurueck.wert.zugegriffen, ZugriffToleranzMs);
    }

    const AttributAuftrag& m_auftrag;
    Fortschritt& m_fortschritt;
    AttributErgebnis m_ergebnis;
    bool m_abgebrochen = false;
};

} // namespace

AttributErgebnis AttributeAendern(const AttributAuftrag& auftrag, Fortschritt& fortschritt) {
    return AttributLauf(auftrag, fortschritt).laufen();
}

// Both masks are cleared first. State 1 sets a bit, 0 clears it, and any other value leaves it out
// of both masks: {1, 0, 2, 2} gives setzen = AttrArchiv and loeschen = AttrNurLesen.
void AttributZustaendeUebernehmen(const int zustand[4], AttributAuftrag& auftrag) {
    auftrag.setzen = 0;
    auftrag.loeschen = 0;
    for (int i = 0; i < 4; ++i) {
        if (zustand[i] == 1)
            auftrag.setzen |= AttributZustandsBits[i];
        else if (zustand[i] == 0)
            auftrag.loeschen |= AttributZustandsBits[i];
    }
}

QString MeldungZeitNichtGespeichert(const QString& pfad, const QDateTime& gewollt,
                                    const QDateTime& gespeichert) {
    return QStringLiteral("Das Dateisystem kann für \"%1\" die Zeit %2 nicht speichern; "
                          "gespeichert ist %3.")
        .arg(pfad, ZeitText(gewollt), ZeitText(gespeichert));
}
