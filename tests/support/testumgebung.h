#pragma once

#include <QString>
#include <QTemporaryDir>

// A private world for one test: its own registry file, its own drive map (C: is a scratch folder)
// and a scratch folder for fixtures. Construct it before the first use of the registry store or
// the drive map; the environment variables stay set for the rest of the process.
class TestUmgebung {
public:
    TestUmgebung();
    // Removes the scratch folder with its names as bytes: a test may leave a name that is not
    // UTF-8, which the temporary folder's own removal cannot name.
    ~TestUmgebung();
    TestUmgebung(const TestUmgebung&) = delete;
    TestUmgebung& operator=(const TestUmgebung&) = delete;
    // The scratch folder (native path), also the root of drive C:.
    QString ordner() const { return m_dir.path(); }
    QString registryDatei() const { return m_dir.filePath(QStringLiteral(".registry.db")); }
    // Creates a file below the scratch folder with the given bytes; returns its native path.
    QString dateiAnlegen(const QString& relativ, const QByteArray& inhalt = {}) const;

private:
    QTemporaryDir m_dir;
};
