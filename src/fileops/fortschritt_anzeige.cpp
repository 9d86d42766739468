/*
 * The progress window that runs one job. The constructor lays out fixed-size widgets and connects
 * the cancel button and the ZipText change signal. laden() resets the request's flags and the
 * counters, creates the Vorgang for the request's kind and lets it prepare. A refusal goes through
 * ablehnen(), which drops the job. jobAusfuehren() runs the job once and closes the window,
 * Rejected when the request ended cancelled. Cancelling only sets flags and asks the job to abort.
 * ZIP reports arrive in zipZeile(), which keeps the member and the value, and zeilenBilden() turns
 * them into the two text lines when the window draws.
 */
#include "fileops/fortschritt_anzeige.h"

#include "archives/zip_text.h"
#include "archives/zip_zeile.h"
#include "common/textformate.h"
#include "fileops/beschaeftigt_anzeige.h"
#include "fileops/operation_request.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/vorlesen.h"
#include "panes/befehls_fenster.h"
#include "platform/pfad_teile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

// The window's layout in pixels (its classic twips divided by 15).
constexpr int Breite = 377;
// Used for the fixed size, the button's right edge and the half sizes when centring.
constexpr int Hoehe = 145;

} // namespace

FortSchrittAnzeige::FortSchrittAnzeige(BefehlsFenster* form, OperationRequest& anfrage,
                                       QWidget* parent)
    : JobDialog(parent ? parent
                : form ? form->hauptFenster()
                       : nullptr),
      m_form(form), m_anfrage(anfrage), m_zipText(new ZipText(this)) {
    setWindowTitle(QStringLiteral("Fortschrittanzeige"));
    setWindowModality(Qt::ApplicationModal);
    // A fixed dialog frame without minimise and maximise boxes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Breite, Hoehe);

    m_animation = new BeschaeftigtAnzeige(this);
    m_animation->setGeometry(0, 0, 300, 50);
    for (int i = 0; i < 2; ++i) {
        m_zeilen[i] = new QLabel(this);
        // Two lines at y 64 and 86, each 345 pixels wide (377 - 32).
        m_zeilen[i]->setGeometry(16, 64 + i * 22, Breite - 32, 20);
    }
    // What is being done, and from where to where.
    DatenLabel(*m_zeilen[0], QStringLiteral("Vorgang"));
    DatenLabel(*m_zeilen[1], QStringLiteral("Ordner"));
    m_balken = new QProgressBar(this);
    m_balken->setAccessibleName(QStringLiteral("Fortschritt"));
    m_balken->setGeometry(16, 112, 256, 20);
    anzeigeSetzen(m_zeilen[0], m_zeilen[1], m_balken);
    m_schalter = new QPushButton(QStringLiteral("&Abbrechen"), this);
    // Right-aligned with a 16-pixel margin: x = 377 - 16 - 76 = 285.
    m_schalter->setGeometry(Breite - 16 - 76, 109, 76, 26);
    m_schalter->setDefault(true);
    m_schalter->setAutoDefault(true);
    connect(m_schalter, &QPushButton::clicked, this, &FortSchrittAnzeige::abbrechen);
    connect(m_zipText, &ZipText::change, this, &FortSchrittAnzeige::zipZeile);
}

FortSchrittAnzeige::~FortSchrittAnzeige() = default;

void FortSchrittAnzeige::zentrieren() {
    // Without a form the rectangle is invalid, so the screen's centre is used; without a screen an
    // 800x600 area is assumed.
    const QRect ueber = m_form ? m_form->hauptFenster()->frameGeometry() : QRect();
    QScreen* bildschirm =
        m_form ? m_form->hauptFenster()->screen() : QGuiApplication::primaryScreen();
    const QRect flaeche = bildschirm ? bildschirm->availableGeometry() : QRect(0, 0, 800, 600);
    QPoint mitte = ueber.isValid() ? ueber.center() : flaeche.center();
    // Off the screen to the left or top: centred on the screen in that direction.
    if (mitte.x() - Breite / 2 < flaeche.left())
        mitte.setX(flaeche.center().x());
    if (mitte.y() - Hoehe / 2 < flaeche.top())
        mitte.setY(flaeche.center().y());
    move(mitte.x() - Breite / 2, mitte.y() - Hoehe / 2);
}

bool FortSchrittAnzeige::laden() {
    zentrieren();
    m_animation->starten();
    // A fresh job state.
    m_anfrage.cancelled = false;
    m_anfrage.readError = false;
    aktivierungZuruecksetzen();
    fortschrittZuruecksetzen();
    m_tag.clear();
    m_zipText->leeren();

    // Defaults to the source; the preparation may replace it through zipZeilenVorgeben().
    m_zipArchiv = m_anfrage.source;
    m_packOrdner = false;

    // VorgangFuer gives null for kinds without a job here; ok then stays false after the message.
    m_vorgang = VorgangFuer(m_anfrage.art);
    bool ok = false;
    if (m_vorgang) {
        ok = m_vorgang->vorbereiten(*this);
    } else {
        // Every kind without a job here (plain copies and moves run in the batch window).
        const QString text =
            QStringLiteral("Unbekannter Vorgang '") + VorgangText(m_anfrage.art) + u'\'';
        MeldungZeigen(text, QStringLiteral("Parvane"), MeldungSymbol::Ausruf, MeldungSchalter::Ok,
                      MeldungStandard::Erster, m_form ? m_form->hauptFenster() : nullptr);
    }
    if (!ok)
        ablehnen();
    // Shown in any case; the return value tells the caller whether the job may run.
    anzeigen();
    return ok;
}

void FortSchrittAnzeige::ablehnen() {
    // With the tag set and the job dropped, jobAusfuehren() runs nothing and only closes.
    m_tag = QStringLiteral("Abbrechen");
    m_vorgang.reset();
    m_animation->anhalten();
}

void FortSchrittAnzeige::jobAusfuehren() {
    // Skips the run when the job was refused or cancelled before it started.
    if (m_tag != u"Abbrechen" && m_vorgang)
        m_vorgang->laufen(*this, *this);
    m_animation->anhalten();
    // Whatever the outcome: the window unloads itself.
    done(m_anfrage.cancelled ? QDialog::Rejected : QDialog::Accepted);
}

void FortSchrittAnzeige::abbrechen() {
    // Both the throttled progress and the request are marked, so abgebrochen() is true at the
    // job's next poll.
    abbruchMerken();
    m_anfrage.cancelled = true;
    // The ZIP jobs also poll abgebrochen(); the abort stops a job between two polls.
    if (m_vorgang)
        m_vorgang->abbrechen();
    m_tag = QStringLiteral("Abbrechen");
    // Disabled so a second click does not cancel again.
    m_schalter->setEnabled(false);
}

void FortSchrittAnzeige::reject() {
    // Escape: the job decides when it has stopped; the window goes with it.
    if (!aktiviert() || !m_vorgang)
        return QDialog::reject();
    abbrechen();
}

void FortSchrittAnzeige::closeEvent(QCloseEvent* ereignis) {
    // The close box never closes the window directly; it cancels, and done() closes it later.
    ereignis->ignore();
    abbrechen();
}

void FortSchrittAnzeige::zeileVorgeben(int nummer, const QString& text) {
    zeileMerken(nummer, text);
}

void FortSchrittAnzeige::zipZeilenVorgeben(const QString& archiv, const QString& zielName,
                                           bool packOrdner) {
    m_zipArchiv = archiv;
    m_zielName = zielName;
    m_packOrdner = packOrdner;
}

void FortSchrittAnzeige::sofortZeichnen() {
    anzeigen();
    repaint();
    // Lets the repaint and clicks on Abbrechen happen while the job holds the thread.
    QCoreApplication::processEvents();
}

bool FortSchrittAnzeige::abgebrochen() {
    // A failing step that sets cancelled stops a polling job, even though the user did not cancel.
    return GedrosselterFortschritt::abgebrochen() || m_anfrage.cancelled;
}

void FortSchrittAnzeige::zipZeile(const QString& bericht) {
    // Called once per member and block: only the raw member is kept here; the two lines are
    // made from it when the window draws.
    const int code = ZipZeileCode(bericht);
    if (code == ZipCodeEntpacken || code == ZipCodePacken) {
        const QStringView mitglied = ZipZeileFeld(bericht, 4);
        // Repeated reports of the same member with the same code only update the value; the lines
        // are rebuilt only on a change.
        if (code != m_zipCode || mitglied != m_zipMitglied) {
            m_zipCode = code;
            m_zipMitglied = mitglied.toString();
            m_zipNeu = true;
        }
        // Field 7 is set as the value against a maximum of 100, e.g. "37" gives 37 of 100.
        maximumMerken(100);
        wert(ZipZeileFeld(bericht, 7).toLongLong());
    } else if (code == ZipCodeLoeschen) {
        m_zipCode = code;
        // A delete report's member is the text after the last "|"; it is always flagged, and the
        // change is passed on at once, since no value update follows.
        m_zipMitglied = bericht.section(u'|', -1);
        m_zipNeu = true;
        aenderungMerken();
        pumpen();
    }
}

void FortSchrittAnzeige::zeilenBilden() {
    // Rebuilt only after zipZeile() flagged a new member.
    if (!m_zipNeu)
        return;
    m_zipNeu = false;
    const QString archiv = NameTeil(m_zipArchiv);
    const QString& mitglied = m_zipMitglied;
    if (m_zipCode == ZipCodeEntpacken) {
        // A member at the top level comes from no folder: its target folder is named.
        QString ordner = NameTeil(OrdnerTeil(mitglied));
        if (ordner.isEmpty())
            ordner = m_zielName;
        zeileMerken(0, WortAnfaengeGross(NameTeil(mitglied)));
        zeileMerken(1, QStringLiteral("aus '") + WortAnfaengeGross(archiv) +
                           QStringLiteral("' nach '") + WortAnfaengeGross(ordner) + u'\'');
    } else if (m_zipCode == ZipCodeLoeschen) {
        zeileMerken(0, WortAnfaengeGross(mitglied));
        zeileMerken(1, QStringLiteral("löschen aus '") + WortAnfaengeGross(archiv) + u'\'');
    } else if (m_zipCode == ZipCodePacken) {
        QString ordner;
        // Without m_packOrdner the folder stays empty, and the line reads "Aus '' nach
        // '<archive>'".
        if (m_packOrdner) {
            const QString vor = OrdnerTeil(mitglied);
            ordner = vor.isEmpty() ? m_zielName : NameTeil(vor);
        }
        zeileMerken(0, WortAnfaengeGross(NameTeil(mitglied)));
        zeileMerken(1, QStringLiteral("Aus '") + WortAnfaengeGross(ordner) +
                           QStringLiteral("' nach '") + WortAnfaengeGross(archiv) + u'\'');
    }
}
