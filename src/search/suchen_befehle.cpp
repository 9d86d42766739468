// The commands on the search window's rows: the row menu, F3-F9, Enter and double click, the
// hand-over of rows to the operation dialogs and the refresh after an operation.

#include "search/suchen_fenster.h"

#include "archives/archiv_eintrag.h"
#include "common/namens_anzeige.h"
#include "common/textformate.h"
#include "fileops/archiv_test_fenster.h"
#include "fileops/datei_befehle.h"
#include "fileops/entpacken_dialog.h"
#include "fileops/operation_request.h"
#include "fileops/packen_dialog.h"
#include "panes/befehls_fenster.h"
#include "panes/fenster_liste.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "search/treffer_zeilen.h"
#include "tools/datei_benutzen.h"
#include "tools/verben.h"
#include "views/ergebnis_liste.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>

#include <sys/stat.h>

namespace {

// The rows' menu items by their number; 0, 2, 4, 7, 10, 12 and 16 are separators, 1 and 3 the
// view and result-list submenus.
enum Item {
    ItemAnsehen = 5,
    ItemBearbeiten = 6,
    ItemKomprimieren = 8,
    ItemDekomprimieren = 9,
    ItemArchivTesten = 11,
    ItemKopieren = 13,
    ItemVerschieben = 14,
    ItemLoeschen = 15,
    ItemEigenschaften = 17,
};

bool IstMitglied(const QString& pfad) {
    return pfad.contains(u'|');
}

// The use of a row: a plain file as itself, a member as archive and member.
DateiNutzung Nutzung(const QString& pfad, DateiAktion aktion, const QString& verb = {}) {
    DateiNutzung n;
    n.aktion = aktion;
    n.verb = verb;
    const qsizetype strich = pfad.indexOf(u'|');
    if (strich < 0) {
        n.datei = pfad;
    } else {
        n.datei = pfad.left(strich);
        n.imArchiv = true;
        n.mitglied = pfad.mid(strich + 1);
    }
    return n;
}

bool IstArchivName(const QString& pfad) {
    const ArchivTyp typ = ArchivTypVon(pfad);
    return typ != ArchivTyp::Keiner && typ != ArchivTyp::Uue;
}

} // namespace

void SuchenFenster::befehleErstellen() {
    m_menue = new QMenu(this);
    m_menue->setObjectName(QStringLiteral("KontextMenue"));
    struct Punkt {
        int nummer;
        const char* text;
        QKeySequence taste;
    };
    const Punkt punkte[] = {
        {ItemAnsehen, "&Ansehen", QKeySequence(Qt::Key_F3)},
        {ItemBearbeiten, "&Bearbeiten", QKeySequence(Qt::Key_F4)},
        {ItemKomprimieren, "Kom&primieren", QKeySequence(Qt::ALT | Qt::Key_F5)},
        {ItemDekomprimieren, "&Dekomprimieren", QKeySequence(Qt::ALT | Qt::Key_F6)},
        {ItemArchivTesten, "Archiv &testen", {}},
        {ItemKopieren, "&Kopieren", QKeySequence(Qt::Key_F5)},
        {ItemVerschieben, "&Umbenennen/Verschieben", QKeySequence(Qt::Key_F6)},
        {ItemLoeschen, "&Löschen", QKeySequence(Qt::Key_F8)},
        {ItemEigenschaften, "&Eigenschaften", QKeySequence(Qt::Key_F9)},
    };
    for (const Punkt& p : punkte) {
        auto* a = new QAction(QString::fromUtf8(p.text), this);
        a->setObjectName(QStringLiteral("MenueKontext%1").arg(p.nummer));
        a->setShortcut(p.taste);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, n = p.nummer] { befehlAusfuehren(n); });
        addAction(a); // the keys work from anywhere in the window
    }
    // The list sees its keys before the window's shortcuts would: the command keys are taken
    // there.
    m_liste->setzeTastenHandler([this](QKeyEvent& taste) {
        const QKeySequence folge(taste.keyCombination());
        for (QAction* a : actions())
            if (!a->shortcut().isEmpty() && a->shortcut() == folge) {
                if (a->isEnabled())
                    a->trigger();
                return true;
            }
        return false;
    });
    connect(m_liste, &FensterListe::aktiviert, this, &SuchenFenster::zeileOeffnen);
    connect(m_liste, &FensterListe::kontextMenueAngefordert, this, [this](const QPoint& pos) {
        if (m_liste->anzahl() > 0)
            kontextMenueZeigen(m_liste->aktuellerEintrag(), pos);
    });
    m_form.beiSuchListeVeraltet(this, [this] { SuchenListeUpdaten(); });
}

QList<int> SuchenFenster::gewaehlteZeilen() const {
    QList<int> zeilen = m_liste->markierteEintraege();
    if (zeilen.isEmpty() && m_liste->aktuellerEintrag() >= 0)
        zeilen.append(m_liste->aktuellerEintrag());
    zeilen.removeIf([this](int i) { return i < 0 || i >= tabelle().size(); });
    return zeilen;
}

void SuchenFenster::kontextMenueZeigen(int i, const QPoint& globalPos) {
    if (i < 0 || i >= tabelle().size())
        return;
    const QString pfad = tabelle()[i].pfad;
    m_menue->clear();
    // The verbs of the row's type; a member is named by its path, so its type decides.
    const Ergebnis<QString> nativ = NativerPfad(pfad.section(u'|', 0, 0));
    const QString typPfad = IstMitglied(pfad) ? pfad.section(u'|', 1) : nativ.wert;
    for (const VerbEintrag& v : VerbenLesen(typPfad, false)) {
        QAction* a = m_menue->addAction(v.text);
        a->setData(v.verb);
        connect(a, &QAction::triggered, this, [this, verb = v.verb] { verbAusfuehren(verb); });
    }
    m_menue->addSeparator();
    QMenu* ansicht = m_menue->addMenu(QStringLiteral("&Ansicht"));
    const char* stile[] = {"&Grosse Symbole", "&Kleine Symbole", "&Liste", "&Details"};
    for (int s = 0; s < 4; ++s) {
        QAction* a = ansicht->addAction(QString::fromUtf8(stile[s]));
        a->setCheckable(true);
        a->setChecked(m_liste->stil() == s);
        connect(a, &QAction::triggered, this, [this, s] { m_liste->setzeStil(s); });
    }
    m_menue->addSeparator();
    // The chosen files (not members) go into a stored result list.
    QMenu* listen = m_menue->addMenu(QStringLiteral("In Fenster legen"));
    for (int l = 1; l <= 5; ++l)
        connect(listen->addAction(QStringLiteral("Liste &%1").arg(l)), &QAction::triggered, this,
                [this, l] { inErgebnisListe(l); });
    const auto item = [this](int n) {
        return findChild<QAction*>(QStringLiteral("MenueKontext%1").arg(n));
    };
    m_menue->addSeparator();
    m_menue->addAction(item(ItemAnsehen));
    m_menue->addAction(item(ItemBearbeiten));
    m_menue->addSeparator();
    m_menue->addAction(item(ItemKomprimieren));
    m_menue->addAction(item(ItemDekomprimieren));
    if (IstArchivName(pfad.section(u'|', -1))) {
        m_menue->addSeparator();
        m_menue->addAction(item(ItemArchivTesten));
    }
    m_menue->addSeparator();
    m_menue->addAction(item(ItemKopieren));
    m_menue->addAction(item(ItemVerschieben));
    m_menue->addAction(item(ItemLoeschen));
    m_menue->addSeparator();
    m_menue->addAction(item(ItemEigenschaften));
    if (!globalPos.isNull())
        m_menue->popup(globalPos);
}

void SuchenFenster::verbAusfuehren(const QString& verb) {
    const QList<int> zeilen = gewaehlteZeilen();
    if (zeilen.isEmpty())
        return;
    DateiBenutzen(Nutzung(tabelle()[zeilen.first()].pfad, DateiAktion::Oeffnen, verb), this);
}

void SuchenFenster::zeileOeffnen(int i) {
    if (i < 0 || i >= tabelle().size())
        return;
    // A member is unpacked into a private folder and opened from there.
    DateiBenutzen(Nutzung(tabelle()[i].pfad, DateiAktion::Oeffnen, QStringLiteral("open")), this);
}

void SuchenFenster::befehlAusfuehren(int item) {
    const QList<int> zeilen = gewaehlteZeilen();
    if (zeilen.isEmpty() || m_laeuft)
        return;
    const QString erster = tabelle()[zeilen.first()].pfad;
    const bool mitglied = IstMitglied(erster);
    QList<OperationEintrag> dateien;
    for (int i : zeilen)
        if (!IstMitglied(tabelle()[i].pfad))
            dateien.append({tabelle()[i].pfad, tabelle()[i].groesse});
    // The commands take the rows as their list; the marker says the list comes from here.
    const auto uebergeben = [this] {
        m_form.setzeSearchSourceMarker(QString::fromUtf16(SearchSourceMarker));
    };
    switch (item) {
    case ItemAnsehen:
    case ItemBearbeiten:
        if (mitglied)
            DateiBenutzen(Nutzung(erster, DateiAktion::Oeffnen, QStringLiteral("open")), this);
        else
            DateiBenutzen(Nutzung(erster, item == ItemAnsehen ? DateiAktion::Ansehen
                                                              : DateiAktion::Bearbeiten),
                          this);
        break;
    case ItemDekomprimieren:
    case ItemArchivTesten: {
        if (mitglied)
            return;
        uebergeben();
        const QList<OperationEintrag> archiv{{erster, tabelle()[zeilen.first()].groesse}};
        if (item == ItemDekomprimieren)
            EntpackenDialogZeigen(m_form, archiv);
        else
            ArchivTestenZeigen(m_form, archiv);
        break;
    }
    case ItemKopieren:
    case ItemVerschieben:
    case ItemLoeschen:
        if (dateien.isEmpty())
            return;
        uebergeben();
        if (item == ItemKopieren)
            KopierenBefehl(m_form, &dateien, {}, OperationHerkunft::Suche);
        else if (item == ItemVerschieben)
            UmbVerBefehl(m_form, &dateien, {}, OperationHerkunft::Suche);
        else
            LoeschenBefehl(m_form, &dateien);
        break;
    case ItemKomprimieren:
        if (dateien.isEmpty())
            return;
        uebergeben();
        PackenDialogZeigen(m_form, dateien);
        break;
    case ItemEigenschaften:
        DateiBenutzen(Nutzung(erster, DateiAktion::Eigenschaften), this);
        break;
    default:
        break;
    }
}

void SuchenFenster::inErgebnisListe(int nummer) {
    // The rows the user marked, or all hits when the menu came up on a single row.
    QList<int> zeilen = gewaehlteZeilen();
    if (zeilen.size() <= 1) {
        zeilen.clear();
        for (int i = 0; i < tabelle().size(); ++i)
            zeilen.append(i);
    }
    QList<ErgebnisEintrag> eintraege;
    for (int i : std::as_const(zeilen))
        if (!IstMitglied(tabelle()[i].pfad))
            eintraege.append({tabelle()[i].pfad, tabelle()[i].groesse});
    if (!eintraege.isEmpty() && ErgebnisseHinzufuegen(nummer, eintraege))
        m_form.BeideFensterAktualisieren(true);
}

void SuchenFenster::SuchenListeUpdaten() {
    // A row keeps what it showed (name, folder, type, time); only gone rows drop out.
    const std::shared_ptr<const TrefferZeilen> alt = m_treffer;
    QStringList namen;
    for (int i = 0; i < m_liste->anzahl(); ++i)
        namen.append(m_liste->modell()->zeilen().text(i));
    neueTreffer();
    m_summe = 0;
    for (qsizetype i = 0; i < alt->treffer().size(); ++i) {
        const SearchHit& h = alt->treffer()[i];
        // The file itself, looked up by its exact name ("*" and "?" are plain characters in
        // names); a member while its archive is there. A drive that is not ready drops nothing.
        const Ergebnis<QString> nativ = NativerPfad(h.pfad.section(u'|', 0, 0), true);
        struct stat st {};
        const bool da = !nativ.ok() ? nativ.fehler == 71
                                    : ::lstat(NativBytes(nativ.wert).constData(), &st) == 0;
        if (!da)
            continue;
        m_treffer->aufnehmen(h, i < namen.size() ? namen[i] : NamensAnzeige(h.name),
                             alt->text(quint32(i), 0));
        m_summe += h.groesse;
    }
    zeilenZeigen();
    zusammenfassungZeigen();
}
