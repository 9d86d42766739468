/*
 * Tests an archive for damage by type and reports the outcome in a TestErgebnis. ArchivTesten
 * dispatches on ArchivTypVon. ZIP runs the ZIP layer's test job and follows its report lines for
 * progress. RAR, ARJ and LZH parse lsar -t output line by line. ACE unpacks every member into a
 * private temporary folder and compares the count with its header list. Tar-like formats go
 * through LibarchivTesten. Each path sets code to a Zip error code, and sets gut only with ZipOk
 * (outside ZIP also only when at least one member was checked). TestMeldungFuer turns a result
 * into the window's text and title.
 */
#include "archives/archiv_testen.h"

#include "archives/ace_leser.h"
#include "archives/add_unzip.h"
#include "archives/archiv_eintrag.h"
#include "archives/archiv_entpacken.h"
#include "archives/libarchiv_leser.h"
#include "archives/lsar_json.h"
#include "archives/mitglied_pfad.h"
#include "archives/werkzeug_lauf.h"
#include "archives/zip_text.h"
#include "archives/zip_zeile.h"
#include "common/temp_ordner.h"
#include "platform/dateien.h"
#include "platform/fortschritt.h"
#include "platform/fremde_meldung.h"
#include "platform/native_datei.h"
#include "platform/pfade.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

TestErgebnis zipTesten(const QString& archiv, Fortschritt& f, ZipText* text) {
    TestErgebnis t;
    ZipText eigener;
    ZipText* ziel = text ? text : &eigener;
    ziel->leeren();
    // Only test-code lines drive progress; each member gets a range of 100 steps.
    const auto verbindung = QObject::connect(ziel, &ZipText::change, [&](const QString& zeile) {
        if (ZipZeileCode(zeile) != ZipCodeTesten)
            return;
        const qint64 anzahl = ZipZeileFeld(zeile, 8).toLongLong();
        f.maximum(100 * anzahl);
        f.zeile(0, ZipZeileFeld(zeile, 4).toString());
        // Example: with field 8 = 5, field 3 = 3 and field 7 = 40, the bar stands at 240 of 500.
        f.wert(100 * (ZipZeileFeld(zeile, 3).toLongLong() - 1) + ZipZeileFeld(zeile, 7).toInt());
    });
    AddUnzip z;
    z.SetWindowHandle(ziel);
    z.SetFortschritt(&f);
    z.ArchiveName(archiv);
    z.Test(-1);
    t.code = z.Run();
    // The lambda captures f by reference and may sit on the caller's ZipText, so it is
    // disconnected before f can go away.
    QObject::disconnect(verbindung);
    t.beschaedigt = z.Beschaedigt();
    t.meldungen = z.Meldungen();
    // For ZIP, gut follows the code alone; the member count plays no part.
    t.gut = t.code == ZipOk;
    return t;
}

// "name... OK." / "name... Checksum failed!" / "N passed, M failed."
TestErgebnis lsarTesten(const QString& archiv, Fortschritt& f) {
    TestErgebnis t;
    const auto nativ = NativerPfad(archiv);
    if (!nativ.ok()) {
        t.code = ZipNichtGefunden;
        t.meldungen.append(nativ.text());
        return t;
    }
    // Compiled once; a match sets bestanden and durchgefallen, which stay -1 when lsar never
    // prints its summary.
    static const QRegularExpression summe(QStringLiteral("^(\\d+) passed, (\\d+) failed\\.$"));
    const ArchivTyp typ = ArchivTypVon(archiv);
    // Only ARJ and LZH names go through LsarDosNameDeuten; RAR names are shown as lsar prints
    // them.
    const bool dosNamen = typ == ArchivTyp::Arj || typ == ArchivTyp::Lzh;
    int bestanden = -1, durchgefallen = -1;
    const WerkzeugPfad werkzeugPfad(nativ.wert);
    const WerkzeugLauf lauf = WerkzeugAusfuehren(
        QStringLiteral("lsar"), {"-t", "-nr", "-e", "cp437", werkzeugPfad.pfad()}, &f, {},
        [&](const QByteArray& roh) {
            QString zeile = QString::fromUtf8(roh);
            while (zeile.endsWith(u'\r') || zeile.endsWith(u'\n'))
                zeile.chop(1);
            const auto m = summe.match(zeile.trimmed());
            if (m.hasMatch()) {
                bestanden = m.captured(1).toInt();
                durchgefallen = m.captured(2).toInt();
                return;
            }
            // The verdict follows the last "... ", so "a... b.txt... OK." yields the name "a...
            // b.txt" and the verdict "OK.".
            const qsizetype punkte = zeile.lastIndexOf(QStringLiteral("... "));
            if (punkte < 0)
                return;
            const QString gelesen = zeile.left(punkte);
            const QString name =
                MitgliedAnzeigePfad(dosNamen ? LsarDosNameDeuten(gelesen) : gelesen);
            const QString urteil = zeile.mid(punkte + 4).trimmed();
            f.zeile(0, name);
            // Folders carry no verdict and count as passed.
            if (urteil == u"OK." || urteil.isEmpty())
                ++t.geprueft;
            else
                t.beschaedigt.append(name);
        });
    if (!lauf.gefunden) {
        t.code = ZipNichtUnterstuetzt;
        t.meldungen.append(MeldungWerkzeugFehlt(QStringLiteral("lsar"), QStringLiteral("unar")));
        return t;
    }
    // A cancel is checked before the counts, so a cut-off run is never judged as damaged or
    // failed.
    if (lauf.abgebrochen) {
        t.code = ZipAbgebrochen;
        return t;
    }
    // Damage comes first: a failed member line or a nonzero failed count gives ZipFormatFehler
    // even when the exit status was also bad. Without a summary, or after a failed run, the
    // archive counts as not checked.
    if (!t.beschaedigt.isEmpty() || durchgefallen > 0) {
        t.code = ZipFormatFehler;
    } else if (bestanden < 0 || !lauf.ok()) {
        t.code = ZipSchwererFehler;
        t.meldungen.append(
            FremdeMeldungMitDetail(QStringLiteral("Das Archiv konnte nicht geprüft werden"),
                                   QString::fromUtf8(lauf.ausgabe + lauf.fehlerAusgabe)));
    } else if (bestanden == 0) {
        t.code = ZipKeineDateien;
    }
    // Every passed member must also appear as a line. With "3 passed, 0 failed" but only two OK
    // lines, geprueft is 2, gut is false and the code becomes ZipSchwererFehler.
    t.gut = t.code == ZipOk && bestanden > 0 && bestanden == t.geprueft;
    if (t.code == ZipOk && !t.gut)
        t.code = ZipSchwererFehler;
    return t;
}

TestErgebnis aceTesten(const QString& archiv, Fortschritt& f) {
    // Every member is unpacked into a private folder and checked there; nothing of it stays.
    TestErgebnis t;
    const auto ordner = PrivaterTempOrdner();
    if (!ordner->isValid()) {
        t.code = ZipSchwererFehler;
        t.meldungen.append(QStringLiteral("Es kann kein temporärer Ordner angelegt werden."));
        return t;
    }
    const auto nativ = NativerPfad(archiv);
    NativeDatei datei(nativ.wert);
    if (!nativ.ok() || !datei.open(QIODevice::ReadOnly)) {
        t.code = ZipNichtGefunden;
        return t;
    }
    // The header list serves only to count file members, which the number unpacked must match.
    const AceVerzeichnis v = AceVerzeichnisLesen(datei);
    if (!v.ok) {
        t.code = ZipSchwererFehler;
        t.meldungen.append(v.fehler);
        return t;
    }
    EntpackAuftrag a;
    a.archiv = archiv;
    a.ziel = ordner->path();
    a.maske = QStringLiteral("*.*");
    a.struktur = EntpackStruktur::GanzerPfad;
    a.attributeSetzen = false;
    const EntpackErgebnis e = ArchivEntpacken(a, f);
    t.code = e.code;
    t.geprueft = int(e.entpackt.size());
    t.meldungen = e.meldungen;
    int dateien = 0;
    for (const AceMitglied& m : v.mitglieder)
        if (!m.ordner)
            ++dateien;
    // Example: the headers list 4 files but 3 are unpacked with ZipOk. Then gut is false and the
    // code becomes ZipSchwererFehler. An archive of folders only gives ZipKeineDateien.
    t.gut = e.code == ZipOk && t.geprueft == dateien && dateien > 0;
    if (e.code == ZipOk && !t.gut)
        t.code = dateien == 0 ? ZipKeineDateien : ZipSchwererFehler;
    return t;
}

// Every member read to its end, then the compressed stream around them checked to its end.
TestErgebnis tarTesten(const QString& archiv, Fortschritt& f) {
    TestErgebnis t;
    const auto nativ = NativerPfad(archiv);
    if (!nativ.ok() || !DateiVorhanden(nativ.wert)) {
        t.code = ZipNichtGefunden;
        t.meldungen.append(QStringLiteral("Die Datei '") + archiv +
                           QStringLiteral("' wurde nicht gefunden."));
        return t;
    }
    // The return value describes the damage found, empty when there is none; the members checked
    // are counted straight into t.geprueft.
    const QString schaden = LibarchivTesten(nativ.wert, &f, &t.geprueft);
    // A cancel is checked first, so a read cut short is not reported as damage.
    if (f.abgebrochen()) {
        t.code = ZipAbgebrochen;
        return t;
    }
    if (!schaden.isEmpty()) {
        t.code = ZipFormatFehler;
        t.meldungen.append(schaden);
        return t;
    }
    t.code = t.geprueft == 0 ? ZipKeineDateien : ZipOk;
    t.gut = t.code == ZipOk;
    return t;
}

} // namespace

TestErgebnis ArchivTesten(const QString& archiv, Fortschritt& fortschritt, ZipText* text) {
    switch (ArchivTypVon(archiv)) {
    case ArchivTyp::Zip:
        return zipTesten(archiv, fortschritt, text);
    case ArchivTyp::Rar:
    case ArchivTyp::Arj:
    case ArchivTyp::Lzh:
        return lsarTesten(archiv, fortschritt);
    case ArchivTyp::Ace:
        return aceTesten(archiv, fortschritt);
    case ArchivTyp::Tar:
    case ArchivTyp::SiebenZip:
    case ArchivTyp::Komprimiert:
        return tarTesten(archiv, fortschritt);
    // UUE has no test and falls through with unknown types to the not-supported result.
    case ArchivTyp::Uue:
    case ArchivTyp::Keiner:
        break;
    }
    TestErgebnis t;
    t.code = ZipNichtUnterstuetzt;
    t.meldungen.append(QStringLiteral("Dieses Archiv kann nicht getestet werden."));
    return t;
}

TestMeldung TestMeldungFuer(const QString& archiv, const TestErgebnis& t) {
    if (t.gut || t.code == ZipAbgebrochen)
        return {};
    // Every non-ZIP failure shares one message; the code-based texts below apply to ZIP only.
    if (ArchivTypVon(archiv) != ArchivTyp::Zip)
        return {QStringLiteral("Beim Testen des Archivs ist ein Fehler aufgetreten."),
                QStringLiteral("Fehler - Archiv fehlerhaft")};
    switch (t.code) {
    case ZipWarnung:
    case ZipFormatFehler:
    case ZipSchwererFehler:
    // A missing file gets the same message as a damaged archive.
    case ZipNichtGefunden:
        return {QStringLiteral("Die Datei bzw. das Archiv ist beschädigt oder die Datei ist kein "
                               "Zip-Archiv."),
                QStringLiteral("Fehler - Archiv ist beschädigt")};
    case ZipKeinSpeicher:
        return {QStringLiteral("Nicht genügend Speicher vorhanden."),
                QStringLiteral("Fehler - Zuwenig Speicher")};
    case ZipKeineDateien:
        return {QStringLiteral("Es wurden keine Dateien zum überprüfen gefunden. Womöglich ist "
                               "das Zip-Archiv leer."),
                QStringLiteral("Fehler - Keine Dateien gefunden")};
    case ZipDatentraegerVoll:
        return {QStringLiteral("Nicht genügend Speicherplatz vorhanden. Der Datenträger ist voll."),
                QStringLiteral("Fehler - Zuwenig Speicherplatz")};
    // Any other code, including ZipOk with gut false, gets the unknown-error text.
    default:
        return {QStringLiteral("Beim Testen des Archivs ist ein unbekannter Fehler aufgetreten."),
                QStringLiteral("Fehler - Unbekannter Fehler")};
    }
}
