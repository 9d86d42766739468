// The preparations of the progress window's jobs: what laden() does by kind before anything is
// written. Each returns false to refuse (after its message or question).

#include "archives/archiv_eintrag.h"
#include "archives/kodierer.h"
#include "archives/mitglied_pfad.h"
#include "archives/packer_treiber.h"
#include "common/registry.h"
#include "common/textformate.h"
#include "fileops/fortschritt_anzeige.h"
#include "fileops/operation_request.h"
#include "fileops/verzeichnisse_lesen.h"
#include "oberflaeche/meldung.h"
#include "platform/native_datei.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "shell/einstellungs_schluessel.h"
#include "shell/haupt_form.h"

#include <QCoreApplication>

namespace {

// Returns the text after the last dot of the file name, without the dot: "a.tar.gz" gives "gz". A
// name without a dot gives an empty string.
QString Erweiterung(const QString& pfad) {
    const QString name = NameTeil(pfad);
    const qsizetype i = name.lastIndexOf(u'.');
    return i < 0 ? QString() : name.mid(i + 1);
}

// Returns the native path, or empty when it cannot be converted; IstOrdner and IstDatei then
// answer false.
QString NativOderLeer(const QString& pfad) {
    const auto n = NativerPfad(pfad);
    return n.ok() ? n.wert : QString();
}

bool IstOrdner(const QString& pfad) {
    const QString n = NativOderLeer(pfad);
    return !n.isEmpty() && IstNativerOrdner(n);
}

bool IstDatei(const QString& pfad) {
    const QString n = NativOderLeer(pfad);
    return !n.isEmpty() && IstNativeDatei(n);
}

// Falls back to "Parvane" when no application name is set.
QString ProgrammTitel() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Parvane") : name;
}

// The name a UU file's "begin" line gives its file, reduced to a plain file name; empty when the
// first lines hold none.
QString UuName(const QString& eingabe) {
    NativeDatei datei(NativOderLeer(eingabe));
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    // At most 1000 lines are searched, each read in chunks of at most 4096, so a large file
    // without a begin line is not read to its end.
    for (int i = 0; i < 1000 && !datei.atEnd(); ++i) {
        const QByteArray zeile = datei.readLine(4096).trimmed();
        // mid(10) skips "begin " and a three-digit mode with its space, so "begin 644 bild.gif"
        // yields "bild.gif". Lines of 10 bytes or fewer are passed over.
        if (zeile.startsWith("begin ") && zeile.size() > 10)
            return ReinerDateiName(QString::fromLocal8Bit(zeile.mid(10)));
    }
    return {};
}

QString B64Name(const QString& eingabe) {
    NativeDatei datei(NativOderLeer(eingabe));
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    // Only the first 64 KiB are read to find the header and its name.
    return ReinerDateiName(B64KopfLesen(datei.read(64 * 1024)).name);
}

} // namespace

namespace {

// ARJ and LZH members can be deleted where the packer for the format is there.
bool externLoeschbar(const QString& format) {
    // Both conditions are needed: the format must be ARJ or LZH, and PackerFinden must return a
    // nonempty program path.
    return (format == u"ARJ" || format == u"LZH") &&
           !PackerFinden(format, PackerEinstellung(format)).pfad.isEmpty();
}

} // namespace

// Checks that the archive exists, then settles the request's type, inner folder, mask and folder
// handling. It selects Job::Entpacken, or Job::EntpackenUmbVer for a move.
bool FortSchrittAnzeige::entpackenVorbereiten() {
    OperationRequest& a = m_anfrage;
    if (!IstDatei(a.source)) {
        MeldungZeigen(QStringLiteral("Die Datei '") + TitelText(a.source) +
                          QStringLiteral("' wurde nicht gefunden."),
                      QStringLiteral("Parvane - Dekomprimieren"), MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, this);
        return false;
    }
    // archiveType is the upper-cased extension, so "daten.lzh" gives "LZH"; externLoeschbar
    // compares against this value.
    a.archiveType = Erweiterung(a.source).toUpper();
    // Members taken from the archive pane count their folders from the folder it shows.
    if (a.innererOrdner.isEmpty() && a.origin == OperationHerkunft::Pane && m_form) {
        const PaneState& pane = m_form->pane(m_form->aktivesFenster());
        if (pane.inArchive && pane.archivePath == a.source)
            a.innererOrdner = m_form->offenesArchiv().innererOrdner;
    }
    // Extracting everything uses the mask "*.*". Otherwise the mask is cleared and at least one
    // selected member is required.
    if (a.art == VorgangArt::AlleEntpacken) {
        a.includeMaske = QStringLiteral("*.*");
    } else {
        a.includeMaske.clear();
        if (a.operationFileList.isEmpty())
            return false;
    }
    // A plain extraction always restores folders, while other kinds keep the request's setting
    // until the move branch below.
    if (a.art == VorgangArt::Entpacken)
        a.ordnerWiederherstellen = true;
    m_job = Job::Entpacken;
    if (a.art == VorgangArt::EntpackenUmbVer) {
        if (m_form) {
            // For a move, folders are restored only when the other pane (1 and 2 swap) shows a
            // normal listing. Without a form, the request's value stays.
            const int andere = m_form->aktivesFenster() == 1 ? 2 : 1;
            a.ordnerWiederherstellen = m_form->pane(andere).mode == ModusNormal;
        }
        // A move must be able to delete what it unpacked: refused before anything is written.
        if (ArchivTypVon(a.source) != ArchivTyp::Zip && !externLoeschbar(a.archiveType)) {
            MeldungZeigen(QStringLiteral("Aus ") + a.archiveType +
                              QStringLiteral("-Archiven können keine Dateien gelöscht werden. "
                                             "Verwenden Sie \"Kopieren\", um sie zu entpacken."),
                          QStringLiteral("Parvane - Verschieben"), MeldungSymbol::Ausruf,
                          MeldungSchalter::Ok, MeldungStandard::Erster, this);
            return false;
        }
        m_job = Job::EntpackenUmbVer;
    }
    m_zielName = OrdnerAnzeigeName(a.target);
    return true;
}

// Chooses the deletion job by archive type. ZIP goes to Job::ZipLoeschen, ARJ and LZH need their
// packer, and any other type is refused with a message.
bool FortSchrittAnzeige::loeschenVorbereiten() {
    OperationRequest& a = m_anfrage;
    if (a.operationFileList.isEmpty())
        return false;
    a.archiveType = Erweiterung(a.source).toUpper();
    const ArchivTyp typ = ArchivTypVon(a.source);
    if (typ == ArchivTyp::Zip) {
        // The job deletes the marked members by their exact names.
        m_job = Job::ZipLoeschen;
        return true;
    }
    if (externLoeschbar(a.archiveType)) {
        m_job = Job::ArjLoeschen;
        return true;
    }
    MeldungZeigen(QStringLiteral("Aus ") + a.archiveType +
                      QStringLiteral("-Archiven können keine Dateien gelöscht werden: das "
                                     "Packprogramm dafür ist nicht vorhanden."),
                  QStringLiteral("Parvane - Löschen"), MeldungSymbol::Ausruf, MeldungSchalter::Ok,
                  MeldungStandard::Erster, this);
    return false;
}

bool FortSchrittAnzeige::packenVorbereiten() {
    OperationRequest& a = m_anfrage;
    // For every kind but Packen, the archive type follows the target's extension, with "zip" in
    // any case becoming "ZIP". Packen keeps the type the request brought.
    if (a.art != VorgangArt::Packen)
        a.archiveType = Erweiterung(a.target).compare(u"zip", Qt::CaseInsensitive) == 0
                            ? QStringLiteral("ZIP")
                            : Erweiterung(a.target).toUpper();
    if (a.operationFileList.isEmpty())
        return false;

    // Paths relative to the active pane's folder when it lists a folder; names only otherwise.
    // The packer programs store the same paths.
    QString paneOrdner;
    bool paneListe = true;
    if (m_form) {
        const PaneState& p = m_form->pane(m_form->aktivesFenster());
        // Only normal and tree panes count as folder listings; in any other mode only names are
        // stored.
        paneListe = p.mode == ModusNormal || p.mode == ModusBaum;
        paneOrdner = p.path;
    } else {
        const QString erster = a.operationFileList.first().pfad;
        // Without a form, the folder of the first entry is used, after removing the ':' that marks
        // a folder.
        paneOrdner = OrdnerMitWurzel(erster.startsWith(u':') ? erster.mid(1) : erster);
    }
    // Only Packen honours the request's choice about storing paths; every other kind stores them
    // whenever the pane allows it.
    if (a.art != VorgangArt::Packen)
        a.pfadeSpeichern = true;
    // m_struktur 1 stores paths relative to m_relativZu; m_struktur 0 stores names only, and
    // m_relativZu is then empty.
    m_struktur = paneListe && a.pfadeSpeichern ? 1 : 0;
    m_relativZu = m_struktur == 1 ? paneOrdner : QString();
    m_zielName = OrdnerAnzeigeName(paneOrdner);
    // Any type but ZIP is left to externPackenVorbereiten, and its answer is returned; the ZIP
    // settings below are skipped.
    if (a.archiveType != u"ZIP")
        return externPackenVorbereiten();

    const QString packer = EinstellungsPfad(PackerSchluessel);
    // The stored level is clamped to 0..3, so 7 becomes 3 and -1 becomes 0.
    m_kompression = std::clamp(
        int(RegLongLesen(HKEY_LOCAL_MACHINE, packer, QStringLiteral("CompressLevel"))), 0, 3);

    // Files as they are; a folder as its files and each subfolder below it.
    QString specs;
    for (const OperationEintrag& e : a.operationFileList) {
        // Entries without the leading ':' are files and are added unchanged.
        if (!e.pfad.startsWith(u':')) {
            specs += u'|' + e.pfad;
            continue;
        }
        QString ordner = e.pfad.mid(1);
        // Trailing backslashes are cut, but the path is never shortened below four characters:
        // "D:\Daten\" becomes "D:\Daten", while "C:\" stays as it is.
        while (ordner.size() > 3 && ordner.endsWith(u'\\'))
            ordner.chop(1);
        specs += u'|' + PfadMitBackslash(ordner) + QStringLiteral("*.*");
        // VerzeichnisseLesen receives specs and the request; a.cancelled and a.readError are
        // checked right after it returns.
        if (a.unterOrdner)
            VerzeichnisseLesen(ordner, specs, nullptr, false, a, this);
        if (a.cancelled)
            return false;
        // A folder left out would make a smaller archive without a word.
        if (a.readError) {
            MeldungZeigen(QStringLiteral("Der Ordner '") + a.readErrorPath +
                              QStringLiteral("' kann nicht gelesen werden; es wurde nichts "
                                             "gepackt."),
                          QStringLiteral("Parvane - Komprimieren"), MeldungSymbol::Kritisch,
                          MeldungSchalter::Ok, MeldungStandard::Erster, this);
            return false;
        }
    }
    // Each spec was prefixed with '|', so mid(1) drops only the first separator, leaving for
    // example "a|b".
    m_zipSpecs = specs.mid(1);
    m_job = Job::ZipPacken;
    return true;
}

// Refuses a folder, coding a file into itself, and an existing target the user will not overwrite.
// It then sets up the bar and text lines and selects the B64 or UU coding job.
bool FortSchrittAnzeige::kodierenVorbereiten(bool base64) {
    OperationRequest& a = m_anfrage;
    if (a.operationFileList.isEmpty())
        return false;
    const QString eingabe = a.operationFileList.first().pfad;
    if (eingabe.startsWith(u':')) {
        MeldungZeigen(QStringLiteral("Es ist nicht möglich ein Ordner zu kodieren. Wählen Sie "
                                     "eine Datei aus die kodiert werden soll."),
                      ProgrammTitel(), MeldungSymbol::Keins, MeldungSchalter::Ok,
                      MeldungStandard::Erster, this);
        return false;
    }
    const QString eingabeNativ = NativOderLeer(eingabe);
    const QString zielNativ = NativOderLeer(a.target);
    // The same canonical path with an existing target means input and output would be one file, so
    // the job is refused before anything is written.
    if (!eingabeNativ.isEmpty() && !zielNativ.isEmpty() &&
        NativKanonisch(eingabeNativ) == NativKanonisch(zielNativ) && NativVorhanden(zielNativ)) {
        MeldungZeigen(QStringLiteral("Die Datei '") + WortAnfaengeGross(NameTeil(eingabe)) +
                          QStringLiteral("' kann nicht in sich selbst kodiert werden."),
                      QStringLiteral("Parvane - Kodieren"), MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, this);
        return false;
    }
    // An existing target file is overwritten only after a Ja answer; the question's title differs
    // between B64 and UU.
    if (IstDatei(a.target) &&
        MeldungZeigen(QStringLiteral("Das Archiv existiert bereits. Soll es überschrieben werden?"),
                      base64 ? QStringLiteral("Kodieren - Überschreiben")
                             : QStringLiteral("Komprimieren - Überschreiben"),
                      MeldungSymbol::Frage, MeldungSchalter::JaNein, MeldungStandard::Erster,
                      this) != MeldungAntwort::Ja)
        return false;
    // The bar runs from 0 to 100; kodierenLaufen sets it to 100 when coding has finished.
    maximum(100);
    wert(0);
    zeile(0, QStringLiteral("Kodiere '") + NameTeil(eingabe) + u'\'');
    zeile(1, QStringLiteral("aus '") + OrdnerAnzeigeName(OrdnerMitWurzel(eingabe)) +
                 QStringLiteral("' nach '") + NameTeil(a.target) + u'\'');
    m_job = base64 ? Job::B64Kodieren : Job::UuKodieren;
    return true;
}

bool FortSchrittAnzeige::dekodierenVorbereiten(bool base64) {
    OperationRequest& a = m_anfrage;
    if (a.operationFileList.isEmpty())
        return false;
    QString eingabe = a.operationFileList.first().pfad;
    // The overwrite question comes before anything is set up, and a Nein refuses the job.
    if (!dekodierZielPruefen(eingabe, base64))
        return false;
    maximum(100);
    wert(0);
    zeile(0, QStringLiteral("Dekodiere '") + NameTeil(eingabe) + u'\'');
    zeile(1, QStringLiteral("aus '") + OrdnerMitWurzel(eingabe) + QStringLiteral("' nach '") +
                 NameTeil(a.target) + u'\'');
    m_job = base64 ? Job::B64Dekodieren : Job::UuDekodieren;
    return true;
}

bool FortSchrittAnzeige::dekodierZielPruefen(const QString& eingabe, bool base64) {
    // The file that will be written: the target itself, or in a target folder the name the coded
    // file gives (unknown when it gives none: the job then reports the file as unusable).
    QString ausgabe = m_anfrage.target;
    // For a folder target, the output name comes from the coded file's own header.
    if (IstOrdner(ausgabe)) {
        const QString name = base64 ? B64Name(eingabe) : UuName(eingabe);
        // With no name in the header there is nothing to ask about, so preparation goes on.
        if (name.isEmpty())
            return true;
        ausgabe = PfadMitBackslash(ausgabe) + name;
    }
    // A target that is not an existing file needs no question.
    if (!IstDatei(ausgabe))
        return true;
    return MeldungZeigen(QStringLiteral("Die Datei '") + NameTeil(ausgabe) +
                             QStringLiteral("' existiert bereits. Soll diese Datei "
                                            "überschrieben werden."),
                         QStringLiteral("Parvane - Überschreiben"), MeldungSymbol::Frage,
                         MeldungSchalter::JaNein, MeldungStandard::Erster,
                         this) == MeldungAntwort::Ja;
}
