// The information modes' pages in the main window: which page a mode gets, and feeding the quick
// view with the other pane's selection after every change of it.
#include "shell/haupt_form.h"

#include "panes/archiv_ansicht.h"
#include "panes/fenster_liste.h"
#include "panes/verzeichnis_lesen.h"
#include "platform/native_datei.h"
#include "platform/pfade.h"
#include "registry/registry_pane.h"
#include "registry/registry_seite.h"
#include "shell/fenster_timer.h"
#include "views/baum_ansicht.h"
#include "views/baum_modell.h"
#include "views/laufwerk_status_seite.h"
#include "views/ordner_information_seite.h"
#include "views/schnell_ansicht.h"

#include <QDateTime>

// Builds the page for an information mode of pane n and hooks it to the selection signal.
// Qt::UniqueConnection keeps repeated calls from stacking duplicate connections, so
// informationFuettern runs once per selection change.
InformationsPanel* HauptForm::informationsSeiteErstellen(int n, const QString& name,
                                                         const QString& ueberschrift) {
    // The other pane's selection reaches the pages through the selection signal.
    connect(this, &HauptForm::auswahlGeaendert, this, &HauptForm::informationFuettern,
            Qt::UniqueConnection);
    // Clearing the remembered key makes informationSchonGezeigt fail for the new page, so its
    // first feed is never skipped as already shown.
    m_informationSchluessel[n].clear();
    if (name == QLatin1String("SchnellOrdner")) {
        // The registry-row filler is one static hook shared by every quick view, so it is
        // installed only the first time.
        if (!SchnellAnsicht::registryWertZeiger())
            SchnellAnsicht::registryWertZeiger() = [](QWidget& seite, const QString& item) {
                RegistrySeiteFuellen(seite, RegistryZeileAusText(item));
            };
        // The quick view works over pane n's own list and state, and the stored view kind starts
        // at the folder kind each time one is built.
        m_schnell[n] = new SchnellAnsicht(*m_fenster[n], m_pane[n], centralWidget());
        m_schnellAnsichtArt = SchnellOrdnerArt;
        connect(m_schnell[n], &SchnellAnsicht::artGewechselt, this, [this](int art) {
            m_schnellAnsichtArt = art;
            FormResize();
        });
        connect(m_schnell[n], &SchnellAnsicht::tabGedrueckt, this, &HauptForm::fokusZurueckgeben);
        // The pane shows the quick view's folder page; informationsSeitenEntfernen compares
        // m_panel against this same page when tearing it down.
        return m_schnell[n]->ordnerSeite();
    }
    if (name == QLatin1String("LaufwerkStatus")) {
        auto* seite = new LaufwerkStatusSeite(centralWidget());
        // The status page shows the other pane's drive: left(2) of "c:\\data" gives "c:".
        // laufwerkStatusFolgen keeps it current after later drive changes.
        seite->anzeigen(m_pane[3 - n].path.left(2));
        return seite;
    }
    if (name == QLatin1String("OrdnerInformation"))
        return new OrdnerInformationSeite(centralWidget());
    // Any other name gets a generic panel with the given heading.
    return new InformationsPanel(name, ueberschrift, centralWidget());
}

void HauptForm::laufwerkStatusFolgen(int n) {
    // Panes are numbered 1 and 2, so 3 - n is the other pane.
    const int m = 3 - n;
    if (m_pane[m].mode != ModusLaufwerkStatus)
        return;
    // qobject_cast yields null when the other pane's panel is another kind of page or gone, and
    // then nothing is updated.
    if (auto* seite = qobject_cast<LaufwerkStatusSeite*>(m_panel[m].data()))
        seite->anzeigen(m_pane[n].path.left(2));
}

void HauptForm::informationsSeitenEntfernen(int n) {
    if (!m_schnell[n])
        return;
    // Torn down at once (the pane's list goes back to its owner now), deleted later: a count
    // that is still on the stack returns through it first.
    SchnellAnsicht* schnell = m_schnell[n];
    m_schnell[n] = nullptr;
    schnell->abbauen();
    // m_panel is cleared only when it still points at this view's page, so a different panel
    // already in place is kept.
    if (m_panel[n] == schnell->ordnerSeite())
        m_panel[n] = nullptr;
    schnell->deleteLater();
}

void HauptForm::informationsSeitenPlatzieren(int n, const QRect& platz) {
    if (m_schnell[n])
        m_schnell[n]->geometrieSetzen(platz);
}

// Slot for a selection change in pane n; it feeds the page of the other pane m. Nothing happens
// when pane n is itself an information pane, or when pane m shows neither the quick view nor
// folder information.
void HauptForm::informationFuettern(int n) {
    const int m = 3 - n;
    if (m_pane[n].mode == ModusSchnellansicht || IstInformationsModus(m_pane[n].mode))
        return;
    if (m_pane[m].mode != ModusSchnellansicht && m_pane[m].mode != ModusOrdnerInformation)
        return;
    // m_informationFertig is false while a count or quick view start has not returned. The abort
    // flag tells that run to stop, and the pane's key-up handler is queued by name (for example
    // "BaumKeyUp2" for a tree in pane 2) so this feed is tried again later.
    if (!m_informationFertig) {
        // An update is running (counting a folder): it stops, and this one comes after it.
        m_informationAbbrechen = true;
        m_fensterTimer->einreihen((m_pane[n].mode == ModusBaum ? QStringLiteral("BaumKeyUp%1")
                                                               : QStringLiteral("FensterKeyUp%1"))
                                      .arg(n));
        return;
    }
    if (m_pane[m].mode == ModusSchnellansicht)
        schnellAnsichtStarten(n);
    else
        ordnerInformationStarten(n);
}

// The folder information of pane 3 - n counts what is selected in pane n.
void HauptForm::ordnerInformationStarten(int n) {
    const int m = 3 - n;
    // QPointer turns null if the page object is destroyed, and the null check covers a panel that
    // is not a folder information page.
    QPointer<OrdnerInformationSeite> seite = qobject_cast<OrdnerInformationSeite*>(m_panel[m]);
    if (!seite)
        return; // the registry's information page comes with the registry pane
    const PaneState& p = m_pane[n];
    OrdnerInfoAuftrag auftrag;
    // A tree pane gives one item, its selected node, with its size; paneOrdner drops the leading
    // ":", so ":c:\\x" gives "c:\\x".
    if (p.mode == ModusBaum) {
        qint64 groesse = 0;
        const QString item = baumItem(n, &groesse);
        if (item.isEmpty())
            return;
        auftrag.items << item;
        auftrag.groessen << groesse;
        auftrag.paneOrdner = item.startsWith(u':') ? item.mid(1) : item;
    } else {
        // A list pane passes every marked row's real name and size.
        const QList<int> markiert = m_fenster[n]->markierteEintraege();
        for (int i : markiert) {
            auftrag.items << p.itemNames.value(i);
            auftrag.groessen << p.itemSizes.value(i);
        }
        // When only "[..]" is marked, the current folder itself is counted: ":" + path, or ":"
        // alone inside an archive.
        if (auftrag.items == QStringList{QStringLiteral("..")})
            auftrag.items = {p.inArchive ? QStringLiteral(":") : QStringLiteral(":") + p.path};
        auftrag.paneOrdner = p.inArchive ? p.archivePath : p.path;
        auftrag.ergebnisListe = p.mode == ModusErgebnisse;
        auftrag.imArchiv = p.inArchive && p.mode == ModusNormal;
        if (auftrag.imArchiv)
            auftrag.archivTabelle = m_offenesArchiv.tabelle;
        // The pane's filter is checked only for plain folder listings.
        if (!auftrag.ergebnisListe && !auftrag.imArchiv)
            auftrag.filterAktiv =
                FilterPruefen(QStringLiteral("AktuellerFilter%1").arg(n), auftrag.filter);
    }
    // Names and sizes joined by "|": items {"a","b"} with sizes {3,5} give "a|b|3|5". A key equal
    // to the last finished one skips the count.
    QString schluessel = auftrag.items.join(u'|');
    for (qint64 g : std::as_const(auftrag.groessen))
        schluessel += u'|' + QString::number(g);
    if (informationSchonGezeigt(m, schluessel))
        return;
    // Both flags are reset before the call; the lambda lets the page poll m_informationAbbrechen
    // while it counts.
    m_informationFertig = false;
    m_informationAbbrechen = false;
    seite->zaehlen(auftrag, [this] { return m_informationAbbrechen; });
    // An aborted run stores an empty key, so the same selection is counted again on the next feed
    // instead of being skipped.
    m_informationSchluessel[m] = m_informationAbbrechen ? QString() : schluessel;
    m_informationFertig = true;
}

// The quick view of pane 3 - n shows the current item of pane n.
void HauptForm::schnellAnsichtStarten(int n) {
    const int m = 3 - n;
    QPointer<SchnellAnsicht> schnell = m_schnell[m];
    if (!schnell)
        return;
    const PaneState& p = m_pane[n];
    SchnellAuftrag auftrag;
    if (p.mode == ModusBaum) {
        auftrag.item = baumItem(n);
        if (auftrag.item.isEmpty())
            return;
    } else {
        const FensterListe& liste = *m_fenster[n];
        // Without a current row, the first marked row is used.
        int i = liste.aktuellerEintrag();
        if (i < 0 && liste.markierteAnzahl() > 0)
            i = liste.markierteEintraege().first();
        if (i < 0 || i >= p.itemNames.size())
            return;
        // The path comes from the item's name list (real names), never from the shown text.
        const QString name = p.itemNames.at(i);
        if (p.mode == ModusRegistry) {
            auftrag.registry = true;
            RegistryZeile zeile;
            // At the hive list, names are ":" + hive name, so mid(1) strips the colon. Below a
            // hive, key rows start with ":" and "[..]" stands for the current key path; other rows
            // are values named by RegWertName.
            if (p.registryHive == RegHiveListe) {
                zeile.hive = RegHiveAusName(name.mid(1));
                zeile.istSchluessel = true;
            } else {
                zeile.hive = p.registryHive;
                zeile.istSchluessel = name.startsWith(u':') || name == u"..";
                zeile.schluessel = name.startsWith(u':') ? name.mid(1) : p.path;
                if (!zeile.istSchluessel)
                    zeile.wert = RegWertName(p, i);
            }
            auftrag.item = RegistryZeileText(zeile);
        } else if (p.inArchive && p.mode == ModusNormal) {
            // In an archive, "[..]" becomes ":" and folder names keep their ":"; files also get
            // their member path in the open archive's table.
            auftrag.archiv = p.archivePath;
            auftrag.archivTabelle = m_offenesArchiv.tabelle;
            if (name == QLatin1String(".."))
                auftrag.item = QStringLiteral(":");
            else if (name.startsWith(u':'))
                auftrag.item = name;
            else {
                auftrag.item = name;
                auftrag.mitglied = ArchivMitgliedPfad(m_offenesArchiv, i);
            }
        } else if (name == QLatin1String("..")) {
            auftrag.item = QStringLiteral(":") + p.path;
        } else {
            auftrag.item = name;
        }
    }
    // For plain files the key adds modification seconds and nanoseconds and the size, e.g.
    // "c:\\a.txt||12.5|42", so a file changed on disk under the same name is shown again. info
    // starts zeroed before the stat call.
    QString schluessel = auftrag.item + u'|' + auftrag.archiv + u'|';
    if (auftrag.archiv.isEmpty() && !auftrag.registry) {
        const Ergebnis<QString> nativ =
            NativerPfad(auftrag.item.startsWith(u':') ? auftrag.item.mid(1) : auftrag.item);
        struct stat info {};
        NativStat(nativ.ok() ? nativ.wert : QString(), info);
        schluessel += QString::number(info.st_mtim.tv_sec) + u'.' +
                      QString::number(info.st_mtim.tv_nsec) + u'|' + QString::number(info.st_size);
    }
    if (informationSchonGezeigt(m, schluessel))
        return;
    m_informationFertig = false;
    m_informationAbbrechen = false;
    schnell->starten(auftrag, [this] { return m_informationAbbrechen; });
    m_informationSchluessel[m] = m_informationAbbrechen ? QString() : schluessel;
    m_informationFertig = true;
}

bool HauptForm::informationSchonGezeigt(int m, const QString& schluessel) const {
    // An empty key never matches, so a cleared or aborted entry never suppresses a feed.
    return !schluessel.isEmpty() && schluessel == m_informationSchluessel[m];
}

// The item a tree pane's selected node stands for (":" + folder, or a file's path) and the
// file's size; empty without a node.
QString HauptForm::baumItem(int n, qint64* groesse) const {
    const BaumModell& modell = *m_baum[n]->baumModell();
    const QModelIndex knoten = m_baum[n]->currentIndex();
    if (!knoten.isValid())
        return {};
    QString schluessel = modell.schluessel(knoten);
    // A drive root key such as "c:" becomes "c:\\", so its item is ":c:\\".
    if (schluessel.endsWith(u':'))
        schluessel += u'\\';
    const BaumArt art = modell.art(knoten);
    // Files and archives return their key as the item with their size, clamped so a negative size
    // gives 0; every other node returns ":" + key with size 0.
    const bool datei = art == BaumArt::Datei || art == BaumArt::Archiv;
    if (groesse)
        *groesse = datei ? qMax<qint64>(0, NativeGroesse(modell.nativerPfad(knoten))) : 0;
    return datei ? schluessel : QStringLiteral(":") + schluessel;
}
