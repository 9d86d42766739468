/*
 * Fills the archive table for a file by handing it to the reader for its type. ArchivLesen chooses
 * the reader from ArchivTypVon. ZIP goes through the ZIP layer's list job, which delivers one
 * report line per signal. RAR, ARJ and LZH share lsarLesen on top of LsarListeLesen. ACE reads its
 * own headers, tar-like formats go to libarchive, and UUE scans for its begin line. Each reader
 * clears the table first. The ACE and lsar readers build rows through zeileAnhaengen.
 * ArchivDurchsuchen reads without quick view and flattens each row into a string and a size.
 */
#include "archives/archiv_leser.h"

#include "archives/ace_leser.h"
#include "archives/add_unzip.h"
#include "archives/libarchiv_leser.h"
#include "archives/lsar_json.h"
#include "archives/mitglied_pfad.h"
#include "archives/werkzeug_lauf.h"
#include "archives/zip_text.h"
#include "common/textformate.h"
#include "platform/dateien.h"
#include "platform/native_datei.h"
#include "platform/pfade.h"

#include <QDateTime>

namespace {

// Writes only when the caller asked for a message; every reader passes meldung through unchanged,
// and it may be null.
void melden(QString* meldung, const QString& text) {
    if (meldung)
        *meldung = text;
}

// One file member as a table row; the packed size and ratio only for the quick view.
void zeileAnhaengen(ArchivTabelle& tabelle, const QString& name, const QString& zeit,
                    quint32 attribute, qint64 groesse, qint64 gepackt, bool schnellAnsicht) {
    // Outside quick view, packedSize and ratio keep whatever ArchiveEntry sets by default.
    ArchiveEntry a;
    a.path = MitgliedGezeigterPfad(name);
    a.when = zeit;
    a.attributes = ArchivAttributText(attribute);
    a.size = groesse;
    if (schnellAnsicht) {
        a.packedSize = gepackt;
        a.ratio = VerhaeltnisText(groesse, gepackt);
    }
    tabelle.append(a);
}

// LsarListeLesen has already put any failure reason into meldung, so this returns 1 without adding
// text of its own.
int lsarLesen(const QString& archiv, ArchivTabelle& tabelle, bool schnellAnsicht,
              Fortschritt* fortschritt, QString* meldung) {
    tabelle.clear();
    LsarListe liste;
    if (LsarListeLesen(archiv, liste, fortschritt, meldung) != 0)
        return 1;
    // lsar lists folder members too; only file members become rows.
    for (const LsarEintrag& e : liste.eintraege)
        if (!e.ordner)
            zeileAnhaengen(tabelle, e.name, e.when, e.attribute, e.groesse, e.gepackt,
                           schnellAnsicht);
    // Without quick view the rows keep lsar's order.
    if (schnellAnsicht)
        SchnellAnsichtSortieren(tabelle);
    return 0;
}

} // namespace

int LsarListeLesen(const QString& archiv, LsarListe& liste, Fortschritt* fortschritt,
                   QString* meldung) {
    // Reset on entry and again on every failure below, so a caller never sees a stale or
    // half-parsed listing.
    liste = {};
    const auto nativ = NativerPfad(archiv);
    if (!nativ.ok() || !DateiVorhanden(nativ.wert)) {
        melden(meldung,
               QStringLiteral("Die Datei '") + archiv + QStringLiteral("' wurde nicht gefunden."));
        return 1;
    }
    // lsar is asked for JSON output (-j), with cp437 given through -e.
    const WerkzeugPfad werkzeugPfad(nativ.wert);
    const WerkzeugLauf lauf = WerkzeugAusfuehren(
        QStringLiteral("lsar"), {"-j", "-nr", "-e", "cp437", werkzeugPfad.pfad()}, fortschritt);
    // A missing tool gets its own message naming both lsar and unar, separate from an unreadable
    // archive.
    if (!lauf.gefunden) {
        melden(meldung, MeldungWerkzeugFehlt(QStringLiteral("lsar"), QStringLiteral("unar")));
        return 1;
    }
    // The output is parsed even after a failed run. It is kept only when the run was not
    // cancelled, the parse succeeded and the tool itself reported success.
    liste = LsarJsonLesen(lauf.ausgabe);
    if (lauf.abgebrochen || !liste.ok || !lauf.ok()) {
        melden(meldung, QStringLiteral("Das Archiv '") + archiv +
                            QStringLiteral("' kann nicht gelesen werden."));
        liste = {};
        return 1;
    }
    return 0;
}

int ZipArchivLesen(const QString& archiv, ArchivTabelle& tabelle, ZipText* text,
                   Fortschritt* fortschritt, QString* meldung, bool schnellAnsicht) {
    tabelle.clear();
    ZipText eigener;
    // Without a caller's ZipText, a local one serves as the sender, so the lambda below is
    // connected in both cases.
    ZipText* ziel = text ? text : &eigener;
    ziel->leeren();
    // Each report line yields at most one row. ZipZeileAlsEintrag also sees the previous row, or
    // null before the first one.
    const QMetaObject::Connection verbindung =
        QObject::connect(ziel, &ZipText::change, [&tabelle, schnellAnsicht](const QString& zeile) {
            ArchiveEntry e;
            if (ZipZeileAlsEintrag(zeile, e, schnellAnsicht,
                                   tabelle.isEmpty() ? nullptr : &tabelle.constLast()))
                tabelle.append(std::move(e));
        });
    AddUnzip z;
    z.SetWindowHandle(ziel);
    z.SetFortschritt(fortschritt);
    z.ArchiveName(archiv);
    z.View(-1);
    // Rows arrive through the connected lambda while Run works, so the table is complete when it
    // returns.
    const int code = z.Run();
    // The lambda holds a reference to tabelle, and a caller's ZipText can outlive this call, so
    // the connection must end here.
    QObject::disconnect(verbindung);
    // The layer's own messages win, joined one per line; ZipFehlerText of the code is used only
    // when the layer gave none.
    if (code != 0)
        melden(meldung, z.Meldungen().isEmpty() ? ZipFehlerText(code) : z.Meldungen().join(u'\n'));
    return code;
}

int RarArchivLesen(const QString& archiv, ArchivTabelle& tabelle, bool schnellAnsicht,
                   Fortschritt* fortschritt, QString* meldung) {
    return lsarLesen(archiv, tabelle, schnellAnsicht, fortschritt, meldung);
}

int ArjLzhArchivLesen(const QString& archiv, ArchivTabelle& tabelle, bool schnellAnsicht,
                      Fortschritt* fortschritt, QString* meldung) {
    return lsarLesen(archiv, tabelle, schnellAnsicht, fortschritt, meldung);
}

// No progress is reported; the headers are read straight from the opened file.
int AceArchivLesen(const QString& archiv, ArchivTabelle& tabelle, bool schnellAnsicht, Fortschritt*,
                   QString* meldung) {
    tabelle.clear();
    const auto nativ = NativerPfad(archiv);
    NativeDatei datei(nativ.wert);
    if (!nativ.ok() || !datei.open(QIODevice::ReadOnly)) {
        melden(meldung,
               QStringLiteral("Die Datei '") + archiv + QStringLiteral("' wurde nicht gefunden."));
        return 1;
    }
    const AceVerzeichnis v = AceVerzeichnisLesen(datei);
    if (!v.ok) {
        melden(meldung, v.fehler);
        return 1;
    }
    for (const AceMitglied& m : v.mitglieder)
        if (!m.ordner)
            zeileAnhaengen(tabelle, m.name, DosZeitText(m.dosZeit), m.attribute, m.groesse,
                           m.gepackt, schnellAnsicht);
    if (schnellAnsicht)
        SchnellAnsichtSortieren(tabelle);
    return 0;
}

int TarArchivLesen(const QString& archiv, ArchivTabelle& tabelle, bool schnellAnsicht,
                   Fortschritt* fortschritt, QString* meldung) {
    tabelle.clear();
    const auto nativ = NativerPfad(archiv);
    if (!nativ.ok() || !DateiVorhanden(nativ.wert)) {
        melden(meldung,
               QStringLiteral("Die Datei '") + archiv + QStringLiteral("' wurde nicht gefunden."));
        return 1;
    }
    if (LibarchivLesen(nativ.wert, tabelle, fortschritt, meldung) != 0)
        return 1;
    // libarchive supplies packedSize itself. In quick view it only gains a ratio and the sort.
    // Otherwise it is zeroed, matching zeileAnhaengen, which sets it only in quick view.
    if (schnellAnsicht) {
        for (ArchiveEntry& e : tabelle)
            e.ratio = VerhaeltnisText(e.size, e.packedSize);
        SchnellAnsichtSortieren(tabelle);
    } else {
        for (ArchiveEntry& e : tabelle)
            e.packedSize = 0;
    }
    return 0;
}

bool UUEVerzeichnisLesen(const QString& archiv, ArchivTabelle& tabelle) {
    tabelle.clear();
    const auto nativ = NativerPfad(archiv);
    NativeDatei datei(nativ.wert);
    if (!nativ.ok() || !datei.open(QIODevice::ReadOnly))
        return false;
    // The "begin" line: the first line that starts with "begin " within the first lines.
    QString name;
    // Only the first 200 lines are searched, each read with a 4096-byte limit, so a begin line
    // further down is not found.
    for (int zeilen = 0; zeilen < 200 && !datei.atEnd(); ++zeilen) {
        const QString zeile = QString::fromLatin1(datei.readLine(4096)).trimmed();
        if (!zeile.startsWith(QStringLiteral("begin "), Qt::CaseInsensitive))
            continue;
        // "begin 644 name": the name follows the mode.
        const QString rest = zeile.mid(6).trimmed();
        const qsizetype blank = rest.indexOf(u' ');
        // Example: "begin 644 Readme.txt" leaves "644 Readme.txt"; blank is 3, so mid(4) gives
        // "Readme.txt".
        if (blank > 0)
            name = ReinerDateiName(rest.mid(blank + 1));
        // The first begin line ends the search even without a name, as in "begin 644"; the
        // function then returns false.
        break;
    }
    if (name.isEmpty())
        return false;
    struct stat info;
    if (!NativStat(nativ.wert, info))
        return false;
    ArchiveEntry e;
    // Example: "Readme.txt" is stored as "\readme.txt".
    e.path = u'\\' + name.toLower();
    // Only whole seconds of the modification time are used.
    e.when = DatumText(QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec));
    e.size = info.st_size;
    tabelle.append(e);
    return true;
}

int ArchivLesen(const QString& archiv, ArchivTabelle& tabelle, bool schnellAnsicht,
                Fortschritt* fortschritt, QString* meldung) {
    switch (ArchivTypVon(archiv)) {
    case ArchivTyp::Zip:
        return ZipArchivLesen(archiv, tabelle, nullptr, fortschritt, meldung, schnellAnsicht);
    case ArchivTyp::Rar:
        return RarArchivLesen(archiv, tabelle, schnellAnsicht, fortschritt, meldung);
    case ArchivTyp::Ace:
        return AceArchivLesen(archiv, tabelle, schnellAnsicht, fortschritt, meldung);
    case ArchivTyp::Arj:
    case ArchivTyp::Lzh:
        return ArjLzhArchivLesen(archiv, tabelle, schnellAnsicht, fortschritt, meldung);
    case ArchivTyp::Uue:
        // UUE yields no message text: false becomes 1 and meldung stays untouched.
        return UUEVerzeichnisLesen(archiv, tabelle) ? 0 : 1;
    case ArchivTyp::Tar:
    case ArchivTyp::SiebenZip:
    case ArchivTyp::Komprimiert:
        return TarArchivLesen(archiv, tabelle, schnellAnsicht, fortschritt, meldung);
    case ArchivTyp::Keiner:
        break;
    }
    // A file of no known type still leaves an empty table, never the caller's old rows.
    tabelle.clear();
    return 1;
}

int ArchivDurchsuchen(const QString& archiv, QStringList& namen, QList<qint64>& groessen,
                      Fortschritt* fortschritt) {
    ArchivTabelle tabelle;
    // Read without quick view and without a message; only the code is passed on.
    const int code = ArchivLesen(archiv, tabelle, false, fortschritt);
    if (code != 0)
        return code;
    // The lists are appended to, not replaced. Anything the caller put in them stays, and namen
    // and groessen grow in step.
    for (const ArchiveEntry& e : std::as_const(tabelle)) {
        namen.append(e.path + u'|' + e.when + u'|' + e.attributes);
        groessen.append(e.size);
    }
    return 0;
}
