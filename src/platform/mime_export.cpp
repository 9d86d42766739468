// GIO's headers name struct fields "signals", which Qt defines as a keyword: they come first.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "platform/mime_export.h"

#include "platform/sichere_datei.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {

// Prefix of every MIME name EigenerMimeTyp makes; PaketDatei and AnwendungsId cut it off to get
// the plain name.
const QString Vorsatz = QStringLiteral("application/x-orbelane-");

QString MimeOrdner() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/mime");
}

// "application/x-orbelane-bild" gives "<data>/mime/packages/orbelane-bild.xml"; the cut assumes
// the type begins with Vorsatz, which MimeTypAbmelden checks before calling it.
QString PaketDatei(const QString& mimeTyp) {
    return MimeOrdner() + QStringLiteral("/packages/orbelane-") + mimeTyp.mid(Vorsatz.size()) +
           QStringLiteral(".xml");
}

// Runs update-mime-database on the user's mime folder and waits up to 60 seconds; output channels
// are merged so the error text carries the tool's messages.
Status DatenbankNeuBauen() {
    QProcess lauf;
    lauf.setProcessChannelMode(QProcess::MergedChannels);
    lauf.start(QStringLiteral("update-mime-database"), {MimeOrdner()});
    // A process that cannot start is reported as the tool not being installed.
    if (!lauf.waitForStarted())
        return Status::Fehlschlag(FehlerDateiNichtGefunden,
                                  QStringLiteral("Das Programm 'update-mime-database' (Paket "
                                                 "shared-mime-info) ist nicht installiert."));
    if (!lauf.waitForFinished(60000) || lauf.exitCode() != 0)
        return Status::Fehlschlag(FehlerNichtUnterstuetzt,
                                  QStringLiteral("Die Dateitypen des Desktops konnten nicht "
                                                 "erneuert werden: ") +
                                      QString::fromLocal8Bit(lauf.readAll()).trimmed());
    return Status::Erfolg();
}

// The class is made plain through EigenerMimeTyp, so "Mein Bild" gives
// "orbelane-mein-bild.desktop" and an edit of the same class reuses the file.
QString AnwendungsId(const QString& klasse) {
    return QStringLiteral("orbelane-") + EigenerMimeTyp(klasse).mid(Vorsatz.size()) +
           QStringLiteral(".desktop");
}

QString AnwendungsDatei(const QString& klasse) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/applications/") + AnwendungsId(klasse);
}

// A value of a desktop entry: one line, its backslashes escaped.
QString DesktopWert(QString text) {
    // Backslashes are doubled first, before anything else changes; line breaks become blanks so a
    // value cannot start a new key line.
    text.replace(u'\\', QLatin1String("\\\\"));
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    return text;
}

QString XmlText(QString text) {
    // "&" is replaced first so the entities added after it are not escaped again.
    return text.replace(u'&', QLatin1String("&amp;"))
        .replace(u'<', QLatin1String("&lt;"))
        .replace(u'>', QLatin1String("&gt;"))
        .replace(u'"', QLatin1String("&quot;"));
}

} // namespace

QString EigenerMimeTyp(const QString& beschreibung) {
    QString name;
    // Only ASCII letters and digits stay; each run of other characters, umlauts included, becomes
    // one dash: "Mein Bild (PNG)" gives "mein-bild-png".
    for (const QChar c : beschreibung.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            name += c;
        else if (!name.endsWith(u'-'))
            name += u'-';
    }
    while (name.endsWith(u'-'))
        name.chop(1);
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    return Vorsatz + (name.isEmpty() ? QStringLiteral("typ") : name);
}

Status MimeTypAnmelden(const QString& beschreibung, const QStringList& endungen) {
    const QString typ = EigenerMimeTyp(beschreibung);
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<mime-info xmlns=\"http://www.freedesktop.org/standards/"
                                 "shared-mime-info\">\n  <mime-type type=\"") +
                  typ + QStringLiteral("\">\n    <comment>") + XmlText(beschreibung) +
                  QStringLiteral("</comment>\n");
    for (const QString& endung : endungen)
        xml += QStringLiteral("    <glob pattern=\"*.") + XmlText(endung.toLower()) +
               QStringLiteral("\"/>\n");
    xml += QStringLiteral("  </mime-type>\n</mime-info>\n");
    // The packages folder is created first, as it may not exist yet.
    QDir().mkpath(MimeOrdner() + QStringLiteral("/packages"));
    SichereDatei datei(PaketDatei(typ));
    // Any failing step of opening, writing or committing is reported as access denied, and the
    // database is then not rebuilt.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(xml.toUtf8()) < 0 || !datei.commit())
        return Status::Fehlschlag(FehlerZugriffVerweigert);
    return DatenbankNeuBauen();
}

Status MimeTypAbmelden(const QString& mimeTyp) {
    // The associations are reset for any type, also ones not ours, before the prefix check.
    g_app_info_reset_type_associations(mimeTyp.toUtf8().constData());
    // A foreign type or one with no package file is a success without rebuilding the database.
    if (!mimeTyp.startsWith(Vorsatz) || !QFile::exists(PaketDatei(mimeTyp)))
        return Status::Erfolg();
    if (!QFile::remove(PaketDatei(mimeTyp)))
        return Status::Fehlschlag(FehlerZugriffVerweigert);
    return DatenbankNeuBauen();
}

Ergebnis<QString> TypAnwendungSchreiben(const QString& klasse, const QString& name,
                                        const QString& befehl) {
    const QString pfad = AnwendungsDatei(klasse);
    const QString eintrag = QStringLiteral("[Desktop Entry]\nType=Application\nName=") +
                            DesktopWert(name) + QStringLiteral("\nExec=") + DesktopWert(befehl) +
                            QStringLiteral("\nNoDisplay=true\n");
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    SichereDatei datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(eintrag.toUtf8()) < 0 || !datei.commit())
        return {Status::Fehlschlag(FehlerZugriffVerweigert), {}};
    // GIO learns of a new entry from its folder watch on a thread of its own: a moment later.
    const QString id = AnwendungsId(klasse);
    QElapsedTimer uhr;
    uhr.start();
    // Polls every 10 ms for about 5 seconds until GIO can build the entry; the object is only
    // probed and released at once.
    for (;;) {
        GDesktopAppInfo* app = g_desktop_app_info_new(id.toUtf8().constData());
        if (app) {
            g_object_unref(app);
            return {Status::Erfolg(), id};
        }
        if (uhr.elapsed() > 5000)
            return {Status::Fehlschlag(FehlerNichtUnterstuetzt,
                                       QStringLiteral("Der Desktop kennt den neuen Eintrag '") +
                                           id + QStringLiteral("' nicht.")),
                    {}};
        QThread::msleep(10);
    }
}

void TypAnwendungEntfernen(const QString& klasse) {
    // The result of the removal is ignored, so a missing file is no error.
    QFile::remove(AnwendungsDatei(klasse));
}
