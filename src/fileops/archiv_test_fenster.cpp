/*
 * Runs one archive test in a modal progress window. laden or archivSetzen picks the path, resets
 * the progress totals and shows the window. The base class then calls jobAusfuehren, which tests
 * the archive and closes the window with done. While a ZIP test runs, ZipText's change signal
 * feeds zipZeile, which moves the bar, names the current member and shows ZIP error lines.
 * ergebnisMelden gives the final message unless a cancel or an earlier ZIP error line makes it
 * redundant. zeile stores the label text raw, and zeilenBilden turns it into title form.
 */
#include "fileops/archiv_test_fenster.h"

#include "archives/archiv_eintrag.h"
#include "archives/archiv_testen.h"
#include "archives/zip_text.h"
#include "archives/zip_zeile.h"
#include "common/textformate.h"
#include "fileops/operation_request.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/vorlesen.h"
#include "panes/befehls_fenster.h"
#include "panes/fenster_liste.h"
#include "shell/modal_anzeige.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct ZipTestMeldung {
    QString text;
    QString titel;
};

// The message of a ZIP error line by its code; empty for 255.
ZipTestMeldung ZipTestFehler(int code) {
    // Codes 1, 2, 3 and 9 share the damaged-archive message, and any code not listed gets the
    // unknown-error message.
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 9:
        return {QStringLiteral("Die Datei bzw. das Archiv ist beschädigt oder die Datei ist kein "
                               "Zip-Archiv."),
                QStringLiteral("Fehler - Archiv ist beschädigt")};
    case 4:
        return {QStringLiteral("Nicht genügend Speicher vorhanden."),
                QStringLiteral("Fehler - Zuwenig Speicher")};
    case 11:
        return {QStringLiteral("Es wurden keine Dateien zum überprüfen gefunden. Womöglich ist "
                               "das Zip-Archiv leer."),
                QStringLiteral("Fehler - Keine Dateien gefunden")};
    case 50:
        return {QStringLiteral("Nicht genügend Speicherplatz vorhanden. Der Datenträger ist voll."),
                QStringLiteral("Fehler - Zuwenig Speicherplatz")};
    case 255:
        return {};
    default:
        return {QStringLiteral("Beim Testen des Archivs ist ein unbekannter Fehler aufgetreten."),
                QStringLiteral("Fehler - Unbekannter Fehler")};
    }
}

} // namespace

// m_zipText is a child of the dialog and is deleted with it. Its signal is connected last, after
// the bar and label that zipZeile writes to exist.
ZipTesten::ZipTesten(BefehlsFenster& form)
    : JobDialog(form.hauptFenster()), m_form(form), m_zipText(new ZipText(this)) {
    setWindowTitle(QStringLiteral("Fortschritt"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* spalte = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Teste:"), this));
    m_textLabel = new QLabel(this);
    DatenLabel(*m_textLabel, QStringLiteral("Teste"));
    m_textLabel->setMinimumWidth(360);
    oben->addWidget(m_textLabel, 1);
    spalte->addLayout(oben);
    m_balken = new QProgressBar(this);
    m_balken->setAccessibleName(QStringLiteral("Fortschritt"));
    spalte->addWidget(m_balken);
    anzeigeSetzen(m_textLabel, nullptr, m_balken);
    auto* unten = new QHBoxLayout;
    m_schalter = new QPushButton(QStringLiteral("&Abbrechen"), this);
    m_schalter->setDefault(true);
    connect(m_schalter, &QPushButton::clicked, this, &ZipTesten::abbrechen);
    unten->addStretch(1);
    unten->addWidget(m_schalter);
    unten->addStretch(1);
    spalte->addLayout(unten);
    // Fixing the size once all widgets are in place keeps the window exactly as large as its
    // layout asks, and it cannot be resized.
    setFixedSize(sizeHint());
    connect(m_zipText, &ZipText::change, this, &ZipTesten::zipZeile);
}

ZipTesten::~ZipTesten() = default;

bool ZipTesten::laden(const QList<OperationEintrag>& suchListe) {
    const int n = m_form.aktivesFenster();
    const PaneState& p = m_form.pane(n);
    QString pfad;
    // In the search window only the first item of suchListe is tested, and an empty list leaves
    // pfad empty. An archive pane tests the archive it shows. A plain pane tests its current item;
    // value() gives an empty string when that index lies outside itemNames.
    if (m_form.searchSourceMarker() == QStringView(SearchSourceMarker)) {
        if (!suchListe.isEmpty())
            pfad = suchListe.first().pfad;
    } else if (p.inArchive) {
        pfad = p.archivePath;
    } else if (FensterListe* liste = m_form.fenster(n)) {
        pfad = p.itemNames.value(liste->aktuellerEintrag());
    }
    // The parent entry ".." and an empty path both end in false, so the window is never shown for
    // them.
    if (pfad.isEmpty() || pfad == u"..")
        return false;
    archivSetzen(pfad);
    return true;
}

void ZipTesten::archivSetzen(const QString& archiv) {
    m_archiv = archiv;
    // Both totals go back to zero so that zipZeile starts the bar afresh for this archive.
    m_summe = 0;
    m_prozent = 0;
    zeile(0, archiv);
    anzeigen();
    move(m_form.hauptFenster()->frameGeometry().center() - rect().center());
}

void ZipTesten::jobAusfuehren() {
    const ArchivTyp typ = ArchivTypVon(m_archiv);
    // A folder or a file of another type: the window opens and closes at once.
    if (!m_archiv.startsWith(u':') && typ != ArchivTyp::Keiner && typ != ArchivTyp::Uue) {
        // Only ZIP archives get the ZipText reporter whose lines drive zipZeile. Passing zip=true
        // lets ergebnisMelden skip errors already shown from those lines.
        if (typ == ArchivTyp::Zip) {
            NurAbbruch nurAbbruch(*this);
            ergebnisMelden(ArchivTesten(m_archiv, nurAbbruch, m_zipText), true);
        } else {
            ergebnisMelden(ArchivTesten(m_archiv, *this), false);
        }
    }
    // done is reached on every path, so the window closes whether or not anything was tested.
    done(QDialog::Accepted);
}

void ZipTesten::ergebnisMelden(const TestErgebnis& ergebnis, bool zip) {
    // After a cancel, whether the test returns ZipAbgebrochen or the dialog noted it, no message
    // is shown.
    if (ergebnis.code == ZipAbgebrochen || abbruchGemerkt())
        return;
    if (ergebnis.gut) {
        MeldungZeigen(QStringLiteral("Das Archiv '") + TitelText(m_archiv) +
                          QStringLiteral("' wurde getestet. Es wurden keine Fehler gefunden."),
                      QStringLiteral("Parvane - Archiv testen"), MeldungSymbol::Information,
                      MeldungSchalter::Ok, MeldungStandard::Erster, this);
        return;
    }
    // ZIP errors came as report lines and were shown there.
    if (zip && m_zipFehlerGemeldet)
        return;
    TestMeldung m = TestMeldungFuer(m_archiv, ergebnis);
    // For an unsupported ZIP, the test's own messages, one per line, replace the standard text; an
    // empty text shows nothing.
    if (ergebnis.code == ZipNichtUnterstuetzt && !ergebnis.meldungen.isEmpty())
        m.text = ergebnis.meldungen.join(u'\n');
    if (!m.text.isEmpty())
        MeldungZeigen(m.text, m.titel, MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                      MeldungStandard::Erster, this);
}

void ZipTesten::zipZeile(const QString& bericht) {
    pumpen();
    const int code = ZipZeileCode(bericht);
    if (code == ZipCodeTesten) {
        // Each member counts 100, so a field 8 of 3 gives a maximum of 300. With reports of 40 and
        // then 100, the sum grows by 40 and then 60, and the 100 resets m_prozent so the next
        // member's 50 adds 50, for 150 in all. A report of exactly "0" also resets m_prozent.
        // Without that reset, a member left at 70 would make the next member's 0 subtract 70.
        maximum(100 * ZipZeileFeld(bericht, 8).toLongLong());
        const QStringView feld7 = ZipZeileFeld(bericht, 7);
        const qint64 p = feld7.toLongLong();
        if (feld7 == u"0")
            m_prozent = 0;
        // Each member adds up to 100 to the total.
        m_summe += p - m_prozent;
        m_prozent = p == 100 ? 0 : p;
        m_summe = std::min(m_summe, balkenMaximum());
        wert(m_summe);
        // The label shows the archive path, a backslash, and field 4 as the member being tested.
        zeile(0, m_archiv + u'\\' + ZipZeileFeld(bericht, 4).toString());
    } else if (code == ZipCodeFehler) {
        // Field 5 holds the error code. Code 255 gives an empty message and is ignored. Any other
        // code marks the error as shown, so ergebnisMelden does not report it again.
        const ZipTestMeldung m = ZipTestFehler(ZipZeileFeld(bericht, 5).toInt());
        if (m.text.isEmpty())
            return;
        m_zipFehlerGemeldet = true;
        MeldungZeigen(m.text, m.titel, MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                      MeldungStandard::Erster, this);
    }
}

// Line numbers other than 0 are dropped. m_textNeu tells zeilenBilden that m_rohText needs
// converting again.
void ZipTesten::zeile(int nummer, const QString& text) {
    if (nummer != 0)
        return;
    // The title form is made when the window draws, not for every report.
    m_rohText = text;
    m_textNeu = true;
    aenderungMerken();
    pumpen();
}

QString ZipTesten::testText() {
    return zeilenText(0);
}

// Without new text since the last call nothing is done, so TitelText runs once per change.
void ZipTesten::zeilenBilden() {
    if (!m_textNeu)
        return;
    m_textNeu = false;
    zeileMerken(0, TitelText(m_rohText));
}

// The cancel is only noted: the running test stops when it next checks, and jobAusfuehren then
// closes the window. Disabling the button keeps a second click from doing anything.
void ZipTesten::abbrechen() {
    abbruchMerken();
    m_schalter->setEnabled(false);
}

void ZipTesten::reject() {
    // Escape stops a running test; the window goes when the test has returned.
    if (aktiviert())
        abbrechen();
    else
        QDialog::reject();
}

void ArchivTestenZeigen(BefehlsFenster& form, const QList<OperationEintrag>& suchListe) {
    // fokus lives until the function returns, including on the early return taken when laden finds
    // nothing to test.
    FokusNachBefehl fokus(form);
    ZipTesten fenster(form);
    if (!fenster.laden(suchListe))
        return;
    ModalZeigen(fenster);
}
