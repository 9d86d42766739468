#include "panes/ordner_information.h"

#include "panes/archiv_tabelle.h"
#include "panes/datei_auswahl.h"
#include "platform/attribute.h"
#include "platform/datei_stapel.h"
#include "platform/fortschritt.h"
#include "platform/laufwerk_status.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"

#include <QHash>

#include <optional>

qint64 Disketten(qint64 bytes, qint64 kapazitaet) {
    return qMax<qint64>(1, (bytes + kapazitaet - 1) / kapazitaet);
}

namespace {

// The filter's test of single files. Not shared between threads: each one tests with its own
// (it changes one entry from file to file).
class FilterPruefung {
public:
    explicit FilterPruefung(const PaneFilter& f) : m_auswahl(f, true, QString()) {
        // With every attribute switch on, the attributes let every file through: none is read.
        m_attributeNoetig = !(f.keine && f.nurLesen && f.versteckt && f.system && f.archiv);
        m_inhaltNoetig = !f.enthaeltText.isEmpty();
    }

    // Whether the filter lets the file through; its native path is looked at only as far as the
    // filter needs: the name always, the attributes and the folder where they can decide.
    bool laesstZu(const QByteArray& nativerPfad, qint64 groesse) {
        const qsizetype schnitt = nativerPfad.lastIndexOf('/');
        // One entry for all files: only the fields the filter reads change.
        VerzeichnisEintrag& e = m_eintrag;
        NativTextSetzen(e.name, QByteArrayView(nativerPfad).sliced(schnitt + 1));
        e.name = NameFuerWindows(std::move(e.name));
        e.groesse = groesse;
        if (m_attributeNoetig) {
            const Ergebnis<quint32> attribute = AttributeLesen(NativText(nativerPfad));
            e.attribute = attribute.ok() ? attribute.wert : 0;
        }
        if (m_inhaltNoetig)
            m_auswahl.setzeOrdner(
                schnitt > 0 ? NativText(QByteArrayView(nativerPfad).first(schnitt))
                            : QString(schnitt == 0 ? QStringLiteral("/") : QStringLiteral(".")));
        return m_auswahl.gruppe(e) >= 0;
    }

private:
    DateiAuswahl m_auswahl;
    VerzeichnisEintrag m_eintrag;
    bool m_attributeNoetig = false;
    bool m_inhaltNoetig = false;
};

class Zaehler {
public:
    explicit Zaehler(const OrdnerInfoAuftrag& a) : m_a(a) {
        if (a.filterAktiv)
            m_pruefung.emplace(a.filter);
    }

    // The cluster size for a file (Windows-style or native path): the pane's drive, or in a
    // result list the file's own; asked once per drive.
    qint64 cluster(const QString& pfad) {
        const QString ort = m_a.ergebnisListe ? pfad : m_a.paneOrdner;
        const QChar laufwerk = IstWindowsPfad(ort) ? ort.at(0).toLower() : QChar(u'/');
        const auto gemerkt = m_cluster.constFind(laufwerk);
        if (gemerkt != m_cluster.cend())
            return *gemerkt;
        const Ergebnis<QString> nativ = NativerPfad(IstWindowsPfad(ort) ? ort.left(3) : ort);
        const qint64 c = nativ.ok() ? ClusterGroesse(nativ.wert) : 0;
        m_cluster.insert(laufwerk, c);
        return c;
    }

    // A selected file: counted, and tested by an active filter.
    void datei(const QByteArray& nativerPfad, qint64 groesse, qint64 c) {
        ++z.dateien;
        z.bytes += groesse;
        const qint64 platte = m_a.imArchiv ? groesse : AufPlatte(groesse, c);
        z.aufPlatte += platte;
        if (m_pruefung && m_pruefung->laesstZu(nativerPfad, groesse)) {
            ++z.gefiltertDateien;
            z.gefiltertBytes += groesse;
            z.gefiltertAufPlatte += platte;
        }
    }

    bool filterAktiv() const { return bool(m_pruefung); }

    OrdnerInfoZaehlung z;

private:
    const OrdnerInfoAuftrag& m_a;
    std::optional<FilterPruefung> m_pruefung;
    QHash<QChar, qint64> m_cluster;
};

} // namespace

OrdnerInfoZaehlung
OrdnerInformationLesen(const OrdnerInfoAuftrag& auftrag, Fortschritt& fortschritt,
                       const std::function<void(const OrdnerInfoZaehlung&)>& zwischenstand) {
    Zaehler zaehler(auftrag);
    OrdnerInfoZaehlung& z = zaehler.z;
    for (qsizetype i = 0; i < auftrag.items.size(); ++i) {
        const QString& item = auftrag.items.at(i);
        if (item == QLatin1String(".."))
            continue;
        if (fortschritt.abgebrochen()) {
            z.abgebrochen = true;
            break;
        }
        if (!item.startsWith(u':')) {
            QByteArray nativ;
            if (!auftrag.imArchiv) {
                const Ergebnis<QString> n = NativerPfad(item);
                nativ = n.ok() ? NativBytes(n.wert) : QByteArray();
            }
            zaehler.datei(nativ, auftrag.groessen.value(i), zaehler.cluster(item));
            continue;
        }
        if (auftrag.imArchiv) {
            const PseudoOrdnerZaehlung p = ZipDateienLesen(auftrag.archivTabelle, item);
            z.ordner += p.ordner;
            z.dateien += p.dateien;
            z.bytes += p.bytes;
            z.aufPlatte += p.bytes;
            continue;
        }
        const Ergebnis<QString> nativ = NativerPfad(item.mid(1));
        if (!nativ.ok())
            continue;
        const qint64 c = zaehler.cluster(item.mid(1));
        // The walk counts files, bytes and bytes on disk itself, and tests the files with the
        // filter, on both its threads; its totals are added to ours.
        const OrdnerInfoZaehlung vorher = z;
        const auto hinzu = [&](const StapelZaehlung& s) {
            z.ordner = vorher.ordner + s.ordner;
            z.dateien = vorher.dateien + s.dateien;
            z.bytes = vorher.bytes + s.bytes;
            z.aufPlatte = vorher.aufPlatte + s.aufPlatte;
            z.gefiltertDateien = vorher.gefiltertDateien + s.bestandenDateien;
            z.gefiltertBytes = vorher.gefiltertBytes + s.bestandenBytes;
            z.gefiltertAufPlatte = vorher.gefiltertAufPlatte + s.bestandenAufPlatte;
        };
        StapelZaehlHaken haken;
        haken.cluster = c;
        if (zaehler.filterAktiv())
            haken.pruefungMachen = [&]() -> StapelDateiPruefung {
                return [p = FilterPruefung(auftrag.filter)](const QByteArray& pfad,
                                                            qint64 groesse) mutable {
                    return p.laesstZu(pfad, groesse);
                };
            };
        haken.ordnerGezaehlt = [&](const StapelZaehlung& bisher) {
            hinzu(bisher);
            if (zwischenstand)
                zwischenstand(z);
        };
        const StapelZaehlung s = DateiStapelZaehlen({nativ.wert}, fortschritt, haken);
        hinzu(s);
        if (s.abgebrochen) {
            z.abgebrochen = true;
            break;
        }
    }
    if (zwischenstand)
        zwischenstand(z);
    return z;
}
