#include "registry/registry_kopieren.h"

#include "common/registry_ort.h"
#include "common/registry_store.h"
#include "common/textformate.h"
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
    return pfad.mid(pfad.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString ElternPfad(const QString& pfad) {
    const qsizetype trenner = pfad.lastIndexOf(QLatin1Char('\\'));
    return trenner < 0 ? QString() : pfad.left(trenner);
}

QString Bereinigt(const QString& pfad) {
    return pfad.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

// One thing to copy: a key with its tree, or one value.
struct Teil {
    bool schluessel = true;
    QString quelle;   // key path (for a value: the key it lies in)
    QString wert;     // value name (values only)
    QString ziel;     // target key path
    QString zielName; // target value name (values only)
};

// The checks made before anything is written; the message when the request is refused.
struct Planung {
    QList<Teil> teile;
    QStringList schluessel; // the selected keys (deleted by a move)
    QStringList werte;      // the selected values' names (deleted by a move)
    QString meldung;
    bool warnung = false;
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

// The writing half: runs inside the job's transaction and stops at the first failure.
class Schreiber {
public:
    Schreiber(const RegistryAuftrag& a, Fortschritt& f, RegistryErgebnis& e)
        : m_a(a), m_f(f), m_e(e), m_store(RegistryStore::instance()),
          m_nichts(a.verschieben ? QStringLiteral("Es wurde nichts verschoben.")
                                 : QStringLiteral("Es wurde nichts kopiert.")) {}

    bool teil(const Teil& t) {
        if (!t.schluessel)
            return wertKopieren(t.quelle, t.wert, t.ziel, t.zielName);
        return baumKopieren(t.quelle, t.ziel);
    }

    bool quellenLoeschen(const Planung& p) {
        for (const QString& w : p.werte) {
            if (!erlaubt(QStringLiteral("loeschen "), Unterpfad(m_a.quellPfad, w)) ||
                !m_store.wertLoeschen(m_a.quellHive, m_a.quellPfad, w))
                return fehler(QStringLiteral("Der Eintrag '%1' kann nicht gelöscht werden.")
                                  .arg(WortAnfaengeGross(w)));
        }
        for (const QString& k : p.schluessel) {
            if (!erlaubt(QStringLiteral("loeschen "), k) ||
                !m_store.schluesselLoeschen(m_a.quellHive, k))
                return fehler(QStringLiteral("Der Schlüssel '%1' kann nicht gelöscht werden.")
                                  .arg(WortAnfaengeGross(LetzterName(k))));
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
    Fortschritt& m_f;
    RegistryErgebnis& m_e;
    RegistryStore& m_store;
    QString m_nichts;
};

RegistryErgebnis Ausfuehren(const RegistryAuftrag& a, Fortschritt& f) {
    RegistryErgebnis e;
    f.zeile(0, QString());
    f.zeile(1, a.verschieben
                   ? QStringLiteral("Benenne um/Verschiebe Schlüssel und/oder Einträge ...")
                   : QStringLiteral("Kopiere Schlüssel und/oder Einträge ..."));
    const Planung plan = Planen(a);
    if (!plan.meldung.isEmpty()) {
        e.meldung = plan.meldung;
        e.warnung = plan.warnung;
        return e;
    }
    if (plan.teile.isEmpty()) {
        e.ok = true;
        return e;
    }
    {
        Transaction transaktion;
        if (!transaktion.aktiv()) {
            e.meldung = QStringLiteral("Die Registry ist nicht verfügbar.");
            return e;
        }
        Schreiber schreiber(a, f, e);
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
            return e;
        }
        if (!transaktion.commit()) {
            e.meldung = QStringLiteral("Die Registry konnte nicht gespeichert werden.");
            e.schluessel = 0;
            e.werte = 0;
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

RegistryErgebnis RegistryKopieren(const RegistryAuftrag& auftrag, Fortschritt& fortschritt) {
    return Ausfuehren(auftrag, fortschritt);
}

RegistryErgebnis RegistryUmbVer(RegistryAuftrag auftrag, Fortschritt& fortschritt) {
    auftrag.verschieben = true;
    return Ausfuehren(auftrag, fortschritt);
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
