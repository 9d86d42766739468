/*
 * Builds the command tool bar from a table of numbered buttons, adding a separator for each number
 * the table skips so every button sits at the place its number names, and reports a click as
 * geklickt with that number. Every button starts disabled; schalter looks up the action stored
 * under the number.
 */
#include "shell/haupt_bar.h"

#include <QAction>
#include <QApplication>
#include <QStyle>

namespace {
// One table row: the button number, the text used for both action text and tooltip, the icon theme
// name, and the style pixmap used when the theme has no such icon.
struct Schalter {
    int nummer;
    const char* text;
    const char* themaSymbol;
    QStyle::StandardPixmap ersatz;
};

// Must be sorted by rising nummer: the constructor fills the gaps between neighbouring numbers
// with separators.
constexpr Schalter Liste[] = {
    {1, "Netzlaufwerk verbinden", "network-server", QStyle::SP_DriveNetIcon},
    {2, "Netzlaufwerk trennen", "network-offline", QStyle::SP_DriveNetIcon},
    {4, "Ansehen", "document-open", QStyle::SP_FileDialogContentsView},
    {5, "Bearbeiten", "document-edit", QStyle::SP_FileIcon},
    {6, "Suchen", "edit-find", QStyle::SP_FileDialogContentsView},
    {8, "Kopieren", "edit-copy", QStyle::SP_DialogSaveButton},
    {9, "Umbenennen/Verschieben", "edit-cut", QStyle::SP_ArrowRight},
    {10, "Löschen", "edit-delete", QStyle::SP_TrashIcon},
    {11, "Neuer Ordner", "folder-new", QStyle::SP_FileDialogNewFolder},
    {13, "Komprimieren", "package-x-generic", QStyle::SP_DirClosedIcon},
    {14, "Dekomprimieren", "archive-extract", QStyle::SP_DirOpenIcon},
    {16, "Eigenschaften", "document-properties", QStyle::SP_FileDialogInfoView},
    {17, "Ausführen", "system-run", QStyle::SP_MediaPlay},
    {19, "Drucken", "document-print", QStyle::SP_ComputerIcon},
    {20, "Info", "help-about", QStyle::SP_MessageBoxInformation},
};
} // namespace

HauptBar::HauptBar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("HauptBar"));
    setAccessibleName(QStringLiteral("Symbolleiste"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);

    int naechster = 1;
    for (const Schalter& s : Liste) {
        // One separator per skipped number, e.g. after 2 comes 4, so one separator for 3; after 17
        // comes 19, so one for 18.
        while (naechster < s.nummer) {
            addSeparator();
            ++naechster;
        }
        const QIcon symbol = QIcon::fromTheme(QString::fromLatin1(s.themaSymbol),
                                              QApplication::style()->standardIcon(s.ersatz));
        auto* aktion = new QAction(symbol, QString::fromUtf8(s.text), this);
        aktion->setObjectName(QStringLiteral("HauptBar%1").arg(s.nummer));
        aktion->setToolTip(QString::fromUtf8(s.text));
        aktion->setEnabled(false);
        addAction(aktion);
        // Separator slots are never assigned and stay null.
        m_schalter[s.nummer] = aktion;
        const int nummer = s.nummer;
        connect(aktion, &QAction::triggered, this, [this, nummer] { emit geklickt(nummer); });
        ++naechster;
    }
}

// Returns null for 0, negative numbers, numbers above 20 and separator numbers, whose slots are
// null.
QAction* HauptBar::schalter(int nummer) const {
    if (nummer < 1 || nummer > Anzahl)
        return nullptr;
    return m_schalter[nummer];
}
