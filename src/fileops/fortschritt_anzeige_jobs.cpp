// The jobs of the progress window, run once on its first activation.

#include "archives/add_unzip.h"
#include "archives/add_zip.h"
#include "archives/archiv_eintrag.h"
#include "archives/archiv_entpacken.h"
#include "archives/archiv_leser.h"
#include "archives/kodierer.h"
#include "archives/packer_treiber.h"
#include "archives/werkzeug_lauf.h"
#include "archives/zip_text.h"
#include "archives/zip_zeile.h"
#include "common/registry.h"
#include "common/temp_ordner.h"
#include "common/textformate.h"
#include "convert/dateien_konvertieren.h"
#include "fileops/fortschritt_anzeige.h"
#include "fileops/operation_request.h"
#include "oberflaeche/datei_stapel_fenster.h"
#include "oberflaeche/meldung.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "shell/einstellungs_schluessel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The title of an extraction's messages by what went wrong.
QString EntpackTitel(int code) {
    // Any code not listed here gets the general decompression title.
    switch (code) {
    case ZipDatentraegerVoll:
        return QStringLiteral("Fehler - Datenträger voll");
    case ZipFormatFehler:
    case ZipSchwererFehler:
    case ZipUnerwartetesEnde:
        return QStringLiteral("Fehler - Archivfehler");
    case ZipNichtUnterstuetzt:
        return QStringLiteral("Fehler - Nicht unterstützt");
    default:
        return QStringLiteral("Fehler - Dekomprimieren");
    }
}

// At most this many lines of messages in one box; the rest is counted.
constexpr int MeldungenHoechstens = 15;

} // namespace

// Shows all messages in one critical box, cut to MeldungenHoechstens lines: with 18 messages the
// box lists 15 and then "... und 3 weitere Meldungen.". An empty list shows nothing, so callers
// pass their lists unchecked.
void FortSchrittAnzeige::meldungenZeigen(const QStringList& meldungen, const QString& titel) {
    if (meldungen.isEmpty())
        return;
    QStringList gezeigt = meldungen.mid(0, MeldungenHoechstens);
    if (meldungen.size() > MeldungenHoechstens)
        gezeigt.append(QStringLiteral("... und %1 weitere Meldungen.")
                           .arg(meldungen.size() - MeldungenHoechstens));
    MeldungZeigen(gezeigt.join(u'\n'), titel, MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                  MeldungStandard::Erster, this);
}

// Dispatches on m_job, which one of the Vorbereiten methods set; Job::Keiner does nothing. Several
// job kinds share one runner, and that runner tells them apart by m_job again.
void FortSchrittAnzeige::ausfuehren() {
    switch (m_job) {
    case Job::Keiner:
        break;
    case Job::Entpacken:
        entpackenLaufen();
        break;
    case Job::EntpackenUmbVer:
        // Only what was unpacked completely and checked leaves the archive: a member that stayed
        // out (a file not to be replaced, a refused path) stays in it.
        if (entpackenLaufen() && !m_anfrage.cancelled && !m_entpackt.isEmpty()) {
            // ZIP members go through zipLoeschenLaufen, which for this job removes exactly
            // m_entpackt. For other types, m_entpackt is passed to the external packer as the
            // exact member list.
            if (ArchivTypVon(m_anfrage.source) == ArchivTyp::Zip)
                zipLoeschenLaufen();
            else
                arjLoeschenLaufen(&m_entpackt);
        }
        break;
    case Job::ZipLoeschen:
        zipLoeschenLaufen();
        break;
    case Job::ArjLoeschen:
        arjLoeschenLaufen();
        break;
    case Job::ZipPacken:
        zipPackenLaufen();
        break;
    case Job::ExternPacken:
        externPackenLaufen();
        break;
    case Job::UuKodieren:
    case Job::UuDekodieren:
    case Job::B64Kodieren:
    case Job::B64Dekodieren:
        kodierenLaufen();
        break;
    case Job::Konvertieren:
        konvertierenLaufen();
        break;
    case Job::Trennen:
    case Job::Zusammen:
        trennenLaufen();
        break;
    case Job::Registry:
        registryLaufen();
        break;
    case Job::Attribute:
        attributeLaufen();
        break;
    case Job::Angleichen:
        angleichenLaufen();
        break;
    }
}

bool FortSchrittAnzeige::entpackenLaufen() {
    OperationRequest& a = m_anfrage;
    // ZIP and the other types differ in folder handling, in how progress is reported, and in which
    // ArchivEntpacken overload runs.
    const bool zip = ArchivTypVon(a.source) == ArchivTyp::Zip;
    // A target that is not there yet is made with every folder above it.
    if (const auto ziel = NativerPfad(a.target); ziel.ok() && !QDir(ziel.wert).exists())
        QDir().mkpath(ziel.wert);

    // The request is turned into an EntpackAuftrag; the items are the member paths as the request
    // lists them.
    EntpackAuftrag auftrag;
    auftrag.archiv = a.source;
    auftrag.ziel = a.target;
    for (const OperationEintrag& e : a.operationFileList)
        auftrag.items.append(e.pfad);
    auftrag.maske = a.includeMaske;
    auftrag.innererOrdner = a.innererOrdner;
    // ZIP either recreates each member's full stored path or puts every file directly into the
    // target.
    if (zip)
        auftrag.struktur =
            a.ordnerWiederherstellen ? EntpackStruktur::GanzerPfad : EntpackStruktur::Flach;
    else
        // The other types keep the stored folders in any case; restoring folders counts them
        // from the folder the pane showed.
        auftrag.struktur = a.ordnerWiederherstellen && !a.innererOrdner.isEmpty()
                               ? EntpackStruktur::AbInneremOrdner
                               : EntpackStruktur::GanzerPfad;
    // Existing files are asked about one at a time through frage.
    auftrag.ueberschreiben = Ueberschreiben::Fragen;
    auftrag.frage = [this](const QString& nativ) {
        const auto antwort = MeldungZeigen(
            QStringLiteral("Die Datei '") + nativ.section(u'/', -1) +
                QStringLiteral("' existiert bereits. Soll diese Datei überschrieben werden."),
            QStringLiteral("Parvane - Überschreiben"), MeldungSymbol::Frage,
            MeldungSchalter::JaNeinAbbrechen, MeldungStandard::Erster, this);
        if (antwort == MeldungAntwort::Abbrechen)
            abbrechen();
        // Only Ja overwrites. Nein and Abbrechen both skip this file, and Abbrechen has already
        // called abbrechen() so the running job stops.
        return antwort == MeldungAntwort::Ja;
    };

    EntpackErgebnis ergebnis;
    // ZIP extraction reports through a NurAbbruch built on this window, with m_zipText for its
    // output. The other types report to the window itself.
    if (zip) {
        NurAbbruch nurAbbruch(*this);
        ergebnis = ArchivEntpacken(auftrag, nurAbbruch, m_zipText);
    } else {
        ergebnis = ArchivEntpacken(auftrag, *this);
    }
    // m_entpackt is kept for ausfuehren: after a move it names what may be deleted from the
    // archive.
    m_entpackt = ergebnis.entpackt;
    // Any code but ZipOk marks the request cancelled. A user abort shows no messages.
    if (ergebnis.code != ZipOk)
        a.cancelled = true;
    if (ergebnis.code != ZipAbgebrochen)
        meldungenZeigen(ergebnis.meldungen, EntpackTitel(ergebnis.code));
    // Returns true only for ZipOk, which ausfuehren requires before it deletes moved members.
    return ergebnis.code == ZipOk;
}

bool FortSchrittAnzeige::zipLoeschenLaufen() {
    // m_zip points to this stack object only while Run() lasts, and it is cleared before z is
    // destroyed.
    AddZip z;
    m_zip = &z;
    m_zipText->leeren();
    z.SetWindowHandle(m_zipText);
    z.SetFortschritt(this);
    z.ArchiveName(m_anfrage.source);
    z.IncludeHidden(-1);
    z.IncludeSystem(-1);
    // Exact names: a member called "a*.txt" must not take "ab.txt" with it. After a move only
    // what was unpacked goes, by the names the unpacking reported (case as stored); else what
    // the pane marked (its own case; folders as ":name").
    if (m_job == Job::EntpackenUmbVer) {
        // This matches case-sensitively against the names the unpacking reported. The pane's list
        // below uses IncludeExact's default comparison.
        z.IncludeExact(m_entpackt, Qt::CaseSensitive);
    } else {
        QStringList mitglieder;
        for (const OperationEintrag& e : m_anfrage.operationFileList)
            mitglieder.append(e.pfad);
        z.IncludeExact(mitglieder);
    }
    z.Delete(-1);
    const int code = z.Run();
    m_zip = nullptr;
    // On failure the component's own messages are shown, or ZipFehlerText for the code when it
    // gave none. An abort only marks the request cancelled.
    if (code != ZipOk) {
        m_anfrage.cancelled = true;
        if (code != ZipAbgebrochen)
            meldungenZeigen(z.Meldungen().isEmpty() ? QStringList{ZipFehlerText(code)}
                                                    : z.Meldungen(),
                            QStringLiteral("Fehler - Löschen"));
    }
    return code == ZipOk;
}

// genau, when given, is the exact list of members to delete (what a move unpacked). When it is
// null, the archive is read and the pane's selection is matched against it.
bool FortSchrittAnzeige::arjLoeschenLaufen(const QStringList* genau) {
    OperationRequest& a = m_anfrage;
    const auto archiv = NativerPfad(a.source);
    if (!archiv.ok()) {
        a.cancelled = true;
        meldungenZeigen({archiv.text()}, QStringLiteral("Fehler - Löschen"));
        return false;
    }
    // The member list names every member exactly (a bare name would match in every folder, a
    // folder's mask would miss its subfolders): the archive is read and the selection applied.
    QStringList mitglieder;
    if (genau) {
        mitglieder = *genau;
    } else {
        ArchivTabelle tabelle;
        QString meldung;
        // A nonzero result means the table could not be read. If the user aborted during reading,
        // no message is shown; otherwise the reader's own text is used, or a generic one when it
        // gave none.
        if (ArjLzhArchivLesen(a.source, tabelle, false, this, &meldung) != 0) {
            a.cancelled = true;
            if (!abgebrochen())
                meldungenZeigen({meldung.isEmpty()
                                     ? QStringLiteral("Das Archiv '") +
                                           WortAnfaengeGross(NameTeil(a.source)) +
                                           QStringLiteral("' kann nicht gelesen werden.")
                                     : meldung},
                                QStringLiteral("Fehler - Löschen"));
            return false;
        }
        QStringList items;
        for (const OperationEintrag& e : a.operationFileList)
            items.append(e.pfad);
        // Each stored path is tested against the selection, so the list holds only full stored
        // paths.
        for (const ArchiveEntry& m : tabelle)
            if (MitgliedGewaehlt(m.path, items, QString()))
                mitglieder.append(m.path);
    }
    // ARJ and LZH alike: the packer deletes on a copy that replaces the archive once checked.
    const PackErgebnis e = ExternLoeschen(a.archiveType, PackerEinstellung(a.archiveType),
                                          archiv.wert, mitglieder, *this);
    // Success returns at once. Otherwise the request is cancelled, and messages are shown unless
    // the packer was aborted.
    if (e.ok())
        return true;
    a.cancelled = true;
    if (e.art != PackErgebnis::Art::Abgebrochen)
        meldungenZeigen(e.meldungen, QStringLiteral("Fehler - Löschen"));
    return false;
}

void FortSchrittAnzeige::zipPackenLaufen() {
    OperationRequest& a = m_anfrage;
    AddZip z;
    m_zip = &z;
    m_zipText->leeren();
    z.SetWindowHandle(m_zipText);
    z.SetFortschritt(this);
    z.ArchiveName(a.target);
    // m_struktur and m_relativZu come from packenVorbereiten. Relative paths are set only when
    // m_struktur is 1.
    z.SaveStructure(m_struktur);
    if (m_struktur == 1)
        z.SaveRelativeTo(m_relativZu);
    z.SetCompressionLevel(m_kompression);
    z.SaveAttributes(39);
    z.IncludeHidden(1);
    z.IncludeSystem(1);
    z.IncludeReadOnly(1);
    z.IncludeArchive(1);
    // m_zipSpecs is the '|'-separated list that packenVorbereiten built.
    z.Include(m_zipSpecs);
    z.Comment(a.kommentar);
    z.BuildSFX(a.sfx ? -1 : 0);
    // A volume size text splits the archive into volumes. SpanSizes gets the same VolumenBytes
    // value for both of its arguments.
    if (!a.volumenText.isEmpty()) {
        z.SpanSizes(VolumenBytes(a.volumenText), VolumenBytes(a.volumenText));
        z.Span(-1);
        z.SpanCreateImages(-1);
    }
    // Moving operations set Move on the packer; copying leaves it unset.
    if (VorgangVerschiebt(a.art))
        z.Move(-1);
    const int code = z.Run();
    m_zip = nullptr;
    // Failure is handled as in zipLoeschenLaufen: the request is cancelled, and the component's
    // messages or the code's text are shown unless it was an abort.
    if (code != ZipOk) {
        a.cancelled = true;
        if (code != ZipAbgebrochen)
            meldungenZeigen(z.Meldungen().isEmpty() ? QStringList{ZipFehlerText(code)}
                                                    : z.Meldungen(),
                            QStringLiteral("Fehler - Komprimieren"));
    }
}

void FortSchrittAnzeige::kodierenLaufen() {
    OperationRequest& a = m_anfrage;
    // Only the first entry is coded. Both preparations refuse an empty list, so first() has an
    // element here.
    const QString eingabe = a.operationFileList.first().pfad;
    const bool verschieben = VorgangVerschiebt(a.art);
    KodierErgebnis r;
    switch (m_job) {
    case Job::UuKodieren:
        // The UU coders take the move flag; the B64 coders below are called without it.
        r = UuKodieren(eingabe, a.target, *this, verschieben);
        break;
    case Job::UuDekodieren:
        r = UuDekodieren(eingabe, a.target, *this, verschieben);
        break;
    case Job::B64Kodieren:
    case Job::B64Dekodieren:
        // The window is drawn before the coder takes over.
        anzeigen();
        repaint();
        QCoreApplication::processEvents();
        r = m_job == Job::B64Kodieren ? B64DateiKodieren(eingabe, a.target, *this)
                                      : B64DateiDekodieren(eingabe, a.target, *this);
        break;
    default:
        return;
    }
    // Fertig fills the bar to 100 of 100. Every other outcome cancels the request, and only
    // KeinFormat and Fehlgeschlagen show a message.
    switch (r.art) {
    case KodierErgebnis::Fertig:
        maximum(100);
        wert(100);
        break;
    case KodierErgebnis::Abgebrochen:
        a.cancelled = true;
        break;
    case KodierErgebnis::KeinFormat:
        a.cancelled = true;
        // The format named in the message follows m_job: only B64Dekodieren says B64, every other
        // job says UUE.
        MeldungZeigen(QStringLiteral("Die Datei '") + WortAnfaengeGross(NameTeil(eingabe)) +
                          (m_job == Job::B64Dekodieren
                               ? QStringLiteral("' ist kein gültiges B64-Archiv.")
                               : QStringLiteral("' ist kein gültiges UUE-Archiv.")),
                      QStringLiteral("Fehler - Ungültiges Archiv"), MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, this);
        break;
    case KodierErgebnis::Fehlgeschlagen:
        a.cancelled = true;
        MeldungZeigen(r.text(),
                      m_job == Job::UuKodieren || m_job == Job::B64Kodieren
                          ? QStringLiteral("Fehler - Kodieren")
                          : QStringLiteral("Fehler - Dekodieren"),
                      MeldungSymbol::Kritisch, MeldungSchalter::Ok, MeldungStandard::Erster, this);
        break;
    }
}

void FortSchrittAnzeige::konvertierenLaufen() {
    OperationRequest& a = m_anfrage;
    KonvertierAuftrag auftrag;
    for (const OperationEintrag& e : a.operationFileList)
        auftrag.quellen.append(e.pfad);
    auftrag.ziel = a.target;
    // grafikFormat 1 selects JPEG; any other value selects BMP.
    auftrag.format = a.grafikFormat == 1 ? GrafikFormat::Jpg : GrafikFormat::Bmp;
    auftrag.qualitaet = a.grafikQualitaet;
    DialogRueckfragen rueckfragen(this);
    // Questions during conversion go through rueckfragen over this window. Only an abort is
    // recorded here.
    if (DateienKonvertieren(auftrag, *this, rueckfragen).abgebrochen)
        a.cancelled = true;
}
