/*
 * Shows a file dialog for opening or saving and returns the chosen native path, or an empty
 * string. The start folder is made native first. A replacement answer set through
 * DateiDialogAntwortSetzen is then used instead of showing a QFileDialog.
 */
#include "oberflaeche/datei_dialog.h"

#include "platform/pfade.h"

#include <QFileDialog>
#include <QStringList>

namespace {

// A function-local static, made on first use and shared by every call.
DateiDialogAntwort& Antwort() {
    static DateiDialogAntwort antwort;
    return antwort;
}

// "Name|*.a;*.b|..." as Qt's name filters ("Name (*.a *.b)").
QStringList NamensFilter(const QString& filter) {
    // "Bilder|*.png;*.jpg|Alle|*" gives "Bilder (*.png *.jpg)" and "Alle (*)"; a last name with no
    // patterns after it is dropped.
    const QStringList teile = filter.split(u'|');
    QStringList ergebnis;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2)
        ergebnis.append(teile.at(i) + QStringLiteral(" (") +
                        QString(teile.at(i + 1)).replace(u';', u' ') + u')');
    return ergebnis;
}

} // namespace

QString DateiDialogZeigen(DateiDialogArt art, const QString& titel, const QString& startOrdner,
                          const QString& filter, QWidget* parent, bool nurProgramme) {
    QString start = startOrdner;
    // A start that is not absolute is taken as the program's own path form; if it cannot be
    // converted, the dialog starts without a folder.
    if (!start.isEmpty() && !start.startsWith(u'/')) {
        const Ergebnis<QString> nativ = NativerPfad(start);
        start = nativ.ok() ? nativ.wert : QString();
    }
    // The replacement gets the converted start, not the one passed in.
    if (Antwort())
        return Antwort()(art, titel, start, filter);
    QFileDialog dialog(parent, titel, start);
    dialog.setAcceptMode(art == DateiDialogArt::Speichern ? QFileDialog::AcceptSave
                                                          : QFileDialog::AcceptOpen);
    dialog.setFileMode(art == DateiDialogArt::Speichern ? QFileDialog::AnyFile
                                                        : QFileDialog::ExistingFile);
    dialog.setNameFilters(NamensFilter(filter));
    // This filter replaces the dialog's default one: only folders and executable files are listed.
    if (nurProgramme)
        dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Setting an empty function brings the real dialog back.
void DateiDialogAntwortSetzen(DateiDialogAntwort antwort) {
    Antwort() = std::move(antwort);
}
