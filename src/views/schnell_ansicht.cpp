/*
 * Drives the quick view of the selected item. SchnellArtNachEndung picks a page kind from the
 * name's ending. SchnellAnsicht owns one widget per kind (folder counts, picture, text, version
 * facts, ini/reg tree, registry panel, and a media player created on first use), and shows archive
 * contents in the pane's own list. starten() ends the previous job and resolves a native path,
 * unpacking an archive member into a private temporary folder first. It may correct the kind by
 * content, switches the visible page with wechseln() and fills it. All pages share one geometry,
 * and beenden() releases the player's file and the temporary folder before each new item.
 */
#include "views/schnell_ansicht.h"

#include "common/reg_datei.h"

#include "platform/native_datei.h"
#include "views/fenster_zaehlung.h"

#include "archives/archiv_entpacken.h"
#include "archives/archiv_leser.h"
#include "common/bild_laden.h"
#include "common/dokument_datei.h"
#include "common/ini_datei.h"
#include "common/programm_angaben.h"
#include "common/textformate.h"
#include "oberflaeche/bild_pane.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/zeilen_zugang.h"
#include "panes/archiv_tabelle.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "panes/pane_state.h"
#include "panes/spalten.h"
#include "platform/datei_stapel.h"
#include "platform/fortschritt.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Shown for every version field that stays empty.
const QString NichtVerfuegbar = QStringLiteral("Nicht verfügbar");

// The captions of the version page, in the order of VersionsSchluessel.
const QStringList VersionsBeschriftungen = {
    QStringLiteral("Dateiversion:"),   QStringLiteral("Beschreibung:"),
    QStringLiteral("Copyright:"),      QStringLiteral("Firmenname:"),
    QStringLiteral("Interner Name:"),  QStringLiteral("Original-Dateiname:"),
    QStringLiteral("Kommentare:"),     QStringLiteral("Produktname:"),
    QStringLiteral("Produktversion:"), QStringLiteral("Warenzeichen:"),
};

// The lower-cased text after the last dot of what NameTeil returns; a name without a dot gives an
// empty string.
QString Endung(const QString& name) {
    const QString datei = NameTeil(name, true);
    const qsizetype punkt = datei.lastIndexOf(u'.');
    return punkt < 0 ? QString() : datei.mid(punkt + 1).toLower();
}

// Starts at "0" and aligns right, so grouped numbers line up.
QLabel* WertLabel(QWidget* eltern, const QString& name) {
    auto* label = new QLabel(QStringLiteral("0"), eltern);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// The checks run in order and the first match wins: media endings, picture endings, archives by
// ending or by the type ArchivTypVon gives, programs, then ini and reg; everything else is text.
SchnellArt SchnellArtNachEndung(const QString& name) {
    static const QStringList medien = {"avi", "mov", "wav", "mid", "rmi", "mpg", "mod",
                                       "mdz", "s3m", "xm",  "itz", "it",  "mp3"};
    static const QStringList archive = {"zip", "rar", "ace", "arj", "lzh"};
    static const QStringList programme = {"dll", "exe", "ocx"};
    const QString endung = Endung(name);
    if (medien.contains(endung))
        return SchnellMedienArt;
    if (IstBildEndung(endung))
        return SchnellBildArt;
    if (archive.contains(endung) || IstLibarchivTyp(ArchivTypVon(name)))
        return SchnellArchivArt;
    if (programme.contains(endung))
        return SchnellVersionArt;
    if (endung == QLatin1String("ini") || endung == QLatin1String("reg"))
        return SchnellBaumArt;
    return SchnellTextArt;
}

// --- the folder page ---------------------------------------------------------------------------

SchnellOrdnerSeite::SchnellOrdnerSeite(QWidget* eltern)
    : InformationsPanel(QStringLiteral("SchnellOrdner"), QStringLiteral("Schnellansicht"), eltern) {
    m_symbol = new QLabel(this);
    m_symbol->setObjectName(QStringLiteral("SchnellOrdnerBild"));
    m_symbol->setFixedSize(32, 32);
    // May shrink to 10 px; resizeEvent elides its text, while the full path stays in m_pfadText
    // and the tool tip.
    m_pfad = new QLabel(this);
    m_pfad->setObjectName(QStringLiteral("Text28"));
    m_pfad->setMinimumWidth(10);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(m_symbol);
    kopf->addWidget(m_pfad, 1);
    inhaltEinfuegen(kopf);

    auto* gitter = new QGridLayout;
    const QStringList beschriftungen = {QStringLiteral("Ordner:"), QStringLiteral("Dateien:"),
                                        QStringLiteral("Bytes:")};
    // Captions are named Text1 to Text3, their values Text4 to Text6.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QLabel(beschriftungen.at(i), this);
        b->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        m_werte[i] = WertLabel(this, QStringLiteral("Text%1").arg(i + 4));
        gitter->addWidget(b, i, 0);
        gitter->addWidget(m_werte[i], i, 1);
    }
    gitter->setColumnStretch(2, 1);
    inhaltEinfuegen(gitter);
}

void SchnellOrdnerSeite::pfadZeigen(const QString& pfad, const QIcon& symbol) {
    m_symbol->setPixmap(symbol.pixmap(32, 32));
    m_pfadText = pfad;
    m_pfad->setToolTip(pfad);
    // Called with nullptr only to elide the new path at the current width; the base handler is
    // skipped then.
    resizeEvent(nullptr);
}

void SchnellOrdnerSeite::zahlenZeigen(qint64 ordner, qint64 dateien, qint64 bytes) {
    m_werte[0]->setText(ZahlGruppiert(ordner));
    m_werte[1]->setText(ZahlGruppiert(dateien));
    m_werte[2]->setText(ZahlGruppiert(bytes));
}

void SchnellOrdnerSeite::resizeEvent(QResizeEvent* ereignis) {
    if (ereignis)
        InformationsPanel::resizeEvent(ereignis);
    // Shortened in the middle, so drive and name both stay in sight.
    const int breite = qMax(10, width() - 60);
    m_pfad->setText(m_pfad->fontMetrics().elidedText(m_pfadText, Qt::ElideMiddle, breite));
}

// --- the version page --------------------------------------------------------------------------

VersionSeite::VersionSeite(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("SchnellVersion"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::NoFocus);
    auto* gitter = new QGridLayout(this);
    m_symbol = new QLabel(this);
    m_symbol->setObjectName(QStringLiteral("VersionBild"));
    m_symbol->setFixedSize(32, 32);
    m_pfad = new QLabel(this);
    m_pfad->setObjectName(QStringLiteral("Text27"));
    m_pfad->setMinimumWidth(10);
    gitter->addWidget(m_symbol, 0, 0);
    gitter->addWidget(m_pfad, 0, 1);
    QPalette blau = palette();
    blau.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));
    for (int i = 0; i < VersionsBeschriftungen.size(); ++i) {
        auto* b = new QLabel(VersionsBeschriftungen.at(i), this);
        // Captions are named Text7 to Text16 and values Text17 to Text26, one row each below the
        // icon and path.
        b->setObjectName(QStringLiteral("Text%1").arg(7 + i));
        auto* w = new QLabel(this);
        w->setObjectName(QStringLiteral("Text%1").arg(17 + i));
        w->setPalette(blau);
        w->setTextInteractionFlags(Qt::TextSelectableByMouse);
        gitter->addWidget(b, i + 1, 0);
        gitter->addWidget(w, i + 1, 1);
        m_beschriftungen << b;
        m_werte << w;
    }
    gitter->setColumnStretch(1, 1);
    // The stretch row below the last value keeps all rows at the top.
    gitter->setRowStretch(VersionsBeschriftungen.size() + 1, 1);
}

void VersionSeite::zeigen(const QString& pfad, const QIcon& symbol,
                          const QMap<QString, QString>& werte) {
    m_symbol->setPixmap(symbol.pixmap(32, 32));
    m_pfad->setToolTip(pfad);
    // Elided against the page's width at the time of the call.
    m_pfad->setText(
        m_pfad->fontMetrics().elidedText(pfad, Qt::ElideMiddle, qMax(10, width() - 60)));
    for (int i = 0; i < m_werte.size(); ++i) {
        // VersionsSchluessel needs at least as many keys as there are labels: value i is looked up
        // under key i and trimmed, and it shows NichtVerfuegbar when empty.
        QString wert = werte.value(VersionsSchluessel.at(i)).trimmed();
        // Older writers spell the last key without its "s".
        if (wert.isEmpty() && i == 9)
            wert = werte.value(QStringLiteral("LegalTrademark")).trimmed();
        m_werte.at(i)->setText(wert.isEmpty() ? NichtVerfuegbar : wert);
    }
}

QString VersionSeite::beschriftung(int i) const {
    // value(i) gives a null pointer out of range, so an invalid index returns an empty string.
    return m_beschriftungen.value(i) ? m_beschriftungen.at(i)->text() : QString();
}

QString VersionSeite::wert(int i) const {
    return m_werte.value(i) ? m_werte.at(i)->text() : QString();
}

// --- the quick view ----------------------------------------------------------------------------

SchnellAnsicht::SchnellAnsicht(FensterListe& liste, PaneState& pane, QWidget* eltern)
    : QObject(eltern), m_liste(liste), m_pane(pane) {
    // Every page is a child of eltern and is placed and shown by this object; the destructor
    // schedules their deletion.
    m_ordner = new SchnellOrdnerSeite(eltern);
    m_bild = new BildPane(eltern);
    m_bild->setFocusPolicy(Qt::NoFocus);
    m_text = new QTextEdit(eltern);
    m_text->setObjectName(QStringLiteral("SchnellText"));
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);
    m_version = new VersionSeite(eltern);
    m_baum = new QTreeWidget(eltern);
    m_baum->setObjectName(QStringLiteral("SchnellBaum"));
    // Read with the keyboard: Tab from the other pane reaches it, Right and Left open and close
    // its nodes, and a screen reader has the same two as actions on each node.
    BaumZugangEinrichten(*m_baum);
    m_baum->setAccessibleName(QStringLiteral("Schnellansicht"));
    m_baum->setHeaderHidden(true);
    m_baum->setRootIsDecorated(true);
    m_baum->setFocusPolicy(Qt::StrongFocus);
    // Lets eventFilter take Tab away from the tree.
    m_baum->installEventFilter(this);
    m_registry = new InformationsPanel(QStringLiteral("SchnellRegEntry"),
                                       QStringLiteral("Schnellansicht"), eltern);
    // Only the folder page is visible at first, with zero counts.
    for (QWidget* seite : seiten())
        if (seite)
            seite->hide();
    m_ordner->zahlenZeigen(0, 0, 0);
    m_ordner->show();
}

void SchnellAnsicht::abbauen() {
    // Stops the player and drops the temporary folder, then returns to the folder page. Leaving an
    // archive view that way saves its columns and empties the borrowed list. Finally all pages
    // collapse to an empty rectangle and the folder page is hidden.
    beenden();
    if (m_art != SchnellOrdnerArt)
        wechseln(SchnellOrdnerArt);
    geometrieSetzen(QRect());
    if (m_ordner)
        m_ordner->hide();
}

QList<QWidget*> SchnellAnsicht::seiten() const {
    // m_medien is null until the first medium is shown; callers skip null entries.
    return {m_ordner.data(), m_bild.data(),   m_text.data(),    m_version.data(),
            m_baum.data(),   m_medien.data(), m_registry.data()};
}

SchnellAnsicht::~SchnellAnsicht() {
    beenden();
    // The player page goes now: it must not outlive the interface it sends to.
    delete m_medien.data();
    // The pages go with the quick view.
    for (QWidget* seite : seiten())
        if (seite) {
            seite->hide();
            // Deletion waits for the event loop, so a page still inside one of its own handlers is
            // not freed under it.
            seite->deleteLater();
        }
}

QWidget* SchnellAnsicht::control() const {
    switch (m_art) {
    case SchnellOrdnerArt:
        return m_ordner;
    case SchnellMedienArt:
        return m_medien;
    case SchnellBildArt:
        return m_bild;
    case SchnellArchivArt:
        // Archive contents appear in the pane's list, which this object borrows and does not own.
        return &m_liste;
    case SchnellTextArt:
        return m_text;
    case SchnellVersionArt:
        return m_version;
    case SchnellBaumArt:
        return m_baum;
    case SchnellRegistryArt:
        return m_registry;
    }
    // An unknown kind has no page.
    return nullptr;
}

void SchnellAnsicht::geometrieSetzen(const QRect& platz) {
    for (QWidget* seite : seiten())
        if (seite)
            seite->setGeometry(platz);
}

bool SchnellAnsicht::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Plain Tab and Backtab are swallowed and reported as tabGedrueckt, so the owner can move
    // focus to the other pane; with Ctrl or Alt they pass through to the tree.
    if (objekt == m_baum && ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        if ((taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab) &&
            !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            emit tabGedrueckt();
            return true;
        }
    }
    return QObject::eventFilter(objekt, ereignis);
}

SchnellAnsicht::RegDateiLeser& SchnellAnsicht::regDateiLeser() {
    // Static and replaceable; it defaults to RegBaumFuellen. When it is empty, starten() shows
    // .reg files as text.
    static RegDateiLeser leser = RegBaumFuellen;
    return leser;
}

SchnellAnsicht::RegistryWertZeiger& SchnellAnsicht::registryWertZeiger() {
    // Empty by default; a registry item then shows only the bare panel.
    static RegistryWertZeiger zeiger;
    return zeiger;
}

MedienSchnittstelle::Fabrik& SchnellAnsicht::medienFabrik() {
    // Handed to the MedienSchnittstelle that medienZeigen() creates.
    static MedienSchnittstelle::Fabrik fabrik;
    return fabrik;
}

void SchnellAnsicht::beenden() {
    if (m_medien)
        m_medien->schliessen();
    // The player is closed first, then the private folder of the last unpacked member is released.
    m_tempOrdner.reset();
}

void SchnellAnsicht::wechseln(int art) {
    // Switching to the current kind does nothing, so its page keeps its content.
    if (art == m_art)
        return;
    if (QWidget* alt = control())
        alt->hide();
    // Cleans up after the kind being left. An archive view saves its column layout under
    // "SchnellZip", then empties the borrowed list, its icons and tag, and the pane's name and
    // size lists. The text and tree pages are emptied.
    switch (m_art) {
    case SchnellArchivArt:
        FensterColumnsSpeichern(m_liste, QStringLiteral("SchnellZip"));
        m_liste.leeren();
        m_liste.setzeSymbole({});
        m_liste.setzeTag(QString());
        m_pane.itemNames.clear();
        m_pane.itemSizes.clear();
        break;
    case SchnellTextArt:
        m_text->clear();
        break;
    case SchnellBaumArt:
        m_baum->clear();
        break;
    default:
        break;
    }
    // Entering the archive kind puts the borrowed list into detail style with the "SchnellZip"
    // columns and tag "1"; archivZeigen() fills it afterwards.
    if (art == SchnellArchivArt) {
        m_liste.setzeStil(StilDetails);
        FensterColumnsLaden(m_liste, QStringLiteral("SchnellZip"), false);
        m_liste.setzeTag(QStringLiteral("1"));
        m_liste.leeren();
        m_liste.setzeSymbole({});
    }
    if (art == SchnellOrdnerArt)
        m_ordner->zahlenZeigen(0, 0, 0);
    // m_art is set before control() is asked again, so it returns the new kind's page.
    m_art = art;
    if (QWidget* neu = control())
        neu->show();
    emit artGewechselt(art);
}

void SchnellAnsicht::starten(const SchnellAuftrag& auftrag,
                             const std::function<bool()>& abbrechen) {
    // What the last update unpacked goes now.
    beenden();
    // m_datei stays empty when the item cannot be resolved.
    m_datei.clear();

    // A leading ':' marks a folder.
    if (auftrag.item.startsWith(u':')) {
        wechseln(SchnellOrdnerArt);
        ordnerZeigen(auftrag, abbrechen);
        return;
    }
    if (auftrag.registry) {
        wechseln(SchnellRegistryArt);
        if (registryWertZeiger())
            registryWertZeiger()(*m_registry, auftrag.item);
        return;
    }

    // The file to show: a member of an archive is unpacked into a private folder first.
    QString nativ;
    QString anzeige = auftrag.item;
    if (!auftrag.archiv.isEmpty()) {
        // Unpacked the way a folder is counted: the job lets the window run every ~40 ms, so a
        // large member never holds it, and a new selection stops it. Stopped, the private folder
        // goes with whatever part of the member was written, and the new selection follows.
        FensterZaehlung fortschritt(abbrechen, {});
        TempMitglied mitglied =
            MitgliedInTempOrdner(auftrag.archiv, auftrag.mitglied, &fortschritt);
        // Checked before ok(), so a stopped unpack returns without showing its error.
        if (abbrechen && abbrechen())
            return;
        if (!mitglied.ok()) {
            wechseln(SchnellTextArt);
            m_text->setPlainText(mitglied.meldung);
            return;
        }
        m_tempOrdner = std::move(mitglied.ordner);
        nativ = mitglied.datei;
        // For example, archive X.zip and member a\b.txt are shown as X.zip\a\b.txt.
        anzeige = auftrag.archiv + QLatin1Char('\\') + auftrag.mitglied;
    } else {
        const Ergebnis<QString> n = NativerPfad(auftrag.item);
        if (!n.ok()) {
            wechseln(SchnellTextArt);
            // Switches to the text page without filling it.
            return;
        }
        nativ = n.wert;
    }
    m_datei = nativ;

    // Inside an archive the member's name decides; otherwise the item's name does.
    SchnellArt art =
        SchnellArtNachEndung(auftrag.mitglied.isEmpty() ? auftrag.item : auftrag.mitglied);
    // Without a .reg reader a .reg file falls back to text; an .ini file stays a tree.
    if (art == SchnellBaumArt && Endung(anzeige) == QLatin1String("reg") && !regDateiLeser())
        art = SchnellTextArt;
    // A picture under a name that says nothing (a PNG called ".dat") is shown as what it is.
    if (art == SchnellTextArt && IstBildInhalt(nativ))
        art = SchnellBildArt;
    QByteArray anfang;
    // Only the text and version kinds read the first four bytes; the version page uses them to
    // choose between ELF and PE reading.
    if (art == SchnellTextArt || art == SchnellVersionArt) {
        NativeDatei datei(nativ);
        if (datei.open(QIODevice::ReadOnly))
            anfang = datei.read(4);
        // A program of this system (ELF) has no text worth showing: its facts instead.
        if (IstElf(anfang))
            art = SchnellVersionArt;
    }
    wechseln(art);
    switch (art) {
    case SchnellBildArt:
        bildZeigen(nativ);
        break;
    case SchnellArchivArt:
        // An archive on disk is read in place; an archive inside an archive is read from its
        // unpacked copy.
        archivZeigen(auftrag.archiv.isEmpty() ? auftrag.item : nativ);
        break;
    case SchnellVersionArt:
        versionZeigen(nativ, anzeige, anfang);
        break;
    case SchnellBaumArt:
        if (Endung(anzeige) == QLatin1String("reg"))
            regDateiLeser()(*m_baum, nativ);
        else
            iniZeigen(nativ);
        // The keyboard starts on the first node, so the first Right opens it.
        if (m_baum->topLevelItemCount() > 0)
            m_baum->setCurrentItem(m_baum->topLevelItem(0));
        break;
    case SchnellMedienArt:
        medienZeigen(nativ);
        break;
    default:
        textZeigen(nativ);
        break;
    }
}

void SchnellAnsicht::ordnerZeigen(const SchnellAuftrag& auftrag,
                                  const std::function<bool()>& abbrechen) {
    // Drops the ':' marker.
    const QString pfad = auftrag.item.mid(1);
    if (!auftrag.archiv.isEmpty()) {
        // A folder inside the archive: what the members under it add up to.
        QString innen = pfad;
        // Leading backslashes are removed, so the title has exactly one between archive and inner
        // path.
        while (innen.startsWith(u'\\'))
            innen.remove(0, 1);
        m_ordner->pfadZeigen(
            TitelText(auftrag.archiv + (innen.isEmpty() ? QString() : u'\\' + innen)),
            StandardSymbol(SymbolOrdner, 32));
        // Counted from the table the job carries, with the item still marked by ':'.
        const PseudoOrdnerZaehlung z = ZipDateienLesen(auftrag.archivTabelle, auftrag.item);
        m_ordner->zahlenZeigen(z.ordner, z.dateien, z.bytes);
        return;
    }
    const Ergebnis<QString> nativ = NativerPfad(pfad);
    QIcon symbol;
    ErweiterungIconLesen(nativ.ok() ? nativ.wert : QString(), true, 32, &symbol);
    m_ordner->pfadZeigen(TitelText(pfad),
                         symbol.isNull() ? StandardSymbol(SymbolOrdner, 32) : symbol);
    // An unresolvable path still shows its title and a folder icon, but the counts stay as they
    // were.
    if (!nativ.ok())
        return;
    // One walk: folders (this one included), files, bytes; unreadable folders are passed by.
    StapelZaehlung bisher;
    // The events run during the walk can delete the folder page; the QPointer lets the callback
    // skip it then.
    QPointer<SchnellOrdnerSeite> seite = m_ordner;
    const auto zeigen = [&] {
        if (seite)
            seite->zahlenZeigen(bisher.ordner, bisher.dateien, bisher.bytes);
    };
    FensterZaehlung fortschritt(abbrechen, zeigen);
    StapelZaehlHaken haken;
    haken.ordnerGezaehlt = [&](const StapelZaehlung& z) { bisher = z; };
    // The per-folder hook only stores the totals; FensterZaehlung shows them every ~100 ms, and
    // the call below shows the end result.
    bisher = DateiStapelZaehlen({nativ.wert}, fortschritt, haken);
    zeigen();
}

void SchnellAnsicht::archivZeigen(const QString& pfad) {
    m_tabelle.clear();
    m_pane.itemNames.clear();
    m_pane.itemSizes.clear();
    // A failing read leaves an empty list and empty name and size lists.
    if (ArchivLesen(pfad, m_tabelle, true) != 0) {
        m_tabelle.clear();
        m_liste.leeren();
        return;
    }
    DateiTypen typen(16, true, true);
    QList<ListenEintrag> eintraege;
    eintraege.reserve(m_tabelle.size());
    for (const ArchiveEntry& e : std::as_const(m_tabelle)) {
        const QString name = NameTeil(e.path);
        const QString ordner = u'\\' + OrdnerTeil(e.path);
        const DateiTypen::Info info = typen.datei(QString(), name, name, true);
        ListenEintrag eintrag;
        eintrag.text = WortAnfaengeGross(name);
        eintrag.tag = ordner + u'\\' + name;
        eintrag.symbol = info.symbol.isEmpty() ? SymbolDatei : info.symbol;
        // Sub-columns in order: folder, type, size and packed size in KB, ratio, time, attributes.
        eintrag.unter = {ordner,  info.typ, KbText(e.size), KbText(e.packedSize),
                         e.ratio, e.when,   e.attributes};
        eintraege.append(std::move(eintrag));
        // Folder "\" and name a.txt give "\a.txt", with no doubled backslash. itemNames and
        // itemSizes stay index-aligned with the list entries.
        m_pane.itemNames.append(ordner == QLatin1String("\\") ? u'\\' + name
                                                              : ordner + u'\\' + name);
        m_pane.itemSizes.append(e.size);
    }
    m_liste.setzeSymbole(typen.symbole());
    m_liste.eintraegeSetzen(std::move(eintraege));
}

void SchnellAnsicht::textZeigen(const QString& nativerPfad) {
    QByteArray inhalt;
    bool gekuerzt = false;
    // Reads at most TextGrenze bytes, and gekuerzt reports a cut file; a failed read leaves the
    // page as wechseln left it.
    if (DateiLesen(nativerPfad, inhalt, TextGrenze, &gekuerzt) != 0)
        return;
    QTextDocument* dokument = m_text->document();
    dokument->clear();
    // Breaking a line of a megabyte without blanks into the page's width takes the layout
    // minutes: such texts are shown unbroken.
    qsizetype laengste = 0;
    // Finds the longest line in bytes. For example, a 5000-byte line without a newline turns
    // wrapping off, since 5000 > 4096.
    for (qsizetype anfang = 0; anfang < inhalt.size();) {
        qsizetype ende = inhalt.indexOf('\n', anfang);
        if (ende < 0)
            ende = inhalt.size();
        laengste = qMax(laengste, ende - anfang);
        anfang = ende + 1;
    }
    m_text->setLineWrapMode(laengste > 4096 ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    TextKodierung kodierung;
    // A cut RTF file is no RTF any more: its beginning shows as plain text.
    if (!DokumentFuellen(inhalt, !gekuerzt, *dokument, kodierung))
        m_text->setPlainText(TextDekodieren(inhalt).text);
    if (gekuerzt) {
        // The note goes at the end, then the cursor returns to the start, so the page opens at the
        // top.
        m_text->moveCursor(QTextCursor::End);
        m_text->insertPlainText(
            QStringLiteral("\n\n[Die Datei ist größer als 1 MB; gezeigt wird nur ihr erstes MB.]"));
        m_text->moveCursor(QTextCursor::Start);
    }
}

void SchnellAnsicht::versionZeigen(const QString& nativerPfad, const QString& anzeigePfad,
                                   const QByteArray& anfang) {
    QIcon symbol;
    ErweiterungIconLesen(nativerPfad, false, 32, &symbol);
    QMap<QString, QString> werte;
    NativeDatei datei(nativerPfad);
    // Mapped, not read: a program of any size costs only the pages the readers touch.
    if (datei.open(QIODevice::ReadOnly) && datei.size() > 0) {
        // An empty file or a failed map leaves werte empty, so every field shows NichtVerfuegbar.
        const uchar* daten = datei.map(0, datei.size());
        if (daten) {
            const QByteArrayView bytes(reinterpret_cast<const char*>(daten), datei.size());
            // ELF files get a description, an internal name, a version taken from the file name,
            // and comments; every other file is read for PE version resources.
            if (IstElf(anfang)) {
                const ElfAngaben elf = ElfLesen(bytes);
                werte.insert(QStringLiteral("FileDescription"), elf.art);
                werte.insert(QStringLiteral("InternalName"), elf.soname);
                werte.insert(QStringLiteral("FileVersion"),
                             VersionAusDateiname(QFileInfo(nativerPfad).fileName()));
                werte.insert(QStringLiteral("Comments"), elf.kommentar);
            } else {
                werte = PeVersionLesen(bytes);
            }
            // After this the bytes view must not be used.
            datei.unmap(const_cast<uchar*>(daten));
        }
    }
    m_version->zeigen(TitelText(anzeigePfad), symbol, werte);
}

bool RegBaumFuellen(QTreeWidget& baum, const QString& nativerPfad) {
    baum.clear();
    // Keeps the file's path in the tree's "tag" property, as iniZeigen does.
    baum.setProperty("tag", nativerPfad);
    const QIcon ordner = ThemenSymbol(QStringLiteral("folder"));
    const QIcon wert = StandardSymbol(SymbolDatei, 16);
    QHash<QString, QTreeWidgetItem*> knoten;
    for (const RegKnoten& k : RegDateiLesen(nativerPfad)) {
        // A node attaches to the node stored under its parent key. An unknown parent key puts it
        // at the top level, so parents must come before their children.
        QTreeWidgetItem* eltern = knoten.value(k.eltern);
        auto* item =
            eltern ? new QTreeWidgetItem(eltern, {k.text}) : new QTreeWidgetItem(&baum, {k.text});
        const bool istWert = k.art == RegKnotenArt::Zeichenfolge || k.art == RegKnotenArt::Zahl;
        item->setIcon(0, istWert           ? wert
                         : ordner.isNull() ? StandardSymbol(SymbolOrdner, 16)
                                           : ordner);
        // A repeated key replaces the earlier entry, so later children attach to the newest node
        // with that key.
        knoten.insert(k.schluessel, item);
    }
    // Always reports success.
    return true;
}

void SchnellAnsicht::iniZeigen(const QString& nativerPfad) {
    m_baum->clear();
    m_baum->setProperty("tag", nativerPfad);
    QByteArray inhalt;
    // Reads up to 16 × TextGrenze bytes; when that fails, the tree stays empty with its tag set.
    if (DateiLesen(nativerPfad, inhalt, 16 * TextGrenze) != 0)
        return;
    const QIcon zu = ThemenSymbol(QStringLiteral("folder"));
    const QIcon eintragSymbol = StandardSymbol(SymbolDatei, 16);
    // One top-level folder node per section, and one leaf per entry below it.
    for (const IniAbschnitt& a : IniZerlegen(inhalt)) {
        auto* knoten = new QTreeWidgetItem(m_baum, {a.name});
        knoten->setIcon(0, zu.isNull() ? StandardSymbol(SymbolOrdner, 16) : zu);
        for (const QString& e : a.eintraege)
            (new QTreeWidgetItem(knoten, {e}))->setIcon(0, eintragSymbol);
    }
}

void SchnellAnsicht::bildZeigen(const QString& nativerPfad) {
    const Ergebnis<QImage> bild = BildLaden(nativerPfad);
    // A picture that fails to load shows an empty image.
    m_bild->setBild(bild.ok() ? bild.wert : QImage());
}

void SchnellAnsicht::medienZeigen(const QString& nativerPfad) {
    if (!m_medien) {
        // The media stack starts with the first medium shown, not with every quick view.
        m_medienSchnittstelle = std::make_unique<MedienSchnittstelle>(medienFabrik());
        MedienOptionen optionen;
        optionen.name = QStringLiteral("SchnellMCI");
        optionen.pauseKnopf = true;
        optionen.timerMs = 100;
        optionen.videoEndungen = {QStringLiteral("avi"), QStringLiteral("mov"),
                                  QStringLiteral("mpg")};
        m_medien = new MedienPane(*m_medienSchnittstelle, optionen, m_ordner->parentWidget());
        m_medien->setFocusPolicy(Qt::NoFocus);
        m_medien->setGeometry(m_ordner->geometry());
        m_medien->show();
        m_medien->raise();
    }
    // Any result other than MedienOk shows a message box with the device text; the player page
    // stays as it is.
    const int fehler = m_medien->oeffnen(nativerPfad, Endung(nativerPfad));
    if (fehler == MedienOk)
        return;
    MeldungZeigen(MedienFehlerMeldung(
                      fehler, QStringLiteral("MCI-Gerät konnte nicht geöffnet werden. Womöglich "
                                             "wird es gerade von einer anderen Anwendung benutzt. "
                                             "Schliessen Sie diese Anwendung und wiederholen Sie "
                                             "den Vorgang.")),
                  QStringLiteral("Fehler - Kann MCI-Gerät nicht öffnen"), MeldungSymbol::Ausruf);
}
