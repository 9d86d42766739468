/*
 * Prepares the process for any of the programs before its first window. Memory setup runs first.
 * Then come the German default locale, the names, and Qt's German translations if they load from
 * Qt's translation folder. Last come the symbol theme and the scratch file cleanup.
 */
#include "oberflaeche/anwendung.h"

#include "common/symbol_thema.h"
#include "platform/speicher.h"
#include "platform/zwischen_journal.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

void AnwendungEinrichten(QApplication& app, const QString& programmName) {
    SpeicherEinrichten();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    app.setApplicationName(programmName);
    app.setOrganizationName(QStringLiteral("Orbelane"));
    // The translator is owned by app; if loading fails it is not installed and Qt's own texts
    // stay.
    auto* qtTexte = new QTranslator(&app);
    if (qtTexte->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qtTexte);
    SymbolThemaEinrichten();
    // Scratch files that a crashed run of any of the programs left beside their targets.
    ZwischenAufraeumen();
}
