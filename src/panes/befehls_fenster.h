#pragma once

#include "panes/menue_aktion.h"
#include "panes/pane_state.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

class FensterListe;
class QAction;
class QObject;
class QPoint;
class QTabBar;
struct OffenesArchiv;

// What the file manager's commands see of its main window: the two panes and their state, what
// a command asks the panes to do once it is done, the menu commands by name and the window as
// the owner of dialogs. The commands take this, not the window's class, so that they depend on
// the few things they use; the main window implements it.
//
// Panes are numbered 1 (left) and 2 (right).
class BefehlsFenster {
public:
    virtual ~BefehlsFenster() = default;

    // --- the panes -------------------------------------------------------------------------
    // The pane that menu and keyboard commands act on, and setting it (no focus change).
    virtual int aktivesFenster() const = 0;
    virtual void setzeAktivesFenster(int n) = 0;
    virtual PaneState& pane(int n) = 0;
    virtual const PaneState& pane(int n) const = 0;
    // The list control of pane n.
    virtual FensterListe* fenster(int n) const = 0;
    // The drive tab strip of pane n (one tab per drive, property "schluessel" its letter).
    virtual QTabBar* laufwerkTab(int n) const = 0;
    // The archive the archive pane shows (one pane at a time shows an archive).
    virtual OffenesArchiv& offenesArchiv() = 0;
    virtual const OffenesArchiv& offenesArchiv() const = 0;
    // "Suchen" while an operation runs on rows of the search window, else empty.
    virtual QString searchSourceMarker() const = 0;
    virtual void setzeSearchSourceMarker(const QString& text) = 0;

    // --- asking the panes ------------------------------------------------------------------
    // Refreshes the active pane, or both after an operation (ergebnisseBehalten keeps the
    // result-list panes as they are).
    virtual void FensterAktualisieren() = 0;
    virtual void BeideFensterAktualisieren(bool ergebnisseBehalten) = 0;
    // The selection of pane n changed: status line and the views that follow it.
    virtual void AuswahlGeaendert(int n) = 0;
    // Lists a folder in pane n; false (the error shown) when it could not be listed.
    virtual bool OrdnerAnzeigen(int n, const QString& pfad) = 0;
    // Moves tree pane n to a folder.
    virtual void OrdnerWechselnBaum(int n, const QString& pfad) = 0;
    // Pane n to the root of a drive; 0 or the listing's error number.
    virtual int LaufwerkWechseln(const QString& laufwerk, int n) = 0;
    // Fills both drive tab strips again (a drive came or went).
    virtual void LaufwerkTabEinstellen() = 0;
    // Switches pane n to another mode.
    virtual void NeuesFensterControl(PaneMode modus, int n) = 0;
    // Item i of pane n (a folder) has this size.
    virtual void OrdnerGroesseSetzen(int n, int i, qint64 bytes) = 0;
    // Opens pane n's current entry as a double click does.
    virtual void FensterDblClick(int n) = 0;
    // Starts in-place editing of the current entry of list pane n.
    virtual bool UmbenennenBeginnen(int n) = 0;
    // The result lists: the active pane's selection into list nummer (1..5), and the marked rows
    // out of the active result-list pane.
    virtual void InFensterLegen(int nummer) = 0;
    virtual void AusFensterEntfernen() = 0;
    // Items of the "Fenster" and "Ansicht" menus, by their number there (separators count).
    virtual void MenueFensterKlick(int item) = 0;
    virtual void MenueAnsichtKlick(int item) = 0;
    // Applies the list settings (grid, full row, hover, background) to a pane list.
    virtual void FensterStyleAendern(FensterListe& liste) = 0;
    // The first activation's steps (selection, focus, information views), and letting the next
    // activation run them again.
    virtual void FormAktivieren() = 0;
    virtual void aktivierungFreigeben(bool ohneWiederholung = false) = 0;
    // The keyboard back to the active pane's control and the window active again.
    virtual void fokusZurueckgeben() = 0;

    // --- menus and the window --------------------------------------------------------------
    // The menu item of a command.
    virtual QAction* aktion(MenueAktion aktion) const = 0;
    // Enables and ticks the menus and tool bars for pane n's mode (after binding commands).
    virtual void MenuesAktivieren(int n) = 0;
    // The main window: the owner of the commands' dialogs and message boxes.
    virtual QMainWindow* hauptFenster() const = 0;
    // The program folder, Windows-style.
    virtual QString programmOrdner() const = 0;

    // --- what the window tells ---------------------------------------------------------------
    // Each of these runs tun whenever the window tells it, for as long as empfaenger lives.
    // A drop onto a pane that the copy or move command is to carry out.
    virtual void beiAblage(QObject* empfaenger,
                           std::function<void(const QStringList& quellen, const QString& zielOrdner,
                                              Qt::DropAction aktion)>
                               tun) = 0;
    // The right button on a tree node: item is ":" + folder or the file's path.
    virtual void beiBaumKontextMenue(
        QObject* empfaenger,
        std::function<void(int n, const QString& item, const QPoint& globalPos)> tun) = 0;
    // The settings changed: whatever is built from them is built again.
    virtual void beiEinstellungen(QObject* empfaenger, std::function<void()> tun) = 0;
    // An operation on rows of the search window ended.
    virtual void beiSuchListeVeraltet(QObject* empfaenger, std::function<void()> tun) = 0;
    // A deferred command's time came (see befehlEinreihen).
    virtual void beiBefehl(QObject* empfaenger, std::function<void(const QString& befehl)> tun) = 0;
    // Tells everyone that the settings changed.
    virtual void einstellungenMelden() = 0;
    // Runs a command text later, once the folder-information scan has stopped; a later one
    // replaces an earlier one.
    virtual void befehlEinreihen(const QString& befehl) = 0;
};

// Held by a command for its whole run (dialogs, progress window, message boxes): on every way
// out, done, cancelled or ended by an error, the keyboard goes back to the active pane. Only for a
// command started from the main window; one started from another window of ours leaves it be.
class FokusNachBefehl {
public:
    explicit FokusNachBefehl(BefehlsFenster& form);
    ~FokusNachBefehl();
    FokusNachBefehl(const FokusNachBefehl&) = delete;
    FokusNachBefehl& operator=(const FokusNachBefehl&) = delete;

private:
    BefehlsFenster& m_form;
    bool m_zurueck;
};
