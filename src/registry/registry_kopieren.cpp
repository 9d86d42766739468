#include "registry/registry_kopieren.h"

#include "common/registry_daten.h"
#include "common/registry_ort.h"
#include "common/registry_store.h"
#include "common/textformate.h"
#include "platform/pfad_teile.h"
#include "registry/registry_pane.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>
#include <utility>

namespace {

// How often (in keys) a long copy looks at the cancel flag and moves the bar.
constexpr qint64 MeldenAlle = 64;

QString Unterpfad(const QString& pfad, const QString& name) {
    return pfad.isEmpty() ? name : pfad + QLatin1Char('\\') + name;
}

QString LetzterName(const QString& pfad) {
    return NameTeil(pfad);
}

QString ElternPfad(const QString& pfad) {
    return OrdnerTeil(pfad);
}

QString Bereinigt(const QString& pfad) {
    return pfad.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

// One thing to copy: a key with its tree, or one value.
struct Teil {
    bool schluessel = true;
    QString quelle;        // key path (for a value: the key it lies in)
    QString wert;          // value name (values only)
    QString ziel;          // target key path
    QString zielName;      // target value name (values only)
    bool behalten = false; // a move keeps this source: a value of it was not replaced
};

// The checks made before anything is written; the message when the request is refused.
struct Planung {
    QList<Teil> teile;
    QStringList schluessel; // the selected keys, for the checks before anything is written
    QStringList werte;      // the selected values' names, for the same checks
    QString meldung;
    bool warnung = false;
    // Values at the target the user chose to keep: (folded key path, folded value name).
    QSet<std::pair<QString, QString>> auslassen;
};

const QString IdentischWarnung =
    QStringLiteral("Die Schlüssel und/oder Einträge können nicht kopiert werden. Der "
                   "Zielschlüssel ist mit dem Quellschlüssel identisch.");

QString IneinanderMeldung(const QString& name) {
    return QStringLiteral("Der Schlüssel '%1' kann nicht kopiert werden. Ziel- und Quellschlüssel "
                          "liegen ineinander.")
        .arg(name);
}

// True when copying key quelle onto key ziel would read what it writes: ziel is the key, lies
// below it or holds it.
bool Ineinander(quint32 qh, const QString& quelle, quint32 zh, const QString& ziel) {
    return SchluesselInnerhalb(qh, quelle, zh, ziel) || SchluesselInnerhalb(zh, ziel, qh, quelle);
}

Planung Planen(const RegistryAuftrag& a) {
    Planung p;
    RegistryStore& store = RegistryStore::instance();
    const QString ziel = Bereinigt(a.zielPfad);
    for (const QString& eintrag : a.eintraege) {
        if (eintrag.isEmpty() || eintrag == QLatin1String(".."))
            continue;
        if (eintrag.startsWith(QLatin1Char(':')))
            p.schluessel.append(Bereinigt(eintrag.mid(1)));
        else
            p.werte.append(a.quellPfad.isEmpty() ? eintrag : eintrag.mid(a.quellPfad.size() + 1));
    }
    for (const QString& s : std::as_const(p.schluessel)) {
        if (s.isEmpty() || !store.schluesselExistiert(a.quellHive, s)) {
            p.meldung = QStringLiteral("Der Schlüssel '%1' existiert nicht mehr.").arg(s);
            return p;
        }
    }
    for (const QString& w : std::as_const(p.werte)) {
        if (!store.wertLesen(a.quellHive, a.quellPfad, w)) {
            p.meldung = QStringLiteral("Der Eintrag '%1' existiert nicht mehr.").arg(w);
            return p;
        }
    }
    const bool zielDa = store.schluesselExistiert(a.zielHive, ziel);

    if (p.schluessel.size() == 1 && p.werte.isEmpty()) {
        const QString& k = p.schluessel.first();
        if (GleicherSchluessel(a.quellHive, k, a.zielHive, ziel)) {
            p.meldung = IdentischWarnung;
            p.warnung = true;
            return p;
        }
        const QString wohin = zielDa ? Unterpfad(ziel, LetzterName(k)) : ziel;
        if (wohin.isEmpty() || Ineinander(a.quellHive, k, a.zielHive, wohin)) {
            p.meldung = GleicherSchluessel(a.quellHive, k, a.zielHive, wohin)
                            ? IdentischWarnung
                            : IneinanderMeldung(WortAnfaengeGross(LetzterName(k)));
            p.warnung = true;
            return p;
        }
        p.teile.append({true, k, {}, wohin, {}});
        return p;
    }

    if (p.werte.size() == 1 && p.schluessel.isEmpty()) {
        const QString& w = p.werte.first();
        if (GleicherSchluessel(a.quellHive, a.quellPfad, a.zielHive, ziel)) {
            p.meldung = IdentischWarnung;
            p.warnung = true;
            return p;
        }
        Teil t{false, a.quellPfad, w, ziel, w};
        if (!zielDa) {
            t.ziel = ElternPfad(ziel);
            t.zielName = LetzterName(ziel);
            if (!store.schluesselExistiert(a.zielHive, t.ziel)) {
                p.meldung = QStringLiteral("Der Zielschlüssel '%1' existiert nicht.").arg(t.ziel);
                return p;
            }
            if (GleicherSchluessel(a.quellHive, a.quellPfad, a.zielHive, t.ziel) &&
                NamenFalten(t.zielName) == NamenFalten(w)) {
                p.meldung = IdentischWarnung;
                p.warnung = true;
                return p;
            }
        }
        p.teile.append(t);
        return p;
    }

    for (const QString& k : std::as_const(p.schluessel)) {
        const QString wohin = Unterpfad(ziel, LetzterName(k));
        const QString name = WortAnfaengeGross(LetzterName(k));
        if (GleicherSchluessel(a.quellHive, k, a.zielHive, wohin)) {
            p.meldung = QStringLiteral("Der Schlüssel '%1' kann nicht kopiert werden. Die Ziel- "
                                       "und Quellschlüssel sind identisch.")
                            .arg(name);
            return p;
        }
        if (Ineinander(a.quellHive, k, a.zielHive, wohin)) {
            p.meldung = IneinanderMeldung(name);
            return p;
        }
        p.teile.append({true, k, {}, wohin, {}});
    }
    for (const QString& w : std::as_const(p.werte)) {
        if (GleicherSchluessel(a.quellHive, a.quellPfad, a.zielHive, ziel)) {
            p.meldung = QStringLiteral("Der Eintrag '%1' kann nicht kopiert werden. Die Ziel- und "
                                       "Quellschlüssel sind identisch.")
                            .arg(WortAnfaengeGross(w));
            return p;
        }
        p.teile.append({false, a.quellPfad, w, ziel, w});
    }
    return p;
}

// A value at the target that the copy would write over with other data.
struct Ersetzung {
    qsizetype teil = 0; // the part of the plan it belongs to
    QString zielKey;    // the target key's path, as the writer names it
    QString quellKey;
    RegistryWert vorhanden;
    RegistryWert neu;
};

bool Gleich(const RegistryWert& a, const RegistryWert& b) {
    return a.typ == b.typ && a.daten == b.daten;
}

// Notes every value of the source key von that the target key nach holds with other data.
bool WerteVergleichen(RegistryStore& store, qint64 von, const SchluesselGriff& nach,
                      Ersetzung muster, QList<Ersetzung>& liste) {
    const std::optional<QList<RegistryWert>> neu = store.werte(SchluesselGriff{von, {}});
    const std::optional<QList<RegistryWert>> da = store.werte(nach);
    if (!neu || !da)
        return false;
    QHash<QString, qsizetype> index;
    index.reserve(da->size());
    for (qsizetype i = 0; i < da->size(); ++i)
        index.insert(NamenFalten(da->at(i).name), i);
    for (const RegistryWert& w : *neu) {
        const auto gefunden = index.constFind(NamenFalten(w.name));
        if (gefunden == index.cend() || Gleich(da->at(*gefunden), w))
            continue;
        muster.vorhanden = da->at(*gefunden);
        muster.neu = w;
        liste.append(muster);
    }
    return true;
}

// Every value the plan would write over with other data, in the order the writer reaches them.
// Read in a transaction of its own (the bulk reads need one) that has ended before anyone is
// asked. False when the store cannot be read (the message set) or on a cancel.
bool ErsetzungenFinden(const RegistryAuftrag& a, const Planung& p, Fortschritt& f,
                       QList<Ersetzung>& liste, RegistryErgebnis& e) {
    QString& meldung = e.meldung;
    RegistryStore& store = RegistryStore::instance();
    Transaction lesen;
    if (!lesen.aktiv()) {
        meldung = QStringLiteral("Die Registry ist nicht verfügbar.");
        return false;
    }
    const auto nichtGelesen = [&](const QString& pfad) {
        meldung = QStringLiteral("Der Schlüssel '%1' kann nicht gelesen werden. ")
                      .arg(WortAnfaengeGross(LetzterName(pfad))) +
                  (a.verschieben ? QStringLiteral("Es wurde nichts verschoben.")
                                 : QStringLiteral("Es wurde nichts kopiert."));
        return false;
    };
    for (qsizetype i = 0; i < p.teile.size(); ++i) {
        const Teil& t = p.teile.at(i);
        if (!t.schluessel) {
            const std::optional<RegistryWert> da = store.wertLesen(a.zielHive, t.ziel, t.zielName);
            const std::optional<RegistryWert> neu = store.wertLesen(a.quellHive, t.quelle, t.wert);
            if (da && neu && !Gleich(*da, *neu))
                liste.append({i, t.ziel, t.quelle, *da, *neu});
            continue;
        }
        // A key that is not there yet holds nothing to write over, nor do the keys below it.
        const std::optional<SchluesselGriff> nach = store.griff(a.zielHive, t.ziel);
        if (!nach)
            continue;
        const std::optional<SchluesselGriff> von = store.griff(a.quellHive, t.quelle);
        const std::optional<QList<TeilbaumSchluessel>> baum =
            von ? store.teilbaum(*von) : std::nullopt;
        const std::optional<QSet<qint64>> mitWerten = von ? store.mitWerten(*von) : std::nullopt;
        if (!baum || !mitWerten)
            return nichtGelesen(t.quelle);
        if (mitWerten->contains(von->id) &&
            !WerteVergleichen(store, von->id, *nach, {i, t.ziel, t.quelle, {}, {}}, liste))
            return nichtGelesen(t.quelle);
        // Source row -> the paths of a key whose copy would land on a key already there.
        struct Paar {
            QString zielKey;
            QString quellKey;
        };
        QHash<qint64, Paar> da;
        da.insert(von->id, {t.ziel, t.quelle});
        for (qsizetype n = 0; n < baum->size(); ++n) {
            const TeilbaumSchluessel& s = baum->at(n);
            if ((n + 1) % MeldenAlle == 0 && f.abgebrochen()) {
                e.abgebrochen = true;
                return false;
            }
            const auto eltern = da.constFind(s.eltern);
            if (eltern == da.cend())
                continue;
            Paar paar{Unterpfad(eltern->zielKey, s.name), Unterpfad(eltern->quellKey, s.name)};
            const std::optional<SchluesselGriff> griff = store.griff(a.zielHive, paar.zielKey);
            if (!griff)
                continue;
            if (mitWerten->contains(s.id) &&
                !WerteVergleichen(store, s.id, *griff, {i, paar.zielKey, paar.quellKey, {}, {}},
                                  liste))
                return nichtGelesen(paar.quellKey);
            da.insert(s.id, std::move(paar));
        }
    }
    // Nothing was written: the transaction ends without a commit.
    return true;
}

// A value's data in one short line of the question.
QString WertZeigen(const RegistryWert& w) {
    QString text;
    switch (w.typ) {
    case REG_DWORD:
        text = QString::number(RegDwordAusDaten(w.daten));
        break;
    case REG_SZ:
    case REG_EXPAND_SZ:
        text = RegTextAusDaten(w.typ, w.daten);
        break;
    case REG_MULTI_SZ:
        text = RegMultiTextAusDaten(w.daten).join(QStringLiteral(", "));
        break;
    default:
        text = RegHexText(w.daten);
        break;
    }
    for (QChar& c : text)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    constexpr qsizetype Laenge = 60;
    if (text.size() > Laenge)
        text = text.left(Laenge - 3) + QStringLiteral("...");
    return text.isEmpty() ? QStringLiteral("(leer)") : text;
}

QString VollerPfad(quint32 hive, const QString& key, const QString& name) {
    return Unterpfad(Unterpfad(RegHiveName(hive), key), name);
}

StapelFrage ErsetzenFrage(const RegistryAuftrag& a, const Ersetzung& e) {
    StapelFrage f;
    f.art = StapelFrage::Art::Ersetzen;
    f.titel = QStringLiteral("Ersetzen von Einträgen bestätigen");
    f.zielPfad = VollerPfad(a.zielHive, e.zielKey, e.vorhanden.name);
    f.quellPfad = VollerPfad(a.quellHive, e.quellKey, e.neu.name);
    f.groesseVorhanden = e.vorhanden.daten.size();
    f.groesseNeu = e.neu.daten.size();
    const QString name = e.vorhanden.name.isEmpty() ? QStringLiteral("(Standard)")
                                                    : WortAnfaengeGross(e.vorhanden.name);
    f.text = QStringLiteral("Der Eintrag '%1' ist im Schlüssel '%2' bereits vorhanden.\n\nSoll "
                            "der vorhandene Eintrag\n    %3\ndurch diesen ersetzt werden?\n    %4")
                 .arg(name, Unterpfad(RegHiveName(a.zielHive), e.zielKey), WertZeigen(e.vorhanden),
                      WertZeigen(e.neu));
    return f;
}

// Asks about every value the copy would write over; what is to stay goes into the plan. False
// when the user cancelled.
bool ErsetzenFragen(const RegistryAuftrag& a, const QList<Ersetzung>& liste, Planung& p,
                    StapelRueckfragen& rueckfragen) {
    for (const Ersetzung& e : liste) {
        switch (rueckfragen.frage(ErsetzenFrage(a, e))) {
        case FrageAntwort::JaAlle:
            return true;
        case FrageAntwort::Ja:
            break;
        case FrageAntwort::Nein:
            p.auslassen.insert({NamenFalten(e.zielKey), NamenFalten(e.vorhanden.name)});
            p.teile[e.teil].behalten = true;
            break;
        case FrageAntwort::Abbrechen:
            return false;
        }
    }
    return true;
}

// The writing half: runs inside the job's transaction and stops at the first failure.
class Schreiber {
public:
    Schreiber(const RegistryAuftrag& a, const Planung& p, Fortschritt& f, RegistryErgebnis& e)
        : m_a(a), m_auslassen(p.auslassen), m_f(f), m_e(e), m_store(RegistryStore::instance()),
          m_nichts(a.verschieben ? QStringLiteral("Es wurde nichts verschoben.")
                                 : QStringLiteral("Es wurde nichts kopiert.")) {}

    bool teil(const Teil& t) {
        if (!t.schluessel)
            return wertKopieren(t.quelle, t.wert, t.ziel, t.zielName);
        return baumKopieren(t.quelle, t.ziel);
    }

    // Values first, then keys; a source with a value the user kept at the target stays.
    bool quellenLoeschen(const Planung& p) {
        for (const Teil& t : p.teile) {
            if (t.schluessel || t.behalten)
                continue;
            if (!erlaubt(QStringLiteral("loeschen "), Unterpfad(t.quelle, t.wert)) ||
                !m_store.wertLoeschen(m_a.quellHive, t.quelle, t.wert))
                return fehler(QStringLiteral("Der Eintrag '%1' kann nicht gelöscht werden.")
                                  .arg(WortAnfaengeGross(t.wert)));
        }
        for (const Teil& t : p.teile) {
            if (!t.schluessel || t.behalten)
                continue;
            if (!erlaubt(QStringLiteral("loeschen "), t.quelle) ||
                !m_store.schluesselLoeschen(m_a.quellHive, t.quelle))
                return fehler(QStringLiteral("Der Schlüssel '%1' kann nicht gelöscht werden.")
                                  .arg(WortAnfaengeGross(LetzterName(t.quelle))));
        }
        return true;
    }

private:
    // The copy of a key of the source tree: its row and its path (for the seam and messages).
    struct Kopie {
        SchluesselGriff griff;
        QString pfad;
    };

    // The step text is built only while a test listens.
    bool erlaubt(const QString& art, const QString& pfad) {
        const auto& haken = RegistryKopierenHaken();
        return !haken || haken(art + pfad);
    }

    bool fehler(const QString& text) {
        m_e.meldung = text + QLatin1Char(' ') + m_nichts;
        return false;
    }

    bool abbruchPruefen() {
        if (!m_f.abgebrochen())
            return true;
        m_e.abgebrochen = true;
        return false;
    }

    bool nichtAngelegt(const QString& pfad) {
        return fehler(QStringLiteral("Der Schlüssel '%1' kann nicht angelegt werden.")
                          .arg(WortAnfaengeGross(LetzterName(pfad))));
    }

    bool nichtGelesen(const QString& pfad) {
        return fehler(QStringLiteral("Der Schlüssel '%1' kann nicht gelesen werden.")
                          .arg(WortAnfaengeGross(LetzterName(pfad))));
    }

    bool wertKopieren(const QString& key, const QString& name, const QString& zielKey,
                      const QString& zielName) {
        std::optional<RegistryWert> w = m_store.wertLesen(m_a.quellHive, key, name);
        if (!w)
            return fehler(QStringLiteral("Der Eintrag '%1' kann nicht gelesen werden.")
                              .arg(WortAnfaengeGross(name)));
        w->name = zielName;
        const std::optional<SchluesselGriff> ziel = m_store.griff(m_a.zielHive, zielKey);
        return wertSchreiben(ziel.value_or(SchluesselGriff{}), zielKey, *w);
    }

    // The value goes into the key nach (named zielKey for the seam and the message); a key that
    // could not be found (id 0) takes nothing.
    bool wertSchreiben(const SchluesselGriff& nach, const QString& zielKey, const RegistryWert& w) {
        if (!m_auslassen.isEmpty() &&
            m_auslassen.contains({NamenFalten(zielKey), NamenFalten(w.name)})) {
            ++m_e.uebersprungen;
            return true;
        }
        if (nach.id == 0 || !erlaubt(QStringLiteral("wert "), Unterpfad(zielKey, w.name)) ||
            !m_store.wertSchreiben(nach, w))
            return fehler(QStringLiteral("Der Eintrag '%1' kann nicht geschrieben werden.")
                              .arg(WortAnfaengeGross(w.name.isEmpty() ? zielKey : w.name)));
        ++m_e.werte;
        return true;
    }

    bool werteKopieren(qint64 von, const Kopie& nach) {
        const std::optional<QList<RegistryWert>> werte = m_store.werte(SchluesselGriff{von, {}});
        if (!werte)
            return nichtGelesen(nach.pfad);
        for (const RegistryWert& w : *werte)
            if (!wertSchreiben(nach.griff, nach.pfad, w))
                return false;
        return true;
    }

    // The source tree is read in one pass, parents before their children; the copy of each key
    // is made under the copy of its parent (named by its row, no path resolved again), then its
    // values are written (the default value among them when it has one), asking the store only
    // for keys that hold any. Names go as stored. Everything runs in the job's one transaction.
    bool baumKopieren(const QString& quelle, const QString& ziel) {
        const std::optional<SchluesselGriff> von = m_store.griff(m_a.quellHive, quelle);
        const std::optional<QList<TeilbaumSchluessel>> baum =
            von ? m_store.teilbaum(*von) : std::nullopt;
        const std::optional<QSet<qint64>> mitWerten = von ? m_store.mitWerten(*von) : std::nullopt;
        if (!baum || !mitWerten)
            return nichtGelesen(quelle);
        const std::optional<SchluesselGriff> nach = erlaubt(QStringLiteral("schluessel "), ziel)
                                                        ? m_store.griffAnlegen(m_a.zielHive, ziel)
                                                        : std::nullopt;
        if (!nach)
            return nichtAngelegt(ziel);
        ++m_e.schluessel;
        // Source row -> its copy.
        QHash<qint64, Kopie> kopien;
        kopien.reserve(baum->size() + 1);
        const Kopie& wurzel = *kopien.insert(von->id, {*nach, ziel});
        if (mitWerten->contains(von->id) && !werteKopieren(von->id, wurzel))
            return false;
        m_f.maximum(baum->size());
        for (qsizetype i = 0; i < baum->size(); ++i) {
            const TeilbaumSchluessel& s = baum->at(i);
            const auto eltern = kopien.constFind(s.eltern);
            if (eltern == kopien.cend())
                return nichtGelesen(quelle);
            Kopie kopie{{}, Unterpfad(eltern->pfad, s.name)};
            const std::optional<SchluesselGriff> griff =
                erlaubt(QStringLiteral("schluessel "), kopie.pfad)
                    ? m_store.kindAnlegen(eltern->griff, s.name)
                    : std::nullopt;
            if (!griff)
                return nichtAngelegt(kopie.pfad);
            ++m_e.schluessel;
            kopie.griff = *griff;
            const Kopie& neu = *kopien.insert(s.id, std::move(kopie));
            if (mitWerten->contains(s.id) && !werteKopieren(s.id, neu))
                return false;
            if ((i + 1) % MeldenAlle == 0) {
                m_f.wert(i + 1);
                if (!abbruchPruefen())
                    return false;
            }
        }
        return true;
    }

    const RegistryAuftrag& m_a;
    const QSet<std::pair<QString, QString>>& m_auslassen;
    Fortschritt& m_f;
    RegistryErgebnis& m_e;
    RegistryStore& m_store;
    QString m_nichts;
};

RegistryErgebnis Ausfuehren(const RegistryAuftrag& a, Fortschritt& f,
                            StapelRueckfragen& rueckfragen) {
    RegistryErgebnis e;
    f.zeile(0, QString());
    f.zeile(1, a.verschieben
                   ? QStringLiteral("Benenne um/Verschiebe Schlüssel und/oder Einträge ...")
                   : QStringLiteral("Kopiere Schlüssel und/oder Einträge ..."));
    Planung plan = Planen(a);
    if (!plan.meldung.isEmpty()) {
        e.meldung = plan.meldung;
        e.warnung = plan.warnung;
        return e;
    }
    if (plan.teile.isEmpty()) {
        e.ok = true;
        return e;
    }
    QList<Ersetzung> ersetzungen;
    if (!ErsetzungenFinden(a, plan, f, ersetzungen, e))
        return e;
    if (!ErsetzenFragen(a, ersetzungen, plan, rueckfragen)) {
        e.abgebrochen = true;
        return e;
    }
    {
        Transaction transaktion;
        if (!transaktion.aktiv()) {
            e.meldung = QStringLiteral("Die Registry ist nicht verfügbar.");
            return e;
        }
        Schreiber schreiber(a, plan, f, e);
        // Values selected with keys land in the target key itself, which may not exist yet.
        const bool zielAnlegen =
            plan.teile.size() > 1 || (!plan.werte.isEmpty() && !plan.schluessel.isEmpty());
        if (zielAnlegen && RegistryStore::instance().schluesselAnlegen(
                               a.zielHive, Bereinigt(a.zielPfad)) == AnlegeErgebnis::Fehler) {
            e.meldung = QStringLiteral("Der Zielschlüssel kann nicht angelegt werden.");
            return e;
        }
        f.maximum(plan.teile.size());
        for (qsizetype i = 0; i < plan.teile.size(); ++i) {
            if (f.abgebrochen()) {
                e.abgebrochen = true;
                break;
            }
            if (!schreiber.teil(plan.teile.at(i)))
                break;
            f.wert(i + 1);
        }
        const bool geschrieben = e.meldung.isEmpty() && !e.abgebrochen;
        if (!geschrieben || (a.verschieben && !schreiber.quellenLoeschen(plan)) ||
            f.abgebrochen()) {
            // The transaction ends here without its commit: nothing of the job stays.
            e.abgebrochen = e.abgebrochen || (e.meldung.isEmpty() && f.abgebrochen());
            e.schluessel = 0;
            e.werte = 0;
            e.uebersprungen = 0;
            return e;
        }
        if (!transaktion.commit()) {
            e.meldung = QStringLiteral("Die Registry konnte nicht gespeichert werden.");
            e.schluessel = 0;
            e.werte = 0;
            e.uebersprungen = 0;
            return e;
        }
    }
    e.ok = true;
    return e;
}

} // namespace

std::function<bool(const QString&)>& RegistryKopierenHaken() {
    static std::function<bool(const QString&)> haken;
    return haken;
}

RegistryErgebnis RegistryKopieren(const RegistryAuftrag& auftrag, Fortschritt& fortschritt,
                                  StapelRueckfragen& rueckfragen) {
    return Ausfuehren(auftrag, fortschritt, rueckfragen);
}

RegistryErgebnis RegistryUmbVer(RegistryAuftrag auftrag, Fortschritt& fortschritt,
                                StapelRueckfragen& rueckfragen) {
    auftrag.verschieben = true;
    return Ausfuehren(auftrag, fortschritt, rueckfragen);
}

bool RegistryZielLesen(const QString& text, quint32& hive, QString& pfad) {
    const QString wurzel = text.section(QLatin1Char('\\'), 0, 0, QString::SectionSkipEmpty);
    quint32 h = RegHiveAusName(wurzel);
    if (h == 0) {
        bool zahl = false;
        h = wurzel.toUInt(&zahl);
        if (!zahl || RegHiveName(h).isEmpty())
            return false;
    }
    hive = h;
    pfad = Bereinigt(text.section(QLatin1Char('\\'), 1, -1, QString::SectionSkipEmpty));
    return true;
}
