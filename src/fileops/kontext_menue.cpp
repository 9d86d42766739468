/*
 * Builds one context menu for both panes and the tree, then adapts which entries are visible and
 * enabled to the item and the pane mode before each showing. anlegen creates the fixed entries,
 * keeps them in m_k by position (referred to as K(k)), and adds the verb entries at the top, a
 * folder list and "Aus Fenster entfernen". erstellen clears the last state through zuruecksetzen
 * and applies rules based on the active pane. It then reads the item's verbs through verbenSetzen
 * and applies rules based on the item's own pane through modusRegeln, which also copies the
 * enabled state of the main window's commands. verbAusfuehren relies on m_item and m_pane, which
 * only erstellen sets. KontextMenueAnbinden connects the menu to both panes' requests, to the tree
 * and to the menu keys.
 */
#include "fileops/kontext_menue.h"

#include "common/bild_laden.h"
#include "common/registry.h"
#include "common/registryfunktionen.h"
#include "fileops/datei_befehle.h"
#include "fileops/konvertieren_dialog.h"
#include "fileops/ordner_liste.h"
#include "panes/befehls_fenster.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "platform/pfade.h"
#include "tools/datei_benutzen.h"
#include "tools/verben.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace {

// The entries that run a command of the main window's "Datei" menu: K(k) -> command.
constexpr std::pair<int, MenueAktion> dateiBefehle[] = {
    {9, MenueAktion::DateiAnsehen},       {10, MenueAktion::DateiBearbeiten},
    {12, MenueAktion::DateiKomprimieren}, {13, MenueAktion::DateiDekomprimieren},
    {15, MenueAktion::DateiKopieren},     {16, MenueAktion::DateiUmbenennenVerschieben},
    {17, MenueAktion::DateiLoeschen},     {19, MenueAktion::DateiEigenschaften}};

// The entries of the "Neu" submenu, as in the main window's: entry -> command (the others are
// separators).
constexpr std::pair<int, MenueAktion> neuBefehle[] = {
    {0, MenueAktion::NeuDatei},        {1, MenueAktion::NeuOrdner},
    {3, MenueAktion::NeuVerknuepfung}, {4, MenueAktion::NeuZeichenfolge},
    {5, MenueAktion::NeuBinaerwert},   {6, MenueAktion::NeuDwordWert},
    {8, MenueAktion::NeuSchluessel}};

// A file the conversion takes as its source: a picture by its extension or, on the disk, by its
// content (a member of an archive is not on the disk yet).
bool istBild(const QString& item, bool imArchiv) {
    // The extension is checked first; the content is read only for items on disk. Folder items
    // (':' prefix) and paths with no native form are not pictures.
    if (IstBildEndung(DateiErweiterung(item)))
        return true;
    if (imArchiv || item.startsWith(u':'))
        return false;
    const Ergebnis<QString> nativ = NativerPfad(item);
    return nativ.ok() && IstBildInhalt(nativ.wert);
}

// Keys that ask for the context menu of the current item.
class MenueTasten : public QObject {
public:
    // The list becomes the filter's QObject parent, so the filter is deleted together with the
    // list.
    MenueTasten(KontextMenue& menue, FensterListe& liste, int n)
        : QObject(&liste), m_menue(menue), m_liste(liste), m_n(n) {}

protected:
    // Only the Menu key, or F10 with exactly Shift held, counts. Ctrl+Shift+F10 does not match.
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::KeyPress)
            return false;
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        const bool menueTaste =
            taste->key() == Qt::Key_Menu ||
            (taste->key() == Qt::Key_F10 && taste->modifiers() == Qt::ShiftModifier);
        if (!menueTaste)
            return false;
        QAbstractItemView* ansicht = m_liste.ansicht();
        const QModelIndex aktuell = ansicht->currentIndex();
        // The menu opens at the centre of the current item. With no current item it opens at the
        // viewport's top-left corner, and the point is then mapped to screen coordinates.
        const QPoint mitte =
            aktuell.isValid() ? ansicht->visualRect(aktuell).center() : QPoint(0, 0);
        m_menue.zeigen(m_n, ansicht->viewport()->mapToGlobal(mitte));
        // Returning true consumes the key, so the view never sees it.
        return true;
    }

private:
    KontextMenue& m_menue;
    FensterListe& m_liste;
    // m_n is the pane number passed on to zeigen.
    int m_n;
};

} // namespace

// The object and the QMenu are both children of the main window, which owns them.
KontextMenue::KontextMenue(BefehlsFenster& form)
    : QObject(form.hauptFenster()), m_form(form), m_menue(new QMenu(form.hauptFenster())) {
    m_menue->setObjectName(QStringLiteral("MenueKontext"));
    anlegen();
}

KontextMenue::~KontextMenue() = default;

QString KontextMenue::verbVon(const QAction* eintrag) {
    // The verb is kept as a dynamic "verb" property on the action. A null action or a missing
    // property gives an empty string.
    return eintrag ? eintrag->property("verb").toString() : QString();
}

void KontextMenue::anlegen() {
    QAction* offen = m_menue->addAction(QStringLiteral("&Öffnen"));
    // The verb is read when the entry is clicked, so entry 0 follows whatever verbenSetzen last
    // stored in it.
    connect(offen, &QAction::triggered, this, [this, offen] { verbAusfuehren(verbVon(offen)); });
    m_verben = {offen};
    m_ordnerTrenner = m_menue->addSeparator();
    m_ordnerListe = m_menue->addMenu(new QMenu(QStringLiteral("&Ordnerliste"), m_menue));
    m_ausFensterTrenner = m_menue->addSeparator();
    m_ausFenster = m_menue->addAction(QStringLiteral("Aus Fenster entfernen"));
    // These four start hidden; erstellen and modusRegeln show them depending on the mode.
    for (QAction* a : {m_ordnerTrenner, m_ordnerListe, m_ausFensterTrenner, m_ausFenster})
        a->setVisible(false);
    connect(m_ausFenster, &QAction::triggered, this, [this] { m_form.AusFensterEntfernen(); });

    // unter appends the submenu's own action to m_k and returns the submenu's entries, turning
    // each "-" into a separator. Positions in the returned list therefore match positions in the
    // list of texts, which neuBefehle relies on.
    const auto unter = [this](const QString& text, const QStringList& eintraege) {
        auto* menue = new QMenu(text, m_menue);
        QList<QAction*> liste;
        for (const QString& e : eintraege)
            liste.append(e == u"-" ? menue->addSeparator() : menue->addAction(e));
        m_k.append(m_menue->addMenu(menue));
        return liste;
    };
    m_k.append(m_menue->addSeparator()); // K(0), never shown
    m_k.constFirst()->setVisible(false);
    const QList<QAction*> listen =
        unter(QStringLiteral("In Fenster legen"),
              {QStringLiteral("Liste &1"), QStringLiteral("Liste &2"), QStringLiteral("Liste &3"),
               QStringLiteral("Liste &4"), QStringLiteral("Liste &5")});
    // The entries "Liste &1" to "Liste &5" pass the numbers 1 to 5.
    for (int i = 0; i < listen.size(); ++i)
        connect(listen.at(i), &QAction::triggered, this,
                [this, i] { m_form.InFensterLegen(i + 1); });
    m_k.append(m_menue->addSeparator());
    m_ansicht = unter(QStringLiteral("&Ansicht"),
                      {QStringLiteral("&Grosse Symbole"), QStringLiteral("&Kleine Symbole"),
                       QStringLiteral("&Liste"), QStringLiteral("&Details")});
    // The view entries pass i + 2, so "Grosse Symbole" sends 2 and "Details" sends 5.
    for (int i = 0; i < m_ansicht.size(); ++i) {
        m_ansicht.at(i)->setCheckable(true);
        connect(m_ansicht.at(i), &QAction::triggered, this,
                [this, i] { m_form.MenueAnsichtKlick(i + 2); });
    }
    m_k.append(m_menue->addSeparator());
    m_neu = unter(QStringLiteral("&Neu"),
                  {QStringLiteral("&Datei..."), QStringLiteral("&Ordner..."), QStringLiteral("-"),
                   QStringLiteral("&Verknüpfung..."), QStringLiteral("&Zeichenfolge"),
                   QStringLiteral("&Binärwert"), QStringLiteral("D&Word-Wert"), QStringLiteral("-"),
                   QStringLiteral("&Schlüssel")});
    // The structured binding is copied into neu because C++17 lambdas cannot capture structured
    // bindings. The main window's action is looked up again on every click and is triggered only
    // if it exists and is enabled.
    for (const auto& [i, befehl] : neuBefehle) {
        const MenueAktion neu = befehl;
        connect(m_neu.at(i), &QAction::triggered, this, [this, neu] {
            if (QAction* a = m_form.aktion(neu); a && a->isEnabled())
                a->trigger();
        });
    }
    m_k.append(m_menue->addSeparator());
    m_konvertieren = unter(QStringLiteral("Konvertieren &nach"),
                           {QStringLiteral("&JPEG"), QStringLiteral("&BMP")});
    for (int i = 0; i < m_konvertieren.size(); ++i)
        connect(m_konvertieren.at(i), &QAction::triggered, this,
                [this, i] { MenueKontextIndex4Klick(m_form, m_item, i); });
    const QStringList rest{QStringLiteral("-"),
                           QStringLiteral("A&nsehen"),
                           QStringLiteral("&Bearbeiten"),
                           QStringLiteral("-"),
                           QStringLiteral("Kom&primieren"),
                           QStringLiteral("&Dekomprimieren"),
                           QStringLiteral("-"),
                           QStringLiteral("&Kopieren"),
                           QStringLiteral("&Umbenennen/Verschieben"),
                           QStringLiteral("Löschen"),
                           QStringLiteral("-"),
                           QStringLiteral("&Eigenschaften")};
    // With these entries m_k runs as follows: 0 separator, 1 In Fenster legen, 2 separator, 3
    // Ansicht, 4 separator, 5 Neu, 6 separator, 7 Konvertieren, 8 separator, 9 Ansehen, 10
    // Bearbeiten, 11 separator, 12 Komprimieren, 13 Dekomprimieren, 14 separator, 15 Kopieren, 16
    // Umbenennen/Verschieben, 17 Löschen, 18 separator, 19 Eigenschaften. Inserting or reordering
    // entries shifts every K number used here and in erstellen and modusRegeln.
    for (const QString& text : rest)
        m_k.append(text == u"-" ? m_menue->addSeparator() : m_menue->addAction(text));
    for (const auto& [k, befehl] : dateiBefehle) {
        const MenueAktion datei = befehl;
        connect(m_k.at(k), &QAction::triggered, this, [this, datei] {
            if (QAction* a = m_form.aktion(datei); a && a->isEnabled())
                a->trigger();
        });
    }
}

void KontextMenue::zuruecksetzen() {
    // K(0) is skipped and stays hidden. Separators are only made visible, because enabling them
    // has no effect.
    for (int k = 1; k < m_k.size(); ++k) {
        m_k.at(k)->setVisible(true);
        if (!m_k.at(k)->isSeparator())
            m_k.at(k)->setEnabled(true);
    }
    m_ausFensterTrenner->setVisible(true);
    // The "Neu" entries become visible again but keep their enabled state; modusRegeln sets that
    // state each time.
    for (QAction* a : std::as_const(m_neu))
        a->setVisible(true);
    // The verb entries of the last build go; entry 0 stays.
    while (m_verben.size() > 1) {
        QAction* a = m_verben.takeLast();
        m_menue->removeAction(a);
        delete a;
    }
}

// m_pane is kept for verbAusfuehren. The order matters: reset, rules based on the active pane,
// verbs, storing the item, then rules based on the item's pane, which can only hide more entries
// and switch more off.
void KontextMenue::erstellen(const QString& item, int n) {
    m_pane = n;
    const PaneState& aktiv = m_form.pane(m_form.aktivesFenster());
    const bool ordner = item.startsWith(u':');
    zuruecksetzen();

    // In registry mode only the registry entries of "Neu" (Zeichenfolge to Schlüssel) remain, and
    // no verbs are read.
    if (aktiv.mode == ModusRegistry) {
        for (int i = 0; i <= 3; ++i)
            m_neu.at(i)->setVisible(false);
        m_verbAnzahl = 0;
    } else {
        // Outside the registry, the registry entries from Zeichenfolge to Schlüssel are hidden,
        // leaving Datei, Ordner and Verknüpfung.
        for (int i = 4; i <= 8; ++i)
            m_neu.at(i)->setVisible(false);
        m_ausFenster->setVisible(false);
        const bool bild = istBild(item, m_form.pane(n).inArchive);
        // K(6) and K(7) are the separator and the "Konvertieren nach" submenu, shown only for
        // pictures.
        m_k.at(6)->setVisible(bild);
        m_k.at(7)->setVisible(bild);
        // Members of an archive are converted once they are unpacked.
        for (QAction* a : std::as_const(m_konvertieren))
            a->setEnabled(!m_form.pane(n).inArchive);
        for (QAction* a : std::as_const(m_ansicht))
            a->setChecked(false);
        if (aktiv.mode == ModusNormal || aktiv.mode == ModusErgebnisse) {
            if (aktiv.mode == ModusNormal) {
                m_ordnerTrenner->setVisible(true);
                m_ordnerListe->setVisible(true);
            }
            if (aktiv.inArchive) {
                // In an archive, "In Fenster legen", "Neu", "Konvertieren" and their separators
                // are hidden, and "Komprimieren" is switched off.
                m_k.at(1)->setVisible(false);
                for (int k = 4; k <= 7; ++k)
                    m_k.at(k)->setVisible(false);
                m_ausFensterTrenner->setVisible(false);
                m_k.at(12)->setEnabled(false);
            } else if (ordner) {
                // A folder cannot be unpacked, so "Dekomprimieren" is switched off.
                m_k.at(13)->setEnabled(false);
            }
            // stil() is used as an index into the four view entries, so a value outside 0 to 3
            // leaves none of them checked.
            if (const FensterListe* liste = m_form.fenster(m_form.aktivesFenster());
                liste && liste->stil() >= 0 && liste->stil() < m_ansicht.size())
                m_ansicht.at(liste->stil())->setChecked(true);
        } else if (aktiv.mode == ModusBaum) {
            // The tree hides "Ansicht" and "Konvertieren" with their separators.
            for (int k : {2, 3, 6, 7})
                m_k.at(k)->setVisible(false);
            m_k.at(13)->setEnabled(false);
        }
        if (ordner)
            for (int k : {8, 9, 10})
                m_k.at(k)->setVisible(false);
        verbenSetzen(item, n);
    }
    m_item = item;
    modusRegeln(n);
}

void KontextMenue::verbenSetzen(const QString& item, int n) {
    const PaneState& p = m_form.pane(n);
    const bool ordner = item.startsWith(u':');
    // The ':' prefix marking a folder is removed before the path is used.
    const QString pfad = ordner ? item.mid(1) : item;
    if (ordner && p.inArchive) {
        // A folder inside an archive gets a plain "Öffnen" with no verb, which verbAusfuehren
        // treats as opening it in the pane.
        m_verben.constFirst()->setText(QStringLiteral("Öffnen"));
        m_verben.constFirst()->setProperty("verb", QString());
        m_verbAnzahl = -1;
        return;
    }
    // Members are named by their path in the archive; their type goes by the name alone.
    QString nativ = pfad;
    if (!p.inArchive) {
        const Ergebnis<QString> n2 = NativerPfad(pfad);
        // If the native form cannot be found, the path is used as given.
        nativ = n2.ok() ? n2.wert : pfad;
    }
    const QList<VerbEintrag> verben = VerbenLesen(nativ, ordner);
    for (int i = 0; i < verben.size(); ++i) {
        // The first verb reuses the fixed entry 0; each further verb becomes a new action inserted
        // before m_ordnerTrenner, so all verbs stay together at the top.
        QAction* eintrag = m_verben.constFirst();
        if (i > 0) {
            eintrag = new QAction(verben.at(i).text, m_menue);
            m_menue->insertAction(m_ordnerTrenner, eintrag);
            connect(eintrag, &QAction::triggered, this,
                    [this, eintrag] { verbAusfuehren(verbVon(eintrag)); });
            m_verben.append(eintrag);
        }
        eintrag->setText(verben.at(i).text);
        eintrag->setProperty("verb", verben.at(i).verb);
    }
    // m_verbAnzahl counts the extra entries, so three verbs give 2 and no verbs give -1.
    m_verbAnzahl = int(verben.size()) - 1;
}

void KontextMenue::modusRegeln(int n) {
    const PaneState& p = m_form.pane(n);
    const PaneState& aktiv = m_form.pane(m_form.aktivesFenster());
    const auto verstecken = [this](std::initializer_list<int> ks) {
        for (int k : ks)
            m_k.at(k)->setVisible(false);
    };
    // These rules follow the item's own pane, which in erstellen may differ from the active pane.
    if (p.inArchive) {
        m_ausFensterTrenner->setVisible(false);
        // In an archive, "In Fenster legen", the separator above "Neu" and "Bearbeiten" are
        // hidden.
        verstecken({1, 4, 10});
    } else if (p.mode == ModusBaum) {
        verstecken({2, 3, 7});
        m_ordnerTrenner->setVisible(false);
        m_ordnerListe->setVisible(false);
    } else if (p.mode == ModusErgebnisse) {
        // For search results, "In Fenster legen", "Neu" with its separator and the separator
        // before "Komprimieren" are hidden, and "Aus Fenster entfernen" is shown instead.
        verstecken({1, 4, 5, 11});
        m_ordnerTrenner->setVisible(false);
        m_ordnerListe->setVisible(false);
        m_ausFenster->setVisible(true);
    } else if (aktiv.mode == ModusRegistry) {
        // In the registry only "Neu" and the entries from K(14) onwards stay; "Eigenschaften" is
        // switched off.
        verstecken({1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13});
        m_ausFenster->setVisible(false);
        m_ordnerTrenner->setVisible(false);
        m_ordnerListe->setVisible(false);
        m_k.at(19)->setEnabled(false);
        // When registryHive equals quint32(-1), "Neu", "Kopieren", "Umbenennen/Verschieben" and
        // "Löschen" are switched off as well.
        if (aktiv.registryHive == quint32(-1))
            for (int k : {5, 15, 16, 17})
                m_k.at(k)->setEnabled(false);
    }
    // A command that is off in the main window (not possible here, or not built yet) is off
    // here too.
    for (const auto& [k, befehl] : dateiBefehle) {
        const QAction* ziel = m_form.aktion(befehl);
        if (!ziel || !ziel->isEnabled())
            m_k.at(k)->setEnabled(false);
    }
    for (const auto& [i, befehl] : neuBefehle) {
        const QAction* ziel = m_form.aktion(befehl);
        // "Neu" entries are set in both directions here because zuruecksetzen does not enable them
        // again.
        m_neu.at(i)->setEnabled(ziel && ziel->isEnabled());
    }
    // The folder list submenu is refilled from the form on every build.
    OrdnerListeLesen(*m_ordnerListe->menu(), m_form);
}

void KontextMenue::verbAusfuehren(const QString& verb) {
    // The pane and item are the ones stored by the last erstellen, not the current state of the
    // panes.
    const int n = m_pane;
    const PaneState& p = m_form.pane(n);
    const bool ordner = m_item.startsWith(u':');
    // A folder's "Öffnen" shows it in the pane, as Enter does; so do folders inside archives and
    // registry items.
    if ((ordner && (verb.isEmpty() || verb == u"open")) || p.mode == ModusRegistry ||
        (ordner && p.inArchive)) {
        m_form.FensterDblClick(n);
        return;
    }
    // Otherwise ItemNutzung turns the item and verb into a file to use. Nothing happens when it
    // returns no file.
    const DateiNutzung nutzung = ItemNutzung(m_form, n, int(p.itemNames.indexOf(m_item)), m_item,
                                             DateiAktion::Oeffnen, verb);
    if (!nutzung.datei.isEmpty())
        DateiBenutzen(nutzung, m_form.hauptFenster());
}

void KontextMenue::zeigen(int n, const QPoint& pos) {
    const FensterListe* liste = m_form.fenster(n);
    if (!liste)
        return;
    // value() gives an empty string for an index outside the list, so a pane with no current entry
    // shows no menu. The ".." parent entry gets none either.
    const QString item = m_form.pane(n).itemNames.value(liste->aktuellerEintrag());
    if (item.isEmpty() || item == u"..")
        return;
    erstellen(item, n);
    m_menue->popup(pos);
}

KontextMenue& KontextMenueAnbinden(BefehlsFenster& form) {
    auto* menue = new KontextMenue(form);
    // The tree passes its own item and position straight to erstellen, so the empty and ".."
    // checks in zeigen do not apply to it.
    form.beiBaumKontextMenue(menue, [menue](int n, const QString& item, const QPoint& pos) {
        menue->erstellen(item, n);
        menue->menue()->popup(pos);
    });
    // Panes 1 and 2 each get the mouse request and the key filter.
    for (int n = 1; n <= 2; ++n) {
        FensterListe* liste = form.fenster(n);
        QObject::connect(liste, &FensterListe::kontextMenueAngefordert, menue,
                         [menue, n](const QPoint& pos) { menue->zeigen(n, pos); });
        // Both views of the list (icons and details) take the keys.
        auto* tasten = new MenueTasten(*menue, *liste, n);
        // One filter object serves every item view that exists under the list when this runs.
        for (QAbstractItemView* ansicht : liste->findChildren<QAbstractItemView*>())
            ansicht->installEventFilter(tasten);
    }
    return *menue;
}
