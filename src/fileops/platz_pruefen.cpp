/*
 * Runs the free-space check as two windows in sequence. PlatzPruefen shows ZaehlenDialog modally.
 * Its first showEvent queues zaehlen, which counts the selection through PlatzZaehlen while
 * ZaehlenFortschritt lets the event loop run, so that Abbrechen can set m_stop. A count that ends
 * unstopped opens PlatzPruefenDialog over the counting window, and that dialog's tag ("0" or "1")
 * decides whether ZaehlenDialog's tag turns into "Abbrechen". The caller's answer is read only
 * from ZaehlenDialog's tag, not from either window's exec result.
 */
#include "fileops/platz_pruefen.h"

#include "oberflaeche/vorlesen.h"
#include "panes/laufwerk_anzeige.h"
#include "platform/fortschritt.h"
#include "platform/laufwerke.h"
#include "platform/pfade.h"
#include "shell/modal_anzeige.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Groups digits the German way, so 12345 becomes "12.345".
QString Zahl(qint64 n) {
    return QLocale(QLocale::German, QLocale::Germany).toString(n);
}

// Plain text keeps a name or path that contains markup characters from being rendered as rich
// text.
QLabel* Beschriftung(QWidget* eltern, const QString& name, const QString& text = {}) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A label showing a count or a path, read as its value with the caption beside it as its role.
QLabel* Wert(QWidget* eltern, const QString& name, const QString& rolle, const QString& text) {
    QLabel* l = Beschriftung(eltern, name, text);
    DatenLabel(*l, rolle);
    return l;
}

// Lets the window serve its "Abbrechen" button while the count runs, at most every 40 ms.
class ZaehlenFortschritt : public Fortschritt {
public:
    // The flag is held by reference, so each poll sees the owner's current value; the referenced
    // bool must outlive this object, as m_stop does in ZaehlenDialog::zaehlen.
    explicit ZaehlenFortschritt(const bool& stop) : m_stop(stop) { m_uhr.start(); }
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64) override {}
    bool abgebrochen() override {
        // Processing events here is the only point where a click on Abbrechen can reach
        // ZaehlenDialog::reject during the count, so the flag returned below can only change
        // inside this branch.
        if (m_uhr.elapsed() >= 40) {
            QApplication::processEvents();
            m_uhr.restart();
        }
        return m_stop;
    }

private:
    const bool& m_stop;
    QElapsedTimer m_uhr;
};

// The picture of the source: the item's own icon for one item, else folders (several folders),
// folders and files, or files (several files).
QIcon QuellSymbol(const OperationsAuswahl& auswahl, const QString& ersterPfad) {
    QFileIconProvider anbieter;
    if (auswahl.liste.size() == 1) {
        // A leading ':' marks a folder entry, the same mark ArchivZaehlen treats as a folder.
        const bool ordner = auswahl.liste.first().pfad.startsWith(QLatin1Char(':'));
        if (ordner)
            return anbieter.icon(QFileIconProvider::Folder);
        if (auswahl.ausArchiv()) {
            // A member has no file of its own: its type follows from the name.
            const QMimeType typ = QMimeDatabase().mimeTypeForFile(auswahl.liste.first().pfad,
                                                                  QMimeDatabase::MatchExtension);
            const QIcon symbol = QIcon::fromTheme(typ.iconName());
            return symbol.isNull() ? anbieter.icon(QFileIconProvider::File) : symbol;
        }
        // Items on disk get the icon of the real file; if the path does not convert, the generic
        // file icon is used instead.
        const Ergebnis<QString> nativ = NativerPfad(ersterPfad);
        return nativ.ok() ? anbieter.icon(QFileInfo(nativ.wert))
                          : anbieter.icon(QFileIconProvider::File);
    }
    // For several items the counts pick the picture: no files gives the folder icon, no folders
    // the file icon, and a mix the open-folder icon.
    if (auswahl.dateien == 0)
        return anbieter.icon(QFileIconProvider::Folder);
    if (auswahl.ordner == 0)
        return anbieter.icon(QFileIconProvider::File);
    return QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
}

QString QuellText(const OperationsAuswahl& auswahl) {
    // The selection's own description is used for one item, and also when the counts hold at most
    // one item of a single kind (1 folder and 0 files, say). Otherwise 3 files give "3 Dateien", 2
    // folders "2 Ordner", and 2 folders with 1 file "2 Ordner und 1 Datei(en)".
    if (auswahl.liste.size() == 1 || (auswahl.ordner <= 1 && auswahl.dateien <= 1 &&
                                      (auswahl.ordner == 0 || auswahl.dateien == 0)))
        return AuswahlBeschreibung(auswahl);
    if (auswahl.ordner == 0)
        return Zahl(auswahl.dateien) + QStringLiteral(" Dateien");
    if (auswahl.dateien == 0)
        return Zahl(auswahl.ordner) + QStringLiteral(" Ordner");
    return Zahl(auswahl.ordner) + QStringLiteral(" Ordner und ") + Zahl(auswahl.dateien) +
           QStringLiteral(" Datei(en)");
}

// Both pages get a fixed grey background with black text whatever the style's palette is;
// autoFillBackground is needed so that the Window colour is actually painted.
QWidget* Tafel(QWidget* eltern) {
    auto* tafel = new QWidget(eltern);
    tafel->setAutoFillBackground(true);
    QPalette farben = tafel->palette();
    farben.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    farben.setColor(QPalette::WindowText, Qt::black);
    tafel->setPalette(farben);
    return tafel;
}

} // namespace

PlatzPruefenDialog::PlatzPruefenDialog(const OperationsAuswahl& auswahl,
                                       const PlatzZaehlung& zaehlung, const QString& ersterPfad,
                                       const QString& ziel, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PlatzPruefen"));
    setWindowTitle(QStringLiteral("Speicherplatz prüfen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // The tab bar drives a separate stack, so pages must be added in the same order as the tabs
    // ("Quelle" then "Ziel") for the connection below to show the right page.
    auto* tab = new QTabBar(this);
    tab->setObjectName(QStringLiteral("PlatzTab"));
    tab->addTab(QStringLiteral("Quelle"));
    tab->addTab(QStringLiteral("Ziel"));
    auto* stapel = new QStackedWidget(this);

    // "Quelle"
    QWidget* quelle = Tafel(stapel);
    quelle->setObjectName(QStringLiteral("BildControl0"));
    auto* quellBild = Beschriftung(quelle, QStringLiteral("QuelleBild"));
    // A 32-pixel icon sits in a fixed 44×38 label, which keeps the first grid column the same
    // width on both pages.
    quellBild->setPixmap(QuellSymbol(auswahl, ersterPfad).pixmap(32, 32));
    quellBild->setFixedSize(44, 38);
    auto* q = new QGridLayout(quelle);
    q->addWidget(quellBild, 0, 0);
    q->addWidget(
        Wert(quelle, QStringLiteral("Text0"), QStringLiteral("Quelle"), QuellText(auswahl)), 0, 1);
    q->addWidget(Beschriftung(quelle, QStringLiteral("Text1"), QStringLiteral("Ordner:")), 1, 0);
    q->addWidget(
        Wert(quelle, QStringLiteral("Text4"), QStringLiteral("Ordner"), Zahl(zaehlung.ordner)), 1,
        1);
    q->addWidget(Beschriftung(quelle, QStringLiteral("Text2"), QStringLiteral("Dateien:")), 2, 0);
    q->addWidget(
        Wert(quelle, QStringLiteral("Text5"), QStringLiteral("Dateien"), Zahl(zaehlung.dateien)), 2,
        1);
    q->addWidget(Beschriftung(quelle, QStringLiteral("Text3"), QStringLiteral("Bytes:")), 3, 0);
    q->addWidget(Wert(quelle, QStringLiteral("Text6"), QStringLiteral("Bytes"),
                      PlatzGroessenText(zaehlung.bytes)),
                 3, 1);
    q->setColumnStretch(1, 1);
    stapel->addWidget(quelle);

    // "Ziel"
    QWidget* zielTafel = Tafel(stapel);
    zielTafel->setObjectName(QStringLiteral("BildControl1"));
    // A null letter means no drive could be taken from the target. The free-space read is then
    // skipped, a failure status supplies the text shown under "Bytes frei:", and the drive name
    // stays empty.
    const QChar buchstabe = PfadLaufwerk(ziel);
    auto* zielBild = Beschriftung(zielTafel, QStringLiteral("ZielBild"));
    zielBild->setPixmap(LaufwerkSymbol(buchstabe).pixmap(32, 32));
    QString frei;
    const Ergebnis<LaufwerkPlatz> platz =
        buchstabe.isNull() ? Ergebnis<LaufwerkPlatz>(Status::Fehlschlag(71))
                           : LaufwerkPlatzLesen(QString(buchstabe) + QStringLiteral(":\\"));
    // frei holds either the formatted free space or the failure's message text, so the row is
    // never left blank.
    frei = platz.ok() ? PlatzGroessenText(platz.wert.frei) : platz.text();
    auto* z = new QGridLayout(zielTafel);
    z->addWidget(zielBild, 0, 0);
    z->addWidget(Wert(zielTafel, QStringLiteral("Text13"), QStringLiteral("Laufwerk"),
                      buchstabe.isNull() ? QString() : LaufwerkName(buchstabe)),
                 0, 1);
    z->addWidget(Beschriftung(zielTafel, QStringLiteral("Text12"), QStringLiteral("Pfad:")), 1, 0);
    auto* zielText = Wert(zielTafel, QStringLiteral("Text7"), QStringLiteral("Pfad"), ziel);
    // Wrapping lets a long target path grow the label's height instead of widening the fixed-size
    // dialog.
    zielText->setWordWrap(true);
    z->addWidget(zielText, 1, 1);
    z->addWidget(Beschriftung(zielTafel, QStringLiteral("Text11"), QStringLiteral("Bytes frei:")),
                 2, 0);
    z->addWidget(Wert(zielTafel, QStringLiteral("Text8"), QStringLiteral("Bytes frei"), frei), 2,
                 1);
    // Stretching an empty fourth row keeps the three filled rows at the top of the page.
    z->setRowStretch(3, 1);
    z->setColumnStretch(1, 1);
    stapel->addWidget(zielTafel);
    connect(tab, &QTabBar::currentChanged, stapel, &QStackedWidget::setCurrentIndex);

    auto* weiter = new QPushButton(QStringLiteral("&Weiter"), this);
    weiter->setObjectName(QStringLiteral("SchalterPlatzPruefenIndex0"));
    weiter->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("SchalterPlatzPruefenIndex1"));
    // The base QDialog::done is called explicitly, so the override below is skipped; the tag has
    // already been set to "0".
    connect(weiter, &QPushButton::clicked, this, [this] {
        m_tag = QStringLiteral("0");
        QDialog::done(Accepted);
    });
    // reject goes through the virtual done with Rejected, so the override sets the tag to "1".
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(weiter);
    knoepfe->addWidget(abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tab);
    layout->addWidget(stapel);
    layout->addLayout(knoepfe);
    setMinimumWidth(360);
}

// The close box and Escape also arrive here as Rejected, so every path except "&Weiter" ends with
// tag "1".
void PlatzPruefenDialog::done(int ergebnis) {
    // Anything but "&Weiter" (the close box, Escape) cancels.
    if (ergebnis != Accepted)
        m_tag = QStringLiteral("1");
    QDialog::done(ergebnis);
}

// The tag starts as the request ("Kopieren"/"UmbVer") and stays that way unless a stop rewrites it
// to "Abbrechen", which is the only value PlatzPruefen tests for.
ZaehlenDialog::ZaehlenDialog(const OperationsAuswahl& auswahl, const QString& ersterPfad,
                             const QString& ziel, const QString& anfrage, QWidget* parent)
    : QDialog(parent), m_auswahl(auswahl), m_ersterPfad(ersterPfad), m_ziel(ziel), m_tag(anfrage) {
    setObjectName(QStringLiteral("Zaehlen"));
    setWindowTitle(QStringLiteral("Zählen..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* text = Beschriftung(this, QStringLiteral("Text"),
                              QStringLiteral("Dateien werden ermittelt. Bitte warten..."));
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("SchalterDateiFilterIndex"));
    connect(abbrechen, &QPushButton::clicked, this, &ZaehlenDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(abbrechen, 0, Qt::AlignRight);
}

// m_gestartet lets a later showEvent (after a hide and show) skip a second count. The zero-delay
// timer starts the blocking count only after the window is shown and its modal loop is running.
void ZaehlenDialog::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    if (m_gestartet)
        return;
    m_gestartet = true;
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    QTimer::singleShot(0, this, &ZaehlenDialog::zaehlen);
}

void ZaehlenDialog::reject() {
    // The count ends at its next poll and closes the window itself.
    m_stop = true;
    // When no count is on the stack, nothing else will close the window, so it closes here; during
    // a count, zaehlen closes it once PlatzZaehlen returns.
    if (!m_laeuft) {
        m_tag = QStringLiteral("Abbrechen");
        QDialog::reject();
    }
}

void ZaehlenDialog::zaehlen() {
    // If Abbrechen was pressed before the queued call ran, reject has already closed the window
    // and no count is started.
    if (m_stop)
        return;
    m_laeuft = true;
    ZaehlenFortschritt fortschritt(m_stop);
    const PlatzZaehlung zaehlung = PlatzZaehlen(m_auswahl, fortschritt);
    m_laeuft = false;
    // m_stop covers a stop set through the window, and abgebrochen covers one the counter saw
    // while polling; either gives "Abbrechen".
    if (m_stop || zaehlung.abgebrochen) {
        m_tag = QStringLiteral("Abbrechen");
        QDialog::reject();
        return;
    }
    // The result window is a child of the counting window and runs modally while the counting
    // window is still open.
    PlatzPruefenDialog ergebnis(m_auswahl, zaehlung, m_ersterPfad, m_ziel, this);
    ModalZeigen(ergebnis);
    if (ergebnis.tag() == QLatin1String("1"))
        m_tag = QStringLiteral("Abbrechen");
    // m_tag still holds the request unless one of the steps above rewrote it, so only "Abbrechen"
    // rejects.
    if (m_tag == QLatin1String("Abbrechen"))
        QDialog::reject();
    else
        QDialog::accept();
}

bool PlatzPruefen(QWidget* eltern, const OperationsAuswahl& auswahl, const QString& ersterPfad,
                  const QString& ziel, const QString& anfrage) {
    ZaehlenDialog zaehlen(auswahl, ersterPfad, ziel, anfrage, eltern);
    ModalZeigen(zaehlen);
    // Reading the tag rather than the exec result treats a stopped count, a cancelled result
    // window and a closed one alike as "do not go on".
    return zaehlen.tag() != QLatin1String("Abbrechen");
}
