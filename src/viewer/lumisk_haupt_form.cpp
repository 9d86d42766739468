/*
 * Runs the viewer's main window. A path is checked first, and its extension (for text, also its
 * content) picks one of four panes. Whatever can fail is loaded into locals before any member or
 * pane changes. paneWechseln then moves the previous pane back into the hidden TempForm, closing a
 * medium or clearing the text on the way, and hands the new pane to LumiskFlaeche. Menu items and
 * tool bar buttons are kept by index, and the Bearbeiten items and the Kopieren button follow the
 * pane kind and the text selection.
 */
#include "viewer/lumisk_haupt_form.h"

#include "common/befehlszeile.h"
#include "common/bild_laden.h"
#include "common/dokument_datei.h"
#include "oberflaeche/bild_pane.h"
#include "oberflaeche/fenster_lage.h"
#include "oberflaeche/info_dialog.h"
#include "oberflaeche/medien_pane.h"
#include "oberflaeche/medien_schnittstelle.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/suchen_dialog.h"
#include "oberflaeche/symbole.h"
#include "platform/fehler.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "viewer/archiv_liste_leser.h"
#include "viewer/archiv_pane.h"
#include "viewer/lumisk_dialoge.h"
#include "viewer/lumisk_einstellungen.h"
#include "viewer/lumisk_flaeche.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <unistd.h>

namespace {

const QString fehlerTitel = QStringLiteral("Lumisk - Fehler");
// 64 MiB, that is 67108864 bytes; the message divides by 1048576 and shows 64.
constexpr qint64 TextGrenze = qint64(64) * 1024 * 1024;

// Drops every '&', so the menu caption "&Öffnen" becomes the button text "Öffnen".
QString ohneKuerzel(QString text) {
    text.remove(QLatin1Char('&'));
    return text;
}

} // namespace

LumiskHauptForm::LumiskHauptForm(std::unique_ptr<MedienSchnittstelle> medien,
                                 std::unique_ptr<ArchivLeser> archive, QWidget* parent)
    : QMainWindow(parent), m_medien(std::move(medien)), m_archive(std::move(archive)),
      m_dialoge(std::make_unique<LumiskDialoge>()) {
    setObjectName(QStringLiteral("HauptForm"));
    setWindowTitle(QStringLiteral("Lumisk"));
    setMinimumSize(50, 150);
    // Null is replaced before the panes are built, because MedienPane is constructed on *m_medien.
    if (!m_medien)
        m_medien = std::make_unique<MedienSchnittstelle>();
    if (!m_archive)
        m_archive = StandardArchivLeser();

    m_flaeche = new LumiskFlaeche;
    m_viewBar = m_flaeche->viewBar();
    setCentralWidget(m_flaeche);

    // The host of the panes not in use: never shown.
    m_tempForm = new QWidget(this, Qt::Window);
    m_tempForm->setObjectName(QStringLiteral("TempForm"));
    m_tempForm->hide();
    m_archivPane = new ArchivPane(m_tempForm);
    m_bildPane = new BildPane(m_tempForm);
    m_medienPane = new MedienPane(*m_medien, {}, m_tempForm);
    m_text = new QTextEdit(m_tempForm);
    m_text->setObjectName(QStringLiteral("TextAnzeige"));
    // The frames are named by their purpose; what they show is read through them.
    m_text->setAccessibleName(QStringLiteral("Text"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Every pane starts hidden in TempForm; paneWechseln takes out only the one in use.
    for (QWidget* pane : {static_cast<QWidget*>(m_archivPane), static_cast<QWidget*>(m_bildPane),
                          static_cast<QWidget*>(m_medienPane), static_cast<QWidget*>(m_text)})
        pane->hide();
    // Each selection change turns copying on or off, but kopierenFreigeben still refuses unless
    // the text pane is shown.
    connect(m_text, &QTextEdit::selectionChanged, this,
            [this] { kopierenFreigeben(m_text->textCursor().hasSelection()); });

    // Menus come before the tool bar because button 1 takes its text from Datei item 0.
    menuesAnlegen();
    leisteAnlegen();
    einstellungenAnwenden();
}

// closeEvent may already have closed the medium; the stop and close commands are sent again here
// regardless.
LumiskHauptForm::~LumiskHauptForm() {
    // The medium is closed however the window goes.
    medienSchliessen();
}

QAction* LumiskHauptForm::menuePunkt(const QString& menue, int index) const {
    return m_punkte.punkt(menue, index);
}

// QHash::value gives null for 2, 4 or any index never inserted.
QAction* LumiskHauptForm::schalter(int index) const {
    return m_schalter.value(index);
}

void LumiskHauptForm::setDialoge(std::unique_ptr<LumiskDialoge> dialoge) {
    m_dialoge = std::move(dialoge);
}

void LumiskHauptForm::menuesAnlegen() {
    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    const QString d = QStringLiteral("Datei");
    // Datei has no item 1: the separator below is added without punkt.
    datei->addAction(punkt(d, 0, QStringLiteral("&Öffnen"), QKeySequence(Qt::CTRL | Qt::Key_O)));
    datei->addSeparator();
    // F10 is shown in the caption; the key itself belongs to the window (with Escape).
    datei->addAction(
        punkt(d, 2, QStringLiteral("&Beenden") + QLatin1Char('\t') + QStringLiteral("F10")));
    connect(menuePunkt(d, 0), &QAction::triggered, this, &LumiskHauptForm::oeffnen);
    connect(menuePunkt(d, 2), &QAction::triggered, this, &LumiskHauptForm::beenden);

    QMenu* bearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    const QString b = QStringLiteral("Bearbeiten");
    bearbeiten->addAction(
        punkt(b, 0, QStringLiteral("&Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C)));
    // This separator is registered as item 1 so that it is hidden and shown together with items 2
    // and 3.
    QAction* trenner = punkt(b, 1, QStringLiteral("-"));
    trenner->setSeparator(true);
    bearbeiten->addAction(trenner);
    bearbeiten->addAction(
        punkt(b, 2, QStringLiteral("&Suchen"), QKeySequence(Qt::CTRL | Qt::Key_F)));
    bearbeiten->addAction(punkt(b, 3, QStringLiteral("&Weitersuchen"), QKeySequence(Qt::Key_F3)));
    // Kopieren starts disabled, and Bearbeiten items 1 to 3 start hidden until a text pane is
    // shown.
    menuePunkt(b, 0)->setEnabled(false);
    for (int i = 1; i <= 3; ++i)
        menuePunkt(b, i)->setVisible(false);
    connect(menuePunkt(b, 0), &QAction::triggered, this, &LumiskHauptForm::kopieren);
    connect(menuePunkt(b, 2), &QAction::triggered, this, &LumiskHauptForm::suchen);
    connect(menuePunkt(b, 3), &QAction::triggered, this, &LumiskHauptForm::weitersuchen);

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfe->addAction(punkt(QStringLiteral("Hilfe"), 2, QStringLiteral("&Info über Lumisk...")));
    connect(menuePunkt(QStringLiteral("Hilfe"), 2), &QAction::triggered, this,
            &LumiskHauptForm::info);

    // F10 and Escape end the program from the window and from every pane in it.
    BeendenTastenAnlegen(*this, [this] { beenden(); });
}

void LumiskHauptForm::leisteAnlegen() {
    // Each button is named ViewBarSchalter plus its index and stored under that index in
    // m_schalter; the indexes 1, 3 and 5 skip the separators, which are not stored.
    const auto knopf = [&](int index, const QString& text, LeistenSymbol symbol,
                           std::function<void()> befehl) {
        auto* aktion = new QAction(LeistenSymbolIcon(symbol), text, this);
        aktion->setObjectName(QStringLiteral("ViewBarSchalter%1").arg(index));
        aktion->setToolTip(text);
        m_viewBar->addAction(aktion);
        connect(aktion, &QAction::triggered, this, std::move(befehl));
        m_schalter.insert(index, aktion);
        return aktion;
    };
    knopf(1, ohneKuerzel(menuePunkt(QStringLiteral("Datei"), 0)->text()), LeistenSymbol::Oeffnen,
          [this] { oeffnen(); });
    m_viewBar->addSeparator();
    // The Kopieren button starts disabled like its menu item; kopierenFreigeben switches both.
    knopf(3, QStringLiteral("Kopieren"), LeistenSymbol::Kopieren, [this] {
        kopieren();
    })->setEnabled(false);
    m_viewBar->addSeparator();
    knopf(5, QStringLiteral("Info über Lumisk..."), LeistenSymbol::Info, [this] { info(); });
}

void LumiskHauptForm::einstellungenAnwenden() {
    // The key is created before the window's place is read from it.
    LumiskSchluesselVorbereiten();
    FensterLageAnwenden(*this, FensterLageAusSchluessel(LumiskSchluessel));
}

void LumiskHauptForm::befehlszeileOeffnen(const QString& befehlszeile) {
    if (befehlszeile.isEmpty())
        return;
    dateiZeigen(befehlszeile);
}

bool LumiskHauptForm::oeffnen() {
    const QString pfad = m_dialoge->oeffnenName(this);
    // A cancelled dialog returns false without a message.
    if (pfad.isEmpty())
        return false;
    return dateiZeigen(pfad);
}

void LumiskHauptForm::nichtLesbarMelden(const QString& pfad, const QString& grund) {
    // The path is shown with native separators, followed by the reason after a blank line.
    MeldungZeigen(QStringLiteral("Die Datei \"%1\" kann nicht angezeigt werden.\n\n%2")
                      .arg(QDir::toNativeSeparators(pfad), grund),
                  fehlerTitel, MeldungSymbol::Ausruf, MeldungSchalter::Ok, MeldungStandard::Erster,
                  this);
}

bool LumiskHauptForm::dateiZeigen(const QString& pfad) {
    // Checks run in order: path conversion, existence, then folder or missing read permission.
    // Each failure ends in a message and false while the current file stays shown.
    const Ergebnis<QString> nativ = BefehlszeilenDatei(pfad);
    if (!nativ.ok()) {
        nichtLesbarMelden(pfad, nativ.text());
        return false;
    }
    struct stat info;
    if (!NativStat(nativ.wert, info)) {
        nichtLesbarMelden(pfad, FehlerBeschreibung(FehlerDateiNichtGefunden));
        return false;
    }
    const bool ordner = S_ISDIR(info.st_mode);
    // A folder reports FehlerPfadDateiZugriff; a file that access refuses for reading reports
    // FehlerZugriffVerweigert.
    if (ordner || ::access(NativBytes(nativ.wert).constData(), R_OK) != 0) {
        nichtLesbarMelden(
            pfad, FehlerBeschreibung(ordner ? FehlerPfadDateiZugriff : FehlerZugriffVerweigert));
        return false;
    }
    const QString endung = DateiEndung(pfad);
    // Only a Text result is checked against the content; the other kinds keep what the extension
    // gave.
    PaneArt art = PaneFuerEndung(endung);
    // A picture under a name that says nothing (a PNG called ".dat") is shown as what it is.
    if (art == PaneArt::Text && IstBildInhalt(nativ.wert))
        art = PaneArt::Bild;

    // Read what can fail before the window changes, so a file that cannot be shown leaves the
    // one shown before in place.
    QImage bild;
    std::unique_ptr<QTextDocument> dokument;
    ArchivListe liste;
    switch (art) {
    case PaneArt::Bild: {
        Ergebnis<QImage> geladen = BildLaden(nativ.wert);
        if (!geladen.ok()) {
            nichtLesbarMelden(pfad, geladen.text());
            return false;
        }
        bild = std::move(geladen.wert);
        break;
    }
    case PaneArt::Text: {
        // Beyond this a text box takes minutes and gigabytes; such a file is no text to read.
        if (info.st_size > TextGrenze) {
            nichtLesbarMelden(pfad, QStringLiteral("Die Datei ist zu groß, um als Text angezeigt "
                                                   "zu werden (höchstens %1 MB).")
                                        .arg(TextGrenze / (1024 * 1024)));
            return false;
        }
        // Only files within the limit get here, since the size was checked on the stat result
        // before any byte is read. A read error from DateiLesen takes precedence; a failed
        // DokumentFuellen alone maps to FehlerPfadDateiZugriff.
        QByteArray inhalt;
        const int fehler = DateiLesen(nativ.wert, inhalt);
        dokument = std::make_unique<QTextDocument>();
        // The document takes the text box's current font.
        dokument->setDefaultFont(m_text->font());
        TextKodierung kodierung;
        if (fehler != KeinFehler || !DokumentFuellen(inhalt, true, *dokument, kodierung)) {
            nichtLesbarMelden(
                pfad,
                FehlerBeschreibung(fehler != KeinFehler ? fehler : int(FehlerPfadDateiZugriff)));
            return false;
        }
        break;
    }
    case PaneArt::ArchivListe:
        // Listing an archive has no failing path here: problems come back in zipFehler and are
        // reported after the pane is shown.
        liste = m_archive->listen(ArchivArtFuerEndung(endung), nativ.wert);
        break;
    case PaneArt::Medien:
    // Nothing is preloaded for media; the medium is opened only after the pane switch.
    case PaneArt::Keine:
        break;
    }

    // From here on the window is committed to the new file.
    m_endung = endung;
    m_datei = nativ.wert;
    setWindowTitle(QStringLiteral("Lumisk - ") + QDir::toNativeSeparators(pfad));
    paneWechseln(art);
    switch (art) {
    case PaneArt::ArchivListe:
        m_archivPane->fuellen(liste);
        m_archivPane->erstenWaehlen();
        // A code without a message, including 0, shows nothing.
        if (const QString text = ZipListenFehlerText(liste.zipFehler); !text.isEmpty())
            MeldungZeigen(text, fehlerTitel, MeldungSymbol::Ausruf, MeldungSchalter::Ok,
                          MeldungStandard::Erster, this);
        break;
    case PaneArt::Bild:
        m_bildPane->setBild(bild);
        m_bildPane->setFocus();
        break;
    case PaneArt::Medien:
        // A failing open leaves the media pane in place with a message, and the call still returns
        // true.
        m_medienPane->setFocus();
        if (const int fehler = m_medienPane->oeffnen(nativ.wert, endung); fehler != MedienOk)
            nichtLesbarMelden(
                pfad, MedienFehlerMeldung(fehler, QStringLiteral("Die Datei kann nicht abgespielt "
                                                                 "werden. Womöglich ist sie "
                                                                 "beschädigt, oder ihr Format wird "
                                                                 "nicht unterstützt.")));
        break;
    case PaneArt::Text: {
        // The text box deletes the document it made itself; those made here belong to it too.
        const QPointer<QTextDocument> alt = m_text->document();
        // The QPointer turns null if the old document is destroyed while setDocument runs, so the
        // check below never touches a freed one. Only documents parented to m_text, those made
        // here, are deleted.
        dokument->setParent(m_text);
        m_text->setDocument(dokument.release());
        if (alt && alt->parent() == m_text)
            delete alt;
        // The cursor goes to the start of the new text, and the search state restarts at start 1.
        m_text->setTextCursor(QTextCursor(m_text->document()));
        m_suche.start = 1;
        m_text->setFocus();
        break;
    }
    case PaneArt::Keine:
        break;
    }
    return true;
}

QWidget* LumiskHauptForm::paneFuer(PaneArt art) const {
    switch (art) {
    case PaneArt::ArchivListe:
        return m_archivPane;
    case PaneArt::Bild:
        return m_bildPane;
    case PaneArt::Medien:
        return m_medienPane;
    case PaneArt::Text:
        return m_text;
    case PaneArt::Keine:
        // Keine falls out of the switch and gives null, which setPane takes as no pane.
        break;
    }
    return nullptr;
}

QWidget* LumiskHauptForm::aktuellePane() const {
    return paneFuer(m_art);
}

void LumiskHauptForm::paneWechseln(PaneArt art) {
    const QString b = QStringLiteral("Bearbeiten");
    // Bearbeiten items 1 to 3 are visible only for the text pane.
    for (int i = 1; i <= 3; ++i)
        menuePunkt(b, i)->setVisible(art == PaneArt::Text);
    // The old pane goes back to TempForm only when the kind changes: leaving media closes the
    // medium and leaving text clears it. A text-to-text switch keeps the same QTextEdit, whose
    // document dateiZeigen replaces afterwards.
    if (m_art != art && m_art != PaneArt::Keine) {
        QWidget* alt = paneFuer(m_art);
        alt->hide();
        alt->setParent(m_tempForm);
        if (m_art == PaneArt::Medien)
            medienSchliessen();
        if (m_art == PaneArt::Text)
            m_text->clear();
    }
    // Copying is switched off on every change; a new selection turns it on again.
    kopierenFreigeben(false);
    m_art = art;
    m_flaeche->setPane(paneFuer(art));
}

void LumiskHauptForm::kopierenFreigeben(bool frei) {
    // Outside the text pane, copying stays off whatever frei says.
    frei = frei && m_art == PaneArt::Text;
    menuePunkt(QStringLiteral("Bearbeiten"), 0)->setEnabled(frei);
    schalter(3)->setEnabled(frei);
}

void LumiskHauptForm::kopieren() {
    if (m_art != PaneArt::Text)
        return;
    const QTextCursor cursor = m_text->textCursor();
    if (!cursor.hasSelection())
        return;
    // Only the plain text of the selection goes to the clipboard.
    QApplication::clipboard()->setText(cursor.selection().toPlainText());
}

void LumiskHauptForm::suchen() {
    if (m_art != PaneArt::Text)
        return;
    // The dialog works on m_suche, so Weitersuchen continues with the same search state.
    SuchenDialog dialog(m_suche, *m_text, this);
    dialog.exec();
    m_text->setFocus();
}

void LumiskHauptForm::weitersuchen() {
    if (m_art != PaneArt::Text)
        return;
    WeiterSuchen(*m_text, m_suche, this);
}

void LumiskHauptForm::info() {
    InfoZeigen(QStringLiteral("Info über Lumisk"),
               {QStringLiteral("Lumisk v2.1 für Windows 95/98"),
                QStringLiteral("Betrachter für Texte, Bilder, Klänge, Filme und Archive"),
                QStringLiteral("Teil von Orbelane")},
               this);
}

void LumiskHauptForm::medienSchliessen() {
    if (!m_medien)
        return;
    // The pane's timer is stopped before the stop and close commands go to MCIHandle.
    m_medienPane->mciTimer()->stop();
    m_medien->senden(QStringLiteral("stop MCIHandle"));
    m_medien->senden(QStringLiteral("close MCIHandle"));
}

void LumiskHauptForm::beenden() {
    // close() leads to closeEvent, which stores the place and closes the medium.
    close();
}

void LumiskHauptForm::closeEvent(QCloseEvent* ereignis) {
    // m_beendet makes storing the place and closing the medium happen once, even if more close
    // events arrive; the event is accepted each time.
    if (!m_beendet) {
        FensterLageSichern(*this, LumiskSchluessel);
        medienSchliessen();
        m_beendet = true;
    }
    ereignis->accept();
}

bool LumiskHauptForm::event(QEvent* ereignis) {
    // Each activation while the archive list is shown focuses it and selects the first row again,
    // dropping any other selection.
    if (ereignis->type() == QEvent::WindowActivate && m_art == PaneArt::ArchivListe)
        m_archivPane->erstenWaehlen();
    return QMainWindow::event(ereignis);
}
