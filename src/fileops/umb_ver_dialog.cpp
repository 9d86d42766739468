#include "fileops/umb_ver_dialog.h"

#include "oberflaeche/datei_stapel_fenster.h"
#include "platform/pfade.h"

#include <QFileInfo>

UmbVerDialog::UmbVerDialog(BefehlsFenster& form) : ZielDialog(form, Art::UmbVer) {}

void UmbVerDialog::starten() {
    QString t, nativ;
    if (!zielVorbereiten(t, nativ))
        return;
    // A file target is an existing file named without "*"; everything else is a folder.
    const QFileInfo info(nativ);
    const bool datei =
        !t.contains(QLatin1Char('*')) && (info.exists() || info.isSymLink()) && !info.isDir();
    if (archivArtUebergeben(t, datei))
        return;

    // A plain move or rename; the engine makes a new folder for several items itself.
    const QStringList quellen = quellenNativ();
    if (quellen.isEmpty()) {
        abbrechen();
        return;
    }
    if (!platzPruefenWennGewuenscht(t)) {
        abbrechen();
        return;
    }
    StapelAuftrag auftrag;
    auftrag.art = StapelArt::Verschieben;
    auftrag.quellen = quellen;
    auftrag.ziel = nativ;
    DateiStapelAusfuehren(auftrag, elternFenster());
    abschliessen();
}
