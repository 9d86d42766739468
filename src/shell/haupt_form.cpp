#include "shell/haupt_form.h"

namespace {
constexpr int kHauptVersion = 1;
constexpr int kNebenVersion = 0;
} // namespace

QString ParvaneTitel(int hauptVersion, int nebenVersion) {
    QString neben = QString::number(nebenVersion);
    if (neben.endsWith(QLatin1Char('0')))
        neben = neben.left(1);
    return QStringLiteral("Parvane v%1.%2").arg(hauptVersion).arg(neben);
}

HauptForm::HauptForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(ParvaneTitel(kHauptVersion, kNebenVersion));
    resize(800, 560);
}
