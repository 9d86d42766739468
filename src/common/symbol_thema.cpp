/*
 * Chooses Qt's icon theme once and looks up icons for MIME types. SymbolThemaEinrichten does its
 * setup in a static initializer, so later calls do nothing. TypSymbol calls it before every
 * lookup.
 */
#include "common/symbol_thema.h"

#include <QFileInfo>
#include <QMimeType>
#include <QStandardPaths>
#include <QStringList>

namespace {

const QString basisThema = QStringLiteral("hicolor");
const QString standardThema = QStringLiteral("Adwaita");

// The installed theme folders: every XDG data folder's "icons", after Qt's own search paths.
QStringList suchPfade() {
    QStringList pfade = QIcon::themeSearchPaths();
    for (const QString& daten :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = daten + QStringLiteral("/icons");
        if (!pfade.contains(icons) && QFileInfo(icons).isDir())
            pfade.append(icons);
    }
    return pfade;
}

// A theme counts as installed when any search path has its index.theme.
bool themaInstalliert(const QStringList& pfade, const QString& name) {
    for (const QString& pfad : pfade)
        if (QFileInfo::exists(pfad + u'/' + name + QStringLiteral("/index.theme")))
            return true;
    return false;
}

} // namespace

void SymbolThemaEinrichten() {
    // A local static is initialized once, even under concurrent first calls.
    static const bool fertig = [] {
        const QString name = QIcon::themeName();
        // A theme already set by the platform is kept unless it is the hicolor base.
        if (!name.isEmpty() && name != basisThema)
            return true;
        const QStringList pfade = suchPfade();
        QIcon::setThemeSearchPaths(pfade);
        QIcon::setThemeName(themaInstalliert(pfade, standardThema) ? standardThema : basisThema);
        return true;
    }();
    Q_UNUSED(fertig);
}

// Tries the type's own icon, then the package icon for archives, then the generic icon. The result
// is null when none is found.
QIcon TypSymbol(const QMimeType& typ, bool archiv) {
    SymbolThemaEinrichten();
    QIcon symbol = QIcon::fromTheme(typ.iconName());
    if (symbol.isNull() && archiv)
        symbol = QIcon::fromTheme(QStringLiteral("package-x-generic"));
    if (symbol.isNull())
        symbol = QIcon::fromTheme(typ.genericIconName());
    return symbol;
}
