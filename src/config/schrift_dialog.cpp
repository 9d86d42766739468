/*
 * Lets the user pick the print font from three columns: system families, four styles and nine
 * sizes. Each column is a line edit above a list, and a sample label shows the result. Selecting a
 * list row copies its text into the field and redraws the sample; typing into a field selects the
 * first entry that begins with the typed text. The constructor restores the registry value
 * "Schrift" ("name|style|size"), and "&Drucken" writes the selection back before accepting. The
 * font handed out is built by DruckSchrift from the selected list entries, not from the field
 * texts.
 */
#include "config/schrift_dialog.h"

#include "common/registry.h"
#include "shell/modal_anzeige.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString allgemeinSchluessel = SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein");

// The row of the first entry equal to text without regard to case, or -1.
int zeileVon(const QListWidget& liste, const QString& text) {
    // Case is ignored, and when names repeat the first row wins; "arial" finds "Arial".
    for (int i = 0; i < liste.count(); ++i) {
        if (liste.item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Empty when the list has no current item.
QString gewaehlt(const QListWidget& liste) {
    const QListWidgetItem* item = liste.currentItem();
    return item ? item->text() : QString();
}

QStringList schriftFamilien() {
    QStringList familien = QFontDatabase::families();
    // Sorting ignores case so the list reads alphabetically; removeDuplicates then drops only
    // exact repeats, so names that differ only in case both stay.
    familien.sort(Qt::CaseInsensitive);
    familien.removeDuplicates();
    return familien;
}

} // namespace

const QStringList& SchriftDialog::stile() {
    // Built once and shared; the order matters, because DruckSchrift reads index 1 as italic, 2 as
    // bold and 3 as both.
    static const QStringList liste = {QStringLiteral("Standard"), QStringLiteral("Kursiv"),
                                      QStringLiteral("Fett"), QStringLiteral("Fett-Kursiv")};
    return liste;
}

const QStringList& SchriftDialog::groessen() {
    static const QStringList liste = {
        QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
        QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
        QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20")};
    return liste;
}

QFont DruckSchrift(const QString& name, const QString& stil, const QString& groesse) {
    QFont schrift(name);
    bool zahl = false;
    const int punkte = groesse.toInt(&zahl);
    // A size that is no number or not above zero gives 12: "abc" and "0" give 12, "14" gives 14.
    schrift.setPointSize(zahl && punkte > 0 ? punkte : 12);
    const QStringList& stile = SchriftDialog::stile();
    // indexOf matches exactly and with case, so "fett" gives -1, which sets neither italic nor
    // bold; "Fett-Kursiv" gives 3, which sets both.
    const qsizetype art = stile.indexOf(stil);
    schrift.setItalic(art == 1 || art == 3);
    schrift.setBold(art == 2 || art == 3);
    return schrift;
}

SchriftDialog::SchriftDialog(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("SchriftDialog"));
    setWindowTitle(QStringLiteral("Schriftart wählen..."));
    auto* raster = new QGridLayout;
    const QString ueberschriften[3] = {QStringLiteral("Schrift&art:"),
                                       QStringLiteral("Schrift&schnitt:"),
                                       QStringLiteral("&Grösse:")};
    // Same column order as the headings: families, styles, sizes.
    const QStringList inhalte[3] = {schriftFamilien(), stile(), groessen()};
    for (int spalte = 0; spalte < 3; ++spalte) {
        auto* ueberschrift = new QLabel(ueberschriften[spalte]);
        m_felder[spalte] = new QLineEdit;
        m_listen[spalte] = new QListWidget;
        m_listen[spalte]->addItems(inhalte[spalte]);
        ueberschrift->setBuddy(m_felder[spalte]);
        raster->addWidget(ueberschrift, 0, spalte);
        raster->addWidget(m_felder[spalte], 1, spalte);
        raster->addWidget(m_listen[spalte], 2, spalte);
        // The font column gets three shares of the width, the two others one each.
        raster->setColumnStretch(spalte, spalte == 0 ? 3 : 1);
        // A row of -1 (no selection) leaves the field as it is but still redraws the sample.
        connect(m_listen[spalte], &QListWidget::currentRowChanged, this, [this, spalte](int zeile) {
            if (zeile >= 0)
                m_felder[spalte]->setText(m_listen[spalte]->item(zeile)->text());
            musterZeigen();
        });
        // textEdited fires only on typing, not on the setText above, so list and field do not
        // drive each other in a loop.
        connect(m_felder[spalte], &QLineEdit::textEdited, this,
                [this, spalte](const QString& text) { feldGeaendert(spalte, text); });
    }

    auto* musterRahmen = new QGroupBox(QStringLiteral("Muster:"));
    m_muster = new QLabel(QStringLiteral("AaBbCcXxYyZz"));
    m_muster->setAlignment(Qt::AlignCenter);
    m_muster->setMinimumHeight(60);
    auto* musterLayout = new QVBoxLayout(musterRahmen);
    musterLayout->addWidget(m_muster);

    auto* hinweis = new QLabel(QStringLiteral("Beim Drucken eines Verzeichnisbaumes ist es "
                                              "empfehlenswert die Schriftart 'Courier New' zu "
                                              "benutzen."));
    hinweis->setWordWrap(true);

    auto* knoepfe = new QDialogButtonBox;
    QPushButton* drucken =
        knoepfe->addButton(QStringLiteral("&Drucken"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    drucken->setDefault(true);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &SchriftDialog::drucken);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(raster, 1);
    layout->addWidget(musterRahmen);
    layout->addWidget(hinweis);
    layout->addWidget(knoepfe);
    resize(480, 400);

    // Runs last, after the lists are filled and connected, so each waehlen call also fills the
    // field and redraws the sample.
    zuletztGewaehlteHerstellen();
}

QString SchriftDialog::feld(int spalte) const {
    return m_felder[spalte]->text();
}

void SchriftDialog::waehlen(int spalte, int zeile) {
    m_listen[spalte]->setCurrentRow(zeile);
}

QFont SchriftDialog::schrift() const {
    return DruckSchrift(gewaehlt(*m_listen[0]), gewaehlt(*m_listen[1]), gewaehlt(*m_listen[2]));
}

// Opens on the stored "name|style|size"; an unknown name gives the first font, "Standard" and
// "12", an unknown style "Standard", an unknown size leaves the size as it is.
void SchriftDialog::zuletztGewaehlteHerstellen() {
    const QString gespeichert =
        RegStringLesen(HKEY_LOCAL_MACHINE, allgemeinSchluessel, QStringLiteral("Schrift"));
    const QStringList teile = gespeichert.split(u'|');
    const int schrift = zeileVon(*m_listen[0], teile.value(0));
    // A stored value without '|' falls back to the defaults even when its name is a known font.
    if (schrift < 0 || teile.size() < 2) {
        waehlen(0, 0);
        waehlen(1, 0);
        waehlen(2, groessen().indexOf(QStringLiteral("12")));
        return;
    }
    waehlen(0, schrift);
    // An unknown style falls back to row 0, "Standard".
    waehlen(1, std::max(0, zeileVon(*m_listen[1], teile.value(1))));
    // The last part is taken as the size: "Arial|Fett|14" gives "14", while "Arial|Fett" gives
    // "Fett", which is no size and so falls back to "12".
    const int groesse = zeileVon(*m_listen[2], teile.constLast());
    waehlen(2, groesse >= 0 ? groesse : int(groessen().indexOf(QStringLiteral("12"))));
}

void SchriftDialog::musterZeigen() {
    m_muster->setFont(schrift());
}

// Typing selects the first entry that begins with the text, as far as there is one.
void SchriftDialog::feldGeaendert(int spalte, const QString& text) {
    QListWidget& liste = *m_listen[spalte];
    // Empty text matches the first entry, since every text starts with "".
    for (int i = 0; i < liste.count(); ++i) {
        if (liste.item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            // Blocking currentRowChanged keeps the list from overwriting the field the user is
            // typing in with the whole entry; the sample is redrawn by hand instead.
            const QSignalBlocker ruhe(liste);
            liste.setCurrentRow(i);
            liste.scrollToItem(liste.item(i));
            musterZeigen();
            return;
        }
    }
}

void SchriftDialog::drucken() {
    RegStringSchreiben(HKEY_LOCAL_MACHINE, allgemeinSchluessel, QStringLiteral("Schrift"),
                       gewaehlt(*m_listen[0]) + u'|' + gewaehlt(*m_listen[1]) + u'|' +
                           gewaehlt(*m_listen[2]));
    accept();
}

// The dialog lives on the stack, so the font is read from it after it closes and before it is
// destroyed.
std::optional<QFont> DruckSchriftWaehlen(QWidget* eltern) {
    SchriftDialog dialog(eltern);
    if (ModalZeigen(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.schrift();
}
