/*
 * Picks the object that runs each kind of job, and provides helpers the jobs share: a message box
 * capped in length, and conversions of Windows-style paths to an extension, a native path or a
 * file check.
 */
#include "fileops/vorgang.h"

#include "fileops/angleichen_vorgang.h"
#include "fileops/attribute_vorgang.h"
#include "fileops/entpacken_vorgang.h"
#include "fileops/kodieren_vorgang.h"
#include "fileops/konvertieren_vorgang.h"
#include "fileops/loeschen_vorgang.h"
#include "fileops/packen_vorgang.h"
#include "fileops/registry_vorgang.h"
#include "fileops/trennen_vorgang.h"
#include "oberflaeche/meldung.h"
#include "platform/native_datei.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"

VorgangFenster::~VorgangFenster() = default;

Vorgang::~Vorgang() = default;

// Several kinds share one job class. The encoding and decoding kinds differ by the direction and
// format passed in; for example, PackenKopierenUUE gets a UU encoder.
std::unique_ptr<Vorgang> VorgangFuer(VorgangArt art) {
    switch (art) {
    case VorgangArt::Entpacken:
    case VorgangArt::AlleEntpacken:
    case VorgangArt::EntpackenUmbVer:
        return std::make_unique<EntpackenVorgang>();
    case VorgangArt::Loeschen:
        return std::make_unique<LoeschenVorgang>();
    case VorgangArt::Packen:
    case VorgangArt::PackenKopieren:
    case VorgangArt::PackenUmbVer:
        return std::make_unique<PackenVorgang>();
    case VorgangArt::PackenUUE:
    case VorgangArt::PackenKopierenUUE:
    case VorgangArt::PackenUmbVerUUE:
        return std::make_unique<KodierenVorgang>(KodierRichtung::Kodieren, KodierFormat::Uu);
    case VorgangArt::PackenB64:
        return std::make_unique<KodierenVorgang>(KodierRichtung::Kodieren, KodierFormat::Base64);
    case VorgangArt::EntpackenUUE:
    case VorgangArt::EntpackenKopierenUUE:
    case VorgangArt::EntpackenUmbVerUUE:
        return std::make_unique<KodierenVorgang>(KodierRichtung::Dekodieren, KodierFormat::Uu);
    case VorgangArt::EntpackenB64:
        return std::make_unique<KodierenVorgang>(KodierRichtung::Dekodieren, KodierFormat::Base64);
    case VorgangArt::Trennen:
    case VorgangArt::Zusammen:
        return std::make_unique<TrennenVorgang>();
    case VorgangArt::AttributeAendern:
        return std::make_unique<AttributeVorgang>();
    case VorgangArt::Angleichen:
        return std::make_unique<AngleichenVorgang>();
    case VorgangArt::RegistryKopieren:
    case VorgangArt::RegistryUmbVer:
        return std::make_unique<RegistryVorgang>();
    case VorgangArt::Konvertieren:
        return std::make_unique<KonvertierenVorgang>();
    // Keiner, Kopieren and UmbVer fall through to null, and so does any value outside the
    // enumeration.
    case VorgangArt::Keiner:
    case VorgangArt::Kopieren:
    case VorgangArt::UmbVer:
        break;
    }
    return nullptr;
}

namespace {

// At most this many lines of messages in one box; the rest is counted.
constexpr int MeldungenHoechstens = 15;

} // namespace

void VorgangMeldungenZeigen(const QStringList& meldungen, const QString& titel, QWidget* parent) {
    if (meldungen.isEmpty())
        return;
    // With 20 messages, the first 15 are shown followed by the line "... und 5 weitere
    // Meldungen."; 15 or fewer are shown in full.
    QStringList gezeigt = meldungen.mid(0, MeldungenHoechstens);
    if (meldungen.size() > MeldungenHoechstens)
        gezeigt.append(QStringLiteral("... und %1 weitere Meldungen.")
                           .arg(meldungen.size() - MeldungenHoechstens));
    MeldungZeigen(gezeigt.join(u'\n'), titel, MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                  MeldungStandard::Erster, parent);
}

QString VorgangErweiterung(const QString& pfad) {
    // Only the last path component is searched, so a dot in a folder name does not count.
    // "c:\a.b\c" has no extension, "x.tar.gz" gives "gz", and a name ending in a dot gives an
    // empty string.
    const QString name = NameTeil(pfad);
    const qsizetype i = name.lastIndexOf(u'.');
    return i < 0 ? QString() : name.mid(i + 1);
}

QString VorgangNativ(const QString& pfad) {
    const auto n = NativerPfad(pfad);
    // A path with no native form gives an empty string, which the callers treat as failure.
    return n.ok() ? n.wert : QString();
}

bool VorgangIstDatei(const QString& pfad) {
    const QString n = VorgangNativ(pfad);
    // An empty native path gives false without asking the file system.
    return !n.isEmpty() && IstNativeDatei(n);
}
