/*
 * Packing through a packer program or the archive layer. PackKompression reads the compression
 * level from the settings. vorbereiten() refuses a format that cannot be packed or a packer that
 * cannot be found, and reads the level once. laufen() copies the request, the level and the path
 * naming given at construction into a PackAuftrag and hands it to ExternPacken.
 */
#include "fileops/extern_packen_vorgang.h"

#include "archives/libarchiv_packen.h"
#include "archives/packer_treiber.h"
#include "common/registry.h"
#include "fileops/operation_request.h"
#include "oberflaeche/meldung.h"
#include "shell/einstellungs_schluessel.h"

#include <algorithm>

int PackKompression() {
    // Clamped to 0..3: a stored 7 gives 3, a stored -1 gives 0.
    return std::clamp(int(RegLongLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(PackerSchluessel),
                                       QStringLiteral("CompressLevel"))),
                      0, 3);
}

bool ExternPackenVorgang::vorbereiten(VorgangFenster& fenster) {
    const OperationRequest& a = fenster.anfrage();
    static const QStringList formate{QStringLiteral("ACE"), QStringLiteral("ARJ"),
                                     QStringLiteral("JAR"), QStringLiteral("LZH"),
                                     QStringLiteral("RAR")};
    QString meldung;
    // Tarballs and 7z are written by the archive layer itself, without a packer program.
    const bool eigenes = IstLibarchivPackFormat(a.archiveType);
    // A format neither in the list nor written by the archive layer is refused. Otherwise a packer
    // program is looked up, and when one is needed but has no path its own error text is shown.
    if (!formate.contains(a.archiveType) && !eigenes)
        meldung = QStringLiteral("Das Format '") + a.archiveType +
                  QStringLiteral("' kann nicht gepackt werden.");
    else if (const PackerWahl w = PackerFinden(a.archiveType, PackerEinstellung(a.archiveType));
             !eigenes && w.pfad.isEmpty())
        meldung = w.fehler;
    if (!meldung.isEmpty()) {
        MeldungZeigen(meldung, QStringLiteral("Parvane - Komprimieren"), MeldungSymbol::Ausruf,
                      MeldungSchalter::Ok, MeldungStandard::Erster, fenster.fenster());
        return false;
    }
    // Read once here and used by laufen().
    m_kompression = PackKompression();
    return true;
}

void ExternPackenVorgang::laufen(VorgangFenster& fenster, Fortschritt& fortschritt) {
    OperationRequest& a = fenster.anfrage();
    PackAuftrag auftrag;
    auftrag.format = a.archiveType;
    auftrag.packer = PackerEinstellung(a.archiveType);
    auftrag.archiv = a.target;
    for (const OperationEintrag& e : a.operationFileList)
        auftrag.items.append(e.pfad);
    auftrag.stufe = m_kompression;
    auftrag.unterOrdner = a.packen.unterOrdner;
    // The member paths of a ZIP job of the same selection.
    auftrag.pfadeSpeichern = m_pfade.pfadeSpeichern;
    auftrag.basis = m_pfade.basis;
    auftrag.verschieben = VorgangVerschiebt(a.art);
    auftrag.sfx = a.packen.sfx;
    auftrag.volumenText = a.packen.volumenText;
    auftrag.kommentar = a.packen.kommentar;
    const PackErgebnis e = ExternPacken(auftrag, fortschritt);
    // A failure marks the request cancelled; a user's cancel shows no messages.
    if (!e.ok())
        a.cancelled = true;
    if (e.art != PackErgebnis::Art::Abgebrochen)
        VorgangMeldungenZeigen(e.meldungen, QStringLiteral("Fehler - Komprimieren"),
                               fenster.fenster());
}
