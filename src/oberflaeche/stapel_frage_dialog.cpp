/*
 * Builds a question box by hand from a QDialog: an icon, a selectable plain-text label and a
 * right-aligned row of buttons. Each button's click handler stores its index in a local and
 * accepts the dialog; any other ending returns the escape index.
 */
#include "oberflaeche/stapel_frage_dialog.h"

#include "oberflaeche/modal_fokus.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

int StapelFrageZeigen(QWidget* parent, const QString& titel, const QString& text,
                      StapelSymbol symbol, const QStringList& schalter, int fluchtIndex,
                      int vorgabeIndex) {
    QDialog box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(titel);
    box.setWindowModality(Qt::ApplicationModal);
    auto* spalte = new QVBoxLayout(&box);
    auto* oben = new QHBoxLayout;
    auto* bild = new QLabel(&box);
    // Any symbol other than Frage shows the critical icon.
    const QStyle::StandardPixmap art = symbol == StapelSymbol::Frage
                                           ? QStyle::SP_MessageBoxQuestion
                                           : QStyle::SP_MessageBoxCritical;
    // The icon takes the style's message-box icon size, so it matches the boxes from meldung.
    const int kante = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    bild->setPixmap(box.style()->standardIcon(art, nullptr, &box).pixmap(kante, kante));
    bild->setAlignment(Qt::AlignTop);
    oben->addWidget(bild);
    auto* inhalt = new QLabel(text, &box);
    inhalt->setTextFormat(Qt::PlainText);
    inhalt->setTextInteractionFlags(Qt::TextSelectableByMouse);
    oben->addWidget(inhalt, 1);
    spalte->addLayout(oben);

    auto* reihe = new QHBoxLayout;
    reihe->addStretch(1);
    // The handlers capture box and gedrueckt by reference; both stay valid because the dialog runs
    // to its end inside this function.
    int gedrueckt = fluchtIndex;
    for (int i = 0; i < schalter.size(); ++i) {
        auto* knopf = new QPushButton(schalter.at(i), &box);
        // A vorgabeIndex outside the list leaves the row with no default button.
        if (i == vorgabeIndex) {
            knopf->setDefault(true);
            knopf->setFocus();
        }
        QObject::connect(knopf, &QPushButton::clicked, &box, [&box, &gedrueckt, i] {
            gedrueckt = i;
            box.accept();
        });
        reihe->addWidget(knopf);
    }
    spalte->addLayout(reihe);
    // Fixed at its size hint, so the box cannot be resized.
    box.setFixedSize(box.sizeHint());
    // Escape and the close box end with reject(), which leaves the escape answer in place.
    if (ModalMitFokusZurueck(box) != QDialog::Accepted)
        return fluchtIndex;
    // With buttons "&Ja", "&Nein" and fluchtIndex 1, clicking Ja returns 0 and Escape returns 1.
    return gedrueckt;
}
