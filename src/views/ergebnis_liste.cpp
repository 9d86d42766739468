#include "views/ergebnis_liste.h"

#include "common/namens_anzeige.h"
#include "common/registry.h"
#include "common/registry_daten.h"
#include "common/registry_store.h"
#include "common/textformate.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "panes/text_nummern.h"
#include "platform/attribute.h"
#include "platform/laufwerke.h"
#include "platform/native_datei.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"

#include <QFileInfo>

#include <memory>
#include <optional>

namespace {

QString OhneMarke(const QString& name) {
    return name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
}

// The folder column: the path without its last name, "c:\" for an item on a drive's root.
QString OrdnerSpalte(const QString& pfad) {
    QString ordner = OrdnerTeil(pfad);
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
    return NativVorhanden(nativ) ? Fund::Da : Fund::Weg;
}

// The columns of a result list ("Ordner", "Grösse", "Typ", "Letzte Änderung", "Attribute"), made
// from each row's numbers when it is shown: the folder comes from the row's stored name, size
// and name lists are the pane's own, shared.
class ErgebnisSpalten : public SpaltenTexte {
public:
    // A row's type, time and attributes; an item not found on disk (a drive not ready) has none.
    quint32 anhaengen(const QString& typ, const QDateTime& zeit, std::optional<quint32> attribute) {
        m_typen.append(m_typNamen.nummer(typ));
        m_zeiten.append(zeit);
        m_attribute.append(attribute.value_or(Unbekannt));
        return quint32(m_typen.size() - 1);
    }
    // The stored names and the sizes of the rows, in the order added.
    void listenSetzen(const QStringList& namen, const QList<qint64>& groessen) {
        m_namen = namen;
        m_groessen = groessen;
    }

    int anzahl() const override { return 5; }
    QString text(quint32 q, int unter) const override {
        switch (unter) {
        case 0:
            return OrdnerSpalte(OhneMarke(m_namen.at(q)));
        case 1:
            return KbText(m_groessen.at(q));
        case 2:
            return m_typNamen.text(m_typen.at(q));
        case 3:
            return DatumText(m_zeiten.at(q));
        case 4:
            return m_attribute.at(q) == Unbekannt ? QString() : AttributText(m_attribute.at(q));
        default:
            return {};
        }
    }

private:
    static constexpr quint32 Unbekannt = 0xffffffffu;
    QStringList m_namen;
    QList<qint64> m_groessen;
    QList<quint32> m_typen; // numbers in m_typNamen
    QList<QDateTime> m_zeiten;
    QList<quint32> m_attribute;
    TextNummern m_typNamen;
};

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
    ListenZeilen zeilen;
    const quint32 ordnerTag = zeilen.nummer(QStringLiteral(":"));
    auto spalten = std::make_shared<ErgebnisSpalten>();
    QStringList namen;
    QList<qint64> groessen;
    QStringList weg;
    // A name in capitals is shown as it is when another item of the list differs from it only in
    // case (in its own folder or another: the list does not tell them apart by folder).
    const auto letzterName = [&werte](qsizetype i) {
        return NameTeil(QStringView(werte.at(i).name));
    };
    const NamensZwillinge zwillinge = NamensZwillinge::finden(werte.size(), letzterName);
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
        const QString text = NamensAnzeige(NameTeil(pfad), zwillinge);
        qint64 groesse = ordner ? 0 : qint64(RegDwordAusDaten(w.daten));
        QString symbol = ordner ? SymbolOrdner : SymbolDatei;
        QString typ;
        QDateTime zeit;
        std::optional<quint32> attribute;
        if (fund == Fund::Da) {
            const QFileInfo info(nativ); // the name's parts only
            struct stat st {};
            NativStat(nativ, st);
            if (!ordner) {
                groesse = st.st_size;
                const DateiTypen::Info art =
                    typen.datei(info.absolutePath(), NameFuerWindows(info.fileName()), text, true);
                typ = art.typ;
                symbol = art.symbol;
            }
            zeit = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
            attribute = AttributeLesen(nativ).wert;
        }
        zeilen.anhaengen(text, ordner ? ordnerTag : 0, zeilen.nummer(symbol),
                         spalten->anhaengen(typ, zeit, attribute));
        namen.append(w.name);
        groessen.append(groesse);
    }
    spalten->listenSetzen(namen, groessen);
    zeilen.spaltenTexteSetzen(std::move(spalten));
    if (!weg.isEmpty())
        ErgebnisseEntfernen(nummer, weg);
    liste.setzeTag({});
    liste.setzeSymbole(typen.symbole());
    liste.zeilenSetzen(std::move(zeilen));
    pane.itemNames = std::move(namen);
    pane.itemSizes = std::move(groessen);
    pane.inArchive = false;
    pane.archivePath.clear();
}
