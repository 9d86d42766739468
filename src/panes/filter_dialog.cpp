/*
 * Edits one file filter and keeps twelve named filters plus one target filter in the registry. The
 * target is "AktuellerFilter1/2" for a pane or "SpezialFilter". m_filter[1..12] hold the named
 * filters and m_filter[0] the target's own fields. m_index selects which of them the input fields
 * show, and signal connections copy every edit into aktuell(). Choosing a radio button shows that
 * named filter's fields, and "Aufheben" rereads the named filters and blanks the target. OK stores
 * the field histories as rings and writes aktuell() to the target. Only when a named filter is
 * chosen are all twelve written back as well.
 */
#include "panes/filter_dialog.h"

#include "common/registry.h"
#include "oberflaeche/dialog_tasten.h"
#include "oberflaeche/verlauf_feld.h"
#include "panes/filter_speicher.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {

const QString SpezialFilter = QStringLiteral("SpezialFilter");

// Each input field remembers this many entries, as a ring.
constexpr int HistorienLaenge = 20;
// Sizes are stored as 32-bit numbers.
constexpr qint64 GroessteGroesse = 2147483647;

// Joins the root, the filter subkey and name with backslashes, so name "3" gives the key of named
// filter 3.
QString filterSchluessel(const QString& name) {
    return SettingsRoot + FilterSchluessel + u'\\' + name;
}

// The histories live under the "EingabeListe" subkey of the filter key, one subkey per input
// field.
QString historienSchluessel(const QString& name) {
    return filterSchluessel(QStringLiteral("EingabeListe\\") + name);
}

// A size in bytes: the digits 0-9 only, no leading "0", at most 2147483647; empty means 0.
// Typed and pasted text are checked alike, so nothing else ever reaches the field.
class GroessenPruefer : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& /*pos*/) const override {
        // Empty text means no bound, so 0 is only ever written as empty.
        if (text.isEmpty())
            return Acceptable;
        // A leading "0" is refused, which also refuses "0" itself and padded input like "05".
        if (text.front() == u'0')
            return Invalid;
        if (!std::all_of(text.cbegin(), text.cend(),
                         [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return Invalid;
        bool zahl = false;
        const qint64 wert = text.toLongLong(&zahl);
        // The range check rejects "2147483648". Text too long for a 64-bit number fails to convert
        // and is refused as well.
        return zahl && wert <= GroessteGroesse ? Acceptable : Invalid;
    }
};

// BenutzerEintragExistiert: whether text is already an entry of the list (without regard to
// case).
bool eintragExistiert(const QString& text, const QStringList& liste) {
    // "*.TXT" and "*.txt" count as the same entry.
    return liste.contains(text, Qt::CaseInsensitive);
}

// The remembered entries of one input field: non-empty texts (sizes above 0), each once; the
// text lists sorted.
QStringList historieLesen(const QString& name, bool zahlen) {
    const QString key = historienSchluessel(name);
    QStringList liste;
    // Reads ring slots 1..20. A duplicate keeps only its first occurrence, and numeric slots
    // holding 0 or less are skipped.
    for (int n = 1; n <= HistorienLaenge; ++n) {
        QString text;
        if (zahlen) {
            const qint32 wert = RegLongLesen(HKEY_LOCAL_MACHINE, key, QString::number(n));
            if (wert > 0)
                text = QString::number(wert);
        } else {
            text = RegStringLesen(HKEY_LOCAL_MACHINE, key, QString::number(n));
        }
        if (!text.isEmpty() && !eintragExistiert(text, liste))
            liste.append(text);
    }
    // Text entries are sorted case-sensitively by character value. Number entries keep their slot
    // order.
    if (!zahlen)
        std::sort(liste.begin(), liste.end());
    return liste;
}

// Writes text (sizes as their number) into the ring entry after "LetzterEintrag", also when it
// is empty.
void historieSchreiben(const QString& name, const QString& text, bool zahl) {
    const QString key = historienSchluessel(name);
    const QString letzter = QStringLiteral("LetzterEintrag");
    qint32 n = RegLongLesen(HKEY_LOCAL_MACHINE, key, letzter);
    // Advances the ring position. A stored 7 writes into slot 8, and 20 or a negative value wraps
    // to slot 1.
    n = (n >= HistorienLaenge || n < 0) ? 1 : n + 1;
    RegLongSchreiben(HKEY_LOCAL_MACHINE, key, letzter, n);
    // Sizes are stored through toInt, so empty text stores 0, which historieLesen later skips.
    if (zahl)
        RegLongSchreiben(HKEY_LOCAL_MACHINE, key, QString::number(n), text.toInt());
    else
        RegStringSchreiben(HKEY_LOCAL_MACHINE, key, QString::number(n), text);
}

FilterFelder filterLesen(const QString& name) {
    const QString key = filterSchluessel(name);
    // Small readers for the three kinds of stored values, all under this filter's key.
    const auto text = [&](const char16_t* wert) {
        return RegStringLesen(HKEY_LOCAL_MACHINE, key, QString::fromUtf16(wert));
    };
    // A switch that is not stored lets its files pass, as in the listing: a special filter that
    // was emptied must not show (and on OK store) every attribute as refused.
    const auto schalter = [&](const char16_t* wert) {
        const QString n = QString::fromUtf16(wert);
        // A switch counts as on when it is not stored at all, or when it is stored as exactly 1.
        return !RegWertExistiert(HKEY_LOCAL_MACHINE, key, n) ||
               RegLongLesen(HKEY_LOCAL_MACHINE, key, n) == 1;
    };
    // A negative bound is no bound; the fields hold no sign.
    const auto groesse = [&](const char16_t* wert) {
        // Clamps a negative bound to 0, so the size fields never get a sign.
        return std::max(0, RegLongLesen(HKEY_LOCAL_MACHINE, key, QString::fromUtf16(wert)));
    };
    FilterFelder f;
    f.einschliessen = text(u"Einschliessen");
    f.ausschliessen = text(u"Ausschliessen");
    f.enthaeltText = text(u"EnthältText");
    f.keine = schalter(u"Keine");
    f.nurLesen = schalter(u"NurLesen");
    f.versteckt = schalter(u"Versteckt");
    f.system = schalter(u"System");
    f.archiv = schalter(u"Archiv");
    f.verzeichnis = schalter(u"Verzeichnis");
    // Unlike the attribute switches, the case flag has no fallback for a missing value: it is on
    // only when stored as 1.
    f.grossKlein =
        RegLongLesen(HKEY_LOCAL_MACHINE, key, QStringLiteral("GroßKleinschreibung")) == 1;
    f.minimal = groesse(u"Minimal");
    f.maximal = groesse(u"Maximal");
    f.bezeichnung = text(u"Bezeichnung");
    return f;
}

// Texts are trimmed before they are stored. Bezeichnung is not written here: ok() writes it
// separately for the named filters.
void filterSchreiben(const QString& name, const FilterFelder& f) {
    const QString key = filterSchluessel(name);
    const auto text = [&](const char16_t* wert, const QString& inhalt) {
        RegStringSchreiben(HKEY_LOCAL_MACHINE, key, QString::fromUtf16(wert), inhalt);
    };
    const auto zahl = [&](const char16_t* wert, qint32 inhalt) {
        RegLongSchreiben(HKEY_LOCAL_MACHINE, key, QString::fromUtf16(wert), inhalt);
    };
    text(u"Einschliessen", f.einschliessen.trimmed());
    text(u"Ausschliessen", f.ausschliessen.trimmed());
    text(u"EnthältText", f.enthaeltText.trimmed());
    // Each flag is stored as 1 or 0 through the qint32 parameter.
    zahl(u"Keine", f.keine);
    zahl(u"NurLesen", f.nurLesen);
    zahl(u"Versteckt", f.versteckt);
    zahl(u"System", f.system);
    zahl(u"Archiv", f.archiv);
    zahl(u"Verzeichnis", f.verzeichnis);
    zahl(u"GroßKleinschreibung", f.grossKlein);
    zahl(u"Minimal", f.minimal);
    zahl(u"Maximal", f.maximal);
}

// A caption shows "&" as itself, not as a mnemonic.
QString alsBeschriftung(QString text) {
    // "A&B" becomes "A&&B", which a radio button shows as "A&B".
    return text.replace(u'&', QStringLiteral("&&"));
}

QComboBox* eingabeFeld(const QString& name, QWidget* eltern) {
    QComboBox* feld = VerlaufFeld(name, eltern);
    // The field keeps at most 20 entries, the same number as the ring.
    feld->setMaxCount(HistorienLaenge);
    return feld;
}

QCheckBox* schalterFeld(const QString& text, const QString& name, QWidget* eltern) {
    auto* feld = new QCheckBox(text, eltern);
    feld->setObjectName(name);
    return feld;
}

qint32 groessenWert(const QComboBox& feld) {
    // Empty text converts to 0.
    return feld.currentText().toInt(); // empty (or anything the check refused) is 0
}

} // namespace

FilterFelder FilterFelderLesen(const QString& name) {
    return filterLesen(name);
}

void FilterFelderSchreiben(const QString& name, const FilterFelder& f) {
    filterSchreiben(name, f);
}

QString FilterZielName(const QString& befehlsText, int aktivesFenster) {
    // Any other command text edits the filter of a pane. A pane number other than 2 counts as pane
    // 1.
    if (befehlsText == SpezialFilter)
        return SpezialFilter;
    return QStringLiteral("AktuellerFilter%1").arg(aktivesFenster == 2 ? 2 : 1);
}

FilterDialog::FilterDialog(const QString& befehlsText, int aktivesFenster, QWidget* eltern)
    : QDialog(eltern), m_ziel(FilterZielName(befehlsText, aktivesFenster)),
      m_befehlsText(befehlsText) {
    setObjectName(QStringLiteral("Filter"));
    setWindowTitle(QStringLiteral("Filter einrichten"));
    aufbauen();

    FilterSpeicherAnlegen(m_ziel);
    // Loads the twelve named filters from keys "1".."12".
    for (int i = 1; i <= 12; ++i)
        m_filter[i] = filterLesen(QString::number(i));
    namenZeigen();
    historienLaden();
    verbinden();

    // Only the special filter remembers a named filter. zielSchreiben stores it as slot + 1, so
    // values 2..13 stand for named filters 1..12.
    const qint32 nummer = m_ziel == SpezialFilter
                              ? RegLongLesen(HKEY_LOCAL_MACHINE, filterSchluessel(m_ziel),
                                             QStringLiteral("FilterNummer"))
                              : 0;
    if (nummer > 1 && nummer <= 13) {
        filterWaehlen(nummer - 1);
        // A named filter opens on the "Filter" page.
        m_tab->setCurrentIndex(0);
    } else {
        // Otherwise the target is edited directly: slot 0, with the name field off and the
        // patterns page open on the include field.
        m_filter[0] = filterLesen(m_ziel);
        m_index = 0;
        felderZeigen(m_filter[0]);
        namensFeldZeigen(false, {});
        m_tab->setCurrentIndex(1);
        m_einschliessen->setFocus();
        m_einschliessen->lineEdit()->selectAll();
    }
}

FilterDialog::~FilterDialog() = default;

void FilterDialog::aufbauen() {
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("FilterTab"));

    // "Filter": the named filters.
    auto* seite1 = new QWidget(m_tab);
    auto* raster = new QGridLayout(seite1);
    m_gruppe = new QButtonGroup(this);
    for (int i = 1; i <= 12; ++i) {
        auto* knopf = new QRadioButton(seite1);
        knopf->setObjectName(QStringLiteral("FilterBezeichnung%1").arg(i));
        m_bezeichnung[i] = knopf;
        m_gruppe->addButton(knopf, i);
        // Buttons fill two columns of six: 1..6 on the left, 7..12 on the right. Each button's
        // group id equals its slot in m_filter.
        raster->addWidget(knopf, (i - 1) % 6, (i - 1) / 6);
    }
    m_name = new QLineEdit(seite1);
    m_name->setObjectName(QStringLiteral("FilterName"));
    m_name->setAccessibleName(QStringLiteral("Filtername"));
    // The name field spans both columns below the buttons.
    raster->addWidget(m_name, 6, 0, 1, 2);
    m_tab->addTab(seite1, QStringLiteral("Filter"));

    // "Name & Attribute": patterns and attribute switches.
    auto* seite2 = new QWidget(m_tab);
    auto* form2 = new QGridLayout(seite2);
    m_einschliessen = eingabeFeld(QStringLiteral("Einschliessen"), seite2);
    m_ausschliessen = eingabeFeld(QStringLiteral("Ausschliessen"), seite2);
    auto* einText = new QLabel(QStringLiteral("&Einschließen:"), seite2);
    einText->setBuddy(m_einschliessen);
    auto* ausText = new QLabel(QStringLiteral("Ausschl&ießen:"), seite2);
    ausText->setBuddy(m_ausschliessen);
    form2->addWidget(einText, 0, 0);
    form2->addWidget(m_einschliessen, 0, 1);
    form2->addWidget(ausText, 1, 0);
    form2->addWidget(m_ausschliessen, 1, 1);
    auto* attribute = new QGroupBox(QStringLiteral("Dateiattribute:"), seite2);
    auto* attributRaster = new QGridLayout(attribute);
    m_archiv = schalterFeld(QStringLiteral("A&rchiv"), QStringLiteral("Archiv"), attribute);
    m_nurLesen = schalterFeld(QStringLiteral("&Nur lesen"), QStringLiteral("NurLesen"), attribute);
    m_versteckt =
        schalterFeld(QStringLiteral("&Versteckt"), QStringLiteral("Versteckt"), attribute);
    m_system = schalterFeld(QStringLiteral("&System"), QStringLiteral("System"), attribute);
    m_verzeichnis =
        schalterFeld(QStringLiteral("Ver&zeichnis"), QStringLiteral("Verzeichnis"), attribute);
    m_keine = schalterFeld(QStringLiteral("&Keine"), QStringLiteral("Keine"), attribute);
    QCheckBox* const reihenfolge[] = {m_archiv, m_nurLesen,    m_versteckt,
                                      m_system, m_verzeichnis, m_keine};
    // The checkboxes fill three rows in two columns: Archiv, Nur lesen, Versteckt on the left, and
    // System, Verzeichnis, Keine on the right.
    for (int i = 0; i < 6; ++i)
        attributRaster->addWidget(reihenfolge[i], i % 3, i / 3);
    form2->addWidget(attribute, 2, 0, 1, 2);
    m_tab->addTab(seite2, QStringLiteral("Name && Attribute"));

    // "Enthält & Größe": content text and size range.
    auto* seite3 = new QWidget(m_tab);
    auto* form3 = new QGridLayout(seite3);
    m_enthaeltText = eingabeFeld(QStringLiteral("EnthaeltText"), seite3);
    auto* textText = new QLabel(QStringLiteral("Enthält &Text:"), seite3);
    textText->setBuddy(m_enthaeltText);
    m_grossKlein = schalterFeld(QStringLiteral("&Groß-/Kleinschreibung beachten "),
                                QStringLiteral("GrossKleinschreibung"), seite3);
    m_minimal = eingabeFeld(QStringLiteral("Minimal"), seite3);
    m_maximal = eingabeFeld(QStringLiteral("Maximal"), seite3);
    for (QComboBox* feld : {m_minimal, m_maximal})
        feld->setValidator(new GroessenPruefer(feld));
    auto* zwischen = new QLabel(QStringLiteral("&Zwischen"), seite3);
    zwischen->setBuddy(m_minimal);
    auto* und = new QLabel(QStringLiteral("&und"), seite3);
    und->setBuddy(m_maximal);
    form3->addWidget(textText, 0, 0);
    form3->addWidget(m_enthaeltText, 0, 1, 1, 4);
    form3->addWidget(m_grossKlein, 1, 1, 1, 4);
    form3->addWidget(zwischen, 2, 0);
    form3->addWidget(m_minimal, 2, 1);
    form3->addWidget(und, 2, 2);
    form3->addWidget(m_maximal, 2, 3);
    form3->addWidget(new QLabel(QStringLiteral("Bytes"), seite3), 2, 4);
    m_tab->addTab(seite3, QStringLiteral("Enthält && Größe"));
    SeitenTastenEinrichten(*m_tab);

    m_nameText = new QLabel(this);
    m_nameText->setObjectName(QStringLiteral("FilterNameText"));
    // Plain text, so a filter name containing markup is shown literally.
    m_nameText->setTextFormat(Qt::PlainText);

    auto* okKnopf = new QPushButton(QStringLiteral("&OK"), this);
    okKnopf->setObjectName(QStringLiteral("SchalterOK"));
    okKnopf->setDefault(true);
    connect(okKnopf, &QPushButton::clicked, this, &FilterDialog::ok);
    auto* aufhebenKnopf = new QPushButton(QStringLiteral("A&ufheben"), this);
    aufhebenKnopf->setObjectName(QStringLiteral("SchalterAufheben"));
    connect(aufhebenKnopf, &QPushButton::clicked, this, &FilterDialog::aufheben);
    auto* abbrechenKnopf = new QPushButton(QStringLiteral("A&bbrechen"), this);
    abbrechenKnopf->setObjectName(QStringLiteral("SchalterAbbrechen"));
    // Cancel goes through the reject override below.
    connect(abbrechenKnopf, &QPushButton::clicked, this, &FilterDialog::reject);
    auto* hilfeKnopf = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfeKnopf->setObjectName(QStringLiteral("SchalterHilfe"));
    // There is no help file to open.
    hilfeKnopf->setEnabled(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    for (QPushButton* k : {okKnopf, aufhebenKnopf, abbrechenKnopf, hilfeKnopf})
        knoepfe->addWidget(k);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(m_tab);
    spalte->addWidget(m_nameText);
    spalte->addLayout(knoepfe);
}

void FilterDialog::verbinden() {
    // The clicked button's id (1..12) is passed straight to filterWaehlen as the slot.
    connect(m_gruppe, &QButtonGroup::idClicked, this, &FilterDialog::filterWaehlen);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The target slot has no name, so name edits are ignored while m_index is 0.
        if (m_index == 0)
            return;
        aktuell().bezeichnung = text;
        // Keeps the radio button's caption and the name label in step with each keystroke.
        m_bezeichnung[m_index]->setText(alsBeschriftung(text));
        m_nameText->setText(QStringLiteral("Filtername:   ") + text);
    });
    // Takes a member pointer, so one connection pattern serves every text field.
    const auto text = [this](QComboBox* feld, QString FilterFelder::*wert) {
        connect(feld, &QComboBox::editTextChanged, this,
                [this, wert](const QString& t) { aktuell().*wert = t; });
    };
    text(m_einschliessen, &FilterFelder::einschliessen);
    text(m_ausschliessen, &FilterFelder::ausschliessen);
    text(m_enthaeltText, &FilterFelder::enthaeltText);
    const auto groesse = [this](QComboBox* feld, qint32 FilterFelder::*wert) {
        connect(feld, &QComboBox::editTextChanged, this,
                [this, feld, wert] { aktuell().*wert = groessenWert(*feld); });
    };
    groesse(m_minimal, &FilterFelder::minimal);
    groesse(m_maximal, &FilterFelder::maximal);
    const auto schalter = [this](QCheckBox* feld, bool FilterFelder::*wert) {
        connect(feld, &QCheckBox::toggled, this, [this, wert](bool an) { aktuell().*wert = an; });
    };
    schalter(m_keine, &FilterFelder::keine);
    schalter(m_nurLesen, &FilterFelder::nurLesen);
    schalter(m_versteckt, &FilterFelder::versteckt);
    schalter(m_system, &FilterFelder::system);
    schalter(m_archiv, &FilterFelder::archiv);
    schalter(m_verzeichnis, &FilterFelder::verzeichnis);
    schalter(m_grossKlein, &FilterFelder::grossKlein);
}

void FilterDialog::historienLaden() {
    // Each combobox is filled from its ring under its own history key.
    m_einschliessen->addItems(historieLesen(QStringLiteral("EinSchliessen"), false));
    m_ausschliessen->addItems(historieLesen(QStringLiteral("AusSchliessen"), false));
    m_enthaeltText->addItems(historieLesen(QStringLiteral("EnthältText"), false));
    m_minimal->addItems(historieLesen(QStringLiteral("MinSize"), true));
    m_maximal->addItems(historieLesen(QStringLiteral("MaxSize"), true));
}

void FilterDialog::namenZeigen() {
    for (int i = 1; i <= 12; ++i)
        m_bezeichnung[i]->setText(alsBeschriftung(m_filter[i].bezeichnung));
}

void FilterDialog::felderZeigen(const FilterFelder& f) {
    // Filling a field stores it into the current filter again; a copy keeps the source whole.
    // The fields only show f: the caller makes f the current filter.
    const FilterFelder kopie = f;
    m_einschliessen->setEditText(kopie.einschliessen);
    m_ausschliessen->setEditText(kopie.ausschliessen);
    m_enthaeltText->setEditText(kopie.enthaeltText);
    // A size of 0 shows as an empty field, matching the validator, which refuses "0".
    m_minimal->setEditText(kopie.minimal ? QString::number(kopie.minimal) : QString());
    m_maximal->setEditText(kopie.maximal ? QString::number(kopie.maximal) : QString());
    m_keine->setChecked(kopie.keine);
    m_nurLesen->setChecked(kopie.nurLesen);
    m_versteckt->setChecked(kopie.versteckt);
    m_system->setChecked(kopie.system);
    m_archiv->setChecked(kopie.archiv);
    m_verzeichnis->setChecked(kopie.verzeichnis);
    m_grossKlein->setChecked(kopie.grossKlein);
}

void FilterDialog::namensFeldZeigen(bool an, const QString& name) {
    // The name field is disabled while the target slot is shown, and the label then shows no name.
    m_name->setEnabled(an);
    m_name->setText(name);
    m_nameText->setText(an ? QStringLiteral("Filtername:   ") + name
                           : QStringLiteral("Filtername:"));
}

void FilterDialog::filterWaehlen(int index) {
    // An id outside 1..12 leaves the dialog as it is.
    if (index < 1 || index > 12)
        return;
    m_index = index;
    // Checks the button explicitly so that calls from the constructor, not only clicks, show the
    // choice.
    m_bezeichnung[index]->setChecked(true);
    felderZeigen(m_filter[index]);
    namensFeldZeigen(true, m_filter[index].bezeichnung);
}

void FilterDialog::aufheben() {
    // Rereading drops any unsaved edits to the named filters and their captions.
    for (int i = 1; i <= 12; ++i)
        m_filter[i] = filterLesen(QString::number(i));
    namenZeigen();
    // An exclusive group keeps one button on; it lets go only while not exclusive.
    m_gruppe->setExclusive(false);
    for (int i = 1; i <= 12; ++i)
        m_bezeichnung[i]->setChecked(false);
    m_gruppe->setExclusive(true);
    // A field that already shows what it is given reports no change: the target filter is
    // emptied here, not through the fields.
    m_index = 0;
    m_filter[0] = FilterFelder{};
    felderZeigen(m_filter[0]);
    namensFeldZeigen(false, {});
}

void FilterDialog::historienSchreiben() {
    // Every field's current text is added to its ring on OK, even when it is empty.
    historieSchreiben(QStringLiteral("EinSchliessen"), m_einschliessen->currentText(), false);
    historieSchreiben(QStringLiteral("AusSchliessen"), m_ausschliessen->currentText(), false);
    historieSchreiben(QStringLiteral("EnthältText"), m_enthaeltText->currentText(), false);
    historieSchreiben(QStringLiteral("MinSize"), m_minimal->currentText(), true);
    historieSchreiben(QStringLiteral("MaxSize"), m_maximal->currentText(), true);
}

void FilterDialog::zielSchreiben() {
    // Trims the patterns in aktuell() itself, so the later write of all named filters also stores
    // them trimmed.
    FilterFelder& f = aktuell();
    f.einschliessen = f.einschliessen.trimmed();
    f.ausschliessen = f.ausschliessen.trimmed();
    f.enthaeltText = f.enthaeltText.trimmed();

    // "FilterVerwenden" only informs; the special filter's version decides whether the
    // attributes dialog offers the named filter again by "FilterNummer".
    const bool gemeinsam = !f.ausschliessen.isEmpty() || !f.enthaeltText.isEmpty() ||
                           f.minimal != 0 || f.maximal != 0 || !f.archiv || !f.nurLesen ||
                           !f.versteckt || !f.system;
    const QString key = filterSchluessel(m_ziel);
    filterSchreiben(m_ziel, f);
    if (m_ziel != SpezialFilter) {
        // For a pane filter, "Keine" switched off also counts. With the defaults (all switches on,
        // no texts, no bounds) the flag is 0.
        RegLongSchreiben(HKEY_LOCAL_MACHINE, key, QStringLiteral("FilterVerwenden"),
                         gemeinsam || !f.keine);
        return;
    }
    // For the special filter, an include pattern or "Verzeichnis" switched off also counts.
    const bool verwenden = gemeinsam || !f.einschliessen.isEmpty() || !f.verzeichnis;
    RegLongSchreiben(HKEY_LOCAL_MACHINE, key, QStringLiteral("FilterVerwenden"), verwenden);
    // Stores slot + 1 for the constructor to read back. Named filter 3 gives 4, the target itself
    // gives 1, and a filter not in use gives 0.
    RegLongSchreiben(HKEY_LOCAL_MACHINE, key, QStringLiteral("FilterNummer"),
                     verwenden ? m_index + 1 : 0);
}

void FilterDialog::ok() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FilterSpeicherAnlegen(m_ziel);
    historienSchreiben();
    zielSchreiben();
    // The named filters are written back only when one is chosen. Their captions are stored under
    // "Bezeichnung", which filterSchreiben leaves out.
    if (m_index > 0) {
        for (int i = 1; i <= 12; ++i) {
            const QString name = QString::number(i);
            filterSchreiben(name, m_filter[i]);
            RegStringSchreiben(HKEY_LOCAL_MACHINE, filterSchluessel(name),
                               QStringLiteral("Bezeichnung"), m_filter[i].bezeichnung);
        }
    }
    // Restores the cursor before the dialog closes.
    QApplication::restoreOverrideCursor();
    accept();
}

void FilterDialog::reject() {
    // A cancelled special filter records "Abbruch" in m_befehlsText before the dialog closes.
    if (m_ziel == SpezialFilter)
        m_befehlsText = QStringLiteral("Abbruch");
    QDialog::reject();
}
