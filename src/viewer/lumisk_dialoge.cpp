#include "viewer/lumisk_dialoge.h"

#include <QFileDialog>

LumiskDialoge::~LumiskDialoge() = default;

QString LumiskDialoge::oeffnenName(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Durchsuchen"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Alle Dateien (*)")});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The read-only box of the system dialog does not exist here; nothing to hide.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
