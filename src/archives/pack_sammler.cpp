/*
 * Collects the files and folders of a packing job into a list of PackDatei, each with the folder
 * the packer runs in and the path relative to that folder. sammeln resolves each job item, reads
 * folders recursively in byte order and takes files, skipping the archive itself and any path it
 * has seen before. The messages it produces are kept in meldungen. PackenBeginnen runs the
 * collector, turns its outcome into a rejected or cancelled result, and passes the list on when it
 * is not empty.
 */
#include "archives/pack_sammler.h"

#include "archives/libarchiv_packen.h"
#include "platform/fortschritt.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/stapel_pfade.h"

#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

// Separate folder entries are made only when paths are stored and the format is ARJ, LZH or one
// that libarchive packs. Links are kept as links only for libarchive formats.
PackSammler::PackSammler(const PackAuftrag& auftrag, const QString& archivNativ,
                         Fortschritt& fortschritt)
    : m_auftrag(auftrag), m_archiv(QFileInfo(archivNativ).absoluteFilePath()),
      m_fortschritt(fortschritt),
      m_ordnerMitglieder(auftrag.pfadeSpeichern &&
                         (auftrag.format == u"ARJ" || auftrag.format == u"LZH" ||
                          IstLibarchivPackFormat(auftrag.format))),
      m_verknuepfungen(IstLibarchivPackFormat(auftrag.format)) {
    // The base gets a trailing "/" so that "/home/a" is not taken as the prefix of "/home/ab/x".
    if (const auto b = NativerPfad(auftrag.basis); !auftrag.basis.isEmpty() && b.ok()) {
        m_basis = QFileInfo(b.wert).absoluteFilePath();
        if (!m_basis.endsWith(u'/'))
            m_basis += u'/';
    }
}

bool PackSammler::sammeln() {
    for (const QString& item : m_auftrag.items) {
        // A leading ":" marks a folder item.
        const bool ordner = item.startsWith(u':');
        const QString pfad = ordner ? item.mid(1) : item;
        const auto aufgeloest = PfadAufloesen(pfad);
        if (!aufgeloest.ok()) {
            meldungen.append(QStringLiteral("'") + pfad + QStringLiteral("': ") +
                             aufgeloest.text());
            return false;
        }
        QString wurzel = QStringLiteral("/");
        // The root stays "/" when the item's drive has no native root.
        if (const auto w = NativerPfad(QString(aufgeloest.wert.laufwerk()) + QStringLiteral(":\\"));
            w.ok())
            wurzel = w.wert;
        if (!wurzel.endsWith(u'/'))
            wurzel += u'/';
        const QString nativ = aufgeloest.wert.nativ();
        struct stat st;
        if (ordner) {
            // A failed folder read stops the whole collection; its message has already been
            // recorded.
            if (!ordnerLesen(nativ, wurzel))
                return false;
        } else {
            // lstat does not follow the link, so the item is marked as a link only when it is one
            // itself and the format can keep links.
            dateiNehmen(nativ, wurzel,
                        m_verknuepfungen && ::lstat(NativBytes(nativ).constData(), &st) == 0 &&
                            S_ISLNK(st.st_mode));
        }
        if (m_fortschritt.abgebrochen())
            return false;
    }
    return true;
}

// Where the packer runs for a path: the base folder when the path lies below it, else the
// drive's root.
void PackSammler::ort(const QString& nativ, const QString& wurzel, PackDatei& d) const {
    // Example: with base "/data/", the path "/data/x/y.txt" runs in "/data/" with the relative
    // path "x/y.txt".
    if (!m_basis.isEmpty() && nativ.startsWith(m_basis)) {
        d.arbeitsOrdner = m_basis;
        d.relativ = nativ.mid(m_basis.size());
        return;
    }
    d.arbeitsOrdner = wurzel;
    // A path outside the root keeps its full form.
    d.relativ = nativ.startsWith(wurzel) ? nativ.mid(wurzel.size()) : nativ;
}

void PackSammler::ordnerNehmen(const QString& nativ, const QString& wurzel) {
    PackDatei d;
    d.nativ = QFileInfo(nativ).absoluteFilePath();
    d.ordner = true;
    ort(d.nativ, wurzel, d);
    // An empty relative path is the base or the root itself, which gets no entry. The key ends in
    // "/", so a folder and a file with the same path are kept apart.
    if (d.relativ.isEmpty() || d.relativ.startsWith(u'/') || d.relativ.contains(u'\n') ||
        d.relativ.contains(u'\r') || m_gesehen.contains(d.nativ + u'/'))
        return;
    m_gesehen.insert(d.nativ + u'/');
    dateien.append(d);
}

void PackSammler::dateiNehmen(const QString& nativ, const QString& wurzel, bool verknuepfung) {
    const QFileInfo info(nativ);
    // The target never packs itself, nor does a name twice.
    if (info.absoluteFilePath() == m_archiv || m_gesehen.contains(info.absoluteFilePath()))
        return;
    // A name with a line break is left out, and a message says so.
    if (info.fileName().contains(u'\n') || info.fileName().contains(u'\r')) {
        meldungen.append(QStringLiteral("Der Name '") +
                         QString(info.fileName()).replace(u'\n', u' ') +
                         QStringLiteral("' enthält einen Zeilenumbruch; die Datei wurde "
                                        "ausgelassen."));
        return;
    }
    m_gesehen.insert(info.absoluteFilePath());
    PackDatei d;
    d.nativ = info.absoluteFilePath();
    d.verknuepfung = verknuepfung;
    // ARJ and JAR run in the base folder even without paths (they drop the paths themselves).
    if (m_auftrag.pfadeSpeichern || m_auftrag.format == u"ARJ" || m_auftrag.format == u"JAR") {
        ort(d.nativ, wurzel, d);
    } else {
        // LZH keeps the path it is given: without paths it runs in the file's folder.
        d.arbeitsOrdner = info.absolutePath();
        d.relativ = info.fileName();
    }
    dateien.append(d);
}

bool PackSammler::ordnerLesen(const QString& nativ, const QString& wurzel) {
    // The names as the bytes the folder holds, sorted by them.
    std::vector<EintragMitStat> eintraege;
    // A folder that cannot be read would silently make the archive smaller.
    if (EintraegeMitStatLesen(NativBytes(nativ), eintraege) != 0) {
        meldungen.append(QStringLiteral("Der Ordner '") + anzeige(nativ) +
                         QStringLiteral("' kann nicht gelesen werden; es wurde nichts "
                                        "gepackt."));
        return false;
    }
    if (m_ordnerMitglieder)
        ordnerNehmen(nativ, wurzel);
    // Sorting by the raw name bytes gives an order that does not depend on the locale.
    std::sort(eintraege.begin(), eintraege.end(),
              [](const EintragMitStat& a, const EintragMitStat& b) { return a.name < b.name; });
    const QString vor = nativ.endsWith(u'/') ? nativ : nativ + u'/';
    for (const EintragMitStat& e : eintraege) {
        if (m_fortschritt.abgebrochen())
            return false;
        const QString pfad = vor + NativText(e.name);
        if (S_ISDIR(e.st.st_mode)) {
            // Subfolders are entered only when the job asks for them, and a failure inside one
            // aborts everything.
            if (m_auftrag.unterOrdner && !ordnerLesen(pfad, wurzel))
                return false;
        } else if (m_verknuepfungen && S_ISLNK(e.st.st_mode)) {
            dateiNehmen(pfad, wurzel, true);
        } else if (S_ISREG(e.st.st_mode) || (S_ISLNK(e.st.st_mode) && IstNativeDatei(pfad))) {
            dateiNehmen(pfad, wurzel);
        }
    }
    return true;
}

QString PackSammler::anzeige(const QString& nativ) {
    // Falls back to the native path when it has no Windows form.
    const auto w = WindowsPfad(nativ);
    return w.ok() ? w.wert : nativ;
}

std::optional<PackBeginn> PackenBeginnen(const PackAuftrag& auftrag, Fortschritt& fortschritt,
                                         PackErgebnis& e) {
    const auto ablehnen = [&e](const QString& text) {
        e.art = PackErgebnis::Art::Abgelehnt;
        e.meldungen.append(text);
        // The lambda yields nullopt, so the caller can return its result directly.
        return std::nullopt;
    };
    const auto archivNativ = NativerPfad(auftrag.archiv, true);
    if (!archivNativ.ok())
        return ablehnen(QStringLiteral("'") + auftrag.archiv + QStringLiteral("': ") +
                        archivNativ.text());
    PackBeginn beginn;
    beginn.archiv = QFileInfo(archivNativ.wert).absoluteFilePath();
    fortschritt.zeile(0, QStringLiteral("Komprimiere Dateien mit ") + auftrag.format +
                             QStringLiteral(". Bitte warten..."));
    fortschritt.zeile(1, QString());

    PackSammler sammler(auftrag, beginn.archiv, fortschritt);
    const bool gesammelt = sammler.sammeln();
    // The messages are passed on in every outcome, including cancellation.
    e.meldungen = sammler.meldungen;
    // Cancellation is checked before the collector's result, so a cancelled run is never reported
    // as rejected.
    if (fortschritt.abgebrochen()) {
        e.art = PackErgebnis::Art::Abgebrochen;
        return std::nullopt;
    }
    if (!gesammelt) {
        e.art = PackErgebnis::Art::Abgelehnt;
        return std::nullopt;
    }
    // An empty list, such as one from folders that hold no files, is refused with a message.
    if (sammler.dateien.isEmpty())
        return ablehnen(QStringLiteral("Es wurden keine Dateien zum Komprimieren gefunden."));
    beginn.dateien = std::move(sammler.dateien);
    return beginn;
}
