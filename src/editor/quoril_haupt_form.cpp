/*
 * The main window builds the editor, the tool bar strip and the menus, then applies the stored
 * window place and options. Menu items live in MenuePunkte by menu name and index, and the tool
 * bar buttons reuse those same actions, so one QAction serves both. Loading and saving go through
 * the replaceable EditorDialoge, the file helpers and the "Extra" check items, which choose
 * formatted or plain reading and writing. Commands that would drop unsaved text first pass
 * aenderungenGesichert. The document's path, name and encoding change only after a load or save
 * succeeded.
 */
#include "editor/quoril_haupt_form.h"

#include "common/befehlszeile.h"
#include "common/dokument_datei.h"
#include "common/rtf_leser.h"
#include "editor/datum_zeit.h"
#include "editor/editor_dialoge.h"
#include "editor/quoril_einstellungen.h"
#include "editor/quoril_meldungen.h"
#include "editor/rtf_editor.h"
#include "editor/symbol_leiste.h"
#include "oberflaeche/fenster_lage.h"
#include "oberflaeche/info_dialog.h"
#include "oberflaeche/suchen_dialog.h"
#include "oberflaeche/symbole.h"
#include "platform/fehler.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolBar>

namespace {

// The name of a document that has never been saved; speichern takes it as the sign that there is
// no path yet.
const QString unbenannt = QStringLiteral("Unbenannt");

// Names of the settings values.
const QString wertSymbolLeiste = QStringLiteral("SymbolLeiste");
const QString wertSpeicherFormat = QStringLiteral("SaveFileFormat");
const QString wertLadeFormat = QStringLiteral("LoadFileFormat");

// Turns a menu text into a tool tip: "Speichern &unter..." becomes "Speichern unter".
QString ohneKuerzel(QString text) {
    text.remove(QLatin1Char('&'));
    text.remove(QStringLiteral("..."));
    return text;
}

} // namespace

// For example, "brief.rtf" gives "brief.rtf - Orbelane Quoril v2.0".
QString QuorilTitel(const QString& dokumentName) {
    return dokumentName + QStringLiteral(" - Orbelane Quoril v2.0");
}

// The real dialogs and the system clock are only defaults; setDialoge and setUhr can replace them
// after construction.
QuorilHauptForm::QuorilHauptForm(QWidget* parent)
    : QMainWindow(parent), m_dialoge(std::make_unique<EditorDialoge>()),
      m_uhr([] { return QDateTime::currentDateTime(); }), m_name(unbenannt) {
    setObjectName(QStringLiteral("HauptForm"));
    setMinimumSize(50, 150);

    m_editor = new RtfEditor;
    m_editor->setAccessibleName(QStringLiteral("Dokument"));
    m_leiste = new SymbolLeiste;
    m_flaeche = new EditorFlaeche(m_leiste, m_editor);
    setCentralWidget(m_flaeche);
    // This runs before the tool bar exists, so the call to auszeichnungenAktualisieren inside
    // finds no buttons and does nothing; symbolleisteAnlegen updates the buttons itself at its
    // end.
    dokumentErsetzen(neuesDokument());

    // The menus must come first: symbolleisteAnlegen fetches menu actions by index, and
    // einstellungenAnwenden checks the "Ansicht" and "Extra" items.
    menuesAnlegen();
    symbolleisteAnlegen();
    // Both signals keep the bold, italic, underline and strike-out buttons in step with the text
    // at the cursor or in the selection.
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this,
            &QuorilHauptForm::auszeichnungenAktualisieren);
    connect(m_editor, &QTextEdit::selectionChanged, this,
            &QuorilHauptForm::auszeichnungenAktualisieren);

    // Applied last, because it sets the check marks of menu items that must exist by now.
    einstellungenAnwenden();
    setWindowTitle(QuorilTitel(m_name));
    m_editor->setFocus();
}

QuorilHauptForm::~QuorilHauptForm() = default;

QToolBar* QuorilHauptForm::hauptBar() const {
    return m_leiste->hauptBar();
}

QAction* QuorilHauptForm::menuePunkt(const QString& menue, int index) const {
    return m_punkte.punkt(menue, index);
}

// QHash::value gives null for an index never inserted, such as the separator positions 4, 7, 11,
// 16 and 20.
QAction* QuorilHauptForm::schalter(int index) const {
    return m_schalter.value(index);
}

// The document's modified flag: edits set it, and dokumentErsetzen and a successful speichernNach
// clear it.
bool QuorilHauptForm::geaendert() const {
    return m_editor->document()->isModified();
}

void QuorilHauptForm::setDialoge(std::unique_ptr<EditorDialoge> dialoge) {
    // The previous dialogs object is destroyed here.
    m_dialoge = std::move(dialoge);
}

void QuorilHauptForm::setUhr(std::function<QDateTime()> uhr) {
    m_uhr = std::move(uhr);
}

// The indexes count the separators too, so the numbers have gaps: in "Datei", positions 2, 5 and 8
// are separators. Items hidden by verborgen have no connections.
void QuorilHauptForm::menuesAnlegen() {
    // Items that exist but are never shown and do nothing.
    const auto verborgen = [](QAction* aktion) {
        aktion->setVisible(false);
        return aktion;
    };

    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    const QString d = QStringLiteral("Datei");
    datei->addAction(punkt(d, 0, QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N)));
    datei->addAction(punkt(d, 1, QStringLiteral("&Öffnen"), QKeySequence(Qt::CTRL | Qt::Key_O)));
    datei->addSeparator();
    datei->addAction(punkt(d, 3, QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S)));
    datei->addAction(punkt(d, 4, QStringLiteral("Speichern &unter...")));
    datei->addSeparator();
    datei->addAction(verborgen(punkt(d, 6, QStringLiteral("Drucker&konfiguration"))));
    datei->addAction(punkt(d, 7, QStringLiteral("&Drucken"), QKeySequence(Qt::CTRL | Qt::Key_P)));
    datei->addSeparator();
    datei->addAction(punkt(d, 9, QStringLiteral("&Beenden")));
    connect(menuePunkt(d, 0), &QAction::triggered, this, &QuorilHauptForm::neu);
    connect(menuePunkt(d, 1), &QAction::triggered, this, &QuorilHauptForm::oeffnen);
    connect(menuePunkt(d, 3), &QAction::triggered, this, &QuorilHauptForm::speichern);
    connect(menuePunkt(d, 4), &QAction::triggered, this, &QuorilHauptForm::speichernUnter);
    connect(menuePunkt(d, 7), &QAction::triggered, this, &QuorilHauptForm::drucken);
    connect(menuePunkt(d, 9), &QAction::triggered, this, &QuorilHauptForm::beenden);

    QMenu* bearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    const QString b = QStringLiteral("Bearbeiten");
    bearbeiten->addAction(verborgen(punkt(b, 0, QStringLiteral("&Rückgängig"))));
    bearbeiten->addAction(verborgen(punkt(b, 1, QStringLiteral("Wieder&holen"))));
    bearbeiten->addSeparator();
    bearbeiten->addAction(
        punkt(b, 3, QStringLiteral("&Ausschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X)));
    bearbeiten->addAction(
        punkt(b, 4, QStringLiteral("&Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C)));
    bearbeiten->addAction(
        punkt(b, 5, QStringLiteral("Ein&fügen"), QKeySequence(Qt::CTRL | Qt::Key_V)));
    bearbeiten->addAction(punkt(b, 6, QStringLiteral("&Löschen"), QKeySequence(Qt::Key_Delete)));
    bearbeiten->addSeparator();
    bearbeiten->addAction(
        punkt(b, 8, QStringLiteral("Alles &markieren"), QKeySequence(Qt::CTRL | Qt::Key_A)));
    QMenu* uhrzeitDatum = bearbeiten->addMenu(QStringLiteral("&Uhrzeit/Datum"));
    // The submenu entry is not created through punkt; this object name is the only thing that
    // identifies it.
    uhrzeitDatum->menuAction()->setObjectName(QStringLiteral("MenueBearbeitenIndex9"));
    const QString ud = QStringLiteral("BearbeitenUD");
    uhrzeitDatum->addAction(punkt(ud, 0, QStringLiteral("&Kurz"), QKeySequence(Qt::Key_F5)));
    uhrzeitDatum->addAction(punkt(ud, 1, QStringLiteral("&Lang"), QKeySequence(Qt::Key_F6)));
    bearbeiten->addSeparator();
    bearbeiten->addAction(
        punkt(b, 11, QStringLiteral("&Suchen"), QKeySequence(Qt::CTRL | Qt::Key_F)));
    bearbeiten->addAction(punkt(b, 12, QStringLiteral("&Weitersuchen"), QKeySequence(Qt::Key_F3)));
    bearbeiten->addAction(verborgen(punkt(b, 13, QStringLiteral("&Ersetzen"))));
    connect(menuePunkt(b, 3), &QAction::triggered, m_editor, &QTextEdit::cut);
    connect(menuePunkt(b, 4), &QAction::triggered, m_editor, &QTextEdit::copy);
    connect(menuePunkt(b, 5), &QAction::triggered, m_editor, &QTextEdit::paste);
    // Removes only the selected text; with nothing selected the command does nothing.
    connect(menuePunkt(b, 6), &QAction::triggered, this,
            [this] { m_editor->textCursor().removeSelectedText(); });
    connect(menuePunkt(b, 8), &QAction::triggered, m_editor, &QTextEdit::selectAll);
    connect(menuePunkt(ud, 0), &QAction::triggered, this, [this] { datumZeitEinfuegen(false); });
    connect(menuePunkt(ud, 1), &QAction::triggered, this, [this] { datumZeitEinfuegen(true); });
    connect(menuePunkt(b, 11), &QAction::triggered, this, &QuorilHauptForm::suchen);
    connect(menuePunkt(b, 12), &QAction::triggered, this, &QuorilHauptForm::weitersuchen);

    QMenu* ansicht = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    // The check mark is set by symbolleisteZeigen. Triggering the item runs
    // symbolleisteUmschalten, which reads the strip's real visibility and sets the mark again.
    QAction* symbolleiste = punkt(QStringLiteral("Ansicht"), 0, QStringLiteral("&Symbolleiste"));
    symbolleiste->setCheckable(true);
    ansicht->addAction(symbolleiste);
    connect(symbolleiste, &QAction::triggered, this, &QuorilHauptForm::symbolleisteUmschalten);

    QMenu* format = menuBar()->addMenu(QStringLiteral("&Format"));
    const QString f = QStringLiteral("Format");
    format->addAction(punkt(f, 0, QStringLiteral("&Schriftart...")));
    format->addSeparator();
    format->addAction(punkt(f, 2, QStringLiteral("&Linksbündig")));
    format->addAction(punkt(f, 3, QStringLiteral("&Zentriert")));
    format->addAction(punkt(f, 4, QStringLiteral("&Rechtsbündig")));
    connect(menuePunkt(f, 0), &QAction::triggered, this, &QuorilHauptForm::schriftart);
    connect(menuePunkt(f, 2), &QAction::triggered, this, [this] { ausrichten(Qt::AlignLeft); });
    connect(menuePunkt(f, 3), &QAction::triggered, this, [this] { ausrichten(Qt::AlignHCenter); });
    connect(menuePunkt(f, 4), &QAction::triggered, this, [this] { ausrichten(Qt::AlignRight); });

    QMenu* extra = menuBar()->addMenu(QStringLiteral("&Extra"));
    const QString e = QStringLiteral("Extra");
    // Two pairs of check items; at start a pair may have neither item checked.
    const auto paar = [&](int erster, const QString& text1, int zweiter, const QString& text2,
                          const QString& wert) {
        auto* gruppe = new QActionGroup(this);
        gruppe->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        for (QAction* aktion : {punkt(e, erster, text1), punkt(e, zweiter, text2)}) {
            aktion->setCheckable(true);
            gruppe->addAction(aktion);
            extra->addAction(aktion);
        }
        connect(menuePunkt(e, erster), &QAction::triggered, this,
                [wert] { QuorilWertSchreiben(wert, 1); });
        connect(menuePunkt(e, zweiter), &QAction::triggered, this,
                [wert] { QuorilWertSchreiben(wert, 0); });
    };
    // The pairs sit at 0/1 and 3/4, with separators at 2 and 5; formatiertSpeichern and
    // formatiertLaden read only items 0 and 3.
    paar(0, QStringLiteral("Datei format speichern"), 1,
         QStringLiteral("Datei unformatiert speichern"), wertSpeicherFormat);
    extra->addSeparator();
    paar(3, QStringLiteral("Datei formatiert laden"), 4, QStringLiteral("Datei unformatiert laden"),
         wertLadeFormat);
    extra->addSeparator();
    extra->addAction(punkt(e, 6, QStringLiteral("Datei &einfügen...")));
    connect(menuePunkt(e, 6), &QAction::triggered, this, &QuorilHauptForm::dateiEinfuegen);

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfe->addAction(punkt(QStringLiteral("Hilfe"), 2, QStringLiteral("&Info über Quoril")));
    connect(menuePunkt(QStringLiteral("Hilfe"), 2), &QAction::triggered, this,
            &QuorilHauptForm::info);

    // F10 and Escape end the program from anywhere in the window.
    BeendenTastenAnlegen(*this, [this] { beenden(); });
}

// Button indexes count the separators like the menu indexes do. Buttons 1–10, 17–19 and 21 reuse
// menu actions, so a click runs the same slot as the menu item. Buttons 12–15 are actions of their
// own.
void QuorilHauptForm::symbolleisteAnlegen() {
    QToolBar* bar = hauptBar();
    const auto knopf = [&](int index, QAction* aktion, LeistenSymbol symbol) {
        aktion->setIcon(LeistenSymbolIcon(symbol));
        // The icon shows only on the button and not in the menu.
        aktion->setIconVisibleInMenu(false);
        bar->addAction(aktion);
        // widgetForAction has a widget only after addAction, so the tool tip and the name are set
        // after it.
        bar->widgetForAction(aktion)->setToolTip(ohneKuerzel(aktion->text()));
        bar->widgetForAction(aktion)->setObjectName(
            QStringLiteral("HauptBarSchalter%1").arg(index));
        m_schalter.insert(index, aktion);
    };
    const auto umschalter = [&](int index, const QString& text, LeistenSymbol symbol,
                                RtfEditor::Auszeichnung auszeichnung) {
        auto* aktion = new QAction(text, this);
        aktion->setObjectName(QStringLiteral("Schalter%1").arg(text));
        aktion->setCheckable(true);
        // After the toggle the buttons are read back from the editor, so their check marks show
        // the real result, not merely the click; then the focus returns to the text.
        connect(aktion, &QAction::triggered, this, [this, auszeichnung] {
            m_editor->umschalten(auszeichnung);
            auszeichnungenAktualisieren();
            m_editor->setFocus();
        });
        knopf(index, aktion, symbol);
    };
    const QString d = QStringLiteral("Datei");
    const QString b = QStringLiteral("Bearbeiten");
    const QString f = QStringLiteral("Format");
    knopf(1, menuePunkt(d, 0), LeistenSymbol::Neu);
    knopf(2, menuePunkt(d, 1), LeistenSymbol::Oeffnen);
    knopf(3, menuePunkt(d, 3), LeistenSymbol::Speichern);
    bar->addSeparator();
    knopf(5, menuePunkt(d, 7), LeistenSymbol::Drucken);
    knopf(6, menuePunkt(b, 11), LeistenSymbol::Suchen);
    bar->addSeparator();
    knopf(8, menuePunkt(b, 3), LeistenSymbol::Ausschneiden);
    knopf(9, menuePunkt(b, 4), LeistenSymbol::Kopieren);
    knopf(10, menuePunkt(b, 5), LeistenSymbol::Einfuegen);
    bar->addSeparator();
    umschalter(12, QStringLiteral("Fett"), LeistenSymbol::Fett, RtfEditor::Auszeichnung::Fett);
    umschalter(13, QStringLiteral("Kursiv"), LeistenSymbol::Kursiv,
               RtfEditor::Auszeichnung::Kursiv);
    umschalter(14, QStringLiteral("Unterstrichen"), LeistenSymbol::Unterstrichen,
               RtfEditor::Auszeichnung::Unterstrichen);
    umschalter(15, QStringLiteral("Durchgestrichen"), LeistenSymbol::Durchgestrichen,
               RtfEditor::Auszeichnung::Durchgestrichen);
    bar->addSeparator();
    // Three alignment buttons in the order of the format menu: left, centred, right.
    knopf(17, menuePunkt(f, 2), LeistenSymbol::Linksbuendig);
    knopf(18, menuePunkt(f, 3), LeistenSymbol::Zentriert);
    knopf(19, menuePunkt(f, 4), LeistenSymbol::Rechtsbuendig);
    bar->addSeparator();
    knopf(21, menuePunkt(QStringLiteral("Hilfe"), 2), LeistenSymbol::Info);
    auszeichnungenAktualisieren();
}

// Each of buttons 12–15 is checked when the editor reports its marking for the cursor or the
// selection. Buttons that do not exist yet give null and are skipped.
void QuorilHauptForm::auszeichnungenAktualisieren() {
    const std::pair<int, RtfEditor::Auszeichnung> knoepfe[] = {
        {12, RtfEditor::Auszeichnung::Fett},
        {13, RtfEditor::Auszeichnung::Kursiv},
        {14, RtfEditor::Auszeichnung::Unterstrichen},
        {15, RtfEditor::Auszeichnung::Durchgestrichen},
    };
    for (const auto& [index, auszeichnung] : knoepfe)
        if (QAction* aktion = schalter(index))
            aktion->setChecked(m_editor->auswahlHat(auszeichnung));
}

// The key is prepared first, so on a first start SymbolLeiste reads 1 and the tool bar shows. The
// two format values only ever check their first item, so a stored 1 for SaveFileFormat means
// formatted saving.
void QuorilHauptForm::einstellungenAnwenden() {
    QuorilSchluesselVorbereiten();
    FensterLageAnwenden(*this, FensterLageAusSchluessel(QuorilSchluessel));

    symbolleisteZeigen(QuorilWertLesen(wertSymbolLeiste) == 1);
    if (QuorilWertLesen(wertSpeicherFormat) == 1)
        menuePunkt(QStringLiteral("Extra"), 0)->setChecked(true);
    if (QuorilWertLesen(wertLadeFormat) == 1)
        menuePunkt(QStringLiteral("Extra"), 3)->setChecked(true);
}

// Only the window place is stored here; the other values are written at the moment they change.
void QuorilHauptForm::einstellungenSpeichern() {
    FensterLageSichern(*this, QuorilSchluessel);
}

void QuorilHauptForm::symbolleisteZeigen(bool sichtbar) {
    menuePunkt(QStringLiteral("Ansicht"), 0)->setChecked(sichtbar);
    m_flaeche->setLeisteSichtbar(sichtbar);
}

// Flips the strip's current visibility and stores 1 or 0 at once.
void QuorilHauptForm::symbolleisteUmschalten() {
    const bool sichtbar = !m_flaeche->leisteSichtbar();
    QuorilWertSchreiben(wertSymbolLeiste, sichtbar ? 1 : 0);
    symbolleisteZeigen(sichtbar);
}

bool QuorilHauptForm::formatiertLaden() const {
    return menuePunkt(QStringLiteral("Extra"), 3)->isChecked();
}

bool QuorilHauptForm::formatiertSpeichern() const {
    return menuePunkt(QStringLiteral("Extra"), 0)->isChecked();
}

// The document is parented to the window, which is how dokumentErsetzen tells it apart from the
// document the editor made itself.
QTextDocument* QuorilHauptForm::neuesDokument() {
    auto* dokument = new QTextDocument(this);
    dokument->setDefaultFont(m_editor->font());
    return dokument;
}

void QuorilHauptForm::dokumentErsetzen(QTextDocument* neu) {
    // The editor deletes the document it made itself; the ones made here belong to the window.
    const QPointer<QTextDocument> alt = m_editor->document();
    // Cleared before the document is installed, so a fresh or just-loaded document starts out
    // unmodified.
    neu->setModified(false);
    m_editor->setDocument(neu);
    // A fresh cursor: the one setDocument leaves carries a plain format of its own, so typing at
    // the start of a bold text would not be bold.
    m_editor->setTextCursor(QTextCursor(neu));
    // The old document is deleted only after setDocument, so the editor never points at a freed
    // document; the QPointer turns null if it is already gone.
    if (alt && alt->parent() == this)
        delete alt;
    auszeichnungenAktualisieren();
}

// An empty path gives the name "Unbenannt"; a path ending in brief.txt gives "brief.txt".
void QuorilHauptForm::dokumentSetzen(const QString& pfad) {
    m_pfad = pfad;
    m_name = pfad.isEmpty() ? unbenannt : QFileInfo(pfad).fileName();
    setWindowTitle(QuorilTitel(m_name));
}

// Answers whether the current text may be dropped: true when it is unmodified, was saved, or the
// user said no; false on cancel or on a failed or cancelled save.
bool QuorilHauptForm::aenderungenGesichert() {
    if (!geaendert())
        return true;
    switch (SpeichernFragen(m_name, this)) {
    case SpeichernAntwort::Ja:
        // A failed or cancelled save abandons the command: the text would be lost.
        return speichern();
    case SpeichernAntwort::Nein:
        return true;
    case SpeichernAntwort::Abbrechen:
        break;
    }
    return false;
}

bool QuorilHauptForm::neu() {
    if (!aenderungenGesichert())
        return false;
    dokumentErsetzen(neuesDokument());
    // The encoding is reset, so the new document's plain text is saved with the TextKodierung
    // defaults.
    m_kodierung = TextKodierung{};
    dokumentSetzen({});
    m_editor->setFocus();
    return true;
}

bool QuorilHauptForm::oeffnen() {
    if (!aenderungenGesichert())
        return false;
    // The question comes before the dialog; if the user then cancels the dialog, the document that
    // was just saved stays open.
    const QString pfad = m_dialoge->oeffnenName(this);
    if (pfad.isEmpty())
        return false;
    return dateiLaden(pfad);
}

// Loads without the save question, which callers such as oeffnen ask first. The new document is
// filled completely before it replaces the old one, so a read or content failure leaves the
// current document, path and encoding as they were. A read error reports its code, and content
// that DokumentFuellen rejects is reported with KeinFehler.
bool QuorilHauptForm::dateiLaden(const QString& pfad) {
    QByteArray inhalt;
    const int fehler = DateiLesen(pfad, inhalt);
    if (fehler != KeinFehler) {
        LadenFehlgeschlagenMelden(pfad, fehler, this);
        return false;
    }
    QTextDocument* dokument = neuesDokument();
    TextKodierung kodierung;
    if (!DokumentFuellen(inhalt, formatiertLaden(), *dokument, kodierung)) {
        delete dokument;
        LadenFehlgeschlagenMelden(pfad, KeinFehler, this);
        return false;
    }
    dokumentErsetzen(dokument);
    m_kodierung = kodierung;
    dokumentSetzen(pfad);
    m_editor->setFocus();
    return true;
}

// BefehlszeilenDatei turns the whole line into one path; on failure the whole line is reported
// together with its error code.
void QuorilHauptForm::befehlszeileOeffnen(const QString& befehlszeile) {
    if (befehlszeile.isEmpty())
        return;
    const Ergebnis<QString> pfad = BefehlszeilenDatei(befehlszeile);
    if (!pfad.ok()) {
        LadenFehlgeschlagenMelden(befehlszeile, pfad.fehler, this);
        return;
    }
    dateiLaden(pfad.wert);
}

bool QuorilHauptForm::speichern() {
    // A document without a path goes through the save dialog instead.
    if (m_name == unbenannt || m_pfad.isEmpty())
        return speichernUnter();
    return speichernNach(m_pfad);
}

bool QuorilHauptForm::speichernUnter() {
    // The dialog starts at the current path, or with the bare name "Unbenannt" for a new document.
    const QString pfad = m_dialoge->speichernName(this, m_pfad.isEmpty() ? unbenannt : m_pfad);
    if (pfad.isEmpty())
        return false;
    // The path and name change only after the file was written, so a failed write keeps the old
    // ones.
    if (!speichernNach(pfad))
        return false;
    dokumentSetzen(pfad);
    return true;
}

// DokumentDaten reports through verwendet the encoding it really used. That encoding is kept only
// after a successful write, so later saves reuse it. The modified flag is cleared only on success
// too.
bool QuorilHauptForm::speichernNach(const QString& pfad) {
    TextKodierung verwendet;
    const QByteArray daten =
        DokumentDaten(*m_editor->document(), formatiertSpeichern(), m_kodierung, &verwendet);
    const int fehler = DateiSchreiben(pfad, daten);
    if (fehler != KeinFehler) {
        SpeichernFehlgeschlagenMelden(pfad, fehler, this);
        return false;
    }
    m_kodierung = verwendet;
    m_editor->document()->setModified(false);
    m_editor->setFocus();
    return true;
}

void QuorilHauptForm::drucken() {
    std::unique_ptr<QPrinter> drucker = m_dialoge->drucker(this, m_name);
    if (!drucker)
        return;
    const QTextCursor cursor = m_editor->textCursor();
    // A selection is printed on its own: it is copied into a temporary document with the same
    // default font. Without a selection the whole document is printed.
    if (cursor.hasSelection()) {
        QTextDocument auswahl;
        auswahl.setDefaultFont(m_editor->document()->defaultFont());
        QTextCursor(&auswahl).insertFragment(cursor.selection());
        auswahl.print(drucker.get());
    } else {
        m_editor->document()->print(drucker.get());
    }
    // An error shows only afterwards, in the printer's state.
    if (drucker->printerState() == QPrinter::Error)
        DruckenFehlgeschlagenMelden(this);
}

bool QuorilHauptForm::beenden() {
    // close() goes through closeEvent and answers false when the event was ignored.
    return close();
}

void QuorilHauptForm::closeEvent(QCloseEvent* ereignis) {
    // m_beendet makes the save question and the storing of the window place happen only once, even
    // if another close event arrives after the first was accepted.
    if (!m_beendet) {
        if (!aenderungenGesichert()) {
            ereignis->ignore();
            return;
        }
        einstellungenSpeichern();
        m_beendet = true;
    }
    ereignis->accept();
}

bool QuorilHauptForm::event(QEvent* ereignis) {
    // On returning to the window, the marking buttons are read again and the focus goes back into
    // the text; the event still goes on to QMainWindow.
    if (ereignis->type() == QEvent::WindowActivate) {
        auszeichnungenAktualisieren();
        m_editor->setFocus();
    }
    return QMainWindow::event(ereignis);
}

// Inserts a file at the cursor with no save question, and the document's path, name and encoding
// stay as they were. RTF is detected from the content, not from the "Extra" options. Plain text is
// decoded, and the encoding found is not kept.
void QuorilHauptForm::dateiEinfuegen() {
    const QString pfad = m_dialoge->oeffnenName(this);
    if (pfad.isEmpty())
        return;
    QByteArray inhalt;
    const int fehler = DateiLesen(pfad, inhalt);
    if (fehler != KeinFehler) {
        LadenFehlgeschlagenMelden(pfad, fehler, this);
        return;
    }
    QTextCursor cursor = m_editor->textCursor();
    if (IstRtf(inhalt)) {
        if (!RtfEinfuegen(inhalt, cursor)) {
            LadenFehlgeschlagenMelden(pfad, KeinFehler, this);
            return;
        }
    } else {
        cursor.insertText(TextDekodieren(inhalt).text);
    }
    // The cursor is written back, so the caret sits after the inserted text.
    m_editor->setTextCursor(cursor);
    m_editor->setFocus();
}

// The start font is the document's default font, overridden by whatever the format at the cursor
// sets. A colour is passed only when the format has its own foreground; otherwise it stays
// invalid, which means no colour.
void QuorilHauptForm::schriftart() {
    const QTextCharFormat format = m_editor->currentCharFormat();
    SchriftWahl start;
    start.schrift = m_editor->document()->defaultFont();
    const QStringList familien = format.fontFamilies().toStringList();
    if (!familien.isEmpty())
        start.schrift.setFamilies(familien);
    // A point size of 0 means the format sets none, so the default size stays.
    if (format.fontPointSize() > 0)
        start.schrift.setPointSizeF(format.fontPointSize());
    start.schrift.setBold(IstFett(format.fontWeight()));
    start.schrift.setItalic(format.fontItalic());
    start.schrift.setUnderline(format.fontUnderline());
    start.schrift.setStrikeOut(format.fontStrikeOut());
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        start.farbe = format.foreground().color();

    const std::optional<SchriftWahl> wahl = m_dialoge->schriftWaehlen(this, start);
    if (!wahl)
        return;
    QTextCharFormat neu;
    // Only the first family of the chosen font is stored.
    neu.setFontFamilies(QStringList{wahl->schrift.family()});
    if (wahl->schrift.pointSizeF() > 0)
        neu.setFontPointSize(wahl->schrift.pointSizeF());
    neu.setFontWeight(IstFett(wahl->schrift.weight()) ? QFont::Bold : QFont::Normal);
    neu.setFontItalic(wahl->schrift.italic());
    neu.setFontUnderline(wahl->schrift.underline());
    neu.setFontStrikeOut(wahl->schrift.strikeOut());
    // An invalid colour sets no foreground, so merging leaves the text's colour as it is.
    if (wahl->farbe.isValid())
        neu.setForeground(wahl->farbe);
    // The merge touches only the properties set in neu. It applies to the selection, or to the
    // format for new typing when nothing is selected.
    m_editor->mergeCurrentCharFormat(neu);
    m_editor->setFocus();
}

void QuorilHauptForm::ausrichten(Qt::Alignment ausrichtung) {
    m_editor->setAlignment(ausrichtung);
    m_editor->setFocus();
}

void QuorilHauptForm::datumZeitEinfuegen(bool lang) {
    // The time comes through m_uhr, so tests can fix it. The text goes in at the cursor and
    // replaces any selection.
    const QDateTime jetzt = m_uhr();
    m_editor->insertPlainText(lang ? DatumZeitLang(jetzt) : DatumZeitKurz(jetzt));
}

void QuorilHauptForm::suchen() {
    // The dialog works on m_suche, so weitersuchen later goes on with the term and options the
    // last search left there.
    SuchenDialog dialog(m_suche, *m_editor, this);
    dialog.exec();
    m_editor->setFocus();
}

void QuorilHauptForm::weitersuchen() {
    WeiterSuchen(*m_editor, m_suche, this);
}

void QuorilHauptForm::info() {
    InfoZeigen(QStringLiteral("Info über Quoril"),
               {QStringLiteral("Quoril v2.0"),
                QStringLiteral("Editor für Text- und Richtext-Dateien"),
                QStringLiteral("Teil von Orbelane")},
               this);
}
