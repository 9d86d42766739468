#include "fileops/eingabe_liste.h"

#include "common/registry.h"
#include "shell/einstellungen.h"

namespace {

constexpr int Plaetze = 20;

QString Schluessel() {
    return EinstellungsPfad(QStringLiteral("\\EingabeListe"));
}

} // namespace

QStringList EingabeListeLesen() {
    QStringList liste;
    for (int n = 1; n <= Plaetze; ++n) {
        const QString wert = RegStringLesen(HKEY_LOCAL_MACHINE, Schluessel(), QString::number(n));
        if (wert.isEmpty() || liste.contains(wert, Qt::CaseInsensitive))
            continue;
        liste.append(wert);
    }
    return liste;
}

void EingabeListeMerken(const QString& eingabe) {
    const QString vergleich = eingabe.trimmed();
    if (vergleich.isEmpty())
        return;
    const QString schluessel = Schluessel();
    // The key belongs to the settings every start makes sure of; a store without it still
    // gets the history.
    if (!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, schluessel))
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, schluessel);
    for (int n = 1; n <= Plaetze; ++n)
        if (RegStringLesen(HKEY_LOCAL_MACHINE, schluessel, QString::number(n))
                .compare(vergleich, Qt::CaseInsensitive) == 0)
            return;
    qint32 n = RegLongLesen(HKEY_LOCAL_MACHINE, schluessel, QStringLiteral("LetzterEintrag"));
    n = (n > Plaetze - 1 || n < 0) ? 1 : n + 1;
    RegLongSchreiben(HKEY_LOCAL_MACHINE, schluessel, QStringLiteral("LetzterEintrag"), n);
    RegStringSchreiben(HKEY_LOCAL_MACHINE, schluessel, QString::number(n), eingabe);
}
