/*
 * Shows and edits a user menu kept in the registry below "\BenutzerMenü": each subkey is a submenu
 * and each value an entry, whose name is the label and whose data is the command. BenutzerMenue
 * shows one level at a time, m_ebene being the path below the root; every list item carries a tag
 * telling "[..]", submenus and entries apart. Activating an item goes up, goes down, or starts the
 * command through BenutzerBefehlStarten. BenutzerMenueNB creates or edits one item of the shown
 * level, checks the label and saves inside a transaction, after which the list is read again with
 * the saved label selected.
 */
#include "fileops/benutzer_menue.h"

#include "common/registry.h"
#include "common/registry_store.h"
#include "common/registryfunktionen.h"
#include "fileops/menue_befehle.h"
#include "oberflaeche/meldung.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "tools/datei_benutzen.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The root of the menu; the key of each level is this plus m_ebene.
const QString wurzel = SettingsRoot + QStringLiteral("\\BenutzerMenü");
// The tag of a list item: "[..]" and submenus; entries have none.
const QString hoch = QStringLiteral("..");
// Differs both from hoch and from the entries' empty tag, so the three kinds are told apart by the
// tag alone, whatever an item's text says.
const QString untermenueMarke = QStringLiteral("\\..");

// Only the first anzahl names the helper filled in are kept, dropping any further slots of the
// list.
QStringList unterSchluessel(const QString& schluessel) {
    QStringList liste;
    int anzahl = 0;
    UnterSchluesselLesen(HKEY_LOCAL_MACHINE, schluessel, liste, anzahl);
    return liste.mid(0, anzahl);
}

// Value names are taken from index 1 on, up to anzahl of them; slot 0 is left out.
QStringList wertNamen(const QString& schluessel) {
    QStringList liste;
    int anzahl = 0;
    WertNamenLesen(HKEY_LOCAL_MACHINE, schluessel, liste, anzahl);
    return liste.mid(1, anzahl);
}

// A message box with a single OK button, critical unless told otherwise; used for errors and the
// help note.
void meldung(QWidget* eltern, const QString& text, const QString& titel,
             MeldungSymbol symbol = MeldungSymbol::Kritisch) {
    MeldungZeigen(text, titel, symbol, MeldungSchalter::Ok, MeldungStandard::Erster, eltern);
}

} // namespace

// The command runs in arbeitsordner, or in the home folder when that is empty. It is first mapped
// through NativerPfad; when the mapping fails, the text is used as it was typed.
bool BenutzerBefehlStarten(const QString& befehl, QWidget* eltern, const QString& arbeitsordner) {
    const QString ordner = arbeitsordner.isEmpty() ? QDir::homePath() : arbeitsordner;
    const Ergebnis<QString> pfad = NativerPfad(befehl);
    const QFileInfo datei(pfad.ok() ? pfad.wert : befehl);
    // For an existing file, executables other than .desktop launchers start directly without
    // arguments; anything else, launchers included, opens by its type through the "open" verb.
    if (datei.isFile()) {
        if (datei.isExecutable() && datei.suffix() != QLatin1String("desktop"))
            return ProgrammStarten(datei.absoluteFilePath(), {}, ordner);
        DateiNutzung nutzung;
        nutzung.datei = datei.absoluteFilePath();
        nutzung.verb = QStringLiteral("open");
        return DateiBenutzen(nutzung, eltern);
    }
    // A command with arguments: its first word must be a program.
    const QString erstes = befehl.section(u' ', 0, 0, QString::SectionSkipEmpty);
    const Ergebnis<QString> programm = NativerPfad(erstes);
    if (befehl.contains(u' ') && (!QStandardPaths::findExecutable(erstes).isEmpty() ||
                                  (programm.ok() && QFileInfo(programm.wert).isExecutable())))
        return ProgrammStarten(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), befehl}, ordner);
    // Anything not started above is reported as not found and yields false.
    meldung(eltern,
            QStringLiteral("Das angegebene Programm konnte nicht gefunden werden. Stellen Sie "
                           "sicher, daß die Pfad- und Dateinamenangaben richtig sind."),
            QStringLiteral("Fehler - Kann Datei nicht finden"));
    return false;
}

// An entry shows what it starts: a program or a command line the program icon, a file or a
// launcher the icon of its type.
QIcon eintragSymbol(const QString& befehl, const QIcon& programmSymbol) {
    const Ergebnis<QString> pfad = NativerPfad(befehl);
    const QFileInfo datei(pfad.ok() ? pfad.wert : befehl);
    // Follows the same choice as BenutzerBefehlStarten: command lines, missing paths and programs
    // that start directly all get the program icon.
    if (!datei.isFile() || (datei.isExecutable() && datei.suffix() != QLatin1String("desktop")))
        return programmSymbol;
    // Built once and then reused for every entry of every level.
    static const QMimeDatabase typen;
    const QMimeType typ = typen.mimeTypeForFile(datei);
    // Falls back from the type's icon to its generic icon, and then to the program icon, when the
    // theme lacks them.
    return QIcon::fromTheme(typ.iconName(),
                            QIcon::fromTheme(typ.genericIconName(), programmSymbol));
}

// Enter in the list acts like a double click.
class BenutzerListe : public QListWidget {
public:
    // Holds the dialog so that a key press can reach its aktivieren.
    explicit BenutzerListe(BenutzerMenue& menue) : m_menue(menue) {}

protected:
    void keyPressEvent(QKeyEvent* ereignis) override {
        // Return and keypad Enter both activate the current item, and the event goes no further;
        // every other key keeps the list's own handling.
        if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
            m_menue.aktivieren();
            return;
        }
        QListWidget::keyPressEvent(ereignis);
    }

private:
    BenutzerMenue& m_menue;
};

// m_ebene starts empty, so the top level is shown first, without "[..]". The root key is created
// before the first read.
BenutzerMenue::BenutzerMenue(QWidget* eltern, const QString& arbeitsordner)
    : QDialog(eltern), m_arbeitsordner(arbeitsordner), m_liste(new BenutzerListe(*this)) {
    setObjectName(QStringLiteral("BenutzerMenue"));
    setWindowTitle(QStringLiteral("Benutzermenü"));
    m_liste->setObjectName(QStringLiteral("BenutzerListe"));
    m_liste->setAccessibleName(QStringLiteral("Benutzermenü"));
    auto* neuKnopf = new QPushButton(QStringLiteral("&Neu"));
    m_entfernen = new QPushButton(QStringLiteral("&Entfernen"));
    m_bearbeiten = new QPushButton(QStringLiteral("&Bearbeiten"));
    auto* schliessen = new QPushButton(QStringLiteral("&Schliessen"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"));
    connect(neuKnopf, &QPushButton::clicked, this, &BenutzerMenue::neu);
    connect(m_entfernen, &QPushButton::clicked, this, &BenutzerMenue::entfernen);
    connect(m_bearbeiten, &QPushButton::clicked, this, &BenutzerMenue::bearbeiten);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [this] {
        meldung(this, QStringLiteral("Für diesen Dialog ist keine Hilfe vorhanden."),
                QStringLiteral("Parvane - Hilfe"), MeldungSymbol::Information);
    });
    connect(m_liste, &QListWidget::itemDoubleClicked, this, &BenutzerMenue::aktivieren);
    connect(m_liste, &QListWidget::currentRowChanged, this, &BenutzerMenue::knoepfeSetzen);
    auto* knoepfe = new QVBoxLayout;
    for (QPushButton* k : {neuKnopf, m_entfernen, m_bearbeiten, schliessen, hilfe})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_liste, 1);
    layout->addLayout(knoepfe);
    resize(420, 320);
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, wurzel);
    lesen();
}

// The key of the shown level, e.g. m_ebene "\Werkzeuge" gives wurzel + "\Werkzeuge".
QString BenutzerMenue::schluessel() const {
    return wurzel + m_ebene;
}

// Rebuilds the list in a fixed order: "[..]" when below the root, then the submenus, then the
// entries. The item whose text equals auswahl is selected, the last match winning; otherwise the
// first row, or none in an empty list.
void BenutzerMenue::lesen(const QString& auswahl) {
    m_liste->clear();
    static const QIcon hochSymbol = QIcon::fromTheme(QStringLiteral("go-up"));
    static const QIcon ordnerSymbol = QIcon::fromTheme(QStringLiteral("folder"));
    static const QIcon programmSymbol =
        QIcon::fromTheme(QStringLiteral("application-x-executable"));
    const auto hinzu = [this](const QIcon& symbol, const QString& text, const QString& marke) {
        auto* item = new QListWidgetItem(symbol, text, m_liste);
        item->setData(Qt::UserRole, marke);
    };
    if (!m_ebene.isEmpty())
        hinzu(hochSymbol, QStringLiteral("[..]"), hoch);
    // Names that come back empty are skipped, both for submenus and for entries.
    for (const QString& name : unterSchluessel(schluessel()))
        if (!name.isEmpty())
            hinzu(ordnerSymbol, name, untermenueMarke);
    for (const QString& name : wertNamen(schluessel()))
        if (!name.isEmpty())
            hinzu(eintragSymbol(RegStringLesen(HKEY_LOCAL_MACHINE, schluessel(), name),
                                programmSymbol),
                  name, QString());
    int zeile = m_liste->count() > 0 ? 0 : -1;
    for (int i = 0; i < m_liste->count() && !auswahl.isEmpty(); ++i)
        if (m_liste->item(i)->text() == auswahl)
            zeile = i;
    m_liste->setCurrentRow(zeile);
    knoepfeSetzen();
}

void BenutzerMenue::knoepfeSetzen() {
    const QListWidgetItem* item = m_liste->currentItem();
    // Remove and edit apply only to entries and submenus; with nothing selected, or with "[..]"
    // selected, both are disabled.
    const bool an = item && item->data(Qt::UserRole).toString() != hoch;
    m_entfernen->setEnabled(an);
    m_bearbeiten->setEnabled(an);
}

void BenutzerMenue::aktivieren() {
    const QListWidgetItem* item = m_liste->currentItem();
    if (!item)
        return;
    const QString marke = item->data(Qt::UserRole).toString();
    if (marke == hoch) {
        // A level is "\" followed by the menu's name: going up drops the last one.
        const QString verlassen = NameTeil(m_ebene);
        m_ebene = OrdnerTeil(m_ebene);
        lesen(verlassen);
    } else if (marke == untermenueMarke) {
        // accept refuses a "\" in submenu labels, so each step down adds exactly one level.
        m_ebene += u'\\' + item->text();
        lesen();
    } else {
        // The entry's text is the name of the value that holds the command; the dialog stays open
        // after the start.
        BenutzerBefehlStarten(RegStringLesen(HKEY_LOCAL_MACHINE, schluessel(), item->text()), this,
                              m_arbeitsordner);
    }
}

void BenutzerMenue::neu() {
    // An empty old name means a new item, created in the level shown. The list is then read again
    // and the trimmed label selected, which is the name that was saved.
    BenutzerMenueNB dialog(schluessel(), {}, false, this);
    if (dialog.exec() == QDialog::Accepted)
        lesen(dialog.bezeichnung()->text().trimmed());
}

void BenutzerMenue::bearbeiten() {
    const QListWidgetItem* item = m_liste->currentItem();
    if (!item || item->data(Qt::UserRole).toString() == hoch)
        return;
    // The kind of item comes from its tag; the dialog keeps the other kind disabled, so an edit
    // cannot change it.
    BenutzerMenueNB dialog(schluessel(), item->text(),
                           item->data(Qt::UserRole).toString() == untermenueMarke, this);
    if (dialog.exec() == QDialog::Accepted)
        lesen(dialog.bezeichnung()->text().trimmed());
}

void BenutzerMenue::entfernen() {
    const QListWidgetItem* item = m_liste->currentItem();
    if (!item || item->data(Qt::UserRole).toString() == hoch)
        return;
    const bool untermenue = item->data(Qt::UserRole).toString() == untermenueMarke;
    // Nothing is deleted unless the user answers Ja.
    const MeldungAntwort antwort = MeldungZeigen(
        untermenue ? QStringLiteral("Sind Sie sicher, dass sie dieses Untermenü löschen möchten?")
                   : QStringLiteral("Sind Sie sicher, dass sie diesen Eintrag löschen möchten?"),
        untermenue ? QStringLiteral("Untermenü löschen") : QStringLiteral("Eintrag löschen"),
        MeldungSymbol::Frage, MeldungSchalter::JaNein, MeldungStandard::Erster, this);
    if (antwort != MeldungAntwort::Ja)
        return;
    // A submenu is deleted as a subkey of the level, an entry as a value of the level's key;
    // afterwards the first row is selected.
    if (untermenue)
        RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, schluessel() + u'\\' + item->text());
    else
        RegWertLoeschen(HKEY_LOCAL_MACHINE, schluessel(), item->text());
    lesen();
}

// With an empty alterName the dialog creates a new item; otherwise it edits that item of the level
// schluessel. The radio matching untermenue is checked first. When editing, the other kind is
// disabled and an entry's command is loaded from its value.
BenutzerMenueNB::BenutzerMenueNB(const QString& schluessel, const QString& alterName,
                                 bool untermenue, QWidget* eltern)
    : QDialog(eltern), m_schluessel(schluessel), m_alterName(alterName),
      m_anwendung(new QRadioButton(QStringLiteral("An&wendung"))),
      m_untermenue(new QRadioButton(QStringLiteral("&Untermenü"))),
      m_bezeichnung(new QLineEdit(alterName)), m_befehl(new QLineEdit) {
    setObjectName(QStringLiteral("BenutzerMenueNB"));
    setWindowTitle(alterName.isEmpty() ? QStringLiteral("Neuer Eintrag erstellen")
                                       : QStringLiteral("Eintrag bearbeiten"));
    auto* typ = new QGroupBox(QStringLiteral("Menütyp:"));
    auto* typLayout = new QHBoxLayout(typ);
    typLayout->addWidget(m_anwendung);
    typLayout->addWidget(m_untermenue);
    (untermenue ? m_untermenue : m_anwendung)->setChecked(true);
    if (!alterName.isEmpty()) {
        (untermenue ? m_anwendung : m_untermenue)->setEnabled(false);
        if (!untermenue)
            m_befehl->setText(RegStringLesen(HKEY_LOCAL_MACHINE, schluessel, alterName));
    }
    // The two radios exclude each other, so watching m_anwendung alone catches every switch of
    // kind.
    connect(m_anwendung, &QRadioButton::toggled, this, &BenutzerMenueNB::typAnwenden);
    auto* durchsuchen = new QPushButton(QStringLiteral("Durchsuchen..."));
    connect(durchsuchen, &QPushButton::clicked, this, [this] {
        const QString datei = QFileDialog::getOpenFileName(
            this, QStringLiteral("Durchsuchen"), QString(), QStringLiteral("Alle Dateien (*)"));
        if (datei.isEmpty())
            return;
        // The chosen file is shown in the form WindowsPfad gives, or as chosen when that fails;
        // BenutzerBefehlStarten maps it back through NativerPfad before starting.
        const Ergebnis<QString> windows = WindowsPfad(datei);
        m_befehl->setText(windows.ok() ? windows.wert : datei);
        m_befehl->setFocus();
        m_befehl->selectAll();
    });
    auto* befehlZeile = new QHBoxLayout;
    befehlZeile->addWidget(m_befehl, 1);
    befehlZeile->addWidget(durchsuchen);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Bezeichung:"), m_bezeichnung);
    // The field shares its row with the browse button: its label is given it by hand, so that
    // Alt+Z reaches it and a screen reader names it.
    auto* befehlLabel = new QLabel(QStringLiteral("Befehls&zeile:"));
    befehlLabel->setBuddy(m_befehl);
    m_befehl->setAccessibleName(QStringLiteral("Befehlszeile"));
    form->addRow(befehlLabel, befehlZeile);
    auto* knoepfe = new QDialogButtonBox;
    knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &BenutzerMenueNB::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(typ);
    layout->addLayout(form);
    layout->addWidget(knoepfe);
    // Needed because the radio was checked before toggled was connected, so no signal has set the
    // command field's state yet.
    typAnwenden();
}

void BenutzerMenueNB::typAnwenden() {
    m_befehl->setEnabled(m_anwendung->isChecked());
}

void BenutzerMenueNB::fehler(const QString& text, const QString& titel) {
    meldung(this, text, titel);
}

void BenutzerMenueNB::accept() {
    // The label is trimmed before checking and saving, so surrounding blanks never reach the
    // registry.
    const QString name = m_bezeichnung->text().trimmed();
    const bool untermenue = m_untermenue->isChecked();
    if (name.isEmpty()) {
        const bool neu = m_alterName.isEmpty();
        fehler(untermenue ? (neu ? QStringLiteral("Geben Sie eine Bezeichnung für das neue "
                                                  "Untermenü ein.")
                                 : QStringLiteral("Geben Sie eine Bezeichnung für das Untermenü "
                                                  "ein."))
                          : (neu ? QStringLiteral("Geben Sie eine Bezeichnung für die neue "
                                                  "Anwendung ein.")
                                 : QStringLiteral("Geben Sie eine Bezeichnung für die Anwendung "
                                                  "ein.")),
               QStringLiteral("Fehler - Bezeichnung fehlt"));
        return;
    }
    // A "\" would split the key path into further levels, so submenu labels must not contain one.
    if (untermenue && name.contains(u'\\')) {
        fehler(QStringLiteral("Die Bezeichnung eines Untermenüs darf keinen \"\\\" enthalten."),
               QStringLiteral("Fehler - Ungültige Bezeichnung"));
        return;
    }
    // The dialog closes only when the save succeeded; after an error it stays open with its input.
    if (speichern(name, m_befehl->text().trimmed()))
        QDialog::accept();
}

// One transaction per change; a label another item of the level has is refused (a new entry
// with the label of an existing entry replaces its command, as before).
bool BenutzerMenueNB::speichern(const QString& name, const QString& befehl) {
    const bool untermenue = m_untermenue->isChecked();
    // A label equal to the old one apart from case is not checked for clashes, so an item can
    // change only its case, e.g. "Editor" to "editor".
    const bool gleicherName = name.compare(m_alterName, Qt::CaseInsensitive) == 0;
    const bool keyVergeben =
        !gleicherName && RegSchluesselExistiert(HKEY_LOCAL_MACHINE, m_schluessel + u'\\' + name);
    const bool wertVergeben =
        !gleicherName && RegWertExistiert(HKEY_LOCAL_MACHINE, m_schluessel, name);
    const bool neu = m_alterName.isEmpty();
    // A submenu of that label always blocks the save. An entry of that label blocks new submenus
    // and edits, but a new entry replaces that entry's command.
    if (keyVergeben || (wertVergeben && (untermenue || !neu))) {
        fehler(QStringLiteral("Im Menü gibt es bereits einen Eintrag '") + name +
                   QStringLiteral("'."),
               QStringLiteral("Fehler - Bezeichnung vergeben"));
        return false;
    }
    // The change counts as saved only when every step succeeds and the commit succeeds too.
    Transaction t;
    bool ok = true;
    if (untermenue) {
        // A new submenu creates its key; the exact same label changes nothing; any other label,
        // case changes included, renames the old key.
        ok = neu ? RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, m_schluessel + u'\\' + name)
             : name == m_alterName
                 ? true
                 : RegistryStore::instance().schluesselUmbenennen(
                       HKEY_LOCAL_MACHINE, m_schluessel + u'\\' + m_alterName, name);
    } else {
        // A renamed entry loses its old value before the new one is written; if that deletion
        // fails, nothing is written.
        if (!neu && name != m_alterName)
            ok = RegWertLoeschen(HKEY_LOCAL_MACHINE, m_schluessel, m_alterName);
        ok = ok && RegStringSchreiben(HKEY_LOCAL_MACHINE, m_schluessel, name, befehl);
    }
    if (!ok || !t.commit()) {
        fehler(QStringLiteral("Der Eintrag konnte nicht gespeichert werden."),
               QStringLiteral("Parvane - Benutzermenü"));
        return false;
    }
    return true;
}
