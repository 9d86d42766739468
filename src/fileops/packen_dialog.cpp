/*
 * Implements the "Komprimieren" pack dialog and the archive menu's repair and self-extracting
 * commands. laden fills the dialog from the selection and the saved settings, and formatGewaehlt
 * keeps the options and the target's extension in step with the format. komprimieren resolves the
 * target, lets a typed extension override the format, checks the volume size and SFX, and hands an
 * OperationRequest to OperationAusfuehren. Target history and format position are stored only when
 * the operation was not refused. ArchivReparieren and SfxErstellen share ArchivBefehl, which runs
 * the external packer's command on the pane's archive and then refreshes both panes.
 */
#include "fileops/packen_dialog.h"

#include "archives/libarchiv_packen.h"
#include "archives/packer_treiber.h"
#include "common/registry.h"
#include "config/einstellungen.h"
#include "fileops/archiv_dialog_teile.h"
#include "fileops/eingabe_liste.h"
#include "fileops/operation_ausfuehren.h"
#include "fileops/operation_request.h"
#include "oberflaeche/dialog_tasten.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/ordner_waehlen.h"
#include "oberflaeche/verlauf_feld.h"
#include "panes/befehls_fenster.h"
#include "platform/native_datei.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "shell/einstellungs_schluessel.h"
#include "shell/modal_anzeige.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same subkey serves as the key of the target history list and, through ringPfad, as the place
// of the "LetzterPacker" value.
const QString ringSchluessel = QStringLiteral("\\EingabeListe\\Packen");

QString ringPfad() {
    return EinstellungsPfad(QStringLiteral("\\EingabeListe\\Packen"));
}

// The volume sizes passed to the packers as they are; any other number gets a "k".
bool StandardVolumen(const QString& zahl) {
    static const QStringList standard{QStringLiteral("360"), QStringLiteral("720"),
                                      QStringLiteral("1200"), QStringLiteral("1440"),
                                      QStringLiteral("2880")};
    return standard.contains(zahl);
}

// Shows an OK-only message, under the pack dialog's title unless another is given.
void Hinweis(const QString& text, QWidget* eltern, MeldungSymbol symbol = MeldungSymbol::Ausruf,
             const QString& titel = QStringLiteral("Parvane - Komprimieren")) {
    MeldungZeigen(text, titel, symbol, MeldungSchalter::Ok, MeldungStandard::Erster, eltern);
}

} // namespace

const QStringList& Packen::Formate() {
    // The combo box is filled from this list, so a combo index equals a list position. Moving
    // entries would change what a stored LetzterPacker value selects.
    static const QStringList formate{
        QStringLiteral("ACE"), QStringLiteral("ARJ"), QStringLiteral("B64"), QStringLiteral("JAR"),
        QStringLiteral("LZH"), QStringLiteral("RAR"), QStringLiteral("UUE"), QStringLiteral("ZIP")};
    return formate;
}

// Example: "C:\a\Standart.zip" with "rar" gives "Standart.", then "Standart", then
// "C:\a\Standart.rar". "x" becomes "x.rar" and "x." becomes "x.rar". Only the last extension goes:
// "a.tar.gz" becomes "a.tar.rar".
QString ZielEndungTauschen(const QString& ziel, const QString& endung) {
    QString name = NameTeil(ziel);
    const QString ordner = ziel.left(ziel.size() - name.size());
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt >= 0)
        name.truncate(punkt + 1);
    if (name.endsWith(u'.'))
        name.chop(1);
    return ordner + name + u'.' + endung;
}

Packen::Packen(BefehlsFenster& form) : QDialog(form.hauptFenster()), m_form(form) {
    setObjectName(QStringLiteral("Packen"));
    setWindowTitle(QStringLiteral("Komprimieren"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* haupt = new QHBoxLayout(this);
    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("PackenTab"));
    auto* allgemein = new QWidget;
    auto* weitere = new QWidget;
    m_seiten->addTab(allgemein, QStringLiteral("&Allgemein"));
    m_seiten->addTab(weitere, QStringLiteral("Weitere Optionen"));
    SeitenTastenEinrichten(*m_seiten);
    haupt->addWidget(m_seiten, 1);

    auto* links = new QVBoxLayout(allgemein);
    auto* wasZeile = new QHBoxLayout;
    wasZeile->addWidget(new QLabel(QStringLiteral("Komprimieren von:"), allgemein));
    m_text1 = new QLabel(allgemein);
    m_text1->setObjectName(QStringLiteral("Text1"));
    wasZeile->addWidget(m_text1, 1);
    links->addLayout(wasZeile);
    const ZielZeile ziel = ZielZeileAnfuegen(*allgemein, *links, QStringLiteral("PackenNach"));
    m_ziel = ziel.feld;
    m_suchen = ziel.suchen;
    m_suchen->setObjectName(QStringLiteral("SuchenBar"));
    connect(m_suchen, &QToolButton::clicked, this, &Packen::ordnerSuchen);
    auto* formatZeile = new QHBoxLayout;
    auto* formatLabel = new QLabel(QStringLiteral("&Format:"), allgemein);
    m_format = new QComboBox(allgemein);
    m_format->setObjectName(QStringLiteral("PackFormat"));
    m_format->addItems(Formate());
    formatLabel->setBuddy(m_format);
    formatZeile->addWidget(formatLabel);
    formatZeile->addWidget(m_format);
    formatZeile->addStretch(1);
    links->addLayout(formatZeile);
    const auto schalter = [](const QString& text, const char* name, QWidget* seite) {
        auto* c = new QCheckBox(text, seite);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    m_sfx = schalter(QStringLiteral("&SFX erstellen"), "SFXErstellen", allgemein);
    m_unterOrdner =
        schalter(QStringLiteral("&Unterordner mitkomprimieren"), "MitUnterOrdner", allgemein);
    // Subfolders and full paths start checked; the volume size starts at 1440.
    m_unterOrdner->setChecked(true);
    m_pfade =
        schalter(QStringLiteral("&Vollständigen Pfad speichern"), "GanzerPfadSpeichern", allgemein);
    m_pfade->setChecked(true);
    for (QCheckBox* c : {m_sfx, m_unterOrdner, m_pfade})
        links->addWidget(c);
    links->addStretch(1);

    auto* rechtsSeite = new QVBoxLayout(weitere);
    auto* volumenZeile = new QHBoxLayout;
    m_volumen =
        schalter(QStringLiteral("Multi-Volume-Archiv erstellen:"), "MultiVolumeErstellen", weitere);
    m_volumenGroesse = VerlaufFeld(QStringLiteral("VolumeGroesse"), weitere);
    m_volumenGroesse->addItems({QStringLiteral("360"), QStringLiteral("720"),
                                QStringLiteral("1200"), QStringLiteral("1440"),
                                QStringLiteral("2880")});
    m_volumenGroesse->setEditText(QStringLiteral("1440"));
    volumenZeile->addWidget(m_volumen);
    volumenZeile->addWidget(m_volumenGroesse);
    volumenZeile->addStretch(1);
    rechtsSeite->addLayout(volumenZeile);
    m_kommentar = schalter(QStringLiteral("&Kommentar einfügen"), "KommentarBenutzen", weitere);
    m_kommentarText = new QPlainTextEdit(weitere);
    m_kommentarText->setObjectName(QStringLiteral("KommentarText"));
    rechtsSeite->addWidget(m_kommentar);
    rechtsSeite->addWidget(m_kommentarText, 1);

    // Returns the start button, which is wired to komprimieren below.
    m_start = ArchivKnoepfeAnfuegen(*this, *haupt, m_form, QStringLiteral("&Komprimieren"),
                                    QStringLiteral("&Einstellungen"),
                                    QStringLiteral("SchalterPackenEinstellungen"));
    connect(m_start, &QPushButton::clicked, this, &Packen::komprimieren);

    // QComboBox::activated fires only on a user choice, not on setCurrentIndex. laden and
    // formatNachEndung therefore call formatGewaehlt themselves.
    connect(m_format, &QComboBox::activated, this, &Packen::formatGewaehlt);
    // clicked, unlike toggled, does not fire when formatGewaehlt unchecks SFX, so only the user's
    // click swaps the extension to or from ".exe".
    connect(m_sfx, &QCheckBox::clicked, this, &Packen::sfxGeklickt);
}

QString Packen::formatText() const {
    return m_format->currentText();
}

bool Packen::laden(const QList<OperationEintrag>& suchListe) {
    const int n = m_form.aktivesFenster();
    const bool ausSuche = m_form.searchSourceMarker() == QStringView(SearchSourceMarker);
    // The search window's list is used when the window's search-source marker is set; otherwise
    // the selection in pane n is used.
    m_auswahl = ausSuche ? AuswahlAusListe(suchListe) : AuswahlAusPane(m_form, n);
    // Members of an archive are packed once they are unpacked.
    if (m_auswahl.leer() || m_auswahl.ausArchiv() || m_auswahl.registry) {
        m_tag = QStringLiteral("Abbrechen");
        return false;
    }
    m_herkunft = ausSuche ? OperationHerkunft::Suche : OperationHerkunft::Pane;
    m_text1->setText(AuswahlBeschreibung(m_auswahl));
    // The "tag" property of the label holds the drive of the first selected item.
    m_text1->setProperty("tag",
                         QString(PfadLaufwerk(OhneOrdnerMarke(m_auswahl.liste.first().pfad))));
    m_ziel->addItems(EingabeListeLesen(ringSchluessel));

    int letzter = RegLongLesen(HKEY_LOCAL_MACHINE, ringPfad(), QStringLiteral("LetzterPacker"));
    // A stored value outside 1..8 falls back to the last format, ZIP. Example: a stored 6 selects
    // index 5, RAR.
    if (letzter < 1 || letzter > Formate().size())
        letzter = int(Formate().size());
    m_format->setCurrentIndex(letzter - 1);
    // Panes are numbered 1 and 2, so 3 - n is the other pane. The proposed name already carries
    // the restored format's extension.
    m_ziel->setEditText(PfadMitBackslash(m_form.pane(3 - n).path) + QStringLiteral("Standart.") +
                        formatText().toLower());
    // Applies the restored format's option rules, since setCurrentIndex did not emit activated.
    formatGewaehlt(m_format->currentIndex());
    adjustSize();
    // Centred over the main window, the target ready to be typed over.
    move(m_form.hauptFenster()->frameGeometry().center() - rect().center());
    m_ziel->setFocus();
    m_ziel->lineEdit()->selectAll();
    return true;
}

void Packen::formatGewaehlt(int) {
    const QString f = formatText();
    // UUE and B64 turn off the subfolder, path, comment and volume options; LZH turns off comment
    // and volume.
    const bool kodierer = f == u"UUE" || f == u"B64";
    const bool lzh = f == u"LZH";
    // Where no packer with that ability exists here, the box is off.
    const bool sfxMoeglich = f == u"ACE" || f == u"JAR" || f == u"ZIP";
    m_unterOrdner->setEnabled(!kodierer);
    m_pfade->setEnabled(!kodierer);
    m_sfx->setEnabled(sfxMoeglich);
    // A disabled SFX box is also unchecked. Volume and comment only get disabled and keep their
    // checked state, which is why komprimieren tests isEnabled as well.
    if (!sfxMoeglich)
        m_sfx->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_kommentar, m_kommentarText})
        w->setEnabled(!kodierer && !lzh);
    const bool volumenMoeglich = !kodierer && !lzh;
    m_volumen->setEnabled(volumenMoeglich);
    m_volumenGroesse->setEnabled(volumenMoeglich);
    m_ziel->setEditText(ZielEndungTauschen(m_ziel->currentText(), f.toLower()));
}

void Packen::sfxGeklickt(bool an) {
    // Checked gives ".exe". formatNachEndung later leaves the format as it is, because EXE is not
    // in Formate.
    m_ziel->setEditText(ZielEndungTauschen(m_ziel->currentText(),
                                           an ? QStringLiteral("exe") : formatText().toLower()));
}

void Packen::ordnerSuchen() {
    const QString ordner = OrdnerWaehlen(QString(), this, m_ziel->currentText().trimmed());
    // A cancelled choice leaves the target as it was.
    if (ordner.isEmpty())
        return;
    // The target becomes the bare folder; komprimieren refuses an existing folder, so a file name
    // still has to be typed.
    m_ziel->setEditText(ordner);
    m_ziel->setFocus();
    m_ziel->lineEdit()->selectAll();
}

bool Packen::formatNachEndung(const QString& ziel) {
    const QString name = NameTeil(ziel, true);
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt < 0)
        return true;
    const int index = int(Formate().indexOf(name.mid(punkt + 1).toUpper()));
    // No extension, an extension that is not in Formate (EXE, 7Z), or the format already chosen
    // all pass unchanged.
    if (index < 0 || index == m_format->currentIndex())
        return true;
    // The options in effect are captured before the switch, because formatGewaehlt changes them.
    const bool sfx = m_sfx->isEnabled() && m_sfx->isChecked();
    const bool volumen = m_volumen->isEnabled() && m_volumen->isChecked();
    const bool kommentar = m_kommentar->isEnabled() && m_kommentar->isChecked();
    m_format->setCurrentIndex(index);
    formatGewaehlt(index);
    QStringList verloren;
    // A lost SFX shows as an unchecked box, while lost volume and comment options show as disabled
    // ones, following what formatGewaehlt does to each.
    if (sfx && !m_sfx->isChecked())
        verloren.append(QStringLiteral("selbstentpackend"));
    if (volumen && !m_volumen->isEnabled())
        verloren.append(QStringLiteral("in Teilen"));
    if (kommentar && !m_kommentar->isEnabled())
        verloren.append(QStringLiteral("mit Kommentar"));
    if (verloren.isEmpty())
        return true;
    const QString f = formatText();
    Hinweis(QStringLiteral("Das Ziel '") + name + QStringLiteral("' ist ein ") + f +
                QStringLiteral("-Archiv; das Format ist jetzt ") + f + QStringLiteral(".\n") + f +
                QStringLiteral("-Archive können hier nicht ") +
                verloren.join(QStringLiteral(", ")) +
                QStringLiteral(" erstellt werden. Bitte prüfen Sie die Einstellungen."),
            this);
    // Example: ZIP with volumes checked and the target "alt.lzh" switches to LZH. Volumes are then
    // disabled, so "in Teilen" is reported and the dialog stays open with LZH selected.
    return false;
}

void Packen::komprimieren() {
    const QString eingabe = ZielEingabeBereinigen(m_ziel->currentText());
    // An empty target does nothing, and the dialog stays open.
    if (eingabe.isEmpty())
        return;
    const QString erster = OhneOrdnerMarke(m_auswahl.liste.first().pfad);
    // A bare name lands in the folder of the first item.
    const QString ziel = eingabe.contains(u'\\') || eingabe.contains(u'/')
                             ? ZielTextAufloesen(eingabe, erster)
                             : OrdnerTeil(erster) + u'\\' + eingabe;
    // An existing folder is refused. A path that cannot be made native skips this check.
    if (const auto nativ = NativerPfad(ziel); nativ.ok() && IstNativerOrdner(nativ.wert)) {
        Hinweis(QStringLiteral("Sie können Dateien nicht als einen Ordner komprimieren.\n"
                               "muss ein Dateiname sein oder nicht existieren."),
                this, MeldungSymbol::Information);
        return;
    }
    // The extension typed decides the format, so that no archive is named after another one.
    // Tarballs and 7z go by their extension alone; they have no entry in the format list.
    const QString tarFormat = LibarchivPackFormat(ziel);
    // A tar or 7z target skips formatNachEndung, and the combo box keeps its format.
    if (tarFormat.isEmpty() && !formatNachEndung(ziel))
        return;
    const QString f = tarFormat.isEmpty() ? formatText() : tarFormat;
    QString volumen;
    if (m_volumen->isEnabled() && m_volumen->isChecked()) {
        const QString zahl = m_volumenGroesse->currentText().trimmed();
        // "1440" is passed as it is, while "100" becomes "100k". VolumenBytes decides validity,
        // and a negative result refuses the input.
        volumen = StandardVolumen(zahl) ? zahl : zahl + u'k';
        if (VolumenBytes(volumen) < 0) {
            Hinweis(QStringLiteral("Die Volume-Größe '") + zahl +
                        QStringLiteral("' ist ungültig: erlaubt sind ganze Zahlen ab 64."),
                    this);
            return;
        }
    }
    const bool sfx = m_sfx->isEnabled() && m_sfx->isChecked();
    if (sfx && !volumen.isEmpty()) {
        Hinweis(QStringLiteral("Ein selbstentpackendes Archiv kann nicht in Teilen erstellt "
                               "werden."),
                this);
        return;
    }

    OperationRequest anfrage;
    // UUE and B64 get their own kinds; every other format, tar formats included, goes as
    // VorgangArt::Packen.
    anfrage.art = f == u"UUE"   ? VorgangArt::PackenUUE
                  : f == u"B64" ? VorgangArt::PackenB64
                                : VorgangArt::Packen;
    anfrage.origin = m_herkunft;
    anfrage.archiveType = f;
    anfrage.operationFileList = m_auswahl.liste;
    anfrage.target = ziel;
    // Sent as checked even while disabled for UUE and B64. PackenVorgang::vorbereiten sets
    // pfadeSpeichern to true for those kinds.
    anfrage.packen.pfadeSpeichern = m_pfade->isChecked();
    anfrage.packen.unterOrdner = m_unterOrdner->isChecked();
    anfrage.packen.sfx = sfx;
    anfrage.packen.volumenText = volumen;
    anfrage.packen.kommentar = m_kommentar->isEnabled() && m_kommentar->isChecked()
                                   ? m_kommentarText->toPlainText()
                                   : QString();
    m_ziel->setProperty("tag", ziel);
    hide();
    // A refused operation closes the dialog without storing the target or the format.
    if (OperationAusfuehren(m_form, anfrage) == OperationsAusgang::Abgelehnt)
        return QDialog::reject();
    EingabeListeMerken(eingabe, ringSchluessel);
    // Stores the combo box position plus 1, even when a tar format was taken from the extension.
    RegLongSchreiben(HKEY_LOCAL_MACHINE, ringPfad(), QStringLiteral("LetzterPacker"),
                     m_format->currentIndex() + 1);
    OperationAbschliessen(m_form, anfrage.origin == OperationHerkunft::Suche);
    accept();
}

void PackenDialogZeigen(BefehlsFenster& form, const QList<OperationEintrag>& suchListe) {
    FokusNachBefehl fokus(form);
    Packen dialog(form);
    // A refused laden leaves the dialog unshown; fokus is still destroyed on that return.
    if (!dialog.laden(suchListe))
        return;
    ModalZeigen(dialog);
}

namespace {

// The item the repair and self-extracting commands act on: an archive pane's archive, the tree's
// node, else the current list entry. Empty for a folder.
QString ArchivItem(BefehlsFenster& form) {
    const PaneState& p = form.pane(form.aktivesFenster());
    // An archive pane acts on its archive file rather than on the entry under the cursor.
    if (p.mode == ModusNormal && p.inArchive)
        return p.archivePath;
    const OperationsAuswahl auswahl = AuswahlAusPane(form, form.aktivesFenster());
    // Entries starting with ":" are folders and yield an empty item, so nothing happens.
    if (auswahl.leer() || auswahl.liste.first().pfad.startsWith(u':'))
        return {};
    return auswahl.liste.first().pfad;
}

void ArchivBefehl(BefehlsFenster& form, bool sfx) {
    const QString item = ArchivItem(form);
    if (item.isEmpty())
        return;
    // Only these six extensions lead anywhere; UUE, B64 and unknown types return without a
    // message, as does a path that cannot be made native.
    const QString format = QFileInfo(LetzteKomponente(item)).suffix().toUpper();
    static const QStringList bekannt{QStringLiteral("ACE"), QStringLiteral("ARJ"),
                                     QStringLiteral("JAR"), QStringLiteral("LZH"),
                                     QStringLiteral("RAR"), QStringLiteral("ZIP")};
    if (!bekannt.contains(format))
        return;
    const auto nativ = NativerPfad(item);
    if (!nativ.ok())
        return;
    const QString einstellung = PackerEinstellung(format);
    const QString meldung = sfx ? ExternSfxErstellen(format, einstellung, nativ.wert, nullptr)
                                : ExternReparieren(format, einstellung, nativ.wert, nullptr);
    // An empty result means the external command raised no message; both panes are refreshed
    // either way.
    if (!meldung.isEmpty())
        Hinweis(meldung, form.hauptFenster(), MeldungSymbol::Ausruf, QStringLiteral("Parvane"));
    form.BeideFensterAktualisieren(true);
}

} // namespace

void ArchivReparieren(BefehlsFenster& form) {
    ArchivBefehl(form, false);
}

void SfxErstellen(BefehlsFenster& form) {
    ArchivBefehl(form, true);
}
