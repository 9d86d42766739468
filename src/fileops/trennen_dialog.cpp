/*
 * Builds the split and join dialogs and turns their input into an OperationRequest for the
 * progress window. TrennenBefehl creates TrennenDialog and calls laden, which reads the current
 * item's first bytes through TrennAnfangLesen. A recognised piece header sends the user to
 * ZusammenDialog instead; otherwise the file's size is kept in m_laenge and the fields are filled.
 * starten checks the fields against that size and the header size from TrennKopfBilden, then
 * passes the request to OperationAusfuehren. Helpers in the anonymous namespace share the window
 * frame, labels, browse buttons, button row and the digits-only rule of the number fields.
 */
#include "fileops/trennen_dialog.h"

#include "common/textformate.h"
#include "fileops/datei_befehle.h"
#include "fileops/operation_ausfuehren.h"
#include "fileops/operation_liste.h"
#include "fileops/operation_request.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/ordner_waehlen.h"
#include "oberflaeche/verlauf_feld.h"
#include "panes/befehls_fenster.h"
#include "platform/native_datei.h"
#include "platform/pfade.h"
#include "shell/modal_anzeige.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

const QString TitelTrennen = QStringLiteral("Parvane - Trennen");

// An information box with only an OK button; the callers in starten return after it, so the dialog
// stays open behind it.
void Hinweis(const QString& text, QWidget* parent) {
    MeldungZeigen(text, TitelTrennen, MeldungSymbol::Information, MeldungSchalter::Ok,
                  MeldungStandard::Erster, parent);
}

// The first letter after every backslash in capitals, the rest as it is.
QString NachBackslashGross(QString pfad) {
    // Index 0 counts as following a backslash, so "c:\daten\bild.png" becomes "C:\Daten\Bild.png".
    for (qsizetype i = 0; i < pfad.size(); ++i)
        if (i == 0 || pfad.at(i - 1) == u'\\')
            pfad[i] = pfad.at(i).toUpper();
    return pfad;
}

// The rules of the two number fields: only digits and Backspace are typed, no leading "0", and
// any change that does not leave a plain decimal number (a paste, a number past 64 bits) gives the
// last accepted text back. An empty field is accepted.
class ZahlRegel : public QObject {
public:
    // The rule is parented to its field, so it lives as long as the field; it both filters keys
    // and watches every text change.
    explicit ZahlRegel(QLineEdit* feld) : QObject(feld), m_feld(feld) {
        feld->installEventFilter(this);
        connect(feld, &QLineEdit::textChanged, this, [this](const QString& text) {
            // Surrounding blanks are ignored for the check but kept in the stored text.
            const QString t = text.trimmed();
            bool ok = true;
            const qint64 wert = t.toLongLong(&ok);
            // The round trip through QString::number rejects forms that toLongLong would still
            // read: "05" gives 5, which prints as "5", so the field goes back to its last accepted
            // text.
            if (t.isEmpty() || (ok && QString::number(wert) == t)) {
                m_zuletzt = text;
                return;
            }
            // Restoring raises textChanged again, but with an accepted text, so it stops after one
            // round.
            m_feld->setText(m_zuletzt);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::KeyPress)
            return false;
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        const QString text = taste->text();
        // Backspace, keys without text and non-printing characters (arrows, Delete, control
        // combinations such as a paste) pass to the field; a paste is then judged by textChanged.
        if (taste->key() == Qt::Key_Backspace || text.isEmpty() || !text.at(0).isPrint())
            return false;
        // Returning true swallows the key: any printable input that is not a single digit.
        if (text.size() != 1 || text.at(0) < u'0' || text.at(0) > u'9')
            return true;
        // A "0" is swallowed only in an empty field; typed in front of other digits it reaches the
        // field, and textChanged undoes the "05" it makes.
        return text.at(0) == u'0' && m_feld->text().isEmpty();
    }

private:
    QLineEdit* m_feld;
    QString m_zuletzt;
};

// The row of start, "&Abbrechen" and "&Hilfe" (no help file exists here) both dialogs end with.
template <typename Dialog>
QHBoxLayout* Schalterreihe(Dialog* dialog, const QString& start, void (Dialog::*starten)()) {
    // The stretch pushes the three buttons to the right edge.
    auto* reihe = new QHBoxLayout;
    reihe->addStretch();
    const QString texte[] = {start, QStringLiteral("&Abbrechen"), QStringLiteral("&Hilfe")};
    // The object names carry index 0 to 2; the start button is the default, so Enter triggers the
    // given start method.
    for (int i = 0; i < 3; ++i) {
        auto* s = new QPushButton(texte[i], dialog);
        s->setObjectName(QStringLiteral("SchalterTrennenIndex%1").arg(i));
        reihe->addWidget(s);
        if (i == 0) {
            s->setDefault(true);
            QObject::connect(s, &QPushButton::clicked, dialog, starten);
        } else if (i == 1) {
            QObject::connect(s, &QPushButton::clicked, dialog, &QDialog::reject);
        } else {
            s->setEnabled(false);
        }
    }
    return reihe;
}

QToolButton* Durchsuchen(QWidget* dialog) {
    auto* b = new QToolButton(dialog);
    b->setText(QStringLiteral("..."));
    b->setObjectName(QStringLiteral("AusfuehrenBar"));
    return b;
}

// Plain text keeps file names that look like markup from being rendered as rich text.
QLabel* Text(const QString& text, int index, QWidget* dialog) {
    auto* l = new QLabel(text, dialog);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QStringLiteral("Text%1").arg(index));
    return l;
}

// A failed conversion gives an empty path, which the callers treat as unusable.
QString NativOderLeer(const QString& pfad) {
    const Ergebnis<QString> nativ = NativerPfad(pfad);
    return nativ.ok() ? nativ.wert : QString();
}

void DialogRahmen(QDialog& d, const QString& name, const QString& titel) {
    d.setObjectName(name);
    d.setWindowTitle(titel);
    d.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowCloseButtonHint);
}

} // namespace

QByteArray TrennAnfangLesen(const QString& pfad) {
    // A path that already starts with "/" is taken as native; any other is converted first.
    const QString nativ = pfad.startsWith(u'/') ? pfad : NativOderLeer(pfad);
    NativeDatei datei(nativ);
    // Only regular files: a FIFO or device would block or never end.
    if (nativ.isEmpty() || !IstNativeDatei(nativ) || !datei.open(QIODevice::ReadOnly))
        return {};
    // Reads at most TrennKopfLesbar bytes; a shorter file gives fewer.
    return datei.read(TrennKopfLesbar);
}

// The source is shown in a sunken grey label that cannot be edited; only the target, the mode, the
// two numbers and the delete box take input.
TrennenDialog::TrennenDialog(BefehlsFenster& form) : QDialog(form.hauptFenster()), m_form(form) {
    DialogRahmen(*this, QStringLiteral("Trennen"), QStringLiteral("Datei trennen"));
    m_quelle = Text(QString(), 1, this);
    m_quelle->setFrameShape(QFrame::Panel);
    m_quelle->setFrameShadow(QFrame::Sunken);
    m_quelle->setStyleSheet(QStringLiteral("color: grey"));
    m_ziel = VerlaufFeld(QStringLiteral("TrennenNach"), this);
    QToolButton* suchen = Durchsuchen(this);
    connect(suchen, &QToolButton::clicked, this, &TrennenDialog::suchen);

    m_nachGroesse = new QRadioButton(QStringLiteral("Trenn&größe:"), this);
    m_nachGroesse->setObjectName(QStringLiteral("TrennenOptionsIndex0"));
    m_nachAnzahl = new QRadioButton(QStringLiteral("Anzahl der Trennungen:"), this);
    m_nachAnzahl->setObjectName(QStringLiteral("TrennenOptionsIndex1"));
    m_groesse = new QLineEdit(this);
    m_groesse->setObjectName(QStringLiteral("TrennGroesse"));
    new ZahlRegel(m_groesse);
    m_anzahl = new QLineEdit(this);
    m_anzahl->setObjectName(QStringLiteral("TrennAnzahl"));
    // Three characters at most, so no more than 999 pieces can be typed.
    m_anzahl->setMaxLength(3);
    new ZahlRegel(m_anzahl);
    connect(m_nachGroesse, &QRadioButton::clicked, this, &TrennenDialog::modusGewaehlt);
    connect(m_nachAnzahl, &QRadioButton::clicked, this, &TrennenDialog::modusGewaehlt);
    m_loeschen = new QCheckBox(QStringLiteral("Datei nach Trennung löschen"), this);
    m_loeschen->setObjectName(QStringLiteral("TrennenCheckIndex"));

    auto* raster = new QGridLayout(this);
    QLabel* von = Text(QStringLiteral("Trennen &von:"), 0, this);
    raster->addWidget(von, 0, 0);
    raster->addWidget(m_quelle, 0, 1, 1, 2);
    QLabel* nach = Text(QStringLiteral("&Nach:"), 2, this);
    nach->setBuddy(m_ziel);
    raster->addWidget(nach, 1, 0);
    raster->addWidget(m_ziel, 1, 1);
    raster->addWidget(suchen, 1, 2);
    raster->addWidget(m_nachGroesse, 2, 0);
    raster->addWidget(m_groesse, 2, 1);
    raster->addWidget(Text(QStringLiteral("in Bytes"), 3, this), 2, 2);
    raster->addWidget(m_nachAnzahl, 3, 0);
    raster->addWidget(m_anzahl, 3, 1);
    raster->addWidget(m_loeschen, 4, 0, 1, 3);
    raster->addLayout(Schalterreihe(this, QStringLiteral("&Trennen"), &TrennenDialog::starten), 5,
                      0, 1, 3);
    setFixedSize(465, 217);
}

bool TrennenDialog::laden() {
    QString item;
    // A negative result from AktuellesItem, or an item starting with ":", leaves nothing to split.
    if (AktuellesItem(m_form, item) < 0 || item.startsWith(u':'))
        return false;
    const QByteArray anfang = TrennAnfangLesen(item);
    // A file that already carries a piece header is joined, not split; returning false keeps the
    // split dialog from showing afterwards.
    if (TrennKopfLesen(anfang)) {
        ZusammenDialog zusammen(m_form);
        if (zusammen.laden(item))
            ModalZeigen(zusammen);
        return false;
    }
    const QString nativ = NativOderLeer(item);
    struct stat info;
    // Only regular files are split; a folder fails S_ISREG and returns without a message.
    if (nativ.isEmpty() || !NativStat(nativ, info) || !S_ISREG(info.st_mode))
        return false;
    m_laenge = info.st_size;
    // One byte cannot be cut into two pieces, so 2 is the smallest size accepted.
    if (m_laenge < 2) {
        Hinweis(QStringLiteral("Die Datei ist zu klein für eine Trennung. Die Dateigrösse muss "
                               "mindestens 2 Bytes betragen."),
                this);
        return false;
    }
    m_pfad = item;
    m_quelle->setText(NachBackslashGross(item));
    // The target starts as the active pane's folder.
    m_ziel->setEditText(m_form.pane(m_form.aktivesFenster()).path);
    // Half the size; an odd size gives no whole number, so the field starts empty.
    m_groesse->setText(m_laenge % 2 == 0 ? QString::number(m_laenge / 2) : QString());
    m_anzahl->setText(QStringLiteral("1"));
    m_nachGroesse->setChecked(true);
    // Enables the size field and disables the count field to match the checked button.
    modusGewaehlt();
    return true;
}

void TrennenDialog::modusGewaehlt() {
    m_groesse->setEnabled(m_nachGroesse->isChecked());
    m_anzahl->setEnabled(m_nachAnzahl->isChecked());
}

void TrennenDialog::suchen() {
    // A cancelled folder choice leaves the target as it was.
    const QString gewaehlt = OrdnerWaehlen(QString(), this, m_ziel->currentText());
    if (!gewaehlt.isEmpty())
        m_ziel->setEditText(gewaehlt);
}

void TrennenDialog::starten() {
    const QString name = LetzteKomponente(m_pfad);
    // The header size of piece 1 for this name and length; every piece must have room for more
    // than its header.
    const qint64 kopf = TrennKopfBilden(1, name, m_laenge).roh.size();
    OperationRequest anfrage;
    anfrage.art = VorgangArt::Trennen;
    TrennPlan plan;
    if (m_nachGroesse->isChecked()) {
        const QString t = m_groesse->text().trimmed();
        if (t.isEmpty()) {
            Hinweis(QStringLiteral("Sie müssen eine Grösse für die Trennungen eingeben."), this);
            return;
        }
        // The field rule keeps only plain decimal text, so t converts as typed.
        const qint64 s = t.toLongLong();
        if (s > m_laenge) {
            Hinweis(QStringLiteral("Die Grösse einer Trennung kann nicht größer sein als die "
                                   "Datei selbst."),
                    this);
            return;
        }
        // With a header of, say, 40 bytes, a size of 40 is refused and the hint asks for at least
        // 41.
        if (s <= kopf) {
            Hinweis(QStringLiteral("Die Trenngrösse muss mindestens ") + QString::number(kopf + 1) +
                        QStringLiteral(" Bytes betragen. Da noch Zusatzinformationen "
                                       "gespeichert werden müssen."),
                    this);
            return;
        }
        plan = TrennPlanNachGroesse(m_laenge, kopf, s);
        // Only the piece size goes into the request; the job rebuilds the plan from it.
        anfrage.trennen.groesse = s;
    } else {
        // An empty count field converts to 0 and is passed to TrennPlanNachAnzahl as it is.
        const qint64 c = m_anzahl->text().trimmed().toLongLong();
        if (c > m_laenge) {
            Hinweis(QStringLiteral("Sie können nicht mehr Trennungen durchführen wie Datei groß "
                                   "ist."),
                    this);
            return;
        }
        plan = TrennPlanNachAnzahl(m_laenge, kopf, c);
        // The request takes the plan's count rather than the typed one.
        anfrage.trennen.anzahl = plan.anzahl;
    }
    // Checked after either plan, since a small piece size on a large file can also give too many
    // pieces.
    if (plan.anzahl > TrennStueckeHoechstens) {
        Hinweis(QStringLiteral("Es können höchstens %1 Trennungen durchgeführt werden. Bitte "
                               "wählen Sie eine grössere Trenngrösse.")
                    .arg(TrennStueckeHoechstens),
                this);
        return;
    }
    anfrage.source = m_pfad;
    anfrage.target = m_ziel->currentText().trimmed();
    // One list entry: the file with its size.
    anfrage.operationFileList = {{m_pfad, m_laenge}};
    anfrage.trennen.dateiGroesse = m_laenge;
    anfrage.trennen.quelleLoeschen = m_loeschen->isChecked();
    OperationAusfuehren(m_form, anfrage);
    hide();
    OperationAbschliessen(m_form, true);
    accept();
}

// Unlike the split dialog, the piece count and the original size are read-only labels filled from
// the header.
ZusammenDialog::ZusammenDialog(BefehlsFenster& form) : QDialog(form.hauptFenster()), m_form(form) {
    DialogRahmen(*this, QStringLiteral("ZusammenFuehren"),
                 QStringLiteral("Dateien zusammenführen"));
    m_stueckText = Text(QString(), 2, this);
    m_ziel = VerlaufFeld(QStringLiteral("ZusammenNach"), this);
    QToolButton* suchen = Durchsuchen(this);
    connect(suchen, &QToolButton::clicked, this, &ZusammenDialog::suchen);
    m_anzahl = Text(QString(), 5, this);
    m_groesse = Text(QString(), 6, this);
    auto* raster = new QGridLayout(this);
    raster->addWidget(Text(QStringLiteral("Zusammenführen von:"), 0, this), 0, 0);
    raster->addWidget(m_stueckText, 0, 1, 1, 2);
    QLabel* nach = Text(QStringLiteral("&Nach:"), 1, this);
    nach->setBuddy(m_ziel);
    raster->addWidget(nach, 1, 0);
    raster->addWidget(m_ziel, 1, 1);
    raster->addWidget(suchen, 1, 2);
    raster->addWidget(Text(QStringLiteral("Anzahl der Trennungen:"), 3, this), 2, 0);
    raster->addWidget(m_anzahl, 2, 1);
    raster->addWidget(Text(QStringLiteral("Ursprüngliche Grösse:"), 4, this), 3, 0);
    raster->addWidget(m_groesse, 3, 1);
    raster->addLayout(
        Schalterreihe(this, QStringLiteral("&Zusammenführen"), &ZusammenDialog::starten), 4, 0, 1,
        3);
    setFixedSize(465, 200);
}

bool ZusammenDialog::laden(const QString& stueck) {
    // The header is read again from the chosen piece, so the dialog does not rely on the caller
    // having checked it.
    const std::optional<TrennKopf> kopf = TrennKopfLesen(TrennAnfangLesen(stueck));
    if (!kopf)
        return false;
    m_stueck = stueck;
    m_kopf = *kopf;
    m_stueckText->setText(stueck);
    // The suggested target is the active pane's folder plus the original file name stored in the
    // header.
    m_ziel->setEditText(PfadMitBackslash(m_form.pane(m_form.aktivesFenster()).path) + m_kopf.name);
    m_anzahl->setText(QString::number(m_kopf.anzahl));
    m_groesse->setText(ZahlGruppiert(m_kopf.groesse) + QStringLiteral(" Bytes"));
    return true;
}

void ZusammenDialog::suchen() {
    const QString gewaehlt = OrdnerWaehlen(QString(), this, m_ziel->currentText());
    if (!gewaehlt.isEmpty())
        m_ziel->setEditText(gewaehlt);
}

void ZusammenDialog::starten() {
    const QString t = ZielEingabeBereinigen(m_ziel->currentText());
    // An empty target after cleaning leaves the dialog open without a message.
    if (t.isEmpty())
        return;
    OperationRequest anfrage;
    anfrage.art = VorgangArt::Zusammen;
    // The pieces' base: the chosen piece without its number.
    anfrage.source = m_stueck.left(m_stueck.lastIndexOf(u'.'));
    anfrage.target = ZielTextAufloesen(t, m_stueck);
    // The list carries the chosen piece with size 0; the original size travels in
    // trennen.dateiGroesse.
    anfrage.operationFileList = {{m_stueck, 0}};
    anfrage.trennen.anzahl = m_kopf.anzahl;
    anfrage.trennen.dateiGroesse = m_kopf.groesse;
    OperationAusfuehren(m_form, anfrage);
    hide();
    OperationAbschliessen(m_form, true);
    accept();
}

void TrennenBefehl(BefehlsFenster& form) {
    FokusNachBefehl fokus(form);
    TrennenDialog dialog(form);
    // The split dialog is shown only when laden accepts the item; for a piece, laden has already
    // shown the join dialog itself.
    if (dialog.laden())
        ModalZeigen(dialog);
}
