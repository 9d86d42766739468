// The folder tree of a pane in tree mode: starting it on a drive, what selecting a node does
// (the pane's path and title, the other pane following with "AutoWechsel", the status line),
// Enter and double click, the context menu, drops and the walk to a typed folder.
#include "shell/haupt_form.h"

#include "common/textformate.h"
#include "oberflaeche/meldung.h"
#include "panes/fenster_liste.h"
#include "panes/laufwerk_fehler.h"
#include "platform/attribute.h"
#include "platform/laufwerke.h"
#include "platform/pfade.h"
#include "shell/einstellungs_schluessel.h"
#include "tools/datei_benutzen.h"
#include "tools/eigenschaften.h"
#include "views/baum_ansicht.h"
#include "views/baum_modell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

#include <thread>

namespace {

// The tree's marks behind a pane path: a file node, an archive node.
constexpr QChar DateiMarke(9);
constexpr QChar ArchivMarke(0xFF);

// "c:" -> "c:\"; other keys stay.
QString MitWurzelStrich(const QString& schluessel) {
    return schluessel.endsWith(u':') ? schluessel + u'\\' : schluessel;
}

QString WurzelText(QChar buchstabe) {
    const Ergebnis<DatentraegerInfo> info = DatentraegerInfoLesen(buchstabe);
    const QString name = info.ok() && !info.wert.bezeichnung.isEmpty()
                             ? info.wert.bezeichnung
                             : LaufwerkTypText(LaufwerksTyp(buchstabe));
    return name + QStringLiteral(" (") + buchstabe.toUpper() + QStringLiteral(":)");
}

} // namespace

void HauptForm::baumVerbinden(int n) {
    BaumAnsicht* baum = m_baum[n];
    BaumModell* modell = baum->baumModell();
    connect(baum->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, n](const QModelIndex& knoten) {
                if (knoten.isValid())
                    baumKnotenWaehlen(n);
            });
    connect(baum, &BaumAnsicht::losgelassen, this, [this, n](int taste) {
        // Keys that move the selection, Tab, Backspace and Enter act on the node, and so does
        // a button released over one.
        const bool wirkt = taste == 0 || taste == Qt::Key_Backspace || taste == Qt::Key_Tab ||
                           taste == Qt::Key_Return || taste == Qt::Key_Enter ||
                           (taste >= Qt::Key_Left && taste <= Qt::Key_Down) ||
                           taste == Qt::Key_Home || taste == Qt::Key_End ||
                           taste == Qt::Key_PageUp || taste == Qt::Key_PageDown;
        if (wirkt && m_pane[n].mode == ModusBaum)
            baumEnterWiederholen(n);
    });
    connect(baum, &BaumAnsicht::ausgefuehrt, this, [this, n] { baumKnotenOeffnen(n); });
    connect(baum, &BaumAnsicht::tabGedrueckt, this, [this, n] {
        QWidget* anderes = FensterControlBestimmen(3 - n);
        if (auto* liste = qobject_cast<FensterListe*>(anderes))
            liste->fokusSetzen();
        else if (anderes && anderes->isVisible() && anderes->focusPolicy() != Qt::NoFocus)
            anderes->setFocus(Qt::TabFocusReason);
    });
    connect(baum, &BaumAnsicht::kontextMenueAngefordert, this,
            [this, n](const QModelIndex& knoten, const QPoint& pos) {
                if (m_pane[n].mode != ModusBaum)
                    return;
                const BaumModell& m = *m_baum[n]->baumModell();
                const BaumArt art = m.art(knoten);
                const QString schluessel = m.schluessel(knoten);
                const bool ordner = art == BaumArt::Wurzel || art == BaumArt::Ordner;
                emit baumKontextMenue(n, ordner ? u':' + MitWurzelStrich(schluessel) : schluessel,
                                      pos);
            });
    connect(baum, &BaumAnsicht::abgelegt, this,
            [this, n](const QStringList& quellen, const QModelIndex& ziel, Qt::DropAction aktion) {
                if (m_pane[n].mode != ModusBaum)
                    return;
                QStringList windows;
                for (const QString& q : quellen) {
                    const Ergebnis<QString> w = WindowsPfad(q);
                    windows.append(w.ok() ? w.wert : q);
                }
                emit dateienAbgelegt(
                    windows, MitWurzelStrich(m_baum[n]->baumModell()->schluessel(ziel)), aktion);
            });
    connect(modell, &BaumModell::gelesen, this, [this, n] { baumZielVerfolgen(n); });
    connect(modell, &BaumModell::umbenannt, this, [this, n] { baumKnotenWaehlen(n); });
    connect(modell, &BaumModell::lesenFehlgeschlagen, this,
            [this, n](const QModelIndex& knoten, const Status& status) {
                m_baumZiel[n].clear();
                if (knoten == m_baum[n]->baumModell()->wurzel())
                    MeldungZeigen(status.text(), QString::number(status.fehler),
                                  MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                                  MeldungStandard::Erster, this);
            });
}

bool HauptForm::baumStarten(int n, const QString& laufwerk) {
    QString wurzel = laufwerk.left(2).toLower();
    m_baumZiel[n].clear();
    m_status[n]->clear();
    for (;;) {
        if (wurzel.size() < 2 || wurzel.at(1) != u':')
            return false;
        const Ergebnis<Laufwerk> lw = LaufwerkSuchen(wurzel.at(0));
        if (lw.ok() && QFileInfo(lw.wert.ordner).isDir()) {
            m_baum[n]->baumModell()->starten(wurzel, lw.wert.ordner, WurzelText(wurzel.at(0)),
                                             FensterWertLesen(QStringLiteral("DateiBaum")) == 1);
            break;
        }
        const std::optional<QString> anderes = LaufwerkFehlerZeigen(wurzel.toUpper(), this);
        if (!anderes)
            return false;
        if (!anderes->isEmpty())
            wurzel = anderes->left(1).toLower() + u':';
    }
    const QModelIndex knoten = m_baum[n]->baumModell()->wurzel();
    m_baum[n]->expand(knoten);
    m_baum[n]->setCurrentIndex(knoten);
    m_pane[n].path = wurzel + u'\\';
    m_titel[n]->setText(TitelText(m_pane[n].path));
    return true;
}

void HauptForm::baumWurzelWaehlen(int n) {
    const QModelIndex wurzel = m_baum[n]->baumModell()->wurzel();
    if (wurzel.isValid())
        m_baum[n]->setCurrentIndex(wurzel);
}

// The selected node becomes the pane's place: its key (a drive with "\"), a file or archive
// with its mark; the title shows the folder.
void HauptForm::baumKnotenWaehlen(int n) {
    if (m_pane[n].mode != ModusBaum)
        return;
    const BaumModell& m = *m_baum[n]->baumModell();
    const QModelIndex knoten = m_baum[n]->currentIndex();
    if (!knoten.isValid())
        return;
    QString pfad = MitWurzelStrich(m.schluessel(knoten));
    if (m.art(knoten) == BaumArt::Datei)
        pfad += DateiMarke;
    else if (m.art(knoten) == BaumArt::Archiv)
        pfad += ArchivMarke;
    m_pane[n].path = pfad;
    m_titel[n]->setText(TitelText(PfadReparieren(pfad)));
}

// Acting on the selected node: the other pane follows, the status line tells about the node.
void HauptForm::baumEnterWiederholen(int n) {
    if (m_pane[n].mode != ModusBaum)
        return;
    baumKnotenWaehlen(n);
    const BaumModell& m = *m_baum[n]->baumModell();
    const QModelIndex knoten = m_baum[n]->currentIndex();
    if (!knoten.isValid())
        return;
    const BaumArt art = m.art(knoten);
    const QString schluessel = MitWurzelStrich(m.schluessel(knoten));
    const QString ordner = PfadReparieren(m_pane[n].path);
    const int o = 3 - n;
    if (m_pane[o].mode == ModusNormal && AllgemeinLesen(QStringLiteral("AutoWechsel")) == 1) {
        m_pane[o].inArchive = false;
        if (art == BaumArt::Archiv) {
            m_pane[o].path = ordner;
            if (!ArchivBetreten(o, schluessel))
                ordnerLesen(o, ordner);
        } else if (art == BaumArt::Datei ||
                   schluessel.compare(m_pane[o].path, Qt::CaseInsensitive) != 0 ||
                   m_fenster[o]->anzahl() == 0 || art == BaumArt::Wurzel) {
            ordnerLesen(o, ordner);
        }
    }
    baumStatusZeigen(n, knoten);
    if (n == m_aktivesFenster)
        KommandoUpdate(ordner);
    emit auswahlGeaendert(n);
}

// "1 Objekt markiert   <size> Bytes   <date>": a folder's size is added up in the background
// when "OrdnerGrösse" is on (on its own file system only); the next selection cancels it.
void HauptForm::baumStatusZeigen(int n, const QModelIndex& knoten) {
    const BaumModell& m = *m_baum[n]->baumModell();
    const BaumArt art = m.art(knoten);
    const QString nativ = m.nativerPfad(knoten);
    if (m_baumZaehlung[n])
        *m_baumZaehlung[n] = true;
    m_baumZaehlung[n].reset();
    const QFileInfo info(nativ);
    const QString zeit =
        art == BaumArt::Wurzel ? QString() : DatumText(info.lastModified().toUTC());
    const auto text = [zeit](qint64 groesse) {
        QString t = QStringLiteral("1 Objekt markiert   ") + ZahlGruppiert(groesse) +
                    QStringLiteral(" Bytes");
        return zeit.isEmpty() ? t : t + QStringLiteral("   ") + zeit;
    };
    const bool ordner = art == BaumArt::Wurzel || art == BaumArt::Ordner;
    m_status[n]->setText(text(ordner ? 0 : info.size()));
    if (!ordner || FensterWertLesen(QStringLiteral("OrdnerGrösse")) != 1)
        return;
    auto abbrechen = std::make_shared<std::atomic_bool>(false);
    m_baumZaehlung[n] = abbrechen;
    QPointer<QLabel> status(m_status[n]);
    std::thread([abbrechen, nativ, status, text] {
        const OrdnerInhalt inhalt = OrdnerInhaltZaehlen(nativ, *abbrechen, true);
        QCoreApplication* app = QCoreApplication::instance();
        if (*abbrechen || !app)
            return;
        QMetaObject::invokeMethod(
            app,
            [abbrechen, status, text, bytes = inhalt.bytes] {
                if (!*abbrechen && status)
                    status->setText(text(bytes));
            },
            Qt::QueuedConnection);
    }).detach();
}

// Enter or a double click: a file node opens with its application; folders and archives do
// nothing more than the selection.
void HauptForm::baumKnotenOeffnen(int n) {
    baumKnotenWaehlen(n);
    const BaumModell& m = *m_baum[n]->baumModell();
    const QModelIndex knoten = m_baum[n]->currentIndex();
    if (m.art(knoten) != BaumArt::Datei)
        return;
    DateiNutzung nutzung;
    nutzung.datei = m.schluessel(knoten);
    nutzung.aktion = DateiAktion::Oeffnen;
    nutzung.verb = QStringLiteral("open");
    DateiBenutzen(nutzung, this);
}

// Goes to a folder in the tree: reads the nodes on the way as far as they exist, selects the
// deepest and acts on it.
void HauptForm::OrdnerWechselnBaum(int n, const QString& pfad) {
    QString ziel = pfad.trimmed();
    if (ziel.size() < 2 || ziel.at(1) != u':')
        return;
    const QString laufwerk = ziel.left(2).toLower();
    if (m_baum[n]->baumModell()->schluessel(m_baum[n]->baumModell()->wurzel()) != laufwerk &&
        !baumStarten(n, laufwerk))
        return;
    while (ziel.endsWith(u'\\'))
        ziel.chop(1);
    m_baumZiel[n] = ziel;
    baumZielVerfolgen(n);
}

void HauptForm::baumZielVerfolgen(int n) {
    if (m_baumZiel[n].isEmpty())
        return;
    BaumModell& m = *m_baum[n]->baumModell();
    const QModelIndex ganz = m.suchen(m_baumZiel[n]);
    const QModelIndex vorfahr = ganz.isValid() ? ganz : m.naechsterVorfahr(m_baumZiel[n]);
    if (!vorfahr.isValid()) {
        m_baumZiel[n].clear();
        return;
    }
    if (!ganz.isValid() && !m.istGelesen(vorfahr) && m.hasChildren(vorfahr)) {
        m_baum[n]->expand(vorfahr); // its read brings us back here
        return;
    }
    m_baumZiel[n].clear();
    m_baum[n]->expand(vorfahr);
    m_baum[n]->setCurrentIndex(vorfahr);
    m_baum[n]->scrollTo(vorfahr);
    baumEnterWiederholen(n);
}
