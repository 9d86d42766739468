/*
 * Finds a printer for a print command and falls back to a PDF file that the user names in a save
 * dialog. A function-local static holds the test answer. While it is set, StandardDrucker reports
 * no printer and pdfZielFragen returns the function's result instead of showing a dialog, so tests
 * always take the PDF path.
 */
#include "oberflaeche/drucker.h"

#include "oberflaeche/meldung.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

PdfZielAntwort& Antwort() {
    static PdfZielAntwort antwort;
    return antwort;
}

QString pdfZielFragen(const QString& vorschlag, QWidget* parent) {
    if (Antwort())
        return Antwort()(vorschlag);
    QFileDialog dialog(parent, QStringLiteral("In PDF-Datei drucken"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("PDF-Dateien (*.pdf)")});
    // A name typed without an extension still ends in ".pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(vorschlag);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives the empty text when nothing is selected, and the caller treats that as
    // cancel.
    return dialog.selectedFiles().value(0);
}

} // namespace

void PdfZielAntwortSetzen(PdfZielAntwort antwort) {
    Antwort() = std::move(antwort);
}

std::unique_ptr<QPrinter> StandardDrucker() {
    if (Antwort())
        return nullptr;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

std::unique_ptr<QPrinter> DruckerWaehlen(const QString& titel, const QString& dokument,
                                         QWidget* parent) {
    std::unique_ptr<QPrinter> drucker = StandardDrucker();
    if (!drucker) {
        const MeldungAntwort antwort = MeldungZeigen(
            QStringLiteral("Es ist kein Drucker eingerichtet. Soll in eine PDF-Datei gedruckt "
                           "werden?"),
            titel, MeldungSymbol::Frage, MeldungSchalter::JaNein, MeldungStandard::Erster, parent);
        if (antwort != MeldungAntwort::Ja)
            return nullptr;
        // With an empty dokument the proposal is "Dokument.pdf" in the home folder.
        const QString name = dokument.isEmpty() ? QStringLiteral("Dokument") : dokument;
        const QString ziel =
            pdfZielFragen(QDir::home().filePath(name + QStringLiteral(".pdf")), parent);
        if (ziel.isEmpty())
            return nullptr;
        drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
        drucker->setOutputFormat(QPrinter::PdfFormat);
        drucker->setOutputFileName(ziel);
    }
    // Set for both the real printer and the PDF one, even when dokument is empty.
    drucker->setDocName(dokument);
    return drucker;
}
