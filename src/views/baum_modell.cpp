#include "views/baum_modell.h"

#include "common/dateiname.h"
#include "platform/meldung.h"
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

struct BaumModell::Anfrage {
    std::atomic_bool abbrechen{false};
};

struct BaumModell::Knoten {
    QString name; // real name; for the root the drive ("c:")
    QString text;
    BaumArt art = BaumArt::Ordner;
    bool link = false;
    bool hatKinder = false;
    enum class Stand { Ungelesen, Liest, Fuellt, Gelesen } stand = Stand::Ungelesen;
    Knoten* eltern = nullptr;
    int zeile = 0;
    std::vector<std::unique_ptr<Knoten>> kinder;
    std::shared_ptr<Anfrage> anfrage;
    QList<BaumEintrag> ausstehend; // read, not yet inserted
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

BaumModell::BaumModell(QObject* eltern) : QAbstractItemModel(eltern) {}

BaumModell::~BaumModell() {
    alleAbbrechen();
}

// Running reads end on their own; their results find no model or a newer tree and are dropped.
void BaumModell::alleAbbrechen() {
    ++m_generation;
    const std::function<void(Knoten&)> abbrechenAb = [&](Knoten& k) {
        if (k.anfrage)
            k.anfrage->abbrechen = true;
        for (auto& kind : k.kinder)
            abbrechenAb(*kind);
    };
    if (m_wurzel)
        abbrechenAb(*m_wurzel);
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
    return k && k->stand == Knoten::Stand::Gelesen;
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
    const QString alterName = std::exchange(k->name, neu);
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
    return k->stand == Knoten::Stand::Gelesen ? !k->kinder.empty() : k->hatKinder;
}

bool BaumModell::canFetchMore(const QModelIndex& eltern) const {
    const Knoten* k = knoten(eltern);
    return k && k->stand == Knoten::Stand::Ungelesen && hasChildren(eltern);
}

void BaumModell::fetchMore(const QModelIndex& eltern) {
    Knoten* k = knoten(eltern);
    if (!canFetchMore(eltern))
        return;
    k->stand = Knoten::Stand::Liest;
    ++m_lesungen;
    laufendAendern(1);
    auto anfrage = std::make_shared<Anfrage>();
    k->anfrage = anfrage;
    const QString nativ = nativerPfad(eltern);
    const bool dateiBaum = m_dateiBaum;
    const quint64 generation = m_generation;
    QPointer<BaumModell> modell(this);
    LeserPool::instanz().einreihen([modell, generation, k, anfrage, nativ, dateiBaum] {
        if (anfrage->abbrechen)
            return;
        BaumLesung lesung = BaumVerzeichnisLesen(nativ, dateiBaum, anfrage->abbrechen);
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || anfrage->abbrechen)
            return;
        QMetaObject::invokeMethod(
            app,
            [modell, generation, k, anfrage, lesung = std::move(lesung)]() mutable {
                if (modell && modell->m_generation == generation)
                    modell->lesungAngekommen(k, anfrage, std::move(lesung));
            },
            Qt::QueuedConnection);
    });
}

void BaumModell::abbrechen(const QModelIndex& index) {
    Knoten* k = knoten(index);
    if (!k || k->stand != Knoten::Stand::Liest)
        return;
    k->anfrage->abbrechen = true;
    k->anfrage.reset();
    k->stand = Knoten::Stand::Ungelesen;
    --m_lesungen;
    laufendAendern(-1);
}

void BaumModell::lesungAngekommen(Knoten* k, const std::shared_ptr<Anfrage>& anfrage,
                                  BaumLesung lesung) {
    if (k->anfrage != anfrage || k->stand != Knoten::Stand::Liest)
        return; // cancelled meanwhile
    k->anfrage.reset();
    laufendAendern(-1);
    const QModelIndex index = indexVon(k);
    if (!lesung.status.ok()) {
        k->stand = Knoten::Stand::Ungelesen;
        emit lesenFehlgeschlagen(index, lesung.status);
        return;
    }
    k->stand = Knoten::Stand::Fuellt;
    k->ausstehend = std::move(lesung.eintraege);
    scheibeEinfuegen(k, m_generation);
}

// Inserts the read children in steps until the slice's time is up, then lets the window breathe.
void BaumModell::scheibeEinfuegen(Knoten* k, quint64 generation) {
    if (generation != m_generation)
        return;
    QElapsedTimer uhr;
    uhr.start();
    const QModelIndex index = indexVon(k);
    while (!k->ausstehend.isEmpty() && uhr.elapsed() < scheibenDauerMs) {
        const int anzahl = int(std::min<qsizetype>(zeilenJeSchritt, k->ausstehend.size()));
        const int erste = int(k->kinder.size());
        beginInsertRows(index, erste, erste + anzahl - 1);
        for (int i = 0; i < anzahl; ++i) {
            const BaumEintrag& e = k->ausstehend.at(i);
            auto kind = std::make_unique<Knoten>();
            kind->name = e.name;
            kind->text = BaumText(e.name, e.zwilling);
            kind->art = e.art;
            kind->link = e.link;
            kind->hatKinder = e.hatKinder;
            kind->eltern = k;
            kind->zeile = erste + i;
            k->kinder.push_back(std::move(kind));
        }
        k->ausstehend.remove(0, anzahl);
        endInsertRows();
    }
    if (!k->ausstehend.isEmpty()) {
        QTimer::singleShot(0, this, [this, k, generation] { scheibeEinfuegen(k, generation); });
        return;
    }
    k->stand = Knoten::Stand::Gelesen;
    if (k->kinder.empty())
        emit dataChanged(index, index); // the expand button goes
    emit gelesen(index);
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
