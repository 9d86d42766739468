/*
 * Keeps the registry in an SQLite file of keys and values. Each key row is found by its
 * case-folded storage path and points to its parent by id. RegistryStore is a process-wide
 * singleton whose Intern holds the connection, the lazily prepared statements, a recursive mutex
 * and the transaction depth. Every public call takes that mutex, opens the file on demand and runs
 * cached statements through Abfrage. Transaction holds the mutex for its whole life and nests
 * through savepoints, and the methods taking a SchluesselGriff work only while one is open.
 * Subtrees are picked out as ranges of folded paths, so deleting or renaming a key changes its
 * descendants in single statements.
 */
#include "common/registry_store.h"

#include "common/registry_ort.h"
#include "platform/eigener_ordner.h"
#include "platform/native_namen.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtGlobal>

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int SchemaVersion = 1;
// How long a statement waits for another connection's lock before failing as busy.
constexpr int WarteZeitMs = 5000;

// eltern is NULL only for the two hive roots. pfad holds the unique folded path. A value is unique
// per key by its folded name, and nr keeps insertion order, which AnwWerteListe sorts by.
const char* const SchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS schluessel (
    id INTEGER PRIMARY KEY,
    eltern INTEGER,
    name TEXT NOT NULL,
    pfad TEXT NOT NULL UNIQUE,
    klasse TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS schluessel_kinder ON schluessel(eltern, pfad);
CREATE TABLE IF NOT EXISTS werte (
    nr INTEGER PRIMARY KEY,
    schluessel INTEGER NOT NULL,
    name TEXT NOT NULL,
    faltname TEXT NOT NULL,
    typ INTEGER NOT NULL,
    daten BLOB NOT NULL,
    UNIQUE (schluessel, faltname)
);
CREATE INDEX IF NOT EXISTS werte_reihe ON werte(schluessel);
)sql";

// The prepared statements, made once per connection on first use. Names and paths are always bound
// parameters. A key's subtree is the range of folded paths between "<pfad>\" and "<pfad>]"
// ("]" follows "\" in code order), never a LIKE pattern.
enum Anw {
    AnwSchluesselId,
    AnwSchluesselZeile,
    AnwKinder,
    AnwSchluesselEinfuegen,
    AnwSchluesselUmbenennen,
    AnwTeilbaumVerschieben,
    AnwTeilbaumWerteLoeschen,
    AnwTeilbaumLoeschen,
    AnwWertLesen,
    AnwWertSchreiben,
    AnwWertLoeschen,
    AnwWertUmbenennen,
    AnwWerteListe,
    AnwKindEinfuegen,
    AnwTeilbaum,
    AnwMitWerten,
    AnwWertSchreibenId,
    // AnwAnzahl sizes both AnwSql and Intern::anw.
    AnwAnzahl
};

// The entries must stay in the order of Anw, because anweisung indexes this array by the enum
// value. In AnwTeilbaumVerschieben, ?1 is the old path and ?4 the new one, and substr keeps what
// follows the old prefix. For example, with old "hkey_users\a" and new "hkey_users\b", the path
// "hkey_users\a\x" becomes "hkey_users\b\x".
const std::array<const char*, AnwAnzahl> AnwSql = {
    "SELECT id FROM schluessel WHERE pfad = ?1",
    "SELECT id, klasse FROM schluessel WHERE pfad = ?1",
    "SELECT name FROM schluessel WHERE eltern = ?1 ORDER BY pfad",
    "INSERT INTO schluessel(eltern, name, pfad, klasse) VALUES(?1, ?2, ?3, ?4)",
    "UPDATE schluessel SET name = ?2, pfad = ?3 WHERE id = ?1",
    "UPDATE schluessel SET pfad = ?4 || substr(pfad, length(?1) + 1) "
    "WHERE pfad > ?2 AND pfad < ?3",
    "DELETE FROM werte WHERE schluessel IN "
    "(SELECT id FROM schluessel WHERE pfad = ?1 OR (pfad > ?2 AND pfad < ?3))",
    "DELETE FROM schluessel WHERE pfad = ?1 OR (pfad > ?2 AND pfad < ?3)",
    "SELECT w.name, w.typ, w.daten FROM schluessel s JOIN werte w ON w.schluessel = s.id "
    "WHERE s.pfad = ?1 AND w.faltname = ?2",
    "INSERT INTO werte(schluessel, name, faltname, typ, daten) "
    "SELECT id, ?2, ?3, ?4, ?5 FROM schluessel WHERE pfad = ?1 "
    "ON CONFLICT(schluessel, faltname) DO UPDATE SET typ = excluded.typ, daten = excluded.daten",
    "DELETE FROM werte WHERE faltname = ?2 AND schluessel = "
    "(SELECT id FROM schluessel WHERE pfad = ?1)",
    "UPDATE werte SET name = ?3, faltname = ?4 WHERE faltname = ?2 AND schluessel = "
    "(SELECT id FROM schluessel WHERE pfad = ?1)",
    "SELECT name, typ, daten FROM werte WHERE schluessel = ?1 ORDER BY nr",
    "INSERT INTO schluessel(eltern, name, pfad, klasse) VALUES(?1, ?2, ?3, '') "
    "ON CONFLICT(pfad) DO NOTHING",
    "SELECT id, eltern, name FROM schluessel WHERE pfad > ?1 AND pfad < ?2 ORDER BY pfad",
    "SELECT DISTINCT w.schluessel FROM schluessel s JOIN werte w ON w.schluessel = s.id "
    "WHERE s.pfad = ?1 OR (s.pfad > ?2 AND s.pfad < ?3)",
    "INSERT INTO werte(schluessel, name, faltname, typ, daten) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(schluessel, faltname) DO UPDATE SET typ = excluded.typ, daten = excluded.daten",
};

// The form used for both faltname and the path components.
QByteArray Utf8Falten(const QString& name) {
    return NamenFalten(name).toUtf8();
}

// Creates a missing folder and the missing folders above it, each private to the user.
bool OrdnerAnlegen(const QString& pfad) {
    // Returning early for an existing folder also ends the recursion at the first existing
    // ancestor.
    if (QFileInfo(pfad).isDir())
        return true;
    const QString oben = QFileInfo(pfad).absolutePath();
    // The root's absolutePath is itself, which stops the recursion at "/".
    if (oben != pfad && !OrdnerAnlegen(oben))
        return false;
    // EEXIST is accepted so a folder that another process made in the meantime does not count as
    // failure.
    return ::mkdir(NativBytes(pfad).constData(), 0700) == 0 || errno == EEXIST;
}

} // namespace

// State shared by RegistryStore's methods and by Transaction, reached through the singleton.
struct RegistryStore::Intern {
    // Recursive because a Transaction keeps it locked while store methods called inside take it
    // again.
    std::recursive_mutex sperre;
    sqlite3* db = nullptr;
    // Each slot stays null until anweisung first prepares that statement, and schliessen finalizes
    // them all.
    std::array<sqlite3_stmt*, AnwAnzahl> anw{};
    int tiefe = 0;     // nesting depth of open Transactions
    quint64 folge = 0; // counts connections, so a Transaction never ends another's work
    QString letzteWarnung;
    // Folded storage paths of recently used keys: resolving and folding cost more than the
    // query itself, and the result depends on nothing in the file.
    QHash<std::pair<quint32, QString>, QByteArray> pfade;

    bool oeffnen();
    void schliessen();
    bool ausfuehren(const char* sql);
    sqlite3_stmt* anweisung(Anw a);
    void warnen(const QString& text);
    bool schemaEinrichten();
    bool beginnen();
    bool beenden(bool uebernehmen);

    std::optional<qint64> schluesselId(const QByteArray& speicherPfad);
    std::optional<QList<RegistryWert>> werteVon(qint64 id);
    QByteArray gespeicherterPfad(quint32 hive, const QString& pfad);
    AnlegeErgebnis anlegen(const SchluesselOrt& ort, const QString& klasse);
    bool geschuetzt(const QByteArray& speicherPfad) const;
};

namespace {

// One use of a cached statement: binds, steps, and resets it when it goes out of scope. Bound
// texts are held here until then, so SQLite needs no copy of them.
class Abfrage {
public:
    // m_st is null when there is no connection or preparing failed. Every method then does
    // nothing, and zeile and ausfuehren return false.
    Abfrage(RegistryStore::Intern& d, Anw a) : m_st(d.anweisung(a)) {}
    ~Abfrage() {
        if (m_st)
            sqlite3_reset(m_st);
    }
    Abfrage(const Abfrage&) = delete;
    Abfrage& operator=(const Abfrage&) = delete;

    void text(int i, const QByteArray& wert) {
        // SQLITE_STATIC needs the bytes to live until the reset. m_halt keeps them, and the
        // destructor body resets before the members are destroyed.
        m_halt[i] = wert;
        if (m_st)
            sqlite3_bind_text(m_st, i, m_halt[i].constData(), int(m_halt[i].size()), SQLITE_STATIC);
    }
    void text(int i, const QString& wert) { text(i, wert.toUtf8()); }
    void blob(int i, const QByteArray& wert) {
        m_halt[i] = wert;
        if (!m_st)
            return;
        if (wert.isEmpty())
            sqlite3_bind_zeroblob(m_st, i, 0); // a null pointer would bind NULL, not zero bytes
        else
            sqlite3_bind_blob(m_st, i, m_halt[i].constData(), int(m_halt[i].size()), SQLITE_STATIC);
    }
    void zahl(int i, qint64 wert) {
        if (m_st)
            sqlite3_bind_int64(m_st, i, wert);
    }
    void leer(int i) {
        if (m_st)
            sqlite3_bind_null(m_st, i);
    }
    // m_schritt keeps the last step result for vollstaendig.
    bool zeile() { return m_st && (m_schritt = sqlite3_step(m_st)) == SQLITE_ROW; }
    bool ausfuehren() { return m_st && (m_schritt = sqlite3_step(m_st)) == SQLITE_DONE; }
    // After the rows: true when they all came, false when the reading broke off.
    bool vollstaendig() const { return m_schritt == SQLITE_DONE; }

    // The column readers are valid only after zeile() has returned true.
    qint64 zahlSpalte(int i) const { return sqlite3_column_int64(m_st, i); }
    QString textSpalte(int i) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
        return QString::fromUtf8(p, sqlite3_column_bytes(m_st, i));
    }
    QByteArray blobSpalte(int i) const {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_st, i));
        const int n = sqlite3_column_bytes(m_st, i);
        // Zero bytes give an empty array and never touch the pointer, which may be null then.
        return n > 0 ? QByteArray(p, n) : QByteArray();
    }
    RegistryWert wertSpalten() const {
        // Expects columns 0 to 2 to be name, typ and daten, as in AnwWertLesen and AnwWerteListe.
        return {textSpalte(0), quint32(zahlSpalte(1)), blobSpalte(2)};
    }

private:
    sqlite3_stmt* m_st;
    int m_schritt = SQLITE_OK;
    // Indexed directly by parameter number, so parameters 1 to 5 fit.
    std::array<QByteArray, 6> m_halt;
};

// Every child path starts with this: "hkey_users\a" gives "hkey_users\a\".
QByteArray Unterhalb(const QByteArray& pfad) {
    return pfad + '\\';
}
// The exclusive upper bound. Only paths that start with the key's path plus a backslash sort
// strictly between Unterhalb and Hinter, and the key itself falls outside.
QByteArray Hinter(const QByteArray& pfad) {
    return pfad + ']';
}

} // namespace

void RegistryStore::Intern::warnen(const QString& text) {
    // Only the same text repeated back to back is suppressed, so an open that fails on every call
    // logs once.
    if (text == letzteWarnung)
        return;
    letzteWarnung = text;
    qWarning("%s", qUtf8Printable(text));
}

bool RegistryStore::Intern::ausfuehren(const char* sql) {
    return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3_stmt* RegistryStore::Intern::anweisung(Anw a) {
    if (!db)
        return nullptr;
    // Each statement is prepared once per connection. A failure leaves the slot null, so the next
    // call tries again.
    if (!anw[a] && sqlite3_prepare_v3(db, AnwSql[a], -1, SQLITE_PREPARE_PERSISTENT, &anw[a],
                                      nullptr) != SQLITE_OK) {
        warnen(QStringLiteral("Registry: Anweisung nicht vorbereitet: %1")
                   .arg(QString::fromUtf8(sqlite3_errmsg(db))));
        anw[a] = nullptr;
    }
    return anw[a];
}

bool RegistryStore::Intern::oeffnen() {
    if (db)
        return true;
    const QString pfad = RegistryStore::dateiPfad();
    const QByteArray nativ = NativBytes(pfad);
    // Closing on failure drops a half-opened connection, so the next call starts over.
    auto fehlschlag = [&](const QString& grund) {
        warnen(QStringLiteral("Registry-Datei %1 nicht verfügbar: %2").arg(pfad, grund));
        schliessen();
        return false;
    };
    if (!OrdnerAnlegen(QFileInfo(pfad).absolutePath()))
        return fehlschlag(QString::fromLocal8Bit(strerror(errno)));
    // Created here rather than by SQLite, whose default mode lets others read it; the -wal and
    // -shm files take the mode of this file.
    const int fd = ::open(nativ.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return fehlschlag(QString::fromLocal8Bit(strerror(errno)));
    ::close(fd);
    // NOMUTEX fits because the connection is only used while sperre is held.
    if (sqlite3_open_v2(nativ.constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return fehlschlag(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString());
    // Numbers this connection, so a Transaction begun on an earlier one can tell it is gone.
    ++folge;
    sqlite3_busy_timeout(db, WarteZeitMs);
    // WAL lets the three programs read while one writes. With NORMAL a commit is in the log
    // before it returns, so it survives a killed process; only a power loss can drop the last
    // commits before a checkpoint, never corrupt the file. FULL would add an fsync per write
    // (about 2.6 ms here against 16 us), too slow for callers that write item by item.
    if (!ausfuehren("PRAGMA journal_mode=WAL") || !ausfuehren("PRAGMA synchronous=NORMAL"))
        return fehlschlag(QString::fromUtf8(sqlite3_errmsg(db)));
    if (!schemaEinrichten())
        return fehlschlag(QString::fromUtf8(sqlite3_errmsg(db)));
    // Cleared so that a later failure with the same text is printed again.
    letzteWarnung.clear();
    return true;
}

bool RegistryStore::Intern::schemaEinrichten() {
    sqlite3_stmt* st = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (version < 0 || version > SchemaVersion)
        return false; // unreadable, or written by a newer program: leave it alone

    // The hive roots and the keys the alias hives stand on always exist.
    const std::array<SchluesselOrt, 3> anker = {SchluesselOrtBestimmen(HKEY_CLASSES_ROOT, {}),
                                                SchluesselOrtBestimmen(HKEY_CURRENT_USER, {}),
                                                SchluesselOrtBestimmen(HKEY_CURRENT_CONFIG, {})};
    if (version == SchemaVersion) {
        // When the version is current and all anchors exist, no write lock is taken.
        bool alleDa = true;
        for (const SchluesselOrt& ort : anker)
            alleDa = alleDa && schluesselId(ort.speicherPfad()).has_value();
        if (alleDa)
            return true;
    }
    if (!ausfuehren("BEGIN IMMEDIATE"))
        return false;
    // Counting this level makes the Transactions inside anlegen use savepoints instead of a second
    // BEGIN.
    ++tiefe;
    bool gut = ausfuehren(SchemaSql);
    // The hive roots get a NULL parent. A root that is already there, or any earlier failure,
    // skips the insert.
    for (const quint32 hive : {HKEY_LOCAL_MACHINE, HKEY_USERS}) {
        const SchluesselOrt wurzel = SchluesselOrtBestimmen(hive, {});
        if (!gut || schluesselId(wurzel.speicherPfad()))
            continue;
        Abfrage einfuegen(*this, AnwSchluesselEinfuegen);
        einfuegen.leer(1);
        einfuegen.text(2, QByteArray(hive == HKEY_USERS ? "HKEY_USERS" : "HKEY_LOCAL_MACHINE"));
        einfuegen.text(3, wurzel.speicherPfad());
        einfuegen.text(4, QByteArray());
        gut = einfuegen.ausfuehren();
    }
    // anlegen walks down from the root, creating for example Software and then Classes under
    // HKEY_LOCAL_MACHINE.
    for (const SchluesselOrt& ort : anker)
        gut = gut && anlegen(ort, {}) != AnlegeErgebnis::Fehler;
    gut = gut &&
          ausfuehren(("PRAGMA user_version = " + QByteArray::number(SchemaVersion)).constData());
    // Lowered before COMMIT, so the depth is back to 0 on either outcome.
    --tiefe;
    if (gut && ausfuehren("COMMIT"))
        return true;
    // Any failure rolls back the whole setup, the version included, so the next open tries again.
    ausfuehren("ROLLBACK");
    return false;
}

void RegistryStore::Intern::schliessen() {
    // Statements are finalized before the connection closes.
    for (sqlite3_stmt*& st : anw) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    if (db) {
        if (tiefe > 0)
            ausfuehren("ROLLBACK");
        sqlite3_close_v2(db);
    }
    db = nullptr;
    // folge is not reset, so Transactions begun before the close no longer match the next
    // connection.
    tiefe = 0;
}

bool RegistryStore::Intern::beginnen() {
    // The outer level takes the write lock at once. Inner levels all use one savepoint name, and
    // ROLLBACK TO and RELEASE act on the innermost savepoint of that name.
    if (!ausfuehren(tiefe == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT registry"))
        return false;
    ++tiefe;
    return true;
}

// Returns true only when the work is kept. At the outer level a failed COMMIT is rolled back. An
// inner level that is not kept rolls back to its savepoint and then releases it, discarding only
// its own work.
bool RegistryStore::Intern::beenden(bool uebernehmen) {
    if (tiefe <= 0)
        return false;
    --tiefe;
    if (tiefe == 0) {
        if (uebernehmen && ausfuehren("COMMIT"))
            return true;
        ausfuehren("ROLLBACK");
        return false;
    }
    if (uebernehmen)
        return ausfuehren("RELEASE registry");
    ausfuehren("ROLLBACK TO registry");
    ausfuehren("RELEASE registry");
    return false;
}

QByteArray RegistryStore::Intern::gespeicherterPfad(quint32 hive, const QString& pfad) {
    // Keyed by the caller's unresolved text, so "A" and "a" are separate entries with the same
    // value. An empty result for a hive that is not stored is cached as well.
    const std::pair<quint32, QString> schluessel{hive, pfad};
    if (const auto it = pfade.constFind(schluessel); it != pfade.cend())
        return *it;
    const SchluesselOrt ort = SchluesselOrtBestimmen(hive, pfad);
    const QByteArray ergebnis = ort.gespeichert() ? ort.speicherPfad() : QByteArray();
    // At 256 entries the whole cache is dropped rather than single entries being removed.
    if (pfade.size() >= 256)
        pfade.clear();
    pfade.insert(schluessel, ergebnis);
    return ergebnis;
}

// No value when the key is missing or the query fails.
std::optional<qint64> RegistryStore::Intern::schluesselId(const QByteArray& speicherPfad) {
    Abfrage q(*this, AnwSchluesselId);
    q.text(1, speicherPfad);
    if (q.zeile())
        return q.zahlSpalte(0);
    return std::nullopt;
}

std::optional<QList<RegistryWert>> RegistryStore::Intern::werteVon(qint64 id) {
    QList<RegistryWert> liste;
    Abfrage q(*this, AnwWerteListe);
    q.zahl(1, id);
    while (q.zeile())
        liste.append(q.wertSpalten());
    // A read that broke off gives no result rather than a partial list.
    if (!q.vollstaendig())
        return std::nullopt;
    return liste;
}

AnlegeErgebnis RegistryStore::Intern::anlegen(const SchluesselOrt& ort, const QString& klasse) {
    if (!ort.gespeichert())
        return AnlegeErgebnis::Fehler;
    // An existing key returns before any write lock is taken, and its class is left as it is.
    if (schluesselId(ort.speicherPfad()))
        return AnlegeErgebnis::Vorhanden;
    Transaction t;
    if (!t.aktiv())
        return AnlegeErgebnis::Fehler;
    // Walk down from the hive root, creating what is missing; decided inside the write lock, so
    // of two processes creating one key only one is told it made it.
    SchluesselOrt teil{ort.hive, {}};
    // A missing hive root leaves eltern empty, skips the loop and gives Fehler.
    std::optional<qint64> eltern = schluesselId(teil.speicherPfad());
    bool neu = false;
    for (qsizetype i = 0; eltern && i < ort.namen.size(); ++i) {
        teil.namen.append(ort.namen[i]);
        const QByteArray pfad = teil.speicherPfad();
        if (const auto vorhanden = schluesselId(pfad)) {
            eltern = vorhanden;
            // A component found after a new insert would reset this, so the result describes the
            // last component only.
            neu = false;
            continue;
        }
        Abfrage einfuegen(*this, AnwSchluesselEinfuegen);
        einfuegen.zahl(1, *eltern);
        einfuegen.text(2, ort.namen[i]);
        einfuegen.text(3, pfad);
        // The class goes only on the final key, and only when that key is newly inserted.
        einfuegen.text(4, i + 1 == ort.namen.size() ? klasse : QString());
        if (!einfuegen.ausfuehren())
            return AnlegeErgebnis::Fehler;
        // The new row's id becomes the parent of the next component.
        eltern = sqlite3_last_insert_rowid(db);
        neu = true;
    }
    if (!eltern || !t.commit())
        return AnlegeErgebnis::Fehler;
    return neu ? AnlegeErgebnis::Angelegt : AnlegeErgebnis::Vorhanden;
}

bool RegistryStore::Intern::geschuetzt(const QByteArray& speicherPfad) const {
    for (const quint32 hive : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_CURRENT_CONFIG}) {
        const QByteArray anker = SchluesselOrtBestimmen(hive, {}).speicherPfad();
        // True when the path is an anchor or one of its ancestors. For example,
        // HKEY_LOCAL_MACHINE\Software is protected because Software\Classes lies below it.
        if (anker == speicherPfad || anker.startsWith(Unterhalb(speicherPfad)))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------

RegistryStore::RegistryStore() : d(std::make_unique<Intern>()) {}

RegistryStore::~RegistryStore() {
    // Closing here also rolls back a transaction that is still open.
    d->schliessen();
}

RegistryStore& RegistryStore::instance() {
    // Transaction reaches Intern through this one instance.
    static RegistryStore store;
    return store;
}

QString RegistryStore::dateiPfad() {
    return RegistryDatei();
}

void RegistryStore::schliessen() {
    std::lock_guard lock(d->sperre);
    d->schliessen();
}

// For hives that are not stored, the answer comes without opening the file.
bool RegistryStore::schluesselExistiert(quint32 hive, const QString& pfad) {
    std::lock_guard lock(d->sperre);
    const QByteArray speicherPfad = d->gespeicherterPfad(hive, pfad);
    if (speicherPfad.isEmpty()) { // an empty hive has only itself; an unknown one nothing
        const SchluesselOrt ort = SchluesselOrtBestimmen(hive, pfad);
        return ort.gueltig() && ort.namen.isEmpty();
    }
    return d->oeffnen() && d->schluesselId(speicherPfad).has_value();
}

AnlegeErgebnis RegistryStore::schluesselAnlegen(quint32 hive, const QString& pfad,
                                                const QString& klasse) {
    std::lock_guard lock(d->sperre);
    if (!d->oeffnen())
        return AnlegeErgebnis::Fehler;
    // klasse only takes effect when the final key is created.
    return d->anlegen(SchluesselOrtBestimmen(hive, pfad), klasse);
}

bool RegistryStore::schluesselLoeschen(quint32 hive, const QString& pfad) {
    const SchluesselOrt ort = SchluesselOrtBestimmen(hive, pfad);
    // Hive roots (no names) and keys of hives that are not stored cannot be deleted.
    if (!ort.gespeichert() || ort.namen.isEmpty())
        return false;
    const QByteArray p = ort.speicherPfad();
    std::lock_guard lock(d->sperre);
    if (!d->oeffnen() || d->geschuetzt(p))
        return false;
    Transaction t;
    if (!t.aktiv() || !d->schluesselId(p))
        return false;
    // Values go first, because their subquery finds the keys through rows the second statement
    // deletes.
    for (const Anw a : {AnwTeilbaumWerteLoeschen, AnwTeilbaumLoeschen}) {
        Abfrage q(*d, a);
        q.text(1, p);
        q.text(2, Unterhalb(p));
        q.text(3, Hinter(p));
        if (!q.ausfuehren())
            return false;
    }
    return t.commit();
}

bool RegistryStore::schluesselUmbenennen(quint32 hive, const QString& pfad,
                                         const QString& neuerName) {
    const SchluesselOrt ort = SchluesselOrtBestimmen(hive, pfad);
    // A backslash would add a path level, so it is refused along with the empty name.
    if (!ort.gespeichert() || ort.namen.isEmpty() || neuerName.isEmpty() ||
        neuerName.contains(QLatin1Char('\\')))
        return false;
    SchluesselOrt neu = ort;
    neu.namen.last() = neuerName;
    const QByteArray alt = ort.speicherPfad();
    const QByteArray ziel = neu.speicherPfad();
    std::lock_guard lock(d->sperre);
    if (!d->oeffnen() || d->geschuetzt(alt))
        return false;
    Transaction t;
    const std::optional<qint64> id = t.aktiv() ? d->schluesselId(alt) : std::nullopt;
    // An existing target refuses the rename. When only the case changes, ziel equals alt, so
    // renaming "Foo" to "FOO" just rewrites the displayed name.
    if (!id || (ziel != alt && d->schluesselId(ziel)))
        return false;
    if (ziel != alt) {
        // Only the descendants move here; the key's own path is set by AnwSchluesselUmbenennen
        // below.
        Abfrage verschieben(*d, AnwTeilbaumVerschieben);
        verschieben.text(1, alt);
        verschieben.text(2, Unterhalb(alt));
        verschieben.text(3, Hinter(alt));
        verschieben.text(4, ziel);
        if (!verschieben.ausfuehren())
            return false;
    }
    Abfrage umbenennen(*d, AnwSchluesselUmbenennen);
    umbenennen.zahl(1, *id);
    umbenennen.text(2, neuerName);
    umbenennen.text(3, ziel);
    return umbenennen.ausfuehren() && t.commit();
}

std::optional<QString> RegistryStore::schluesselKlasse(quint32 hive, const QString& pfad) {
    const SchluesselOrt ort = SchluesselOrtBestimmen(hive, pfad);
    // For an empty hive the root has an empty class, and nothing exists below it.
    if (ort.gueltig() && !ort.gespeichert())
        return ort.namen.isEmpty() ? std::optional<QString>(QString()) : std::nullopt;
    std::lock_guard lock(d->sperre);
    if (!ort.gueltig() || !d->oeffnen())
        return std::nullopt;
    Abfrage q(*d, AnwSchluesselZeile);
    q.text(1, ort.speicherPfad());
    if (q.zeile())
        return q.textSpalte(1);
    return std::nullopt;
}

std::optional<QStringList> RegistryStore::unterSchluessel(quint32 hive, const QString& pfad) {
    const SchluesselOrt ort = SchluesselOrtBestimmen(hive, pfad);
    if (ort.gueltig() && !ort.gespeichert())
        return ort.namen.isEmpty() ? std::optional<QStringList>(QStringList()) : std::nullopt;
    std::lock_guard lock(d->sperre);
    if (!ort.gueltig() || !d->oeffnen())
        return std::nullopt;
    const std::optional<qint64> id = d->schluesselId(ort.speicherPfad());
    if (!id)
        return std::nullopt;
    QStringList namen;
    // The names come in byte order of their folded paths.
    Abfrage q(*d, AnwKinder);
    q.zahl(1, *id);
    while (q.zeile())
        namen.append(q.textSpalte(0));
    return namen;
}

std::optional<QList<RegistryWert>> RegistryStore::werte(quint32 hive, const QString& pfad) {
    const SchluesselOrt ort = SchluesselOrtBestimmen(hive, pfad);
    if (ort.gueltig() && !ort.gespeichert())
        return ort.namen.isEmpty() ? std::optional<QList<RegistryWert>>(QList<RegistryWert>())
                                   : std::nullopt;
    std::lock_guard lock(d->sperre);
    if (!ort.gueltig() || !d->oeffnen())
        return std::nullopt;
    const std::optional<qint64> id = d->schluesselId(ort.speicherPfad());
    if (!id)
        return std::nullopt;
    // The values come in the order they were first written.
    return d->werteVon(*id);
}

std::optional<RegistryWert> RegistryStore::wertLesen(quint32 hive, const QString& pfad,
                                                     const QString& name) {
    std::lock_guard lock(d->sperre);
    const QByteArray speicherPfad = d->gespeicherterPfad(hive, pfad);
    if (speicherPfad.isEmpty())
        return std::nullopt;
    if (!d->oeffnen())
        return std::nullopt;
    Abfrage q(*d, AnwWertLesen);
    q.text(1, speicherPfad);
    // The lookup is case-insensitive through the folded name; the result carries the name as it
    // was stored.
    q.text(2, Utf8Falten(name));
    if (q.zeile())
        return q.wertSpalten();
    return std::nullopt;
}

bool RegistryStore::wertSchreiben(quint32 hive, const QString& pfad, const QString& name,
                                  quint32 typ, const QByteArray& daten) {
    std::lock_guard lock(d->sperre);
    const QByteArray speicherPfad = d->gespeicherterPfad(hive, pfad);
    if (speicherPfad.isEmpty())
        return false;
    if (!d->oeffnen())
        return false;
    // An existing value with the same folded name gets the new type and data but keeps its stored
    // spelling.
    Abfrage q(*d, AnwWertSchreiben);
    q.text(1, speicherPfad);
    q.text(2, name);
    q.text(3, Utf8Falten(name));
    q.zahl(4, typ);
    q.blob(5, daten);
    // No row when the key is missing: nothing written.
    return q.ausfuehren() && sqlite3_changes(d->db) > 0;
}

bool RegistryStore::wertLoeschen(quint32 hive, const QString& pfad, const QString& name) {
    std::lock_guard lock(d->sperre);
    const QByteArray speicherPfad = d->gespeicherterPfad(hive, pfad);
    if (speicherPfad.isEmpty())
        return false;
    if (!d->oeffnen())
        return false;
    Abfrage q(*d, AnwWertLoeschen);
    q.text(1, speicherPfad);
    q.text(2, Utf8Falten(name));
    return q.ausfuehren() && sqlite3_changes(d->db) > 0;
}

bool RegistryStore::wertUmbenennen(quint32 hive, const QString& pfad, const QString& alterName,
                                   const QString& neuerName) {
    std::lock_guard lock(d->sperre);
    const QByteArray speicherPfad = d->gespeicherterPfad(hive, pfad);
    if (speicherPfad.isEmpty())
        return false;
    if (!d->oeffnen())
        return false;
    Abfrage q(*d, AnwWertUmbenennen);
    q.text(1, speicherPfad);
    q.text(2, Utf8Falten(alterName));
    q.text(3, neuerName);
    // A new name that differs only in case has the same folded name, so it is allowed and updates
    // the spelling.
    q.text(4, Utf8Falten(neuerName));
    // A clash with another value's name fails on the unique index and changes nothing.
    return q.ausfuehren() && sqlite3_changes(d->db) > 0;
}

// --- bulk access inside a Transaction ----------------------------------------------------------

std::optional<SchluesselGriff> RegistryStore::griff(quint32 hive, const QString& pfad) {
    std::lock_guard lock(d->sperre);
    const QByteArray speicherPfad = d->gespeicherterPfad(hive, pfad);
    // Handles are only given out while a Transaction is open, so they belong to its work.
    if (d->tiefe <= 0 || speicherPfad.isEmpty())
        return std::nullopt;
    const std::optional<qint64> id = d->schluesselId(speicherPfad);
    if (!id)
        return std::nullopt;
    return SchluesselGriff{*id, speicherPfad};
}

std::optional<SchluesselGriff> RegistryStore::griffAnlegen(quint32 hive, const QString& pfad) {
    std::lock_guard lock(d->sperre);
    if (d->tiefe <= 0 ||
        d->anlegen(SchluesselOrtBestimmen(hive, pfad), {}) == AnlegeErgebnis::Fehler)
        return std::nullopt;
    // griff takes the recursive lock again, and the Transaction inside anlegen becomes a
    // savepoint.
    return griff(hive, pfad);
}

std::optional<SchluesselGriff> RegistryStore::kindAnlegen(const SchluesselGriff& eltern,
                                                          const QString& name,
                                                          AnlegeErgebnis* ergebnis) {
    if (ergebnis)
        *ergebnis = AnlegeErgebnis::Fehler;
    if (name.isEmpty() || name.contains(QLatin1Char('\\')))
        return std::nullopt;
    std::lock_guard lock(d->sperre);
    if (d->tiefe <= 0 || !d->db)
        return std::nullopt;
    // The child's path is built from the parent's path and the folded name, with no resolving. For
    // example, parent "hkey_users\a" and name "B" give "hkey_users\a\b".
    SchluesselGriff kind{0, Unterhalb(eltern.speicherPfad) + Utf8Falten(name)};
    {
        Abfrage einfuegen(*d, AnwKindEinfuegen);
        einfuegen.zahl(1, eltern.id);
        einfuegen.text(2, name);
        einfuegen.text(3, kind.speicherPfad);
        if (!einfuegen.ausfuehren())
            return std::nullopt;
    }
    // No row inserted: the key is there already.
    if (sqlite3_changes(d->db) > 0) {
        // The new row's id is the child's handle.
        kind.id = sqlite3_last_insert_rowid(d->db);
        if (ergebnis)
            *ergebnis = AnlegeErgebnis::Angelegt;
        return kind;
    }
    const std::optional<qint64> id = d->schluesselId(kind.speicherPfad);
    if (!id)
        return std::nullopt;
    kind.id = *id;
    if (ergebnis)
        *ergebnis = AnlegeErgebnis::Vorhanden;
    return kind;
}

std::optional<QList<TeilbaumSchluessel>>
RegistryStore::teilbaum(const SchluesselGriff& schluessel) {
    std::lock_guard lock(d->sperre);
    if (d->tiefe <= 0 || !d->db)
        return std::nullopt;
    // Folded paths in code order: a key's path is a prefix of its children's, so it comes first.
    QList<TeilbaumSchluessel> schluesselListe;
    Abfrage q(*d, AnwTeilbaum);
    // The range is strictly below the key, so the key itself is not listed.
    q.text(1, Unterhalb(schluessel.speicherPfad));
    q.text(2, Hinter(schluessel.speicherPfad));
    while (q.zeile())
        schluesselListe.append({q.zahlSpalte(0), q.zahlSpalte(1), q.textSpalte(2)});
    if (!q.vollstaendig())
        return std::nullopt;
    return schluesselListe;
}

std::optional<QSet<qint64>> RegistryStore::mitWerten(const SchluesselGriff& schluessel) {
    std::lock_guard lock(d->sperre);
    if (d->tiefe <= 0 || !d->db)
        return std::nullopt;
    QSet<qint64> ids;
    // The key itself counts, along with its descendants. Each id appears once for every key that
    // has at least one value.
    Abfrage q(*d, AnwMitWerten);
    q.text(1, schluessel.speicherPfad);
    q.text(2, Unterhalb(schluessel.speicherPfad));
    q.text(3, Hinter(schluessel.speicherPfad));
    while (q.zeile())
        ids.insert(q.zahlSpalte(0));
    if (!q.vollstaendig())
        return std::nullopt;
    return ids;
}

std::optional<QList<RegistryWert>> RegistryStore::werte(const SchluesselGriff& schluessel) {
    std::lock_guard lock(d->sperre);
    if (d->tiefe <= 0 || !d->db)
        return std::nullopt;
    return d->werteVon(schluessel.id);
}

bool RegistryStore::wertSchreiben(const SchluesselGriff& schluessel, const RegistryWert& wert) {
    std::lock_guard lock(d->sperre);
    if (d->tiefe <= 0 || !d->db)
        return false;
    // Writes by key id, so no path lookup is needed. The value replaces any value with the same
    // folded name.
    Abfrage q(*d, AnwWertSchreibenId);
    q.zahl(1, schluessel.id);
    q.text(2, wert.name);
    q.text(3, Utf8Falten(wert.name));
    q.zahl(4, wert.typ);
    q.blob(5, wert.daten);
    return q.ausfuehren() && sqlite3_changes(d->db) > 0;
}

// ---------------------------------------------------------------------------------------------

Transaction::Transaction() {
    RegistryStore::Intern& d = *RegistryStore::instance().d;
    // The lock is taken before opening and held for the Transaction's life. On failure it is
    // released, so an inactive Transaction holds nothing.
    d.sperre.lock();
    m_aktiv = d.oeffnen() && d.beginnen();
    if (m_aktiv)
        m_folge = d.folge;
    else
        d.sperre.unlock();
}

Transaction::~Transaction() {
    if (!m_aktiv)
        return;
    RegistryStore::Intern& d = *RegistryStore::instance().d;
    // A changed folge means the connection was closed and reopened, and schliessen already rolled
    // the work back.
    if (!m_beendet && d.folge == m_folge)
        d.beenden(false);
    d.sperre.unlock();
}

bool Transaction::commit() {
    if (!m_aktiv || m_beendet)
        return false;
    // Marked ended even if the commit fails, so the destructor then only unlocks.
    m_beendet = true;
    RegistryStore::Intern& d = *RegistryStore::instance().d;
    return d.folge == m_folge && d.db && d.beenden(true);
}
