#include "fileops/kopieren_dialog.h"

#include "oberflaeche/datei_stapel_fenster.h"

#include <QDir>
#include <QFileInfo>

namespace {

// True when t names an existing file, or is a pattern that matches one.
bool ZaehltAlsDatei(const QString& t, const QString& nativ) {
    const QFileInfo info(nativ);
    if (t.contains(QLatin1Char('*')) || t.contains(QLatin1Char('?'))) {
        const QDir ordner = info.dir();
        return !ordner.entryList({info.fileName()}, QDir::Files | QDir::Hidden | QDir::System)
                    .isEmpty();
    }
    return (info.exists() || info.isSymLink()) && !info.isDir();
}

// Every entry of a folder (names beginning with "." too), as native paths.
QStringList OrdnerInhalt(const QString& ordner) {
    QStringList inhalt;
    const QDir dir(ordner);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        inhalt.append(dir.filePath(name));
    return inhalt;
}

bool Innerhalb(const QString& ordner, const QString& pfad) {
    const QString o = QDir::cleanPath(ordner);
    const QString p = QDir::cleanPath(pfad);
    return p == o || p.startsWith(o == QLatin1String("/") ? o : o + QLatin1Char('/'));
}

} // namespace

KopierenDialog::KopierenDialog(BefehlsFenster& form) : ZielDialog(form, Art::Kopieren) {}

void KopierenDialog::starten() {
    QString t, nativ;
    if (!zielVorbereiten(t, nativ))
        return;
    // Whether the target names an existing file (or a pattern matching one).
    const bool datei = ZaehltAlsDatei(t, nativ);
    // Out of an archive, into an archive or into a ".uue" file: the progress window's jobs.
    if (archivArtUebergeben(t, datei))
        return;

    // A plain copy.
    QStringList quellen = quellenNativ();
    if (quellen.isEmpty()) {
        abbrechen();
        return;
    }
    const bool einOrdner = auswahl().ordner == 1 && auswahl().dateien == 0;
    if (einOrdner && !QFileInfo(nativ).isDir() && !Innerhalb(quellen.first(), nativ)) {
        // One folder to a new target: the target becomes the copy of that folder.
        if (!OrdnerMitEbenenAnlegen(nativ)) {
            ordnerFehlerMelden(t);
            abbrechen();
            return;
        }
        StapelAuftrag auftrag;
        auftrag.art = StapelArt::Kopieren;
        auftrag.quellen = OrdnerInhalt(quellen.first());
        auftrag.ziel = nativ;
        if (!auftrag.quellen.isEmpty())
            DateiStapelAusfuehren(auftrag, elternFenster());
        abschliessen();
        return;
    }
    // The free-space check before anything is created, so a cancel leaves no new folder behind.
    if (!platzPruefenWennGewuenscht(t)) {
        abbrechen();
        return;
    }
    if (auswahl().dateien > 1 && !einOrdner && !OrdnerMitEbenenAnlegen(nativ)) {
        ordnerFehlerMelden(t);
        abbrechen();
        return;
    }
    // Everything else: the items into the target folder.
    StapelAuftrag auftrag;
    auftrag.art = StapelArt::Kopieren;
    auftrag.quellen = quellen;
    auftrag.ziel = nativ;
    DateiStapelAusfuehren(auftrag, elternFenster());
    abschliessen();
}
