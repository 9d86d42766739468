// The menu bar beyond "Fenster" and "Ansicht": Datei with Neu, Befehle, Ordner, Datenträger,
// Archiv and Hilfe, numbered as the program refers to their items (separators count). Items whose
// command comes later are present and do nothing yet; an action whose command exists carries the
// property "befehl" = true, which is also what enables its HauptBar button.
#include "shell/haupt_form.h"

#include "platform/laufwerke.h"
#include "platform/pfade.h"

#include "panes/fenster_liste.h"
#include "shell/fenster_bar.h"
#include "shell/haupt_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <optional>

namespace {

// Adds the items of texte to menue; "-" is a separator, an empty text a hidden separator (an item
// number the menu definition leaves unused).
QList<QAction*> EintraegeAnlegen(QMenu* menue, const QString& name, const QStringList& texte) {
    // Each text becomes exactly one action, separators included, so the index in the returned list
    // is the item number the rest of the window uses (for the Datei menu, "&Neu" is item 2 and
    // "&Kopieren" is item 7).
    QList<QAction*> liste;
    for (int i = 0; i < texte.size(); ++i) {
        const QString& text = texte.at(i);
        // Both "-" and an empty text become a real separator action, so an unused item number
        // still takes its place in the list and keeps the numbers after it.
        QAction* a = (text == QLatin1String("-") || text.isEmpty()) ? menue->addSeparator()
                                                                    : menue->addAction(text);
        if (text.isEmpty())
            a->setVisible(false);
        // Object names follow the item number, for example name "Datei" and i = 7 give
        // "MenueDatei7".
        a->setObjectName(QStringLiteral("Menue%1%2").arg(name).arg(i));
        liste.append(a);
    }
    return liste;
}

// The command of tool-bar button nummer; button 11 ("Neuer Ordner") depends on the pane's mode
// and is not here.
std::optional<MenueAktion> HauptBarZiel(int nummer) {
    // Maps a tool-bar button number to its menu command. Numbers missing from the table (3, 7, 11,
    // 12, 15, 18) have no entry.
    static const struct {
        int nummer;
        MenueAktion aktion;
    } Ziele[] = {{1, MenueAktion::NetzlaufwerkVerbinden},
                 {2, MenueAktion::NetzlaufwerkTrennen},
                 {4, MenueAktion::DateiAnsehen},
                 {5, MenueAktion::DateiBearbeiten},
                 {6, MenueAktion::BefehleDateienSuchen},
                 {8, MenueAktion::DateiKopieren},
                 {9, MenueAktion::DateiUmbenennenVerschieben},
                 {10, MenueAktion::DateiLoeschen},
                 {13, MenueAktion::DateiKomprimieren},
                 {14, MenueAktion::DateiDekomprimieren},
                 {16, MenueAktion::DateiEigenschaften},
                 {17, MenueAktion::BefehleAusfuehren},
                 {19, MenueAktion::DateiDrucken},
                 {20, MenueAktion::HilfeInfo}};
    // Linear search over the fixed table. Any number not listed, including 11, yields
    // std::nullopt, so callers must handle the empty case.
    for (const auto& z : Ziele)
        if (z.nummer == nummer)
            return z.aktion;
    return std::nullopt;
}

} // namespace

// Fills m_dateiMenue with items 0 to 18 (separators at 1, 3, 6, 12, 15 and 18), attaches the Neu
// submenu to item 2 and binds function keys. The list is stored under "Datei" only after the keys
// are set.
void HauptForm::dateiMenueErstellen() {
    const QStringList texte = {
        QStringLiteral("Ö&ffnen"),
        QStringLiteral("-"),
        QStringLiteral("&Neu"),
        QStringLiteral("-"),
        QStringLiteral("&Ansehen"),
        QStringLiteral("&Bearbeiten"),
        QStringLiteral("-"),
        QStringLiteral("&Kopieren"),
        QStringLiteral("&Umbenennen/Verschieben"),
        QStringLiteral("&Löschen"),
        QStringLiteral("&Eigenschaften"),
        QStringLiteral("&Trennen/Zusammenführen\tStrg-F10"),
        QStringLiteral("-"),
        QStringLiteral("Kom&primieren\tAlt+F5"),
        QStringLiteral("&Dekomprimieren\tAlt+F6"),
        QStringLiteral("-"),
        QStringLiteral("Dr&ucken"),
        QStringLiteral("&Verknüpfen mit..."),
        QStringLiteral("-"),
    };
    // Kept as a local list so that the submenu and the shortcuts can be attached by index before
    // it goes into m_menues.
    QList<QAction*> datei = EintraegeAnlegen(m_dateiMenue, QStringLiteral("Datei"), texte);

    // Neu submenu items: 0 Datei, 1 Ordner, 2 separator, 3 Verknüpfung, 4 to 6 the registry
    // values, 7 separator, 8 Schlüssel. menuesFreigeben shows 0 to 3 or 4 to 8 depending on the
    // pane mode.
    auto* neu = new QMenu(m_dateiMenue);
    neu->setObjectName(QStringLiteral("MenueDateiNeu"));
    m_menues.insert(
        QStringLiteral("Neu"),
        EintraegeAnlegen(neu, QStringLiteral("Neu"),
                         {QStringLiteral("&Datei...\tShift+F7"), QStringLiteral("&Ordner..."),
                          QStringLiteral("-"), QStringLiteral("&Verknüpfung..."),
                          QStringLiteral("&Zeichenfolge"), QStringLiteral("&Binärwert"),
                          QStringLiteral("D&Word-Wert"), QStringLiteral("-"),
                          QStringLiteral("&Schlüssel\tF7")}));
    // Item 2 ("&Neu") carries a submenu, so the final loop in menuesFreigeben, which skips items
    // with a menu, never disables it.
    datei.at(2)->setMenu(neu);
    // Runs only after the Neu entries are in m_menues under "Neu".
    registryNeuAnbinden();

    // The function keys of the file commands.
    const struct {
        // Index into the local Datei list, so it counts separators.
        int item;
        // The key bound to that item.
        Qt::Key taste;
    } Tasten[] = {{4, Qt::Key_F3}, {5, Qt::Key_F4}, {7, Qt::Key_F5},
                  {8, Qt::Key_F6}, {9, Qt::Key_F8}, {10, Qt::Key_F9}};
    // The items get F3, F4, F5, F6, F8 and F9: Ansehen, Bearbeiten, Kopieren,
    // Umbenennen/Verschieben, Löschen and Eigenschaften. Their texts have no tab hint, because Qt
    // shows the bound shortcut itself.
    for (const auto& t : Tasten) {
        datei.at(t.item)->setShortcut(t.taste);
        // WindowShortcut makes the key work while any widget of the main window has focus, not
        // only while the menu is open.
        datei.at(t.item)->setShortcutContext(Qt::WindowShortcut);
    }
    // Stored only after the shortcuts are bound.
    m_menues.insert(QStringLiteral("Datei"), datei);
}

// Builds Befehle, Ordner and Datenträger to the left of "Fenster", and appends Archiv and Hilfe at
// the end of the bar. It then registers the existing Ansicht selection submenus and marks their
// first items as built commands.
void HauptForm::weitereMenuesErstellen() {
    // The Fenster menu's own action is the insertion point. Menus inserted before it keep their
    // creation order, so Befehle, Ordner and Datenträger end up left of Fenster in that order.
    QAction* vorFenster = m_fensterMenue->menuAction();
    // Creates a menu owned by the window, named "Menue" + name. It inserts the menu before davor,
    // or at the end when davor is null, and registers its item list under name in m_menues.
    const auto menue = [this](const QString& titel, const QString& name, const QStringList& texte,
                              QAction* davor) {
        auto* m = new QMenu(titel, this);
        m->setObjectName(QStringLiteral("Menue") + name);
        if (davor)
            menuBar()->insertMenu(davor, m);
        else
            menuBar()->addMenu(m);
        m_menues.insert(name, EintraegeAnlegen(m, name, texte));
        return m;
    };
    // Befehle: items 0 to 17, with separators at 2, 5, 8, 10, 12 and 14.
    menue(QStringLiteral("&Befehle"), QStringLiteral("Befehle"),
          {QStringLiteral("&Dateien suchen\tAlt-F7"), QStringLiteral("&Ausführen\tAlt-F8"),
           QStringLiteral("-"), QStringLiteral("&Systeminformation"),
           QStringLiteral("MS-DOS-&Eingabeaufforderung"), QStringLiteral("-"),
           QStringLiteral("&Fenster vergleichen\tStrg+F"),
           QStringLiteral("&Dateien vergleichen\tStrg+D"), QStringLiteral("-"),
           QStringLiteral("&Grafik konvertieren"), QStringLiteral("-"),
           QStringLiteral("&Verknüpfungen...\tStrg+V"), QStringLiteral("-"),
           QStringLiteral("&Konfiguration...\tStrg+K"), QStringLiteral("-"),
           QStringLiteral("&Mehrfach umbenennen...\tStrg+M"),
           QStringLiteral("&Prüfsummen erstellen..."), QStringLiteral("Prüfsummen p&rüfen...")},
          vorFenster);
    // Ordner: 0 Benutzermenü, 2 synchronisieren, 3 Ordnergrößen, 5 Dateiattribute, 7 Ordnerliste,
    // 9 Gehe zu; the odd items between them are separators.
    QMenu* ordner = menue(QStringLiteral("&Ordner"), QStringLiteral("Ordner"),
                          {QStringLiteral("&Benutzermenü\tF2"), QStringLiteral("-"),
                           QStringLiteral("Ordner &synchronisieren\tStrg+S"),
                           QStringLiteral("Ordnergrößen &ermitteln\tStrg+E"), QStringLiteral("-"),
                           QStringLiteral("Datei&attribute\tStrg+A"), QStringLiteral("-"),
                           QStringLiteral("&Ordnerliste"), QStringLiteral("-"),
                           QStringLiteral("&Gehe zu\tStrg+G")},
                          vorFenster);
    // The folder list and the drive tools are filled from the settings by their own commands.
    m_menues.value(QStringLiteral("Ordner")).at(7)->setMenu(new QMenu(ordner));
    // Datenträger: 0 to 3 disk commands, 5 and 6 network drives, 8 Datenträger Tools; 4 and 7 are
    // separators.
    QMenu* datentraeger =
        menue(QStringLiteral("&Datenträger"), QStringLiteral("Datentraeger"),
              {QStringLiteral("Datenträger &kopieren"), QStringLiteral("Datenträger &formatieren"),
               QStringLiteral("Datenträger &benennen"), QStringLiteral("Datenträger &prüfen"),
               QStringLiteral("-"), QStringLiteral("Netzlaufwerk &verbinden"),
               QStringLiteral("Netzlaufwerk &trennen"), QStringLiteral("-"),
               QStringLiteral("&Datenträger Tools")},
              vorFenster);
    // Item 8 gets an empty submenu. Because it has a menu(), menuesFreigeben's last loop leaves it
    // enabled.
    m_menues.value(QStringLiteral("Datentraeger")).at(8)->setMenu(new QMenu(datentraeger));
    // Passing nullptr appends the menu after all existing ones, Fenster and Ansicht included.
    menue(QStringLiteral("A&rchiv"), QStringLiteral("Archiv"),
          {QStringLiteral("&Komprimieren\tAlt-F5"), QStringLiteral("&Dekomprimieren\tAlt-F6"),
           QStringLiteral("-"), QStringLiteral("Archiv &testen"),
           QStringLiteral("Archiv &reparieren"), QStringLiteral("-"),
           QStringLiteral("&SFX erstellen"), QStringLiteral("-"), QStringLiteral("&Einstellungen")},
          nullptr);
    // The two empty texts become hidden separators at items 2 and 3, so "&Info über Parvane" stays
    // item 4, where HilfeBarZiel's HilfeInfo entry expects it.
    menue(QStringLiteral("&Hilfe"), QStringLiteral("Hilfe"),
          {QStringLiteral("&Hilfethemen"), QStringLiteral("-"), QString(), QString(),
           QStringLiteral("&Info über Parvane")},
          nullptr);

    // The selection submenus of "Ansicht".
    QMenu* auswaehlen = m_menueAnsicht.at(9)->menu();
    // Ansicht item 10 must already carry a submenu; item 9 is used the same way above.
    QMenu* aufheben = m_menueAnsicht.at(10)->menu();
    // The existing actions of the two Ansicht submenus are registered in m_menues, so
    // menuesFreigeben's setzen can switch them by name and range.
    m_menues.insert(QStringLiteral("Auswaehlen"), auswaehlen->actions());
    m_menues.insert(QStringLiteral("AuswahlAufheben"), aufheben->actions());
    // Only the first three entries of Auswählen are wired. The submenu must hold at least three
    // actions, since at() has no bounds fallback.
    for (int i = 0; i < 3; ++i) {
        QAction* a = auswaehlen->actions().at(i);
        a->setObjectName(QStringLiteral("MenueAuswaehlen%1").arg(i));
        // Marks the action as a built command, so menuesFreigeben's final loop does not disable
        // it.
        a->setProperty("befehl", true);
        // i is captured by value, so each action calls the handler with its own index (0, 1 or 2).
        connect(a, &QAction::triggered, this, [this, i] { MenueAuswaehlenKlick(i); });
    }
    // Same for the first two entries of Auswahl aufheben.
    for (int i = 0; i < 2; ++i) {
        QAction* a = aufheben->actions().at(i);
        a->setObjectName(QStringLiteral("MenueAuswahlAufheben%1").arg(i));
        a->setProperty("befehl", true);
        connect(a, &QAction::triggered, this, [this, i] { MenueAuswahlAufhebenKlick(i); });
    }
    // Beenden counts as built as well; menuesFreigeben enables it explicitly.
    m_beenden->setProperty("befehl", true);
    // Tool-bar clicks go through hauptBarKlick, which routes them to the same actions the menus
    // use.
    connect(m_hauptBar, &HauptBar::geklickt, this, &HauptForm::hauptBarKlick);
}

// Fenster, Ansicht and Sortieren keep their own lists; every other menu is looked up by name in
// m_menues. value() returns nullptr for an unknown name or an index out of range, instead of
// failing.
QAction* HauptForm::menueEintrag(const QString& menue, int item) const {
    if (menue == QLatin1String("Fenster"))
        return m_menueFenster.value(item);
    if (menue == QLatin1String("Ansicht"))
        return m_menueAnsicht.value(item);
    if (menue == QLatin1String("Sortieren"))
        return m_menueSortieren.value(item);
    return m_menues.value(menue).value(item);
}

// Translates a command into its menu name and item number and fetches the action. The result is
// nullptr wherever menueEintrag gives none.
QAction* HauptForm::aktion(MenueAktion aktion) const {
    const MenueStelle stelle = MenueAktionStelle(aktion);
    return menueEintrag(QString::fromLatin1(stelle.menue), stelle.item);
}

// A click triggers the menu action behind the button, so a button and its menu item always run the
// same code.
void HauptForm::hauptBarKlick(int nummer) {
    const std::optional<MenueAktion> befehl = HauptBarZiel(nummer);
    QAction* ziel = befehl ? aktion(*befehl) : nullptr;
    // Button 11 ignores the table: the active pane's mode picks the command, and any mode other
    // than normal or registry leaves no target.
    if (nummer == 11) {
        // "Neuer Ordner": a folder in normal mode, a key in registry mode.
        const PaneMode modus = m_pane[m_aktivesFenster].mode;
        ziel = modus == ModusNormal     ? aktion(MenueAktion::NeuOrdner)
               : modus == ModusRegistry ? aktion(MenueAktion::NeuSchluessel)
                                        : nullptr;
    }
    // Checking isEnabled means a click is dropped whenever the command is currently off, even if
    // the button state lags behind.
    if (ziel && ziel->isEnabled())
        ziel->trigger();
}

// n is 1 or 2, and 3 - n is the other pane. The order matters: first every item is switched on,
// then the mode takes some off, then drives are checked, then every unbuilt item is forced off.
// Last of all the tool bar copies the result, so it must run after the menus are settled.
void HauptForm::menuesFreigeben(int n) {
    const PaneMode modus = m_pane[n].mode;
    const PaneMode anderer = m_pane[3 - n].mode;
    // Enables or disables items von to bis inclusive. The range is clipped to the list size, so
    // "Datei" up to 19 stops at 18, and an unknown menu name yields an empty list. Separators are
    // skipped, so hidden separators stay hidden.
    const auto setzen = [this](const char* menue, int von, int bis, bool an) {
        const QList<QAction*>& liste = m_menues[QString::fromLatin1(menue)];
        for (int i = von; i <= bis && i < liste.size(); ++i)
            if (!liste.at(i)->isSeparator())
                liste.at(i)->setEnabled(an);
    };
    const auto aus = [this](std::initializer_list<MenueAktion> befehle) {
        for (MenueAktion befehl : befehle)
            aktion(befehl)->setEnabled(false);
    };
    // Everything on.
    setzen("Datei", 2, 19, true);
    // Datei items 0 and 1 (Öffnen and its separator) are left as they are; only 2 onward is
    // switched here.
    m_beenden->setEnabled(true);
    setzen("Befehle", 0, 17, true);
    setzen("Ordner", 0, 9, true);
    setzen("Datentraeger", 0, 8, true);
    setzen("Auswaehlen", 0, 2, true);
    setzen("AuswahlAufheben", 0, 1, true);
    setzen("Neu", 0, 8, true);
    setzen("Archiv", 0, 8, true);
    setzen("Hilfe", 0, 4, true);
    // Only items 6 to 9 of "Ansicht" are reset here; the style items 2 to 5 are handled by
    // MenuesEinstellen.
    setzen("Ansicht", 6, 9, true);
    // Default Neu submenu: items 0 to 3 (file, folder, separator, shortcut) visible, registry
    // items 4 to 8 hidden. Registry mode reverses this below.
    for (int i = 0; i <= 8; ++i)
        m_menues[QStringLiteral("Neu")].at(i)->setVisible(i <= 3);

    switch (modus) {
    case ModusNormal:
        // Inside an archive, commands that create or change files on disk are taken off.
        if (m_pane[n].inArchive) {
            aus({MenueAktion::DateiKomprimieren, MenueAktion::DateiVerknuepfenMit,
                 MenueAktion::NeuDatei, MenueAktion::NeuOrdner});
            // Members are no files on disk: split/join, attributes, synchronising and comparing
            // folders have nothing to act on (properties show what the archive says).
            aus({MenueAktion::DateiTrennenZusammenfuehren, MenueAktion::OrdnerSynchronisieren,
                 MenueAktion::OrdnerDateiattribute, MenueAktion::BefehleFensterVergleichen});
        }
        // Comparing windows needs both panes in normal mode.
        if (anderer != ModusNormal)
            aus({MenueAktion::BefehleFensterVergleichen});
        break;
    case ModusBaum:
        // A tree has no marked items, so both selection submenus go off as a whole.
        setzen("Auswaehlen", 0, 2, false);
        setzen("AuswahlAufheben", 0, 1, false);
        aus({MenueAktion::BefehleFensterVergleichen, MenueAktion::OrdnerGroessenErmitteln,
             MenueAktion::NeuDatei});
        break;
    case ModusErgebnisse:
        aus({MenueAktion::AuswahlAufhebenEinige, MenueAktion::AuswaehlenEinige,
             MenueAktion::BefehleFensterVergleichen, MenueAktion::NeuDatei, MenueAktion::NeuOrdner,
             MenueAktion::NeuVerknuepfung, MenueAktion::OrdnerGroessenErmitteln});
        break;
    case ModusRegistry: {
        aus({MenueAktion::AuswahlAufhebenEinige, MenueAktion::AuswaehlenEinige,
             MenueAktion::BefehleFensterVergleichen, MenueAktion::OrdnerGroessenErmitteln,
             MenueAktion::OrdnerDateiattribute});
        // Archive items 0 to 6 go off, which leaves item 8, Einstellungen, on.
        setzen("Archiv", 0, 6, false);
        aus({MenueAktion::DateiAnsehen, MenueAktion::DateiBearbeiten,
             MenueAktion::DateiEigenschaften, MenueAktion::DateiTrennenZusammenfuehren,
             MenueAktion::DateiKomprimieren, MenueAktion::DateiDekomprimieren,
             MenueAktion::DateiDrucken, MenueAktion::DateiVerknuepfenMit});
        QList<QAction*>& neu = m_menues[QStringLiteral("Neu")];
        // Registry mode shows only the value and key items (4 to 8) and hides the file items (0 to
        // 3).
        for (int i = 0; i <= 8; ++i)
            neu.at(i)->setVisible(i >= 4);
        // Any hive other than quint32(-1) counts as below the root. New values and keys can only
        // be created there, so at the list of roots all four Neu commands go off.
        const bool unterWurzel = m_pane[n].registryHive != quint32(-1);
        for (MenueAktion befehl : {MenueAktion::NeuZeichenfolge, MenueAktion::NeuBinaerwert,
                                   MenueAktion::NeuDwordWert, MenueAktion::NeuSchluessel})
            aktion(befehl)->setEnabled(unterWurzel);
        break;
    }
    default:
        break;
    }

    // Copying, formatting and checking a disk need a drive with a block device of its own.
    const bool mitLaufwerk = modus == ModusNormal || modus == ModusBaum;
    const Ergebnis<Laufwerk> laufwerk =
        mitLaufwerk ? LaufwerkSuchen(PfadLaufwerk(m_pane[n].path)) : Ergebnis<Laufwerk>();
    const bool blockGeraet =
        laufwerk.ok() && laufwerk.wert.geraet.startsWith(QLatin1String("/dev/"));
    if (!blockGeraet)
        aus({MenueAktion::DatentraegerKopieren, MenueAktion::DatentraegerFormatieren,
             MenueAktion::DatentraegerPruefen});

    // A command that is not bound to the window (not built yet) stays off, so that neither its
    // menu item nor its key seems to do something and then does nothing.
    for (const QList<QAction*>& liste : std::as_const(m_menues))
        for (QAction* a : liste)
            if (!a->isSeparator() && !a->menu() && !a->property("befehl").toBool())
                a->setEnabled(false);

    // The command tool bar follows its menu items; a button stays off while its command does not
    // exist yet.
    for (int b = 1; b <= HauptBar::Anzahl; ++b) {
        QAction* knopf = m_hauptBar->schalter(b);
        if (!knopf)
            continue;
        const std::optional<MenueAktion> befehl = HauptBarZiel(b);
        QAction* ziel = befehl ? aktion(*befehl) : nullptr;
        // Button 11 follows the pane mode: Schlüssel in registry mode, Ordner otherwise. It is
        // switched off again below for modes other than normal and registry.
        if (b == 11)
            ziel = modus == ModusRegistry ? aktion(MenueAktion::NeuSchluessel)
                                          : aktion(MenueAktion::NeuOrdner);
        // A button is on only if its target exists, is enabled after all the steps above, and is
        // marked as a built command.
        bool an = ziel && ziel->isEnabled() && ziel->property("befehl").toBool();
        // In registry mode, buttons 13, 14, 16 and 19 stay off regardless of their targets.
        if (modus == ModusRegistry && (b == 13 || b == 14 || b == 16 || b == 19))
            an = false;
        // Inside an archive, buttons 11 and 13 stay off regardless of their targets.
        if (modus == ModusNormal && m_pane[n].inArchive && (b == 11 || b == 13))
            an = false;
        if (b == 11 && modus != ModusNormal && modus != ModusRegistry)
            an = false;
        knopf->setEnabled(an);
    }
}
