/*
 * The unpack dialog. The constructor builds a label for the archive, a target combo with a browse
 * button, a "restore folders" box and the shared archive buttons. laden() takes the item from the
 * search list, the tree, an open archive or the list's current row. It refuses anything that is
 * not a native file of a known archive type, then fills the target history and proposes the other
 * pane's path. dekomprimieren() checks or creates the target folder, remembers it, builds an
 * OperationRequest, hands it to OperationAusfuehren and refreshes both panes.
 * EntpackenDialogZeigen runs laden() first, so a refused item never shows the dialog.
 */
#include "fileops/entpacken_dialog.h"

#include "archives/archiv_eintrag.h"
#include "config/einstellungen.h"
#include "oberflaeche/verlauf_feld.h"

#include "common/textformate.h"
#include "fileops/archiv_dialog_teile.h"
#include "fileops/eingabe_liste.h"
#include "fileops/operation_ausfuehren.h"
#include "fileops/operation_request.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/ordner_waehlen.h"
#include "oberflaeche/vorlesen.h"
#include "panes/befehls_fenster.h"
#include "panes/fenster_liste.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "platform/stapel_pfade.h"
#include "shell/modal_anzeige.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The extension in small letters, empty when the name holds no ".".
QString Endung(const QString& pfad) {
    const QString name = NameTeil(pfad);
    // Only the last dot counts: "x.tar.gz" gives "gz".
    const qsizetype i = name.lastIndexOf(u'.');
    return i < 0 ? QString() : name.mid(i + 1).toLower();
}

// The tree marks a file node with a trailing tab or character 255.
QString OhneBaumMarke(const QString& pfad) {
    // Only one mark is removed; QChar(9) is the tab.
    if (pfad.endsWith(QChar(9)) || pfad.endsWith(QChar(255)))
        return pfad.chopped(1);
    return pfad;
}

} // namespace

EntPacken::EntPacken(BefehlsFenster& form) : QDialog(form.hauptFenster()), m_form(form) {
    setWindowTitle(QStringLiteral("Dekomprimieren"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    auto* archivZeile = new QHBoxLayout;
    archivZeile->addWidget(new QLabel(QStringLiteral("Dekomprimieren von:"), this));
    m_name = new QLabel(this);
    DatenLabel(*m_name, QStringLiteral("Dekomprimieren von"));
    archivZeile->addWidget(m_name, 1);
    links->addLayout(archivZeile);

    // m_ziel is the combo that laden() fills from the history and dekomprimieren() reads back.
    const ZielZeile ziel = ZielZeileAnfuegen(*this, *links, QStringLiteral("EntpackenNach"));
    m_ziel = ziel.feld;
    connect(ziel.suchen, &QToolButton::clicked, this, &EntPacken::ordnerSuchen);

    m_ordner = new QCheckBox(QStringLiteral("&Ordner wiederherstellen"), this);
    // On by default; dekomprimieren() copies its state into the request's ordnerWiederherstellen.
    m_ordner->setChecked(true);
    links->addWidget(m_ordner);
    links->addStretch(1);
    haupt->addLayout(links, 1);

    m_start =
        ArchivKnoepfeAnfuegen(*this, *haupt, m_form, QStringLiteral("&Dekomprimieren"),
                              QStringLiteral("&Einstellungen..."), QStringLiteral("Einstellungen"));
    connect(m_start, &QPushButton::clicked, this, &EntPacken::dekomprimieren);
}

bool EntPacken::laden(const QList<OperationEintrag>& suchListe) {
    const int n = m_form.aktivesFenster();
    const PaneState& p = m_form.pane(n);
    QString item;
    // While the search window hands items over, only the first of suchListe counts; an empty list
    // leaves item empty, which is refused below.
    if (m_form.searchSourceMarker() == QStringView(SearchSourceMarker)) {
        if (!suchListe.isEmpty())
            item = suchListe.first().pfad;
    } else if (p.mode == ModusBaum) {
        const QString pfad = p.path;
        // A tree path without a mark is a folder: the ":" prefix makes the check below refuse it,
        // e.g. "/home/x" becomes ":/home/x".
        item = pfad.endsWith(QChar(9)) || pfad.endsWith(QChar(255)) ? OhneBaumMarke(pfad)
                                                                    : u':' + pfad;
    } else if (p.mode == ModusNormal && p.inArchive) {
        // Inside an open archive the archive file itself is unpacked, not the selected row.
        item = p.archivePath;
    } else if (FensterListe* liste = m_form.fenster(n)) {
        // value() gives an empty string for an out-of-range row, so a list without a current entry
        // is refused like an empty item.
        item = p.itemNames.value(liste->aktuellerEintrag());
    }

    // Known by extension; any other file still passes when ArchivTypVon names a libarchive type.
    static const QStringList Typen = {
        QStringLiteral("zip"), QStringLiteral("rar"), QStringLiteral("uue"), QStringLiteral("arj"),
        QStringLiteral("lzh"), QStringLiteral("ace"), QStringLiteral("b64")};
    const auto nativ = NativerPfad(item);
    // Refused: empty, "..", a marked folder, an unknown type, a path that cannot be made native,
    // or no existing native file.
    if (item.isEmpty() || item == u".." || item.startsWith(u':') ||
        (!Typen.contains(Endung(item)) && !IstLibarchivTyp(ArchivTypVon(item))) || !nativ.ok() ||
        !IstNativeDatei(nativ.wert)) {
        m_tag = QStringLiteral("Abbrechen");
        return false;
    }
    m_archiv = item;
    m_name->setText(WortAnfaengeGross(NameTeil(item)));
    m_name->setProperty("tag", item);
    m_ziel->addItems(EingabeListeLesen());
    // The other pane's path is proposed: with pane 1 active it is pane 2, with any other number
    // pane 1.
    m_ziel->setEditText(m_form.pane(n == 1 ? 2 : 1).path);
    adjustSize();
    // Centred over the main window.
    move(m_form.hauptFenster()->frameGeometry().center() - rect().center());
    return true;
}

void EntPacken::ordnerSuchen() {
    // An empty result means the chooser was cancelled; the target stays as typed.
    const QString ordner = OrdnerWaehlen(QString(), this, m_ziel->currentText().trimmed());
    if (ordner.isEmpty())
        return;
    m_ziel->setEditText(ordner);
    m_ziel->setFocus();
    m_ziel->lineEdit()->selectAll();
}

void EntPacken::dekomprimieren() {
    const QString ziel = m_ziel->currentText().trimmed();
    const auto nativ = NativerPfad(ziel);
    struct stat info;
    // da is true only when the path converted and stat succeeded; info is read only then.
    const bool da = nativ.ok() && NativStat(nativ.wert, info);
    // An invalid or empty target fails at once; a missing one is created with all folders above
    // it, and a non-zero result from that also fails. Each failure closes the dialog rejected.
    if (!nativ.ok() || ziel.isEmpty() ||
        (!da && OrdnerMitEbenenAnlegen(NativBytes(nativ.wert)) != 0)) {
        MeldungZeigen(QStringLiteral("Beim erstellen des Ordner trat ein Fehler auf.\n") +
                          WortAnfaengeGross(ziel),
                      QStringLiteral("Fehler - Kann Ordner nicht erstellen"),
                      MeldungSymbol::Kritisch, MeldungSchalter::Ok, MeldungStandard::Erster, this);
        return reject();
    }
    // Something that exists but is no folder cannot take the unpacked files.
    if (da && !S_ISDIR(info.st_mode)) {
        MeldungZeigen(QStringLiteral("Sie können nicht mehr als eine Datei/Ordner unter einem "
                                     "Dateinamen speichern.\n") +
                          WortAnfaengeGross(ziel) + QStringLiteral("\nmuss ein Ordner sein."),
                      QStringLiteral("Parvane - Dekomprimieren"), MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, this);
        return reject();
    }
    // The untrimmed text is remembered; the history compares trimmed and skips a target it already
    // holds.
    EingabeListeMerken(m_ziel->currentText());

    OperationRequest anfrage;
    const QString endung = Endung(m_archiv);
    // The kind comes from the extension: "uue" decodes UU, "b64" decodes Base64, every other
    // extension unpacks all members; archiveType is the extension upper-cased, e.g. "zip" gives
    // "ZIP".
    anfrage.art = endung == u"uue"   ? VorgangArt::EntpackenUUE
                  : endung == u"b64" ? VorgangArt::EntpackenB64
                                     : VorgangArt::AlleEntpacken;
    anfrage.archiveType = endung.toUpper();
    anfrage.operationFileList = {{m_archiv, 0}};
    anfrage.source = m_archiv;
    anfrage.target = ziel;
    anfrage.entpacken.ordnerWiederherstellen = m_ordner->isChecked();
    m_ziel->setProperty("tag", ziel);
    // Hidden before the job runs so only the progress window is visible; accept() follows whatever
    // the outcome.
    hide();
    OperationAusfuehren(m_form, anfrage);
    m_form.BeideFensterAktualisieren(true);
    accept();
}

void EntpackenDialogZeigen(BefehlsFenster& form, const QList<OperationEintrag>& suchListe) {
    // When laden() refuses, the function returns without showing anything; the dialog lives only
    // for this call.
    FokusNachBefehl fokus(form);
    EntPacken dialog(form);
    if (!dialog.laden(suchListe))
        return;
    ModalZeigen(dialog);
}
