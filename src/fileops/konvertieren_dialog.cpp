/*
 * Converts pictures to BMP or JPEG in two ways. KonvertierenDialog takes the active pane's files
 * in laden, proposes a target, keeps the target's extension in step with the chosen format, and in
 * starten packs everything into an OperationRequest that OperationAusfuehren runs.
 * KonvertierenBefehl builds the dialog on the stack and shows it only when laden found a file.
 * MenueKontextIndex4Klick skips the dialog: it asks for one target through the save dialog and
 * converts that single file at once.
 */
#include "fileops/konvertieren_dialog.h"

#include "common/textformate.h"
#include "convert/dateien_konvertieren.h"
#include "fileops/operation_ausfuehren.h"
#include "oberflaeche/datei_dialog.h"
#include "oberflaeche/datei_stapel_fenster.h"
#include "oberflaeche/ordner_waehlen.h"
#include "oberflaeche/verlauf_feld.h"
#include "panes/befehls_fenster.h"
#include "platform/fortschritt.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "shell/modal_anzeige.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

KonvertierenDialog::KonvertierenDialog(BefehlsFenster& form)
    : QDialog(form.hauptFenster()), m_form(form) {
    setObjectName(QStringLiteral("Konvertieren"));
    setWindowTitle(QStringLiteral("Grafik konvertieren"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    m_was = new QLabel;
    m_was->setTextFormat(Qt::PlainText);
    m_ziel = VerlaufFeld(QStringLiteral("KonvertierenNach"), nullptr);
    auto* suchen = new QToolButton;
    suchen->setText(QStringLiteral("..."));
    suchen->setObjectName(QStringLiteral("SuchenBar"));
    connect(suchen, &QToolButton::clicked, this, &KonvertierenDialog::suchen);

    m_format = new QComboBox;
    m_format->setObjectName(QStringLiteral("GrafikFormat"));
    // Index 0 is BMP and index 1 is JPG; formatGewaehlt, starten and KonvertierenVorgang all rely
    // on this order.
    m_format->addItems({QStringLiteral("BMP"), QStringLiteral("JPG")});
    auto* formatRahmen = new QGroupBox(QStringLiteral("Grafikformat:"));
    (new QHBoxLayout(formatRahmen))->addWidget(m_format);
    m_qualitaet = new QSpinBox;
    m_qualitaet->setObjectName(QStringLiteral("GrafikQualitaet"));
    m_qualitaet->setRange(0, 100);
    m_qualitaet->setValue(100);
    m_qualitaetRahmen = new QGroupBox(QStringLiteral("Grafikqualität:"));
    (new QHBoxLayout(m_qualitaetRahmen))->addWidget(m_qualitaet);
    // activated fires only on a user's choice, not on setCurrentIndex, so laden calls
    // formatGewaehlt itself after resetting the format.
    connect(m_format, &QComboBox::activated, this, &KonvertierenDialog::formatGewaehlt);

    auto* start = new QPushButton(QStringLiteral("&Konvertieren"));
    start->setDefault(true);
    start->setObjectName(QStringLiteral("SchalterKonvertierenIndex0"));
    connect(start, &QPushButton::clicked, this, &KonvertierenDialog::starten);
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"));
    abbrechen->setObjectName(QStringLiteral("SchalterKonvertierenIndex1"));
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // No help file exists here.
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"));
    hilfe->setEnabled(false);

    auto* raster = new QGridLayout(this);
    raster->addWidget(new QLabel(QStringLiteral("Konvertieren von:")), 0, 0);
    raster->addWidget(m_was, 0, 1, 1, 2);
    raster->addWidget(new QLabel(QStringLiteral("Nach:")), 1, 0);
    raster->addWidget(m_ziel, 1, 1);
    raster->addWidget(suchen, 1, 2);
    auto* rahmen = new QHBoxLayout;
    rahmen->addWidget(formatRahmen);
    rahmen->addWidget(m_qualitaetRahmen);
    raster->addLayout(rahmen, 2, 0, 1, 3);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(start);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(hilfe);
    raster->addLayout(knoepfe, 3, 0, 1, 3);
    setFixedSize(377, 185);
}

bool KonvertierenDialog::laden() {
    const int n = m_form.aktivesFenster();
    const PaneState& p = m_form.pane(n);
    // Cleared first so a new load never keeps entries from an earlier one; outside normal mode or
    // inside an archive the selection stays empty and laden returns false.
    m_auswahl = {};
    if (p.mode == ModusNormal && !p.inArchive)
        for (const OperationEintrag& e : AuswahlAusPane(m_form, n).liste)
            if (!e.pfad.startsWith(u':'))
                m_auswahl.liste.append(e);
    m_auswahl.dateien = m_auswahl.liste.size();
    if (m_auswahl.leer())
        return false;
    // Every load starts from BMP at quality 100, whatever the previous use left.
    m_format->setCurrentIndex(0);
    m_qualitaet->setValue(100);
    if (m_auswahl.liste.size() == 1) {
        const QString& pfad = m_auswahl.liste.first().pfad;
        // One file: the label shows its name with word beginnings capitalised, and the target
        // starts as the file's own path, whose extension formatGewaehlt replaces below.
        m_was->setText(WortAnfaengeGross(LetzteKomponente(pfad)));
        m_ziel->setEditText(pfad);
    } else {
        // Several files: the count in German number format, e.g. 1234 becomes "1.234 Dateien", and
        // the pane's folder as the target.
        m_was->setText(QLocale(QLocale::German).toString(m_auswahl.dateien) +
                       QStringLiteral(" Dateien"));
        m_ziel->setEditText(p.path);
    }
    formatGewaehlt();
    return true;
}

void KonvertierenDialog::formatGewaehlt() {
    const bool jpg = m_format->currentIndex() == 1;
    m_qualitaetRahmen->setEnabled(jpg);
    // Several files always go into a folder: its name keeps no format extension.
    if (m_auswahl.liste.size() != 1)
        return;
    QString t = m_ziel->currentText();
    // Only a dot in the name part counts, so a dot in a folder name is kept. Example: "a.b.." is
    // cut at its last dot to "a.b.", the loop drops the trailing dot, and "a.b" gets the format's
    // extension.
    if (NameTeil(t).contains(u'.'))
        t.truncate(t.lastIndexOf(u'.'));
    while (t.endsWith(u'.'))
        t.chop(1);
    m_ziel->setEditText(t + u'.' + GrafikEndung(jpg ? GrafikFormat::Jpg : GrafikFormat::Bmp));
}

void KonvertierenDialog::suchen() {
    QString gewaehlt;
    // One file: the open dialog starts in the file's folder with BMP first in the filter; a result
    // beginning with '/' is turned into its Windows form when WindowsPfad succeeds, else kept as
    // chosen.
    if (m_auswahl.liste.size() == 1) {
        gewaehlt =
            DateiDialogZeigen(DateiDialogArt::Oeffnen, QStringLiteral("Durchsuchen"),
                              OrdnerTeil(m_auswahl.liste.first().pfad),
                              QStringLiteral("Bitmap|*.bmp|JPEG|*.jpg|Alle Dateien|*.*"), this);
        if (gewaehlt.startsWith(u'/')) {
            const Ergebnis<QString> windows = WindowsPfad(gewaehlt);
            if (windows.ok())
                gewaehlt = windows.wert;
        }
    } else {
        // Several files: a folder chooser starting at the current target text.
        gewaehlt = OrdnerWaehlen(QString(), this, m_ziel->currentText());
    }
    // Empty means the choice was cancelled; the field keeps its text.
    if (gewaehlt.isEmpty())
        return;
    m_ziel->setEditText(gewaehlt);
    m_ziel->setFocus();
    m_ziel->lineEdit()->selectAll();
}

void KonvertierenDialog::starten() {
    // An empty cleaned target does nothing and leaves the dialog open.
    const QString t = ZielEingabeBereinigen(m_ziel->currentText());
    if (t.isEmpty())
        return;
    // Resolved against the first file's path; the list is not empty, since the dialog is shown
    // only when laden returned true.
    m_zielTag = ZielTextAufloesen(t, m_auswahl.liste.first().pfad);
    OperationRequest anfrage;
    anfrage.art = VorgangArt::Konvertieren;
    anfrage.operationFileList = m_auswahl.liste;
    anfrage.target = m_zielTag;
    // The combo index travels as a number that KonvertierenVorgang maps back: 1 is JPG, anything
    // else BMP.
    anfrage.bild.format = m_format->currentIndex();
    anfrage.bild.qualitaet = m_qualitaet->value();
    OperationAusfuehren(m_form, anfrage);
    // Hidden before the completion step and accepted after it, which ends the modal show.
    hide();
    OperationAbschliessen(m_form, true);
    accept();
}

void KonvertierenBefehl(BefehlsFenster& form) {
    FokusNachBefehl fokus(form);
    KonvertierenDialog dialog(form);
    if (dialog.laden())
        ModalZeigen(dialog);
}

void MenueKontextIndex4Klick(BefehlsFenster& form, const QString& item, int index) {
    FokusNachBefehl fokus(form);
    // Index 0 is JPEG here, unlike the dialog's combo where 0 is BMP; the filter lists the chosen
    // format first.
    const GrafikFormat format = index == 0 ? GrafikFormat::Jpg : GrafikFormat::Bmp;
    const QString filter = format == GrafikFormat::Jpg ? QStringLiteral("JPEG|*.jpg|Bitmap|*.bmp")
                                                       : QStringLiteral("Bitmap|*.bmp|JPEG|*.jpg");
    QString ziel = DateiDialogZeigen(DateiDialogArt::Speichern, QStringLiteral("Datei speichern"),
                                     OrdnerTeil(item), filter, form.hauptFenster());
    if (ziel.isEmpty())
        return;
    // A name without an extension gets the format's.
    if (!QFileInfo(ziel).fileName().contains(u'.'))
        ziel += u'.' + GrafikEndung(format);
    KonvertierAuftrag auftrag;
    auftrag.quellen = {item};
    auftrag.ziel = ziel;
    auftrag.format = format;
    // The job runs on this call with KeinFortschritt as its progress, not through the progress
    // window.
    KeinFortschritt still;
    DialogRueckfragen rueckfragen(form.hauptFenster());
    DateienKonvertieren(auftrag, still, rueckfragen);
    // Both panes are refreshed so the new file shows.
    form.BeideFensterAktualisieren(true);
}
