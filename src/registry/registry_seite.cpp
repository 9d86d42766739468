/*
 * Shows a quick-view page for one registry row and packs such a row into a single text and back.
 * RegistryZeileText joins hive, key path, key flag and value name with NUL characters;
 * RegistryZeileAusText splits them again. RegistrySeiteFuellen empties the page and then shows
 * either a key's subkey and value counts, or a value's name, type and text with a field to set it.
 * The value is read from the store each time the page is filled.
 */
#include "registry/registry_seite.h"

#include "common/registry_store.h"
#include "common/registryfunktionen.h"
#include "oberflaeche/meldung.h"
#include "registry/reg_wert_bearbeiten.h"
#include "registry/registry_pane.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString TypName(quint32 typ) {
    switch (typ) {
    case REG_SZ:
        return QStringLiteral("Zeichenfolge (REG_SZ)");
    case REG_EXPAND_SZ:
        return QStringLiteral("Erweiterbare Zeichenfolge (REG_EXPAND_SZ)");
    case REG_BINARY:
        return QStringLiteral("Binärwert (REG_BINARY)");
    case REG_DWORD:
        return QStringLiteral("DWORD (REG_DWORD)");
    case REG_MULTI_SZ:
        return QStringLiteral("Mehrteilige Zeichenfolge (REG_MULTI_SZ)");
    default:
        // Types not listed show their decimal number.
        return QStringLiteral("Typ %1").arg(typ);
    }
}

void Leeren(QWidget& seite) {
    // Deletes the direct child widgets and the layout, so a new QFormLayout can be installed; Qt
    // will not set a second layout on a widget that already has one.
    for (QWidget* kind : seite.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete kind;
    delete seite.layout();
}

} // namespace

QString RegistryZeileText(const RegistryZeile& zeile) {
    // The hive goes in decimal and the value name goes last.
    return QString::number(zeile.hive) + QChar(0) + zeile.schluessel + QChar(0) +
           (zeile.istSchluessel ? QStringLiteral("1") : QStringLiteral("0")) + QChar(0) +
           zeile.wert;
}

RegistryZeile RegistryZeileAusText(const QString& text) {
    const QStringList teile = text.split(QChar(0));
    RegistryZeile zeile;
    zeile.hive = teile.value(0).toUInt();
    zeile.schluessel = teile.value(1);
    zeile.istSchluessel = teile.value(2) == u"1";
    // The value name is rebuilt from every part after the third, so a NUL inside it survives the
    // round trip; missing parts give 0, an empty text and false.
    zeile.wert = teile.mid(3).join(QChar(0));
    return zeile;
}

void RegistrySeiteFuellen(QWidget& seite, const RegistryZeile& zeile) {
    Leeren(seite);
    auto* form = new QFormLayout(&seite);
    const QString ort = RegHiveName(zeile.hive) +
                        (zeile.schluessel.isEmpty() ? QString() : u'\\' + zeile.schluessel);
    // A row with hive 0 is shown as a key as well. Both readers append to one name list, and only
    // their counts are shown.
    if (zeile.istSchluessel || zeile.hive == 0) {
        QStringList namen;
        int schluessel = 0, werte = 0;
        UnterSchluesselLesen(zeile.hive, zeile.schluessel, namen, schluessel);
        WertNamenLesen(zeile.hive, zeile.schluessel, namen, werte);
        auto* pfad = new QLabel(ort, &seite);
        pfad->setObjectName(QStringLiteral("SchnellRegSchluessel"));
        pfad->setWordWrap(true);
        form->addRow(QStringLiteral("Schlüssel:"), pfad);
        form->addRow(QStringLiteral("Unterschlüssel:"),
                     new QLabel(QString::number(schluessel), &seite));
        form->addRow(QStringLiteral("Werte:"), new QLabel(QString::number(werte), &seite));
        return;
    }
    const auto wert = RegistryStore::instance().wertLesen(zeile.hive, zeile.schluessel, zeile.wert);
    // The value may have gone since the row was listed.
    if (!wert) {
        form->addRow(new QLabel(QStringLiteral("Der Wert ist nicht mehr vorhanden."), &seite));
        return;
    }
    const quint32 typ = wert->typ;
    form->addRow(QStringLiteral("Name:"), new QLabel(zeile.wert, &seite));
    form->addRow(QStringLiteral("Typ:"), new QLabel(TypName(typ), &seite));
    auto* feld = new QLineEdit(RegWertText(typ, wert->daten), &seite);
    feld->setObjectName(QStringLiteral("SchnellRegWert"));
    // Types RegWertEditierbar rejects get a read-only field and a disabled button.
    const bool aenderbar = RegWertEditierbar(typ);
    feld->setReadOnly(!aenderbar);
    auto* setzen = new QPushButton(QStringLiteral("&Setzen"), &seite);
    setzen->setObjectName(QStringLiteral("SchnellRegSetzen"));
    setzen->setEnabled(aenderbar);
    form->addRow(QStringLiteral("&Wert:"), feld);
    form->addRow(QString(), setzen);
    // zeile and typ are copied in; feld and the button belong to the page, which is also the
    // connection's context, so the connection ends with the page. A parse error or a write error
    // shows as a critical message; an empty text means the value was written.
    QObject::connect(setzen, &QPushButton::clicked, &seite, [&seite, zeile, typ, feld] {
        QString fehler;
        const std::optional<QByteArray> daten = RegWertAusText(typ, feld->text(), fehler);
        if (daten)
            fehler = RegWertSchreiben(zeile.hive, zeile.schluessel, zeile.wert, typ, *daten);
        if (!fehler.isEmpty())
            MeldungZeigen(fehler, QStringLiteral("Parvane - Registry"), MeldungSymbol::Kritisch,
                          MeldungSchalter::Ok, MeldungStandard::Erster, &seite);
    });
}
