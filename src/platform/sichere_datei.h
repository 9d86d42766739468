#pragma once

#include "platform/datei_daten.h"

#include <QFile>

// A file that takes its target's place only once it is complete and on disk, the way QSaveFile
// does, but with its scratch file made by ZwischenDatei: unnamed where the file system allows,
// else under a hidden name that is recorded while it exists, so that a crash leaves nothing the
// next start does not settle. Written like any QFile; commit() gives it the target's name,
// replacing what is there in one step. Without commit (cancelWriting, a failure, the destructor)
// the target stays as it was and the scratch file goes.
class SichereDatei : public QFile {
public:
    explicit SichereDatei(const QString& ziel = {});
    ~SichereDatei() override;
    SichereDatei(const SichereDatei&) = delete;
    SichereDatei& operator=(const SichereDatei&) = delete;

    // The native path of the file to write.
    void setZiel(const QString& ziel) { m_ziel = ziel; }
    QString ziel() const { return m_ziel; }

    // Opens the scratch file beside the target for writing (other modes are refused). A target
    // that is a symbolic link is written through: the file it leads to is replaced, and an
    // existing target's permission bits are kept.
    bool open(OpenMode modus) override;
    using QFile::open;
    // Writes out what is buffered, syncs it and renames it over the target. False, with
    // errorString() and errno saying why, on any failure; the target is then unchanged.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancelWriting();

private:
    bool fehlschlag(int fehler);

    QString m_ziel;
    QByteArray m_nativ; // the path the file is given: m_ziel with a link resolved
    ZwischenDatei m_neu;
};
