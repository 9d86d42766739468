/*
 * Fills in the filter store below SettingsRoot + FilterSchluessel through the registry helpers,
 * adding only keys and values that are not there yet, so running it again leaves the user's
 * changes alone. The preset table supplies the patterns and names of named filters 1 to 6, the
 * switch list the six attribute values a filter key gets, and the history list the five input-list
 * keys. The small helpers join key paths and test for existence before each write.
 */
#include "panes/filter_speicher.h"

#include "common/registry.h"

#include <array>

namespace {

// One preset named filter: its display name and its include patterns.
struct Vorgabe {
    const char16_t* bezeichnung;
    const char16_t* einschliessen;
};

// The six preset named filters.
constexpr std::array<Vorgabe, 6> vorgaben{{
    {u"Ausführbare Dateien", u"*.exe;*.com;*.bat;*.pif;*.dll"},
    {u"Datenbankdateien", u"*.dbf;*.rbf;*.rxd;*.dtf;*.wdb;*.db"},
    {u"Grafikdateien", u"*.bmp;*.ico;*.pcx;*.jpg;*.gif;*.tif;*.wmf;*.pic;*.img;*.wpg;*.rle;*.mac"},
    {u"Komprimierte-Dateien", u"*.zip;*.arj;*.lzh;*.arc"},
    {u"Tabellenkalk. -Dateien", u"*.wk;*.wr1;*.wrk;*.xls;*.wq1;*.vpp;*.mod"},
    {u"Textverarbeitungsdateien", u"*.doc;*.txt;*.wri;*.wps"},
}};

constexpr std::array<const char16_t*, 6> attributSchalter{u"Keine",     u"Archiv", u"NurLesen",
                                                          u"Versteckt", u"System", u"Verzeichnis"};

constexpr std::array<const char16_t*, 5> historien{u"EinSchliessen", u"AusSchliessen",
                                                   u"EnthältText", u"MinSize", u"MaxSize"};

// Joins a sub-path to the store's root key: unter "\\3" gives SettingsRoot + "\Filter\3", and an
// empty unter gives the root itself.
QString schluessel(const QString& unter) {
    return SettingsRoot + FilterSchluessel + unter;
}

void anlegen(const QString& key, const QString& klasse = {}) {
    if (!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, key))
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key, klasse);
}

void zahlWennFehlt(const QString& key, const QString& name, qint32 wert) {
    if (!RegWertExistiert(HKEY_LOCAL_MACHINE, key, name))
        RegLongSchreiben(HKEY_LOCAL_MACHINE, key, name, wert);
}

void textWennFehlt(const QString& key, const QString& name, const QString& wert) {
    if (!RegWertExistiert(HKEY_LOCAL_MACHINE, key, name))
        RegStringSchreiben(HKEY_LOCAL_MACHINE, key, name, wert);
}

// Sets each missing attribute switch to 1, so a newly created filter lets files with every
// attribute pass.
void schalterWennFehlen(const QString& key) {
    for (const char16_t* name : attributSchalter)
        zahlWennFehlt(key, QString::fromUtf16(name), 1);
}

} // namespace

void FilterSpeicherAnlegen(const QString& zielName,
                           const std::function<void(double schritt)>& fortschritt) {
    anlegen(schluessel({}), QStringLiteral("Filter"));

    for (int i = 1; i <= 12; ++i) {
        const QString key = schluessel(QStringLiteral("\\%1").arg(i));
        anlegen(key, QStringLiteral("FilterIndex)"));
        schalterWennFehlen(key);
        // Filter i takes preset i - 1, so filter 1 gets "Ausführbare Dateien"; filters 7 to 12 are
        // counted from 1, so filter 7 becomes "Benutzerdef. Nr. 1".
        if (i <= 6) {
            const Vorgabe& v = vorgaben.at(i - 1);
            textWennFehlt(key, QStringLiteral("Einschliessen"),
                          QString::fromUtf16(v.einschliessen));
            textWennFehlt(key, QStringLiteral("Bezeichnung"), QString::fromUtf16(v.bezeichnung));
        } else {
            textWennFehlt(key, QStringLiteral("Bezeichnung"),
                          QStringLiteral("Benutzerdef. Nr. %1").arg(i - 6));
        }
        // Twelve calls of 3.5 advance the progress bar by 42 in all.
        if (fortschritt)
            fortschritt(3.5);
    }

    // The target key gets no switches here; when zielName is "SpezialFilter" or a current filter,
    // the existence check turns the later creation of that key into a no-op.
    if (!zielName.isEmpty())
        anlegen(schluessel(u'\\' + zielName));
    anlegen(schluessel(QStringLiteral("\\SpezialFilter")));

    for (int n = 1; n <= 2; ++n) {
        const QString key = schluessel(QStringLiteral("\\AktuellerFilter%1").arg(n));
        anlegen(key);
        schalterWennFehlen(key);
    }

    for (const char16_t* name : historien)
        anlegen(schluessel(QStringLiteral("\\EingabeListe\\") + QString::fromUtf16(name)));
}
