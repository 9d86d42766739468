// GIO's headers name struct fields "signals", which Qt defines as a keyword: they come first.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "platform/datei_oeffnen.h"

#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/prozess.h"

#include <QMimeDatabase>
#include <QSet>
#include <QUrl>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Frees what GLib handed over with g_object_unref.
struct GObjektFrei {
    // std::unique_ptr calls this only for a non-null pointer, so a failed GLib constructor needs
    // no check here.
    void operator()(gpointer objekt) const { g_object_unref(objekt); }
};
using AppInfo = std::unique_ptr<GAppInfo, GObjektFrei>;

// True for a regular file the user may execute that is a program: ELF, or a script with "#!".
bool IstProgramm(const QByteArray& pfad) {
    struct stat st;
    // stat follows links, so a link to an executable regular file counts too. access returns
    // non-zero when the user may not execute the file.
    if (stat(pfad.constData(), &st) != 0 || !S_ISREG(st.st_mode) || access(pfad.constData(), X_OK))
        return false;
    NativeDatei datei(NativText(pfad));
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than four bytes gives a shorter array. It can still match "#!" with two
    // bytes, but never the ELF magic.
    const QByteArray anfang = datei.read(4);
    return anfang == "\x7f"
                     "ELF" ||
           anfang.startsWith("#!");
}

// Only the name and the execute bit are checked; the content is left to GIO when it is loaded.
bool IstStarter(const QByteArray& pfad) {
    return pfad.endsWith(".desktop") && access(pfad.constData(), X_OK) == 0;
}

// Launches an application, with the file when one is given; AnwendungStartetNicht when it would
// not start (an application that needs a terminal where none is installed, for one).
OeffnenErgebnis Starten(GAppInfo* info, const QString& nativerPfad) {
    // A one-element GList whose next stays null, built even for an empty path, where it is simply
    // not used. The GError text is dropped: only ok decides the result.
    const QByteArray uri = NativeUrl(nativerPfad).toEncoded();
    GList uris{};
    uris.data = const_cast<char*>(uri.constData());
    GError* fehler = nullptr;
    const bool ok = nativerPfad.isEmpty() ? g_app_info_launch(info, nullptr, nullptr, &fehler)
                                          : g_app_info_launch_uris(info, &uris, nullptr, &fehler);
    if (fehler)
        g_error_free(fehler);
    return ok ? OeffnenErgebnis::Ok : OeffnenErgebnis::AnwendungStartetNicht;
}

AnwendungInfo Info(GAppInfo* app, bool standard) {
    return {QString::fromUtf8(g_app_info_get_id(app)), QString::fromUtf8(g_app_info_get_name(app)),
            standard};
}

} // namespace

QString MimeTypVon(const QString& nativerPfad) {
    // Built once and shared by every call. A folder never reaches the database; an openable file
    // is judged by name and content, anything else by extension only, so an unreadable
    // "bericht.pdf" still gets the PDF type.
    static const QMimeDatabase datenbank;
    if (IstNativerOrdner(nativerPfad))
        return QStringLiteral("inode/directory");
    const QString name = nativerPfad.section(u'/', -1);
    NativeDatei datei(nativerPfad);
    if (IstNativeDatei(nativerPfad) && datei.open(QIODevice::ReadOnly))
        return datenbank.mimeTypeForFileNameAndData(name, &datei).name();
    return datenbank.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
}

OeffnenErgebnis DateiOeffnen(const QString& nativerPfad, const QString& anwendung,
                             const QString& arbeitsordner) {
    const QByteArray pfad = NativBytes(nativerPfad);
    struct stat st;
    // lstat, so a dangling link still counts as present; DateiFehlt means the entry itself is
    // gone.
    if (lstat(pfad.constData(), &st) != 0)
        return OeffnenErgebnis::DateiFehlt;
    // The script hook records the call, with "open" as empty, and answers before anything is
    // launched.
    if (DateiOeffnenSkript* skript = DateiOeffnenSkript::aktiv()) {
        skript->geoeffnet.append(nativerPfad);
        skript->anwendungen.append(anwendung == u"open" ? QString() : anwendung);
        return skript->antwort;
    }
    // Any name other than empty or "open" is a desktop id; an unknown id gives KeineAnwendung.
    if (!anwendung.isEmpty() && anwendung != u"open") {
        const AppInfo app(G_APP_INFO(g_desktop_app_info_new(anwendung.toUtf8().constData())));
        return app ? Starten(app.get(), nativerPfad) : OeffnenErgebnis::KeineAnwendung;
    }
    // Order matters: an executable script is run, not opened in an editor, and the default
    // application is asked only for non-programs.
    if (IstProgramm(pfad)) {
        const ProzessErgebnis lauf = ProzessStarten(nativerPfad, {}, 32, false, arbeitsordner);
        return lauf.ok() ? OeffnenErgebnis::Ok : OeffnenErgebnis::NichtAusfuehrbar;
    }
    if (IstStarter(pfad)) {
        // A launcher that does not start is itself the faulty program.
        const AppInfo app(G_APP_INFO(g_desktop_app_info_new_from_filename(pfad.constData())));
        // A failing launcher reports NichtAusfuehrbar, not AnwendungStartetNicht.
        return app && Starten(app.get(), {}) == OeffnenErgebnis::Ok
                   ? OeffnenErgebnis::Ok
                   : OeffnenErgebnis::NichtAusfuehrbar;
    }
    // FALSE: the application need not accept URIs.
    const AppInfo app(
        g_app_info_get_default_for_type(MimeTypVon(nativerPfad).toUtf8().constData(), FALSE));
    return app ? Starten(app.get(), nativerPfad) : OeffnenErgebnis::KeineAnwendung;
}

Status DateiMitProgrammOeffnen(const QString& pfad, const QString& arbeitsordner) {
    const Ergebnis<QString> nativ = NativerPfad(pfad);
    // A path that cannot be made native passes its own failure through unchanged.
    if (!nativ.ok())
        return nativ;
    switch (DateiOeffnen(nativ.wert, {}, arbeitsordner)) {
    case OeffnenErgebnis::Ok:
        return Status::Erfolg();
    case OeffnenErgebnis::DateiFehlt:
        return Status::Fehlschlag(FehlerDateiNichtGefunden);
    case OeffnenErgebnis::NichtAusfuehrbar:
    // Both launch failures share the NichtAusfuehrbar code and text; KeineAnwendung leaves the
    // switch for the final return.
    case OeffnenErgebnis::AnwendungStartetNicht:
        return Status::Fehlschlag(int(OeffnenErgebnis::NichtAusfuehrbar),
                                  QStringLiteral("Das Programm für diese Datei konnte nicht "
                                                 "gestartet werden."));
    case OeffnenErgebnis::KeineAnwendung:
        break;
    }
    return Status::Fehlschlag(int(OeffnenErgebnis::KeineAnwendung),
                              QStringLiteral("Diesem Dateityp ist keine Anwendung zugeordnet."));
}

namespace {

// A desktop id's application, or one made from a command line of the user's own.
AppInfo AnwendungAus(const QString& id, const QString& befehlszeile) {
    // The id wins; the command line is used only when id is empty.
    if (!id.isEmpty())
        return AppInfo(G_APP_INFO(g_desktop_app_info_new(id.toUtf8().constData())));
    GError* fehler = nullptr;
    // Null when GIO rejects the command line; its error text is discarded.
    AppInfo app(g_app_info_create_from_commandline(befehlszeile.toUtf8().constData(), nullptr,
                                                   G_APP_INFO_CREATE_NONE, &fehler));
    if (fehler)
        g_error_free(fehler);
    return app;
}

bool AlsStandardSetzen(GAppInfo* app, const QString& mimeTyp) {
    const QByteArray typ = mimeTyp.toUtf8();
    GError* fehler = nullptr;
    const bool ok = g_app_info_set_as_default_for_type(app, typ.constData(), &fehler);
    if (fehler)
        g_error_free(fehler);
    return ok;
}

} // namespace

OeffnenErgebnis MitAnwendungOeffnen(const QString& nativerPfad, const QString& id,
                                    const QString& befehlszeile, bool immer) {
    // Checked before the hook, so the hook only ever records existing files.
    if (!NativVorhanden(nativerPfad))
        return OeffnenErgebnis::DateiFehlt;
    if (DateiOeffnenSkript* skript = DateiOeffnenSkript::aktiv()) {
        skript->geoeffnet.append(nativerPfad);
        skript->anwendungen.append(id.isEmpty() ? befehlszeile : id);
        return skript->antwort;
    }
    const AppInfo app = AnwendungAus(id, befehlszeile);
    if (!app)
        return id.isEmpty() ? OeffnenErgebnis::NichtAusfuehrbar : OeffnenErgebnis::KeineAnwendung;
    if (immer)
        AlsStandardSetzen(app.get(), MimeTypVon(nativerPfad));
    return Starten(app.get(), nativerPfad);
}

bool StandardAnwendungSetzen(const QString& mimeTyp, const QString& id,
                             const QString& befehlszeile) {
    const AppInfo app = AnwendungAus(id, befehlszeile);
    return app && AlsStandardSetzen(app.get(), mimeTyp);
}

QList<AnwendungInfo> AnwendungenFuerTyp(const QString& mimeTyp, bool alle) {
    const QByteArray typ = mimeTyp.toUtf8();
    QList<AnwendungInfo> liste;
    QSet<QString> gesehen;
    // The default comes first and is flagged, and should_show is not asked of it. gesehen keeps
    // every later list from repeating an id already listed.
    const AppInfo standard(g_app_info_get_default_for_type(typ.constData(), FALSE));
    if (standard) {
        liste.append(Info(standard.get(), true));
        gesehen.insert(liste.constLast().id);
    }
    const auto anhaengen = [&](GList* apps) {
        for (GList* l = apps; l; l = l->next) {
            GAppInfo* app = G_APP_INFO(l->data);
            const AnwendungInfo info = Info(app, false);
            if (g_app_info_should_show(app) && !gesehen.contains(info.id)) {
                gesehen.insert(info.id);
                liste.append(info);
            }
        }
        // Info has already copied id and name into QStrings, so the applications' references can
        // go with the list.
        g_list_free_full(apps, g_object_unref);
    };
    anhaengen(g_app_info_get_recommended_for_type(typ.constData()));
    // With alle, the full list follows the recommended ones, minus those already shown.
    if (alle)
        anhaengen(g_app_info_get_all_for_type(typ.constData()));
    return liste;
}
