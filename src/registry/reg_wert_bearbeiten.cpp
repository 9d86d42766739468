/*
 * Turns registry values into editable text and back, and runs the modal editors for REG_SZ,
 * REG_BINARY and REG_DWORD. RegWertDialogFuer picks the editor subclass by type. The RegWertDialog
 * constructor reads the stored bytes once and keeps both the bytes and their text form. speichern
 * converts the box's text back through RegWertAusText unless the text is unchanged, then writes
 * through RegWertSchreiben. RegWertBearbeiten rereads the value to learn its type and stored name,
 * and shows nothing when either the value or an editor for its type is missing.
 */
#include "registry/reg_wert_bearbeiten.h"

#include "common/registry_daten.h"
#include "common/registry_store.h"
#include "oberflaeche/meldung.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <memory>

namespace {

const QString MeldungsTitel = QStringLiteral("Parvane - Registry");

// Judges the whole text after every edit, typed anywhere or pasted: a text that is no valid
// number never reaches the box.
class DwordPruefer : public QValidator {
public:
    using QValidator::QValidator;
    // The validator returns only Acceptable or Invalid, never Intermediate. An edit whose result
    // RegDwordAusText rejects is refused at once, so a number cannot be typed through a state that
    // is not yet valid.
    State validate(QString& text, int&) const override {
        return RegDwordAusText(text) ? Acceptable : Invalid;
    }
};

} // namespace

bool RegWertEditierbar(quint32 typ) {
    return typ == REG_SZ || typ == REG_BINARY || typ == REG_DWORD;
}

QString RegWertText(quint32 typ, const QByteArray& daten) {
    switch (typ) {
    case REG_BINARY:
        return RegHexText(daten);
    case REG_DWORD: {
        const quint32 wert = RegDwordAusDaten(daten);
        // A stored 0 shows as the empty text. If that empty text is left untouched, speichern
        // writes the read bytes back without parsing them.
        return wert == 0 ? QString() : QString::number(wert);
    }
    default:
        // Besides REG_SZ, this branch serves every other type, which the editors only show.
        return RegTextAusDaten(typ, daten);
    }
}

std::optional<QByteArray> RegWertAusText(quint32 typ, const QString& text, QString& fehler) {
    switch (typ) {
    case REG_SZ:
        return RegTextDaten(text);
    case REG_BINARY:
        if (const auto daten = RegHexAusText(text))
            return daten;
        fehler = QStringLiteral("Der Binärwert ist ungültig. Geben Sie jedes Byte als zwei "
                                "Hexadezimalziffern ein, getrennt durch Leerzeichen (zum "
                                "Beispiel \"0A FF 20\").");
        // The caller gets the reason through fehler; speichern shows it and keeps the dialog open.
        return std::nullopt;
    case REG_DWORD:
        if (const auto wert = RegDwordAusText(text))
            return RegDwordDaten(*wert);
        fehler =
            QStringLiteral("Der DWord-Wert muss eine Zahl von 0 bis %1 sein.").arg(RegDwordGrenze);
        return std::nullopt;
    default:
        // This branch also rejects REG_SZ's relatives, such as REG_EXPAND_SZ, so a shown but not
        // editable type is never written from text.
        fehler = QStringLiteral("Werte dieses Typs können hier nicht bearbeitet werden.");
        return std::nullopt;
    }
}

QString RegWertSchreiben(quint32 hive, const QString& schluessel, const QString& name, quint32 typ,
                         const QByteArray& daten) {
    RegistryStore& store = RegistryStore::instance();
    // The key is checked first so that a key deleted while the dialog was open gets its own
    // message, rather than leaving the outcome to the store write.
    if (!store.schluesselExistiert(hive, schluessel))
        return QStringLiteral("Der Schlüssel \"%1\" existiert nicht mehr. Der Wert \"%2\" wurde "
                              "nicht gespeichert.")
            .arg(schluessel, name);
    if (!store.wertSchreiben(hive, schluessel, name, typ, daten))
        return QStringLiteral("Der Wert \"%1\" konnte nicht gespeichert werden.").arg(name);
    return {};
}

RegWertDialog::RegWertDialog(const QString& titel, quint32 typ, quint32 hive,
                             const QString& schluessel, const QString& name, QWidget* parent)
    : QDialog(parent), m_typ(typ), m_hive(hive), m_schluessel(schluessel) {
    setWindowTitle(titel);
    setModal(true);
    // When the value cannot be read, m_gelesen stays empty and the box shows the type's text for
    // no bytes. For a DWORD that is the empty text.
    if (const auto wert = RegistryStore::instance().wertLesen(hive, schluessel, name))
        m_gelesen = wert->daten;
    m_geladen = RegWertText(typ, m_gelesen);

    auto* raster = new QGridLayout(this);
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
    m_name = new QLineEdit(name, this);
    m_name->setReadOnly(true);
    // The name is shown but can neither be edited nor focused. speichern reads the name back from
    // this box, so it must keep the name exactly as passed in.
    m_name->setEnabled(false);
    nameLabel->setBuddy(m_name);
    auto* wertLabel = new QLabel(QStringLiteral("&Wert:"), this);
    m_wert = new QLineEdit(m_geladen, this);
    m_wert->setMinimumWidth(300);
    wertLabel->setBuddy(m_wert);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setDefault(true);
    m_abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    auto* schalter = new QHBoxLayout;
    schalter->addStretch();
    schalter->addWidget(m_ok);
    schalter->addWidget(m_abbrechen);
    raster->addWidget(nameLabel, 0, 0);
    raster->addWidget(m_name, 1, 0);
    raster->addWidget(wertLabel, 2, 0);
    raster->addWidget(m_wert, 3, 0);
    raster->addLayout(schalter, 4, 0);
    connect(m_ok, &QPushButton::clicked, this, &RegWertDialog::speichern);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    m_wert->setFocus();
}

// The unchanged-text check compares against m_geladen, the text built at load. Any edit, even one
// that restores an equivalent number, goes through parsing instead.
bool RegWertDialog::speichern() {
    const QString text = m_wert->text();
    QString fehler;
    // An unchanged text stands for the bytes as read: the text form loses nothing then.
    const std::optional<QByteArray> daten = text == m_geladen ? std::optional<QByteArray>(m_gelesen)
                                                              : RegWertAusText(m_typ, text, fehler);
    if (!daten) {
        MeldungZeigen(fehler, MeldungsTitel, MeldungSymbol::Ausruf, MeldungSchalter::Ok,
                      MeldungStandard::Erster, this);
        m_wert->setFocus();
        return false;
    }
    // Only a text that converted cleanly, or the untouched bytes, reach the store.
    fehler = RegWertSchreiben(m_hive, m_schluessel, m_name->text(), m_typ, *daten);
    if (!fehler.isEmpty()) {
        MeldungZeigen(fehler, MeldungsTitel, MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                      MeldungStandard::Erster, this);
        // Nothing the user can type brings the key back.
        reject();
        return false;
    }
    // Both outcomes after a parse end the dialog: written means accept, a store refusal means
    // reject.
    accept();
    return true;
}

RegStringBearbeiten::RegStringBearbeiten(quint32 hive, const QString& schluessel,
                                         const QString& name, QWidget* parent)
    : RegWertDialog(QStringLiteral("Zeichenfolge bearbeiten"), REG_SZ, hive, schluessel, name,
                    parent) {
    // Only the string editor preselects its text, so typing replaces the whole value.
    wertFeld()->selectAll();
}

RegBinaerBearbeiten::RegBinaerBearbeiten(quint32 hive, const QString& schluessel,
                                         const QString& name, QWidget* parent)
    : RegWertDialog(QStringLiteral("Binärwert bearbeiten"), REG_BINARY, hive, schluessel, name,
                    parent) {}

RegLongBearbeiten::RegLongBearbeiten(quint32 hive, const QString& schluessel, const QString& name,
                                     QWidget* parent)
    : RegWertDialog(QStringLiteral("DWord-Wert bearbeiten"), REG_DWORD, hive, schluessel, name,
                    parent) {
    // The validator is parented to the field, so the field deletes it. It is set after the base
    // constructor has filled the box, so the loaded text is not checked by it.
    wertFeld()->setValidator(new DwordPruefer(wertFeld()));
}

std::unique_ptr<RegWertDialog> RegWertDialogFuer(quint32 typ, quint32 hive,
                                                 const QString& schluessel, const QString& name,
                                                 QWidget* parent) {
    switch (typ) {
    case REG_SZ:
        return std::make_unique<RegStringBearbeiten>(hive, schluessel, name, parent);
    case REG_BINARY:
        return std::make_unique<RegBinaerBearbeiten>(hive, schluessel, name, parent);
    case REG_DWORD:
        return std::make_unique<RegLongBearbeiten>(hive, schluessel, name, parent);
    default:
        // Types without an editor get null, which RegWertBearbeiten treats as nothing to show.
        return nullptr;
    }
}

bool RegWertBearbeiten(quint32 hive, const QString& schluessel, const QString& name,
                       QWidget* parent) {
    // The value is read here to learn its type, and its stored name, before any dialog is built.
    // The dialog's constructor then reads it once more for its bytes.
    const auto wert = RegistryStore::instance().wertLesen(hive, schluessel, name);
    if (!wert)
        return false;
    // The stored name, whatever case the caller wrote it in.
    const std::unique_ptr<RegWertDialog> dialog =
        RegWertDialogFuer(wert->typ, hive, schluessel, wert->name, parent);
    if (!dialog)
        return false;
    dialog->exec();
    // True means the editor was shown, whether the user confirmed or cancelled; exec's result is
    // not passed on.
    return true;
}
