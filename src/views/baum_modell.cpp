#include "views/baum_modell.h"

#include "oberflaeche/dateiname.h"
#include "oberflaeche/meldung.h"
#include "platform/pfade.h"
#include "platform/umbenennen.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// One reading of a node's folder. The node may go while it runs (its parent was read again, the
// tree started anew): it then lets go of the reading, which finds no node when it comes in.
struct BaumModell::Anfrage {
    std::atomic_bool abbrechen{false};
    Knoten* knoten = nullptr; // window thread only
};

struct BaumModell::Knoten {
    QString name; // real name; for the root the drive ("c:")
    QString text;
    BaumArt art = BaumArt::Ordner;
    bool link = false;
    bool hatKinder = false;
    // Erneuert: read, and being read again because it changed from outside.
    enum class Stand { Ungelesen, Liest, Fuellt, Gelesen, Erneuert } stand = Stand::Ungelesen;
    Knoten* eltern = nullptr;
    int zeile = 0;
    std::vector<std::unique_ptr<Knoten>> kinder;
    std::shared_ptr<Anfrage> anfrage;
    QList<BaumEintrag> ausstehend; // read, not yet inserted
    qint64 zeitstempel = 0;        // the folder's time stamp before its last reading
    qint64 lesenMs = 0;            // what that reading cost

    ~Knoten() { anfrageLoesen(); }
    void anfrageLoesen() {
        if (!anfrage)
            return;
        anfrage->abbrechen = true;
        anfrage->knoten = nullptr;
        anfrage.reset();
    }
    bool gelesen() const { return stand == Stand::Gelesen || stand == Stand::Erneuert; }
};

namespace {

// A few long-lived reader threads shared by all trees. A read stuck on a dead mount holds one
// of them; when the oldest waiting read has waited too long, another reader is started, so one
// dead mount never holds up the rest. Readers are never joined: the program's end must not
// wait for a hung read.
class LeserPool {
public:
    static LeserPool& instanz() {
        static LeserPool* pool = new LeserPool; // never destroyed: readers may outlive main()
        return *pool;
    }

    void einreihen(std::function<void()> auftrag) {
        std::lock_guard sperre(m_mutex);
        const auto jetzt = std::chrono::steady_clock::now();
        const bool haengt = !m_auftraege.empty() &&
                            jetzt - m_auftraege.front().seit > std::chrono::milliseconds(200);
        m_auftraege.push_back({std::move(auftrag), jetzt});
        if (m_frei == 0 && (m_leser < grundAnzahl || (haengt && m_leser < hoechstAnzahl))) {
            ++m_leser;
            std::thread([this] { arbeiten(); }).detach();
        }
        m_bedingung.notify_one();
    }

private:
    static constexpr int grundAnzahl = 2;
    static constexpr int hoechstAnzahl = 32;

    struct Auftrag {
        std::function<void()> arbeit;
        std::chrono::steady_clock::time_point seit;
    };

    void arbeiten() {
        std::unique_lock sperre(m_mutex);
        for (;;) {
            ++m_frei;
            m_bedingung.wait(sperre, [this] { return !m_auftraege.empty(); });
            --m_frei;
            Auftrag auftrag = std::move(m_auftraege.front());
            m_auftraege.pop_front();
            sperre.unlock();
            auftrag.arbeit();
            sperre.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_bedingung;
    std::deque<Auftrag> m_auftraege;
    int m_leser = 0;
    int m_frei = 0;
};

// Rows inserted per step while a slice lasts; a slice ends after this many milliseconds.
constexpr int zeilenJeSchritt = 256;
constexpr int scheibenDauerMs = 30;

const QIcon& symbol(BaumArt art) {
    static const QIcon wurzel = QIcon::fromTheme(QStringLiteral("drive-harddisk"));
    static const QIcon ordner = QIcon::fromTheme(QStringLiteral("folder"));
    static const QIcon archiv = QIcon::fromTheme(QStringLiteral("package-x-generic"));
    static const QIcon datei = QIcon::fromTheme(QStringLiteral("text-x-generic"));
    switch (art) {
    case BaumArt::Wurzel:
        return wurzel;
    case BaumArt::Ordner:
        return ordner;
    case BaumArt::Archiv:
        return archiv;
    case BaumArt::Datei:
        break;
    }
    return datei;
}

} // namespace

BaumModell::BaumModell(QObject* eltern) : QAbstractItemModel(eltern) {
    connect(&m_wache, &OrdnerWache::geaendert, this, &BaumModell::vonAussenGeaendert);
}

BaumModell::~BaumModell() {
    alleAbbrechen();
}

// Running reads end on their own; their results find no model or no node and are dropped.
void BaumModell::alleAbbrechen() {
    const std::function<void(Knoten&)> abbrechenAb = [&](Knoten& k) {
        k.anfrageLoesen();
        for (auto& kind : k.kinder)
            abbrechenAb(*kind);
    };
    if (m_wurzel)
        abbrechenAb(*m_wurzel);
    m_wache.alleVergessen();
    m_beobachtet.clear();
    m_cursorOrdner.clear();
}

void BaumModell::starten(const QString& laufwerk, const QString& nativeWurzel,
                         const QString& wurzelText, bool dateiBaum) {
    beginResetModel();
    alleAbbrechen();
    m_wurzel = std::make_unique<Knoten>();
    m_wurzel->name = laufwerk;
    m_wurzel->text = wurzelText;
    m_wurzel->art = BaumArt::Wurzel;
    m_wurzel->hatKinder = true;
    m_laufwerk = laufwerk;
    m_nativeWurzel = nativeWurzel;
    m_dateiBaum = dateiBaum;
    m_lesungen = 0;
    m_erneuerungen = 0;
    endResetModel();
    laufendAendern(-m_laufend);
}

void BaumModell::leeren() {
    beginResetModel();
    alleAbbrechen();
    m_wurzel.reset();
    endResetModel();
    laufendAendern(-m_laufend);
}

BaumModell::Knoten* BaumModell::knoten(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Knoten*>(index.internalPointer()) : nullptr;
}

QModelIndex BaumModell::indexVon(Knoten* k) const {
    return k ? createIndex(k->zeile, 0, k) : QModelIndex();
}

QModelIndex BaumModell::wurzel() const {
    return indexVon(m_wurzel.get());
}

QString BaumModell::schluessel(const QModelIndex& index) const {
    const Knoten* k = knoten(index);
    if (!k)
        return {};
    QStringList teile;
    for (; k; k = k->eltern)
        teile.prepend(k->name);
    return teile.join(u'\\');
}

QString BaumModell::nativerPfad(const QModelIndex& index) const {
    const Knoten* k = knoten(index);
    if (!k)
        return {};
    QString pfad;
    for (; k && k->eltern; k = k->eltern)
        pfad.prepend(u'/' + NameFuerNativ(k->name));
    return m_nativeWurzel == u"/" && !pfad.isEmpty() ? pfad : m_nativeWurzel + pfad;
}

BaumArt BaumModell::art(const QModelIndex& index) const {
    const Knoten* k = knoten(index);
    return k ? k->art : BaumArt::Ordner;
}

bool BaumModell::istLink(const QModelIndex& index) const {
    const Knoten* k = knoten(index);
    return k && k->link;
}

bool BaumModell::istGelesen(const QModelIndex& index) const {
    const Knoten* k = knoten(index);
    return k && k->gelesen();
}

QModelIndex BaumModell::naechsterVorfahr(const QString& pfad) const {
    if (!m_wurzel)
        return {};
    QStringList teile = pfad.split(u'\\', Qt::SkipEmptyParts);
    if (teile.isEmpty() || teile.takeFirst().compare(m_laufwerk, Qt::CaseInsensitive) != 0)
        return {};
    Knoten* k = m_wurzel.get();
    for (const QString& teil : std::as_const(teile)) {
        Knoten* genau = nullptr;
        Knoten* ohneFall = nullptr;
        int ohneFallAnzahl = 0;
        for (const auto& kind : k->kinder) {
            if (kind->name == teil) {
                genau = kind.get();
                break;
            }
            if (kind->name.compare(teil, Qt::CaseInsensitive) == 0) {
                ohneFall = kind.get();
                ++ohneFallAnzahl;
            }
        }
        Knoten* weiter = genau ? genau : ohneFallAnzahl == 1 ? ohneFall : nullptr;
        if (!weiter)
            break;
        k = weiter;
    }
    return indexVon(k);
}

QModelIndex BaumModell::suchen(const QString& pfad) const {
    const QModelIndex gefunden = naechsterVorfahr(pfad);
    const int tiefe = int(pfad.split(u'\\', Qt::SkipEmptyParts).size());
    int gefundenTiefe = 0;
    for (const Knoten* k = knoten(gefunden); k; k = k->eltern)
        ++gefundenTiefe;
    return gefunden.isValid() && gefundenTiefe == tiefe ? gefunden : QModelIndex();
}

QModelIndex BaumModell::index(int zeile, int spalte, const QModelIndex& eltern) const {
    if (spalte != 0 || zeile < 0)
        return {};
    if (!eltern.isValid())
        return zeile == 0 && m_wurzel ? indexVon(m_wurzel.get()) : QModelIndex();
    const Knoten* k = knoten(eltern);
    if (!k || zeile >= int(k->kinder.size()))
        return {};
    return createIndex(zeile, 0, k->kinder[size_t(zeile)].get());
}

QModelIndex BaumModell::parent(const QModelIndex& kind) const {
    const Knoten* k = knoten(kind);
    return k ? indexVon(k->eltern) : QModelIndex();
}

int BaumModell::rowCount(const QModelIndex& eltern) const {
    if (!eltern.isValid())
        return m_wurzel ? 1 : 0;
    const Knoten* k = knoten(eltern);
    return k ? int(k->kinder.size()) : 0;
}

int BaumModell::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant BaumModell::data(const QModelIndex& index, int rolle) const {
    const Knoten* k = knoten(index);
    if (!k)
        return {};
    switch (rolle) {
    case Qt::DisplayRole:
        return k->text;
    case Qt::EditRole:
        return k->name;
    case Qt::DecorationRole:
        return symbol(k->art);
    case Qt::AccessibleTextRole:
        return k->text;
    default:
        return {};
    }
}

Qt::ItemFlags BaumModell::flags(const QModelIndex& index) const {
    const Knoten* k = knoten(index);
    if (!k)
        return Qt::NoItemFlags;
    Qt::ItemFlags f =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (k->art != BaumArt::Wurzel)
        f |= Qt::ItemIsEditable;
    return f;
}

// A rename in place: the name is checked as the lists check it, taken exactly as typed (blanks
// at its ends are part of it; a blank text changes nothing) and never replaces an entry.
bool BaumModell::setData(const QModelIndex& index, const QVariant& wert, int rolle) {
    Knoten* k = knoten(index);
    if (rolle != Qt::EditRole || !k || k->art == BaumArt::Wurzel)
        return false;
    const QString neu = wert.toString();
    if (neu.trimmed().isEmpty() || !DateinameGueltig(neu))
        return false;
    if (neu == k->name)
        return true;
    const QString alt = nativerPfad(index);
    const QString ziel = alt.left(alt.lastIndexOf(u'/') + 1) + NameFuerNativ(neu);
    const Status status = OhneErsetzenUmbenennen(alt, ziel);
    if (!status.ok()) {
        MeldungZeigen(
            QStringLiteral("%1 (Fehler %2)").arg(status.text(), QString::number(status.fehler)),
            QStringLiteral("Parvane - Umbenennen"), MeldungSymbol::Kritisch);
        return false;
    }
    // The folders below are watched under their new paths.
    loesen(*k, alt, false);
    const QString alterName = std::exchange(k->name, neu);
    const std::function<void(Knoten&, const QString&)> wiederBeobachten =
        [&](Knoten& kind, const QString& nativ) {
            if (kind.gelesen())
                beobachten(&kind, nativ, OrdnerWache::StandJetzt);
            for (const auto& enkel : kind.kinder)
                wiederBeobachten(*enkel, nativ + u'/' + NameFuerNativ(enkel->name));
        };
    wiederBeobachten(*k, ziel);
    geschwisterTexteSetzen(k, alterName);
    emit umbenannt(index);
    return true;
}

void BaumModell::geschwisterTexteSetzen(Knoten* k, const QString& alterName) {
    // The children whose names differ from the old or the new name only in case: their twins
    // may have come or gone.
    std::vector<Knoten*> betroffen;
    for (const auto& kind : k->eltern->kinder)
        if (kind.get() == k || kind->name.compare(alterName, Qt::CaseInsensitive) == 0 ||
            kind->name.compare(k->name, Qt::CaseInsensitive) == 0)
            betroffen.push_back(kind.get());
    for (Knoten* kind : betroffen) {
        bool zwilling = false;
        for (const Knoten* anderer : betroffen)
            zwilling = zwilling || (anderer != kind &&
                                    anderer->name.compare(kind->name, Qt::CaseInsensitive) == 0);
        kind->text = BaumText(kind->name, zwilling);
        const QModelIndex i = indexVon(kind);
        emit dataChanged(i, i);
    }
}

bool BaumModell::hasChildren(const QModelIndex& eltern) const {
    if (!eltern.isValid())
        return m_wurzel != nullptr;
    const Knoten* k = knoten(eltern);
    if (!k || k->art == BaumArt::Archiv || k->art == BaumArt::Datei)
        return false;
    return k->gelesen() ? !k->kinder.empty() : k->hatKinder;
}

bool BaumModell::canFetchMore(const QModelIndex& eltern) const {
    const Knoten* k = knoten(eltern);
    return k && k->stand == Knoten::Stand::Ungelesen && hasChildren(eltern);
}

void BaumModell::fetchMore(const QModelIndex& eltern) {
    Knoten* k = knoten(eltern);
    if (!canFetchMore(eltern))
        return;
    k->anfrageLoesen(); // a probe of the folder under the cursor, which the reading replaces
    k->stand = Knoten::Stand::Liest;
    ++m_lesungen;
    laufendAendern(1);
    lesenStarten(k);
}

// arbeit(nativ, abbrechen) runs on a reader thread after the folder's change stamp was taken (a
// change made while it works is reported afterwards); fertig(modell, anfrage, nativ, ergebnis,
// zeitstempel) runs on the window thread while the model and the request's node are still
// there. A newer request for k drops this one.
template <typename Arbeit, typename Fertig>
void BaumModell::imHintergrund(Knoten* k, Arbeit arbeit, Fertig fertig) {
    auto anfrage = std::make_shared<Anfrage>();
    anfrage->knoten = k;
    k->anfrage = anfrage;
    const QString nativ = nativerPfad(indexVon(k));
    QPointer<BaumModell> modell(this);
    LeserPool::instanz().einreihen([modell, anfrage, nativ, arbeit, fertig] {
        if (anfrage->abbrechen)
            return;
        const qint64 zeitstempel = OrdnerWache::Zeitstempel(nativ);
        auto ergebnis = arbeit(nativ, anfrage->abbrechen);
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || anfrage->abbrechen)
            return;
        QMetaObject::invokeMethod(
            app,
            [modell, anfrage, nativ, zeitstempel, fertig,
             ergebnis = std::move(ergebnis)]() mutable {
                if (modell && anfrage->knoten)
                    fertig(*modell, anfrage, nativ, std::move(ergebnis), zeitstempel);
            },
            Qt::QueuedConnection);
    });
}

void BaumModell::lesenStarten(Knoten* k) {
    const bool dateiBaum = m_dateiBaum;
    imHintergrund(
        k,
        [dateiBaum](const QString& nativ, const std::atomic<bool>& abbrechen) {
            QElapsedTimer uhr;
            uhr.start();
            BaumLesung lesung = BaumVerzeichnisLesen(nativ, dateiBaum, abbrechen);
            return std::make_pair(std::move(lesung), uhr.elapsed());
        },
        [](BaumModell& modell, const std::shared_ptr<Anfrage>& anfrage, const QString&,
           std::pair<BaumLesung, qint64> gelesen, qint64 zeitstempel) {
            modell.lesungAngekommen(anfrage, std::move(gelesen.first), zeitstempel, gelesen.second);
        });
}

// Probes an unread folder again: whether it has anything to show now decides its expand button.
void BaumModell::probeStarten(Knoten* k) {
    const bool dateiBaum = m_dateiBaum;
    imHintergrund(
        k,
        [dateiBaum](const QString& nativ, const std::atomic<bool>&) {
            return HatUnterOrdner(nativ, dateiBaum) == BaumProbe::Etwas;
        },
        [](BaumModell& modell, const std::shared_ptr<Anfrage>& anfrage, const QString& nativ,
           bool etwas, qint64 zeitstempel) {
            Knoten* k = anfrage->knoten;
            k->anfrageLoesen();
            if (k->stand != Knoten::Stand::Ungelesen)
                return;
            if (k->hatKinder != etwas) {
                k->hatKinder = etwas;
                const QModelIndex index = modell.indexVon(k);
                emit modell.dataChanged(index, index);
            }
            if (modell.m_beobachtet.value(nativ) == k)
                modell.m_wache.beobachten(nativ, 0, zeitstempel);
        });
}

void BaumModell::cursorBeobachten(const QModelIndex& index) {
    // The one before, unless it has been read since.
    if (const Knoten* alt = m_beobachtet.value(m_cursorOrdner); alt && !alt->gelesen()) {
        m_beobachtet.remove(m_cursorOrdner);
        m_wache.vergessen(m_cursorOrdner);
    }
    m_cursorOrdner.clear();
    Knoten* k = knoten(index);
    if (!k || k->art != BaumArt::Ordner || k->stand != Knoten::Stand::Ungelesen)
        return;
    m_cursorOrdner = nativerPfad(index);
    m_beobachtet.insert(m_cursorOrdner, k);
    m_wache.beobachten(m_cursorOrdner);
}

void BaumModell::abbrechen(const QModelIndex& index) {
    Knoten* k = knoten(index);
    if (!k || k->stand != Knoten::Stand::Liest)
        return;
    k->anfrageLoesen();
    k->stand = Knoten::Stand::Ungelesen;
    --m_lesungen;
    laufendAendern(-1);
}

void BaumModell::lesungAngekommen(const std::shared_ptr<Anfrage>& anfrage, BaumLesung lesung,
                                  qint64 zeitstempel, qint64 dauerMs) {
    Knoten* k = anfrage->knoten;
    const QModelIndex index = indexVon(k);
    if (k->stand == Knoten::Stand::Erneuert) {
        k->anfrageLoesen();
        k->stand = Knoten::Stand::Gelesen;
        // A folder that has gone or cannot be read any more keeps what it showed; when it has
        // gone, its parent's new reading takes it away.
        if (!lesung.status.ok())
            return;
        kinderAbgleichen(k, lesung.eintraege);
        k->zeitstempel = zeitstempel;
        k->lesenMs = dauerMs;
        beobachten(k, nativerPfad(index), zeitstempel);
        return;
    }
    laufendAendern(-1);
    if (!lesung.status.ok()) {
        k->anfrageLoesen();
        k->stand = Knoten::Stand::Ungelesen;
        emit lesenFehlgeschlagen(index, lesung.status);
        return;
    }
    k->stand = Knoten::Stand::Fuellt;
    k->ausstehend = std::move(lesung.eintraege);
    k->zeitstempel = zeitstempel;
    k->lesenMs = dauerMs;
    scheibeEinfuegen(anfrage);
}

std::unique_ptr<BaumModell::Knoten> BaumModell::neuerKnoten(const BaumEintrag& e, Knoten* eltern,
                                                            int zeile) const {
    auto kind = std::make_unique<Knoten>();
    kind->name = e.name;
    kind->text = BaumText(e.name, e.zwilling);
    kind->art = e.art;
    kind->link = e.link;
    kind->hatKinder = e.hatKinder;
    kind->eltern = eltern;
    kind->zeile = zeile;
    return kind;
}

// Inserts the read children in steps until the slice's time is up, then lets the window breathe.
void BaumModell::scheibeEinfuegen(const std::shared_ptr<Anfrage>& anfrage) {
    Knoten* k = anfrage->knoten;
    if (!k)
        return; // the node has gone meanwhile
    QElapsedTimer uhr;
    uhr.start();
    const QModelIndex index = indexVon(k);
    while (!k->ausstehend.isEmpty() && uhr.elapsed() < scheibenDauerMs) {
        const int anzahl = int(std::min<qsizetype>(zeilenJeSchritt, k->ausstehend.size()));
        const int erste = int(k->kinder.size());
        beginInsertRows(index, erste, erste + anzahl - 1);
        for (int i = 0; i < anzahl; ++i)
            k->kinder.push_back(neuerKnoten(k->ausstehend.at(i), k, erste + i));
        k->ausstehend.remove(0, anzahl);
        endInsertRows();
    }
    if (!k->ausstehend.isEmpty()) {
        QTimer::singleShot(0, this, [this, anfrage] { scheibeEinfuegen(anfrage); });
        return;
    }
    k->anfrageLoesen();
    k->stand = Knoten::Stand::Gelesen;
    beobachten(k, nativerPfad(index), k->zeitstempel);
    if (k->kinder.empty())
        emit dataChanged(index, index); // the expand button goes
    emit gelesen(index);
}

void BaumModell::beobachten(Knoten* k, const QString& nativ, qint64 stand) {
    m_beobachtet.insert(nativ, k);
    m_wache.beobachten(nativ, k->lesenMs, stand);
}

void BaumModell::loesen(Knoten& k, const QString& nativ, bool lesungen) {
    if (m_beobachtet.remove(nativ))
        m_wache.vergessen(nativ);
    if (lesungen) {
        if (k.stand == Knoten::Stand::Liest)
            laufendAendern(-1);
        k.anfrageLoesen();
    }
    for (const auto& kind : k.kinder)
        loesen(*kind, nativ + u'/' + NameFuerNativ(kind->name), lesungen);
}

void BaumModell::vonAussenGeaendert(const QString& nativerOrdner) {
    Knoten* k = m_beobachtet.value(nativerOrdner);
    if (!k) {
        m_wache.vergessen(nativerOrdner);
        return;
    }
    if (k->stand == Knoten::Stand::Ungelesen) {
        if (!k->anfrage)
            probeStarten(k);
        return;
    }
    // A reading under way ends with the state it saw; a later change is reported after it.
    if (k->stand != Knoten::Stand::Gelesen)
        return;
    if (m_warten && m_warten()) {
        m_wache.spaeter(nativerOrdner);
        return;
    }
    k->stand = Knoten::Stand::Erneuert;
    ++m_erneuerungen;
    lesenStarten(k);
}

// In the order of the new reading: the children that are gone leave (with all below them), the
// ones that stay keep their nodes (and so their expansion and the cursor), the new ones come in
// at their places. A child renamed in place may stand out of order; it is moved to its place.
void BaumModell::kinderAbgleichen(Knoten* k, const QList<BaumEintrag>& neu) {
    const QModelIndex index = indexVon(k);
    QHash<QString, BaumArt> neueArten;
    for (const BaumEintrag& e : neu)
        neueArten.insert(e.name, e.art);
    const auto bleibt = [&](int zeile) {
        const Knoten& kind = *k->kinder[size_t(zeile)];
        const auto art = neueArten.constFind(kind.name);
        return art != neueArten.cend() && *art == kind.art;
    };
    for (int letzte = int(k->kinder.size()) - 1; letzte >= 0;) {
        if (bleibt(letzte)) {
            --letzte;
            continue;
        }
        int erste = letzte;
        while (erste > 0 && !bleibt(erste - 1))
            --erste;
        kinderEntfernen(k, erste, letzte);
        letzte = erste - 1;
    }

    QHash<QString, Knoten*> da;
    for (const auto& kind : k->kinder)
        da.insert(kind->name, kind.get());
    for (int j = 0; j < int(neu.size());) {
        if (Knoten* kind = da.value(neu.at(j).name)) {
            if (kind->zeile != j) {
                const int von = kind->zeile;
                beginMoveRows(index, von, von, index, j);
                auto weg = std::move(k->kinder[size_t(von)]);
                k->kinder.erase(k->kinder.begin() + von);
                k->kinder.insert(k->kinder.begin() + j, std::move(weg));
                zeilenNummerieren(k, j);
                endMoveRows();
            }
            const BaumEintrag& e = neu.at(j);
            const QString text = BaumText(e.name, e.zwilling);
            if (kind->text != text || kind->hatKinder != e.hatKinder || kind->link != e.link) {
                kind->text = text;
                kind->hatKinder = e.hatKinder;
                kind->link = e.link;
                const QModelIndex i = indexVon(kind);
                emit dataChanged(i, i);
            }
            ++j;
            continue;
        }
        int bis = j;
        while (bis + 1 < int(neu.size()) && !da.contains(neu.at(bis + 1).name))
            ++bis;
        beginInsertRows(index, j, bis);
        std::vector<std::unique_ptr<Knoten>> neue;
        for (int i = j; i <= bis; ++i)
            neue.push_back(neuerKnoten(neu.at(i), k, i));
        k->kinder.insert(k->kinder.begin() + j, std::make_move_iterator(neue.begin()),
                         std::make_move_iterator(neue.end()));
        zeilenNummerieren(k, bis + 1);
        endInsertRows();
        j = bis + 1;
    }
    if (k->kinder.empty())
        emit dataChanged(index, index); // the expand button goes
}

void BaumModell::kinderEntfernen(Knoten* k, int erste, int letzte) {
    const QString nativ = nativerPfad(indexVon(k));
    for (int i = erste; i <= letzte; ++i) {
        Knoten& kind = *k->kinder[size_t(i)];
        loesen(kind, nativ + u'/' + NameFuerNativ(kind.name), true);
    }
    beginRemoveRows(indexVon(k), erste, letzte);
    k->kinder.erase(k->kinder.begin() + erste, k->kinder.begin() + letzte + 1);
    zeilenNummerieren(k, erste);
    endRemoveRows();
}

void BaumModell::zeilenNummerieren(Knoten* k, int ab) {
    for (size_t i = size_t(ab); i < k->kinder.size(); ++i)
        k->kinder[i]->zeile = int(i);
}

void BaumModell::laufendAendern(int um) {
    const bool vorher = m_laufend > 0;
    m_laufend += um;
    if ((m_laufend > 0) != vorher)
        emit lesenLaeuft(m_laufend > 0);
}

QStringList BaumModell::mimeTypes() const {
    return {QStringLiteral("text/uri-list")};
}

QMimeData* BaumModell::mimeData(const QModelIndexList& knoten) const {
    QList<QUrl> urls;
    for (const QModelIndex& k : knoten)
        urls.append(QUrl::fromLocalFile(nativerPfad(k)));
    auto* daten = new QMimeData;
    daten->setUrls(urls);
    return daten;
}

Qt::DropActions BaumModell::supportedDragActions() const {
    return Qt::CopyAction | Qt::MoveAction;
}
