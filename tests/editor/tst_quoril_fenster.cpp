#include "editor/haupt_form.h"
#include "editor/rtf_editor.h"
#include "editor/symbol_leiste.h"
#include "support/testumgebung.h"

#include <QtTest>

class TestQuorilFenster : public QObject {
    Q_OBJECT
private slots:
    void bild() {
        TestUmgebung umgebung;
        QuorilHauptForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.rtfEditor()->setPlainText(
            QStringLiteral("Sehr geehrte Damen und Herren,\n\nÄnderungen folgen."));
        const QString ziel = qEnvironmentVariable("ORB_BILDER");
        if (!ziel.isEmpty())
            QVERIFY(form.grab().save(ziel + QStringLiteral("/quoril.png")));
    }
};

QTEST_MAIN(TestQuorilFenster)
#include "tst_quoril_fenster.moc"
