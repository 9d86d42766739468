/*
 * Builds the find dialog on a SuchZustand shared with its caller. The two public constructors wrap
 * their text field in a search function, which the private constructor stores. suchen copies the
 * field text and the case switch into the state before calling that function, so the search reads
 * the values just written. Editing the text sets the state's start to 1, while reopening the
 * dialog keeps the previous start.
 */
#include "oberflaeche/suchen_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

// The field is held by reference inside the stored function, so it must outlive the dialog.
// m_zustand refers to the same object as zustand.
SuchenDialog::SuchenDialog(SuchZustand& zustand, QTextEdit& feld, QWidget* parent)
    : SuchenDialog(
          zustand, [this, &feld] { return SuchenImText(feld, m_zustand, this); }, parent) {}

SuchenDialog::SuchenDialog(SuchZustand& zustand, QPlainTextEdit& feld, QWidget* parent)
    : SuchenDialog(
          zustand, [this, &feld] { return SuchenImText(feld, m_zustand, this); }, parent) {}

SuchenDialog::SuchenDialog(SuchZustand& zustand, std::function<SuchErgebnis()> finden,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_zustand(zustand),
      m_finden(std::move(finden)) {
    setObjectName(QStringLiteral("Suchen"));
    setWindowTitle(QStringLiteral("Suchen"));
    setModal(true);

    m_suchenNach = new QLineEdit(this);
    m_suchenNach->setObjectName(QStringLiteral("SuchenNach"));
    m_suchenNach->setMinimumWidth(240);
    auto* beschriftung = new QLabel(QStringLiteral("Suchen &nach:"), this);
    // The label's Alt+N moves the focus into the text field.
    beschriftung->setBuddy(m_suchenNach);
    m_grossKlein = new QCheckBox(QStringLiteral("&Groß-/Kleinschreibung"), this);
    m_grossKlein->setObjectName(QStringLiteral("GrossKleinCheck"));
    m_schalterSuchen = new QPushButton(QStringLiteral("&Suchen"), this);
    m_schalterSuchen->setObjectName(QStringLiteral("SchalterSuchen"));
    m_schalterSuchen->setDefault(true);
    m_schalterAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    m_schalterAbbrechen->setObjectName(QStringLiteral("SchalterAbbrechen"));

    auto* schalter = new QVBoxLayout;
    schalter->addWidget(m_schalterSuchen);
    schalter->addWidget(m_schalterAbbrechen);
    schalter->addStretch();
    auto* raster = new QGridLayout(this);
    raster->addWidget(beschriftung, 0, 0);
    raster->addWidget(m_suchenNach, 0, 1);
    raster->addWidget(m_grossKlein, 1, 0, 1, 2);
    raster->setRowStretch(2, 1);
    raster->addLayout(schalter, 0, 2, 3, 1);
    // A fixed border: the dialog keeps the size its contents need.
    raster->setSizeConstraint(QLayout::SetFixedSize);

    // The last search is offered again and continues where it stopped.
    m_suchenNach->setText(m_zustand.text);
    m_suchenNach->selectAll();
    m_grossKlein->setChecked(m_zustand.grossKlein);
    // With no saved text, Suchen starts disabled, just as the textChanged handler below keeps it.
    m_schalterSuchen->setEnabled(!m_suchenNach->text().isEmpty());

    connect(m_suchenNach, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_schalterSuchen->setEnabled(!text.isEmpty());
        // Any edit, typing included, sets the shared start back to 1.
        m_zustand.start = 1;
    });
    // The click drops the search result, and the dialog stays open after each find.
    connect(m_schalterSuchen, &QPushButton::clicked, this, [this] { suchen(); });
    connect(m_schalterAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

SuchErgebnis SuchenDialog::suchen() {
    // Also guards direct calls: an empty text returns before the shared state is touched.
    if (m_suchenNach->text().isEmpty())
        return SuchErgebnis::KeinSuchtext;
    m_zustand.text = m_suchenNach->text();
    m_zustand.grossKlein = m_grossKlein->isChecked();
    return m_finden();
}
