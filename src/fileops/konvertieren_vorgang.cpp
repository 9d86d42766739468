/*
 * Runs a conversion request inside the progress window: vorbereiten refuses an empty file list,
 * laufen turns the request into a KonvertierAuftrag and marks the request cancelled when the
 * conversion was stopped.
 */
#include "fileops/konvertieren_vorgang.h"

#include "convert/dateien_konvertieren.h"
#include "fileops/operation_request.h"
#include "oberflaeche/datei_stapel_fenster.h"

bool KonvertierenVorgang::vorbereiten(VorgangFenster& fenster) {
    return !fenster.anfrage().operationFileList.isEmpty();
}

void KonvertierenVorgang::laufen(VorgangFenster& fenster, Fortschritt& fortschritt) {
    OperationRequest& a = fenster.anfrage();
    KonvertierAuftrag auftrag;
    for (const OperationEintrag& e : a.operationFileList)
        auftrag.quellen.append(e.pfad);
    auftrag.ziel = a.target;
    // Format 1 is the dialog's JPG entry; any other value gives BMP.
    auftrag.format = a.bild.format == 1 ? GrafikFormat::Jpg : GrafikFormat::Bmp;
    auftrag.qualitaet = a.bild.qualitaet;
    DialogRueckfragen rueckfragen(fenster.fenster());
    if (DateienKonvertieren(auftrag, fortschritt, rueckfragen).abgebrochen)
        a.cancelled = true;
}
