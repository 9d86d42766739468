/*
 * Shows one entry's properties as rows of label pairs in a form. A drive root gets drive rows, a
 * file, folder or link gets file rows, and an archive member gets rows from its ArchiveEntry. Each
 * value label is named after its row, which is how wert() and the folder count find it again. A
 * real folder's content is counted on a std::thread and the result is posted back to the window's
 * thread. The destructor sets the stop flag and joins that thread. The attribute boxes are written
 * with AttributeSetzen on OK or Apply.
 */
#include "tools/eigenschaften_dialog.h"

#include "common/textformate.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/vorlesen.h"
#include "platform/attribute.h"
#include "platform/datei_oeffnen.h"
#include "platform/dos_attribut.h"
#include "platform/laufwerke.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "tools/oeffnen_mit_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString zeitText(const QDateTime& zeit) {
    // Times are shown in local time with German day and month names; an invalid time shows "nicht
    // verfügbar".
    return zeit.isValid()
               ? QLocale(QLocale::German, QLocale::Germany)
                     .toString(zeit.toLocalTime(), QStringLiteral("dddd, d. MMMM yyyy, HH:mm:ss"))
               : QStringLiteral("nicht verfügbar");
}

QString zahl(qint64 n) {
    return QLocale(QLocale::German, QLocale::Germany).toString(n);
}

} // namespace

EigenschaftenDialog::EigenschaftenDialog(const QString& nativerPfad, QWidget* eltern)
    : QDialog(eltern), m_pfad(nativerPfad), m_form(new QFormLayout) {
    const Ergebnis<QString> windows = WindowsPfad(nativerPfad);
    // Only a Windows path of exactly three characters ending in a backslash, such as "C:\\",
    // counts as a drive root. Its title becomes the drive type text plus " (C:)".
    const bool wurzel = windows.ok() && windows.wert.size() == 3 && windows.wert.endsWith(u'\\');
    const Ergebnis<DateiEigenschaften> e = EigenschaftenLesen(nativerPfad);
    const QString name = wurzel ? LaufwerkTypText(LaufwerksTyp(windows.wert.at(0))) +
                                      QStringLiteral(" (") + windows.wert.left(2).toUpper() + u')'
                                : (e.ok() ? e.wert.name : nativerPfad);
    setWindowTitle(QStringLiteral("Eigenschaften von ") + name);
    if (wurzel)
        laufwerkZeilen(windows.wert.at(0));
    else if (e.ok())
        dateiZeilen(e.wert);
    // Attributes can be changed only for an entry that was read and is not a root. When reading
    // fails, no rows are shown and the title uses the native path.
    knoepfe(!wurzel && e.ok());
    // Only a real folder is counted, not a link to one and not a root. This matches the rows
    // dateiZeilen adds as placeholders.
    if (e.ok() && e.wert.ordner && e.wert.linkZiel.isEmpty() && !wurzel)
        ordnerZaehlen();
    // This runs last, so sizeHint covers every row already added.
    breiteFuerTitel();
}

EigenschaftenDialog::EigenschaftenDialog(const QString& archiv, const ArchiveEntry& mitglied,
                                         QWidget* eltern)
    : QDialog(eltern), m_form(new QFormLayout) {
    const QString name = NameTeil(mitglied.path);
    const QString ordner = OrdnerTeil(mitglied.path);
    setWindowTitle(QStringLiteral("Eigenschaften von ") + name);
    zeile(QStringLiteral("Name"), name);
    zeile(QStringLiteral("Typ"),
          QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).comment());
    const Ergebnis<QString> ort = WindowsPfad(archiv);
    zeile(QStringLiteral("Ort"),
          (ort.ok() ? ort.wert : archiv) + (ordner.isEmpty() ? QString() : u'\\' + ordner));
    zeile(QStringLiteral("Größe"), GroesseMitBytes(mitglied.size));
    zeile(QStringLiteral("Gepackt"), GroesseMitBytes(mitglied.packedSize));
    zeile(QStringLiteral("Geändert"), mitglied.when);
    zeile(QStringLiteral("Attribute"),
          mitglied.attributes.isEmpty() ? QStringLiteral("keine") : mitglied.attributes);
    knoepfe(false);
    breiteFuerTitel();
}

EigenschaftenDialog::~EigenschaftenDialog() {
    m_abbrechen = true;
    // The wait lets the count finish before this goes. A result already posted is dropped with the
    // window, because the window is the call's context object.
    if (m_zaehler.joinable())
        m_zaehler.join();
}

QLabel* EigenschaftenDialog::zeile(const QString& name, const QString& text, bool umbrechen) {
    auto* wert = new QLabel(text, this);
    // The row name is the label's object name, which is how wert() and the folder count find it.
    wert->setObjectName(name);
    DatenLabel(*wert, name);
    wert->setTextInteractionFlags(Qt::TextSelectableByMouse);
    wert->setWordWrap(umbrechen);
    m_form->addRow(name + u':', wert);
    return wert;
}

// The window opens at least as wide as its title, which the desktop draws in a bold face and
// beside its buttons.
void EigenschaftenDialog::breiteFuerTitel() {
    QFont fett = font();
    fett.setBold(true);
    // The 150 pixels are room for the title bar's buttons. A title 350 pixels wide asks for at
    // least 500 unless the rows need more.
    const int titel = QFontMetrics(fett).horizontalAdvance(windowTitle()) + 150;
    setMinimumWidth(std::max(titel, sizeHint().width()));
}

QString EigenschaftenDialog::wert(const QString& name) const {
    const QLabel* label = findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

// The type's default application, with "Ändern..." to choose another one.
void EigenschaftenDialog::anwendungZeile(const QString& mimeTyp) {
    // The lambda is called again after "Ändern..." is accepted, so the label shows the newly
    // chosen default.
    const auto text = [mimeTyp] {
        const QList<AnwendungInfo> apps = AnwendungenFuerTyp(mimeTyp);
        return !apps.isEmpty() && apps.first().standard ? apps.first().name
                                                        : QStringLiteral("(keine Anwendung)");
    };
    auto* wert = new QLabel(text(), this);
    wert->setObjectName(QStringLiteral("Öffnen mit"));
    DatenLabel(*wert, wert->objectName());
    auto* aendern = new QPushButton(QStringLiteral("Ä&ndern..."), this);
    aendern->setObjectName(QStringLiteral("Aendern"));
    connect(aendern, &QPushButton::clicked, this, [this, wert, text] {
        OeffnenMitDialog dialog(m_pfad, this, OeffnenMitDialog::Zweck::Zuordnen);
        if (dialog.exec() == QDialog::Accepted)
            wert->setText(text());
    });
    auto* reihe = new QHBoxLayout;
    reihe->addWidget(wert, 1);
    reihe->addWidget(aendern);
    m_form->addRow(QStringLiteral("Öffnen mit:"), reihe);
}

void EigenschaftenDialog::dateiZeilen(const DateiEigenschaften& e) {
    zeile(QStringLiteral("Typ"), e.linkZiel.isEmpty() ? e.typ : QStringLiteral("Verknüpfung"));
    // Links and folders get no "Öffnen mit" row.
    if (e.linkZiel.isEmpty() && !e.ordner)
        anwendungZeile(e.mimeTyp);
    zeile(QStringLiteral("Ort"), e.ort);
    if (!e.linkZiel.isEmpty())
        zeile(QStringLiteral("Ziel"), e.linkZiel);
    if (e.ordner && e.linkZiel.isEmpty()) {
        // These three row names are the ones the count later looks up to replace the text.
        zeile(QStringLiteral("Größe"), QStringLiteral("wird gezählt..."), false);
        zeile(QStringLiteral("Größe auf Datenträger"), QStringLiteral("wird gezählt..."), false);
        zeile(QStringLiteral("Inhalt"), QStringLiteral("wird gezählt..."));
    } else {
        zeile(QStringLiteral("Größe"), GroesseMitBytes(e.groesse), false);
        zeile(QStringLiteral("Größe auf Datenträger"), GroesseMitBytes(e.aufDatentraeger), false);
    }
    zeile(QStringLiteral("Erstellt"), zeitText(e.erstellt));
    zeile(QStringLiteral("Geändert"), zeitText(e.geaendert));
    zeile(QStringLiteral("Letzter Zugriff"), zeitText(e.zugriff));
    zeile(QStringLiteral("Besitzer"), e.besitzer);
    zeile(QStringLiteral("Gruppe"), e.gruppe);
    zeile(QStringLiteral("Rechte"), e.rechte);
    auto* kaesten = new QWidget(this);
    auto* reihe = new QHBoxLayout(kaesten);
    reihe->setContentsMargins(0, 0, 0, 0);
    for (const auto& [text, bit] : {std::pair{QStringLiteral("&Schreibgeschützt"), AttrNurLesen},
                                    std::pair{QStringLiteral("&Versteckt"), AttrVersteckt},
                                    std::pair{QStringLiteral("S&ystem"), AttrSystem},
                                    std::pair{QStringLiteral("&Archiv"), AttrArchiv}}) {
        auto* kasten = new QCheckBox(text, kaesten);
        kasten->setChecked(e.attribute & bit);
        reihe->addWidget(kasten);
        // Each box keeps its bit for uebernehmen and setzeAttribut.
        m_attribute.append({kasten, quint32(bit)});
    }
    m_form->addRow(QStringLiteral("Attribute:"), kaesten);
}

void EigenschaftenDialog::laufwerkZeilen(QChar buchstabe) {
    const Ergebnis<DatentraegerInfo> info = DatentraegerInfoLesen(buchstabe);
    // Short facts and numbers: each on one line, the window as wide as they need.
    zeile(QStringLiteral("Bezeichnung"), info.ok() ? info.wert.bezeichnung : QString(), false);
    zeile(QStringLiteral("Typ"), LaufwerkTypText(LaufwerksTyp(buchstabe)), false);
    const Ergebnis<Laufwerk> lw = LaufwerkSuchen(buchstabe);
    zeile(QStringLiteral("Dateisystem"), lw.ok() ? lw.wert.dateisystem : QString(), false);
    const Ergebnis<LaufwerkPlatz> platz = LaufwerkPlatzLesen(m_pfad);
    if (platz.ok()) {
        zeile(QStringLiteral("Belegter Speicher"), GroesseMitBytes(platz.wert.belegt()), false);
        zeile(QStringLiteral("Freier Speicher"), GroesseMitBytes(platz.wert.frei), false);
        zeile(QStringLiteral("Kapazität"), GroesseMitBytes(platz.wert.gesamt), false);
    }
}

void EigenschaftenDialog::ordnerZaehlen() {
    const QString pfad = m_pfad;
    // The path is copied into the thread, and m_abbrechen is read through this, which the
    // destructor's join keeps alive.
    m_zaehler = std::thread([this, pfad] {
        const OrdnerInhalt inhalt = OrdnerInhaltZaehlen(pfad, m_abbrechen);
        if (m_abbrechen)
            return;
        // Back on the window's thread; the window waits for this thread before it goes.
        QMetaObject::invokeMethod(
            this,
            [this, inhalt] {
                const QString rest =
                    inhalt.vollstaendig ? QString() : QStringLiteral(" (unvollständig)");
                // The labels exist because ordnerZaehlen runs only after dateiZeilen made the
                // folder rows.
                findChild<QLabel*>(QStringLiteral("Größe"))
                    ->setText(GroesseMitBytes(inhalt.bytes) + rest);
                findChild<QLabel*>(QStringLiteral("Größe auf Datenträger"))
                    ->setText(GroesseMitBytes(inhalt.aufDatentraeger) + rest);
                findChild<QLabel*>(QStringLiteral("Inhalt"))
                    ->setText(zahl(inhalt.dateien) + QStringLiteral(" Dateien, ") +
                              zahl(inhalt.ordner) + QStringLiteral(" Ordner") + rest);
                // m_gezaehlt and zaehlungFertig tell others that the rows now hold the count.
                m_gezaehlt = true;
                emit zaehlungFertig();
            },
            Qt::QueuedConnection);
    });
}

void EigenschaftenDialog::knoepfe(bool mitAttributen) {
    auto* leiste = new QDialogButtonBox(
        mitAttributen ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply
                      : QDialogButtonBox::Ok,
        this);
    // With attributes, OK closes the window only when the write succeeded; Apply writes and keeps
    // it open.
    connect(leiste, &QDialogButtonBox::accepted, this, [this, mitAttributen] {
        if (!mitAttributen || uebernehmen())
            accept();
    });
    connect(leiste, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (QPushButton* anwenden = leiste->button(QDialogButtonBox::Apply))
        connect(anwenden, &QPushButton::clicked, this, [this] { uebernehmen(); });
    // The layout set here holds the form, so each constructor calls knoepfe exactly once, after
    // its rows.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addStretch(1);
    layout->addWidget(leiste);
}

void EigenschaftenDialog::setzeAttribut(quint32 bit, bool an) {
    // Every box with that bit is set; with no boxes, as for a root or an archive member, nothing
    // changes.
    for (const auto& [kasten, b] : std::as_const(m_attribute))
        if (b == bit)
            kasten->setChecked(an);
}

bool EigenschaftenDialog::uebernehmen() {
    if (m_attribute.isEmpty())
        return true;
    quint32 bits = 0;
    // All four bits are written together, and an unticked box clears its bit.
    for (const auto& [kasten, bit] : std::as_const(m_attribute))
        if (kasten->isChecked())
            bits |= bit;
    const Status s = AttributeSetzen(m_pfad, bits);
    if (s.ok())
        return true;
    // On failure the message is shown and false keeps the window open.
    MeldungZeigen(s.text(), QStringLiteral("Parvane - Eigenschaften"), MeldungSymbol::Kritisch,
                  MeldungSchalter::Ok, MeldungStandard::Erster, this);
    return false;
}

void EigenschaftenZeigen(const QString& pfad, QWidget* eltern) {
    const Ergebnis<QString> nativ = NativerPfad(pfad);
    if (!nativ.ok()) {
        // The error is reported for the path's drive.
        FehlerMelden(nativ.fehler, PfadLaufwerk(pfad), eltern);
        return;
    }
    auto* dialog = new EigenschaftenDialog(nativ.wert, eltern);
    // The window is not modal and deletes itself when closed, so its destructor also stops and
    // joins a running count.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
