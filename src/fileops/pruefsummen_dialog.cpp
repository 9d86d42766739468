/*
 * Provides the two commands for checksum lists and their windows. PruefsummenErstellenBefehl
 * requires a plain drive folder in the active pane, collects the selected names into a
 * SummenAuftrag and asks PruefsummenDialog for the method and list layout. It then resolves the
 * list's target, runs SummenErstellen under a progress window, refreshes both panes and reports up
 * to 20 errors. PruefsummenPruefenBefehl takes the entry under the cursor as a list file, runs
 * SummenPruefen, and shows either the list's error or PruefErgebnisDialog, which puts failures
 * first.
 */
#include "fileops/pruefsummen_dialog.h"

#include "fileops/operation_liste.h"
#include "oberflaeche/fortschritt_dialog.h"
#include "oberflaeche/meldung.h"
#include "panes/befehls_fenster.h"
#include "panes/fenster_liste.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "shell/modal_anzeige.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Titel = QStringLiteral("Prüfsummen erstellen");
const QString PruefTitel = QStringLiteral("Prüfsummen prüfen");

// German digit grouping, so 1234 becomes "1.234".
QString Zahl(int n) {
    return QLocale(QLocale::German).toString(n);
}

// The name with its extension replaced by endung (a name without one gets it).
QString MitEndung(QString name, const QString& alteEndung, const QString& endung) {
    if (!alteEndung.isEmpty() && name.endsWith(u'.' + alteEndung))
        name.chop(alteEndung.size() + 1);
    return name + u'.' + endung;
}

// Unlesbar falls through to the shared return, which also covers any value outside the listed
// cases.
QString StandText(PruefStand stand) {
    switch (stand) {
    case PruefStand::Ok:
        return QStringLiteral("OK");
    case PruefStand::Falsch:
        return QStringLiteral("FALSCH");
    case PruefStand::Fehlt:
        return QStringLiteral("FEHLT");
    case PruefStand::Unlesbar:
        break;
    }
    return QStringLiteral("NICHT LESBAR");
}

} // namespace

PruefsummenDialog::PruefsummenDialog(const QString& beschreibung, const QString& vorschlag,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Pruefsummen"));
    setWindowTitle(Titel);
    auto* was = new QLabel(beschreibung);
    was->setTextFormat(Qt::PlainText);
    m_verfahren = new QComboBox;
    m_verfahren->setObjectName(QStringLiteral("PruefsummenVerfahren"));
    for (const SummenVerfahrenAngaben& a : SummenVerfahrenListe())
        m_verfahren->addItem(QString::fromLatin1(a.name), int(a.verfahren));
    auto* verfahrenText = new QLabel(QStringLiteral("&Verfahren:"));
    verfahrenText->setBuddy(m_verfahren);
    m_eineListe = new QRadioButton(QStringLiteral("&Eine Liste:"));
    m_eineListe->setChecked(true);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("PruefsummenListe"));
    m_name->setAccessibleName(QStringLiteral("Name der Liste"));
    // The combo starts on the list's first entry, so that entry's extension goes on the suggested
    // name. m_endung tracks which extension the name field currently carries; the list must not be
    // empty.
    m_endung = QString::fromLatin1(SummenVerfahrenListe().first().endung);
    m_name->setText(vorschlag + u'.' + m_endung);
    m_jeEintrag = new QRadioButton(QStringLiteral("Eine Liste &je Datei oder Ordner"));
    // The name field is editable only while the single-list option is checked.
    connect(m_eineListe, &QRadioButton::toggled, m_name, &QWidget::setEnabled);
    connect(m_verfahren, &QComboBox::currentIndexChanged, this,
            &PruefsummenDialog::verfahrenGewaehlt);

    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok =
        knoepfe->addButton(QStringLiteral("&Erstellen"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* raster = new QGridLayout(this);
    raster->addWidget(new QLabel(QStringLiteral("Prüfsummen für:")), 0, 0);
    raster->addWidget(was, 0, 1);
    raster->addWidget(verfahrenText, 1, 0);
    raster->addWidget(m_verfahren, 1, 1);
    raster->addWidget(m_eineListe, 2, 0);
    raster->addWidget(m_name, 2, 1);
    raster->addWidget(m_jeEintrag, 3, 0, 1, 2);
    raster->addWidget(knoepfe, 4, 0, 1, 2);
    setMinimumWidth(420);
    // Selecting the whole suggestion lets typing replace it at once.
    m_name->setFocus();
    m_name->selectAll();
}

SummenVerfahren PruefsummenDialog::verfahren() const {
    return SummenVerfahren(m_verfahren->currentData().toInt());
}

bool PruefsummenDialog::jeEintragEineListe() const {
    return m_jeEintrag->isChecked();
}

QString PruefsummenDialog::listenName() const {
    const QString name = m_name->text().trimmed();
    // A name whose name part already has a dot is taken as typed; "liste" gets the current
    // method's extension, e.g. "liste.md5".
    if (NameTeil(name, true).contains(u'.'))
        return name;
    return name + u'.' + m_endung;
}

void PruefsummenDialog::verfahrenGewaehlt() {
    const QString endung = QString::fromLatin1(SummenAngaben(verfahren()).endung);
    // Only the extension the field currently carries is swapped out; if the user deleted or
    // changed it, the new one is simply appended.
    m_name->setText(MitEndung(m_name->text().trimmed(), m_endung, endung));
    // Updated after the swap so that the next change of method removes this extension.
    m_endung = endung;
}

PruefErgebnisDialog::PruefErgebnisDialog(const QString& liste, const PruefErgebnis& ergebnis,
                                         QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PruefErgebnis"));
    setWindowTitle(PruefTitel + QStringLiteral(" - ") + liste);
    auto* zusammen = new QLabel(Zusammenfassung(ergebnis));
    zusammen->setObjectName(QStringLiteral("PruefZusammenfassung"));
    zusammen->setTextFormat(Qt::PlainText);
    auto* tabelle = new QTreeWidget;
    tabelle->setObjectName(QStringLiteral("PruefListe"));
    tabelle->setAccessibleName(QStringLiteral("Geprüfte Dateien"));
    tabelle->setRootIsDecorated(false);
    tabelle->setHeaderLabels({QStringLiteral("Datei"), QStringLiteral("Ergebnis")});
    QList<QTreeWidgetItem*> zeilen;
    // The faults first, so that they are seen without scrolling.
    for (bool fehler : {true, false})
        for (const PruefZeile& z : ergebnis.zeilen)
            if ((z.stand != PruefStand::Ok) == fehler)
                zeilen.append(new QTreeWidgetItem({z.name, StandText(z.stand)}));
    tabelle->addTopLevelItems(zeilen);
    tabelle->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Turning off last-section stretch leaves the extra width to the file-name column.
    tabelle->header()->setStretchLastSection(false);
    if (!zeilen.isEmpty())
        tabelle->setCurrentItem(zeilen.first());
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("&Schließen"), QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(zusammen);
    spalte->addWidget(tabelle);
    spalte->addWidget(knoepfe);
    resize(560, 380);
    tabelle->setFocus();
}

QString PruefErgebnisDialog::Zusammenfassung(const PruefErgebnis& e) {
    // Example: 3 rows with ok 2, falsch 1, fehlt 0 give "3 Dateien geprüft: 2 OK, 1 FALSCH, 0
    // FEHLT."; the unreadable, skipped-line and cancelled parts are added only when they are set.
    QString text = Zahl(int(e.zeilen.size())) +
                   (e.zeilen.size() == 1 ? QStringLiteral(" Datei geprüft: ")
                                         : QStringLiteral(" Dateien geprüft: ")) +
                   Zahl(e.ok) + QStringLiteral(" OK, ") + Zahl(e.falsch) +
                   QStringLiteral(" FALSCH, ") + Zahl(e.fehlt) + QStringLiteral(" FEHLT");
    if (e.unlesbar)
        text += QStringLiteral(", ") + Zahl(e.unlesbar) + QStringLiteral(" nicht lesbar");
    if (e.fremdeZeilen)
        text += QStringLiteral(", ") + Zahl(e.fremdeZeilen) +
                QStringLiteral(" Zeilen ohne Prüfsumme übergangen");
    if (e.abgebrochen)
        text += QStringLiteral(" (abgebrochen)");
    return text + u'.';
}

void PruefsummenErstellenBefehl(BefehlsFenster& form) {
    FokusNachBefehl fokus(form);
    const int n = form.aktivesFenster();
    const PaneState& p = form.pane(n);
    const Ergebnis<QString> ordner = NativerPfad(p.path);
    // Only a pane in normal mode, outside an archive, whose path converts to a native folder can
    // be used; the list paths are built on that folder.
    if (p.mode != ModusNormal || p.inArchive || !ordner.ok()) {
        MeldungZeigen(QStringLiteral("Prüfsummen lassen sich nur für Dateien und Ordner eines "
                                     "Laufwerks erstellen."),
                      Titel, MeldungSymbol::Information, MeldungSchalter::Ok,
                      MeldungStandard::Erster, form.hauptFenster());
        return;
    }
    const OperationsAuswahl auswahl = AuswahlAusPane(form, n);
    // An empty selection ends the command without a message.
    if (auswahl.leer())
        return;
    SummenAuftrag auftrag;
    auftrag.ordner = ordner.wert;
    for (const OperationEintrag& e : auswahl.liste)
        auftrag.namen.append(LetzteKomponente(OhneOrdnerMarke(e.pfad)));
    // One entry: its name; several: the folder's.
    QString vorschlag = auftrag.namen.size() == 1 ? auftrag.namen.first()
                                                  : LetzteKomponente(OrdnerTeil(p.path + u'\\'));
    if (vorschlag.isEmpty() || vorschlag.endsWith(u':'))
        vorschlag = QStringLiteral("pruefsummen");
    PruefsummenDialog dialog(AuswahlBeschreibung(auswahl), vorschlag, form.hauptFenster());
    if (ModalZeigen(dialog) != QDialog::Accepted)
        return;
    auftrag.verfahren = dialog.verfahren();
    auftrag.jeEintragEineListe = dialog.jeEintragEineListe();
    if (!auftrag.jeEintragEineListe) {
        // The name is resolved against the first selected item's path; an empty name reports a bad
        // file name, and a path that fails to convert reports that conversion's own error.
        const QString name = ZielEingabeBereinigen(dialog.listenName());
        const Ergebnis<QString> ziel =
            NativerPfad(ZielTextAufloesen(name, OhneOrdnerMarke(auswahl.liste.first().pfad)), true);
        if (name.isEmpty() || !ziel.ok()) {
            FehlerMelden(ziel.ok() ? FehlerDateinameFalsch : ziel.fehler, {}, form.hauptFenster());
            return;
        }
        auftrag.zielDatei = ziel.wert;
    }
    SummenErgebnis ergebnis;
    {
        FortschrittDialog fortschritt(Titel, form.hauptFenster());
        ergebnis = SummenErstellen(auftrag, fortschritt);
    }
    // Refreshing both panes makes newly written list files visible.
    form.BeideFensterAktualisieren(true);
    // At most 20 error lines are shown, followed by "..." when there are more.
    if (!ergebnis.fehler.isEmpty())
        MeldungZeigen(QStringLiteral("Nicht alles ließ sich lesen oder schreiben:\n\n") +
                          ergebnis.fehler.mid(0, 20).join(u'\n') +
                          (ergebnis.fehler.size() > 20 ? QStringLiteral("\n...") : QString()),
                      Titel, MeldungSymbol::Ausruf, MeldungSchalter::Ok, MeldungStandard::Erster,
                      form.hauptFenster());
}

void PruefsummenPruefenBefehl(BefehlsFenster& form) {
    FokusNachBefehl fokus(form);
    const int n = form.aktivesFenster();
    const PaneState& p = form.pane(n);
    const FensterListe* liste = form.fenster(n);
    // Without a list window for the pane, the entry stays empty and the message below is shown.
    const QString eintrag = liste ? p.itemNames.value(liste->aktuellerEintrag()) : QString();
    const Ergebnis<QString> nativ =
        eintrag.isEmpty() || eintrag.startsWith(u':') || eintrag == QStringLiteral("..")
            ? Ergebnis<QString>{}
            : NativerPfad(eintrag);
    if (p.mode != ModusNormal || p.inArchive || eintrag.isEmpty() || !nativ.ok() ||
        nativ.wert.isEmpty()) {
        MeldungZeigen(QStringLiteral("Stellen Sie den Cursor auf eine Liste mit Prüfsummen "
                                     "(etwa eine Datei „.sha256“ oder „.md5“)."),
                      PruefTitel, MeldungSymbol::Information, MeldungSchalter::Ok,
                      MeldungStandard::Erster, form.hauptFenster());
        return;
    }
    PruefErgebnis ergebnis;
    {
        FortschrittDialog fortschritt(PruefTitel, form.hauptFenster());
        ergebnis = SummenPruefen(nativ.wert, fortschritt);
    }
    // A problem with the list as a whole is shown in place of the result table.
    if (!ergebnis.fehler.isEmpty()) {
        MeldungZeigen(LetzteKomponente(eintrag) + QStringLiteral(": ") + ergebnis.fehler,
                      PruefTitel, MeldungSymbol::Ausruf, MeldungSchalter::Ok,
                      MeldungStandard::Erster, form.hauptFenster());
        return;
    }
    PruefErgebnisDialog dialog(LetzteKomponente(eintrag), ergebnis, form.hauptFenster());
    ModalZeigen(dialog);
}
