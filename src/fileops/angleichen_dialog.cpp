/*
 * Builds the folder-synchronising dialog: two trees of drives and folders side by side, with three
 * arrow buttons between them. Each node carries its key (root, a drive such as C: or a folder
 * path) in SchluesselRolle. Opening a node replaces its placeholder child with the folders read
 * from disk, and changing the current node re-evaluates whether the arrows are on. An arrow asks
 * for confirmation and then runs one or two Angleichen operations through OperationAusfuehren. The
 * second direction runs only after the first finished uncancelled.
 */
#include "fileops/angleichen_dialog.h"

#include "fileops/operation_ausfuehren.h"
#include "fileops/operation_liste.h"
#include "fileops/operation_request.h"
#include "jobs/ordner_angleichen.h"
#include "oberflaeche/meldung.h"
#include "panes/befehls_fenster.h"
#include "platform/laufwerke.h"
#include "platform/pfade.h"
#include "shell/modal_anzeige.h"
#include "views/baum_leser.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <atomic>

namespace {

constexpr int SchluesselRolle = Qt::UserRole;
constexpr int GelesenRolle = Qt::UserRole + 1;
const QString Wurzel = QStringLiteral("root");

// A node with its key; one empty child stands for children not read yet.
QTreeWidgetItem* Knoten(QTreeWidgetItem* eltern, const QString& text, const QString& schluessel,
                        bool platzhalter, const QIcon& symbol) {
    auto* k = new QTreeWidgetItem(eltern, {text});
    k->setData(0, SchluesselRolle, schluessel);
    k->setIcon(0, symbol);
    if (platzhalter)
        new QTreeWidgetItem(k);
    return k;
}

// The folder a key stands for: a drive "C:" is its root.
QString Ordner(const QString& schluessel) {
    // C: becomes C:\; any other key passes unchanged.
    return schluessel.endsWith(u':') ? schluessel + u'\\' : schluessel;
}

QString Nativ(const QString& schluessel) {
    const Ergebnis<QString> n = NativerPfad(Ordner(schluessel));
    // An empty string when the key cannot be converted to a native path.
    return n.ok() ? n.wert : QString();
}

} // namespace

Angleichen::Angleichen(BefehlsFenster& form) : QDialog(form.hauptFenster()), m_form(form) {
    setObjectName(QStringLiteral("Angleichen"));
    setWindowTitle(QStringLiteral("Synchronisieren"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const QIcon laufwerk = style()->standardIcon(QStyle::SP_DriveHDIcon);
    const QIcon computer = style()->standardIcon(QStyle::SP_ComputerIcon);

    auto* raster = new QGridLayout(this);
    const QString namen[2] = {QStringLiteral("Linker Ordner:"), QStringLiteral("Rechter Ordner:")};
    for (int i = 0; i < 2; ++i) {
        auto* text = new QLabel(namen[i], this);
        text->setObjectName(QStringLiteral("Text%1").arg(i));
        m_baum[i] = new QTreeWidget(this);
        m_baum[i]->setObjectName(QStringLiteral("Baum%1").arg(i + 1));
        m_baum[i]->setHeaderHidden(true);
        auto* wurzel = Knoten(nullptr, QStringLiteral("Arbeitsplatz"), Wurzel, false, computer);
        m_baum[i]->addTopLevelItem(wurzel);
        for (const Laufwerk& l : Laufwerke()) {
            // Removable and CD drives are read only when opened; the others are probed now.
            const bool sofort = l.typ == LaufwerkTyp::Fest || l.typ == LaufwerkTyp::Netzwerk ||
                                l.typ == LaufwerkTyp::RamDisk;
            // A probed drive gets a placeholder only when HatUnterOrdner finds something. An
            // unprobed drive always gets one, so it can be opened.
            const bool kinder = !sofort || HatUnterOrdner(l.ordner, false) == BaumProbe::Etwas;
            Knoten(wurzel, QString(l.buchstabe) + u':', QString(l.buchstabe) + u':', kinder,
                   laufwerk);
        }
        wurzel->setExpanded(true);
        // Set before currentItemChanged is connected, so the arrows stay off until the user picks
        // nodes.
        m_baum[i]->setCurrentItem(wurzel);
        connect(m_baum[i], &QTreeWidget::itemExpanded, this, &Angleichen::aufklappen);
        connect(m_baum[i], &QTreeWidget::currentItemChanged, this, &Angleichen::pfeileSetzen);
        raster->addWidget(text, 0, i == 0 ? 0 : 2);
        raster->addWidget(m_baum[i], 1, i == 0 ? 0 : 2);
    }

    auto* pfeile = new QVBoxLayout;
    pfeile->addStretch();
    const QString tips[3] = {QStringLiteral("Rechter Ordner angleichen"),
                             QStringLiteral("Linker Ordner angleichen"),
                             QStringLiteral("Beide Ordner angleichen")};
    const QString zeichen[3] = {QStringLiteral("→"), QStringLiteral("←"), QStringLiteral("↔")};
    for (int i = 0; i < 3; ++i) {
        m_pfeil[i] = new QToolButton(this);
        m_pfeil[i]->setObjectName(QStringLiteral("SchalterPfeileIndex%1").arg(i));
        m_pfeil[i]->setText(zeichen[i]);
        m_pfeil[i]->setToolTip(tips[i]);
        m_pfeil[i]->setAccessibleName(tips[i]);
        // All arrows start off; pfeileSetzen turns them on or off together.
        m_pfeil[i]->setEnabled(false);
        // i is captured by value, so each button keeps its own index.
        connect(m_pfeil[i], &QToolButton::clicked, this, [this, i] { pfeilKlick(i); });
        pfeile->addWidget(m_pfeil[i]);
    }
    pfeile->addStretch();
    raster->addLayout(pfeile, 1, 1);

    auto* rahmen = new QGroupBox(QStringLiteral("Optionen:"), this);
    auto* r = new QHBoxLayout(rahmen);
    // Everything below the source folder is always included.
    auto* unter = new QCheckBox(QStringLiteral("Mit &Unterordner"), rahmen);
    unter->setObjectName(QStringLiteral("MitUnterOrdner"));
    unter->setChecked(true);
    unter->setEnabled(false);
    r->addWidget(unter);
    raster->addWidget(rahmen, 2, 0);

    auto* reihe = new QHBoxLayout;
    reihe->addStretch();
    auto* schliessen = new QPushButton(QStringLiteral("&Schliessen"), this);
    schliessen->setObjectName(QStringLiteral("SchalterAngleichenIndex0"));
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("SchalterAngleichenIndex1"));
    hilfe->setEnabled(false);
    reihe->addWidget(schliessen);
    reihe->addWidget(hilfe);
    raster->addLayout(reihe, 2, 2);
    resize(537, 305);
}

QString Angleichen::tag(int baum) const {
    const QTreeWidgetItem* k = this->baum(baum)->currentItem();
    // Without a current node the tree counts as the root, which keeps the arrows off.
    return k ? k->data(0, SchluesselRolle).toString() : Wurzel;
}

void Angleichen::aufklappen(QTreeWidgetItem* knoten) {
    const QString schluessel = knoten->data(0, SchluesselRolle).toString();
    // Nothing is read for the root, for a node already read, or for a node without a placeholder
    // child.
    if (schluessel == Wurzel || knoten->data(0, GelesenRolle).toBool() || knoten->childCount() == 0)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The stop flag is never set, so the read always runs to its end.
    const std::atomic_bool nie{false};
    const BaumLesung lesung = BaumVerzeichnisLesen(Nativ(schluessel), false, nie);
    // Drops the placeholder or any earlier partial children before the fresh ones are added.
    qDeleteAll(knoten->takeChildren());
    const QIcon ordner = style()->standardIcon(QStyle::SP_DirIcon);
    for (const BaumEintrag& e : lesung.eintraege)
        if (e.art == BaumArt::Ordner)
            Knoten(knoten, BaumText(e.name, e.zwilling),
                   PfadMitBackslash(Ordner(schluessel)) + e.name, e.hatKinder, ordner);
    QApplication::restoreOverrideCursor();
    // Only a successful read marks the node. After a failed read, a node that still has children
    // is read again when next opened.
    if (lesung.status.ok())
        knoten->setData(0, GelesenRolle, true);
}

void Angleichen::pfeileSetzen() {
    const QString links = tag(1);
    const QString rechts = tag(2);
    // The arrows are on only when both trees point below the root and AngleichenVerweigert gives
    // no reason for refusing the pair.
    const bool an = links != Wurzel && rechts != Wurzel &&
                    AngleichenVerweigert(Nativ(links), Nativ(rechts)).isEmpty();
    for (QToolButton* p : m_pfeil)
        p->setEnabled(an);
}

bool Angleichen::ordnerWaehlen(int baum, const QString& pfad) {
    QTreeWidgetItem* k = this->baum(baum)->topLevelItem(0);
    // Empty parts are dropped, so "c:\Daten\" splits into "c:" and "Daten".
    const QStringList teile = pfad.split(u'\\', Qt::SkipEmptyParts);
    QString schluessel;
    for (const QString& teil : teile) {
        // The first part is upper-cased to match the drive keys: c:\Daten gives the key C: and
        // then the folder key under it.
        schluessel =
            schluessel.isEmpty() ? teil.toUpper() : PfadMitBackslash(Ordner(schluessel)) + teil;
        // Expanding emits itemExpanded, which runs aufklappen before the search, so an unread node
        // already holds its real children here.
        k->setExpanded(true);
        QTreeWidgetItem* weiter = nullptr;
        for (int i = 0; i < k->childCount() && !weiter; ++i)
            if (k->child(i)->data(0, SchluesselRolle).toString() == schluessel)
                weiter = k->child(i);
        // A missing part ends the search and leaves the selection where it was.
        if (!weiter)
            return false;
        k = weiter;
    }
    this->baum(baum)->setCurrentItem(k);
    return true;
}

bool Angleichen::kopieren(int index, bool beide) {
    // Index 0 copies from tree 1 (left) to tree 2 (right); any other index copies the other way.
    const QString quelle = Ordner(tag(index == 0 ? 1 : 2));
    const QString ziel = Ordner(tag(index == 0 ? 2 : 1));
    // With beide, pfeilKlick has already asked once, so the question is skipped.
    if (!beide &&
        MeldungZeigen(QStringLiteral("Soll '") + quelle + QStringLiteral("' nach \n") + ziel +
                          QStringLiteral("\n kopieren werden?"),
                      QStringLiteral("Parvane - Kopieren"), MeldungSymbol::Frage,
                      MeldungSchalter::JaNein, MeldungStandard::Erster, this) != MeldungAntwort::Ja)
        return false;
    OperationRequest anfrage;
    anfrage.art = VorgangArt::Angleichen;
    anfrage.source = quelle;
    anfrage.target = ziel;
    const bool gelaufen = OperationAusfuehren(m_form, anfrage) == OperationsAusgang::Gelaufen;
    const bool weiter = gelaufen && !anfrage.cancelled;
    // The operation is finished off whatever its outcome.
    OperationAbschliessen(m_form, true);
    return weiter;
}

void Angleichen::pfeilKlick(int index) {
    // Calls from code obey the same enabled state as clicks do.
    if (!m_pfeil[index]->isEnabled())
        return;
    if (index < 2) {
        kopieren(index, false);
        return;
    }
    // Both directions share this one question; a No leaves both folders untouched.
    if (MeldungZeigen(QStringLiteral("Soll '") + Ordner(tag(1)) + QStringLiteral("' mit \n") +
                          Ordner(tag(2)) + QStringLiteral("\n synchronisiert werden?"),
                      QStringLiteral("Parvane - Synchronisieren"), MeldungSymbol::Frage,
                      MeldungSchalter::JaNein, MeldungStandard::Erster, this) != MeldungAntwort::Ja)
        return;
    // The second direction only when the first ran to its end.
    if (kopieren(0, true))
        kopieren(1, true);
}

void AngleichenBefehl(BefehlsFenster& form) {
    // fokus is created before the dialog, so it lives until after the dialog has closed and been
    // destroyed.
    FokusNachBefehl fokus(form);
    Angleichen dialog(form);
    ModalZeigen(dialog);
}
