/*
 * Builds and runs the six-page configuration dialog over the settings store under
 * HKEY_LOCAL_MACHINE. Each page registers its boxes in m_schalter and its fields in m_felder by
 * value name. The tables SchalterWerte and FeldWerte then drive werteLesen, which fills those
 * widgets, and uebernehmen, which writes them back only on OK. The disk-tool and folder-menu lists
 * are different: each add, change or delete is written at once and the list is reread.
 * NeuBearbeitenDT edits one disk-tool entry, and EinstellungenAnbinden wires the menu actions that
 * open the dialog.
 */
#include "config/einstellungen.h"

#include "config/info_parvane.h"

#include "common/registry.h"
#include "common/registryfunktionen.h"
#include "common/textformate.h"
#include "oberflaeche/datei_dialog.h"
#include "oberflaeche/dialog_tasten.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/ordner_waehlen.h"
#include "panes/befehls_fenster.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "shell/einstellungs_schluessel.h"
#include "shell/modal_anzeige.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// These are relative key names, resolved through EinstellungsPfad like the shared keys. Each value
// under them is one list entry: its name is the caption, and its data is the command line or the
// folder.
const QString WerkzeugSchluessel = QStringLiteral("\\DatenträgerTools");
const QString OrdnerMenueSchluessel = QStringLiteral("\\Einstellungen\\OrdnerMenü");

// The check boxes: caption, key, value, in the order "&OK" writes them.
struct SchalterWert {
    const char* text;
    const QString& schluessel;
    const char* wert;
};
// The indices matter. seiteAllgemein takes entries 0..13 in three groups, seiteFenster takes 14
// and 15, and seitePacker takes 16. Every entry must have its box created before werteLesen runs,
// because it looks each one up by value name and uses the result unchecked.
const SchalterWert SchalterWerte[] = {
    {"&Kopieren", BestaetigungenSchluessel, "Kopieren"},
    {"&Umbenennen", BestaetigungenSchluessel, "UmbVer"},
    {"&Löschen", BestaetigungenSchluessel, "Löschen"},
    {"&Beenden", BestaetigungenSchluessel, "Beenden"},
    {"&Ordner markieren", AllgemeinSchluessel, "OrdnerMarkieren"},
    {"&Auto-Ordnerwechsel", AllgemeinSchluessel, "AutoWechsel"},
    {"&Tip des Tages anzeigen", AllgemeinSchluessel, "TipsZeigen"},
    {"In Papierkorb &löschen", AllgemeinSchluessel, "LöschenRückgängig"},
    {"DOS-Dateinamen", FensterSchluessel, "DosNamen"},
    {"Große Ordnernamen", FensterSchluessel, "GrosseOrdner"},
    {"Kleine Dateinamen", FensterSchluessel, "KleineDateien"},
    {"&Symbole anzeigen", FensterSchluessel, "SymboleAnzeigen"},
    {"Ordnergrösse anzeigen", FensterSchluessel, "OrdnerGrösse"},
    {"Dateien bei Baumansicht", FensterSchluessel, "DateiBaum"},
    {"&Gitternetzlinien", FensterSchluessel, "GitterNetz"},
    {"Gesamte &Reihe markieren", FensterSchluessel, "GanzeReihe"},
    {"Benutze interne Entpacker", PackerSchluessel, "InternEntpacken"},
};

// The text fields: key and value, in the order "&OK" writes them.
struct FeldWert {
    const QString& schluessel;
    const char* wert;
};
// Each value name must be registered by feldMitSuchen before werteLesen runs. The packer page
// registers the first six, the window page registers FensterBild, and the viewer page registers
// the last two.
const FeldWert FeldWerte[] = {
    {PackerSchluessel, "TempOrdner"},   {PackerSchluessel, "ARJ"},
    {PackerSchluessel, "LZH"},          {PackerSchluessel, "RAR"},
    {PackerSchluessel, "ACE"},          {PackerSchluessel, "JAR"},
    {FensterSchluessel, "FensterBild"}, {AllgemeinSchluessel, "Betrachter"},
    {AllgemeinSchluessel, "Editor"},
};

// The sample list of the window page: name|size in bytes|date|attributes.
const char* const MusterEintraege[] = {
    "Autoexec.bat|608|30.09.1997 18:34|A",  "Autoexec.old|532|21.09.1997 12:07|A",
    "Config.old|344|21.09.1997 12:07|A",    "Config.sys|242|30.09.1997 18:33|A",
    "Command.com|95382|18.10.1997 20:19|A", "Drvspace.bin|64327|14.05.1997 09:54|RHS",
    "Io.sys|223148|24.08.1995 09.05|HA",    "Msdos.sys|1658|30.09.1997 18:39|HA",
    "Suhdlog.dat|10374|15.09.1997 20:30|H", "System.1st|291784|15.09.1997 20:30|H",
};

// These wrappers resolve a relative key through EinstellungsPfad under HKEY_LOCAL_MACHINE, so
// every read and write in this file reaches the same store.
qint32 LongLesen(const QString& schluessel, const QString& wert) {
    return RegLongLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(schluessel), wert);
}
QString StringLesen(const QString& schluessel, const QString& wert) {
    return RegStringLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(schluessel), wert);
}
void StringSchreiben(const QString& schluessel, const QString& wert, const QString& text) {
    RegStringSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(schluessel), wert, text);
}

// Empty names are dropped, so no blank row ever reaches the list widgets that show these names.
QStringList WertNamen(const QString& schluessel) {
    QStringList namen;
    int anzahl = 0;
    WertNamenLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(schluessel), namen, anzahl);
    namen.removeAll(QString());
    return namen;
}

// A pattern matched without regard to case ("arj" -> "[Aa][Rr][Jj]").
QString OhneGrossKlein(const QString& muster) {
    QString ergebnis;
    // Non-letters such as '*' pass through unchanged, so "ace*" becomes "[Aa][Cc][Ee]*".
    for (const QChar c : muster)
        ergebnis += c.isLetter() ? u'[' + QString(c.toUpper()) + c.toLower() + u']' : QString(c);
    return ergebnis;
}

// The filter is caption|patterns pairs, with the patterns inside one pair separated by ';'. A
// first entry holds all five packers, then each packer gets its own entry.
QString PackerFilter() {
    const auto f = [](const char* muster) { return OhneGrossKlein(QString::fromLatin1(muster)); };
    return QStringLiteral("Alle Packer|") + f("ace*") + u';' + f("arj") + u';' + f("jar*") + u';' +
           f("lha*") + u';' + f("rar") + QStringLiteral("|Ace-Packer|") + f("ace*") +
           QStringLiteral("|Arj-Packer|") + f("arj") + QStringLiteral("|Jar-Packer|") + f("jar*") +
           QStringLiteral("|Lha-Packer|") + f("lha*") + QStringLiteral("|Rar-Packer|") + f("rar");
}

// A chosen file in the program's path form.
QString ProgrammPfad(const QString& nativ) {
    // An empty name, as from a cancelled dialog, stays empty so callers can tell that nothing was
    // chosen.
    if (nativ.isEmpty())
        return {};
    // When WindowsPfad cannot convert the path, the native path is returned as it is.
    const Ergebnis<QString> windows = WindowsPfad(nativ);
    return windows.ok() ? windows.wert : nativ;
}

// Shows an open-file dialog and converts its result with ProgrammPfad. nurProgramme is passed
// straight to DateiDialogZeigen.
QString DateiSuchen(QWidget* eltern, const QString& filter, const QString& start,
                    bool nurProgramme = false) {
    return ProgrammPfad(DateiDialogZeigen(DateiDialogArt::Oeffnen, QStringLiteral("Durchsuchen"),
                                          start, filter, eltern, nurProgramme));
}

} // namespace

// Without an explicit parent, the main window is used. The pages are built first because they
// create and register the widgets that the three read functions fill at the end.
Einstellungen::Einstellungen(BefehlsFenster& form, QWidget* eltern)
    : QDialog(eltern ? eltern : form.hauptFenster()), m_form(form) {
    setObjectName(QStringLiteral("Einstellungen"));
    setWindowTitle(QStringLiteral("Konfiguration"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    m_seiten = new QTabWidget;
    m_seiten->addTab(seiteAllgemein(), QStringLiteral("Allg. Einstell."));
    m_seiten->addTab(seiteFenster(), QStringLiteral("Fenster"));
    m_seiten->addTab(seitePacker(), QStringLiteral("Packer"));
    m_seiten->addTab(seiteWerkzeuge(), QStringLiteral("Datenträger Tools"));
    m_seiten->addTab(seiteBetrachter(), QStringLiteral("Betrachter/Editor"));
    m_seiten->addTab(seiteOrdnerMenue(), QStringLiteral("Ordnermenü"));
    // This is connected after the tabs are added, so the first page never receives the signal; the
    // call to seiteGezeigt(0) at the end stands in for it.
    connect(m_seiten, &QTabWidget::currentChanged, this, &Einstellungen::seiteGezeigt);

    // Made inside the dialog, so that OK is its default button for Return anywhere in it.
    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok = knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    // There is no help file on this system.
    knoepfe->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole)->setEnabled(false);
    // OK saves through uebernehmen, which ends with accept(). Cancel only closes, but the two list
    // pages have already written their edits.
    connect(knoepfe, &QDialogButtonBox::accepted, this, &Einstellungen::uebernehmen);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_seiten);
    layout->addWidget(knoepfe);

    SeitenTastenEinrichten(*m_seiten);
    KnopfKuerzelFreihalten(*this);

    // The reads must come after every page exists. seiteGezeigt(0) then focuses the first
    // confirmation box.
    werteLesen();
    werkzeugeLesen();
    ordnerMenueLesen();
    seiteGezeigt(0);
}

// The value name is also the object name, and it is the key in m_schalter. werteLesen, uebernehmen
// and musterStilSetzen all find the box by it, so each value name must be created exactly once.
QCheckBox* Einstellungen::schalterAnlegen(const QString& text, const QString& wert) {
    auto* box = new QCheckBox(text);
    box->setObjectName(wert);
    m_schalter.insert(wert, box);
    return box;
}

// Builds a line edit with a "..." button and registers the edit in m_felder under wert. The button
// runs suchen and copies a non-empty result into the field, selected; an empty result leaves the
// field untouched.
QWidget* Einstellungen::feldMitSuchen(const QString& wert, const std::function<QString()>& suchen) {
    auto* zeile = new QWidget;
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* feld = new QLineEdit;
    feld->setObjectName(wert);
    m_felder.insert(wert, feld);
    auto* knopf = new QToolButton;
    knopf->setText(QStringLiteral("..."));
    connect(knopf, &QToolButton::clicked, this, [feld, suchen] {
        const QString gewaehlt = suchen();
        if (gewaehlt.isEmpty())
            return;
        feld->setText(gewaehlt);
        feld->setFocus();
        feld->selectAll();
    });
    layout->addWidget(feld, 1);
    layout->addWidget(knopf);
    return zeile;
}

QWidget* Einstellungen::seiteAllgemein() {
    auto* seite = new QWidget;
    // Adds boxes for the entries from von up to, but not including, bis. For example, 0 and 4 give
    // the four confirmation boxes.
    const auto rahmen = [this](const QString& titel, int von, int bis) {
        auto* box = new QGroupBox(titel);
        auto* layout = new QVBoxLayout(box);
        for (int i = von; i < bis; ++i)
            layout->addWidget(schalterAnlegen(QString::fromUtf8(SchalterWerte[i].text),
                                              QString::fromUtf8(SchalterWerte[i].wert)));
        layout->addStretch();
        return box;
    };
    auto* layout = new QGridLayout(seite);
    layout->addWidget(rahmen(QStringLiteral("Bestätigungen:"), 0, 4), 0, 0);
    layout->addWidget(rahmen(QStringLiteral("Weitere Optionen:"), 4, 8), 1, 0);
    layout->addWidget(rahmen(QStringLiteral("Fenster-Optionen:"), 8, 14), 0, 1, 2, 1);
    // The value is kept for the stores it is shared with, but means nothing here.
    QCheckBox* dos = m_schalter.value(QStringLiteral("DosNamen"));
    dos->setEnabled(false);
    dos->setToolTip(QStringLiteral("Unter Linux gibt es keine kurzen (8.3-)Dateinamen."));
    return seite;
}

QWidget* Einstellungen::seiteFenster() {
    auto* seite = new QWidget;
    // The table starts with no rows; musterAufbauen fills it the first time the page is shown.
    m_muster = new QTableWidget(0, 5);
    m_muster->setObjectName(QStringLiteral("Fenster"));
    m_muster->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Größe"),
                                         QStringLiteral("Typ"), QStringLiteral("Geändert am"),
                                         QStringLiteral("Attribute")});
    m_muster->verticalHeader()->hide();
    m_muster->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_muster->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ansicht = new QComboBox;
    m_ansicht->addItems({QStringLiteral("Grosse Symbole"), QStringLiteral("Kleine Symbole"),
                         QStringLiteral("Liste"), QStringLiteral("Details")});
    // Each view change reshapes the sample at once, and werteLesen later switches it to Details.
    connect(m_ansicht, &QComboBox::currentIndexChanged, this, &Einstellungen::musterAnsichtSetzen);
    auto* ansichtZeile = new QFormLayout;
    ansichtZeile->addRow(QStringLiteral("&Ansicht:"), m_ansicht);

    // Entries 14 and 15 live on this page rather than the general one. Both restyle the sample as
    // soon as they are toggled.
    QCheckBox* gitter = schalterAnlegen(QString::fromUtf8(SchalterWerte[14].text),
                                        QString::fromUtf8(SchalterWerte[14].wert));
    QCheckBox* reihe = schalterAnlegen(QString::fromUtf8(SchalterWerte[15].text),
                                       QString::fromUtf8(SchalterWerte[15].wert));
    connect(gitter, &QCheckBox::toggled, this, &Einstellungen::musterStilSetzen);
    connect(reihe, &QCheckBox::toggled, this, &Einstellungen::musterStilSetzen);

    auto* bild = new QGroupBox(QStringLiteral("Hintergrundbild:"));
    auto* bildLayout = new QVBoxLayout(bild);
    // Browsing for a picture starts in the program folder.
    bildLayout->addWidget(feldMitSuchen(QStringLiteral("FensterBild"), [this] {
        return DateiSuchen(this, QStringLiteral("Bilddatei|*.bmp;*.jpg;*.gif|Alle Dateien|*"),
                           m_form.programmOrdner());
    }));
    auto* positionen = new QHBoxLayout;
    positionen->addWidget(new QLabel(QStringLiteral("Bildpositionierung:")));
    // These two are not in the tables. werteLesen and uebernehmen map BildPos onto them, 1 for
    // Mitte and 0 for Fläche.
    m_flaeche = new QRadioButton(QStringLiteral("&Fläche"));
    m_mitte = new QRadioButton(QStringLiteral("&Mitte"));
    positionen->addWidget(m_flaeche);
    positionen->addWidget(m_mitte);
    bildLayout->addLayout(positionen);

    auto* layout = new QVBoxLayout(seite);
    layout->addWidget(m_muster, 1);
    layout->addLayout(ansichtZeile);
    layout->addWidget(gitter);
    layout->addWidget(reihe);
    layout->addWidget(bild);
    return seite;
}

QWidget* Einstellungen::seitePacker() {
    auto* seite = new QWidget;
    auto* layout = new QFormLayout(seite);
    // The selected index 0..3 is stored unchanged as CompressLevel.
    m_kompression = new QComboBox;
    m_kompression->addItems(
        {QStringLiteral("Keine Komprimierung"), QStringLiteral("Minimale Komprimierung"),
         QStringLiteral("Normale Komprimierung"), QStringLiteral("Maximale Komprimierung")});
    layout->addRow(QStringLiteral("Kompressionsrate:"), m_kompression);
    QCheckBox* intern = schalterAnlegen(QString::fromUtf8(SchalterWerte[16].text),
                                        QString::fromUtf8(SchalterWerte[16].wert));
    // The box stays registered while disabled, so its stored value is read in and written back
    // like any other.
    intern->setEnabled(false);
    intern->setToolTip(QStringLiteral("Parvane entpackt immer selbst."));
    layout->addRow(intern);
    layout->addRow(QStringLiteral("Ordner für temporäre Datei:"),
                   feldMitSuchen(QStringLiteral("TempOrdner"), [this] {
                       return OrdnerWaehlen(QString(), this,
                                            feld(QStringLiteral("TempOrdner"))->text());
                   }));
    // Each packer's short name is its value name, matching the FeldWerte entries. All of them
    // share the combined filter and start with no folder.
    for (const char* packer : {"ARJ", "LZH", "RAR", "ACE", "JAR"}) {
        const QString name = QString::fromLatin1(packer);
        layout->addRow(name + QStringLiteral("-Packer:"), feldMitSuchen(name, [this] {
                           return DateiSuchen(this, PackerFilter(), QString());
                       }));
    }
    return seite;
}

QWidget* Einstellungen::seiteWerkzeuge() {
    auto* seite = new QWidget;
    // Row changes refresh the buttons, icon and command line through werkzeugGewaehlt. Entfernen
    // and Ändern stay disabled until a row is current.
    m_werkzeuge = new QListWidget;
    m_werkzeuge->setObjectName(QStringLiteral("DatentraegerTools"));
    connect(m_werkzeuge, &QListWidget::currentRowChanged, this, &Einstellungen::werkzeugGewaehlt);
    auto* hinzufuegen = new QPushButton(QStringLiteral("&Hinzufügen"));
    m_werkzeugEntfernen = new QPushButton(QStringLiteral("&Entfernen"));
    m_werkzeugAendern = new QPushButton(QStringLiteral("&Ändern"));
    // Add and change share one editor: false opens it empty, and true opens it on the current
    // entry.
    connect(hinzufuegen, &QPushButton::clicked, this, [this] { werkzeugBearbeiten(false); });
    connect(m_werkzeugAendern, &QPushButton::clicked, this, [this] { werkzeugBearbeiten(true); });
    connect(m_werkzeugEntfernen, &QPushButton::clicked, this, &Einstellungen::werkzeugEntfernen);
    m_werkzeugSymbol = new QLabel;
    m_werkzeugSymbol->setFixedSize(36, 36);
    m_werkzeugSymbol->setAlignment(Qt::AlignCenter);
    m_werkzeugSymbol->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192);"));
    // Plain text keeps a command line from being read as markup.
    m_oeffnenMit = new QLabel;
    m_oeffnenMit->setTextFormat(Qt::PlainText);

    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(hinzufuegen);
    knoepfe->addWidget(m_werkzeugEntfernen);
    knoepfe->addWidget(m_werkzeugAendern);
    knoepfe->addStretch();
    knoepfe->addWidget(m_werkzeugSymbol);
    auto* oben = new QHBoxLayout;
    oben->addWidget(m_werkzeuge, 1);
    oben->addLayout(knoepfe);
    auto* layout = new QVBoxLayout(seite);
    layout->addLayout(oben);
    auto* mit = new QHBoxLayout;
    mit->addWidget(new QLabel(QStringLiteral("Öffnen mit:")));
    mit->addWidget(m_oeffnenMit, 1);
    layout->addLayout(mit);
    return seite;
}

QWidget* Einstellungen::seiteBetrachter() {
    auto* seite = new QWidget;
    auto* layout = new QVBoxLayout(seite);
    // Browsing starts in the folder of the current entry, which is the text before its last
    // backslash: "C:\prog\view.exe" starts in "C:\prog".
    const auto rahmen = [this](const QString& titel, const QString& wert) {
        auto* box = new QGroupBox(titel);
        auto* form = new QFormLayout(box);
        form->addRow(QStringLiteral("Anwendung:"), feldMitSuchen(wert, [this, wert] {
                         return DateiSuchen(this, QStringLiteral("Programme|*|Alle Dateien|*"),
                                            feld(wert)->text().section(u'\\', 0, -2), true);
                     }));
        return box;
    };
    layout->addWidget(rahmen(QStringLiteral("Betrachter - F3:"), QStringLiteral("Betrachter")));
    layout->addWidget(rahmen(QStringLiteral("Editor - F4:"), QStringLiteral("Editor")));
    layout->addStretch();
    return seite;
}

QWidget* Einstellungen::seiteOrdnerMenue() {
    auto* seite = new QWidget;
    m_ordner = new QListWidget;
    m_ordner->setObjectName(QStringLiteral("OrdnerMenue"));
    // Only clicks fill the fields. A current row set in code needs an explicit call to
    // ordnerGewaehlt, as ordnerMenueLesen makes.
    connect(m_ordner, &QListWidget::itemClicked, this, &Einstellungen::ordnerGewaehlt);
    m_beschreibung = new QLineEdit;
    auto* pfadZeile = new QHBoxLayout;
    m_ordnerPfad = new QLineEdit;
    auto* suchen = new QToolButton;
    suchen->setText(QStringLiteral("..."));
    connect(suchen, &QToolButton::clicked, this, [this] {
        const QString gewaehlt = OrdnerWaehlen(QString(), this, m_ordnerPfad->text());
        if (!gewaehlt.isEmpty())
            m_ordnerPfad->setText(gewaehlt);
    });
    pfadZeile->addWidget(m_ordnerPfad, 1);
    pfadZeile->addWidget(suchen);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Beschreibung:"), m_beschreibung);
    form->addRow(QStringLiteral("O&rdner:"), pfadZeile);
    auto* knoepfe = new QHBoxLayout;
    // Each button runs the given member function when clicked.
    const auto knopf = [this, knoepfe](const QString& text, void (Einstellungen::*tun)()) {
        auto* k = new QPushButton(text);
        connect(k, &QPushButton::clicked, this, tun);
        knoepfe->addWidget(k);
    };
    knopf(QStringLiteral("&Hinzufügen"), &Einstellungen::ordnerHinzufuegen);
    knopf(QStringLiteral("&Ändern"), &Einstellungen::ordnerAendern);
    knopf(QStringLiteral("&Löschen"), &Einstellungen::ordnerLoeschen);
    auto* layout = new QVBoxLayout(seite);
    layout->addWidget(m_ordner, 1);
    layout->addLayout(form);
    layout->addLayout(knoepfe);
    return seite;
}

void Einstellungen::werteLesen() {
    for (const SchalterWert& s : SchalterWerte) {
        const QString wert = QString::fromUtf8(s.wert);
        // A box is checked only when the stored number is exactly 1; any other number leaves it
        // unchecked.
        m_schalter.value(wert)->setChecked(LongLesen(s.schluessel, wert) == 1);
    }
    for (const FeldWert& f : FeldWerte) {
        const QString wert = QString::fromUtf8(f.wert);
        m_felder.value(wert)->setText(StringLesen(f.schluessel, wert));
    }
    // An empty program field shows the program beside parvane.
    const QString ordner = PfadMitBackslash(m_form.programmOrdner());
    for (const auto& [wert, programm] : {std::pair{"Betrachter", "lumisk"}, {"Editor", "quoril"}}) {
        QLineEdit* f = m_felder.value(QString::fromLatin1(wert));
        if (f->text().isEmpty())
            f->setText(ordner + QString::fromLatin1(programm));
    }
    // Out-of-range levels are clamped into 0..3: a stored 7 selects the maximum, and -1 selects no
    // compression.
    m_kompression->setCurrentIndex(
        std::clamp(LongLesen(PackerSchluessel, QStringLiteral("CompressLevel")), 0, 3));
    (LongLesen(FensterSchluessel, QStringLiteral("BildPos")) > 0 ? m_mitte : m_flaeche)
        ->setChecked(true);
    // The combo box starts at index 0, so moving it to Details emits the change signal, and
    // musterAnsichtSetzen shows the columns.
    m_ansicht->setCurrentIndex(3);
    // This covers boxes that were read as unchecked: they did not change, so they emitted no
    // toggled signal.
    musterStilSetzen();
}

void Einstellungen::seiteWaehlen(int seite) {
    // Callers count pages from 1, and numbers outside 1..count are ignored, which leaves the
    // current page.
    if (seite >= 1 && seite <= m_seiten->count())
        m_seiten->setCurrentIndex(seite - 1);
}

int Einstellungen::seite() const {
    return m_seiten->currentIndex() + 1;
}

void Einstellungen::seiteGezeigt(int index) {
    // Only the focus depends on the page, except that page 2 also builds its sample on first show.
    // Page 3 needs nothing.
    switch (index + 1) {
    case 1:
        m_schalter.value(QStringLiteral("Kopieren"))->setFocus();
        break;
    case 2:
        musterAufbauen();
        m_muster->setFocus();
        m_muster->setCurrentCell(0, 0);
        break;
    case 4:
        m_werkzeuge->setFocus();
        break;
    case 5: {
        QLineEdit* f = m_felder.value(QStringLiteral("Betrachter"));
        f->setFocus();
        f->selectAll();
        break;
    }
    case 6:
        m_ordner->setFocus();
        // The first folder is selected only when nothing is current, so a selection survives
        // switching between pages.
        if (m_ordner->count() > 0 && m_ordner->currentRow() < 0)
            m_ordner->setCurrentRow(0);
        break;
    default:
        break;
    }
}

void Einstellungen::musterAufbauen() {
    // This guard keeps a return to page 2 from adding the rows a second time.
    if (m_musterGebaut)
        return;
    m_musterGebaut = true;
    // Types and icons come from the names alone; no file is made for them.
    for (const char* eintrag : MusterEintraege) {
        const QStringList teile = QString::fromLatin1(eintrag).split(u'|');
        QIcon symbol;
        // A leading '/' turns the bare name into a path for the extension lookup.
        const QString typ =
            ErweiterungIconLesen(QStringLiteral("/") + teile.at(0), false, 16, &symbol);
        const int zeile = m_muster->rowCount();
        m_muster->insertRow(zeile);
        m_muster->setItem(zeile, 0, new QTableWidgetItem(symbol, teile.at(0)));
        // The size field is parsed as a byte count and formatted by KbText in the German locale.
        m_muster->setItem(
            zeile, 1,
            new QTableWidgetItem(KbText(teile.at(1).toLongLong(), QLocale(QLocale::German))));
        m_muster->setItem(zeile, 2, new QTableWidgetItem(typ));
        m_muster->setItem(zeile, 3, new QTableWidgetItem(teile.at(2)));
        m_muster->setItem(zeile, 4, new QTableWidgetItem(teile.at(3)));
    }
    m_muster->resizeColumnsToContents();
}

void Einstellungen::musterStilSetzen() {
    // The sample follows its two boxes at once; the panes only after "&OK".
    m_muster->setShowGrid(m_schalter.value(QStringLiteral("GitterNetz"))->isChecked());
    m_muster->setSelectionBehavior(m_schalter.value(QStringLiteral("GanzeReihe"))->isChecked()
                                       ? QAbstractItemView::SelectRows
                                       : QAbstractItemView::SelectItems);
}

void Einstellungen::musterAnsichtSetzen(int ansicht) {
    // Only "Details" shows the columns; "Grosse Symbole" the large icons.
    const bool details = ansicht == 3;
    // Column 0, the name with its icon, stays visible in every view.
    for (int spalte = 1; spalte < m_muster->columnCount(); ++spalte)
        m_muster->setColumnHidden(spalte, !details);
    m_muster->horizontalHeader()->setVisible(details);
    // Only index 0 gets 32-pixel icons; every other view uses 16.
    m_muster->setIconSize(ansicht == 0 ? QSize(32, 32) : QSize(16, 16));
}

void Einstellungen::uebernehmen() {
    setCursor(Qt::WaitCursor);
    // Each box is written as 1 or 0, then the compression index and picture position, then every
    // text field with its outer spaces trimmed.
    for (const SchalterWert& s : SchalterWerte)
        RegLongSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(s.schluessel),
                         QString::fromUtf8(s.wert),
                         m_schalter.value(QString::fromUtf8(s.wert))->isChecked() ? 1 : 0);
    RegLongSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(PackerSchluessel),
                     QStringLiteral("CompressLevel"), m_kompression->currentIndex());
    RegLongSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(FensterSchluessel),
                     QStringLiteral("BildPos"), m_mitte->isChecked() ? 1 : 0);
    for (const FeldWert& f : FeldWerte) {
        const QString wert = QString::fromUtf8(f.wert);
        StringSchreiben(f.schluessel, wert, m_felder.value(wert)->text().trimmed());
    }
    // The program takes the new values at once: the menus built from the settings, the list
    // styles, and both panes read again.
    m_form.einstellungenMelden();
    // Reading a pane again gives it the keyboard: the active pane comes last, so it stays the
    // active one once the dialog is gone.
    const int aktiv = m_form.aktivesFenster();
    // With aktiv 1 the order is pane 2 then pane 1; with aktiv 2 it is pane 1 then pane 2. Each
    // pane is restyled and made active before it is reread.
    for (const int n : {3 - aktiv, aktiv}) {
        if (FensterListe* liste = m_form.fenster(n))
            m_form.FensterStyleAendern(*liste);
        m_form.setzeAktivesFenster(n);
        m_form.MenueFensterKlick(12);
    }
    // The active pane is restored explicitly after the loop.
    m_form.setzeAktivesFenster(aktiv);
    unsetCursor();
    // accept() follows all writes, so EinstellungenZeigen sees Accepted only after the settings
    // are saved.
    accept();
}

void Einstellungen::werkzeugeLesen() {
    // The detail area is reset first. Selecting row 0 then refills it through werkzeugGewaehlt and
    // enables the buttons, while an empty list leaves both buttons disabled.
    m_werkzeuge->clear();
    m_werkzeuge->addItems(WertNamen(WerkzeugSchluessel));
    m_werkzeugEntfernen->setEnabled(false);
    m_werkzeugAendern->setEnabled(false);
    m_oeffnenMit->clear();
    m_werkzeugSymbol->clear();
    if (m_werkzeuge->count() > 0)
        m_werkzeuge->setCurrentRow(0);
}

void Einstellungen::werkzeugGewaehlt() {
    QListWidgetItem* eintrag = m_werkzeuge->currentItem();
    if (!eintrag)
        return;
    m_werkzeugEntfernen->setEnabled(true);
    m_werkzeugAendern->setEnabled(true);
    const QString befehl = StringLesen(WerkzeugSchluessel, eintrag->text());
    // The program is the stored command up to its first space.
    const QString programm = befehl.section(u' ', 0, 0);
    const Ergebnis<QString> nativ = NativerPfad(programm);
    QIcon symbol;
    // The icon is looked up from the native path when NativerPfad can convert the program, and
    // from the stored text otherwise.
    ErweiterungIconLesen(nativ.ok() ? nativ.wert : programm, false, 32, &symbol);
    if (!symbol.isNull())
        m_werkzeugSymbol->setPixmap(symbol.pixmap(32, 32));
    // The command from its last "\"; native command lines separate the program's folders with
    // "/" (the arguments may hold "/" of their own), whichever cut comes later.
    const QString nachBackslash = NameTeil(befehl);
    const QString nachProgrammOrdner =
        befehl.mid(programm.size() - NameTeil(programm, true).size());
    // Each tail starts after a cut, so the shorter tail belongs to the later cut.
    m_oeffnenMit->setText(WortAnfaengeGross(
        nachBackslash.size() < nachProgrammOrdner.size() ? nachBackslash : nachProgrammOrdner));
}

void Einstellungen::werkzeugBearbeiten(bool aendern) {
    const QListWidgetItem* eintrag = m_werkzeuge->currentItem();
    // Changing needs a current row; a new entry opens the editor with an empty name.
    if (aendern && !eintrag)
        return;
    NeuBearbeitenDT fenster(aendern ? eintrag->text() : QString(), this);
    ModalZeigen(fenster);
    // The list is reread however the editor closed, which also resets the selection to the first
    // row.
    werkzeugeLesen();
}

void Einstellungen::werkzeugEntfernen() {
    const QListWidgetItem* eintrag = m_werkzeuge->currentItem();
    if (!eintrag)
        return;
    // Only a Yes answer deletes the entry.
    if (MeldungZeigen(QStringLiteral("Soll dieser Eintrag wirklich entfernt werden?"),
                      QStringLiteral("Parvane - Eintrag entfernen"), MeldungSymbol::Frage,
                      MeldungSchalter::JaNein, MeldungStandard::Erster, this) != MeldungAntwort::Ja)
        return;
    RegWertLoeschen(HKEY_LOCAL_MACHINE, EinstellungsPfad(WerkzeugSchluessel), eintrag->text());
    werkzeugeLesen();
}

void Einstellungen::ordnerMenueLesen() {
    // Both fields are cleared first, so an empty list leaves no stale description or path behind.
    m_beschreibung->clear();
    m_ordnerPfad->clear();
    m_ordner->clear();
    m_ordner->addItems(WertNamen(OrdnerMenueSchluessel));
    if (m_ordner->count() > 0) {
        m_ordner->setCurrentRow(0);
        ordnerGewaehlt();
    }
}

void Einstellungen::ordnerGewaehlt() {
    const QListWidgetItem* eintrag = m_ordner->currentItem();
    if (!eintrag)
        return;
    m_beschreibung->setText(eintrag->text());
    m_ordnerPfad->setText(StringLesen(OrdnerMenueSchluessel, eintrag->text()));
}

void Einstellungen::ordnerHinzufuegen() {
    const QString beschreibung = m_beschreibung->text().trimmed();
    const QString pfad = m_ordnerPfad->text().trimmed();
    // The description becomes the value name and the path its data. If either is empty after
    // trimming, nothing is written.
    if (beschreibung.isEmpty() || pfad.isEmpty())
        return;
    // The key is created before the write, for the case that no folder entry exists yet.
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, EinstellungsPfad(OrdnerMenueSchluessel));
    StringSchreiben(OrdnerMenueSchluessel, beschreibung, pfad);
    ordnerMenueLesen();
    m_ordner->setFocus();
}

void Einstellungen::ordnerAendern() {
    const QListWidgetItem* eintrag = m_ordner->currentItem();
    // Both fields are checked here too, so the old value is never deleted when ordnerHinzufuegen
    // would then refuse to write the new one.
    if (!eintrag || m_beschreibung->text().trimmed().isEmpty() ||
        m_ordnerPfad->text().trimmed().isEmpty())
        return;
    RegWertLoeschen(HKEY_LOCAL_MACHINE, EinstellungsPfad(OrdnerMenueSchluessel), eintrag->text());
    ordnerHinzufuegen();
}

void Einstellungen::ordnerLoeschen() {
    const QListWidgetItem* eintrag = m_ordner->currentItem();
    if (!eintrag)
        return;
    RegWertLoeschen(HKEY_LOCAL_MACHINE, EinstellungsPfad(OrdnerMenueSchluessel), eintrag->text());
    // The list is rebuilt from the store, which selects the first remaining entry and fills the
    // fields.
    ordnerMenueLesen();
    m_ordner->setFocus();
}

NeuBearbeitenDT::NeuBearbeitenDT(const QString& alterName, QWidget* eltern)
    : QDialog(eltern), m_alterName(alterName) {
    setObjectName(QStringLiteral("NeuBearbeitenDT"));
    // An empty alterName means a new entry; otherwise the fields start with that entry's caption
    // and stored command.
    setWindowTitle(alterName.isEmpty() ? QStringLiteral("Neuer Menüeintrag")
                                       : QStringLiteral("Menüeintrag ändern"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    m_bezeichnung = new QLineEdit;
    m_befehl = new QLineEdit;
    if (!alterName.isEmpty()) {
        m_bezeichnung->setText(alterName);
        m_befehl->setText(StringLesen(WerkzeugSchluessel, alterName));
    }
    auto* suchen = new QToolButton;
    suchen->setText(QStringLiteral("..."));
    connect(suchen, &QToolButton::clicked, this, [this] {
        const QString gewaehlt =
            DateiSuchen(this, QStringLiteral("Programme|*|Alle Dateien|*"), QString(), true);
        if (gewaehlt.isEmpty())
            return;
        m_befehl->setText(gewaehlt);
        m_befehl->setFocus();
        m_befehl->selectAll();
    });
    auto* befehlZeile = new QHBoxLayout;
    befehlZeile->addWidget(m_befehl, 1);
    befehlZeile->addWidget(suchen);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Bezeichnung:"), m_bezeichnung);
    form->addRow(QStringLiteral("Befehls&zeile:"), befehlZeile);
    auto* knoepfe = new QDialogButtonBox;
    knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    // The dialog closes only when speichern succeeds; a missing caption or command keeps it open.
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        if (speichern())
            accept();
    });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(knoepfe);
}

bool NeuBearbeitenDT::speichern() {
    QString name = m_bezeichnung->text().trimmed();
    QString befehl = m_befehl->text().trimmed();
    // When changing an entry, blank fields fall back to the old caption and stored command. A new
    // entry needs both, and the message names the caption first when both are missing.
    if (!m_alterName.isEmpty()) {
        if (name.isEmpty())
            name = m_alterName;
        if (befehl.isEmpty())
            befehl = StringLesen(WerkzeugSchluessel, m_alterName);
    } else if (name.isEmpty() || befehl.isEmpty()) {
        MeldungZeigen(
            name.isEmpty()
                ? QStringLiteral("Geben Sie eine Bezeichnung für den neuen Menüeintag ein.")
                : QStringLiteral("Geben Sie eine Befehlszeile für den neuen Menüeintag ein."),
            name.isEmpty() ? QStringLiteral("Fehler - Bezeichnung fehlt")
                           : QStringLiteral("Fehler - Befehlszeile fehlt"),
            MeldungSymbol::Information, MeldungSchalter::Ok, MeldungStandard::Erster, this);
        return false;
    }
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, EinstellungsPfad(WerkzeugSchluessel));
    // A new caption replaces the entry it was given to, as the folder menu does.
    if (!m_alterName.isEmpty() && name.compare(m_alterName, Qt::CaseInsensitive) != 0)
        RegWertLoeschen(HKEY_LOCAL_MACHINE, EinstellungsPfad(WerkzeugSchluessel), m_alterName);
    // A caption that differs from the old one only in letter case does not delete the old value
    // first.
    StringSchreiben(WerkzeugSchluessel, name, befehl);
    return true;
}

void EinstellungenZeigen(BefehlsFenster& form, int seite) {
    // Opens the dialog modally on page seite, counted from 1.
    FokusNachBefehl fokus(form);
    Einstellungen dialog(form);
    // For any page other than 1, this emits the tab change and so runs seiteGezeigt for that page.
    dialog.seiteWaehlen(seite);
    ModalZeigen(dialog);
    // The lists of the two list pages were written as they were edited: whatever is built from
    // them is built again however the dialog was closed.
    if (dialog.result() != QDialog::Accepted)
        form.einstellungenMelden();
}

void EinstellungenAnbinden(BefehlsFenster& form) {
    // "&Konfiguration..." (also Ctrl+K) on the first page, the archive menu's "&Einstellungen"
    // on the packer page.
    for (const auto& [befehl, seite] : {std::pair{MenueAktion::BefehleKonfiguration, 1},
                                        std::pair{MenueAktion::ArchivEinstellungen, 3}}) {
        QAction* a = form.aktion(befehl);
        if (!a)
            continue;
        a->setProperty("befehl", true);
        // A structured binding cannot be captured by a lambda before C++20, so the page number is
        // copied into s.
        const int s = seite;
        // form is captured by reference; the main window is the context object, so the connection
        // ends when that window is destroyed.
        QObject::connect(a, &QAction::triggered, form.hauptFenster(),
                         [&form, s] { EinstellungenZeigen(form, s); });
    }
    // "&Info über Parvane".
    if (QAction* a = form.aktion(MenueAktion::HilfeInfo)) {
        a->setProperty("befehl", true);
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, form.hauptFenster(),
                         [&form] { ParvaneInfoZeigen(form); });
    }
    // The menus are refreshed for the active pane once the actions are wired.
    form.MenuesAktivieren(form.aktivesFenster());
}
