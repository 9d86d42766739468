#pragma once

#include "platform/dos_attribut.h"
#include "platform/ergebnis.h"
#include "platform/maske.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <dirent.h>

#include <functional>

// One entry found by a folder search.
struct VerzeichnisEintrag {
    QString name;          // the real name, "\" inside it shown as U+F05C
    quint32 attribute = 0; // DateiAttribut bits
    qint64 groesse = 0;    // bytes, 64-bit; 0 for folders
    QDateTime geschrieben; // last write, UTC
    QDateTime zugegriffen; // last access, UTC
    QDateTime erstellt;    // creation, UTC; invalid where the file system does not keep it
    quint32 modus = 0;     // native st_mode

    bool istOrdner() const { return attribute & AttrOrdner; }
};

// Options of a search (bits).
enum SuchOption : unsigned {
    SucheStandard = 0,
    // Do not read user.DOSATTRIB: H then comes only from a leading ".", S and A are never set.
    SucheOhneDosAttribute = 0x1,
    // Report symbolic links as themselves (size of the link, never a folder) instead of their
    // targets.
    SucheLinksNichtFolgen = 0x2,
    // Only names (no stat, no attributes, no times): the cheapest "is there anything" probe.
    SucheNurNamen = 0x4,
    // The folder is to be entered: without search (execute) permission, which its names could
    // be read without but none of their data, the search fails at once with 70 (access denied)
    // instead of finding nothing.
    SucheOrdnerBetreten = 0x8,
};

// Find-first / find-next over a folder plus mask ("c:\texte\*.txt", native "/x/*.txt" too; a
// mask without wildcards finds that one name, without regard to case where it does not exist as
// written; a path ending in "\" lists everything).
//
// - "." and ".." are never returned; every other entry is, hidden ones included (names beginning
//   with "." carry H).
// - Entries come in the order the file system returns them.
// - Symbolic links are followed for type, size and times and carry AttrVerknuepfung; a link whose
//   target is missing is reported as a file with the link's own data.
// - H, S and A come from user.DOSATTRIB; on a file system without extended attributes the search
//   stops asking after the first "not supported".
// - An entry that vanishes between reading the folder and asking for its data is skipped.
class VerzeichnisSuche {
public:
    explicit VerzeichnisSuche(const QString& pfadMitMaske, unsigned optionen = SucheStandard);
    // A search in a folder whose native path is already resolved (PfadAufloesen): the path is
    // taken as it is, with no second walk through the drive map and the folders above it.
    static VerzeichnisSuche ImNativenOrdner(const QString& nativerOrdner, const QString& maske,
                                            unsigned optionen = SucheStandard);
    ~VerzeichnisSuche();
    VerzeichnisSuche(const VerzeichnisSuche&) = delete;
    VerzeichnisSuche& operator=(const VerzeichnisSuche&) = delete;

    // Ok while the search is open and after a clean end; otherwise why it failed (71 drive not
    // ready, 76 folder not found, 70 access denied, ...).
    const Status& status() const { return m_status; }
    // The next matching entry; false at the end or on an error (see status()).
    bool naechster(VerzeichnisEintrag& eintrag);
    // The native folder searched.
    const QString& ordner() const { return m_ordner; }

private:
    struct Nativ {};
    VerzeichnisSuche(Nativ, const QString& nativerOrdner, const QString& maske, unsigned optionen);
    void oeffnen(const QString& nativerOrdner, const QString& maske);
    // Fills everything but the name, which the caller has set.
    bool fuellen(const char* name, size_t laenge, VerzeichnisEintrag& eintrag);
    quint32 xattrBits(const char* name, size_t laenge, bool folgen);

    Status m_status;
    QString m_ordner;
    QByteArray m_ordnerBytes; // with trailing "/"
    QByteArray m_pfadPuffer;
    Maske m_maske;
    unsigned m_optionen = 0;
    DIR* m_dir = nullptr;
    bool m_xattr = true;
    QByteArray m_genauerName; // a literal mask that exists as written: returned alone
    bool m_genauFertig = false;
};

// All entries of a search at once.
Ergebnis<QList<VerzeichnisEintrag>> EintraegeLesen(const QString& pfadMitMaske,
                                                   unsigned optionen = SucheStandard);

// True when the folder plus mask finds anything: an entry whose H, S and D bits are all among
// erlaubt (the default allows everything). Any error gives false.
bool SucheFindetEtwas(const QString& pfadMitMaske,
                      quint32 erlaubt = AttrVersteckt | AttrSystem | AttrOrdner);

// The kind of an entry as the cheapest walk of a folder tells it.
enum class EintragArt { Datei, Ordner, OrdnerLink, AndererLink };

// The cheapest walk of one folder (native path), for walks over many folders: each entry's name
// ("\" as U+F05C; "." and ".." left out) and kind, taken from the directory entry itself, with a
// stat only where the file system does not tell the kind or for a link's target. je returns false
// to stop the walk early. Fails with the folder's error (76 not found, 70 denied, ...).
Status OrdnerArtenLesen(const QString& nativerOrdner,
                        const std::function<bool(const QString& name, EintragArt art)>& je);

// Splits "c:\texte\*.txt" into folder "c:\texte\" and mask "*.txt".
void PfadUndMaskeTrennen(const QString& pfadMitMaske, QString& ordner, QString& maske);
