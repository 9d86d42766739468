/*
 * Keeps a history of typed entries in a settings key as a ring of numbered values 1 to 20.
 * LetzterEintrag holds the number written last, so each new entry overwrites the slot after it.
 */
#include "fileops/eingabe_liste.h"

#include "common/registry.h"
#include "shell/einstellungs_schluessel.h"

namespace {

constexpr int RingGroesse = 20;

QString wertLesen(const QString& pfad, int nummer) {
    return RegStringLesen(HKEY_LOCAL_MACHINE, pfad, QString::number(nummer));
}

} // namespace

QStringList EingabeListeLesen(const QString& schluessel) {
    const QString pfad = EinstellungsPfad(schluessel);
    QStringList liste;
    for (int n = 1; n <= RingGroesse; ++n) {
        const QString wert = wertLesen(pfad, n);
        // Empty slots and case-only duplicates are dropped. The order follows slot numbers, not
        // the age of the entries.
        if (wert.isEmpty() || liste.contains(wert, Qt::CaseInsensitive))
            continue;
        liste.append(wert);
    }
    return liste;
}

bool EingabeListeMerken(const QString& text, const QString& schluessel) {
    const QString pfad = EinstellungsPfad(schluessel);
    const QString gesucht = text.trimmed();
    // Trimmed text that matches any slot, ignoring case, is not stored again, and the result is
    // false.
    for (int n = 1; n <= RingGroesse; ++n) {
        if (wertLesen(pfad, n).trimmed().compare(gesucht, Qt::CaseInsensitive) == 0)
            return false;
    }
    // The key belongs to the settings layout; an old store may lack it.
    if (!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, pfad))
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, pfad);
    qint32 n = RegLongLesen(HKEY_LOCAL_MACHINE, pfad, QStringLiteral("LetzterEintrag"));
    // Steps to the next slot: 5 gives 6, 19 gives 20, and 20 or any value outside 0 to 19 wraps to
    // 1.
    n = (n > RingGroesse - 1 || n < 0) ? 1 : n + 1;
    RegLongSchreiben(HKEY_LOCAL_MACHINE, pfad, QStringLiteral("LetzterEintrag"), n);
    // The text is stored untrimmed, though duplicates were checked on its trimmed form.
    return RegStringSchreiben(HKEY_LOCAL_MACHINE, pfad, QString::number(n), text);
}
