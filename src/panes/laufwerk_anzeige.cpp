/*
 * Builds the text and the icon of a drive from its volume info and its drive type, both queried
 * anew on each call.
 */
#include "panes/laufwerk_anzeige.h"

#include "platform/laufwerke.h"

#include <QApplication>
#include <QStyle>

QString LaufwerkName(QChar buchstabe) {
    const Ergebnis<DatentraegerInfo> info = DatentraegerInfoLesen(buchstabe);
    const QString klammer = QStringLiteral(" (") + buchstabe.toUpper() + QStringLiteral(":)");
    // The letter 'd' with the label "Backup" gives "Backup (D:)"; a failed read or an empty label
    // falls back to the type's text.
    if (info.ok() && !info.wert.bezeichnung.isEmpty())
        return info.wert.bezeichnung + klammer;
    return LaufwerkTypText(LaufwerksTyp(buchstabe)) + klammer;
}

QIcon LaufwerkSymbol(QChar buchstabe) {
    QStyle* stil = QApplication::style();
    // Each case asks the icon theme first and takes the style's matching drive icon when the theme
    // lacks the name; any type not listed gets the hard disk icon.
    switch (LaufwerksTyp(buchstabe)) {
    case LaufwerkTyp::Wechselbar:
        return QIcon::fromTheme(QStringLiteral("drive-removable-media"),
                                stil->standardIcon(QStyle::SP_DriveFDIcon));
    case LaufwerkTyp::Netzwerk:
        return QIcon::fromTheme(QStringLiteral("network-server"),
                                stil->standardIcon(QStyle::SP_DriveNetIcon));
    case LaufwerkTyp::CdRom:
        return QIcon::fromTheme(QStringLiteral("drive-optical"),
                                stil->standardIcon(QStyle::SP_DriveCDIcon));
    default:
        return QIcon::fromTheme(QStringLiteral("drive-harddisk"),
                                stil->standardIcon(QStyle::SP_DriveHDIcon));
    }
}
