#pragma once

#include "common/registry_konstanten.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// One value as stored: its name as first written, its type code and its raw bytes.
struct RegistryWert {
    QString name;
    quint32 typ = REG_NONE;
    QByteArray daten;
};

enum class AnlegeErgebnis { Fehler, Angelegt, Vorhanden };

// A key found or made inside the enclosing Transaction, named by its row, so that a job writing
// many keys resolves and folds each path only once. Valid only until that Transaction ends.
struct SchluesselGriff {
    qint64 id = 0;
    QByteArray speicherPfad; // the folded full path the store indexes the key by
};

// A key below the one a tree copy starts from, as the bulk reading hands it over.
struct TeilbaumSchluessel {
    qint64 id = 0;
    qint64 eltern = 0; // the row of the key it lies in
    QString name;      // as stored
};

// The registry of this user: one SQLite file (ORBELANE_REGISTRY, else
// $XDG_CONFIG_HOME/orbelane/registry.db), shared by all three programs at once. Opened on first
// use, one connection per process. Every call resolves the alias hives, compares names after case
// folding, commits at once (or with the enclosing Transaction) and never throws or shows anything:
// failures come back as false, Fehler or an empty optional.
//
// Keys are named by a hive handle and a path of names joined by "\" (the empty path is the hive
// itself). HKEY_PERFORMANCE_DATA and HKEY_DYN_DATA exist, stay empty and refuse every write.
class RegistryStore {
public:
    static RegistryStore& instance();

    // Closes the file (an open Transaction is rolled back). The next call opens it again and reads
    // ORBELANE_REGISTRY anew.
    void schliessen();
    // The file the store uses, or would use when opened now.
    static QString dateiPfad();

    bool schluesselExistiert(quint32 hive, const QString& pfad);
    // Creates the key and any missing keys above it; the class text goes to the key itself.
    AnlegeErgebnis schluesselAnlegen(quint32 hive, const QString& pfad, const QString& klasse = {});
    // Deletes the key with every key and value below it. Hive roots and the keys the alias hives
    // stand on (Software\Classes, Config\0001, HKEY_USERS\<user> and the keys above them) are
    // refused, so the aliases never lose their ground.
    bool schluesselLoeschen(quint32 hive, const QString& pfad);
    // Gives the key a new last name (not empty, no "\"); refused when a sibling has that name.
    // A change of case only is allowed. Everything below moves with it.
    bool schluesselUmbenennen(quint32 hive, const QString& pfad, const QString& neuerName);
    std::optional<QString> schluesselKlasse(quint32 hive, const QString& pfad);

    // Names of the subkeys as written, sorted by their case-folded form. Empty optional when the
    // key does not exist.
    std::optional<QStringList> unterSchluessel(quint32 hive, const QString& pfad);
    // The key's values in the order they were first written.
    std::optional<QList<RegistryWert>> werte(quint32 hive, const QString& pfad);

    std::optional<RegistryWert> wertLesen(quint32 hive, const QString& pfad, const QString& name);
    // Writes into an existing key only. A rewrite keeps the value's place and its name as first
    // written. The empty name is the key's default value.
    bool wertSchreiben(quint32 hive, const QString& pfad, const QString& name, quint32 typ,
                       const QByteArray& daten);
    bool wertLoeschen(quint32 hive, const QString& pfad, const QString& name);
    // Keeps the value's place; refused when another value has the new name.
    bool wertUmbenennen(quint32 hive, const QString& pfad, const QString& alterName,
                        const QString& neuerName);

    // Bulk access for jobs that copy whole trees: every call works only inside a Transaction
    // (outside one it refuses), takes keys by their SchluesselGriff and opens no savepoint of its
    // own, so a failed call leaves the enclosing Transaction to roll everything back.
    //
    // The key as it exists now; empty when it does not exist or its hive stores nothing.
    std::optional<SchluesselGriff> griff(quint32 hive, const QString& pfad);
    // Creates the key and any missing keys above it (as schluesselAnlegen).
    std::optional<SchluesselGriff> griffAnlegen(quint32 hive, const QString& pfad);
    // The subkey name of eltern, created with that name when missing; an existing one keeps its
    // name as first written. name is not empty and holds no "\".
    std::optional<SchluesselGriff> kindAnlegen(const SchluesselGriff& eltern, const QString& name,
                                               AnlegeErgebnis* ergebnis = nullptr);
    // Every key below schluessel (not itself), parents before their children, read in one pass.
    std::optional<QList<TeilbaumSchluessel>> teilbaum(const SchluesselGriff& schluessel);
    // The rows of the keys from schluessel down (itself included) that hold at least one value.
    std::optional<QSet<qint64>> mitWerten(const SchluesselGriff& schluessel);
    // The values in the order they were first written.
    std::optional<QList<RegistryWert>> werte(const SchluesselGriff& schluessel);
    // Writes the value as wertSchreiben does: a rewrite keeps its place and first name.
    bool wertSchreiben(const SchluesselGriff& schluessel, const RegistryWert& wert);

    struct Intern; // the connection and its statements; defined in registry_store.cpp only

private:
    RegistryStore();
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    friend class Transaction;
    std::unique_ptr<Intern> d;
};

// Groups several changes into one commit: either all of them reach the file or none. Nested
// Transactions become savepoints. Not committed by commit() means rolled back on destruction.
// It holds the file's write lock from its start (so a read inside it sees what it then writes
// over): other processes' writes wait for it, at most 5 s, so keep it short and never hold it
// across a dialog. While one is alive, other threads of this process wait for the store.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the transaction could not be started (store not available).
    bool aktiv() const { return m_aktiv; }
    bool commit();

private:
    bool m_aktiv = false;
    bool m_beendet = false;
    quint64 m_folge = 0; // the connection it was begun on
};
