/*
 * Routes every message through MeldungZeigen, which answers in one of three ways: the innermost
 * live MeldungSkript answers it, a process without a QApplication logs it and takes the default
 * button, and otherwise boxZeigen builds a QMessageBox. The button sets, the default position and
 * the button texts come from three free functions that all three paths use, so a set answers alike
 * everywhere. MeldungSkript objects form a stack through the file-wide aktivesSkript pointer and
 * each object's m_vorher: constructing one pushes it and destroying it pops it. FehlerMelden picks
 * the set and the title from the error number and then calls MeldungZeigen.
 */
#include "oberflaeche/meldung.h"

#include "oberflaeche/modal_fokus.h"
#include "platform/fehler.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtGlobal>

namespace {

// The innermost live MeldungSkript, or null when no test hook exists; only the MeldungSkript
// constructor and destructor write it.
MeldungSkript* aktivesSkript = nullptr;

QMessageBox::Icon boxSymbol(MeldungSymbol symbol) {
    switch (symbol) {
    case MeldungSymbol::Kritisch:
        return QMessageBox::Critical;
    case MeldungSymbol::Frage:
        return QMessageBox::Question;
    case MeldungSymbol::Ausruf:
        return QMessageBox::Warning;
    case MeldungSymbol::Information:
        return QMessageBox::Information;
    // Keins and any value outside the enum leave the switch and get no icon.
    case MeldungSymbol::Keins:
        break;
    }
    return QMessageBox::NoIcon;
}

// The button that Escape and closing the window press, if any.
bool istFluchtSchalter(MeldungSchalter schalter, MeldungAntwort antwort) {
    if (antwort == MeldungAntwort::Abbrechen)
        return true;
    // Nein escapes only in the JaNein set; in JaNeinAbbrechen the check above already gave Escape
    // to Abbrechen.
    if (antwort == MeldungAntwort::Nein)
        return schalter == MeldungSchalter::JaNein;
    // Ok escapes only in the OK-only set; in BeendenWiederholenIgnorieren no button qualifies, so
    // Escape presses nothing.
    return schalter == MeldungSchalter::Ok;
}

MeldungAntwort boxZeigen(const GezeigteMeldung& meldung, QWidget* parent) {
    // The box lives on this stack frame and parents its buttons, so they are destroyed when the
    // function returns.
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(meldung.titel);
    box.setTextFormat(Qt::PlainText);
    box.setText(meldung.text);
    box.setIcon(boxSymbol(meldung.symbol));
    box.setWindowModality(Qt::ApplicationModal);

    const QList<MeldungAntwort> antworten = MeldungSchalterAntworten(meldung.schalter);
    // For example, JaNeinAbbrechen with Zweiter gives Nein, and that button is the one set as
    // default below.
    const MeldungAntwort standard = MeldungStandardAntwort(meldung.schalter, meldung.standard);
    QList<QPushButton*> knoepfe;
    for (MeldungAntwort antwort : antworten) {
        // All buttons share one role: the box then keeps them in the order given, whatever
        // button order the desktop prefers, and picks no Escape button on its own.
        auto* knopf = new QPushButton(MeldungSchalterText(antwort), &box);
        box.addButton(knopf, QMessageBox::ActionRole);
        knoepfe.append(knopf);
        if (antwort == standard)
            box.setDefaultButton(knopf);
        if (istFluchtSchalter(meldung.schalter, antwort))
            box.setEscapeButton(knopf);
    }
    ModalMitFokusZurueck(box);
    // knoepfe and antworten share one order, so the index maps a click back to its answer; the
    // third button of BeendenWiederholenIgnorieren gives Ignorieren. With no click, the cast
    // yields null and indexOf yields -1.
    const auto gedrueckt = knoepfe.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    // Only reachable without a click when the box was closed from outside (application quit).
    return gedrueckt >= 0 ? antworten.at(gedrueckt) : standard;
}

} // namespace

// The order returned here is the order shown and the order MeldungStandardAntwort indexes into. A
// value outside the enum falls back to the OK-only set.
QList<MeldungAntwort> MeldungSchalterAntworten(MeldungSchalter schalter) {
    using A = MeldungAntwort;
    switch (schalter) {
    case MeldungSchalter::Ok:
        return {A::Ok};
    case MeldungSchalter::OkAbbrechen:
        return {A::Ok, A::Abbrechen};
    case MeldungSchalter::BeendenWiederholenIgnorieren:
        return {A::Beenden, A::Wiederholen, A::Ignorieren};
    case MeldungSchalter::JaNeinAbbrechen:
        return {A::Ja, A::Nein, A::Abbrechen};
    case MeldungSchalter::JaNein:
        return {A::Ja, A::Nein};
    case MeldungSchalter::WiederholenAbbrechen:
        return {A::Wiederholen, A::Abbrechen};
    }
    return {A::Ok};
}

MeldungAntwort MeldungStandardAntwort(MeldungSchalter schalter, MeldungStandard standard) {
    const QList<MeldungAntwort> antworten = MeldungSchalterAntworten(schalter);
    // The enum counts from 1: Erster gives index 0. WiederholenAbbrechen with Dritter gives index
    // 2, which is past its two buttons, so the first one, Wiederholen, answers.
    const auto stelle = static_cast<qsizetype>(standard) - 1;
    return stelle >= 0 && stelle < antworten.size() ? antworten.at(stelle) : antworten.first();
}

// "&" marks the keyboard mnemonic; OK and Abbrechen carry none. A value outside the enum gets an
// empty text.
QString MeldungSchalterText(MeldungAntwort antwort) {
    switch (antwort) {
    case MeldungAntwort::Ok:
        return QStringLiteral("OK");
    case MeldungAntwort::Abbrechen:
        return QStringLiteral("Abbrechen");
    case MeldungAntwort::Beenden:
        return QStringLiteral("&Beenden");
    case MeldungAntwort::Wiederholen:
        return QStringLiteral("&Wiederholen");
    case MeldungAntwort::Ignorieren:
        return QStringLiteral("&Ignorieren");
    case MeldungAntwort::Ja:
        return QStringLiteral("&Ja");
    case MeldungAntwort::Nein:
        return QStringLiteral("&Nein");
    }
    return {};
}

MeldungAntwort MeldungZeigen(const QString& text, const QString& titel, MeldungSymbol symbol,
                             MeldungSchalter schalter, MeldungStandard standard, QWidget* parent) {
    // The answer field starts as Ok and is filled in only by MeldungSkript::beantworten.
    GezeigteMeldung meldung{text, titel, symbol, schalter, standard, MeldungAntwort::Ok};
    // An active hook takes precedence over both the headless path and the real box.
    if (MeldungSkript* skript = MeldungSkript::aktiv())
        return skript->beantworten(std::move(meldung));
    // Without a window system (a tool run headless) the message goes to the log and the default
    // button answers, instead of crashing on a widget.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("%s: %s", qUtf8Printable(titel), qUtf8Printable(text));
        return MeldungStandardAntwort(schalter, standard);
    }
    return boxZeigen(meldung, parent);
}

MeldungAntwort FehlerMelden(int nummer, QChar laufwerk, QWidget* parent) {
    const QString text = FehlerBeschreibung(nummer);
    // Errors not flagged for retry get a single OK button with the number as title.
    if (!FehlerMitWiederholen(nummer))
        return MeldungZeigen(text, QString::number(nummer), MeldungSymbol::Kritisch,
                             MeldungSchalter::Ok, MeldungStandard::Erster, parent);
    // Laufwerk 'd' gives the title "Fehler - Laufwerk D:\"; a non-letter, including the default
    // null QChar, falls back to the number.
    const QString titel = laufwerk.isLetter() ? QStringLiteral("Fehler - Laufwerk ") +
                                                    laufwerk.toUpper() + QStringLiteral(":\\")
                                              : QString::number(nummer);
    return MeldungZeigen(text, titel, MeldungSymbol::Kritisch,
                         MeldungSchalter::WiederholenAbbrechen, MeldungStandard::Erster, parent);
}

// Pushes this object: the previous innermost hook is remembered so the destructor can restore it.
MeldungSkript::MeldungSkript() : m_vorher(aktivesSkript) {
    aktivesSkript = this;
}

// Delegates to the default constructor so the object is already active before its answers are
// queued.
MeldungSkript::MeldungSkript(std::initializer_list<MeldungAntwort> antworten) : MeldungSkript() {
    m_antworten = antworten;
}

MeldungSkript::~MeldungSkript() {
    // Objects live on the stack of a test, so the one going is the innermost.
    if (aktivesSkript == this)
        aktivesSkript = m_vorher;
}

MeldungSkript* MeldungSkript::aktiv() {
    return aktivesSkript;
}

MeldungAntwort MeldungSkript::beantworten(GezeigteMeldung meldung) {
    MeldungAntwort antwort = MeldungStandardAntwort(meldung.schalter, meldung.standard);
    if (!m_antworten.isEmpty()) {
        // A queued answer is consumed even when it does not fit, so the next message takes the
        // next queued answer. With queue Ja, Ok and first an OkAbbrechen box, Ja is warned about
        // and the default (Ok) answers.
        const MeldungAntwort geplant = m_antworten.takeFirst();
        if (MeldungSchalterAntworten(meldung.schalter).contains(geplant))
            antwort = geplant;
        else
            qWarning("MeldungSkript: Antwort %d passt nicht zu den Schaltern von \"%s\"",
                     static_cast<int>(geplant), qUtf8Printable(meldung.text));
    }
    // The record holds the answer actually given, not the queued one.
    meldung.antwort = antwort;
    m_meldungen.append(std::move(meldung));
    return antwort;
}
