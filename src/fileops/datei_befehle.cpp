/*
 * Turns the file commands into actions on the active pane. Each command either reads the pane's
 * current item or takes a given list, loads the matching dialog, and then shows it or runs it at
 * once, as its confirmation setting decides. AktuellesItem and ItemNutzung translate the pane
 * state into a path or an archive member, which the view, edit, print and properties commands
 * share. DateiBefehleAnbinden needs the form's actions to exist already; it wires every listed
 * command and the drop handler, then enables the menus.
 */
#include "fileops/datei_befehle.h"

#include "common/registry.h"
#include "fileops/angleichen_dialog.h"
#include "fileops/attribute_dialog.h"
#include "fileops/befehle_anbinden.h"
#include "fileops/drucken_befehl.h"
#include "fileops/konvertieren_dialog.h"
#include "fileops/kopieren_dialog.h"
#include "fileops/loeschen_dialog.h"
#include "fileops/mehrfach_umbenennen_dialog.h"
#include "fileops/neu_befehle.h"
#include "fileops/pruefsummen_dialog.h"
#include "fileops/trennen_dialog.h"
#include "fileops/umb_ver_dialog.h"
#include "fileops/vergleichen_dialog.h"
#include "panes/archiv_ansicht.h"
#include "panes/archiv_tabelle.h"
#include "panes/befehls_fenster.h"
#include "panes/fenster_liste.h"
#include "platform/native_datei.h"
#include "platform/pfade.h"
#include "shell/einstellungs_schluessel.h"
#include "shell/modal_anzeige.h"
#include "tools/eigenschaften_dialog.h"

#include <QAction>
#include <QCursor>
#include <QTabBar>

namespace {

// Any nonzero value under the confirmations key counts as on.
bool Bestaetigen(const QString& name) {
    return RegLongLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(BestaetigungenSchluessel), name) != 0;
}

// True only for a normal list pane inside an archive whose path ends in ".rar", in any letter
// case.
bool ZeigtRar(const BefehlsFenster& form) {
    const PaneState& p = form.pane(form.aktivesFenster());
    return p.mode == ModusNormal && p.inArchive &&
           p.archivePath.endsWith(QLatin1String(".rar"), Qt::CaseInsensitive);
}

void ZielBefehl(ZielDialog& dialog, const QString& bestaetigung,
                const QList<OperationEintrag>* vorgabe, const QString& ziel,
                OperationHerkunft herkunft) {
    // When laden fails, nothing is shown or started.
    if (!dialog.laden(vorgabe, ziel, herkunft))
        return;
    // Confirmation on shows the dialog modally; off runs its start at once without ever showing
    // it.
    if (Bestaetigen(bestaetigung))
        ModalZeigen(dialog);
    else
        dialog.starten();
}

} // namespace

void KopierenBefehl(BefehlsFenster& form, const QList<OperationEintrag>* vorgabe,
                    const QString& ziel, OperationHerkunft herkunft) {
    // Held until the command returns, including every early return.
    FokusNachBefehl fokus(form);
    KopierenDialog dialog(form);
    ZielBefehl(dialog, QStringLiteral("Kopieren"), vorgabe, ziel, herkunft);
}

void UmbVerBefehl(BefehlsFenster& form, const QList<OperationEintrag>* vorgabe, const QString& ziel,
                  OperationHerkunft herkunft) {
    FokusNachBefehl fokus(form);
    // The RAR check applies only to the pane's own selection; a given list (a drop or a search
    // result) is still moved while a RAR archive is shown.
    if (!vorgabe && ZeigtRar(form))
        return;
    UmbVerDialog dialog(form);
    ZielBefehl(dialog, QStringLiteral("UmbVer"), vorgabe, ziel, herkunft);
}

void LoeschenBefehl(BefehlsFenster& form, const QList<OperationEintrag>* vorgabe) {
    FokusNachBefehl fokus(form);
    // Unlike move, delete is refused while a RAR archive is shown, even when a list is given.
    if (ZeigtRar(form))
        return;
    LoeschenDialog dialog(form);
    if (!dialog.laden(vorgabe))
        return;
    if (Bestaetigen(QStringLiteral("Löschen")))
        ModalZeigen(dialog);
    else
        dialog.loeschen();
}

int AktuellesItem(const BefehlsFenster& form, QString& item) {
    const int n = form.aktivesFenster();
    const PaneState& p = form.pane(n);
    const FensterListe* liste = form.fenster(n);
    item.clear();
    if (p.mode == ModusBaum) {
        // The selected node: a file or archive carries its mark at the end of the path.
        const QString& pfad = p.path;
        if (pfad.isEmpty())
            return -1;
        const bool datei = pfad.endsWith(QChar(9)) || pfad.endsWith(QChar(0xFF));
        // A marked path loses its last character; an unmarked one, e.g. "C:\Daten", becomes
        // ":C:\Daten", the folder form that itemNames uses.
        item = datei ? pfad.left(pfad.size() - 1) : u':' + pfad;
        return 0;
    }
    if (p.mode == ModusRegistry || !liste)
        return -1;
    // value(i) gives an empty string for an index outside itemNames, so -1 or an out-of-range
    // index reaches the same -1 return.
    const int i = liste->aktuellerEintrag();
    item = p.itemNames.value(i);
    if (i < 0 || item.isEmpty() || item == u"..") {
        item.clear();
        return -1;
    }
    return i;
}

DateiNutzung ItemNutzung(const BefehlsFenster& form, int n, int i, const QString& item,
                         DateiAktion aktion, const QString& verb) {
    const PaneState& p = form.pane(n);
    DateiNutzung nutzung;
    nutzung.aktion = aktion;
    nutzung.verb = verb;
    if (p.inArchive) {
        // Inside an archive the item text is not used: the member is looked up by index i in the
        // open archive, and an empty result leaves datei empty, which callers treat as nothing to
        // do.
        nutzung.mitglied = ArchivMitgliedPfad(form.offenesArchiv(), i);
        if (!nutzung.mitglied.isEmpty()) {
            nutzung.datei = p.archivePath;
            nutzung.imArchiv = true;
        }
    } else {
        // Outside archives the leading ':' of a folder entry is stripped, so datei is a plain path
        // either way.
        nutzung.datei = item.startsWith(u':') ? item.mid(1) : item;
    }
    return nutzung;
}

void BenutzenBefehl(BefehlsFenster& form, DateiAktion aktion) {
    QString item;
    const int i = AktuellesItem(form, item);
    // Folder entries and the tree's folder nodes (':' prefix) stop here, so only files and archive
    // members are viewed or edited.
    if (i < 0 || item.startsWith(u':'))
        return;
    const DateiNutzung nutzung = ItemNutzung(form, form.aktivesFenster(), i, item, aktion);
    if (!nutzung.datei.isEmpty())
        DateiBenutzen(nutzung, form.hauptFenster());
}

// The drive whose properties F9 shows rather than an item's: the drive tab under the pointer or
// with the keyboard, or the drive of a list pane at its root with nothing marked; else empty.
QString EigenschaftenLaufwerk(const BefehlsFenster& form) {
    // Pane 1's tab is checked before pane 2's, so pane 1 wins when both qualify.
    for (int n = 1; n <= 2; ++n) {
        const QTabBar* tab = form.laufwerkTab(n);
        if (!tab || !tab->isVisible())
            continue;
        // The pointer comes before keyboard focus. tabAt gives -1 when the pointer is on the bar
        // but not on a tab, and that tab bar is then skipped. Only the first character of the tab
        // text is used as the drive letter.
        const int i = tab->underMouse() ? tab->tabAt(tab->mapFromGlobal(QCursor::pos()))
                      : tab->hasFocus() ? tab->currentIndex()
                                        : -1;
        if (i >= 0)
            return tab->tabText(i).left(1) + QStringLiteral(":\\");
    }
    const int n = form.aktivesFenster();
    const PaneState& p = form.pane(n);
    const FensterListe* liste = form.fenster(n);
    const QString& pfad = p.path;
    // A root is two characters, or three ending in a backslash: "D:" and "D:\" qualify, "D:\Daten"
    // does not. PfadLaufwerk must also give a non-null drive for it.
    const bool wurzel = (pfad.size() == 2 || (pfad.size() == 3 && pfad.at(2) == u'\\')) &&
                        !PfadLaufwerk(pfad).isNull();
    if (p.mode != ModusNormal || p.inArchive || !liste || liste->markierteAnzahl() > 0 || !wurzel)
        return {};
    // Always the backslash form, so "D:" becomes "D:\".
    return pfad.left(2) + u'\\';
}

void EigenschaftenBefehl(BefehlsFenster& form) {
    // A drive found this way takes precedence over the current item.
    if (const QString laufwerk = EigenschaftenLaufwerk(form); !laufwerk.isEmpty()) {
        EigenschaftenZeigen(laufwerk, form.hauptFenster());
        return;
    }
    QString item;
    const int i = AktuellesItem(form, item);
    if (i < 0)
        return;
    const PaneState& p = form.pane(form.aktivesFenster());
    if (!p.inArchive) {
        EigenschaftenZeigen(item.startsWith(u':') ? item.mid(1) : item, form.hauptFenster());
        return;
    }
    const OffenesArchiv& archiv = form.offenesArchiv();
    // itemEintrag maps the list index to a row of the archive table. A missing or out-of-range
    // row, or a folder entry, opens no window.
    const int eintrag = archiv.itemEintrag.value(i, -1);
    if (item.startsWith(u':') || eintrag < 0 || eintrag >= archiv.tabelle.size())
        return;
    // Not modal and deleted on close, so the command returns while the window stays open.
    auto* dialog =
        new EigenschaftenDialog(p.archivePath, archiv.tabelle.at(eintrag), form.hauptFenster());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void AblageBefehl(BefehlsFenster& form, const QStringList& quellen, const QString& zielOrdner,
                  Qt::DropAction aktion) {
    QList<OperationEintrag> liste;
    for (const QString& quelle : quellen) {
        const Ergebnis<QString> nativ = NativerPfad(quelle);
        // A source that cannot be made native, or is not a native folder, goes in as a file;
        // folders get the ':' prefix that itemNames uses.
        const bool ordner = nativ.ok() && IstNativerOrdner(nativ.wert);
        liste.append({ordner ? QLatin1Char(':') + quelle : quelle, 0});
    }
    // An empty drop starts no dialog.
    if (liste.isEmpty())
        return;
    // Only a move drop goes to the move command; every other drop action copies. Since a list is
    // given, the move command's RAR check does not apply.
    if (aktion == Qt::MoveAction)
        UmbVerBefehl(form, &liste, zielOrdner);
    else
        KopierenBefehl(form, &liste, zielOrdner);
}

void DateiBefehleAnbinden(BefehlsFenster& form) {
    // Maps each menu action to its command. The lambdas capture nothing, so they convert to the
    // plain function-pointer field.
    const struct {
        MenueAktion aktion;
        void (*befehl)(BefehlsFenster&);
    } Befehle[] = {
        {MenueAktion::DateiAnsehen,
         [](BefehlsFenster& f) { BenutzenBefehl(f, DateiAktion::Ansehen); }},
        {MenueAktion::DateiBearbeiten,
         [](BefehlsFenster& f) { BenutzenBefehl(f, DateiAktion::Bearbeiten); }},
        {MenueAktion::DateiKopieren, [](BefehlsFenster& f) { KopierenBefehl(f); }},
        {MenueAktion::DateiUmbenennenVerschieben, [](BefehlsFenster& f) { UmbVerBefehl(f); }},
        {MenueAktion::DateiLoeschen, [](BefehlsFenster& f) { LoeschenBefehl(f); }},
        {MenueAktion::DateiEigenschaften, EigenschaftenBefehl},
        {MenueAktion::DateiTrennenZusammenfuehren, TrennenBefehl},
        {MenueAktion::DateiDrucken, DruckenBefehl},
        {MenueAktion::DateiVerknuepfenMit, VerknuepfenBefehl},
        {MenueAktion::NeuDatei, NeueDateiBefehl},
        {MenueAktion::NeuOrdner, NeuerOrdnerBefehl},
        {MenueAktion::NeuVerknuepfung, NeueVerknuepfungBefehl},
        {MenueAktion::BefehleDateienVergleichen, VergleichenBefehl},
        {MenueAktion::OrdnerSynchronisieren, AngleichenBefehl},
        {MenueAktion::OrdnerDateiattribute, AttributeBefehl},
        {MenueAktion::BefehleGrafikKonvertieren, KonvertierenBefehl},
        {MenueAktion::BefehleMehrfachUmbenennen, MehrfachUmbenennenBefehl},
        {MenueAktion::BefehlePruefsummenErstellen, PruefsummenErstellenBefehl},
        {MenueAktion::BefehlePruefsummenPruefen, PruefsummenPruefenBefehl},
    };
    for (const auto& b : Befehle) {
        QAction* aktion = form.aktion(b.aktion);
        // Actions the form does not provide are skipped.
        if (!aktion)
            continue;
        aktion->setProperty("befehl", true);
        const auto befehl = b.befehl;
        // The main window is the connection's context object, so the connection ends with it. form
        // is captured by reference and must outlive that window.
        QObject::connect(aktion, &QAction::triggered, form.hauptFenster(),
                         [&form, befehl] { befehl(form); });
    }
    form.beiAblage(form.hauptFenster(), [&form](const QStringList& quellen,
                                                const QString& zielOrdner, Qt::DropAction aktion) {
        AblageBefehl(form, quellen, zielOrdner, aktion);
    });
    // The tool-bar buttons of these commands come alive now.
    form.MenuesAktivieren(form.aktivesFenster());
}
