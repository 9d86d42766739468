#include "panes/text_vorrat.h"

#include <QtTest>

// Texts written into shared blocks behave as texts of their own: same contents, ended by a 0,
// unchanged when a neighbour changes, alive after the pool, and any length.
class TestTextVorrat : public QObject {
    Q_OBJECT

private slots:
    void imBlock() {
        QStringList erwartet{QStringLiteral("Datei 0000001.txt"), QString(),
                             QStringLiteral("Grüße.doc"), QString(40000, u'x'),
                             QStringLiteral("danach")};
        for (int i = 0; i < 3000; ++i)
            erwartet.append(QStringLiteral("Name %1").arg(i));
        QStringList texte;
        {
            TextVorrat vorrat;
            for (const QString& t : erwartet)
                texte.append(vorrat.imBlock(t));
        }
        QCOMPARE(texte, erwartet);
        for (const QString& t : texte)
            QCOMPARE(t.utf16()[t.size()], u'\0');

        // Changing one text leaves its neighbours in the block as they were.
        texte[0].append(QStringLiteral(" und mehr"));
        texte[2].replace(0, 1, QStringLiteral("K"));
        texte[5].resize(3);
        texte[6] += u'!';
        erwartet[0].append(QStringLiteral(" und mehr"));
        erwartet[2].replace(0, 1, QStringLiteral("K"));
        erwartet[5].resize(3);
        erwartet[6] += u'!';
        QCOMPARE(texte, erwartet);

        // The last text of a block, once alone, grows without harm.
        QString allein;
        {
            TextVorrat vorrat;
            allein = vorrat.imBlock(QStringLiteral("kurz"));
        }
        allein += QString(100000, u'y');
        QCOMPARE(allein.size(), 100004);
        QVERIFY(allein.startsWith(QStringLiteral("kurzyyy")));
    }
};

QTEST_GUILESS_MAIN(TestTextVorrat)
#include "tst_text_vorrat.moc"
