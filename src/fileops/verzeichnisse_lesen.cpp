/*
 * Walks the folder tree below ordner and records each subfolder in one of three formats. It
 * descends into subfolders only after a folder's own listing is complete. For a with subfolders b
 * and c, and a\b containing d, the order is a\b, a\c, a\b\d.
 */
#include "fileops/verzeichnisse_lesen.h"

#include "fileops/operation_request.h"
#include "platform/fortschritt.h"
#include "platform/pfade.h"
#include "platform/verzeichnis_suche.h"

#include <QStringList>
#include <QTextStream>

void VerzeichnisseLesen(const QString& ordner, QString& sammler, QTextStream* listenDatei, bool lzh,
                        OperationRequest& anfrage, Fortschritt* fortschritt) {
    if (anfrage.cancelled)
        return;
    const QString mitBackslash = PfadMitBackslash(ordner);
    VerzeichnisSuche suche(mitBackslash + QStringLiteral("*.*"),
                           SucheOhneDosAttribute | SucheLinksNichtFolgen);
    if (!suche.status().ok()) {
        anfrage.readError = true;
        anfrage.readErrorPath = ordner;
        return;
    }
    QStringList unterOrdner;
    VerzeichnisEintrag e;
    while (suche.naechster(e)) {
        if (!e.istOrdner() || e.name == u"." || e.name == u"..")
            continue;
        if (fortschritt)
            fortschritt->abgebrochen(); // lets the window serve its cancel button
        if (anfrage.cancelled)
            return;
        const QString pfad = mitBackslash + e.name;
        unterOrdner.append(pfad);
        if (!listenDatei)
            sammler += u'|' + pfad + QStringLiteral("\\*.*");
        else if (!lzh)
            *listenDatei << KurzerPfad(pfad) << QStringLiteral("\\*.*") << '\n';
        else
            sammler += u' ' + KurzerPfad(pfad) + QStringLiteral("\\*.*");
    }
    // A listing that stops with an error partway through counts as unreadable too.
    if (!suche.status().ok()) {
        anfrage.readError = true;
        anfrage.readErrorPath = ordner;
        return;
    }
    for (const QString& unter : unterOrdner) {
        // lzh matters only when there is a list file, so it is passed on only together with one.
        VerzeichnisseLesen(unter, sammler, listenDatei, listenDatei && lzh, anfrage, fortschritt);
        if (anfrage.cancelled || anfrage.readError)
            return;
    }
}
