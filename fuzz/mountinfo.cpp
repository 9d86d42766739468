// Mount points carry names from outside (volume labels of inserted media), and the drive
// letter file and ORBELANE_DRIVES are texts a user can edit: their parsers must cope with
// anything.
#include "platform/mountinfo.h"
#include "platform/laufwerk_zuordnung.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<MountEintrag> tabelle = MountTabelleLesen(text);
    const QList<MountEintrag> laufwerke =
        LaufwerksMounts(tabelle, [](const QString&) { return true; });
    QStringList punkte;
    for (const MountEintrag& e : laufwerke)
        punkte.append(e.mountPunkt);
    QMap<QString, QChar> gemerkt = MerkdateiLesen(text);
    const QList<LaufwerkOrt> orte = BuchstabenVergeben(punkte, gemerkt);
    if (orte.size() > 24)
        std::abort();
    // The letter file written from what was remembered reads back the same.
    if (MerkdateiLesen(MerkdateiText(gemerkt)) != gemerkt)
        std::abort();
    LaufwerkKarteLesen(QString::fromUtf8(text));
    MountFeldDekodieren(text);
    if (MountFeldDekodieren(MountFeldKodieren(text)) != text)
        std::abort();
    return 0;
}
