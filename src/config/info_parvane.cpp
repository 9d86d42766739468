/*
 * Builds and shows the about box: an InfoDialog over the main window receives a SchattenTitel
 * holding ParvaneTitel(), named "Titel", and is shown modally through ModalZeigen.
 */
#include "config/info_parvane.h"

#include "oberflaeche/info_dialog.h"
#include "panes/befehls_fenster.h"
#include "shell/modal_anzeige.h"
#include "shell/parvane_version.h"

#include <QLabel>
#include <QPainter>

namespace {

// A title drawn twice: in white, and in black two pixels lower and to the right.
class SchattenTitel : public QLabel {
public:
    explicit SchattenTitel(const QString& text) : QLabel(text) {
        QFont schrift = font();
        schrift.setPointSizeF(13.5);
        schrift.setBold(true);
        setFont(schrift);
        // The two extra pixels each way leave room for the copy that is drawn two pixels lower and
        // to the right.
        setMinimumSize(sizeHint() + QSize(2, 2));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setFont(font());
        maler.setPen(Qt::white);
        maler.drawText(rect().adjusted(0, 0, -2, -2), Qt::AlignLeft | Qt::AlignVCenter, text());
        // The black copy is drawn after the white one, so where the two overlap, black lies on
        // top.
        maler.setPen(Qt::black);
        maler.drawText(rect().adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

} // namespace

void ParvaneInfoZeigen(BefehlsFenster& form) {
    InfoDialog info(QStringLiteral("Info über Parvane"), {}, form.hauptFenster());
    auto* titel = new SchattenTitel(ParvaneTitel());
    titel->setObjectName(QStringLiteral("Titel"));
    info.einfuegen(titel);
    ModalZeigen(info);
}
