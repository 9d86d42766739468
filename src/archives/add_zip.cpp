/*
 * Writes ZIP archives: it adds the files that include specs name, deletes chosen members, and
 * builds self-extracting or split archives. Run picks the job, and add and delete go through
 * inSonderform. If the target has bytes in front of its first member or comes in pieces,
 * inSonderform copies it to a plain scratch archive, runs the job on that copy, then writes the
 * result back as stub plus archive or as a new piece set. Files reach libzip through the
 * Quelle/dateiQuelle source callback, which reports progress and checks the cancel flag. With
 * compression on, DeflateWerk workers pack members ahead. All writing happens in zip_close inside
 * schreiben, and a move reads every member back before any source is deleted.
 */
#include "archives/add_zip.h"

#include "archives/add_unzip.h"
#include "archives/deflate_werk.h"
#include "archives/werkzeug_lauf.h"
#include "archives/zip_attribute.h"
#include "archives/zip_auswahl.h"
#include "archives/zip_fehler_text.h"
#include "archives/zip_sicher.h"
#include "archives/zip_stuecke.h"
#include "archives/zip_text.h"
#include "archives/zip_verzeichnis.h"
#include "common/temp_ordner.h"
#include "platform/dateien.h"
#include "platform/dos_attribut.h"
#include "platform/fortschritt.h"
#include "platform/fremde_meldung.h"
#include "platform/maske.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/stapel_pfade.h"
#include "platform/verzeichnis_suche.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Passed as the first argument of every line this file reports, so the add and delete lines name
// the same origin.
const QString seite = QStringLiteral("ZIP");

// One file on its way into the archive, read by libzip through dateiQuelle when the archive is
// written, so that progress lines and the cancel flag work while the data flow.
struct Quelle {
    // The job whose cancel flag is polled on each read and whose melden receives the progress
    // lines.
    AddZip* job = nullptr;
    QByteArray pfad; // native
    QString anzeige; // member name, shown form
    qint64 nummer = 0;
    qint64 groesse = 0;
    time_t zeit = 0;
    // -1 while no file is open; CLOSE and FREE close it only when it is not negative, so a
    // prepacked member, which never opens it, is left alone.
    int fd = -1;
    // Uncompressed bytes taken so far. For a prepacked member it is the sum of each block's
    // gelesen, which becomes the member's size once the last block is handed over.
    qint64 gelesen = 0;
    // Starts at -1 so that the first call of fortschrittMelden always reports, even at 0 %.
    int letzterProzent = -1;
    // Initialised before the source is created, filled by the callback when a command fails,
    // copied out on ZIP_SOURCE_ERROR and finalised on ZIP_SOURCE_FREE.
    zip_error_t fehler;
    // Packed ahead by the workers (then the member is handed over as deflate data): the blocks
    // of file werkDatei, the one being handed over and how far, the CRC of the data so far.
    DeflateWerk* werk = nullptr;
    std::size_t werkDatei = 0;
    const DeflateWerk::Block* block = nullptr;
    std::size_t blockStelle = 0;
    uLong crc = 0;
    bool ende = false;
};

// Reports only when the whole-number percentage changes, so large files do not flood the text. An
// empty file counts as 100 % at once. Example: groesse 1000 and gelesen 250 give 25; a further
// read up to 259 gives 25 again and is not reported.
void fortschrittMelden(Quelle& q) {
    const int p = q.groesse > 0 ? int(q.gelesen * 100 / q.groesse) : 100;
    if (p == q.letzterProzent)
        return;
    q.letzterProzent = p;
    q.job->melden(
        ZipZeileFortschritt(seite, ZipCodePacken, q.nummer, q.anzeige, q.groesse, q.gelesen, p));
}

// The next bytes of a member the workers packed ahead: the blocks of its file in order.
zip_int64_t vorgepacktLesen(Quelle& q, unsigned char* ziel, zip_uint64_t laenge) {
    // Fills up to laenge bytes and may cross block boundaries within one call. It returns fewer
    // bytes only at the end, and 0 on every call after the last block is drained, which libzip
    // takes as the end of data.
    zip_uint64_t geliefert = 0;
    while (geliefert < laenge) {
        // No block taken yet, or the current one is used up: fetch the next one before copying.
        if (!q.block || q.blockStelle == q.block->gepackt.size()) {
            // The end is noted once the block marked last is drained, so later READs return 0
            // without asking the workers again.
            if (q.ende || (q.block && q.block->letzter)) {
                q.ende = true;
                break;
            }
            q.block = &q.werk->naechsterBlock(q.werkDatei);
            q.blockStelle = 0;
            // A worker's failure on this file becomes a read error carrying its system error code,
            // so zip_close fails for the whole archive.
            if (q.block->fehler != 0) {
                zip_error_set(&q.fehler, ZIP_ER_READ, q.block->fehler);
                return -1;
            }
            // The CRC of the uncompressed data is joined block by block over block->gelesen bytes.
            // STAT can then give the member's CRC without reading the file a second time.
            q.crc = crc32_combine(q.crc, q.block->crc, z_off_t(q.block->gelesen));
            q.gelesen += q.block->gelesen;
            fortschrittMelden(q);
            // Loops back, so a block that holds no packed bytes is skipped instead of ending the
            // read early.
            continue;
        }
        const zip_uint64_t n =
            std::min<zip_uint64_t>(laenge - geliefert, q.block->gepackt.size() - q.blockStelle);
        std::memcpy(ziel + geliefert, q.block->gepackt.data() + q.blockStelle, n);
        q.blockStelle += n;
        geliefert += n;
    }
    return zip_int64_t(geliefert);
}

// libzip's callback for one file member. q belongs to the source from its creation and is deleted
// on ZIP_SOURCE_FREE, so nothing may use it after that.
zip_int64_t dateiQuelle(void* zustand, void* daten, zip_uint64_t laenge, zip_source_cmd_t cmd) {
    Quelle& q = *static_cast<Quelle*>(zustand);
    switch (cmd) {
    // Counters are reset on each OPEN, so progress starts again at 0 if libzip reopens the source.
    case ZIP_SOURCE_OPEN:
        q.gelesen = 0;
        q.letzterProzent = -1;
        if (q.werk) {
            q.block = nullptr;
            q.blockStelle = 0;
            // crc32 with a null buffer gives zlib's initial CRC value, the starting point for the
            // crc32_combine steps.
            q.crc = crc32(0, nullptr, 0);
            q.ende = false;
            fortschrittMelden(q);
            return 0;
        }
        // O_CLOEXEC keeps the descriptor from being inherited by child processes started while the
        // archive is being written.
        q.fd = ::open(q.pfad.constData(), O_RDONLY | O_CLOEXEC);
        if (q.fd < 0) {
            zip_error_set(&q.fehler, ZIP_ER_OPEN, errno);
            return -1;
        }
        fortschrittMelden(q);
        return 0;
    case ZIP_SOURCE_READ: {
        // The cancel flag is checked before every read, so a cancel stops zip_close partway with
        // ZIP_ER_CANCELLED.
        if (q.job->abgebrochen()) {
            zip_error_set(&q.fehler, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        if (q.werk)
            return vorgepacktLesen(q, static_cast<unsigned char*>(daten), laenge);
        // The read is retried when a signal interrupts it; a return of 0 means the end of the
        // file.
        ssize_t n;
        do
            n = ::read(q.fd, daten, laenge);
        while (n < 0 && errno == EINTR);
        if (n < 0) {
            zip_error_set(&q.fehler, ZIP_ER_READ, errno);
            return -1;
        }
        q.gelesen += n;
        fortschrittMelden(q);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        if (q.fd >= 0)
            ::close(q.fd);
        q.fd = -1;
        return 0;
    // The size is the one found when the folder was scanned, so progress percentages are measured
    // against it.
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(daten);
        zip_stat_init(st);
        st->size = zip_uint64_t(q.groesse);
        st->mtime = q.zeit;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        if (q.werk) {
            // Deflate data already: written as they come. Once handed over whole, the size and
            // CRC of what was read complete the member's header.
            st->comp_method = ZIP_CM_DEFLATE;
            st->valid |= ZIP_STAT_COMP_METHOD;
            if (q.ende) {
                st->size = zip_uint64_t(q.gelesen);
                st->crc = zip_uint32_t(q.crc);
                st->valid |= ZIP_STAT_CRC;
            }
        }
        // The callback protocol expects the number of bytes written into the stat structure.
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&q.fehler, daten, laenge);
    // Closes the file if it is still open and releases the state. This is also what
    // zip_source_free causes on the failure paths of hinzufuegen.
    case ZIP_SOURCE_FREE:
        if (q.fd >= 0)
            ::close(q.fd);
        zip_error_fini(&q.fehler);
        delete &q;
        return 0;
    // Lists the commands handled here; any other command reaches default and fails with
    // ZIP_ER_OPNOTSUPP.
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        zip_error_set(&q.fehler, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The workers that pack the members ahead of libzip's writing, in the order of their indexes;
// none when there is nothing to pack.
std::unique_ptr<DeflateWerk> vorausPacken(std::vector<std::pair<zip_int64_t, Quelle*>>& quellen,
                                          int level) {
    if (quellen.empty())
        return nullptr;
    // Sorting by index makes file i of the werk the i-th prepacked member that libzip asks for.
    std::sort(quellen.begin(), quellen.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DeflateWerk::Datei> dateien;
    dateien.reserve(quellen.size());
    for (const auto& [index, q] : quellen)
        dateien.push_back({q->pfad.toStdString(), q->groesse});
    auto werk = std::make_unique<DeflateWerk>(std::move(dateien), level);
    // Each Quelle learns its werk and its file number there, which switches dateiQuelle to handing
    // over prepacked blocks.
    for (std::size_t i = 0; i < quellen.size(); ++i) {
        quellen[i].second->werk = werk.get();
        quellen[i].second->werkDatei = i;
    }
    return werk;
}

// Registered in schreiben; a nonzero return makes libzip stop zip_close.
int abbruchRueckruf(zip_t*, void* zustand) {
    return static_cast<AddZip*>(zustand)->abgebrochen() ? 1 : 0;
}

// Converts the archive handle's last libzip error, with its system error, into the job's code.
int libzipCode(zip_t* za) {
    zip_error_t* e = zip_get_error(za);
    return ZipCodeAusLibzip(zip_error_code_zip(e), zip_error_code_system(e));
}

} // namespace

// A file found for the archive.
struct AddZip::Datei {
    QString nativ;
    QString name; // stored name, "/" between folders
    qint64 groesse = 0;
    time_t zeit = 0;
    quint32 attribute = 0;
    // The Unix mode, stored with the DOS attributes in the member's external attributes.
    mode_t modus = 0;
    // Set for folder entries, whose stored name ends in "/" and which get zip_dir_add instead of a
    // source.
    bool ordner = false;
};

AddZip::AddZip() = default;
AddZip::~AddZip() = default;

// Filter flags go back to true, so hidden, system, read-only and archive files are all taken
// again. m_struktur 0 stores bare file names.
void AddZip::Reset() {
    m_archiv.clear();
    m_basis.clear();
    m_listDatei.clear();
    m_include.clear();
    m_kommentar.clear();
    m_genau.clear();
    m_genauGesetzt = false;
    m_struktur = 0;
    m_attributMaske = 0;
    m_loeschen = false;
    m_sfx = false;
    m_span = false;
    m_versteckte = m_system = m_nurLesen = m_archivBit = true;
    m_verschieben = false;
    m_abbrechen = false;
}

// All writing happens in zip_close. On failure the handle is discarded without writing, a cancel
// is reported without text, and m_mitglieder is emptied because no member was stored.
bool AddZip::schreiben(zip* za) {
    zip_register_cancel_callback_with_state(za, abbruchRueckruf, nullptr, this);
    if (zip_close(za) == 0)
        return true;
    const int code = abgebrochen() ? ZipAbgebrochen : libzipCode(za);
    fehler(code, code == ZipAbgebrochen ? QString() : ZipFehlerText(za));
    zip_discard(za);
    m_mitglieder.clear();
    return false;
}

// The time zone is fixed before libzip converts any times. Deletion takes precedence over sfx or
// span. Every run ends with the error line and the finished line, and returns m_fehler.
int AddZip::Run() {
    ZeitzoneFestlegen();
    laufBeginnen();
    m_mitglieder.clear();
    if (m_loeschen) {
        inSonderform(&AddZip::loeschen);
    } else if (m_sfx || m_span) {
        sonderformSchreiben();
    } else {
        inSonderform(&AddZip::hinzufuegen);
    }
    fehlerZeileMelden(seite, m_archiv);
    melden(ZipZeileFertig(seite));
    return m_fehler;
}

// Builds a new self-extracting or split archive: a plain archive is packed into a scratch file and
// then turned into the requested form.
int AddZip::sonderformSchreiben() {
    const auto ziel = NativerPfad(m_archiv, true);
    if (!ziel.ok()) {
        fehler(ZipNichtGefunden, ziel.text());
        return m_fehler;
    }
    if (m_sfx && m_span) {
        fehler(ZipNichtUnterstuetzt, QStringLiteral("Ein selbstentpackendes Archiv kann nicht in "
                                                    "Teilen erstellt werden."));
        return m_fehler;
    }
    // Only new archives are written this way, so an existing target, or a move, is refused before
    // anything is packed.
    if (m_verschieben || NativVorhanden(ziel.wert)) {
        fehler(ZipNichtUnterstuetzt,
               QStringLiteral("Selbstentpackende und geteilte ZIP-Archive werden nur neu erstellt; "
                              "'") +
                   m_archiv + QStringLiteral("' besteht bereits."));
        return m_fehler;
    }
    // The plain archive first, in a scratch file beside the target.
    const QString zipDatei = FreierNameNeben(ziel.wert, QStringLiteral(".zip"));
    // m_archiv points at the scratch file only while hinzufuegen runs, because every add step
    // works on m_archiv.
    const QString echt = m_archiv;
    m_archiv = zipDatei;
    hinzufuegen();
    m_archiv = echt;
    // Warnings still allow the conversion; any harder error leaves the target unwritten.
    if (m_fehler == ZipOk || m_fehler == ZipWarnung)
        sfxOderStueckeSchreiben(zipDatei, ziel.wert);
    // The scratch archive is removed whether or not the conversion succeeded.
    NativEntfernen(zipDatei);
    return m_fehler;
}

namespace {

// Copies laenge bytes of quelle from its start to a new file ziel (native); false after a read or
// write failure or a cancel (then ziel is gone), fehlerText says which.
bool geraetKopieren(QIODevice& quelle, qint64 laenge, const QString& ziel,
                    const std::function<bool()>& abgebrochen, QString& fehlerText) {
    // Copies in 1 MiB steps. A read that returns 0 before laenge bytes counts as a failure, so a
    // short source never yields a short copy.
    NativeDatei aus(ziel);
    bool ok = quelle.seek(0) && aus.open(QIODevice::WriteOnly);
    std::vector<char> puffer(1 << 20);
    for (qint64 rest = laenge; ok && rest > 0;) {
        const qint64 n = quelle.read(puffer.data(), std::min<qint64>(rest, qint64(puffer.size())));
        ok = n > 0 && aus.write(puffer.data(), n) == n && !abgebrochen();
        rest -= n;
    }
    // fdatasync puts the data on disk before the copy is used, for example renamed over an
    // archive.
    ok = ok && aus.flush() && ::fdatasync(aus.handle()) == 0;
    if (!ok)
        fehlerText = aus.error() != QFileDevice::NoError ? aus.errorString() : quelle.errorString();
    aus.close();
    if (!ok)
        NativEntfernen(ziel);
    return ok;
}

// The bytes in front of the first member of the archive seen through geraet (a stub), or of its
// directory when it has no members; -1 when the directory cannot be read.
qint64 vorspannLaenge(QIODevice& geraet) {
    // Takes the lowest local header offset over all entries. Example: a 40,000-byte stub with its
    // first member at 40,000 gives 40,000. With no members, erstes stays at the maximum and the
    // directory offset is used.
    quint64 erstes = std::numeric_limits<quint64>::max();
    quint64 verzeichnis = 0;
    if (!ZipZentralverzeichnisLesen(
            geraet,
            [&](const ZipCdEintrag& e) {
                erstes = std::min(erstes, e.lokal);
                return true;
            },
            &verzeichnis))
        return -1;
    return qint64(std::min(erstes, verzeichnis));
}

} // namespace

// Writes stub plus archive to roh, reads it back through ZipLeseGeraet, copies that view to
// fertig, and renames fertig over the target. Any file left behind on failure is removed.
bool AddZip::sfxSchreiben(const QByteArray& stub, const QString& zipDatei, const QString& ziel,
                          mode_t rechte) {
    // The stub in front of the archive; the view of that file is the archive with every offset
    // moved past the stub, which is written out and renamed into place.
    const QString roh = FreierNameNeben(ziel, QStringLiteral(".zip"));
    const QString fertig = FreierNameNeben(ziel, QStringLiteral(".exe"));
    const auto abbruch = [this] { return abgebrochen(); };
    QString fehlerText;
    bool ok = false;
    {
        NativeDatei aus(roh), daten(zipDatei);
        ok = aus.open(QIODevice::WriteOnly) && daten.open(QIODevice::ReadOnly) &&
             aus.write(stub) == stub.size();
        // Copies the plain archive in 1 MiB pieces; a write result of -1 or a cancel stops the
        // loop.
        while (ok && !daten.atEnd())
            ok = aus.write(daten.read(1 << 20)) >= 0 && !abbruch();
        ok = ok && aus.flush();
        if (!ok)
            fehlerText = aus.errorString();
    }
    std::unique_ptr<QIODevice> angepasst = ok ? ZipLeseGeraet(roh) : nullptr;
    ok = angepasst && geraetKopieren(*angepasst, angepasst->size(), fertig, abbruch, fehlerText);
    // The view is closed before roh is removed.
    angepasst.reset();
    NativEntfernen(roh);
    if (ok) {
        ::chmod(NativBytes(fertig).constData(), rechte);
        // The finished file replaces the target only after it was written completely; until then
        // the old target stays as it was.
        ok = ::rename(NativBytes(fertig).constData(), NativBytes(ziel).constData()) == 0;
        if (!ok)
            fehlerText = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!ok) {
        NativEntfernen(fertig);
        // Any failure other than a cancel is reported as a full disk, with the text of the step
        // that failed.
        if (abbruch())
            fehler(ZipAbgebrochen, {});
        else
            fehler(ZipDatentraegerVoll, fehlerText);
    }
    return ok;
}

// Runs the job directly when the target is missing, cannot be opened or is a plain single file.
// Otherwise the job runs on a plain copy, and the copy is written back in the target's own form.
int AddZip::inSonderform(int (AddZip::*job)()) {
    const auto ziel = NativerPfad(m_archiv, true);
    if (!ziel.ok() || !NativVorhanden(ziel.wert))
        return (this->*job)();
    // Finds the archive's pieces, or the single file; a lookup error stops the job before anything
    // is copied.
    ZipArchivZugang zugang = ZipArchivZugangSuchen(ziel.wert);
    if (!zugang.fehler.isEmpty()) {
        fehler(zugang.nichtGefunden ? ZipNichtGefunden : ZipSchwererFehler, zugang.fehler);
        return m_fehler;
    }
    const bool geteilt = zugang.stuecke.size() > 1;
    std::unique_ptr<QIODevice> geraet;
    // A split archive is read through a device that joins its pieces into one stream.
    if (zugang.ansicht)
        geraet = std::make_unique<ZipStueckGeraet>(std::move(zugang.ansicht));
    else
        geraet = std::make_unique<NativeDatei>(ziel.wert);
    if (!geraet->open(QIODevice::ReadOnly))
        return (this->*job)();
    // Example: a single file whose first member starts at 0 is plain, so the job runs on it in
    // place.
    const qint64 vorspann = vorspannLaenge(*geraet);
    // A plain archive, or one libzip shall say what is wrong with.
    if (vorspann < 0 || (!geteilt && vorspann == 0))
        return (this->*job)();

    // The plain copy: the archive as one file, offsets counted from its first byte; libzip's
    // rewrite drops what lies in front.
    const auto abbruch = [this] { return abgebrochen(); };
    const QString kopie = FreierNameNeben(ziel.wert, QStringLiteral(".zip"));
    QString fehlerText;
    if (!geraetKopieren(*geraet, geraet->size(), kopie, abbruch, fehlerText)) {
        fehler(abgebrochen() ? ZipAbgebrochen : ZipDatentraegerVoll,
               abgebrochen() ? QString() : fehlerText);
        return m_fehler;
    }
    QByteArray stub;
    // The stub is kept only for a single file; a split set is rebuilt from the copy alone.
    if (!geteilt) {
        geraet->seek(0);
        stub = geraet->read(vorspann);
    }
    geraet.reset();

    const QString echt = m_archiv;
    const bool verschieben = m_verschieben;
    m_archiv = kopie;
    // The old pieces are never packed into the archive that replaces them, and sources are not
    // deleted while the target is still unwritten.
    m_nichtPacken = zugang.stuecke;
    m_verschiebenAufgeschoben = verschieben;
    (this->*job)();
    m_archiv = echt;
    m_nichtPacken.clear();
    m_verschiebenAufgeschoben = false;
    // On a failed job the copy goes and the original target stays untouched.
    if (m_fehler != ZipOk && m_fehler != ZipWarnung) {
        NativEntfernen(kopie);
        return m_fehler;
    }

    if (geteilt) {
        // The new set in pieces as large as the old first one, renamed over the old names; old
        // pieces the smaller set no longer has go after it is complete.
        const qint64 alteGroesse = m_spanBytes;
        m_spanBytes = NativeGroesse(zugang.stuecke.first());
        const bool sfx = m_sfx;
        m_sfx = false;
        sfxOderStueckeSchreiben(kopie, ziel.wert);
        m_sfx = sfx;
        m_spanBytes = alteGroesse;
        NativEntfernen(kopie);
        if (m_fehler != ZipOk && m_fehler != ZipWarnung)
            return m_fehler;
        // Pieces are looked up again after the rename, so only old names missing from the new set
        // are deleted.
        const QStringList neu = ZipArchivZugangSuchen(ziel.wert).stuecke;
        for (const QString& alt : std::as_const(zugang.stuecke))
            if (!neu.contains(alt))
                NativEntfernen(alt);
    } else {
        // The mode of the old file, masked to its permission and special bits, is given to the new
        // one.
        struct stat alt {};
        NativStat(ziel.wert, alt);
        const bool ok = sfxSchreiben(stub, kopie, ziel.wert, alt.st_mode & 07777);
        NativEntfernen(kopie);
        if (!ok) {
            // The target was not replaced, so no member counts as stored.
            m_mitglieder.clear();
            return m_fehler;
        }
    }
    // A deferred move deletes sources only now that the target holds the result, and only after a
    // clean run.
    if (verschieben && m_fehler == ZipOk)
        quellenEntfernen(ziel.wert);
    return m_fehler;
}

// Makes the final form from the plain archive zipDatei: with sfx, the unzipsfx stub in front of
// it; otherwise, pieces cut by the external zip tool and renamed to the target's names.
int AddZip::sfxOderStueckeSchreiben(const QString& zipDatei, const QString& ziel) {
    const auto werkzeugFehler = [this](const QString& was, const WerkzeugLauf& lauf,
                                       const QString& programm, const QString& paket) {
        if (!lauf.gefunden)
            fehler(ZipNichtUnterstuetzt, MeldungWerkzeugFehlt(programm, paket));
        else if (!lauf.abgebrochen)
            fehler(ZipSchwererFehler,
                   FremdeMeldungMitDetail(
                       was, QString::fromLocal8Bit(lauf.fehlerAusgabe + lauf.ausgabe)));
        else
            fehler(ZipAbgebrochen, {});
    };
    const QFileInfo zielInfo(ziel);
    if (m_sfx) {
        // The stub is searched for on PATH; without it the job fails with a message naming the
        // unzip package.
        const QString stub = QStandardPaths::findExecutable(QStringLiteral("unzipsfx"));
        if (stub.isEmpty()) {
            fehler(ZipNichtUnterstuetzt,
                   MeldungWerkzeugFehlt(QStringLiteral("unzipsfx"), QStringLiteral("unzip")));
            return m_fehler;
        }
        QFile stubDatei(stub);
        if (!stubDatei.open(QIODevice::ReadOnly)) {
            fehler(ZipNichtGefunden, stubDatei.errorString());
            return m_fehler;
        }
        struct stat st {};
        NativStat(stub, st);
        // The stub's mode with 0111 added, so the result can be executed.
        sfxSchreiben(stubDatei.readAll(), zipDatei, ziel, (st.st_mode & 07777) | 0111);
        return m_fehler;
    }
    // Split: Info-ZIP cuts in units of 1024 bytes and refuses pieces under 64 of them. The size
    // given is rounded down, so no piece exceeds it, except that a size under the smallest
    // piece (64 units of 1000 bytes, say) gets the smallest piece.
    constexpr qint64 kleinstesStueckKb = 64;
    // Example: 1,500,000 bytes gives 1464k, pieces of at most 1,499,136 bytes.
    const qint64 kb = std::max(m_spanBytes / 1024, kleinstesStueckKb);
    // zip writes the set as stamm.z01 and so on, ending with stamm.zip, in the target's folder
    // under a free stem.
    const QString stamm = FreierNameNeben(ziel, QString());
    const QString teile = stamm + QStringLiteral(".zip");
    const WerkzeugLauf lauf =
        WerkzeugAusfuehren(QStringLiteral("zip"),
                           {QStringLiteral("-q"), zipDatei, QStringLiteral("--out"), teile,
                            QStringLiteral("-s"), QString::number(kb) + u'k'},
                           m_fortschritt);
    const QString stammName = QFileInfo(stamm).fileName();
    // Lists the files (not folders) in the target's folder whose names begin with the stem and a
    // dot, which are the pieces this run made.
    const auto stuecke = [&] {
        std::vector<EintragMitStat> eintraege;
        EintraegeMitStatLesen(NativBytes(zielInfo.absolutePath()), eintraege);
        QStringList namen;
        for (const EintragMitStat& e : eintraege)
            if (const QString n = NativText(e.name);
                n.startsWith(stammName + u'.') && !S_ISDIR(e.st.st_mode))
                namen.append(n);
        return namen;
    };
    // Partial pieces of a failed run are removed before the error is reported.
    if (!lauf.ok()) {
        for (const QString& s : stuecke())
            NativEntfernen(zielInfo.absolutePath() + u'/' + s);
        werkzeugFehler(QStringLiteral("Das Archiv kann nicht geteilt werden"), lauf,
                       QStringLiteral("zip"), QStringLiteral("zip"));
        return m_fehler;
    }
    // "name.z01" ... and "name.zip" last, so the set is whole once its main piece is there.
    QStringList namen = stuecke();
    // Names not ending in ".zip" come first, in name order; the ".zip" piece comes last.
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        return a.endsWith(QStringLiteral(".zip")) < b.endsWith(QStringLiteral(".zip")) ||
               (a.endsWith(QStringLiteral(".zip")) == b.endsWith(QStringLiteral(".zip")) && a < b);
    });
    // The last piece takes the target's name, the others its stem and an extension in the case
    // of the target's ("ARCHIV.ZIP": "ARCHIV.Z01").
    const QString zielStamm = zielInfo.absolutePath() + u'/' + zielInfo.completeBaseName();
    // Only an all-uppercase extension counts as uppercase. Example: for "/a/data.zip", the piece
    // stem.z02 becomes "/a/data.z02".
    const bool gross =
        !zielInfo.suffix().isEmpty() && zielInfo.suffix() == zielInfo.suffix().toUpper();
    for (const QString& n : std::as_const(namen)) {
        const QString endung = n.mid(stammName.size());
        const QString nach = endung == QLatin1String(".zip")
                                 ? ziel
                                 : zielStamm + (gross ? endung.toUpper() : endung);
        // A failed rename is recorded, but the loop goes on with the remaining pieces.
        if (::rename(NativBytes(zielInfo.absolutePath() + u'/' + n).constData(),
                     NativBytes(nach).constData()))
            fehler(ZipSchwererFehler, QStringLiteral("'") + nach + QStringLiteral("': ") +
                                          QString::fromLocal8Bit(std::strerror(errno)));
    }
    return m_fehler;
}

// Opens the existing archive without creating it. Exact names, when set, choose the members;
// otherwise the include specs do, and an empty include list chooses none.
int AddZip::loeschen() {
    const auto nativ = NativerPfad(m_archiv);
    int zipFehler = 0;
    zip_t* za =
        nativ.ok() ? ZipZumSchreibenOeffnen(NativBytes(nativ.wert), 0, &zipFehler) : nullptr;
    if (!za) {
        fehler(nativ.ok() ? ZipCodeAusLibzip(zipFehler, 0) : ZipNichtGefunden, {});
        return m_fehler;
    }
    const ZipAuswahl auswahl(ZipSpecsMitListe(m_include, m_listDatei));
    const ZipGenaueAuswahl genau(m_genau, m_genauGross);
    const auto gewaehlt = [&](const QString& pfad) {
        if (m_genauGesetzt)
            return genau.passt(pfad);
        return !auswahl.leer() && auswahl.passt(pfad);
    };
    const zip_int64_t anzahl = zip_get_num_entries(za, 0);
    qint64 geloescht = 0;
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        const char* name = zip_get_name(za, zip_uint64_t(i), 0);
        if (!name)
            continue;
        const QString pfad = ZipMitgliedPfad(name);
        if (!gewaehlt(pfad))
            continue;
        // Attributes are read only when a filter is off; a hidden or system member is then kept.
        if (!m_versteckte || !m_system) {
            zip_uint8_t system = 0;
            zip_uint32_t ext = 0;
            zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &system, &ext);
            const quint32 a = ZipAttributeLesen(system, ext, false).dos;
            if ((!m_versteckte && (a & AttrVersteckt)) || (!m_system && (a & AttrSystem)))
                continue;
        }
        zip_delete(za, zip_uint64_t(i));
        ++geloescht;
        m_mitglieder.append(pfad);
        // Members are numbered from 1 in the lines, by their index in the archive.
        melden(ZipZeileLoeschen(i + 1, pfad));
    }
    // Nothing matched: the handle is discarded unwritten, so the archive stays unchanged, and the
    // result is ZipKeineDateien.
    if (geloescht == 0) {
        zip_discard(za);
        m_mitglieder.clear();
        fehler(ZipKeineDateien, {});
        return m_fehler;
    }
    schreiben(za);
    return m_fehler;
}

// Collects the files the specs name, opens or creates the archive, and adds or replaces a member
// for each. It then sets compression, attributes and times, starts the workers, writes, and
// finally deletes the sources when moving.
int AddZip::hinzufuegen() {
    const auto archivNativ = NativerPfad(m_archiv, true);
    if (!archivNativ.ok()) {
        fehler(ZipNichtGefunden, archivNativ.text());
        return m_fehler;
    }
    QString basis;
    // The base folder applies only with structure 1; it ends in "/" so the prefix test matches
    // whole folder names only.
    if (m_struktur == 1 && !m_basis.isEmpty())
        if (const auto b = NativerPfad(m_basis); b.ok())
            basis = b.wert.endsWith(u'/') ? b.wert : b.wert + u'/';

    // Structure 0 keeps the last path part. Structure 1 keeps the part below the base, for example
    // base "/home/u/" and "/home/u/docs/a.txt" give "docs/a.txt". Other files keep their full path
    // without drive or leading separator.
    auto mitgliedName = [&](const QString& nativ) -> QString {
        if (m_struktur == 0)
            return nativ.section(u'/', -1);
        if (m_struktur == 1 && !basis.isEmpty() && nativ.startsWith(basis))
            return nativ.mid(basis.size());
        if (const auto w = WindowsPfad(nativ); w.ok()) {
            QString p = w.wert;
            if (p.size() >= 2 && p[1] == u':')
                p.remove(0, 2);
            while (p.startsWith(u'\\'))
                p.remove(0, 1);
            p.replace(u'\\', u'/');
            // A BackslashImNamen character becomes a real backslash in the stored name, after the
            // separators were turned into "/".
            p.replace(QChar(BackslashImNamen), u'\\');
            return p;
        }
        QString p = nativ;
        while (p.startsWith(u'/'))
            p.remove(0, 1);
        return p;
    };

    // Collect what the include list names.
    std::vector<Datei> dateien;
    QSet<QString> namen;
    QStringList ordnerZumEntfernen;
    for (const QString& spec : ZipSpecsTeilen(ZipSpecsMitListe(m_include, m_listDatei))) {
        QString ordner, maske;
        PfadUndMaskeTrennen(spec, ordner, maske);
        // A spec without wildcards that names an existing folder takes that folder's whole
        // contents.
        if (!maske.contains(u'*') && !maske.contains(u'?') && OrdnerVorhanden(spec)) {
            ordner = PfadMitBackslash(spec);
            maske = QStringLiteral("*.*");
        }
        const auto ordnerNativ = NativerPfad(ordner.isEmpty() ? QStringLiteral(".") : ordner);
        if (!ordnerNativ.ok()) {
            fehler(ZipWarnung,
                   QStringLiteral("'") + spec + QStringLiteral("': ") + ordnerNativ.text());
            continue;
        }
        const QString ordnerPfad =
            ordnerNativ.wert.endsWith(u'/') ? ordnerNativ.wert : ordnerNativ.wert + u'/';
        // When the mask matches everything, the folder is noted for removal on a move, and with
        // stored folders it gets its own member.
        const bool ganzerOrdner = Maske(maske).passtAlles();
        if (ganzerOrdner) {
            ordnerZumEntfernen.append(ordnerNativ.wert);
            if (m_struktur != 0) {
                QString name = mitgliedName(ordnerPfad.chopped(1));
                // Folder keys carry a trailing "/", so a folder and a file of the same name do not
                // shut each other out.
                if (!name.isEmpty() && !namen.contains(name.toCaseFolded() + u'/')) {
                    namen.insert(name.toCaseFolded() + u'/');
                    Datei d;
                    d.nativ = ordnerPfad.chopped(1);
                    d.name = name + u'/';
                    d.ordner = true;
                    struct stat st {};
                    if (::stat(NativBytes(d.nativ).constData(), &st) == 0) {
                        d.zeit = st.st_mtime;
                        d.modus = st.st_mode;
                    }
                    d.attribute = AttrOrdner;
                    dateien.push_back(d);
                }
            }
        }
        const auto eintraege = EintraegeLesen(ordnerPfad + maske);
        // A folder taken whole gives no warning when it cannot be listed; only a missing file spec
        // does.
        if (!eintraege.ok() && !ganzerOrdner) {
            fehler(ZipWarnung, QStringLiteral("Die Datei '") + spec +
                                   QStringLiteral("' wurde nicht gefunden."));
            continue;
        }
        for (const VerzeichnisEintrag& e : eintraege.wert) {
            if (e.istOrdner())
                continue;
            if ((!m_versteckte && (e.attribute & AttrVersteckt)) ||
                (!m_system && (e.attribute & AttrSystem)) ||
                (!m_nurLesen && (e.attribute & AttrNurLesen)) ||
                (!m_archivBit && (e.attribute & AttrArchiv)))
                continue;
            Datei d;
            d.nativ = ordnerPfad + NameFuerNativ(e.name);
            if (d.nativ == archivNativ.wert || m_nichtPacken.contains(d.nativ))
                continue; // the archive never packs itself
            // Unreadable files are skipped with a warning, so a single unreadable file does not
            // fail the whole archive.
            if (::access(NativBytes(d.nativ).constData(), R_OK) != 0) {
                fehler(ZipWarnung, QStringLiteral("Die Datei '") + d.nativ +
                                       QStringLiteral("' kann nicht gelesen werden."));
                continue;
            }
            d.name = mitgliedName(d.nativ);
            const QString schluessel = d.name.toCaseFolded();
            // Names are compared case-folded, so of two files whose names differ only in case, the
            // first found is kept.
            if (d.name.isEmpty() || namen.contains(schluessel))
                continue;
            namen.insert(schluessel);
            d.groesse = e.groesse;
            // A file without a valid write time gets 0.
            d.zeit = e.geschrieben.isValid() ? time_t(e.geschrieben.toSecsSinceEpoch()) : 0;
            d.attribute = e.attribute;
            d.modus = mode_t(e.modus);
            dateien.push_back(d);
        }
    }
    // Nothing found: the archive is neither opened nor created.
    if (dateien.empty()) {
        fehler(ZipKeineDateien, {});
        return m_fehler;
    }

    int zipFehler = 0;
    zip_t* za = ZipZumSchreibenOeffnen(NativBytes(archivNativ.wert), ZIP_CREATE, &zipFehler);
    if (!za) {
        fehler(ZipCodeAusLibzip(zipFehler, 0), {});
        return m_fehler;
    }
    // The archive's members by folded name, so that a file replaces its member whatever the
    // case: libzip's own lookup without case searches every member for every name, which took
    // most of the time of packing 20,000 files.
    QHash<QString, zip_int64_t> vorhanden;
    const zip_int64_t alteAnzahl = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < alteAnzahl; ++i)
        if (const char* n = zip_get_name(za, zip_uint64_t(i), 0))
            vorhanden.insert(QString::fromUtf8(n).toCaseFolded(), i);
    // The level is clamped to 0..3 and mapped to deflate levels. Example: m_stufe 7 becomes 3,
    // deflate 9; 0 stores members uncompressed.
    const int stufe = std::clamp(m_stufe, 0, 3);
    static constexpr int deflateStufe[] = {0, 1, 6, 9};
    qint64 nummer = 0;
    // Members to pack on every core, by their index (the order libzip writes them in).
    std::vector<std::pair<zip_int64_t, Quelle*>> vorauspacken;
    for (const Datei& d : dateien) {
        const QByteArray name = d.name.toUtf8();
        // A member with the same folded name is replaced; an existing folder member is kept as it
        // is.
        zip_int64_t index = vorhanden.value(d.name.toCaseFolded(), -1);
        if (d.ordner) {
            if (index < 0)
                index = zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // From zip_source_function on, the source owns q; before that q must be freed here.
            auto* q = new Quelle;
            q->job = this;
            q->pfad = NativBytes(d.nativ);
            q->anzeige = ZipMitgliedPfad(name.constData());
            q->nummer = ++nummer;
            q->groesse = d.groesse;
            q->zeit = d.zeit;
            zip_error_init(&q->fehler);
            zip_source_t* quelle = zip_source_function(za, dateiQuelle, q);
            if (!quelle) {
                zip_error_fini(&q->fehler);
                delete q;
                index = -1;
            } else if (index >= 0) {
                if (zip_file_replace(za, zip_uint64_t(index), quelle, 0) != 0) {
                    // Freeing the source sends ZIP_SOURCE_FREE, which deletes q, so q is used only
                    // when index is not negative.
                    zip_source_free(quelle);
                    index = -1;
                }
            } else {
                index = zip_file_add(za, name.constData(), quelle, ZIP_FL_ENC_UTF_8);
                if (index < 0)
                    zip_source_free(quelle);
            }
            if (index >= 0) {
                zip_set_file_compression(za, zip_uint64_t(index),
                                         stufe == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                         zip_uint32_t(deflateStufe[stufe]));
                // Empty files and stored members are read straight from disk instead of being
                // prepacked.
                if (stufe > 0 && d.groesse > 0)
                    vorauspacken.emplace_back(index, q);
            }
        }
        if (index < 0) {
            fehler(ZipWarnung,
                   QStringLiteral("'") + d.name + QStringLiteral("': ") + ZipFehlerText(za));
            continue;
        }
        // Only the DOS attributes in m_attributMaske are stored, but the folder bit is always
        // kept.
        zip_file_set_external_attributes(
            za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
            ZipAttributeSchreiben(d.modus,
                                  (d.attribute & m_attributMaske) | (d.attribute & AttrOrdner)));
        zip_file_set_mtime(za, zip_uint64_t(index), d.zeit, 0);
        m_mitglieder.append(ZipMitgliedPfad(name.constData()));
    }

    if (!m_kommentar.isEmpty()) {
        // Cut to 0xFFFF bytes, the most that the comment's 16-bit length field can hold.
        const QByteArray kommentar = m_kommentar.toUtf8().left(0xFFFF);
        zip_set_archive_comment(za, kommentar.constData(), zip_uint16_t(kommentar.size()));
    }
    // The workers must outlive schreiben, because the sources take their blocks during zip_close.
    const std::unique_ptr<DeflateWerk> werk = vorausPacken(vorauspacken, deflateStufe[stufe]);
    if (!schreiben(za))
        return m_fehler;
    // Sources are deleted only after a run with no error or warning.
    if (!m_verschieben || m_fehler != ZipOk)
        return m_fehler;
    // Kept for quellenEntfernen, which may run later from inSonderform once the real target is
    // written.
    m_gepackt = std::move(dateien);
    m_gepackteOrdner = ordnerZumEntfernen;
    if (m_verschiebenAufgeschoben)
        return m_fehler;
    return quellenEntfernen(archivNativ.wert);
}

// Reopens the written archive with a consistency check and reads every file member to its end. A
// source is deleted only after all of them read back cleanly and each source still has the size
// and write time it was packed with.
int AddZip::quellenEntfernen(const QString& archivNativ) {
    const std::vector<Datei>& dateien = m_gepackt;
    // Move: read every added member back before any source goes.
    int zipFehler = 0;
    zip_t* za = ZipZumLesenOeffnen(archivNativ, ZIP_CHECKCONS, &zipFehler, nullptr);
    if (!za) {
        fehler(ZipCodeAusLibzip(zipFehler, 0), QStringLiteral("Das geschriebene Archiv lässt "
                                                              "sich nicht prüfen; es wurde "
                                                              "nichts gelöscht."));
        return m_fehler;
    }
    std::vector<char> puffer(256 * 1024);
    bool allesGut = true;
    for (const Datei& d : dateien) {
        if (d.ordner)
            continue;
        const QByteArray name = d.name.toUtf8();
        const zip_int64_t index = zip_name_locate(za, name.constData(), ZIP_FL_ENC_UTF_8);
        zip_file_t* f = index >= 0 ? zip_fopen_index(za, zip_uint64_t(index), 0) : nullptr;
        // Uncompressed bytes read back; compared with the source's current size.
        qint64 summe = 0;
        zip_int64_t n = -1;
        if (f) {
            while ((n = zip_fread(f, puffer.data(), puffer.size())) > 0)
                summe += n;
            zip_fclose(f);
        }
        struct stat st {};
        const bool quelleGleich = ::stat(NativBytes(d.nativ).constData(), &st) == 0 &&
                                  st.st_size == summe && st.st_mtime == d.zeit;
        // n must be 0, meaning the member was read to its end without error. A single mismatch
        // keeps every source.
        if (n != 0 || !quelleGleich) {
            allesGut = false;
            fehler(ZipFormatFehler, QStringLiteral("'") + d.name +
                                        QStringLiteral("' wurde nicht bestätigt; die Quelldateien "
                                                       "bleiben erhalten."));
        }
    }
    zip_discard(za);
    if (!allesGut)
        return m_fehler;
    // A failed unlink is only a warning, because the archive already holds the data.
    for (const Datei& d : dateien)
        if (!d.ordner && ::unlink(NativBytes(d.nativ).constData()) != 0)
            fehler(ZipWarnung, QStringLiteral("Die Datei '") + d.nativ +
                                   QStringLiteral("' konnte nicht gelöscht werden."));
    // Folders moved whole go too, deepest first; one that still holds something stays.
    for (auto it = m_gepackteOrdner.crbegin(); it != m_gepackteOrdner.crend(); ++it)
        ::rmdir(NativBytes(*it).constData());
    return m_fehler;
}
