// GIO's headers name struct fields "signals", which Qt defines as a keyword: they come first.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "platform/start_menue.h"

#include <QStringList>

#include <utility>

namespace {

// The main categories of the desktop menu layout and their German folders; Audio and Video go
// with AudioVideo.
const std::pair<const char*, const char*> Kategorien[] = {
    {"AudioVideo", "Multimedia"},   {"Audio", "Multimedia"},       {"Video", "Multimedia"},
    {"Development", "Entwicklung"}, {"Education", "Bildung"},      {"Game", "Spiele"},
    {"Graphics", "Grafik"},         {"Network", "Internet"},       {"Office", "Büro"},
    {"Science", "Wissenschaft"},    {"Settings", "Einstellungen"}, {"System", "System"},
    {"Utility", "Zubehör"},
};

// Goes through the semicolon-separated categories in their order and returns the folder of the
// first one the table knows: "GTK;Utility;Graphics" gives "Zubehör", since GTK is not listed and
// Utility comes before Graphics. A null string or no match gives "Sonstige".
QString Ordner(const char* kategorien) {
    if (kategorien) {
        for (const QString& k : QString::fromUtf8(kategorien).split(u';', Qt::SkipEmptyParts))
            for (const auto& [name, ordner] : Kategorien)
                if (k == QLatin1String(name))
                    return QString::fromUtf8(ordner);
    }
    return QStringLiteral("Sonstige");
}

// Loads the desktop file with its translations kept and asks for the Name under the locale "de". A
// missing file path, a file that fails to load or an empty result falls back to GIO's own name.
// The key file is freed on every path.
QString DeutscherName(GDesktopAppInfo* info) {
    const char* datei = g_desktop_app_info_get_filename(info);
    QString name;
    GKeyFile* schluessel = g_key_file_new();
    if (datei &&
        g_key_file_load_from_file(schluessel, datei, G_KEY_FILE_KEEP_TRANSLATIONS, nullptr)) {
        if (char* text = g_key_file_get_locale_string(schluessel, G_KEY_FILE_DESKTOP_GROUP,
                                                      G_KEY_FILE_DESKTOP_KEY_NAME, "de", nullptr)) {
            name = QString::fromUtf8(text);
            g_free(text);
        }
    }
    g_key_file_free(schluessel);
    return name.isEmpty() ? QString::fromUtf8(g_app_info_get_name(G_APP_INFO(info))) : name;
}

// A themed icon gives its first name, a file icon the local path of its file; any other kind of
// icon, or none, gives an empty string.
QString Symbol(GAppInfo* info) {
    GIcon* symbol = g_app_info_get_icon(info);
    if (symbol && G_IS_THEMED_ICON(symbol)) {
        const char* const* namen = g_themed_icon_get_names(G_THEMED_ICON(symbol));
        return namen && namen[0] ? QString::fromUtf8(namen[0]) : QString();
    }
    if (symbol && G_IS_FILE_ICON(symbol)) {
        char* pfad = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(symbol)));
        const QString text = QString::fromUtf8(pfad);
        g_free(pfad);
        return text;
    }
    return {};
}

} // namespace

// Only entries backed by a desktop file and marked to be shown are listed, each as its id, German
// name, menu folder and icon.
QList<StartAnwendung> StartMenueAnwendungen() {
    QList<StartAnwendung> liste;
    GList* alle = g_app_info_get_all();
    for (GList* e = alle; e; e = e->next) {
        auto* info = static_cast<GAppInfo*>(e->data);
        if (G_IS_DESKTOP_APP_INFO(info) && g_app_info_should_show(info)) {
            auto* desktop = G_DESKTOP_APP_INFO(info);
            liste.append({QString::fromUtf8(g_app_info_get_id(info)), DeutscherName(desktop),
                          Ordner(g_desktop_app_info_get_categories(desktop)), Symbol(info)});
        }
    }
    // g_app_info_get_all hands over a reference to each entry, so every one is unreferenced along
    // with the list.
    g_list_free_full(alle, g_object_unref);
    return liste;
}

// The id is looked up as a desktop file id; an unknown id gives no info and so false. The launch
// passes no files and no launch context, and any error is freed, so the caller learns only the
// bool.
bool AnwendungStarten(const QString& id) {
    GDesktopAppInfo* info = g_desktop_app_info_new(id.toUtf8().constData());
    if (!info)
        return false;
    GError* fehler = nullptr;
    const bool ok = g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &fehler);
    if (fehler)
        g_error_free(fehler);
    g_object_unref(info);
    return ok;
}
