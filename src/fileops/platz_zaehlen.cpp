/*
 * Counts the selection for the free-space check in one of two ways. Items from an archive pane are
 * counted against the archive's table, which is read once; all other items are turned into native
 * paths and handed to DateiStapelZaehlen, whose totals are copied over. PlatzGroessenText formats
 * a byte total for display.
 */
#include "fileops/platz_zaehlen.h"

#include "archives/archiv_leser.h"
#include "archives/pseudo_ordner.h"
#include "platform/datei_stapel.h"
#include "platform/fortschritt.h"
#include "platform/pfade.h"

#include <QLocale>

#include <cmath>

namespace {

PlatzZaehlung ArchivZaehlen(const OperationsAuswahl& auswahl, Fortschritt& fortschritt) {
    PlatzZaehlung z;
    ArchivTabelle tabelle;
    const Ergebnis<QString> nativ = NativerPfad(auswahl.archiv);
    // If the archive path does not convert, the table stays empty, so files keep the size given in
    // the selection list.
    if (nativ.ok())
        ArchivLesen(nativ.wert, tabelle);
    for (const OperationEintrag& e : auswahl.liste) {
        // The assignment records the stop, and the totals gathered so far are returned with it.
        if ((z.abgebrochen = fortschritt.abgebrochen()))
            return z;
        if (!e.pfad.startsWith(QLatin1Char(':'))) {
            ++z.dateien;
            qint64 groesse = e.groesse;
            // The lookup is linear and ignores case; the first member whose path matches supplies
            // the size.
            for (const ArchiveEntry& m : tabelle)
                if (m.path.compare(e.pfad, Qt::CaseInsensitive) == 0) {
                    groesse = m.size;
                    break;
                }
            z.bytes += groesse;
            continue;
        }
        // Drops the ':' mark and any backslashes around the name, so ":\Docs\" becomes "Docs".
        QString ordner = e.pfad.mid(1);
        while (ordner.startsWith(QLatin1Char('\\')))
            ordner.remove(0, 1);
        while (ordner.endsWith(QLatin1Char('\\')))
            ordner.chop(1);
        const PseudoOrdnerZaehlung unter = PseudoOrdnerZaehlen(tabelle, ordner);
        // The 1 counts the selected folder itself on top of the folders found below it.
        z.ordner += 1 + unter.ordner;
        z.dateien += unter.dateien;
        z.bytes += unter.bytes;
    }
    return z;
}

} // namespace

PlatzZaehlung PlatzZaehlen(const OperationsAuswahl& auswahl, Fortschritt& fortschritt) {
    if (auswahl.ausArchiv())
        return ArchivZaehlen(auswahl, fortschritt);
    QStringList quellen;
    for (const OperationEintrag& e : auswahl.liste) {
        const Ergebnis<QString> nativ = NativerPfad(OhneOrdnerMarke(e.pfad));
        // Items whose path does not convert are skipped without counting.
        if (nativ.ok())
            quellen.append(nativ.wert);
    }
    const StapelZaehlung s = DateiStapelZaehlen(quellen, fortschritt);
    PlatzZaehlung z;
    z.ordner = s.ordner;
    z.dateien = s.dateien;
    z.bytes = s.bytes;
    z.abgebrochen = s.abgebrochen;
    return z;
}

QString PlatzGroessenText(qint64 bytes) {
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    const qint64 b = std::max<qint64>(bytes, 0);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    if (b < 1048576) {
        // Example: 2560 bytes gives 2.5, which rounds to 2 KB; 1536 gives 1.5, which rounds to 2;
        // 0 gives 0, which the max lifts to "1 KB (0 Bytes)". 1048575 bytes gives 1024 KB, and
        // from 1048576 on the MB branch applies.
        const qint64 k = std::max<qint64>(1, qint64(std::nearbyint(double(b) / 1024.0)));
        return deutsch.toString(k) + QStringLiteral(" KB (") + deutsch.toString(b) +
               QStringLiteral(" Bytes)");
    }
    const qint64 m = std::max<qint64>(1, qint64(std::nearbyint(double(b) / 1048576.0)));
    return deutsch.toString(m) + QStringLiteral(" MB (") + deutsch.toString(b) +
           QStringLiteral(" Bytes)");
}
