#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include <zip.h>

// A ZIP archive that neither libzip nor our own directory reader takes as it lies on disk, seen
// read-only as one plain single-disk archive that starts at byte 0:
// - a self-extractor whose offsets still count from the start of the archive rather than of the
//   file (data in front, not adjusted);
// - a split set "name.z01", "name.z02", ..., "name.zip" (the last piece holds the end record).
// The view is the pieces' bytes one after the other up to the central directory, followed by a
// directory rebuilt in memory: every disk number 0, every offset counted from the start of the
// first piece plus the length of what lies in front, ZIP64 fields written where an offset or a
// count needs them and dropped where none does. Members' data are never copied.
class ZipStueckAnsicht {
public:
    // Builds the view over the pieces, in disk order, each open for reading. Null when the pieces
    // are a plain archive already (one piece, nothing in front that the offsets leave out) or
    // when their records do not make an archive (then whoever reads the file says what is wrong).
    static std::unique_ptr<ZipStueckAnsicht>
    aufbauen(std::vector<std::unique_ptr<QIODevice>> stuecke);

    quint64 groesse() const { return m_daten + quint64(m_verzeichnis.size()); }
    // Up to laenge bytes from stelle; 0 at the end, -1 when a piece cannot be read.
    qint64 lesen(quint64 stelle, char* ziel, quint64 laenge);

private:
    ZipStueckAnsicht() = default;

    std::vector<std::unique_ptr<QIODevice>> m_stuecke;
    std::vector<quint64> m_anfang; // offset of each piece in the joined bytes; one past the last
    quint64 m_daten = 0;           // the joined bytes taken over: everything before the directory
    QByteArray m_verzeichnis;      // the rebuilt directory and end records
};

// What opening the ZIP archive at a native path needs: the file as it is (ansicht null, fehler
// empty), the view of its pieces, or a German message (a piece missing or unreadable).
struct ZipArchivZugang {
    std::unique_ptr<ZipStueckAnsicht> ansicht;
    QString fehler;
    bool nichtGefunden = false; // the message names a missing piece
    QStringList stuecke;        // native paths of the pieces in disk order, the named file last
};
ZipArchivZugang ZipArchivZugangSuchen(const QString& nativ);

// The view as a random-access device for our own readers; it owns the view.
class ZipStueckGeraet : public QIODevice {
public:
    explicit ZipStueckGeraet(std::unique_ptr<ZipStueckAnsicht> ansicht);
    bool isSequential() const override { return false; }
    qint64 size() const override { return qint64(m_ansicht->groesse()); }

protected:
    qint64 readData(char* ziel, qint64 laenge) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<ZipStueckAnsicht> m_ansicht;
};

// The archive at nativ for our own readers: the file itself or the view of its pieces, opened for
// reading. Null when it cannot be read (a missing piece): libzip's open then tells why.
std::unique_ptr<QIODevice> ZipLeseGeraet(const QString& nativ);

// zip_open for reading (ZIP_RDONLY is added) that takes split sets and unadjusted self-extractors
// through the view. On failure zipFehler gets libzip's code and meldung, when given, a German
// text for a missing piece (empty otherwise).
zip_t* ZipZumLesenOeffnen(const QString& nativ, int flags, int* zipFehler, QString* meldung);
