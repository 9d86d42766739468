#include "views/ergebnis_liste.h"

#include "common/registry.h"
#include "common/registry_daten.h"
#include "common/registry_store.h"
#include "common/textformate.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "platform/attribute.h"
#include "platform/laufwerke.h"
#include "platform/pfade.h"

#include <QFileInfo>

namespace {

QString OhneMarke(const QString& name) {
    return name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
}

// The folder column: the path without its last name, "c:\" for an item on a drive's root.
QString OrdnerSpalte(const QString& pfad) {
    QString ordner = pfad.left(qMax<qsizetype>(pfad.lastIndexOf(QLatin1Char('\\')), 0));
    if (ordner.endsWith(QLatin1Char(':')))
        ordner += QLatin1Char('\\');
    return ordner;
}

enum class Fund { Da, Weg, NichtBereit };

// Looks the item up on disk, literally: no pattern characters, no guessing beyond the drive map.
Fund Nachschlagen(const QString& pfad, QString& nativ) {
    if (!LaufwerkBereit(PfadLaufwerk(pfad)))
        return Fund::NichtBereit;
    const Ergebnis<QString> gefunden = NativerPfad(pfad);
    if (!gefunden.ok())
        return Fund::Weg;
    nativ = gefunden.wert;
    const QFileInfo info(nativ);
    return info.exists() || info.isSymLink() ? Fund::Da : Fund::Weg;
}

} // namespace

QString ErgebnisListenPfad(int nummer) {
    return SettingsRoot + QStringLiteral("\\Ergebnisse") + QString::number(nummer);
}

bool ErgebnisseHinzufuegen(int nummer, const QList<ErgebnisEintrag>& eintraege) {
    RegistryStore& store = RegistryStore::instance();
    const QString schluessel = ErgebnisListenPfad(nummer);
    Transaction t;
    if (!t.aktiv() ||
        store.schluesselAnlegen(HKEY_LOCAL_MACHINE, schluessel) == AnlegeErgebnis::Fehler)
        return false;
    for (const ErgebnisEintrag& e : eintraege) {
        if (e.name.isEmpty() || e.name == QLatin1String(".."))
            continue;
        if (!store.wertSchreiben(HKEY_LOCAL_MACHINE, schluessel, e.name, REG_DWORD,
                                 RegDwordDaten(quint32(quint64(e.groesse) & 0xffffffffu))))
            return false;
    }
    return t.commit();
}

void ErgebnisseEntfernen(int nummer, const QStringList& namen) {
    RegistryStore& store = RegistryStore::instance();
    Transaction t;
    for (const QString& name : namen)
        store.wertLoeschen(HKEY_LOCAL_MACHINE, ErgebnisListenPfad(nummer), name);
    t.commit();
}

void ErgebnisseLesen(FensterListe& liste, PaneState& pane, int nummer) {
    const QList<RegistryWert> werte = RegistryStore::instance()
                                          .werte(HKEY_LOCAL_MACHINE, ErgebnisListenPfad(nummer))
                                          .value_or(QList<RegistryWert>());
    DateiTypen typen(liste.symbolGroesse(), true, true);
    QList<ListenEintrag> zeilen;
    QStringList namen;
    QList<qint64> groessen;
    QStringList weg;
    for (const RegistryWert& w : werte) {
        if (w.name.isEmpty())
            continue;
        const bool ordner = w.name.startsWith(QLatin1Char(':'));
        const QString pfad = OhneMarke(w.name);
        QString nativ;
        const Fund fund = Nachschlagen(pfad, nativ);
        if (fund == Fund::Weg) {
            weg.append(w.name);
            continue;
        }
        const QString name = pfad.mid(pfad.lastIndexOf(QLatin1Char('\\')) + 1);
        ListenEintrag zeile;
        zeile.text = WortAnfaengeGross(name);
        qint64 groesse = ordner ? 0 : qint64(RegDwordAusDaten(w.daten));
        QString typ;
        QString datum;
        QString attribute;
        if (ordner) {
            zeile.tag = QStringLiteral(":");
            zeile.symbol = SymbolOrdner;
        } else {
            zeile.symbol = SymbolDatei;
        }
        if (fund == Fund::Da) {
            const QFileInfo info(nativ);
            if (!ordner) {
                groesse = info.size();
                const DateiTypen::Info art = typen.datei(
                    info.absolutePath(), NameFuerWindows(info.fileName()), zeile.text, true);
                typ = art.typ;
                zeile.symbol = art.symbol;
            }
            datum = DatumText(info.lastModified());
            attribute = AttributText(AttributeLesen(nativ).wert);
        }
        zeile.unter = {OrdnerSpalte(pfad), KbText(groesse), typ, datum, attribute};
        zeilen.append(std::move(zeile));
        namen.append(w.name);
        groessen.append(groesse);
    }
    if (!weg.isEmpty())
        ErgebnisseEntfernen(nummer, weg);
    liste.setzeTag({});
    liste.setzeSymbole(typen.symbole());
    liste.eintraegeSetzen(std::move(zeilen));
    pane.itemNames = std::move(namen);
    pane.itemSizes = std::move(groessen);
    pane.inArchive = false;
    pane.archivePath.clear();
}
