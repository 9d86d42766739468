/*
 * Walks the tree depth-first and writes each line as it goes. schreiben reads the top folder's
 * subfolders, writes its line, then ebeneSchreiben recurses, reading each subfolder's list just
 * before going down into it. All state sits in one BaumErgebnis: unterordnerLesen sets abgebrochen
 * and counts folders, zeile sets the status on a failed write, and every level stops once either
 * is set.
 */
#include "views/baum_liste.h"

#include "common/textformate.h"
#include "platform/fortschritt.h"
#include "platform/pfade.h"
#include "platform/verzeichnis_suche.h"

#include <QIODevice>

#include <algorithm>

namespace {

struct Unterordner {
    QString schluessel; // the name in small letters, the order of the listing
    QString name;       // the real name as the search gives it
};

class BaumSchreiber {
public:
    BaumSchreiber(QIODevice& ziel, Fortschritt& fortschritt)
        : m_ziel(ziel), m_fortschritt(fortschritt) {}

    BaumErgebnis schreiben(const QString& anzeige, const QString& nativ) {
        QList<Unterordner> liste;
        // The top folder is read before anything is written, so a failure or cancel here leaves
        // the output empty.
        m_ergebnis.status = unterordnerLesen(nativ, liste);
        if (!m_ergebnis.status.ok() || m_ergebnis.abgebrochen)
            return m_ergebnis;
        if (zeile(anzeige))
            ebeneSchreiben(nativ, liste, QStringLiteral("  "));
        return m_ergebnis;
    }

private:
    // The subfolders of one folder, sorted; counts each one found.
    Status unterordnerLesen(const QString& nativ, QList<Unterordner>& liste) {
        VerzeichnisSuche suche = VerzeichnisSuche::ImNativenOrdner(
            nativ, QStringLiteral("*"), SucheLinksNichtFolgen | SucheOhneDosAttribute);
        VerzeichnisEintrag eintrag;
        while (suche.naechster(eintrag)) {
            if (m_fortschritt.abgebrochen()) {
                m_ergebnis.abgebrochen = true;
                // A cancel returns an ok status with abgebrochen set.
                return {};
            }
            if (!eintrag.istOrdner() || (eintrag.attribute & AttrVerknuepfung) ||
                eintrag.name.startsWith(u'.'))
                continue;
            liste.append({eintrag.name.toLower(), eintrag.name});
            // The count runs across all levels, so wert() gives the total so far.
            m_fortschritt.wert(++m_ergebnis.ordner);
        }
        std::sort(liste.begin(), liste.end(), [](const Unterordner& a, const Unterordner& b) {
            return BinaerKleiner(a.schluessel, b.schluessel);
        });
        return suche.status();
    }

    // One level: each subfolder's line, then its own subfolders with the prefix grown by a
    // branch line while more subfolders follow on this level, by blanks after the last one.
    void ebeneSchreiben(const QString& nativ, const QList<Unterordner>& liste,
                        const QString& praefix) {
        for (qsizetype i = 0; i < liste.size(); ++i) {
            if (m_ergebnis.abgebrochen || m_fortschritt.abgebrochen()) {
                m_ergebnis.abgebrochen = true;
                return;
            }
            const Unterordner& u = liste[i];
            // The lowered key is printed in proper case, so "FOTOS" and "fotos" both print as
            // "Fotos".
            if (!zeile(praefix + QStringLiteral("|---") + WortAnfaengeGross(u.schluessel)))
                return;
            const QString pfad = nativ + u'/' + NameFuerNativ(u.name);
            QList<Unterordner> darunter;
            // An unreadable subfolder simply shows no branches.
            unterordnerLesen(pfad, darunter);
            // Under "Briefe" followed by "Fotos", Briefe's children get the prefix "  |   "; under
            // the last, "Fotos", they get five blanks.
            const bool weitere = i + 1 < liste.size();
            ebeneSchreiben(pfad, darunter,
                           praefix + (weitere ? QStringLiteral("|   ") : QStringLiteral("    ")));
            // Only a failed write sets the status here; it ends this level and every level above.
            if (!m_ergebnis.status.ok())
                return;
        }
    }

    bool zeile(const QString& text) {
        const QByteArray daten = text.toUtf8() + '\n';
        if (m_ziel.write(daten) == daten.size())
            return true;
        m_ergebnis.status = Status::Fehlschlag(FehlerGeraeteEA, m_ziel.errorString());
        return false;
    }

    QIODevice& m_ziel;
    Fortschritt& m_fortschritt;
    BaumErgebnis m_ergebnis;
};

} // namespace

BaumErgebnis BaumDrucken(const QString& ordner, QIODevice& ziel, Fortschritt& fortschritt) {
    // The first line still shows the folder as given, not its native path.
    const Ergebnis<AufgeloesterPfad> ort = PfadAufloesen(ordner);
    if (!ort.ok())
        return {Status::Fehlschlag(ort.fehler), 0, false};
    return BaumSchreiber(ziel, fortschritt).schreiben(ordner, ort.wert.nativ());
}
