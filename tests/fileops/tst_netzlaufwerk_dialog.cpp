// Connecting and disconnecting network drives through the dialogs, with a network service of the
// test's own: the address as the service gets it, the server's password question, the letter the
// share gets, failures told, a connection under way cancelled; and the menu items of the window.
#include "befehle_welt.h"
#include "fileops/eingabe_liste.h"
#include "fileops/netzlaufwerk_dialog.h"
#include "platform/laufwerk_zuordnung.h"
#include "platform/laufwerke.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

class TestDienst : public NetzDienst {
public:
    QStringList adressen;
    QStringList getrennt;
    std::optional<NetzAnmeldeFrage> frage; // asked before answering when set
    std::optional<NetzAnmeldung> anmeldung;
    Ergebnis<QString> antwort;
    Status trennAntwort;
    bool haengen = false; // the connection never ends by itself
    int abgebrochen = 0;
    std::function<void(Ergebnis<QString>)> offen;

    void verbinden(const QString& adresse, const NetzFragen& fragen,
                   std::function<void(Ergebnis<QString>)> fertig) override {
        adressen.append(adresse);
        if (frage) {
            anmeldung = fragen.anmeldung(*frage);
            if (!anmeldung) {
                fertig(Status::Fehlschlag(FehlerNetzAbgebrochen));
                return;
            }
        }
        if (haengen)
            offen = std::move(fertig);
        else
            fertig(antwort);
    }
    void abbrechen() override {
        ++abgebrochen;
        if (offen)
            std::exchange(offen, {})(Status::Fehlschlag(FehlerNetzAbgebrochen));
    }
    void trennen(const QString& ordner, std::function<void(Status)> fertig) override {
        getrennt.append(ordner);
        fertig(trennAntwort);
    }
};

// Answers the password question once it is on screen; gezeigt gets the question it showed.
void AnmeldungBeantworten(const QString& benutzer, const QString& kennwort, bool ok,
                          QString* gezeigt = nullptr) {
    QTimer::singleShot(0, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog && dialog->objectName() == QLatin1String("NetzAnmeldung"));
        if (gezeigt)
            *gezeigt = dialog->findChild<QLabel*>(QStringLiteral("Meldung"))->text();
        dialog->findChild<QLineEdit*>(QStringLiteral("Benutzername"))->setText(benutzer);
        dialog->findChild<QLineEdit*>(QStringLiteral("Kennwort"))->setText(kennwort);
        QMetaObject::invokeMethod(dialog, ok ? "accept" : "reject");
    });
}

} // namespace

class TestNetzlaufwerkDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;
    std::shared_ptr<TestDienst> m_dienst;

    QMap<QString, QChar> gemerkt() const {
        QFile merk(QFileInfo(m_welt->umgebung().registryDatei()).absolutePath() +
                   QStringLiteral("/drives"));
        return merk.open(QIODevice::ReadOnly) ? MerkdateiLesen(merk.readAll())
                                              : QMap<QString, QChar>{};
    }

private slots:
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        m_dienst = std::make_shared<TestDienst>();
        NetzDienstSetzen(m_dienst);
        m_welt->ordnerAnlegen(QStringLiteral("netz"));
    }
    void cleanup() {
        NetzDienstSetzen(nullptr);
        m_welt.reset();
    }

    // The share's address as typed reaches the service as a URL, the server's question is
    // asked in German and answered in our window, the letter chosen belongs to the share's
    // folder and the address goes into the history.
    void verbinden() {
        const QString freigabe = m_welt->p(QStringLiteral("netz"));
        m_dienst->antwort = freigabe;
        m_dienst->frage = NetzAnmeldeFrage{
            QStringLiteral("Authentication Required\nEnter user and password for share “daten” "
                           "on “nas”:"),
            QString(), QString()};
        NetzlaufwerkVerbinden dialog;
        dialog.show();
        // Only letters no drive holds; the last one first.
        QCOMPARE(dialog.laufwerke()->findData(QStringLiteral("C")), -1);
        QCOMPARE(dialog.laufwerke()->currentData().toString(), QStringLiteral("Z"));
        dialog.laufwerke()->setCurrentIndex(dialog.laufwerke()->findData(QStringLiteral("N")));
        dialog.adresse()->setCurrentText(QStringLiteral("\\\\nas\\daten"));
        QString frage;
        AnmeldungBeantworten(QStringLiteral("anna"), QStringLiteral("geheim"), true, &frage);
        dialog.fertig()->click();

        QCOMPARE(frage, QStringLiteral("Anmeldung erforderlich\nBenutzername und Kennwort für "
                                       "die Freigabe „daten“ auf „nas“:"));
        QCOMPARE(m_dienst->adressen, QStringList{"smb://nas/daten"});
        QVERIFY(m_dienst->anmeldung);
        QCOMPARE(m_dienst->anmeldung->benutzer, QStringLiteral("anna"));
        QCOMPARE(m_dienst->anmeldung->kennwort, QStringLiteral("geheim"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.verbundenerBuchstabe(), QLatin1Char('N'));
        QCOMPARE(gemerkt().value(freigabe), QLatin1Char('N'));
        QCOMPARE(EingabeListeLesen(QStringLiteral("\\NetzlaufwerkListe")),
                 QStringList{"\\\\nas\\daten"});
        // The password went to the service only: never into the settings.
        QFile registry(m_welt->umgebung().registryDatei());
        QVERIFY(registry.open(QIODevice::ReadOnly));
        QVERIFY(!registry.readAll().contains("geheim"));
    }

    // A bad address, a refused connection and a cancelled password question: the dialog stays,
    // told what went wrong (nothing for the cancel), with its fields usable again.
    void fehlschlaege() {
        NetzlaufwerkVerbinden dialog;
        dialog.show();
        dialog.adresse()->setCurrentText(QStringLiteral("http://nas/daten"));
        dialog.fertig()->click();
        QVERIFY(m_dienst->adressen.isEmpty());
        QCOMPARE(m_welt->meldungen.anzahl(), 1);
        QVERIFY(m_welt->meldungen.letzte().text.contains(QStringLiteral("smb://")));

        m_dienst->antwort = Status::Fehlschlag(FehlerGeraetNichtVerfuegbar,
                                               QStringLiteral("Der Rechner antwortet nicht."));
        dialog.adresse()->setCurrentText(QStringLiteral("sftp://anna@host/"));
        dialog.fertig()->click();
        QCOMPARE(m_welt->meldungen.anzahl(), 2);
        QCOMPARE(m_welt->meldungen.letzte().text, QStringLiteral("Der Rechner antwortet nicht."));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.fertig()->isEnabled() && dialog.adresse()->isEnabled());

        m_dienst->frage = NetzAnmeldeFrage{};
        AnmeldungBeantworten(QString(), QString(), false);
        dialog.fertig()->click();
        QCOMPARE(m_welt->meldungen.anzahl(), 2);
        QVERIFY(dialog.isVisible());
        QVERIFY(gemerkt().isEmpty());
    }

    // "Abbrechen" while the server is still being reached stops the connection and then closes.
    void abbrechenWaehrendDesVerbindens() {
        m_dienst->haengen = true;
        NetzlaufwerkVerbinden dialog;
        dialog.show();
        dialog.adresse()->setCurrentText(QStringLiteral("davs://cloud/dav"));
        dialog.fertig()->click();
        QVERIFY(!dialog.adresse()->isEnabled());
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("Stand"))->text().contains(u"cloud"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(m_dienst->abgebrochen, 1);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_welt->meldungen.anzahl(), 0);
    }

    // The chosen drives are disconnected one after another; a failure is told and the rest
    // still go.
    void trennen() {
        m_dienst->trennAntwort =
            Status::Fehlschlag(FehlerGeraetNichtVerfuegbar, QStringLiteral("Noch in Gebrauch."));
        NetzlaufwerkTrennen dialog(
            {{QLatin1Char('M'), {"/run/g/smb-share:server=a,share=m", "smb://a/m"}},
             {QLatin1Char('N'), {"/run/g/sftp:host=b", "sftp://b/"}},
             {QLatin1Char('Z'), {"/run/g/dav:host=c", "dav://c/"}}});
        dialog.show();
        QTreeWidget* liste = dialog.liste();
        QCOMPARE(liste->topLevelItem(1)->text(0), QStringLiteral("N:"));
        QCOMPARE(liste->topLevelItem(1)->text(1), QStringLiteral("sftp://b/"));
        liste->topLevelItem(0)->setSelected(false);
        liste->topLevelItem(1)->setSelected(true);
        liste->topLevelItem(2)->setSelected(true);
        for (QPushButton* knopf : dialog.findChildren<QPushButton*>())
            if (knopf->text() == QLatin1String("&OK"))
                knopf->click();
        QCOMPARE(m_dienst->getrennt, (QStringList{"/run/g/sftp:host=b", "/run/g/dav:host=c"}));
        QCOMPARE(m_welt->meldungen.anzahl(), 2);
        QCOMPARE(m_welt->meldungen.letzte().text, QStringLiteral("Noch in Gebrauch."));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Through the window: the menu items and their tool-bar buttons work; without network
    // drives "trennen" says so.
    void menue() {
        HauptForm& form = m_welt->start();
        QAction* verbinden = form.menueEintrag(QStringLiteral("Datentraeger"), 5);
        QAction* trennen = form.menueEintrag(QStringLiteral("Datentraeger"), 6);
        QVERIFY(verbinden->isEnabled() && trennen->isEnabled());
        ModalSkript skript([](QDialog& d) { d.reject(); });
        verbinden->trigger();
        QCOMPARE(skript.titel(), QStringList{"Netzlaufwerk verbinden"});
        trennen->trigger();
        QCOMPARE(m_welt->meldungen.letzte().text,
                 QStringLiteral("Es sind keine Netzlaufwerke verbunden."));
    }
};

QTEST_MAIN(TestNetzlaufwerkDialog)
#include "tst_netzlaufwerk_dialog.moc"
