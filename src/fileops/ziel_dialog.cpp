/*
 * Builds the window shared by the copy and move dialogs and runs the steps their start buttons
 * share. laden takes the items from the active pane or from a handed-over list, fills the caption
 * and proposes a target. It also sets m_auswahl, m_erstePfad, m_quelle and m_pane, which every
 * later step reads, so it must succeed before starten runs. zielVorbereiten resolves the typed
 * target to a native path, or sends registry panes to registryZiel. archivArtUebergeben hands
 * unpacking, packing and UU-encoding to the progress window. A command that ran ends in
 * abschliessen (hide, OperationAbschliessen, accept), and one that was called off ends in
 * abbrechen (reject).
 */
#include "fileops/ziel_dialog.h"

#include "common/registry.h"
#include "common/textformate.h"
#include "fileops/eingabe_liste.h"
#include "fileops/operation_ausfuehren.h"
#include "fileops/platz_pruefen.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/ordner_waehlen.h"
#include "oberflaeche/verlauf_feld.h"
#include "oberflaeche/vorlesen.h"
#include "panes/archiv_tabelle.h"
#include "panes/befehls_fenster.h"
#include "platform/pfade.h"
#include "shell/einstellungs_schluessel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Full root names in lower case, built once on the first call; registryZiel compares the lowered
// first segment of the target against them. hkey_performance_data and hkey_dyn_data are matched
// here only, since kurzNamen has no short form for them.
const QStringList& RegistryWurzelNamen() {
    static const QStringList namen = {
        QStringLiteral("hkey_classes_root"),     QStringLiteral("hkey_current_user"),
        QStringLiteral("hkey_local_machine"),    QStringLiteral("hkey_users"),
        QStringLiteral("hkey_performance_data"), QStringLiteral("hkey_current_config"),
        QStringLiteral("hkey_dyn_data")};
    return namen;
}

} // namespace

// Builds every widget once, with texts and object names chosen by art; the widgets stay empty
// until laden fills the caption, history and target.
ZielDialog::ZielDialog(BefehlsFenster& form, Art art)
    : QDialog(form.hauptFenster()), m_form(form), m_art(art) {
    const bool kopieren = art == Art::Kopieren;
    setObjectName(kopieren ? QStringLiteral("Kopieren") : QStringLiteral("UmbVer"));
    setWindowTitle(kopieren ? QStringLiteral("Kopieren")
                            : QStringLiteral("Umbenennen oder Verschieben"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("KopierenIcon"));
    const QIcon symbol = kopieren ? QIcon::fromTheme(QStringLiteral("edit-copy"))
                                  : QIcon::fromTheme(QStringLiteral("edit-cut"));
    // The theme icon when the theme has one, else a standard style icon, so the 32×32 label is
    // never blank.
    m_icon->setPixmap(
        (symbol.isNull() ? style()->standardIcon(QStyle::SP_FileDialogDetailedView) : symbol)
            .pixmap(32, 32));
    m_icon->setFixedSize(32, 32);
    // Caption 1 starts empty and gets the item description in laden; caption 2 carries the
    // mnemonic for the target field.
    const QString texte[3] = {kopieren ? QStringLiteral("Kopieren von:")
                                       : QStringLiteral("Umb./Ver. von:"),
                              QString(), QStringLiteral("&Nach:")};
    // After the loop, label 1 is named after caption 0 without its last character ("Kopieren von:"
    // gives "Kopieren von") and set bold.
    for (int i = 0; i < 3; ++i) {
        m_text[i] = new QLabel(texte[i], this);
        m_text[i]->setObjectName(QStringLiteral("Text%1").arg(i));
    }
    // The items about to go, read as what the caption above them says.
    DatenLabel(*m_text[1], texte[0].chopped(1));
    QFont fett = m_text[1]->font();
    fett.setBold(true);
    m_text[1]->setFont(fett);

    m_ziel =
        VerlaufFeld(kopieren ? QStringLiteral("KopierenNach") : QStringLiteral("UmbVerNach"), this);
    // The field is at least 28 characters wide, whatever the history holds.
    m_ziel->setMinimumContentsLength(28);
    m_ziel->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Alt+N moves the focus to the target field through its buddy label.
    m_text[2]->setBuddy(m_ziel);

    m_suchen = new QToolBar(this);
    m_suchen->setObjectName(QStringLiteral("SuchenBar"));
    m_suchen->setIconSize(QSize(16, 16));
    QAction* suchen =
        m_suchen->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("..."));
    suchen->setObjectName(QStringLiteral("SuchenBarSchalter"));
    suchen->setToolTip(QStringLiteral("Ordner suchen"));
    // The browse button only fills the target field; nothing starts until the start button is
    // pressed.
    connect(suchen, &QAction::triggered, this, &ZielDialog::ordnerSuchen);

    m_platz = new QCheckBox(QStringLiteral("&Platz auf Ziel prüfen"), this);
    m_platz->setObjectName(QStringLiteral("PlatzAufZiel"));

    m_start = new QPushButton(kopieren ? QStringLiteral("&Kopieren") : QStringLiteral("&Umb./Ver."),
                              this);
    m_abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    m_hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    m_start->setObjectName(kopieren ? QStringLiteral("SchalterKopierenKopieren")
                                    : QStringLiteral("SchalterUmbIndex0"));
    m_abbrechen->setObjectName(kopieren ? QStringLiteral("SchalterKopierenAbbrechen")
                                        : QStringLiteral("SchalterUmbIndex1"));
    m_hilfe->setObjectName(kopieren ? QStringLiteral("SchalterKopierenHilfe")
                                    : QStringLiteral("SchalterUmbIndex2"));
    // As the default button, Enter in the target field starts the command.
    m_start->setDefault(true);
    // starten is pure virtual, so the lambda runs the copy or move dialog's own override.
    connect(m_start, &QPushButton::clicked, this, [this] { starten(); });
    // Cancelling rejects at once: nothing is remembered and nothing is refreshed.
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hilfe, &QPushButton::clicked, this, &ZielDialog::hilfeZeigen);

    // Icon in column 0 over two rows; captions, target row and check box in columns 1–2, with
    // column 2 taking the spare width; the buttons stack on the right, pushed up by the stretch.
    auto* feld = new QGridLayout;
    feld->addWidget(m_icon, 0, 0, 2, 1, Qt::AlignTop);
    feld->addWidget(m_text[0], 0, 1);
    feld->addWidget(m_text[1], 1, 1, 1, 2);
    feld->addWidget(m_text[2], 2, 1);
    auto* zielZeile = new QHBoxLayout;
    zielZeile->addWidget(m_ziel, 1);
    zielZeile->addWidget(m_suchen);
    feld->addLayout(zielZeile, 3, 1, 1, 2);
    feld->addWidget(m_platz, 4, 1, 1, 2);
    feld->setColumnStretch(2, 1);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(m_start);
    knoepfe->addWidget(m_abbrechen);
    knoepfe->addWidget(m_hilfe);
    knoepfe->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(feld, 1);
    layout->addLayout(knoepfe);
}

// Reads the active pane at the moment of the call; m_pane keeps it for StandardZiel, registryZiel
// and the later steps, even if the user switches panes afterwards.
bool ZielDialog::laden(const QList<OperationEintrag>* vorgabe, const QString& ziel,
                       OperationHerkunft herkunft) {
    m_pane = m_form.aktivesFenster();
    m_herkunft = herkunft;
    const PaneState& p = m_form.pane(m_pane);
    // The typed-target history and the last choice of the free-space box.
    m_ziel->addItems(EingabeListeLesen());
    // Only a stored 1 ticks the box; any other value, including none, leaves it clear.
    // zielAufloesen writes it back.
    m_platz->setChecked(AllgemeinLesen(QStringLiteral("PlatzPrüfen")) == 1);
    // The items: those handed over (search results, a drop), else the pane's selection; the
    // registry's root keys can be neither copied nor moved.
    if (vorgabe) {
        // A handed-over list skips the registry-root check and limits file targets in
        // archivArtUebergeben to ZIP and UU packing.
        m_vorgegeben = true;
        m_auswahl = AuswahlAusListe(*vorgabe);
    } else {
        // The refusal names the operation in both the text and the title, and is parented to the
        // main window because the dialog is not shown yet.
        if (ZeigtRegistryWurzeln(p)) {
            MeldungZeigen(m_art == Art::Kopieren
                              ? QStringLiteral("Es ist nicht möglich einen der Hauptschlüssel zu "
                                               "kopieren!")
                              : QStringLiteral("Es ist nicht möglich einen der Hauptschlüssel "
                                               "umzubenennen oder zu verschieben!"),
                          m_art == Art::Kopieren
                              ? QStringLiteral("Parvane - Kopieren")
                              : QStringLiteral("Parvane - Umbenennen/Verschieben"),
                          MeldungSymbol::Ausruf, MeldungSchalter::Ok, MeldungStandard::Erster,
                          m_form.hauptFenster());
            // abgelehnt() lets the caller tell a refusal from a dialog that was never loaded.
            m_abgelehnt = true;
            return false;
        }
        m_auswahl = AuswahlAusPane(m_form, m_pane);
    }
    // An empty selection refuses without a message of its own.
    if (m_auswahl.leer()) {
        m_abgelehnt = true;
        return false;
    }
    // What is about to be copied or moved, and from where (archive or drive).
    m_text[1]->setText(AuswahlBeschreibung(m_auswahl));
    // The first item's path is the base for target resolution and the space check, and the
    // reference for a rename to a new spelling in zielNativ.
    m_erstePfad = OhneOrdnerMarke(m_auswahl.liste.first().pfad);
    // The request's source: the archive for members, else the drive part of the first path, e.g.
    // "c:\daten\a.txt" gives "c:".
    m_quelle = m_auswahl.ausArchiv() ? m_auswahl.archiv : m_erstePfad.left(2);
    // The proposed target: the one given, else the other pane's folder.
    m_ziel->setEditText(ziel.isEmpty() ? StandardZiel(m_form, m_pane) : ziel);
    // The whole proposed target is selected, so typing replaces it.
    m_ziel->lineEdit()->selectAll();
    return true;
}

// The base event runs first, so the dialog has its size before it is centred. For example, with
// the main window's centre at (500,400) and the dialog's rect centre at (150,80), its top-left
// goes to (350,320).
void ZielDialog::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Centred over the main window, the target ready to be typed over.
    move(m_form.hauptFenster()->geometry().center() - rect().center());
    m_ziel->setFocus();
    m_ziel->lineEdit()->selectAll();
}

// An empty answer from the folder picker (cancelled) leaves the target field as it was.
void ZielDialog::ordnerSuchen() {
    const QString ordner = OrdnerWaehlen(QString(), this);
    if (ordner.isEmpty())
        return;
    m_ziel->setEditText(ordner);
    m_ziel->setFocus();
    m_ziel->lineEdit()->selectAll();
}

void ZielDialog::hilfeZeigen() {
    // There is no help file on this system; say so rather than do nothing.
    MeldungZeigen(QStringLiteral("Für diesen Dialog ist keine Hilfe vorhanden."),
                  QStringLiteral("Parvane - Hilfe"), MeldungSymbol::Information,
                  MeldungSchalter::Ok, MeldungStandard::Erster, this);
}

// Messages are parented to the dialog while it is visible, and to the main window on the
// confirmation-off path, where starten runs without the dialog being shown.
QWidget* ZielDialog::elternFenster() {
    return isVisible() ? static_cast<QWidget*>(this) : static_cast<QWidget*>(m_form.hauptFenster());
}

QString ZielDialog::zielEingabe() const {
    return ZielEingabeBereinigen(m_ziel->currentText());
}

// Expects the lowered extension without its dot, as archivArtUebergeben builds it. "uue" is not in
// the list: it is handled on its own as UU-encoding.
bool ZielDialog::IstArchivEndung(const QString& e) {
    static const QStringList endungen = {QStringLiteral("zip"), QStringLiteral("ace"),
                                         QStringLiteral("rar"), QStringLiteral("arj"),
                                         QStringLiteral("lzh"), QStringLiteral("jar")};
    return endungen.contains(e);
}

namespace {

// A member's name as the archive stores it: the pane shows names in proper case, but the file
// system keeps the case of the name a decoded file gets.
QString GespeicherterName(const OffenesArchiv& archiv, const QString& item) {
    // A linear scan that returns the first name equal to item without regard to case; with no
    // match, item is returned unchanged.
    for (const ArchiveEntry& eintrag : archiv.tabelle)
        if (eintrag.path.compare(item, Qt::CaseInsensitive) == 0)
            return eintrag.path;
    return item;
}

} // namespace

// The registry branch always returns false, because registryZiel either finishes or calls off. An
// empty target keeps a visible dialog open for another try but rejects one that was never shown.
// An empty native path means the user gave up at a drive error.
bool ZielDialog::zielVorbereiten(QString& t, QString& nativ) {
    if (auswahl().registry) {
        registryZiel(m_art == Art::Kopieren ? VorgangArt::RegistryKopieren
                                            : VorgangArt::RegistryUmbVer);
        return false;
    }
    if (!zielAufloesen(t)) {
        if (!isVisible())
            abbrechen();
        return false;
    }
    nativ = zielNativ(t);
    if (nativ.isEmpty()) {
        abbrechen();
        return false;
    }
    return true;
}

bool ZielDialog::archivArtUebergeben(const QString& t, bool datei) {
    const bool kopieren = m_art == Art::Kopieren;
    // The text after the last dot, lowered: "d:\x\Paket.ZIP" gives "zip"; a target with no dot
    // gives an empty extension, which matches no archive type.
    const qsizetype punkt = t.lastIndexOf(QLatin1Char('.'));
    const QString e = punkt < 0 ? QString() : t.mid(punkt + 1).toLower();
    const bool ausArchiv = auswahl().ausArchiv();

    // Always returns true, since the command has been dealt with either way. It finishes when the
    // space check (if platz and the box is ticked) and the progress window both succeed, and calls
    // off otherwise.
    const auto fortschritt = [&](VorgangArt art, const QString& ziel,
                                 const QList<OperationEintrag>& liste, bool platz) {
        if ((!platz || platzPruefenWennGewuenscht(t)) && fortschrittFenster(art, ziel, liste))
            abschliessen();
        else
            abbrechen();
        return true;
    };
    // A member list from an ordinary archive is unpacked to t as it stands, with the free-space
    // check.
    const auto entpacken = [&] {
        QList<OperationEintrag> liste = auswahl().liste;
        if (!archiv().endsWith(QLatin1String(".uue"), Qt::CaseInsensitive))
            return fortschritt(kopieren ? VorgangArt::Entpacken : VorgangArt::EntpackenUmbVer, t,
                               liste, true);
        // A UU-encoded file holds one member: the job decodes the file itself. A move names the
        // decoded file, a copy leaves the name to the file's "begin" line.
        const QString ziel = kopieren
                                 ? t
                                 : PfadMitBackslash(t) + GespeicherterName(m_form.offenesArchiv(),
                                                                           liste.first().pfad);
        // The job decodes the .uue file itself, so the request names the archive instead of its
        // member.
        liste.first().pfad = archiv();
        return fortschritt(kopieren ? VorgangArt::EntpackenKopierenUUE
                                    : VorgangArt::EntpackenUmbVerUUE,
                           ziel, liste, true);
    };
    // Packing skips the free-space check: fortschritt is called with platz false.
    const auto packen = [&](bool uue) {
        const VorgangArt art =
            uue ? (kopieren ? VorgangArt::PackenKopierenUUE : VorgangArt::PackenUmbVerUUE)
                : (kopieren ? VorgangArt::PackenKopieren : VorgangArt::PackenUmbVer);
        return fortschritt(art, t, auswahl().liste, false);
    };

    // A folder target needs handing over only for archive members (unpacking); plain files and
    // folders return false for a plain copy or move.
    if (!datei)
        return ausArchiv && entpacken();
    // Any other file target for a handed-over list returns false and proceeds as a plain copy or
    // move.
    if (listeVorgegeben()) {
        // Items of the search window: only ZIP and UU targets are packed into.
        if (e == QLatin1String("zip") || e == QLatin1String("uue"))
            return packen(e == QLatin1String("uue"));
        return false;
    }
    // Pane items onto a file with an archive extension are packed into it; onto ".uue" they are
    // UU-encoded.
    if (!ausArchiv && IstArchivEndung(e))
        return packen(false);
    if (!ausArchiv && e == QLatin1String("uue"))
        return packen(true);
    // Several items, or any folder, cannot land on one file name. For example, two files onto
    // "d:\a.txt" show the message and call off, and true is returned because the command ended
    // here.
    if (auswahl().liste.size() > 1 || auswahl().ordner > 0) {
        nichtAufDateiMelden(t, kopieren ? QStringLiteral("Parvane - Kopieren")
                                        : QStringLiteral("Parvane - Umbenennen/Verschieben"));
        abbrechen();
        return true;
    }
    // A single archive member onto a file name is unpacked under that name; a single plain file
    // returns false and is copied or moved as a file.
    return ausArchiv && entpacken();
}

// The history and the box state are saved only for a non-empty target, and before the command
// runs, so they are kept even if it is later called off.
bool ZielDialog::zielAufloesen(QString& t) {
    // The target as typed; an empty one does nothing.
    t = zielEingabe();
    if (t.isEmpty())
        return false;
    // The folder and drive the first item lies on; for archive members the archive's.
    t = ZielTextAufloesen(t, m_auswahl.ausArchiv() ? m_auswahl.archiv : m_erstePfad);
    // Remembered for next time: the target in the history, the free-space box.
    EingabeListeMerken(m_ziel->currentText());
    AllgemeinSchreiben(QStringLiteral("PlatzPrüfen"), m_platz->isChecked() ? 1 : 0);
    // Kept for aufgeloestesZiel.
    m_zielTag = t;
    return true;
}

// Builds the target key text as "<hive number>\<key path>" from the typed text and the pane's key,
// then runs it and finishes.
void ZielDialog::registryZiel(VorgangArt art) {
    const PaneState& p = m_form.pane(m_pane);
    QString t = zielEingabe();
    // Keys and values go to keys only. A drive path ("d:\auszug"), a network path ("\\server\x")
    // or a native path ("/tmp/x") names no key; taken relative to the pane's key, it would
    // create keys named like it.
    const bool laufwerk = t.size() >= 2 && t.at(0).unicode() < 0x80 && t.at(0).isLetter() &&
                          t.at(1) == QLatin1Char(':');
    if (laufwerk || t.startsWith(QLatin1String("\\\\")) || t.startsWith(QLatin1Char('/'))) {
        const bool kopieren = m_art == Art::Kopieren;
        MeldungZeigen(QStringLiteral("'%1' ist kein Schlüssel der Registry.\nSchlüssel und "
                                     "Einträge der Registry können nicht in Dateien oder Ordner "
                                     "%2 werden.")
                          .arg(WortAnfaengeGross(t),
                               kopieren ? QStringLiteral("kopiert") : QStringLiteral("verschoben")),
                      kopieren ? QStringLiteral("Parvane - Kopieren")
                               : QStringLiteral("Parvane - Umbenennen/Verschieben"),
                      MeldungSymbol::Ausruf, MeldungSchalter::Ok, MeldungStandard::Erster,
                      elternFenster());
        abbrechen();
        return;
    }
    // A root is named in full or by its short name, which stands for its number.
    struct KurzName {
        QLatin1String name;
        quint32 hive;
    };
    // The short forms map to the hive numbers; a full root name matched through
    // RegistryWurzelNamen stays as typed.
    static const KurzName kurzNamen[] = {{QLatin1String("hkcr"), HKEY_CLASSES_ROOT},
                                         {QLatin1String("hkcu"), HKEY_CURRENT_USER},
                                         {QLatin1String("hklm"), HKEY_LOCAL_MACHINE},
                                         {QLatin1String("hku"), HKEY_USERS},
                                         {QLatin1String("hkcc"), HKEY_CURRENT_CONFIG}};
    // The first segment, lowered: "HKCU\Software\x" gives "hkcu".
    const QString erster = t.section(QLatin1Char('\\'), 0, 0).toLower();
    bool wurzelGenannt = RegistryWurzelNamen().contains(erster);
    for (const KurzName& k : kurzNamen) {
        if (erster == k.name) {
            // The short name is swapped for its hive number and the rest is kept:
            // "hkcu\Software\x" becomes the number of HKEY_CURRENT_USER followed by "\Software\x".
            t = QString::number(k.hive) + t.mid(erster.size());
            wurzelGenannt = true;
        }
    }
    const QString wurzel = QString::number(p.registryHive);
    // A leading backslash starts at the pane's root: "\Software" becomes "<pane hive>\Software". A
    // bare name is taken under the pane's key: with the pane at "Software\A", target "B" gives
    // "<pane hive>\Software\A\B".
    if (t.startsWith(QLatin1Char('\\')))
        t = wurzel + t;
    else if (!wurzelGenannt)
        t = wurzel + QLatin1Char('\\') + p.path + QLatin1Char('\\') + t;
    // Stored before the run, so aufgeloestesZiel reports the key that was used.
    m_zielTag = t;
    fortschrittFenster(art, t, m_auswahl.liste);
    abschliessen();
}

// Loops until t resolves or the user stops retrying at a drive error. With exactly one item, when
// the first lookup lands on that item's own entry but the second lookup (with true) spells it
// differently, the second one is returned so that a rename can change only the case. For example,
// source "c:\daten\brief.txt" with target "c:\daten\Brief.txt" gives Brief.txt.
QString ZielDialog::zielNativ(const QString& t) {
    for (;;) {
        const Ergebnis<QString> gefunden = NativerPfad(t);
        if (gefunden.ok()) {
            const QFileInfo info(gefunden.wert);
            const Ergebnis<QString> woertlich = NativerPfad(t, true);
            // A new spelling of the one item itself is a rename to that spelling.
            bool selbst = false;
            if (m_auswahl.liste.size() == 1 && woertlich.ok()) {
                const Ergebnis<QString> q = NativerPfad(m_erstePfad);
                selbst = q.ok() && q.wert == gefunden.wert && woertlich.wert != gefunden.wert;
            }
            // A symbolic link counts as existing even when what it points to is gone.
            if ((info.exists() || info.isSymLink()) && !selbst)
                return gefunden.wert;
            return woertlich.ok() ? woertlich.wert : gefunden.wert;
        }
        // Only Wiederholen tries again; any other answer gives an empty path, which
        // zielVorbereiten treats as called off.
        if (FehlerMelden(gefunden.fehler, PfadLaufwerk(t), elternFenster()) !=
            MeldungAntwort::Wiederholen)
            return {};
    }
}

// The paths keep the order of the selection; one item that the user gives up on empties the whole
// list, not just its own entry.
QStringList ZielDialog::quellenNativ() {
    QStringList quellen;
    for (const OperationEintrag& e : m_auswahl.liste) {
        const QString pfad = OhneOrdnerMarke(e.pfad);
        for (;;) {
            const Ergebnis<QString> nativ = NativerPfad(pfad);
            if (nativ.ok()) {
                quellen.append(nativ.wert);
                break;
            }
            if (FehlerMelden(nativ.fehler, PfadLaufwerk(pfad), elternFenster()) !=
                MeldungAntwort::Wiederholen)
                return {};
        }
    }
    return quellen;
}

// The origin is Suche whenever the form's marker equals SearchSourceMarker, whatever laden was
// told; only the Abgelehnt outcome counts as a refusal.
bool ZielDialog::fortschrittFenster(VorgangArt art, const QString& ziel,
                                    const QList<OperationEintrag>& liste) {
    OperationRequest anfrage;
    anfrage.art = art;
    anfrage.operationFileList = liste;
    anfrage.origin = m_form.searchSourceMarker() == QStringView(SearchSourceMarker)
                         ? OperationHerkunft::Suche
                         : m_herkunft;
    anfrage.source = m_quelle;
    anfrage.target = ziel;
    return OperationAusfuehren(m_form, anfrage) != OperationsAusgang::Abgelehnt;
}

// An unticked box lets every command through unchecked.
bool ZielDialog::platzPruefenWennGewuenscht(const QString& ziel) {
    if (!m_platz->isChecked())
        return true;
    return PlatzPruefen(elternFenster(), m_auswahl, m_erstePfad, ziel,
                        m_art == Art::Kopieren ? QStringLiteral("Kopieren")
                                               : QStringLiteral("UmbVer"));
}

// The dialog is hidden before OperationAbschliessen refreshes the panes; the second argument is
// true for copies only.
void ZielDialog::abschliessen() {
    hide();
    // Copies leave result lists alone; whatever moved out of them is re-read.
    OperationAbschliessen(m_form, m_art == Art::Kopieren);
    QDialog::accept();
}

// Only rejects; nothing is refreshed and nothing more is remembered.
void ZielDialog::abbrechen() {
    QDialog::reject();
}

// The item or items stay untouched; the caller calls off afterwards.
void ZielDialog::nichtAufDateiMelden(const QString& t, const QString& titel) {
    MeldungZeigen(QStringLiteral("Sie können nicht mehr als eine Datei/Ordner unter einem "
                                 "Dateinamen speichern.\n") +
                      WortAnfaengeGross(t) + QStringLiteral("\nmuss ein Ordner sein."),
                  titel, MeldungSymbol::Kritisch, MeldungSchalter::Ok, MeldungStandard::Erster,
                  elternFenster());
}

// Parented like the other messages, through elternFenster.
void ZielDialog::ordnerFehlerMelden(const QString& t) {
    MeldungZeigen(QStringLiteral("Beim erstellen des Ordner trat ein Fehler auf.\n") +
                      WortAnfaengeGross(t),
                  QStringLiteral("Fehler - Kann Ordner nicht erstellen"), MeldungSymbol::Kritisch,
                  MeldungSchalter::Ok, MeldungStandard::Erster, elternFenster());
}
