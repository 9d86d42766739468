/*
 * Prints a file or a text on a printer chosen through DruckerWaehlen. A picture (IstBildDatei) is
 * drawn at its own size, made smaller to fit the page; any other file is read, filled into a
 * QTextDocument with the given font and printed as text. Failures go through misslungen, which
 * shows one message and returns false; when no printer is chosen, the functions return false with
 * no message.
 */
#include "tools/datei_drucken.h"

#include "common/bild_laden.h"
#include "common/dokument_datei.h"
#include "oberflaeche/drucker.h"
#include "oberflaeche/meldung.h"
#include "platform/fehler.h"
#include "platform/pfade.h"

#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

namespace {

const QString titel = QStringLiteral("Parvane - Drucken");

// The resolution a picture's pixels are meant for when it is printed at its own size.
constexpr double BildschirmDpi = 96.0;

bool misslungen(const QString& dokument, const QString& grund, QWidget* besitzer) {
    QString text =
        QStringLiteral("'") + dokument + QStringLiteral("' konnte nicht gedruckt werden.");
    if (!grund.isEmpty())
        text += u'\n' + grund;
    MeldungZeigen(text, titel, MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                  MeldungStandard::Erster, besitzer);
    return false;
}

bool dokumentDrucken(QTextDocument& dokument, const QString& name, QWidget* besitzer) {
    const std::unique_ptr<QPrinter> drucker = DruckerWaehlen(titel, name, besitzer);
    // No printer: false, with no message.
    if (!drucker)
        return false;
    dokument.print(drucker.get());
    // print reports nothing itself; an error shows only in the printer's state.
    if (drucker->printerState() == QPrinter::Error)
        return misslungen(name, {}, besitzer);
    return true;
}

// The picture at its own size (its pixels at screen resolution), made smaller to fit the page.
QRectF bildFlaeche(const QImage& bild, const QPrinter& drucker, const QRect& seite) {
    const double faktor = drucker.resolution() / BildschirmDpi;
    QSizeF groesse(bild.width() * faktor, bild.height() * faktor);
    // Only made smaller, never larger, with its aspect ratio kept: 5000 by 3750 on a 4800 by 6800
    // page becomes 4800 by 3600.
    if (groesse.width() > seite.width() || groesse.height() > seite.height())
        groesse.scale(seite.size(), Qt::KeepAspectRatio);
    return QRectF(QPointF(0, 0), groesse);
}

bool bildDrucken(const QString& nativ, const QString& name, QWidget* besitzer) {
    const Ergebnis<QImage> bild = BildLaden(nativ);
    if (!bild.ok())
        return misslungen(name, bild.text(), besitzer);
    const std::unique_ptr<QPrinter> drucker = DruckerWaehlen(titel, name, besitzer);
    if (!drucker)
        return false;
    QPainter maler;
    if (!maler.begin(drucker.get()))
        return misslungen(name, {}, besitzer);
    // The painter's viewport is the page area in the printer's dots, the same units as the size
    // from bildFlaeche.
    const QRect seite = maler.viewport();
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.drawImage(bildFlaeche(bild.wert, *drucker, seite), bild.wert);
    // Both the end of painting and the printer's state are checked, as either can show a failed
    // job.
    if (!maler.end() || drucker->printerState() == QPrinter::Error)
        return misslungen(name, {}, besitzer);
    return true;
}

} // namespace

bool TextDrucken(const QString& text, const QString& dokument, const QFont& schrift,
                 QWidget* besitzer) {
    QTextDocument inhalt;
    inhalt.setDefaultFont(schrift);
    inhalt.setPlainText(text);
    return dokumentDrucken(inhalt, dokument, besitzer);
}

bool DateiDrucken(const QString& nativerPfad, const QFont& schrift, QWidget* besitzer) {
    const QFileInfo info(nativerPfad);
    // The name both shown in messages and given to the print job.
    const QString name = NameFuerWindows(info.fileName());
    if (IstBildDatei(nativerPfad))
        return bildDrucken(nativerPfad, name, besitzer);
    QByteArray daten;
    const int fehler = DateiLesen(nativerPfad, daten);
    // A nonzero read error is described in the message.
    if (fehler != 0)
        return misslungen(name, FehlerBeschreibung(fehler), besitzer);
    QTextDocument inhalt;
    inhalt.setDefaultFont(schrift);
    TextKodierung kodierung;
    // A file that cannot be made into a document gets the message with no reason.
    if (!DokumentFuellen(daten, true, inhalt, kodierung))
        return misslungen(name, {}, besitzer);
    return dokumentDrucken(inhalt, name, besitzer);
}
