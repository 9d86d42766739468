// Temporary stubs: the contract compiles and links while the implementation lands.
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "panes/filter_speicher.h"
#include "panes/inhalt_pruefen.h"
#include "panes/laufwerk_fehler.h"
#include "panes/sortier_schluessel.h"
#include "panes/spalten.h"
#include "panes/verzeichnis_lesen.h"

#include <QAbstractItemView>
#include <QListView>
#include <QStackedLayout>
#include <QTableView>

FensterListenModell::FensterListenModell(QObject* parent) : QAbstractTableModel(parent) {}
// One row per held entry; the parent index is ignored, so the model is a flat table.
int FensterListenModell::rowCount(const QModelIndex&) const {
    return int(m_eintraege.size());
}
// One column per header last given to spaltenSetzen.
int FensterListenModell::columnCount(const QModelIndex&) const {
    return int(m_spalten.size());
}
QVariant FensterListenModell::data(const QModelIndex&, int) const {
    return {};
}
QVariant FensterListenModell::headerData(int, Qt::Orientation, int) const {
    return {};
}
// The reset brackets the swap, so attached views drop every row and cached index and then ask
// again. Taking e by value lets callers move a whole list in.
void FensterListenModell::eintraegeSetzen(QList<ListenEintrag> e) {
    beginResetModel();
    m_eintraege = std::move(e);
    endResetModel();
}
void FensterListenModell::eintragHinzufuegen(ListenEintrag) {}
void FensterListenModell::eintragAendern(int, ListenEintrag) {}
void FensterListenModell::eintragEntfernen(int) {}
void FensterListenModell::leeren() {}
void FensterListenModell::spaltenSetzen(const QList<SpaltenKopf>& s) {
    m_spalten = s;
}
void FensterListenModell::symboleSetzen(QHash<QString, QIcon> s) {
    m_symbole = std::move(s);
}

// The model is created as a child of the list, so Qt deletes it together with the widget.
FensterListe::FensterListe(int n, QWidget* parent) : QWidget(parent), m_paneNummer(n) {
    m_modell = new FensterListenModell(this);
}
FensterListe::~FensterListe() = default;
// Counts are taken from the model, so they match what any view on it sees.
int FensterListe::anzahl() const {
    return m_modell->rowCount();
}
// i must lie in 0..anzahl()-1. The reference points into the model's list and stays valid only
// until the entries change.
const ListenEintrag& FensterListe::eintrag(int i) const {
    return m_modell->eintraege().at(i);
}
const QList<ListenEintrag>& FensterListe::eintraege() const {
    return m_modell->eintraege();
}
// Replaces all entries at once through the model's reset rather than row by row.
void FensterListe::eintraegeSetzen(QList<ListenEintrag> e) {
    m_modell->eintraegeSetzen(e);
}
void FensterListe::eintragHinzufuegen(ListenEintrag) {}
void FensterListe::eintragAendern(int, ListenEintrag) {}
void FensterListe::eintragEntfernen(int) {}
void FensterListe::leeren() {}
int FensterListe::eintragSuchen(const QString&, Qt::CaseSensitivity) const {
    return -1;
}
void FensterListe::setzeStil(int s) {
    m_stil = s;
}
void FensterListe::setzeGanzeReihe(bool a) {
    m_ganzeReihe = a;
}
void FensterListe::setzeGitterNetz(bool a) {
    m_gitterNetz = a;
}
// Icons are kept in the model, and symbole() reads them back from there.
void FensterListe::setzeSymbole(QHash<QString, QIcon> s) {
    m_modell->symboleSetzen(s);
}
const QHash<QString, QIcon>& FensterListe::symbole() const {
    return m_modell->symbole();
}
// Style 0 gives 32, and every other style gives 16.
int FensterListe::symbolGroesse() const {
    return m_stil == 0 ? 32 : 16;
}
// Headers are handed to the model, whose columnCount then follows their number.
void FensterListe::setzeSpalten(const QList<SpaltenKopf>& s) {
    m_modell->spaltenSetzen(s);
}
int FensterListe::spaltenAnzahl() const {
    return m_modell->columnCount();
}
QString FensterListe::spaltenText(int) const {
    return {};
}
int FensterListe::spaltenBreite(int) const {
    return 0;
}
void FensterListe::setzeSpaltenBreite(int, int) {}
int FensterListe::aktuellerEintrag() const {
    return -1;
}
void FensterListe::setzeAktuellenEintrag(int, bool) {}
bool FensterListe::istMarkiert(int) const {
    return false;
}
void FensterListe::setzeMarkiert(int, bool) {}
QList<int> FensterListe::markierteEintraege() const {
    return {};
}
int FensterListe::markierteAnzahl() const {
    return 0;
}
void FensterListe::alleMarkieren(bool) {}
void FensterListe::sichtbarMachen(int) {}
void FensterListe::fokusSetzen() {}
bool FensterListe::hatFokus() const {
    return false;
}
QAbstractItemView* FensterListe::ansicht() const {
    return nullptr;
}
// The QWidget base returns false, so every watched object still handles its own events.
bool FensterListe::eventFilter(QObject* o, QEvent* e) {
    return QWidget::eventFilter(o, e);
}

bool FilterPruefen(const QString&, PaneFilter&) {
    return false;
}
int VerzeichnisLesen(const QString&, FensterListe&, PaneState&, int) {
    return 0;
}
int VerzeichnisLesenMitLaufwerksPruefung(const QString&, FensterListe&, PaneState&, int, QWidget*) {
    return 0;
}
bool IstLaufwerksFehler(int) {
    return false;
}
void FilterSpeicherAnlegen(const QString&, const std::function<void(double)>&) {}
QList<SpaltenKopf> SpaltenSatz(const QString&) {
    return {};
}
void FensterColumnsLaden(FensterListe&, const QString&, bool) {}
void FensterColumnsSpeichern(const FensterListe&, const QString&) {}
