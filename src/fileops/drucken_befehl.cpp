/*
 * Runs the print command. It resolves the active pane's current item, asks for a font, then prints
 * either a file through DateiBenutzen or a folder's structure. For a folder, a modal
 * VerzeichnisBaum window is given the temporary file while it runs. The file is read back and
 * printed as text only when that run was neither cancelled nor failed.
 */
#include "fileops/drucken_befehl.h"

#include "common/textformate.h"
#include "config/schrift_dialog.h"
#include "fileops/datei_befehle.h"
#include "oberflaeche/meldung.h"
#include "panes/befehls_fenster.h"
#include "platform/pfade.h"
#include "shell/modal_anzeige.h"
#include "tools/datei_drucken.h"
#include "views/verzeichnis_baum.h"

#include <QTemporaryFile>

namespace {

// The structure goes into a private scratch file first, so a huge tree costs no memory while it
// is read and an old listing can never be printed in its place.
void ordnerDrucken(const QString& ordner, const QFont& schrift, BefehlsFenster& form) {
    // The scratch file is removed when it goes out of scope at the end of this function.
    QTemporaryFile datei;
    if (!datei.open()) {
        MeldungZeigen(QStringLiteral("Es kann keine temporäre Datei angelegt werden."),
                      QStringLiteral("Parvane - Drucken"), MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, form.hauptFenster());
        return;
    }
    VerzeichnisBaum fenster(ordner, datei, form.hauptFenster());
    ModalZeigen(fenster);
    const BaumErgebnis& ergebnis = fenster.ergebnis();
    if (ergebnis.abgebrochen)
        return;
    if (!ergebnis.status.ok()) {
        MeldungZeigen(ergebnis.status.text(), QStringLiteral("Parvane - Drucken"),
                      MeldungSymbol::Kritisch, MeldungSchalter::Ok, MeldungStandard::Erster,
                      form.hauptFenster());
        return;
    }
    // Reading must start from the beginning, wherever the file position was left; the contents are
    // taken as UTF-8.
    datei.seek(0);
    const QString text = QString::fromUtf8(datei.readAll());
    TextDrucken(text, TitelText(ordner), schrift, form.hauptFenster());
}

} // namespace

void DruckenBefehl(BefehlsFenster& form) {
    QString item;
    const int i = AktuellesItem(form, item);
    if (i < 0)
        return;
    const bool ordner = item.startsWith(u':');
    DateiNutzung nutzung;
    if (ordner) {
        // A folder inside an archive is not printed, and the command ends before the font is asked
        // for.
        if (form.pane(form.aktivesFenster()).inArchive)
            return;
    } else {
        nutzung = ItemNutzung(form, form.aktivesFenster(), i, item, DateiAktion::Drucken);
        // An archive member the table does not know leaves datei empty, which also ends the
        // command before the font dialog.
        if (nutzung.datei.isEmpty())
            return;
    }
    // Cancelling the font dialog gives no value and ends the command.
    const std::optional<QFont> schrift = DruckSchriftWaehlen(form.hauptFenster());
    if (!schrift)
        return;
    if (ordner) {
        ordnerDrucken(item.mid(1), *schrift, form);
        return;
    }
    nutzung.druckSchrift = *schrift;
    DateiBenutzen(nutzung, form.hauptFenster());
}
