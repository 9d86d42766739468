/*
 * Builds the multi-rename dialog and the command that opens it. The command collects the marked
 * names of the active pane and their modification times. The dialog turns the mask fields into a
 * plan on every edit and shows that plan row by row. It enables "Umbenennen" only when there is no
 * hint and PlanAusfuehrbar accepts the plan. Running or undoing stores the outcome in m_ergebnis
 * and puts the folder and its finished renames into the shared LetzterUmbenennLauf record, which a
 * later dialog for the same folder reads to enable "Rückgängig". After an accepted dialog the
 * command refreshes both panes and lists up to twenty failures.
 */
#include "fileops/mehrfach_umbenennen_dialog.h"

#include "fileops/operation_liste.h"
#include "oberflaeche/meldung.h"
#include "panes/befehls_fenster.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "shell/modal_anzeige.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace {

const QString Titel = QStringLiteral("Mehrfach umbenennen");

// Creates an unparented line edit with an object name; the layouts that take it later give it its
// parent.
QLineEdit* Feld(const QString& name, const QString& text) {
    auto* feld = new QLineEdit(text);
    feld->setObjectName(name);
    return feld;
}

// The range is set before the value, so a start value above the spin box's default maximum of 99
// is not clamped.
QSpinBox* Zahlfeld(const QString& name, int von, int bis, int wert) {
    auto* feld = new QSpinBox;
    feld->setObjectName(name);
    feld->setRange(von, bis);
    feld->setValue(wert);
    return feld;
}

} // namespace

MehrfachUmbenennenDialog::MehrfachUmbenennenDialog(const QString& nativerOrdner,
                                                   const QList<UmbenennQuelle>& quellen,
                                                   QWidget* parent)
    : QDialog(parent), m_ordner(nativerOrdner), m_quellen(quellen) {
    setObjectName(QStringLiteral("MehrfachUmbenennen"));
    setWindowTitle(Titel);
    // The two masks start with the name and extension placeholders listed in the label below.
    m_name = Feld(QStringLiteral("MaskeName"), QStringLiteral("[N]"));
    m_endung = Feld(QStringLiteral("MaskeEndung"), QStringLiteral("[E]"));
    m_suchen = Feld(QStringLiteral("Suchen"), {});
    m_ersetzen = Feld(QStringLiteral("Ersetzen"), {});
    m_regulaer = new QCheckBox(QStringLiteral("Regulärer &Ausdruck"));
    m_schreibung = new QComboBox;
    m_schreibung->setObjectName(QStringLiteral("Schreibung"));
    // maske() converts the current index directly into Schreibung, so the order of these items
    // must match the order of that enum.
    m_schreibung->addItems({QStringLiteral("unverändert"), QStringLiteral("klein"),
                            QStringLiteral("GROSS"), QStringLiteral("Wortanfänge groß")});
    // Counter limits: start 0 to 999999, step 1 to 1000, digits 1 to 10, so the step is never
    // zero.
    m_start = Zahlfeld(QStringLiteral("ZaehlerStart"), 0, 999999, 1);
    m_schritt = Zahlfeld(QStringLiteral("ZaehlerSchritt"), 1, 1000, 1);
    m_stellen = Zahlfeld(QStringLiteral("ZaehlerStellen"), 1, 10, 1);

    auto* platzhalter = new QLabel(QStringLiteral(
        "[N] Name  [N2-5] Zeichen 2 bis 5  [E] Endung  [Z] Zähler  [D] Datum  [U] Uhrzeit  "
        "[O] Ordner"));
    platzhalter->setWordWrap(true);

    auto* form = new QFormLayout;
    // Each labelled row makes its label the buddy of its field, so the label's ampersand mnemonic
    // moves the focus to that field.
    const auto zeile = [form](const QString& text, QWidget* feld) {
        auto* beschriftung = new QLabel(text);
        beschriftung->setBuddy(feld);
        form->addRow(beschriftung, feld);
    };
    zeile(QStringLiteral("&Name:"), m_name);
    zeile(QStringLiteral("&Endung:"), m_endung);
    form->addRow(QString(), platzhalter);
    zeile(QStringLiteral("&Suchen nach:"), m_suchen);
    zeile(QStringLiteral("E&rsetzen durch:"), m_ersetzen);
    form->addRow(QString(), m_regulaer);
    zeile(QStringLiteral("S&chreibung:"), m_schreibung);
    auto* zaehler = new QHBoxLayout;
    // The three counter fields share one row; each label is the buddy of its own spin box for the
    // same reason.
    for (auto [text, feld] : {std::pair{QStringLiteral("&Zähler ab:"), m_start},
                              std::pair{QStringLiteral("Schri&tt:"), m_schritt},
                              std::pair{QStringLiteral("Ste&llen:"), m_stellen}}) {
        auto* beschriftung = new QLabel(text);
        beschriftung->setBuddy(feld);
        zaehler->addWidget(beschriftung);
        zaehler->addWidget(feld);
    }
    zaehler->addStretch();
    form->addRow(zaehler);

    m_vorschau = new QTreeWidget;
    m_vorschau->setObjectName(QStringLiteral("Vorschau"));
    m_vorschau->setAccessibleName(QStringLiteral("Vorschau der neuen Namen"));
    m_vorschau->setRootIsDecorated(false);
    m_vorschau->setHeaderLabels(
        {QStringLiteral("Alter Name"), QStringLiteral("Neuer Name"), QStringLiteral("Hinweis")});
    m_hinweis = new QLabel;
    m_hinweis->setObjectName(QStringLiteral("Hinweis"));
    m_hinweis->setTextFormat(Qt::PlainText);

    // Umbenennen and Rückgängig are wired to their own slots rather than to accepted, so each one
    // does its work before the dialog closes; only the reject role goes through the box's signal.
    auto* knoepfe = new QDialogButtonBox(this);
    m_umbenennen = knoepfe->addButton(QStringLiteral("&Umbenennen"), QDialogButtonBox::AcceptRole);
    m_umbenennen->setDefault(true);
    m_rueckgaengig =
        knoepfe->addButton(QStringLiteral("Rückgän&gig"), QDialogButtonBox::ActionRole);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(m_umbenennen, &QPushButton::clicked, this, &MehrfachUmbenennenDialog::umbenennen);
    connect(m_rueckgaengig, &QPushButton::clicked, this, &MehrfachUmbenennenDialog::rueckgaengig);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const LetzteUmbenennung& letzte = LetzterUmbenennLauf();
    // Undo is offered only when the last recorded run was in this same folder and has at least one
    // finished rename; this is checked once, when the dialog opens.
    m_rueckgaengig->setEnabled(letzte.ordner == m_ordner && !letzte.erledigt.isEmpty());

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(form);
    spalte->addWidget(m_vorschau, 1);
    spalte->addWidget(m_hinweis);
    spalte->addWidget(knoepfe);
    resize(640, 520);

    // Any edit of any field rebuilds the whole plan and preview.
    for (QLineEdit* feld : {m_name, m_endung, m_suchen, m_ersetzen})
        connect(feld, &QLineEdit::textChanged, this, &MehrfachUmbenennenDialog::neuPlanen);
    for (QSpinBox* feld : {m_start, m_schritt, m_stellen})
        connect(feld, &QSpinBox::valueChanged, this, &MehrfachUmbenennenDialog::neuPlanen);
    connect(m_regulaer, &QCheckBox::toggled, this, &MehrfachUmbenennenDialog::neuPlanen);
    connect(m_schreibung, &QComboBox::currentIndexChanged, this,
            &MehrfachUmbenennenDialog::neuPlanen);
    // The first planning runs here so the preview and the button state exist before the first
    // edit.
    neuPlanen();
    m_name->setFocus();
    // The name mask is selected so that typing replaces it at once.
    m_name->selectAll();
}

// Reads the current field values into one mask; the plan is built only from this mask, the sources
// and the folder.
UmbenennMaske MehrfachUmbenennenDialog::maske() const {
    UmbenennMaske m;
    m.name = m_name->text();
    m.endung = m_endung->text();
    m.suchen = m_suchen->text();
    m.ersetzen = m_ersetzen->text();
    m.regulaer = m_regulaer->isChecked();
    m.schreibung = Schreibung(m_schreibung->currentIndex());
    m.zaehlerStart = m_start->value();
    m.zaehlerSchritt = m_schritt->value();
    m.zaehlerStellen = m_stellen->value();
    return m;
}

// Rebuilds m_plan, refills the preview, and then decides the hint text and whether "Umbenennen" is
// enabled.
void MehrfachUmbenennenDialog::neuPlanen() {
    const UmbenennMaske m = maske();
    m_plan = UmbenennPlan(m, m_quellen, m_ordner);
    m_vorschau->clear();
    int konflikte = 0;
    QList<QTreeWidgetItem*> zeilen;
    for (const UmbenennZeile& z : m_plan) {
        zeilen.append(new QTreeWidgetItem({z.alt, z.neu, KonfliktText(z.konflikt)}));
        // The comparison adds 1 for each row whose conflict is not Keiner, so konflikte counts the
        // conflicting rows.
        konflikte += z.konflikt != UmbenennKonflikt::Keiner;
    }
    m_vorschau->addTopLevelItems(zeilen);
    m_vorschau->header()->resizeSections(QHeaderView::ResizeToContents);
    QString hinweis;
    // An invalid regular expression takes precedence over the conflict count; an empty search text
    // is not checked. With 3 conflicts the hint reads "3 Namen können so nicht vergeben werden.",
    // with 1 it uses the singular form.
    if (m.regulaer && !m.suchen.isEmpty() && !QRegularExpression(m.suchen).isValid())
        hinweis = QStringLiteral("Der reguläre Ausdruck ist ungültig.");
    else if (konflikte)
        hinweis = QString::number(konflikte) +
                  (konflikte == 1 ? QStringLiteral(" Name kann so nicht vergeben werden.")
                                  : QStringLiteral(" Namen können so nicht vergeben werden."));
    m_hinweis->setText(hinweis);
    // Renaming needs both an empty hint and PlanAusfuehrbar, so either one can block the plan.
    m_umbenennen->setEnabled(hinweis.isEmpty() && PlanAusfuehrbar(m_plan));
}

void MehrfachUmbenennenDialog::umbenennen() {
    // Does nothing while the button is disabled, so a plan with a hint is never run through this
    // slot.
    if (!m_umbenennen->isEnabled())
        return;
    QList<Umbenennung> liste;
    // The old and new names of the plan become the rename list in plan order.
    for (const UmbenennZeile& z : m_plan)
        liste.append({z.alt, z.neu});
    m_ergebnis = UmbenennenAusfuehren(m_ordner, liste);
    // The result's erledigt list, not the plan, is recorded as the last run, so undo works on what
    // the run reported as done.
    LetzterUmbenennLauf() = {m_ordner, m_ergebnis.erledigt};
    accept();
}

void MehrfachUmbenennenDialog::rueckgaengig() {
    LetzteUmbenennung& letzte = LetzterUmbenennLauf();
    // Undo runs the reversed list of the recorded run in its recorded folder, then clears the
    // record so the same run is not offered again.
    m_ergebnis = UmbenennenAusfuehren(letzte.ordner, Umkehrung(letzte.erledigt));
    letzte = {};
    accept();
}

// Opens the dialog for the marked entries of the active pane, and only for a plain folder listing
// on a drive.
void MehrfachUmbenennenBefehl(BefehlsFenster& form) {
    // The focus object lives until the function ends, across every return.
    FokusNachBefehl fokus(form);
    const int n = form.aktivesFenster();
    const PaneState& p = form.pane(n);
    const Ergebnis<QString> ordner = NativerPfad(p.path);
    // Other pane modes, archives and paths without a native form are refused with a message.
    if (p.mode != ModusNormal || p.inArchive || !ordner.ok()) {
        MeldungZeigen(QStringLiteral("Mehrfach umbenennen lässt sich nur in einem Ordner eines "
                                     "Laufwerks."),
                      Titel, MeldungSymbol::Information, MeldungSchalter::Ok,
                      MeldungStandard::Erster, form.hauptFenster());
        return;
    }
    const OperationsAuswahl auswahl = AuswahlAusPane(form, n);
    QList<UmbenennQuelle> quellen;
    for (const OperationEintrag& e : auswahl.liste) {
        // Each entry is reduced to the last component of its path after OhneOrdnerMarke, which is
        // the name the dialog renames inside ordner.
        const QString name = LetzteKomponente(OhneOrdnerMarke(e.pfad));
        struct stat st {};
        const QByteArray pfad = NativBytes(ordner.wert + u'/' + NameFuerNativ(name));
        QDateTime zeit;
        // lstat reads the entry itself, not a link's target; when it fails the time stays a null
        // QDateTime and the entry is still listed.
        if (::lstat(pfad.constData(), &st) == 0)
            zeit = QDateTime::fromSecsSinceEpoch(st.st_mtime);
        quellen.append({name, zeit});
    }
    // With no marked entries no dialog opens.
    if (quellen.isEmpty())
        return;
    MehrfachUmbenennenDialog dialog(ordner.wert, quellen, form.hauptFenster());
    if (ModalZeigen(dialog) != QDialog::Accepted)
        return;
    // Both panes are refreshed after any accepted dialog, whether it renamed or undid.
    form.BeideFensterAktualisieren(true);
    const UmbenennErgebnis& e = dialog.ergebnis();
    // Up to twenty failures are listed: with 25 failures the message shows the first 20 lines and
    // then "...".
    if (!e.fehler.isEmpty())
        MeldungZeigen(QStringLiteral("Nicht alles ließ sich umbenennen:\n\n") +
                          e.fehler.mid(0, 20).join(u'\n') +
                          (e.fehler.size() > 20 ? QStringLiteral("\n...") : QString()),
                      Titel, MeldungSymbol::Ausruf, MeldungSchalter::Ok, MeldungStandard::Erster,
                      form.hauptFenster());
}
