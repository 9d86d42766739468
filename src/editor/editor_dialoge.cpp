/*
 * Opens the editor's dialogs. Open and save use a QFileDialog with the text, rich-text and
 * all-files filters; the font choice runs a SchriftartDialog from a starting choice, and printing
 * goes to DruckerWaehlen under the name "Quoril". Open, save and font give an empty name or
 * nothing when cancelled.
 */
#include "editor/editor_dialoge.h"

#include "editor/schriftart_dialog.h"
#include "oberflaeche/drucker.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>

EditorDialoge::~EditorDialoge() = default;

QStringList EditorDateiFilter() {
    return {QStringLiteral("Text-Dateien (*.txt)"), QStringLiteral("Richtext-Dateien (*.rtf)"),
            QStringLiteral("Alle Dateien (*)")};
}

namespace {
void filterSetzen(QFileDialog& dialog) {
    const QStringList filter = EditorDateiFilter();
    dialog.setNameFilters(filter);
    // The last filter, all files, is preselected so that every file is listed.
    dialog.selectNameFilter(filter.last());
    // On saving, a name typed without a suffix gets ".txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
}
} // namespace

QString EditorDialoge::oeffnenName(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Datei öffnen"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    filterSetzen(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty name if nothing was selected.
    return dialog.selectedFiles().value(0);
}

QString EditorDialoge::speichernName(QWidget* parent, const QString& vorschlag) {
    QFileDialog dialog(parent, QStringLiteral("Datei speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    filterSetzen(dialog);
    const QFileInfo info(vorschlag);
    // For a relative suggestion only the file name is preset; the dialog's folder stays as it is.
    if (info.isAbsolute())
        dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

std::optional<SchriftWahl> EditorDialoge::schriftWaehlen(QWidget* parent,
                                                         const SchriftWahl& start) {
    SchriftartDialog dialog(start, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.wahl();
}

std::unique_ptr<QPrinter> EditorDialoge::drucker(QWidget* parent, const QString& dokument) {
    return DruckerWaehlen(QStringLiteral("Quoril"), dokument, parent);
}
