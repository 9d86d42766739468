/*
 * Binds the main window's in-place menu commands and starts outside programs through one function.
 * MenueBefehleAnbinden pairs each menu action with a command function. It adds the disk commands
 * when the disk tool can be found or the test hook is set. It wraps each command in a focus guard
 * unless that command keeps its own window. ProgrammStarten uses the hook held in a function-local
 * static when one is set. The pane comparison, folder sizes and drive commands read pane state
 * from BefehlsFenster and write back through its marking, size and navigation methods.
 */
#include "fileops/menue_befehle.h"

#include "common/registry.h"
#include "fileops/ausfuehren_dialog.h"
#include "fileops/benutzer_menue.h"
#include "fileops/datentraeger_benennen.h"
#include "fileops/hilfe_fenster.h"
#include "fileops/netzlaufwerk_dialog.h"
#include "fileops/ordner_liste.h"
#include "fileops/verknuepfungen_dialog.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/ordner_waehlen.h"
#include "panes/befehls_fenster.h"
#include "panes/fenster_liste.h"
#include "platform/laufwerke.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/prozess.h"
#include "shell/einstellungs_schluessel.h"
#include "shell/modal_anzeige.h"
#include "tools/eigenschaften.h"
#include "tools/spezial_ordner.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>

#include <memory>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace {

// The hook is a function-local static, created on first use and shared by every program start and
// by the check for the disk tool.
ProgrammStartHaken& Haken() {
    static ProgrammStartHaken haken;
    return haken;
}

// Uses the critical icon unless the caller passes Information or Ausruf.
void nachricht(BefehlsFenster& form, const QString& text, const QString& titel,
               MeldungSymbol symbol = MeldungSymbol::Kritisch) {
    MeldungZeigen(text, titel, symbol, MeldungSchalter::Ok, MeldungStandard::Erster,
                  form.hauptFenster());
}

// The native folder of the active pane, or the home folder for panes without one.
QString paneOrdner(const BefehlsFenster& form) {
    const PaneState& p = form.pane(form.aktivesFenster());
    if (p.mode != ModusNormal || p.inArchive)
        return QDir::homePath();
    const Ergebnis<QString> nativ = NativerPfad(p.path);
    return nativ.ok() ? nativ.wert : QDir::homePath();
}

// The registry may name a system information program; else hardinfo.
void systemInformation(BefehlsFenster& form) {
    // The program path comes first from a registry value; when that is empty, the folder from a
    // second value plus "msinfo32" is tried.
    QString programm = RegStringLesen(HKEY_LOCAL_MACHINE,
                                      QStringLiteral("Software\\Microsoft\\Shared Tools\\MSINFO"),
                                      QStringLiteral("PATH"));
    if (programm.isEmpty()) {
        const QString ort = RegStringLesen(
            HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Microsoft\\Shared Tools Location"),
            QStringLiteral("MSInfo"));
        if (!ort.isEmpty())
            programm = PfadMitBackslash(ort) + QStringLiteral("msinfo32");
    }
    // A missing path and a failed start both fall through to hardinfo; the user is told only when
    // that also fails.
    if (programm.isEmpty() || !ProgrammStarten(programm, {}, paneOrdner(form))) {
        if (!ProgrammStarten(QStringLiteral("hardinfo"), {}, paneOrdner(form)))
            nachricht(form,
                      QStringLiteral("Die Anwendung 'hardinfo' konnte nicht gefunden werden."),
                      QStringLiteral("Parvane - Programm nicht gefunden"));
    }
}

// The terminal starts in the active pane's native folder, or in the home folder.
void terminal(BefehlsFenster& form) {
    if (!ProgrammStarten(QStringLiteral("x-terminal-emulator"), {}, paneOrdner(form)))
        nachricht(form, QStringLiteral("Es wurde kein Terminalprogramm gefunden."),
                  QStringLiteral("Parvane"));
}

// Whether entry i of a pane's list is the parent entry "..".
bool istEltern(const EintragsNamen& items, qsizetype i) {
    // An entry is the parent entry only when it is not flagged as a folder and both its last part
    // and its full text are "..".
    return !items.istOrdner(i) && items.letzterTeil(i) == u".." && items.at(i) == u"..";
}

// Marks the entries of pane a that pane b lacks; true when there was one. The names stay views
// into the panes' lists: no copy of 100,000 names.
bool seiteVergleichen(BefehlsFenster& form, int a, int b, bool mitOrdnern) {
    // Pane b's names go into separate file and folder sets, so a name matches only an entry of the
    // same kind: a file "x" in pane a is marked when pane b has only a folder "x".
    const EintragsNamen& andere = form.pane(b).itemNames;
    QSet<QStringView> dateien, ordner;
    dateien.reserve(andere.size());
    for (qsizetype i = 0; i < andere.size(); ++i) {
        if (!istEltern(andere, i))
            (andere.istOrdner(i) ? ordner : dateien).insert(andere.letzterTeil(i));
    }
    const EintragsNamen& items = form.pane(a).itemNames;
    QList<int> anders;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (istEltern(items, i))
            continue;
        const bool istOrdner = items.istOrdner(i);
        // Without mitOrdnern, pane a's folders are never marked, though pane b's folders still
        // fill their set.
        if (istOrdner && !mitOrdnern)
            continue;
        if (!(istOrdner ? ordner : dateien).contains(items.letzterTeil(i)))
            anders.append(int(i));
    }
    // The collected indices go to markieren of pane a's window; reporting the selection change is
    // left to the caller.
    form.fenster(a)->markieren(anders);
    return !anders.isEmpty();
}

// Adds up every folder of the active pane's list in the background; each size shows as it
// comes. A new listing of the pane drops the rest.
void ordnerGroessen(BefehlsFenster& form) {
    // Only plain drive listings are measured; archives and other modes return without doing
    // anything.
    const int n = form.aktivesFenster();
    const PaneState& p = form.pane(n);
    if (p.mode != ModusNormal || p.inArchive)
        return;
    struct Ordner {
        int index;
        QString nativ;
    };
    QList<Ordner> liste;
    // Folder entries in itemNames start with ':' followed by a path that is turned into a native
    // one; entries without a native form are skipped. Each folder keeps its list index so its size
    // lands on the right row.
    for (int i = 0; i < p.itemNames.size(); ++i) {
        const QString& item = p.itemNames.at(i);
        if (!item.startsWith(u':'))
            continue;
        const Ergebnis<QString> nativ = NativerPfad(item.mid(1));
        if (nativ.ok())
            liste.append({i, nativ.wert});
    }
    // One cancel flag is shared by the thread, every queued call and OrdnerInhaltZaehlen, so
    // setting it anywhere stops the remaining counts.
    auto abbrechen = std::make_shared<std::atomic_bool>(false);
    // The window may be gone when a size comes; the guard says so, the pointer does not.
    QPointer<QMainWindow> waechter(form.hauptFenster());
    // The raw pointer is used only inside the queued calls, after the main-window guard has been
    // checked there.
    BefehlsFenster* fenster = &form;
    const QString pfad = p.path;
    const EintragsNamen items = p.itemNames; // shares the storage; compared by identity first
    // The detached thread holds its own copies of the values it captures and counts the folders
    // one after another.
    std::thread([liste, abbrechen, waechter, fenster, n, pfad, items] {
        for (const Ordner& o : liste) {
            if (*abbrechen)
                return;
            const qint64 bytes = OrdnerInhaltZaehlen(o.nativ, *abbrechen).bytes;
            // Without an application object there is nothing to queue a size to, so the thread
            // ends.
            QCoreApplication* app = QCoreApplication::instance();
            if (!app)
                return;
            // Each result is queued to the application object's thread, where the pane state is
            // read and changed.
            QMetaObject::invokeMethod(
                app,
                [waechter, fenster, n, pfad, items, o, bytes, abbrechen] {
                    // The size is dropped and further counting is cancelled when the main window
                    // is gone or the pane now shows another path or another list.
                    if (!waechter || fenster->pane(n).path != pfad ||
                        fenster->pane(n).itemNames != items) {
                        *abbrechen = true; // the pane shows something else now
                        return;
                    }
                    fenster->OrdnerGroesseSetzen(n, o.index, bytes);
                },
                Qt::QueuedConnection);
        }
    }).detach();
}

void geheZu(BefehlsFenster& form) {
    const int n = form.aktivesFenster();
    const PaneMode modus = form.pane(n).mode;
    // Only the normal and tree modes can jump; the chosen folder is shown with the method for that
    // mode, and an empty answer from the chooser means cancelled.
    if (modus != ModusNormal && modus != ModusBaum)
        return;
    const QString ziel =
        OrdnerWaehlen(QStringLiteral("Wählen Sie den Ordner aus, zu dem gesprungen werden soll."),
                      form.hauptFenster(), form.pane(n).path);
    if (ziel.isEmpty())
        return;
    if (modus == ModusNormal)
        form.OrdnerAnzeigen(n, ziel);
    else
        form.OrdnerWechselnBaum(n, ziel);
}

// Disk copy, check and format go to the desktop's disk tool for the active pane's block device;
// the drive the system runs from is never formatted.
void datentraeger(BefehlsFenster& form, bool formatieren) {
    // The drive letter of the active pane's path selects the drive, which must exist and have a
    // device under /dev/.
    const QString pfad = form.pane(form.aktivesFenster()).path;
    const Ergebnis<Laufwerk> lw = LaufwerkSuchen(PfadLaufwerk(pfad));
    if (!lw.ok() || !lw.wert.geraet.startsWith(QLatin1String("/dev/"))) {
        nachricht(form,
                  QStringLiteral("Laufwerk %1: ist kein Datenträger mit einem Blockgerät.")
                      .arg(PfadLaufwerk(pfad)),
                  QStringLiteral("Parvane"), MeldungSymbol::Ausruf);
        return;
    }
    // Not only the drive "/": any drive on the file system the system runs from.
    struct stat laufwerk, system;
    // The drive counts as the system's when its folder and "/" share a device number; if either
    // stat fails, it does not count as the system's.
    const bool systemGeraet = stat(NativBytes(lw.wert.ordner).constData(), &laufwerk) == 0 &&
                              stat("/", &system) == 0 && laufwerk.st_dev == system.st_dev;
    // Only formatting is refused on the system device; copying and checking still start the tool.
    if (formatieren && systemGeraet) {
        nachricht(form,
                  QStringLiteral("Das Laufwerk, auf dem das System liegt, kann nicht formatiert "
                                 "werden."),
                  QStringLiteral("Parvane"), MeldungSymbol::Ausruf);
        return;
    }
    // The block device is always passed; formatting adds one more option.
    QStringList argumente{QStringLiteral("--block-device"), lw.wert.geraet};
    if (formatieren)
        argumente.append(QStringLiteral("--format-device"));
    ProgrammStarten(QStringLiteral("gnome-disks"), argumente, QDir::homePath());
}

// "Fa&voriten", "&Startmenü" and "Desk&top" stand after "&Ansicht" and open their pop-up under
// their title instead of a menu.
void spezialMenuesAnlegen(BefehlsFenster& form) {
    QMenuBar* leiste = form.hauptFenster()->menuBar();
    // The three titles are inserted before the archive menu's title, or at the end of the bar when
    // that menu is not found.
    auto* archiv = form.hauptFenster()->findChild<QMenu*>(QStringLiteral("MenueArchiv"));
    const std::pair<const char*, SpezialArt> titel[] = {{"Fa&voriten", SpezialArt::Favoriten},
                                                        {"&Startmenü", SpezialArt::Startmenue},
                                                        {"Desk&top", SpezialArt::Desktop}};
    for (const auto& [text, art] : titel) {
        auto* aktion = new QAction(QString::fromUtf8(text), leiste);
        aktion->setObjectName(QStringLiteral("Spezial%1").arg(int(art)));
        leiste->insertAction(archiv ? archiv->menuAction() : nullptr, aktion);
        // Each click creates a new pop-up parented to the main window and places it at the bottom
        // left of the title, in screen coordinates. form is captured by reference, so the
        // BefehlsFenster must outlive the menu bar's actions.
        QObject::connect(aktion, &QAction::triggered, leiste, [leiste, aktion, art, &form] {
            auto* popup = new SpezialOrdner(art, form.hauptFenster());
            QObject::connect(popup, &SpezialOrdner::ordnerZeigen, form.hauptFenster(),
                             [&form](const QString& ordner) {
                                 // Folders from the pop-up are converted into the program's path
                                 // form; any that cannot be converted are ignored.
                                 const Ergebnis<QString> pfad = WindowsPfad(ordner);
                                 if (pfad.ok())
                                     form.OrdnerAnzeigen(form.aktivesFenster(), pfad.wert);
                             });
            popup->move(leiste->mapToGlobal(leiste->actionGeometry(aktion).bottomLeft()));
            popup->show();
            popup->liste()->setFocus();
        });
    }
}

// A share connected under a new letter: the drive tabs learn it and the active pane shows it.
void netzlaufwerkVerbinden(BefehlsFenster& form) {
    NetzlaufwerkVerbinden dialog(form.hauptFenster());
    if (ModalZeigen(dialog) != QDialog::Accepted)
        return;
    // The drive tabs are rebuilt first so the new letter exists before the pane moves.
    form.LaufwerkTabEinstellen();
    const Ergebnis<QString> pfad = WindowsPfad(dialog.verbundenerOrdner());
    // When the connected folder maps to a path on the chosen letter, that folder opens; otherwise
    // the pane only switches to the letter.
    if (pfad.ok() && PfadLaufwerk(pfad.wert) == dialog.verbundenerBuchstabe())
        form.OrdnerAnzeigen(form.aktivesFenster(), pfad.wert);
    else
        form.LaufwerkWechseln(QString(dialog.verbundenerBuchstabe()), form.aktivesFenster());
}

// Panes on a drive that has gone go to C:.
void netzlaufwerkTrennen(BefehlsFenster& form) {
    const QList<NetzLaufwerk> laufwerke = NetzLaufwerke();
    // With no network drives there is only a notice and no dialog.
    if (laufwerke.isEmpty()) {
        nachricht(form, QStringLiteral("Es sind keine Netzlaufwerke verbunden."),
                  QStringLiteral("Netzlaufwerk trennen"), MeldungSymbol::Information);
        return;
    }
    NetzlaufwerkTrennen dialog(laufwerke, form.hauptFenster());
    if (ModalZeigen(dialog) != QDialog::Accepted)
        return;
    form.LaufwerkTabEinstellen();
    // Both panes are checked; a pane in normal or tree mode whose drive is no longer ready is
    // moved to drive "c".
    for (int n = 1; n <= 2; ++n) {
        const PaneState& p = form.pane(n);
        if ((p.mode == ModusNormal || p.mode == ModusBaum) && !LaufwerkBereit(PfadLaufwerk(p.path)))
            form.LaufwerkWechseln(QStringLiteral("c"), n);
    }
}

} // namespace

bool ProgrammStarten(const QString& programm, const QStringList& argumente,
                     const QString& arbeitsordner) {
    // With a hook set, its answer is the result and no process starts.
    if (Haken())
        return Haken()(programm, argumente, arbeitsordner);
    return ProzessStarten(programm, argumente, 32, false, arbeitsordner).ok();
}

void ProgrammStartHakenSetzen(ProgrammStartHaken haken) {
    // An empty function switches back to real program starts.
    Haken() = std::move(haken);
}

bool FensterVergleichen(BefehlsFenster& form) {
    // Folders take part only when the setting is exactly 1.
    const bool mitOrdnern = AllgemeinLesen(QStringLiteral("OrdnerMarkieren")) == 1;
    // Each side is marked against the other, so each pane shows what the other one lacks.
    const bool links = seiteVergleichen(form, 1, 2, mitOrdnern);
    const bool rechts = seiteVergleichen(form, 2, 1, mitOrdnern);
    // Both panes are told that their selection changed, and only after both are marked.
    form.AuswahlGeaendert(1);
    form.AuswahlGeaendert(2);
    if (links || rechts)
        return true;
    nachricht(form, QStringLiteral("Die beiden Fenster sind identisch."), QStringLiteral("Parvane"),
              MeldungSymbol::Information);
    return false;
}

void MenueBefehleAnbinden(BefehlsFenster& form) {
    // Pairs a menu action with the command it runs and with whether that command opens a window
    // that keeps the keyboard.
    struct Bindung {
        MenueAktion aktion;
        std::function<void(BefehlsFenster&)> befehl;
        // A window that stays open beside the main window keeps the keyboard.
        bool eigenesFenster = false;
    };
    const Bindung bindungen[] = {
        {MenueAktion::BefehleSysteminformation, systemInformation},
        {MenueAktion::BefehleEingabeaufforderung, terminal},
        {MenueAktion::BefehleFensterVergleichen, [](BefehlsFenster& f) { FensterVergleichen(f); }},
        {MenueAktion::OrdnerBenutzermenue,
         [](BefehlsFenster& f) {
             BenutzerMenue menue(f.hauptFenster(), paneOrdner(f));
             ModalZeigen(menue);
         }},
        {MenueAktion::OrdnerGroessenErmitteln, ordnerGroessen},
        {MenueAktion::OrdnerGeheZu, geheZu},
        {MenueAktion::HilfeThemen, [](BefehlsFenster& f) { HilfeZeigen(f); }, true},
        {MenueAktion::BefehleAusfuehren,
         [](BefehlsFenster& f) {
             AusfuehrenDialog dialog(f.hauptFenster(), paneOrdner(f));
             ModalZeigen(dialog);
         }},
        {MenueAktion::NetzlaufwerkVerbinden, netzlaufwerkVerbinden},
        {MenueAktion::NetzlaufwerkTrennen, netzlaufwerkTrennen},
        {MenueAktion::DatentraegerBenennen,
         [](BefehlsFenster& f) {
             const QString pfad = f.pane(f.aktivesFenster()).path;
             // Only a path whose second character is ':' yields a drive letter; otherwise the
             // dialog gets an empty string.
             DatentraegerBenennen dialog(pfad.mid(1, 1) == u":" ? pfad.left(1) : QString(),
                                         f.hauptFenster());
             ModalZeigen(dialog);
         }},
    };
    // The disk commands exist only where the disk tool is installed (tests bring their seam).
    QList<Bindung> alle(std::begin(bindungen), std::end(bindungen));
    // A set hook counts as an installed tool, so tests get the disk commands without the program
    // being present.
    if (Haken() || !QStandardPaths::findExecutable(QStringLiteral("gnome-disks")).isEmpty()) {
        alle.append(
            {MenueAktion::DatentraegerKopieren, [](BefehlsFenster& f) { datentraeger(f, false); }});
        alle.append({MenueAktion::DatentraegerFormatieren,
                     [](BefehlsFenster& f) { datentraeger(f, true); }});
        alle.append(
            {MenueAktion::DatentraegerPruefen, [](BefehlsFenster& f) { datentraeger(f, false); }});
    }
    // Actions the window does not have are skipped; each one found gets the "befehl" property.
    for (const Bindung& b : alle) {
        QAction* aktion = form.aktion(b.aktion);
        if (!aktion)
            continue;
        aktion->setProperty("befehl", true);
        // The handler copies the binding and holds form by reference.
        QObject::connect(aktion, &QAction::triggered, form.hauptFenster(), [&form, b] {
            // The others end in the main window: the keyboard goes back to the active pane.
            std::optional<FokusNachBefehl> fokus;
            // The focus guard is created before the command runs and destroyed after it returns;
            // the help window is the only command that skips it.
            if (!b.eigenesFenster)
                fokus.emplace(form);
            b.befehl(form);
        });
    }
    // The remaining menus are bound after the commands, and menu enabling for the active pane runs
    // last.
    OrdnerListenAnbinden(form);
    spezialMenuesAnlegen(form);
    VerknuepfungenAnbinden(form);
    form.MenuesAktivieren(form.aktivesFenster());
}
