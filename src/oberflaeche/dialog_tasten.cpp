/*
 * Fills two keyboard gaps of Qt dialogs. Page switching gets shortcuts that work across the
 * window. Mnemonic clashes are resolved by moving the underline of other controls away from the
 * letters of the dialog's button-box buttons. The helpers find the mark while skipping doubled
 * "&", and rewrite a caption with the mark at a free letter. All letters are compared in lower
 * case.
 */
#include "oberflaeche/dialog_tasten.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The position of the mnemonic mark ("&" not doubled) in a caption, or -1.
qsizetype KuerzelStelle(const QString& text) {
    // The loop stops one short of the end, since a trailing "&" marks nothing. For "A&&B &C" the
    // doubled pair is skipped and the result is 5.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

QChar Kuerzel(const QString& text) {
    const qsizetype stelle = KuerzelStelle(text);
    return stelle < 0 ? QChar() : text.at(stelle + 1).toLower();
}

// The caption with its mark before the first letter not in `belegt` (none left: no mark).
QString KuerzelVerlegen(const QString& text, const QSet<QChar>& belegt) {
    const qsizetype alt = KuerzelStelle(text);
    QString ohne = text;
    // Callers pass only captions that have a mark, so alt is a real position. For example, "&Nein"
    // with n and e taken becomes "Ne&in".
    ohne.remove(alt, 1);
    for (qsizetype i = 0; i < ohne.size(); ++i) {
        const QChar c = ohne.at(i);
        if (c == u'&') {
            ++i; // a doubled "&" is a character of the caption
            continue;
        }
        if (c.isLetterOrNumber() && !belegt.contains(c.toLower()))
            return ohne.left(i) + u'&' + ohne.mid(i);
    }
    return ohne;
}

QString Text(QWidget* w) {
    if (auto* knopf = qobject_cast<QAbstractButton*>(w))
        return knopf->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->buddy() ? label->text() : QString();
    return {};
}

void TextSetzen(QWidget* w, const QString& text) {
    if (auto* knopf = qobject_cast<QAbstractButton*>(w))
        knopf->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
}

} // namespace

void SeitenTastenEinrichten(QTabWidget& seiten) {
    seiten.setUsesScrollButtons(false);
    seiten.tabBar()->setElideMode(Qt::ElideNone);
    const auto blaettern = [&seiten](int schritt) {
        const int anzahl = seiten.count();
        if (anzahl > 0)
            seiten.setCurrentIndex((seiten.currentIndex() + schritt + anzahl) % anzahl);
    };
    auto* vor = new QShortcut(&seiten);
    vor->setKey(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    vor->setContext(Qt::WindowShortcut);
    QObject::connect(vor, &QShortcut::activated, &seiten, [blaettern] { blaettern(1); });
    // Shift turns Tab into Backtab; either may arrive.
    auto* zurueck = new QShortcut(&seiten);
    zurueck->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                      QKeySequence(Qt::CTRL | Qt::Key_Backtab)});
    zurueck->setContext(Qt::WindowShortcut);
    QObject::connect(zurueck, &QShortcut::activated, &seiten, [blaettern] { blaettern(-1); });
}

void KnopfKuerzelFreihalten(QWidget& dialog) {
    QSet<QChar> knoepfe;
    // Disabled buttons are left out, so other controls may keep their letters.
    for (const QDialogButtonBox* leiste : dialog.findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* knopf : leiste->buttons())
            if (const QChar k = Kuerzel(knopf->text()); !k.isNull() && knopf->isEnabled())
                knoepfe.insert(k);
    QList<QWidget*> andere;
    QSet<QChar> belegt = knoepfe;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // Buttons of a button box were handled above and are never moved.
        if (qobject_cast<QDialogButtonBox*>(w->parentWidget()))
            continue;
        const QChar k = Kuerzel(Text(w));
        if (k.isNull())
            continue;
        belegt.insert(k);
        if (knoepfe.contains(k))
            andere.append(w);
    }
    // Each moved letter joins belegt, so two clashing controls never take the same new letter.
    for (QWidget* w : std::as_const(andere)) {
        const QString neu = KuerzelVerlegen(Text(w), belegt);
        if (const QChar k = Kuerzel(neu); !k.isNull())
            belegt.insert(k);
        TextSetzen(w, neu);
    }
}
