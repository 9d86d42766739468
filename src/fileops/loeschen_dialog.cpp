/*
 * Deletes the active pane's selection. laden fixes the pane and the selection (or takes a given
 * list) and fills the label; loeschen then picks the way: archive members go to the progress
 * window, a ".uue" archive is deleted as one file, registry entries are removed directly after a
 * warning, and everything else becomes a delete job for DateiStapelAusfuehren. abschliessen ends
 * each of these paths; refusals end with reject instead.
 */
#include "fileops/loeschen_dialog.h"

#include "registry/registry_pane.h"

#include "common/registry.h"
#include "fileops/operation_ausfuehren.h"
#include "oberflaeche/datei_stapel_fenster.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/vorlesen.h"
#include "panes/befehls_fenster.h"
#include "panes/fenster_liste.h"
#include "platform/pfade.h"
#include "shell/einstellungs_schluessel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

LoeschenDialog::LoeschenDialog(BefehlsFenster& form) : QDialog(form.hauptFenster()), m_form(form) {
    setObjectName(QStringLiteral("Loeschen"));
    setWindowTitle(QStringLiteral("Löschen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("LoeschenBild"));
    // The theme's trash icon when there is one, else the style's standard trash icon.
    const QIcon symbol = QIcon::fromTheme(QStringLiteral("user-trash"));
    bild->setPixmap(
        (symbol.isNull() ? style()->standardIcon(QStyle::SP_TrashIcon) : symbol).pixmap(32, 32));
    bild->setFixedSize(32, 32);
    m_text[0] = new QLabel(QStringLiteral("Löschen von:"), this);
    m_text[1] = new QLabel(this);
    DatenLabel(*m_text[1], QStringLiteral("Löschen von"));
    QFont fett = m_text[1]->font();
    fett.setBold(true);
    m_text[1]->setFont(fett);
    for (int i = 0; i < 2; ++i)
        m_text[i]->setObjectName(QStringLiteral("Text%1").arg(i));
    auto* loeschen = new QPushButton(QStringLiteral("&Löschen"), this);
    loeschen->setObjectName(QStringLiteral("SchalterLoeschenIndex0"));
    loeschen->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("SchalterLoeschenIndex1"));
    connect(loeschen, &QPushButton::clicked, this, &LoeschenDialog::loeschen);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(bild, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(m_text[0], 0, 1);
    layout->addWidget(m_text[1], 1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(loeschen);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(320);
}

bool LoeschenDialog::laden(const QList<OperationEintrag>* vorgabe) {
    // The pane is fixed here; loeschen and registryLoeschen use it even if another pane becomes
    // active meanwhile.
    m_pane = m_form.aktivesFenster();
    if (vorgabe) {
        // A given list skips the registry root check here and the registry warning in loeschen.
        m_vorgegeben = true;
        m_auswahl = AuswahlAusListe(*vorgabe);
    } else {
        if (ZeigtRegistryWurzeln(m_form.pane(m_pane))) {
            MeldungZeigen(QStringLiteral("Es ist nicht möglich einen der Hauptschlüssel zu "
                                         "löschen!"),
                          QStringLiteral("Parvane - Löschen"), MeldungSymbol::Ausruf,
                          MeldungSchalter::Ok, MeldungStandard::Erster, m_form.hauptFenster());
            return false;
        }
        m_auswahl = AuswahlAusPane(m_form, m_pane);
    }
    if (m_auswahl.leer())
        return false;
    m_text[1]->setText(AuswahlBeschreibung(m_auswahl));
    return true;
}

void LoeschenDialog::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Centred on the main window once shown, when the dialog's own size is known.
    move(m_form.hauptFenster()->geometry().center() - rect().center());
}

void LoeschenDialog::loeschen() {
    // The confirmation-off path calls loeschen on a hidden dialog, so messages then go over the
    // main window.
    QWidget* eltern =
        isVisible() ? static_cast<QWidget*>(this) : static_cast<QWidget*>(m_form.hauptFenster());
    // Archive members.
    if (m_auswahl.ausArchiv()) {
        // Any archive other than ".uue" (case ignored) gets a delete request for the progress
        // window, with the archive as its source.
        if (!m_auswahl.archiv.endsWith(QLatin1String(".uue"), Qt::CaseInsensitive)) {
            OperationRequest anfrage;
            anfrage.art = VorgangArt::Loeschen;
            anfrage.operationFileList = m_auswahl.liste;
            anfrage.source = m_auswahl.archiv;
            OperationAusfuehren(m_form, anfrage);
            abschliessen();
            return;
        }
        // A UU-encoded file is not edited: it goes as a whole, and the pane leaves it.
        PaneState& p = m_form.pane(m_pane);
        const QString archiv = p.archivePath;
        p.inArchive = false;
        p.archivePath.clear();
        // The pane moves to the archive's folder; a two-character path such as "C:" gets a
        // backslash appended so it names the drive's root.
        p.path = OrdnerTeil(archiv);
        if (p.path.size() == 2)
            p.path += QLatin1Char('\\');
        // The selection becomes the archive file itself, which the plain path below deletes.
        m_auswahl = AuswahlAusListe({{archiv, 0}});
    } else if (!m_vorgegeben && m_form.pane(m_pane).mode == ModusRegistry) {
        if (MeldungZeigen(QStringLiteral("Durch das Löschen von Einträgen aus der Registry kann "
                                         "die Leistung und\nStabilität des Systems beeinträchtigt "
                                         "werden. Einträge wirklich löschen?"),
                          QStringLiteral("Parvane - Löschen"), MeldungSymbol::Ausruf,
                          MeldungSchalter::JaNein, MeldungStandard::Erster,
                          eltern) != MeldungAntwort::Ja) {
            // Any answer but Ja cancels without deleting anything.
            reject();
            return;
        }
        registryLoeschen();
        abschliessen();
        return;
    }
    StapelAuftrag auftrag;
    auftrag.art = StapelArt::Loeschen;
    // The trash is used only when the setting reads exactly 1.
    auftrag.papierkorb = AllgemeinLesen(QStringLiteral("LöschenRückgängig")) == 1;
    for (const OperationEintrag& e : m_auswahl.liste) {
        const QString pfad = OhneOrdnerMarke(e.pfad);
        // Every path is converted before the job starts, so declining a retry rejects the dialog
        // with nothing deleted yet.
        Ergebnis<QString> nativ = NativerPfad(pfad);
        // Retried for as long as the user answers Wiederholen to the error shown for the path's
        // drive.
        while (!nativ.ok()) {
            if (FehlerMelden(nativ.fehler, PfadLaufwerk(pfad), eltern) !=
                MeldungAntwort::Wiederholen) {
                reject();
                return;
            }
            nativ = NativerPfad(pfad);
        }
        auftrag.quellen.append(nativ.wert);
    }
    DateiStapelAusfuehren(auftrag, eltern);
    abschliessen();
}

void LoeschenDialog::registryLoeschen() {
    const PaneState& p = m_form.pane(m_pane);
    // Only the marked entries of the pane's window; empty names and ".." are skipped. A name
    // starting with ':' is a key, removed under the pane's hive without that marker; any other is
    // a value of the pane's key. Results are not checked, so a failure moves on to the next entry.
    for (int i : m_form.fenster(m_pane)->markierteEintraege()) {
        const QString schluessel = p.itemNames.value(i);
        if (schluessel.isEmpty() || schluessel == QLatin1String(".."))
            continue;
        // A value's name may hold "\\" itself: it is what follows the pane's key.
        if (schluessel.startsWith(QLatin1Char(':')))
            RegSchluesselLoeschen(p.registryHive, schluessel.mid(1));
        else
            RegWertLoeschen(p.registryHive, p.path, RegWertName(p, i));
    }
}

void LoeschenDialog::abschliessen() {
    // Hidden before the completion step runs; accept comes last.
    hide();
    OperationAbschliessen(m_form, false);
    // The activation handling runs once more after the dialog is gone.
    m_form.aktivierungFreigeben();
    m_form.FormAktivieren();
    accept();
}
