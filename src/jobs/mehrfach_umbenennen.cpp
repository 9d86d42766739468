/*
 * Works out new names for the entries of one folder from a pair of masks, flags the names that
 * cannot be given, and carries out the renames without ever replacing an entry. NeuerName fills
 * both masks through MaskeFuellen, then applies the search-and-replace and the case change.
 * UmbenennPlan calls NeuerName for every source in list order, and the list position feeds the
 * counter. It then marks each row with at most one conflict, and PlanAusfuehrbar decides from
 * those marks whether the plan may run. UmbenennenAusfuehren orders the renames so that chains and
 * cycles work out. LetzterUmbenennLauf keeps one record of the last run, which Umkehrung turns
 * into the renames that undo it.
 */
#include "jobs/mehrfach_umbenennen.h"

#include "common/textformate.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/umbenennen.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <sys/stat.h>

namespace {

// Name and extension: split at the last dot, except for a name that only begins with one.
void Teilen(const QString& name, QString& basis, QString& endung) {
    // A result of -1 (no dot) or 0 (a leading dot only) keeps the whole name as basis, so
    // ".bashrc" has no extension and "a.tar.gz" splits into "a.tar" and "gz".
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt <= 0) {
        basis = name;
        endung.clear();
    } else {
        basis = name.left(punkt);
        endung = name.mid(punkt + 1);
    }
}

// [N...]: the characters a range names ("2-5", "3", "4-"), counted from 1; nothing when the
// text is no range.
bool Zeichenbereich(QStringView angabe, const QString& basis, QString& aus) {
    // "2-5" gives von 2 and bis 5, so basis.mid(1, 4) returns characters 2 to 5. "3" gives von =
    // bis = 3. "4-" takes bis from the name's length, so on "ab" it yields bis 2 < von 4 and the
    // range is rejected.
    const qsizetype strich = angabe.indexOf(u'-');
    bool ok1 = false, ok2 = true;
    const int von = (strich < 0 ? angabe : angabe.left(strich)).toInt(&ok1);
    int bis = von;
    if (strich >= 0)
        bis = strich + 1 == angabe.size() ? int(basis.size()) : angabe.mid(strich + 1).toInt(&ok2);
    if (!ok1 || !ok2 || von < 1 || bis < von)
        return false;
    aus = basis.mid(von - 1, bis - von + 1);
    return true;
}

// Only a bracket text that names a placeholder is replaced, and i then jumps to its "]". Otherwise
// only the "[" is copied and scanning resumes after it, so "[x[N]]" becomes "[x", then the basis,
// then "]".
QString MaskeFuellen(const QString& maske, const QString& basis, const QString& endung,
                     const QString& zaehler, const QDateTime& zeit, const QString& ordnerName) {
    QString aus;
    for (qsizetype i = 0; i < maske.size(); ++i) {
        const qsizetype zu = maske.at(i) == u'[' ? maske.indexOf(u']', i) : -1;
        if (zu < 0) {
            aus += maske.at(i);
            continue;
        }
        const QStringView angabe = QStringView(maske).mid(i + 1, zu - i - 1);
        QString teil;
        bool erkannt = true;
        if (angabe == u"N")
            teil = basis;
        else if (angabe == u"E")
            teil = endung;
        else if (angabe == u"Z")
            teil = zaehler;
        else if (angabe == u"D")
            teil = zeit.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
        else if (angabe == u"U")
            teil = zeit.toLocalTime().toString(QStringLiteral("HH-mm-ss"));
        else if (angabe == u"O")
            teil = ordnerName;
        else
            erkannt = angabe.startsWith(u'N') && Zeichenbereich(angabe.mid(1), basis, teil);
        if (!erkannt) {
            aus += maske.at(i);
            continue;
        }
        aus += teil;
        i = zu;
    }
    return aus;
}

// The 255 limit is checked on the native bytes of the name after NameFuerNativ, not on its count
// of characters.
bool Ungueltig(const QString& name) {
    return name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') ||
           name.contains(u'\\') || name.contains(QChar(0)) ||
           NativBytes(NameFuerNativ(name)).size() > 255;
}

// A "/" is added only when missing, so the root folder "/" gives "/name".
QString Pfad(const QString& ordner, const QString& name) {
    return (ordner.endsWith(u'/') ? ordner : ordner + u'/') + NameFuerNativ(name);
}

// lstat does not follow a final symbolic link, so a link whose target is gone still counts as
// present.
bool Vorhanden(const QString& pfad) {
    struct stat st {};
    return ::lstat(NativBytes(pfad).constData(), &st) == 0;
}

// A free name beside the entry to park it on while a cycle is broken.
QString Parkname(const QString& ordner, const QString& name) {
    // Tries "name~umbenennen", then "name~umbenennen2", "…3" and so on. The loop is bounded: at i
    // = 1001 the candidate is returned without further checks.
    for (int i = 1;; ++i) {
        const QString kandidat =
            name + QStringLiteral("~umbenennen") + (i > 1 ? QString::number(i) : QString());
        if (!Vorhanden(Pfad(ordner, kandidat)) || i > 1000)
            return kandidat;
    }
}

} // namespace

QString NeuerName(const UmbenennMaske& maske, const UmbenennQuelle& quelle, int index,
                  const QString& ordnerName) {
    QString basis, endung;
    Teilen(quelle.name, basis, endung);
    // Computed in 64 bits so that a large start or step cannot overflow int. For example, start 1,
    // step 1 and index 4 give 5, and with zaehlerStellen 3 this becomes "005".
    const qint64 zahl = qint64(maske.zaehlerStart) + qint64(index) * maske.zaehlerSchritt;
    const QString zaehler = QStringLiteral("%1").arg(zahl, maske.zaehlerStellen, 10, QChar(u'0'));
    const QString neueBasis =
        MaskeFuellen(maske.name, basis, endung, zaehler, quelle.geaendert, ordnerName);
    const QString neueEndung =
        MaskeFuellen(maske.endung, basis, endung, zaehler, quelle.geaendert, ordnerName);
    // An empty extension part drops the dot, so "README" with the masks "[N]" and "[E]" stays
    // "README".
    QString neu = neueEndung.isEmpty() ? neueBasis : neueBasis + u'.' + neueEndung;
    // Replacing works on the whole assembled name, dot and extension included. The case change
    // comes after it, so it also applies to the inserted text.
    if (!maske.suchen.isEmpty()) {
        if (maske.regulaer) {
            const QRegularExpression ausdruck(maske.suchen);
            // An invalid pattern leaves the name unchanged, without an error.
            if (ausdruck.isValid())
                neu.replace(ausdruck, maske.ersetzen);
        } else {
            neu.replace(maske.suchen, maske.ersetzen, Qt::CaseSensitive);
        }
    }
    switch (maske.schreibung) {
    case Schreibung::Klein:
        return neu.toLower();
    case Schreibung::Gross:
        return neu.toUpper();
    case Schreibung::WortAnfaenge:
        return WortAnfaengeGross(neu);
    case Schreibung::Unveraendert:
        break;
    }
    return neu;
}

QString KonfliktText(UmbenennKonflikt konflikt) {
    switch (konflikt) {
    case UmbenennKonflikt::Doppelt:
        return QStringLiteral("Name doppelt");
    case UmbenennKonflikt::Vorhanden:
        return QStringLiteral("Name existiert bereits");
    case UmbenennKonflikt::Ungueltig:
        return QStringLiteral("Ungültiger Name");
    case UmbenennKonflikt::Keiner:
        break;
    }
    return {};
}

// One trailing slash is removed, except from "/" itself. For "/home/a/" the folder name is "a".
// For "/" it is empty, so [O] yields nothing there.
QList<UmbenennZeile> UmbenennPlan(const UmbenennMaske& maske, const QList<UmbenennQuelle>& quellen,
                                  const QString& nativerOrdner) {
    const QString ordner = nativerOrdner.endsWith(u'/') && nativerOrdner.size() > 1
                               ? nativerOrdner.chopped(1)
                               : nativerOrdner;
    const QString ordnerName = NativText(NativBytes(ordner.mid(ordner.lastIndexOf(u'/') + 1)));
    QList<UmbenennZeile> plan;
    QSet<QString> alte;
    QHash<QString, int> neue;
    for (int i = 0; i < quellen.size(); ++i) {
        plan.append({quellen[i].name, NeuerName(maske, quellen[i], i, ordnerName)});
        alte.insert(quellen[i].name);
        // Counts how many rows get each new name, compared exactly and with case. Doppelt later
        // relies on this count.
        ++neue[plan.last().neu];
    }
    // Only the first matching conflict is kept: Ungueltig, then Doppelt, then Vorhanden. A new
    // name that some listed entry has now is not Vorhanden, because that entry moves away. For a→b
    // with b→b, "b" is counted twice, so both rows are Doppelt.
    for (UmbenennZeile& z : plan) {
        if (Ungueltig(z.neu))
            z.konflikt = UmbenennKonflikt::Ungueltig;
        else if (neue.value(z.neu) > 1)
            z.konflikt = UmbenennKonflikt::Doppelt;
        else if (z.neu != z.alt && !alte.contains(z.neu) && Vorhanden(Pfad(ordner, z.neu)))
            z.konflikt = UmbenennKonflikt::Vorhanden;
    }
    return plan;
}

// False as soon as any row has a conflict, and also when no row changes its name, which includes
// an empty plan.
bool PlanAusfuehrbar(const QList<UmbenennZeile>& plan) {
    bool geaendert = false;
    for (const UmbenennZeile& z : plan) {
        if (z.konflikt != UmbenennKonflikt::Keiner)
            return false;
        geaendert = geaendert || z.neu != z.alt;
    }
    return geaendert;
}

UmbenennErgebnis UmbenennenAusfuehren(const QString& nativerOrdner,
                                      const QList<Umbenennung>& umbenennungen) {
    struct Offen {
        QString alt;   // the name it had
        QString jetzt; // the name it has now (a scratch name while a cycle is broken)
        QString neu;
    };
    // Entries whose name stays the same are left out here. An entry is matched by its current name
    // (jetzt) and leaves the list once it has been tried.
    QList<Offen> offen;
    for (const Umbenennung& u : umbenennungen)
        if (u.alt != u.neu)
            offen.append({u.alt, u.alt, u.neu});
    UmbenennErgebnis ergebnis;
    const auto fehler = [&](const Offen& o, const Status& s) {
        ergebnis.fehler.append(
            o.alt + QStringLiteral(": ") + s.text() +
            (o.jetzt != o.alt ? QStringLiteral(" (jetzt: ") + o.jetzt + u')' : QString()));
    };
    // Each pass renames every entry whose target no other waiting entry holds. For a→b and b→c,
    // b→c runs first, and a→b then runs in the same pass.
    while (!offen.isEmpty()) {
        bool weiter = false;
        for (qsizetype i = 0; i < offen.size();) {
            Offen& o = offen[i];
            // A target that another waiting entry still has must be freed first.
            const bool belegt = std::any_of(offen.begin(), offen.end(), [&](const Offen& x) {
                return &x != &o && x.jetzt == o.neu;
            });
            if (belegt) {
                ++i;
                continue;
            }
            const Status s =
                OhneErsetzenUmbenennen(Pfad(nativerOrdner, o.jetzt), Pfad(nativerOrdner, o.neu));
            if (s.ok()) {
                ergebnis.erledigt.append({o.alt, o.neu});
            } else {
                // A parked entry goes back to its old name, which is free by now.
                if (o.jetzt != o.alt &&
                    OhneErsetzenUmbenennen(Pfad(nativerOrdner, o.jetzt), Pfad(nativerOrdner, o.alt))
                        .ok())
                    o.jetzt = o.alt;
                fehler(o, s);
            }
            // An entry is removed after success and after failure alike, so each entry is tried at
            // most once for its target. The index stays, because the next entry has moved into
            // this slot.
            offen.removeAt(i);
            weiter = true;
        }
        if (weiter || offen.isEmpty())
            continue;
        // Only cycles are left: one entry is parked, which opens its cycle.
        Offen& o = offen.first();
        const QString park = Parkname(nativerOrdner, o.jetzt);
        const Status s =
            OhneErsetzenUmbenennen(Pfad(nativerOrdner, o.jetzt), Pfad(nativerOrdner, park));
        if (s.ok()) {
            o.jetzt = park;
        } else {
            // If the entry cannot even be parked, it is dropped with its error. The others of its
            // cycle then no longer wait on it, so each one is attempted and reports its own error.
            fehler(o, s);
            offen.removeFirst();
        }
    }
    return ergebnis;
}

LetzteUmbenennung& LetzterUmbenennLauf() {
    // A function-local static, so the whole program shares this one record, and it is created on
    // the first call.
    static LetzteUmbenennung lauf;
    return lauf;
}

QList<Umbenennung> Umkehrung(const QList<Umbenennung>& erledigt) {
    QList<Umbenennung> zurueck;
    // Each pair is swapped and the order is kept. UmbenennenAusfuehren sorts out chains and cycles
    // again by itself, so the undo needs no particular order.
    for (const Umbenennung& u : erledigt)
        zurueck.append({u.neu, u.alt});
    return zurueck;
}
