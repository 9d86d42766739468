/*
 * Keeps the search window's history rings and check boxes as registry values below the search
 * settings key in HKEY_LOCAL_MACHINE, through the common registry helpers and RegistryStore. Each
 * ring is a subkey with values named "1" to "20". Its "LetzterEintrag" value names the slot
 * written last. RingSchreiben moves that pointer on before it writes, and RingLesen walks the
 * names in order, leaving out empty entries and repeats.
 */
#include "search/such_verlauf.h"

#include "common/registry.h"
#include "common/registry_store.h"
#include "jobs/datei_suche.h"
#include "shell/einstellungs_schluessel.h"

#include <QtEndian>

namespace {

constexpr int ringGroesse = 20;

// namen must follow SuchRing's order, because the enum value is the index: EnthaeltText, value 2,
// picks "EnthältText".
QString RingSchluessel(SuchRing ring) {
    static const char* const namen[] = {"Name", "SuchenIn", "EnthältText", "MinSize", "MaxSize"};
    return EinstellungsPfad(SuchenSchluessel + u'\\' + QString::fromUtf8(namen[int(ring)]));
}

bool IstZahl(SuchRing ring) {
    return ring == SuchRing::MinSize || ring == SuchRing::MaxSize;
}

// A DWORD or QWORD value as a number; 0 when missing or of another type.
qint64 ZahlLesen(const QString& schluessel, const QString& name) {
    const std::optional<RegistryWert> w =
        RegistryStore::instance().wertLesen(HKEY_LOCAL_MACHINE, schluessel, name);
    if (!w)
        return 0;
    // The QWORD case comes first, so a number above the DWORD range, which RingSchreiben stores as
    // REG_QWORD, is read back whole. A DWORD is sign-extended from qint32.
    if (w->typ == REG_QWORD && w->daten.size() >= 8)
        return qFromLittleEndian<qint64>(w->daten.constData());
    if (w->typ == REG_DWORD && w->daten.size() >= 4)
        return qFromLittleEndian<qint32>(w->daten.constData());
    return 0;
}

QString EintragLesen(SuchRing ring, const QString& name) {
    const QString schluessel = RingSchluessel(ring);
    if (!IstZahl(ring))
        return RegStringLesen(HKEY_LOCAL_MACHINE, schluessel, name);
    const qint64 zahl = ZahlLesen(schluessel, name);
    // 0 or a negative number reads as empty, so RingLesen skips it and RingLetzter gives no entry.
    return zahl > 0 ? QString::number(zahl) : QString();
}

} // namespace

QStringList RingLesen(SuchRing ring) {
    QStringList liste;
    for (int i = 1; i <= ringGroesse; ++i) {
        const QString text = EintragLesen(ring, QString::number(i));
        if (text.isEmpty() || liste.contains(text, Qt::CaseInsensitive))
            continue;
        liste.append(text);
    }
    return liste;
}

QString RingLetzter(SuchRing ring) {
    const qint32 letzter =
        RegLongLesen(HKEY_LOCAL_MACHINE, RingSchluessel(ring), QStringLiteral("LetzterEintrag"));
    return EintragLesen(ring, QString::number(letzter));
}

void RingSchreiben(SuchRing ring, const QString& text) {
    const QString schluessel = RingSchluessel(ring);
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, schluessel);
    qint32 letzter = RegLongLesen(HKEY_LOCAL_MACHINE, schluessel, QStringLiteral("LetzterEintrag"));
    // Wraps the ring. A pointer of 0 becomes 1, 5 becomes 6, and 20 or a negative value becomes 1.
    // The slot it lands on is overwritten, so the oldest of the 20 entries gives way.
    letzter = letzter >= ringGroesse || letzter < 0 ? 1 : letzter + 1;
    RegLongSchreiben(HKEY_LOCAL_MACHINE, schluessel, QStringLiteral("LetzterEintrag"), letzter);
    const QString name = QString::number(letzter);
    if (!IstZahl(ring)) {
        RegStringSchreiben(HKEY_LOCAL_MACHINE, schluessel, name, text);
        return;
    }
    // A number ring keeps only the leading number ZahlAmAnfang takes from the text. 0 to
    // 2147483647 is written as a DWORD. Any other result, including a negative one, is written as
    // an 8-byte little-endian REG_QWORD.
    const qint64 zahl = ZahlAmAnfang(text);
    if (zahl >= 0 && zahl <= std::numeric_limits<qint32>::max()) {
        RegLongSchreiben(HKEY_LOCAL_MACHINE, schluessel, name, qint32(zahl));
        return;
    }
    QByteArray daten(8, Qt::Uninitialized);
    qToLittleEndian<qint64>(zahl, daten.data());
    RegistryStore::instance().wertSchreiben(HKEY_LOCAL_MACHINE, schluessel, name, REG_QWORD, daten);
}

bool SuchSchalterLesen(const QString& name) {
    // Only a stored value above 0 counts as checked.
    return RegLongLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(SuchenSchluessel), name) > 0;
}

void SuchSchalterSchreiben(const QString& name, bool an) {
    RegLongSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(SuchenSchluessel), name, an ? 1 : 0);
}
