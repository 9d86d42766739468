/*
 * A two-tab dialog that collects an attribute and time change for the active pane's selection and
 * passes it to the operation runner. AttributeBefehl builds the dialog. laden reads the selection,
 * presets the four three-state boxes and the time fields, and fills the filter list; only then is
 * the dialog shown. Picking a filter copies it at once into the SpezialFilter registry key, which
 * the job reads. okKlick checks the ticked date groups, turns the box states and times into an
 * OperationRequest, hides the dialog and runs the request.
 */
#include "fileops/attribute_dialog.h"

#include "common/registry.h"
#include "fileops/attribute_aendern.h"
#include "fileops/operation_ausfuehren.h"
#include "fileops/operation_request.h"
#include "oberflaeche/dialog_tasten.h"
#include "oberflaeche/meldung.h"
#include "panes/befehls_fenster.h"
#include "panes/filter_dialog.h"
#include "panes/filter_speicher.h"
#include "platform/attribute.h"
#include "shell/modal_anzeige.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Titel = QStringLiteral("Parvane - Attribute ändern");
const QString SpezialFilter = QStringLiteral("SpezialFilter");

// This is the special filter's registry key, below the filter settings under SettingsRoot.
QString SpezialSchluessel() {
    return SettingsRoot + FilterSchluessel + u'\\' + SpezialFilter;
}

// A box that steps unticked -> ticked -> grayed -> unticked.
class DreiStufen : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Because grayed follows ticked, a box preset to grayed becomes unticked on its first click
    // and ticked on its second.
    void nextCheckState() override {
        const Qt::CheckState s = checkState();
        setCheckState(s == Qt::Unchecked ? Qt::Checked
                      : s == Qt::Checked ? Qt::PartiallyChecked
                                         : Qt::Unchecked);
    }
};

// Field i of a group: day, month, year, hour, minute, second.
struct FeldArt {
    int von;
    int bis;
    int breite;
};
// The day allows 31 in every month, so a day of 31 with month 2 can be entered; zeitLesen rejects
// such dates. The year field is wider, for 1601 to 9999.
constexpr FeldArt FeldArten[6] = {{1, 31, 44}, {1, 12, 44}, {1601, 9999, 58},
                                  {0, 23, 44}, {0, 59, 44}, {0, 59, 44}};

} // namespace

AttributeDatumZeit::AttributeDatumZeit(BefehlsFenster& form)
    : QDialog(form.hauptFenster()), m_form(form) {
    setObjectName(QStringLiteral("AttributeDatumZeit"));
    setWindowTitle(QStringLiteral("Attribute ändern"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("AttributeTab"));

    // "Allgemein"
    auto* allgemein = new QWidget;
    allgemein->setObjectName(QStringLiteral("AttributeContainer0"));
    auto* a = new QGridLayout(allgemein);
    auto* von = new QLabel(QStringLiteral("Attribute ändern von:"), allgemein);
    von->setObjectName(QStringLiteral("Text0"));
    m_was = new QLabel(allgemein);
    m_was->setObjectName(QStringLiteral("Text1"));
    m_was->setTextFormat(Qt::PlainText);
    a->addWidget(von, 0, 0);
    a->addWidget(m_was, 0, 1);
    auto* rahmen = new QGroupBox(QStringLiteral("Attribute setzen:"), allgemein);
    auto* r = new QGridLayout(rahmen);
    const QString namen[4] = {QStringLiteral("&Archiv"), QStringLiteral("&Nur Lesen"),
                              QStringLiteral("&Versteckt"), QStringLiteral("&System")};
    for (int i = 0; i < 4; ++i) {
        // setTristate allows the grayed state, which okKlick maps to 2, meaning leave the bit.
        m_box[i] = new DreiStufen(namen[i], rahmen);
        m_box[i]->setObjectName(QStringLiteral("AttributeSetzenIndex%1").arg(i));
        m_box[i]->setTristate(true);
        r->addWidget(m_box[i], i / 2, i % 2);
        // clicked fires only for user clicks, not for setCheckState, so m_geklickt records only
        // the boxes the user has touched.
        connect(m_box[i], &QCheckBox::clicked, this, [this, i] { m_geklickt[i] = true; });
    }
    a->addWidget(rahmen, 1, 0, 1, 2);
    auto* filterText = new QLabel(QStringLiteral("Filter verwenden:"), allgemein);
    filterText->setObjectName(QStringLiteral("Text2"));
    m_filter = new QComboBox(allgemein);
    m_filter->setObjectName(QStringLiteral("FilterCombo"));
    // activated fires only when the user picks an entry, so the setCurrentIndex calls in laden and
    // filterKlick do not rewrite the registry.
    connect(m_filter, &QComboBox::activated, this, &AttributeDatumZeit::filterGewaehlt);
    a->addWidget(filterText, 2, 0);
    a->addWidget(m_filter, 2, 1);
    m_unterOrdner = new QCheckBox(QStringLiteral("&Unterordner miteinbeziehen"), allgemein);
    m_unterOrdner->setObjectName(QStringLiteral("CheckUnterOrdner"));
    connect(m_unterOrdner, &QCheckBox::toggled, this, &AttributeDatumZeit::unterOrdnerGeklickt);
    m_ordnerAttribute = new QCheckBox(QStringLiteral("Ordnerattribute setzen"), allgemein);
    m_ordnerAttribute->setObjectName(QStringLiteral("CheckOrdnerAttribute"));
    a->addWidget(m_unterOrdner, 3, 0, 1, 2);
    a->addWidget(m_ordnerAttribute, 4, 0, 1, 2);
    m_tab->addTab(allgemein, QStringLiteral("Allgemein"));

    // "Datum/Zeit"
    auto* datum = new QWidget;
    datum->setObjectName(QStringLiteral("AttributeContainer1"));
    auto* d = new QGridLayout(datum);
    auto* ordnerText = new QLabel(QStringLiteral("Datum/Zeit bei Ordnern nicht änderbar"), datum);
    ordnerText->setObjectName(QStringLiteral("Text3"));
    d->addWidget(ordnerText, 0, 0, 1, 7);
    const QString gruppen[3] = {QStringLiteral("&Erstellt am:"), QStringLiteral("&Geändert am:"),
                                QStringLiteral("&Letzter Zugriff:")};
    for (int g = 0; g < 3; ++g) {
        m_datumCheck[g] = new QCheckBox(gruppen[g], datum);
        m_datumCheck[g]->setObjectName(QStringLiteral("DatumCheck%1").arg(g));
        // The group boxes start disabled. laden enables the write and access groups only when
        // several items are selected.
        m_datumCheck[g]->setEnabled(false);
        connect(m_datumCheck[g], &QCheckBox::toggled, this, [this, g] { gruppeZeigen(g); });
        // Group 0 sits in row 1 and groups 1 and 2 in rows 3 and 4; row 2 holds the creation-time
        // note.
        const int zeile = g == 0 ? 1 : g + 2;
        d->addWidget(m_datumCheck[g], zeile, 0);
        for (int f = 0; f < 6; ++f) {
            auto* feld = new QSpinBox(datum);
            feld->setObjectName(QStringLiteral("DatumZeit%1").arg(g * 6 + f));
            feld->setRange(FeldArten[f].von, FeldArten[f].bis);
            feld->setFixedWidth(FeldArten[f].breite);
            feld->setWrapping(f != 2);
            m_feld[g * 6 + f] = feld;
            d->addWidget(feld, zeile, f + 1);
        }
        gruppeZeigen(g);
    }
    // The creation time is shown but cannot be set: the dialog says so beside its group.
    auto* erstellt = new QLabel(MeldungErstellungszeit(), datum);
    erstellt->setObjectName(QStringLiteral("Text4"));
    erstellt->setWordWrap(true);
    d->addWidget(erstellt, 2, 0, 1, 7);
    d->setRowStretch(5, 1);
    m_tab->addTab(datum, QStringLiteral("Datum/Zeit"));
    SeitenTastenEinrichten(*m_tab);

    auto* reihe = new QHBoxLayout;
    reihe->addStretch();
    const QString texte[4] = {QStringLiteral("&OK"), QStringLiteral("&Filter"),
                              QStringLiteral("&Abbrechen"), QStringLiteral("&Hilfe")};
    // Index 0 is OK and the default, 1 opens the filter, 2 rejects, and 3, help, stays disabled.
    for (int i = 0; i < 4; ++i) {
        auto* s = new QPushButton(texte[i], this);
        s->setObjectName(QStringLiteral("SchalterAttributeIndex%1").arg(i));
        reihe->addWidget(s);
        if (i == 0) {
            s->setDefault(true);
            connect(s, &QPushButton::clicked, this, &AttributeDatumZeit::okKlick);
        } else if (i == 1) {
            connect(s, &QPushButton::clicked, this, &AttributeDatumZeit::filterKlick);
        } else if (i == 2) {
            connect(s, &QPushButton::clicked, this, &QDialog::reject);
        } else {
            s->setEnabled(false);
        }
    }
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(m_tab);
    haupt->addLayout(reihe);
}

bool AttributeDatumZeit::laden() {
    m_auswahl = AuswahlAusPane(m_form, m_form.aktivesFenster());
    // An empty selection, one inside an archive, or one from the registry is not handled: m_tag
    // becomes "Abbrechen" and the dialog is not shown.
    if (m_auswahl.leer() || m_auswahl.ausArchiv() || m_auswahl.registry) {
        m_tag = QStringLiteral("Abbrechen");
        return false;
    }
    m_was->setText(AuswahlBeschreibung(m_auswahl));

    // Each box: ticked when every item has the attribute, grayed when some have it.
    int anzahl[4] = {};
    for (const OperationEintrag& e : std::as_const(m_auswahl.liste)) {
        const Ergebnis<quint32> bits = AttributeLesen(OhneOrdnerMarke(e.pfad));
        for (int i = 0; i < 4; ++i)
            if (bits.ok() && (bits.wert & AttributZustandsBits[i]))
                ++anzahl[i];
    }
    const qsizetype alle = m_auswahl.liste.size();
    for (int i = 0; i < 4; ++i) {
        // Example: with 2 of 3 items read-only, anzahl is 2, neither 0 nor 3, so the box starts
        // grayed. An item whose attributes cannot be read counts as lacking all four. m_anfang
        // keeps the preset for unterOrdnerGeklickt.
        m_anfang[i] = anzahl[i] == 0      ? Qt::Unchecked
                      : anzahl[i] == alle ? Qt::Checked
                                          : Qt::PartiallyChecked;
        m_box[i]->setCheckState(m_anfang[i]);
    }

    // Times: a single item shows its own, several start from now with their groups unticked.
    const QDateTime jetzt = QDateTime::currentDateTimeUtc();
    // All groups get the current UTC time first, so every field holds a date even when the item's
    // times cannot be read.
    for (int g = 0; g < 3; ++g)
        zeitZeigen(g, jetzt);
    // For a single file, the write and access times are shown, remembered in m_gelesen and ticked,
    // while their boxes stay disabled; okKlick then drops the unchanged ones. A single folder
    // shows only its creation time, and its groups stay unticked and disabled, so no time is sent
    // for it.
    if (alle == 1) {
        const QString& item = m_auswahl.liste.constFirst().pfad;
        const Ergebnis<DateiZeiten> zeiten = ZeitenLesen(OhneOrdnerMarke(item));
        if (zeiten.ok()) {
            zeitZeigen(0, zeiten.wert.erstellt);
            if (!item.startsWith(u':')) {
                m_einzelneDatei = true;
                m_gelesen = {zeiten.wert.erstellt, zeiten.wert.geschrieben,
                             zeiten.wert.zugegriffen};
                for (int g = 1; g < 3; ++g) {
                    zeitZeigen(g, m_gelesen[g]);
                    m_datumCheck[g]->setChecked(true);
                }
            }
        }
    } else {
        for (int g = 1; g < 3; ++g)
            m_datumCheck[g]->setEnabled(true);
    }

    // The folder-attribute option is offered, and ticked, only when the selection holds a folder.
    m_ordnerAttribute->setEnabled(m_auswahl.ordner > 0);
    m_ordnerAttribute->setChecked(m_auswahl.ordner > 0);

    FilterSpeicherAnlegen(SpezialFilter);
    // Index 0 is no filter, 1 is the active pane's current filter, and 2 to 13 are the stored
    // filters 1 to 12. A saved FilterNummer outside 0 to 13 falls back to 0.
    m_filter->addItem(QStringLiteral("<Kein Filter>"));
    m_filter->addItem(QStringLiteral("<Aktueller Filter>"));
    for (int i = 1; i <= 12; ++i)
        m_filter->addItem(RegStringLesen(
            HKEY_LOCAL_MACHINE, SettingsRoot + FilterSchluessel + u'\\' + QString::number(i),
            QStringLiteral("Bezeichnung")));
    const int nummer =
        RegLongLesen(HKEY_LOCAL_MACHINE, SpezialSchluessel(), QStringLiteral("FilterNummer"));
    m_filter->setCurrentIndex(nummer >= 0 && nummer < 14 ? nummer : 0);
    return true;
}

// Ticking subfolders grays every box the user has not clicked. Unticking gives those boxes back
// the states laden found. Boxes the user clicked keep their state either way.
void AttributeDatumZeit::unterOrdnerGeklickt(bool an) {
    for (int i = 0; i < 4; ++i)
        if (!m_geklickt[i])
            m_box[i]->setCheckState(an ? Qt::PartiallyChecked : m_anfang[i]);
}

void AttributeDatumZeit::gruppeZeigen(int g) {
    const bool an = m_datumCheck[g]->isChecked();
    for (int f = 0; f < 6; ++f)
        m_feld[g * 6 + f]->setEnabled(an);
}

void AttributeDatumZeit::zeitZeigen(int g, const QDateTime& zeit) {
    // An invalid time leaves the fields as they were, which after laden is the current time.
    if (!zeit.isValid())
        return;
    const QDateTime t = zeit.toUTC();
    const int werte[6] = {t.date().day(),  t.date().month(),  t.date().year(),
                          t.time().hour(), t.time().minute(), t.time().second()};
    for (int f = 0; f < 6; ++f)
        m_feld[g * 6 + f]->setValue(werte[f]);
}

QDateTime AttributeDatumZeit::zeitLesen(int g, QString* fehler) const {
    const auto wert = [&](int f) { return m_feld[g * 6 + f]->value(); };
    // QDate rejects impossible combinations such as day 31 with month 2. The message then shows
    // day and month zero-padded to two digits, followed by the year.
    const QDate datum(wert(2), wert(1), wert(0));
    const QTime zeit(wert(3), wert(4), wert(5));
    if (!datum.isValid() || !zeit.isValid()) {
        if (fehler)
            *fehler = QStringLiteral("Das Datum %1.%2.%3 gibt es nicht.")
                          .arg(wert(0), 2, 10, QLatin1Char('0'))
                          .arg(wert(1), 2, 10, QLatin1Char('0'))
                          .arg(wert(2));
        return {};
    }
    return QDateTime(datum, zeit, Qt::UTC);
}

void AttributeDatumZeit::filterGewaehlt(int index) {
    // The job reads the special filter: the choice is copied into it.
    RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, SpezialSchluessel());
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, SpezialSchluessel());
    if (index == 1)
        FilterFelderSchreiben(SpezialFilter,
                              FilterFelderLesen(QStringLiteral("AktuellerFilter") +
                                                QString::number(m_form.aktivesFenster())));
    else if (index >= 2)
        FilterFelderSchreiben(SpezialFilter, FilterFelderLesen(QString::number(index - 1)));
    RegLongSchreiben(HKEY_LOCAL_MACHINE, SpezialSchluessel(), QStringLiteral("FilterNummer"),
                     index);
}

void AttributeDatumZeit::filterKlick() {
    FilterDialog dialog(SpezialFilter, m_form.aktivesFenster(), this);
    ModalZeigen(dialog);
    // The combo is set from the FilterNummer the filter dialog left. setCurrentIndex does not emit
    // activated, so the key is not overwritten.
    const int nummer =
        RegLongLesen(HKEY_LOCAL_MACHINE, SpezialSchluessel(), QStringLiteral("FilterNummer"));
    m_filter->setCurrentIndex(nummer >= 0 && nummer < 14 ? nummer : 0);
}

void AttributeDatumZeit::okKlick() {
    // Ticked groups must hold real dates; of a single file only changed groups are written.
    QDateTime zeiten[3];
    // Group 0, the creation time, is never sent. A ticked group with an impossible date stops here
    // with a message, switches to the Datum/Zeit tab and puts focus on its day field.
    for (int g = 1; g < 3; ++g) {
        if (!m_datumCheck[g]->isChecked())
            continue;
        QString fehler;
        const QDateTime t = zeitLesen(g, &fehler);
        if (!t.isValid()) {
            MeldungZeigen(fehler, Titel, MeldungSymbol::Ausruf, MeldungSchalter::Ok,
                          MeldungStandard::Erster, this);
            m_tab->setCurrentIndex(1);
            m_feld[g * 6]->setFocus();
            return;
        }
        // For a single file, a time equal to the one read, compared in whole seconds, stays
        // invalid in zeiten, and the job leaves it unchanged.
        if (m_einzelneDatei && m_gelesen[g].isValid() &&
            m_gelesen[g].toSecsSinceEpoch() == t.toSecsSinceEpoch())
            continue;
        zeiten[g] = t;
    }

    // With no filter chosen, the special filter's Filter value is set to "Kein Filter" for the run
    // and emptied again after it.
    if (m_filter->currentIndex() == 0)
        RegStringSchreiben(HKEY_LOCAL_MACHINE, SpezialSchluessel(), QStringLiteral("Filter"),
                           QStringLiteral("Kein Filter"));
    OperationRequest anfrage;
    anfrage.art = VorgangArt::AttributeAendern;
    anfrage.operationFileList = m_auswahl.liste;
    int zustand[4];
    for (int i = 0; i < 4; ++i) {
        const Qt::CheckState s = m_box[i]->checkState();
        // Unticked gives 0, ticked 1 and grayed 2.
        zustand[i] = s == Qt::Unchecked ? 0 : s == Qt::Checked ? 1 : 2;
    }
    AttributZustaendeUebernehmen(zustand, anfrage.attribute);
    anfrage.attribute.unterOrdner = m_unterOrdner->isChecked();
    anfrage.attribute.ordnerAttribute =
        m_ordnerAttribute->isEnabled() && m_ordnerAttribute->isChecked();
    anfrage.attribute.geschrieben = zeiten[1];
    anfrage.attribute.zugegriffen = zeiten[2];
    // The dialog stays hidden while the operation runs and is accepted once the operation has
    // finished.
    hide();
    OperationAusfuehren(m_form, anfrage);
    RegStringSchreiben(HKEY_LOCAL_MACHINE, SpezialSchluessel(), QStringLiteral("Filter"),
                       QString());
    OperationAbschliessen(m_form, true);
    accept();
}

void AttributeBefehl(BefehlsFenster& form) {
    FokusNachBefehl fokus(form);
    AttributeDatumZeit dialog(form);
    if (dialog.laden())
        ModalZeigen(dialog);
}
