/*
 * Runs outside packer programs to build, delete from, repair or make self-extracting archives;
 * tarballs and 7z go to the libarchive packer instead. ExternPacken refuses bad requests, finds
 * the packer, collects the files through PackenBeginnen and copies any existing archive to a
 * temporary name beside it. It then runs the packer once per working folder; for LZH, folder
 * members go through a mirror of empty folders first. It tests the result with Pruefen and renames
 * the temporary file and its pieces over the target. ExternLoeschen works on a copy in the same
 * way and compares lsar listings before and after. Every failure path removes the temporary file
 * through TempEntfernen.
 */
#include "archives/packer_treiber.h"

#include "archives/archiv_leser.h"
#include "archives/libarchiv_packen.h"
#include "archives/lsar_json.h"
#include "archives/mitglied_pfad.h"
#include "archives/pack_sammler.h"
#include "archives/werkzeug_lauf.h"
#include "common/temp_ordner.h"
#include "platform/fortschritt.h"
#include "platform/fremde_meldung.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/stapel_pfade.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lines of packer output shown with a failure.
constexpr int AusgabeZeilen = 12;

// ARJ and JAR share the arj-style switches: the ARJ level table, "-e" and "-je", and "!" before
// the list file.
bool IstArjArt(const QString& format) {
    return format == u"ARJ" || format == u"JAR";
}

// The compression switch by level 0..3.
QString StufenSchalter(const QString& format, int stufe) {
    // stufe indexes these tables directly, so it must be 0..3; PackArgumente clamps it first.
    // Example: ARJ at stufe 1 gives "-m4", RAR at stufe 1 gives "-m1". Every format that is
    // neither ARJ nor JAR takes the second table.
    static const char* const arj[] = {"-m0", "-m4", "-m3", "-m1"};
    static const char* const rarAce[] = {"-m0", "-m1", "-m3", "-m5"};
    return QString::fromLatin1(IstArjArt(format) ? arj[stufe] : rarAce[stufe]);
}

// jlha takes its options joined to the command: header level 2 and the method.
QString LzhBefehl(int stufe) {
    // Stufe 2 adds nothing, so the command is just "a2". Stufe 0 gives "a2z" and stufe 3 gives
    // "a2o7". stufe must be 0..3, as PackArgumente ensures.
    static const char* const methode[] = {"z", "o5", "", "o7"};
    return QStringLiteral("a2") + QString::fromLatin1(methode[stufe]);
}

using Datei = PackDatei;

// The Latin-1 reading of a name's UTF-8 bytes: jlha's Latin-1 writes those bytes back.
QString JlhaName(const QString& name) {
    // Example: "ü" is the UTF-8 bytes C3 BC, which become the two characters "Ã¼" here; jlha then
    // writes the two original bytes into the archive.
    return QString::fromLatin1(NativBytes(name));
}

// Folder members for an LZH packer, which takes a folder with everything below it: empty folders
// at their relative paths below spiegel (names read for jlha when jlha is set), each with the
// modification time of its original. oben receives the topmost of them, the names to pack.
bool OrdnerSpiegeln(const QString& spiegel, const QList<Datei>& ordner, bool jlha,
                    QStringList& oben) {
    // namen runs parallel to ordner by index, and the time loop below relies on that to pair each
    // mirror folder with its original.
    QStringList namen;
    for (const Datei& d : ordner) {
        namen.append(jlha ? JlhaName(d.relativ) : d.relativ);
        // Missing parent levels are created too. The first failure gives up the whole mirror, and
        // the caller reports it as a temporary-folder error.
        if (OrdnerMitEbenenAnlegen(NativBytes(spiegel + u'/' + namen.last())) != 0)
            return false;
    }
    // The times last: a new subfolder changes its parent's time.
    for (qsizetype i = 0; i < ordner.size(); ++i) {
        // If the original cannot be stat'ed, its mirror keeps the creation time rather than
        // failing the job; the result of utimensat is not checked either.
        struct stat st {};
        if (::stat(NativBytes(ordner[i].nativ).constData(), &st) != 0)
            continue;
        // Both the access and the modification time are copied, in the order utimensat expects.
        const timespec zeiten[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, NativBytes(spiegel + u'/' + namen[i]).constData(), zeiten, 0);
    }
    // A set of all names, so the prefix test below is a lookup.
    const QSet<QString> alle(namen.cbegin(), namen.cend());
    for (const QString& name : std::as_const(namen)) {
        bool darunter = false;
        // Each '/' after the first character ends a proper prefix that is tested. Example: names
        // "a", "a/b", "c/d": "a/b" has "a" in the set and is dropped, and "c" is not a name, so
        // oben becomes "a" and "c/d". Since the packer takes a folder with everything below it,
        // passing "a/b" as well would name it twice.
        for (qsizetype i = name.indexOf(u'/'); i > 0 && !darunter; i = name.indexOf(u'/', i + 1))
            darunter = alle.contains(name.left(i));
        if (!darunter)
            oben.append(name);
    }
    return true;
}

// The files for jlha: a symbolic link to each below spiegel, named by the jlha reading of its
// relative path; namen receives those names.
bool DateienSpiegeln(const QString& spiegel, const QList<Datei>& dateien, QStringList& namen) {
    // Nothing is copied: each file appears under its jlha name as a link to its native path, in
    // folders made as needed. The first failure returns false, and links already made stay in the
    // mirror.
    for (const Datei& d : dateien) {
        const QString name = JlhaName(d.relativ);
        const QString link = spiegel + u'/' + name;
        if (OrdnerMitEbenenAnlegen(OrdnerVon(NativBytes(link))) != 0 ||
            ::symlink(NativBytes(d.nativ).constData(), NativBytes(link).constData()) != 0)
            return false;
        namen.append(name);
    }
    return true;
}

// Removes the folder and every folder below it that is empty once those below it are gone,
// deepest first; files and whatever holds them stay.
void LeereOrdnerEntfernen(const Pfad& ordner) {
    // If the folder cannot be read, nothing is removed. Subfolders are handled first so that rmdir
    // can succeed on a parent whose children were emptied; rmdir fails on any folder that still
    // holds something, and that is what keeps the files.
    std::vector<EintragMitStat> eintraege;
    if (EintraegeMitStatLesen(ordner, eintraege) != 0)
        return;
    for (const EintragMitStat& e : eintraege)
        if (S_ISDIR(e.st.st_mode))
            LeereOrdnerEntfernen(PfadVerbinden(ordner, e.name));
    ::rmdir(ordner.constData());
}

// The last lines of what a program wrote.
QString AusgabeEnde(const WerkzeugLauf& lauf) {
    // Standard output and standard error are joined with a newline between them, decoded in the
    // local 8-bit encoding, and split with empty lines dropped.
    QStringList zeilen = QString::fromLocal8Bit(lauf.ausgabe + '\n' + lauf.fehlerAusgabe)
                             .split(u'\n', Qt::SkipEmptyParts);
    for (QString& z : zeilen) {
        // Progress lines overwrite themselves with carriage returns: the last state counts.
        z = z.section(u'\r', -1).trimmed();
    }
    // Lines that were only spaces or carriage returns became empty strings above and are dropped
    // here.
    zeilen.removeAll(QString());
    // Keeps the last AusgabeZeilen lines, or all of them when there are fewer.
    return zeilen.mid(std::max<qsizetype>(0, zeilen.size() - AusgabeZeilen)).join(u'\n');
}

// What went wrong, the packer's known messages in German, its own words as the detail.
QString FehlerText(const QString& was, const WerkzeugLauf& lauf) {
    QString text = was;
    // The return value is shown only when the program ended on its own; a program stopped by a
    // signal has no meaningful exit code.
    if (lauf.normalBeendet)
        text += QStringLiteral(" (Rückgabewert %1)").arg(lauf.exitCode);
    return FremdeMeldungMitDetail(text, AusgabeEnde(lauf));
}

// jlha reports files it could not read on standard error and still ends with 0.
bool LzhMeldetFehler(const WerkzeugLauf& lauf) {
    // Any non-blank line on standard error that does not begin with "Picked up " counts as a
    // failure, even when the exit code is 0.
    for (const QByteArray& z : lauf.fehlerAusgabe.split('\n'))
        if (!z.trimmed().isEmpty() && !z.startsWith("Picked up "))
            return true;
    return false;
}

// The pieces a packer wrote beside the archive base: "stamm.a01", "stamm.part2.rar", ...
QStringList Stuecke(const QString& archivNativ) {
    // The stem is the name up to the last dot, plus a dot. For "/d/x.rar" that is "x.", which
    // matches "x.r00", "x.part2.rar" and also "x.rar" itself, or any other file named that way. A
    // folder that cannot be read yields an empty list.
    const QFileInfo info(archivNativ);
    const QString stamm = info.completeBaseName() + u'.';
    std::vector<EintragMitStat> eintraege;
    EintraegeMitStatLesen(NativBytes(info.absolutePath()), eintraege);
    QStringList stuecke;
    for (const EintragMitStat& e : eintraege)
        if (const QString name = NativText(e.name);
            name.startsWith(stamm) && !S_ISDIR(e.st.st_mode))
            stuecke.append(info.absolutePath() + u'/' + name);
    return stuecke;
}

// jlha keeps the archive it changed as "name.bak" beside it.
void LzhSicherungEntfernen(const QString& archiv) {
    const QFileInfo info(archiv);
    // Example: "/d/a.lzh" loses "/d/a.bak".
    NativEntfernen(info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".bak"));
}

// Removes the backup, then the pieces (which include the temporary archive itself), then the
// temporary name once more in case it was not among them.
void TempEntfernen(const QString& temp) {
    LzhSicherungEntfernen(temp);
    for (const QString& s : Stuecke(temp))
        NativEntfernen(s);
    NativEntfernen(temp);
}

// The packer's test of what it wrote; empty when it passed.
QString Pruefen(const QString& format, const QString& packer, const QString& archiv, bool volumen,
                Fortschritt& fortschritt) {
    // LZH archives are tested with lhasa, not the packer; if lhasa is missing, its message is
    // returned and callers treat it as a failed test. Other formats use the packer's own "t"
    // command.
    QString programm = packer;
    QStringList argumente{QStringLiteral("t")};
    if (format == u"LZH") {
        programm = QStringLiteral("lhasa");
        if (QStandardPaths::findExecutable(programm).isEmpty())
            return MeldungWerkzeugFehlt(programm, QStringLiteral("lhasa"));
    } else {
        // Without "-y" a packer asks before each next volume, and standard input is empty.
        argumente.append(QStringLiteral("-y"));
        // Only ARJ gets "-v" when the archive was written in volumes.
        if (format == u"ARJ" && volumen)
            argumente.append(QStringLiteral("-v"));
    }
    argumente.append(archiv);
    const WerkzeugLauf lauf =
        WerkzeugAusfuehrenIn(QFileInfo(archiv).absolutePath(), programm, argumente, &fortschritt);
    // A cancel also returns empty, so callers check fortschritt.abgebrochen() afterwards to tell a
    // cancel from a pass.
    if (lauf.abgebrochen || lauf.ok())
        return {};
    return FehlerText(QStringLiteral("Das neue Archiv hat die Prüfung nicht bestanden"), lauf);
}

} // namespace

// Example trace: RAR, stufe 2, no paths, volume "100k", archive "x.rar", list "l" gives "a -m3 -ep
// -y -v100k x.rar @l". ACE drops the "k", giving "-v100". LZH takes no list file: its names follow
// the archive as arguments.
QStringList PackArgumente(const PackAufruf& a) {
    // An out-of-range level is pulled into 0..3 (7 becomes 3) so the switch tables are never
    // indexed out of bounds.
    const int stufe = std::clamp(a.stufe, 0, 3);
    QStringList arg;
    if (a.format == u"LZH") {
        arg << LzhBefehl(stufe) << a.archiv;
        for (const QString& n : a.namen)
            arg << (a.namenRoh ? n : PackerName(n));
        return arg;
    }
    arg << QStringLiteral("a") << StufenSchalter(a.format, stufe);
    if (IstArjArt(a.format)) {
        // Files of any attribute, and folders.
        if (a.format == u"ARJ")
            arg << QStringLiteral("-a1");
        // "-y" keeps the packer from asking questions, since its standard input is empty.
        arg << QStringLiteral("-y");
        if (!a.pfadeSpeichern)
            arg << QStringLiteral("-e");
        // ARJ takes the volume text unchanged, "k" included.
        if (!a.volumenText.isEmpty())
            arg << QStringLiteral("-v") + a.volumenText;
        if (a.sfx)
            arg << QStringLiteral("-je");
    } else {
        if (!a.pfadeSpeichern)
            arg << QStringLiteral("-ep");
        arg << QStringLiteral("-y");
        if (!a.volumenText.isEmpty()) {
            QString v = a.volumenText;
            // ACE is given the number without a trailing "k"; RAR keeps it.
            if (a.format == u"ACE" && v.endsWith(u'k', Qt::CaseInsensitive))
                v.chop(1);
            arg << QStringLiteral("-v") + v;
        }
        if (a.sfx && a.format == u"ACE")
            arg << QStringLiteral("-sfx");
    }
    arg << a.archiv;
    // The comment file comes after the archive name and before the list file.
    if (!a.kommentarDatei.isEmpty())
        arg << QStringLiteral("-z") + a.kommentarDatei;
    // The list file is the last argument: "!" for ARJ-style packers, "@" for the others.
    arg << (IstArjArt(a.format) ? u'!' : u'@') + a.listenDatei;
    return arg;
}

QString PackerName(const QString& relativ) {
    // Example: "-x.txt" becomes "./-x.txt", so the packer does not read it as a switch; other
    // names are unchanged.
    return relativ.startsWith(u'-') ? QStringLiteral("./") + relativ : relativ;
}

// An empty pfad means failure, and fehler then holds the message; callers check pfad, not fehler.
PackerWahl PackerFinden(const QString& format, const QString& einstellung) {
    PackerWahl w;
    w.programm = einstellung.trimmed();
    // A configured program wins: it is searched on PATH first, and otherwise accepted only if it
    // is an absolute path to an executable file.
    if (!w.programm.isEmpty()) {
        w.pfad = QStandardPaths::findExecutable(w.programm);
        if (w.pfad.isEmpty() && QFileInfo(w.programm).isAbsolute() &&
            QFileInfo(w.programm).isExecutable())
            w.pfad = w.programm;
        if (w.pfad.isEmpty())
            w.fehler = QStringLiteral("Das Packprogramm '") + w.programm +
                       QStringLiteral("' wurde nicht gefunden.");
        return w;
    }
    QString paket;
    // Only ARJ, LZH and RAR have a default program; every other format, ACE and JAR among them,
    // needs a setting.
    if (format == u"ARJ")
        w.programm = paket = QStringLiteral("arj");
    else if (format == u"LZH")
        w.programm = QStringLiteral("jlha"), paket = QStringLiteral("jlha-utils");
    else if (format == u"RAR")
        w.programm = paket = QStringLiteral("rar");
    if (w.programm.isEmpty()) {
        w.fehler = QStringLiteral("Für ") + format +
                   QStringLiteral("-Archive ist kein Packprogramm eingestellt.");
        return w;
    }
    w.pfad = QStandardPaths::findExecutable(w.programm);
    if (w.pfad.isEmpty())
        w.fehler = MeldungWerkzeugFehlt(w.programm, paket);
    return w;
}

// Example: "100k" and "100" both give 100000, so the trailing "k" changes nothing and the factor
// is 1000, not 1024. Text that is not a number, or is below 64, gives -1.
qint64 VolumenBytes(const QString& volumenText) {
    QString t = volumenText.trimmed();
    if (t.endsWith(u'k', Qt::CaseInsensitive))
        t.chop(1);
    bool ok = false;
    const qint64 zahl = t.toLongLong(&ok);
    // Anything that would not fit in 64 bits once multiplied is refused with the rest.
    if (!ok || zahl < 64 || zahl > std::numeric_limits<qint64>::max() / 1000)
        return -1;
    return zahl * 1000;
}

PackErgebnis ExternPacken(const PackAuftrag& auftrag, Fortschritt& fortschritt) {
    // Tarballs and 7z need no packer program.
    if (IstLibarchivPackFormat(auftrag.format))
        return LibarchivPacken(auftrag, fortschritt);
    PackErgebnis e;
    // Records the refusal in e and returns a copy of it, so the checks below can end the job in
    // one line.
    const auto ablehnen = [&e](const QString& text) {
        e.art = PackErgebnis::Art::Abgelehnt;
        e.meldungen.append(text);
        return e;
    };
    const QString& format = auftrag.format;
    // The checks run before the packer is looked up or any file is collected, so a refused request
    // touches nothing on disk.
    if (format == u"LZH" && (auftrag.sfx || !auftrag.volumenText.isEmpty()))
        return ablehnen(QStringLiteral("LZH-Archive können hier weder selbstentpackend noch in "
                                       "Teilen erstellt werden."));
    // This applies only to the default arj; a configured ARJ packer may try to build a
    // self-extracting archive.
    if (format == u"ARJ" && auftrag.sfx && auftrag.packer.trimmed().isEmpty())
        return ablehnen(QStringLiteral("Selbstentpackende ARJ-Archive können hier nicht erstellt "
                                       "werden: dem Packprogramm 'arj' fehlt das Modul dafür."));
    if (!auftrag.volumenText.isEmpty() && VolumenBytes(auftrag.volumenText) < 0)
        return ablehnen(QStringLiteral("Die Volume-Größe '") + auftrag.volumenText +
                        QStringLiteral("' ist ungültig: erlaubt sind ganze Zahlen ab 64."));
    if (!auftrag.volumenText.isEmpty() && auftrag.sfx)
        return ablehnen(QStringLiteral("Ein selbstentpackendes Archiv kann nicht in Teilen "
                                       "erstellt werden."));
    // The packer is found before collecting, so a missing program is reported without walking any
    // folders.
    const PackerWahl packer = PackerFinden(format, auftrag.packer);
    if (packer.pfad.isEmpty())
        return ablehnen(packer.fehler);
    // On failure PackenBeginnen has already filled e with the refusal or the cancel.
    const std::optional<PackBeginn> beginn = PackenBeginnen(auftrag, fortschritt, e);
    if (!beginn)
        return e;
    const QString& archiv = beginn->archiv;
    const QList<PackDatei>& dateien = beginn->dateien;

    // The scratch folder holds the comment and list files and the LZH mirrors.
    const auto scratch = PrivaterTempOrdner();
    if (!scratch->isValid())
        return ablehnen(QStringLiteral("Es kann kein temporärer Ordner angelegt werden."));

    // The packer works on a copy under a temporary name; the old archive stays untouched.
    const QString temp = FreierNameNeben(archiv, QFileInfo(archiv).suffix().isEmpty()
                                                     ? QString()
                                                     : u'.' + QFileInfo(archiv).suffix());
    // An existing archive is copied first so the packer adds to the copy. For a new archive
    // nothing is copied, and the packer creates temp itself.
    if (NativVorhanden(archiv) && NativKopieren(archiv, temp) != 0) {
        TempEntfernen(temp);
        return ablehnen(QStringLiteral("Das Archiv '") + auftrag.archiv +
                        QStringLiteral("' kann nicht kopiert werden; es wurde nichts gepackt."));
    }
    // Every failure after this point goes through scheitern, which removes temp with its pieces
    // and clears gepackt so nothing is reported as packed.
    const auto scheitern = [&](PackErgebnis::Art art, const QString& text) {
        TempEntfernen(temp);
        e.art = art;
        if (!text.isEmpty())
            e.meldungen.append(text);
        e.gepackt.clear();
        return e;
    };

    PackAufruf aufruf;
    aufruf.format = format;
    aufruf.stufe = auftrag.stufe;
    aufruf.pfadeSpeichern = auftrag.pfadeSpeichern;
    aufruf.sfx = auftrag.sfx;
    aufruf.volumenText = auftrag.volumenText;
    aufruf.archiv = temp;
    // LZH gets no comment file. Line ends become "\n" and the text is written as UTF-8.
    if (!auftrag.kommentar.isEmpty() && format != u"LZH") {
        aufruf.kommentarDatei = scratch->filePath(QStringLiteral("comment.txt"));
        QFile k(aufruf.kommentarDatei);
        if (!k.open(QIODevice::WriteOnly) ||
            k.write(QString(auftrag.kommentar)
                        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                        .toUtf8()) < 0)
            return scheitern(PackErgebnis::Art::Fehlgeschlagen,
                             QStringLiteral("Die Kommentardatei kann nicht geschrieben werden."));
    }

    // One packer run in a working folder; false after a failure or a cancel (art and text set).
    PackErgebnis::Art art = PackErgebnis::Art::Fehlgeschlagen;
    QString text;
    // aufruf is read when the lambda is called, so the list file or names must be set before each
    // call. art and text are reset on every call, and a cancel is checked before a start failure
    // or an error.
    const auto packerLaufen = [&](const QString& ordner) {
        const WerkzeugLauf lauf =
            WerkzeugAusfuehrenIn(ordner, packer.pfad, PackArgumente(aufruf), &fortschritt);
        art = PackErgebnis::Art::Fehlgeschlagen;
        text.clear();
        if (lauf.abgebrochen || fortschritt.abgebrochen())
            art = PackErgebnis::Art::Abgebrochen;
        else if (!lauf.gestartet)
            text = QStringLiteral("Das Packprogramm '") + packer.programm +
                   QStringLiteral("' konnte nicht gestartet werden.");
        else if (!lauf.ok() || (format == u"LZH" && LzhMeldetFehler(lauf)))
            text = FehlerText(QStringLiteral("Das Packprogramm '") + packer.programm +
                                  QStringLiteral("' meldet einen Fehler"),
                              lauf);
        else
            return true;
        return false;
    };
    const QString spiegelFehler = QStringLiteral(
        "Im temporären Ordner kann nichts angelegt werden; es wurde nichts gepackt.");
    // jlha is recognized by the file name of the resolved program; any other LZH packer gets plain
    // relative names and no mirrors.
    const bool jlha = format == u"LZH" && QFileInfo(packer.pfad).fileName() == u"jlha";
    aufruf.namenRoh = jlha;

    // One packer call per working folder, in the order the files came (LZH: its folders first).
    QStringList ordnerFolge;
    QHash<QString, QList<Datei>> proOrdner;
    // Groups by working folder and keeps the order each folder was first seen. Example: files from
    // /a, /b, /a give two runs, /a with both of its files, then /b.
    for (const Datei& d : std::as_const(dateien)) {
        if (!proOrdner.contains(d.arbeitsOrdner))
            ordnerFolge.append(d.arbeitsOrdner);
        proOrdner[d.arbeitsOrdner].append(d);
    }
    int spiegelNummer = 0;
    for (const QString& ordner : std::as_const(ordnerFolge)) {
        const QList<Datei>& eintraege = proOrdner[ordner];
        if (format != u"LZH") {
            // The same list file is reused and truncated for every run: one name per line, as
            // native bytes, with a leading '-' protected.
            aufruf.listenDatei = scratch->filePath(QStringLiteral("files.lst"));
            QFile liste(aufruf.listenDatei);
            if (!liste.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return scheitern(PackErgebnis::Art::Fehlgeschlagen,
                                 QStringLiteral("Die Listendatei kann nicht geschrieben werden."));
            for (const Datei& d : eintraege)
                liste.write(NativBytes(PackerName(d.relativ)) + '\n');
            liste.close();
            if (!packerLaufen(ordner))
                return scheitern(art, text);
            continue;
        }
        // LZH: folder members are packed from the mirror of empty folders, then file members in a
        // second run.
        QList<Datei> ordnerMitglieder, dateiMitglieder;
        for (const Datei& d : eintraege)
            (d.ordner ? ordnerMitglieder : dateiMitglieder).append(d);
        // The number keeps each working folder's mirrors apart, as "ordner1" and "dateien1", then
        // "ordner2" and so on.
        ++spiegelNummer;
        if (!ordnerMitglieder.isEmpty()) {
            const QString spiegel =
                scratch->filePath(QStringLiteral("ordner%1").arg(spiegelNummer));
            aufruf.namen.clear();
            if (!OrdnerSpiegeln(spiegel, ordnerMitglieder, jlha, aufruf.namen))
                return scheitern(PackErgebnis::Art::Fehlgeschlagen, spiegelFehler);
            if (!packerLaufen(spiegel))
                return scheitern(art, text);
        }
        if (dateiMitglieder.isEmpty())
            continue;
        // Other LZH packers run in the real folder and take the relative names; PackArgumente
        // protects a leading '-' because namenRoh is off.
        QString arbeitsOrdner = ordner;
        aufruf.namen.clear();
        if (jlha) {
            arbeitsOrdner = scratch->filePath(QStringLiteral("dateien%1").arg(spiegelNummer));
            if (!DateienSpiegeln(arbeitsOrdner, dateiMitglieder, aufruf.namen))
                return scheitern(PackErgebnis::Art::Fehlgeschlagen, spiegelFehler);
        } else {
            for (const Datei& d : std::as_const(dateiMitglieder))
                aufruf.namen.append(d.relativ);
        }
        if (!packerLaufen(arbeitsOrdner))
            return scheitern(art, text);
    }

    // jlha's backup is removed before the test; otherwise Stuecke would take "stem.bak" for a
    // piece and rename it beside the archive.
    if (format == u"LZH")
        LzhSicherungEntfernen(temp);
    const QString pruefung =
        Pruefen(format, packer.pfad, temp, !auftrag.volumenText.isEmpty(), fortschritt);
    if (fortschritt.abgebrochen())
        return scheitern(PackErgebnis::Art::Abgebrochen, {});
    if (!pruefung.isEmpty())
        return scheitern(PackErgebnis::Art::Fehlgeschlagen, pruefung);

    // The checked archive takes the old one's name, its pieces the matching names.
    const QString tempStamm = QFileInfo(temp).completeBaseName();
    const QString zielStamm = QFileInfo(archiv).completeBaseName();
    for (const QString& stueck : Stuecke(temp)) {
        const QString name = QFileInfo(stueck).fileName();
        const QString ziel =
            QFileInfo(archiv).absolutePath() + u'/' + zielStamm + name.mid(tempStamm.size());
        if (::rename(NativBytes(stueck).constData(), NativBytes(ziel).constData()))
            return scheitern(PackErgebnis::Art::Fehlgeschlagen,
                             QStringLiteral("Das Teilstück '") + ziel +
                                 QStringLiteral("' kann nicht geschrieben werden."));
    }
    // Only what the loop above did not move is renamed here.
    if (NativVorhanden(temp) &&
        ::rename(NativBytes(temp).constData(), NativBytes(archiv).constData()))
        return scheitern(PackErgebnis::Art::Fehlgeschlagen,
                         QStringLiteral("Das Archiv '") + auftrag.archiv +
                             QStringLiteral("' kann nicht ersetzt werden: ") +
                             QString::fromLocal8Bit(std::strerror(errno)));

    // gepackt lists the native paths of the files only; folder members are left out.
    for (const Datei& d : std::as_const(dateien))
        if (!d.ordner)
            e.gepackt.append(d.nativ);
    if (!auftrag.verschieben)
        return e;

    // A move: exactly the packed files go, then the folders it emptied, deepest first.
    QStringList ordner;
    // A file that cannot be deleted adds a message but does not change the result's kind.
    for (const Datei& d : std::as_const(dateien)) {
        if (d.ordner)
            continue;
        if (!NativEntfernen(d.nativ))
            e.meldungen.append(QStringLiteral("Die Datei '") + d.nativ +
                               QStringLiteral("' konnte nicht gelöscht werden."));
    }
    // Only items starting with ':' name folders to clear; the rest of the item is turned into a
    // native path, and an item that fails that step is skipped.
    for (const QString& item : auftrag.items)
        if (item.startsWith(u':'))
            if (const auto n = NativerPfad(item.mid(1)); n.ok())
                ordner.append(n.wert);
    for (const QString& o : std::as_const(ordner))
        LeereOrdnerEntfernen(NativBytes(o));
    return e;
}

namespace {

// The file members of an ARJ or LZH archive (native path): each path as its listing gives it,
// with the bytes of its stored name; false when the archive cannot be read.
bool MitgliederLesen(const QString& archiv, QHash<QString, QByteArray>& pfade,
                     Fortschritt& fortschritt) {
    // Folder entries are skipped. Each key is the path as shown in the listing; if a path appears
    // twice, the later entry's bytes are kept.
    LsarListe liste;
    if (LsarListeLesen(archiv, liste, &fortschritt) != 0)
        return false;
    for (const LsarEintrag& m : std::as_const(liste.eintraege))
        if (!m.ordner)
            pfade.insert(MitgliedGezeigterPfad(m.name), m.nameBytes);
    return true;
}

// Only the keys are needed to compare the member sets before and after a delete.
QSet<QString> Pfade(const QHash<QString, QByteArray>& mitglieder) {
    QSet<QString> pfade;
    for (auto it = mitglieder.cbegin(); it != mitglieder.cend(); ++it)
        pfade.insert(it.key());
    return pfade;
}

// The stored form of a listed member path: "/" between folders, no leading separator.
QString GespeicherterName(const QString& pfad) {
    // Example: "\\a\\b.txt" becomes "a/b.txt" before NameFuerNativ; the character U+F07C is
    // replaced by '|'.
    QString n = pfad;
    while (n.startsWith(u'\\'))
        n.remove(0, 1);
    return NameFuerNativ(n.replace(u'\\', u'/').replace(QChar(0xF07C), u'|'));
}

} // namespace

// Deletes members on a copy of the archive, tests the copy and compares its listing with the one
// taken before. Only when they match does the copy replace the archive; gepackt then holds the
// deleted member paths.
PackErgebnis ExternLoeschen(const QString& format, const QString& einstellung,
                            const QString& archiv, const QStringList& mitglieder,
                            Fortschritt& fortschritt) {
    PackErgebnis e;
    const auto scheitern = [&e](PackErgebnis::Art art, const QString& text) {
        e.art = art;
        if (!text.isEmpty())
            e.meldungen.append(text);
        return e;
    };
    // Only ARJ and LZH archives can have members deleted here.
    if (format != u"ARJ" && format != u"LZH")
        return scheitern(PackErgebnis::Art::Abgelehnt,
                         QStringLiteral("Aus ") + format +
                             QStringLiteral("-Archiven können keine Dateien gelöscht werden: das "
                                            "Packprogramm dafür ist nicht vorhanden."));
    const PackerWahl packer = PackerFinden(format, einstellung);
    if (packer.pfad.isEmpty())
        return scheitern(PackErgebnis::Art::Abgelehnt, packer.fehler);
    QStringList weg = mitglieder;
    // Names with '*' or '?' are dropped, so the packer cannot match more members than were chosen.
    weg.removeIf([](const QString& m) { return m.contains(u'*') || m.contains(u'?'); });
    QHash<QString, QByteArray> vorher;
    if (!MitgliederLesen(archiv, vorher, fortschritt))
        return scheitern(fortschritt.abgebrochen() ? PackErgebnis::Art::Abgebrochen
                                                   : PackErgebnis::Art::Fehlgeschlagen,
                         fortschritt.abgebrochen()
                             ? QString()
                             : QStringLiteral("Das Archiv '") + archiv +
                                   QStringLiteral("' kann nicht gelesen werden."));
    // Names that are not file members in the listing are dropped. When none remain, an empty
    // success is returned and the archive is untouched.
    weg.removeIf([&vorher](const QString& m) { return !vorher.contains(m); });
    if (weg.isEmpty())
        return e;

    const auto scratch = PrivaterTempOrdner();
    const QString suffix = QFileInfo(archiv).suffix();
    const QString temp = FreierNameNeben(archiv, suffix.isEmpty() ? QString() : u'.' + suffix);
    // Unlike packing, a copy is required here, because the archive must already exist.
    if (!scratch->isValid() || NativKopieren(archiv, temp) != 0) {
        NativEntfernen(temp);
        return scheitern(PackErgebnis::Art::Fehlgeschlagen,
                         QStringLiteral("Das Archiv '") + archiv +
                             QStringLiteral("' kann nicht kopiert werden; es wurde nichts "
                                            "gelöscht."));
    }
    const auto abbrechen = [&](PackErgebnis::Art art, const QString& text) {
        TempEntfernen(temp);
        return scheitern(art, text);
    };

    // arj takes the names' bytes from a list file, jlha the Latin-1 reading of them as arguments
    // after the archive (it reads the names in the archive as Latin-1).
    QStringList argumente{QStringLiteral("d")};
    if (format == u"ARJ") {
        const QString liste = scratch->filePath(QStringLiteral("files.lst"));
        QFile datei(liste);
        if (!datei.open(QIODevice::WriteOnly))
            return abbrechen(PackErgebnis::Art::Fehlgeschlagen,
                             QStringLiteral("Die Listendatei kann nicht geschrieben werden."));
        for (const QString& m : std::as_const(weg))
            datei.write(vorher.value(m) + '\n');
        // arj reads the stored name bytes from the list file, which comes after the copy's name.
        argumente << QStringLiteral("-y") << QStringLiteral("-p1") << temp << u'!' + liste;
    } else {
        const bool jlha = QFileInfo(packer.pfad).fileName() == u"jlha";
        argumente << temp;
        for (const QString& m : std::as_const(weg))
            argumente << (jlha ? QString::fromLatin1(vorher.value(m)) : GespeicherterName(m));
    }
    fortschritt.zeile(0, QStringLiteral("Lösche Dateien aus ") + QFileInfo(archiv).fileName());
    fortschritt.zeile(1, QString());
    const WerkzeugLauf lauf = WerkzeugAusfuehrenIn(QFileInfo(archiv).absolutePath(), packer.pfad,
                                                   argumente, &fortschritt);
    // The backup is removed before any outcome is checked, so it never stays beside the copy.
    if (format == u"LZH")
        LzhSicherungEntfernen(temp);
    if (lauf.abgebrochen || fortschritt.abgebrochen())
        return abbrechen(PackErgebnis::Art::Abgebrochen, {});
    if (!lauf.ok())
        return abbrechen(PackErgebnis::Art::Fehlgeschlagen,
                         lauf.gestartet
                             ? FehlerText(QStringLiteral("Das Packprogramm '") + packer.programm +
                                              QStringLiteral("' meldet einen Fehler"),
                                          lauf)
                             : QStringLiteral("Das Packprogramm '") + packer.programm +
                                   QStringLiteral("' konnte nicht gestartet werden."));
    const QString pruefung = Pruefen(format, packer.pfad, temp, false, fortschritt);
    if (fortschritt.abgebrochen())
        return abbrechen(PackErgebnis::Art::Abgebrochen, {});
    if (!pruefung.isEmpty())
        return abbrechen(PackErgebnis::Art::Fehlgeschlagen, pruefung);
    // The packer says nothing about names it did not find; the listing does.
    QHash<QString, QByteArray> nachher;
    // Example: before {a, b, c} with b deleted expects {a, c}. A listing of {a} or {a, b, c} does
    // not match, and the copy is discarded.
    QSet<QString> erwartet = Pfade(vorher);
    for (const QString& m : std::as_const(weg))
        erwartet.remove(m);
    if (!MitgliederLesen(temp, nachher, fortschritt) || Pfade(nachher) != erwartet)
        return abbrechen(PackErgebnis::Art::Fehlgeschlagen,
                         QStringLiteral("Das Packprogramm '") + packer.programm +
                             QStringLiteral("' hat nicht genau die gewählten Dateien gelöscht; "
                                            "das Archiv bleibt, wie es war."));
    // The original is replaced only after the test and the listing comparison have both passed.
    if (::rename(NativBytes(temp).constData(), NativBytes(archiv).constData()))
        return abbrechen(PackErgebnis::Art::Fehlgeschlagen,
                         QStringLiteral("Das Archiv '") + archiv +
                             QStringLiteral("' kann nicht ersetzt werden: ") +
                             QString::fromLocal8Bit(std::strerror(errno)));
    e.gepackt = weg;
    return e;
}

namespace {

// Runs the packer in the archive's folder with the archive as the last argument. A cancel returns
// empty, the same as success.
QString ExternerBefehl(const QString& format, const QString& einstellung, const QString& archiv,
                       const QStringList& argumente, Fortschritt* fortschritt) {
    const PackerWahl packer = PackerFinden(format, einstellung);
    if (packer.pfad.isEmpty())
        return packer.fehler;
    const WerkzeugLauf lauf = WerkzeugAusfuehrenIn(QFileInfo(archiv).absolutePath(), packer.pfad,
                                                   argumente + QStringList{archiv}, fortschritt);
    if (lauf.ok() || lauf.abgebrochen)
        return {};
    return FehlerText(QStringLiteral("Das Packprogramm '") + packer.programm +
                          QStringLiteral("' meldet einen Fehler"),
                      lauf);
}

} // namespace

QString ExternReparieren(const QString& format, const QString& einstellung, const QString& archiv,
                         Fortschritt* fortschritt) {
    // arj's "r" removes the paths from the names: it is no repair.
    if (format == u"ZIP" || format == u"LZH" || format == u"ARJ")
        return QStringLiteral("Es ist nicht möglich ") + format +
               QStringLiteral("-Archive zu reparieren.");
    return ExternerBefehl(format, einstellung, archiv, {QStringLiteral("r")}, fortschritt);
}

QString ExternSfxErstellen(const QString& format, const QString& einstellung, const QString& archiv,
                           Fortschritt* fortschritt) {
    // ZIP is refused here; its self-extracting archives come only from the pack options.
    if (format == u"ZIP")
        return QStringLiteral("Um selbstextrahierende ZIP-Archive zu erstellen, müssen Sie die "
                              "Option 'SFX-Erstellen' beim erstellen eines ZIP-Archivs "
                              "aktivieren.");
    // ARJ and LZH are refused only with the default packer; with a configured one, LZH runs "s"
    // like the other formats.
    if ((format == u"ARJ" || format == u"LZH") && einstellung.trimmed().isEmpty())
        return QStringLiteral("Selbstentpackende ") + format +
               QStringLiteral("-Archive können hier nicht erstellt werden: dem Packprogramm "
                              "fehlt das Modul dafür.");
    // ARJ and JAR use "y -je"; a JAR without a setting fails in PackerFinden because it has no
    // default program.
    if (format == u"ARJ" || format == u"JAR")
        return ExternerBefehl(format, einstellung, archiv,
                              {QStringLiteral("y"), QStringLiteral("-je")}, fortschritt);
    return ExternerBefehl(format, einstellung, archiv, {QStringLiteral("s")}, fortschritt);
}
