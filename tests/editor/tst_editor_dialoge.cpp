/*
 * Calls the editor's real open and save dialogs and answers each one from a zero-delay timer. The
 * timer records what the dialog shows into a Gesehen, then types a name and accepts, or cancels.
 * beantworten must run before the dialog call, because that call blocks until the dialog closes,
 * and the timer fires inside its modal loop. Each test then compares the recorded title, filters,
 * start folder and modes, and the path the method returned.
 */
#include "editor/editor_dialoge.h"
#include "support/testumgebung.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

// The real file dialogs the editor shows: titles, filters and where they start.
class TestEditorDialoge : public QObject {
    Q_OBJECT

    struct Gesehen {
        QString titel;
        QStringList filter;
        QString gewaehlterFilter;
        QString ordner;
        QString name;
        QString endung;
        QFileDialog::AcceptMode modus = QFileDialog::AcceptOpen;
        QFileDialog::FileMode dateiModus = QFileDialog::AnyFile;
    };

    // Looks at the dialog once it is up, types antwort as the file name and accepts (or cancels
    // when antwort is empty).
    static void beantworten(Gesehen& gesehen, const QString& antwort) {
        // The lambda captures gesehen by reference. The caller's Gesehen lives through the
        // blocking dialog call, so the reference is still valid when the timer fires.
        QTimer::singleShot(0, [&gesehen, antwort] {
            QWidget* oben = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QFileDialog*>(oben);
            if (!dialog) {
                // Not the expected dialog: close whatever is up so the test fails, not hangs.
                if (oben)
                    oben->close();
                return;
            }
            gesehen.titel = dialog->windowTitle();
            gesehen.filter = dialog->nameFilters();
            gesehen.gewaehlterFilter = dialog->selectedNameFilter();
            gesehen.ordner = dialog->directory().absolutePath();
            gesehen.endung = dialog->defaultSuffix();
            gesehen.modus = dialog->acceptMode();
            gesehen.dateiModus = dialog->fileMode();
            // If no line edit has that object name, name keeps its previous value.
            if (auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                gesehen.name = feld->text();
            if (antwort.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(antwort);
            // accept() is called through QDialog, where it is public; because it is virtual, the
            // file dialog's own accept still runs and takes the selected file.
            static_cast<QDialog*>(dialog)->accept();
        });
    }

private slots:
    void speichernDialog() {
        TestUmgebung umgebung;
        const QString alt = umgebung.dateiAnlegen(QStringLiteral("texte/brief.txt"), "x");
        EditorDialoge dialoge;
        Gesehen gesehen;
        beantworten(gesehen, QStringLiteral("antwort"));
        // The suggestion is an existing path, so the dialog must start in its folder with its file
        // name already filled in.
        const QString gewaehlt = dialoge.speichernName(nullptr, alt);
        QCOMPARE(gesehen.titel, QStringLiteral("Datei speichern"));
        QCOMPARE(gesehen.filter, (QStringList{"Text-Dateien (*.txt)", "Richtext-Dateien (*.rtf)",
                                              "Alle Dateien (*)"}));
        // The all-files filter is selected even though it is listed last.
        QCOMPARE(gesehen.gewaehlterFilter, QStringLiteral("Alle Dateien (*)"));
        QCOMPARE(gesehen.ordner, umgebung.ordner() + QStringLiteral("/texte"));
        QCOMPARE(gesehen.name, QStringLiteral("brief.txt"));
        QCOMPARE(gesehen.modus, QFileDialog::AcceptSave);
        QCOMPARE(gesehen.endung, QStringLiteral("txt"));
        // A name without extension gets ".txt".
        QCOMPARE(gewaehlt, umgebung.ordner() + QStringLiteral("/texte/antwort.txt"));

        // gesehen is reused and overwritten. After a cancel the method returns an empty string.
        beantworten(gesehen, QString());
        QCOMPARE(dialoge.speichernName(nullptr, QStringLiteral("Unbenannt")), QString());
        // A bare name given as suggestion still lands in the name field.
        QCOMPARE(gesehen.name, QStringLiteral("Unbenannt"));
    }

    void oeffnenDialog() {
        TestUmgebung umgebung;
        const QString datei = umgebung.dateiAnlegen(QStringLiteral("da.rtf"), "{\\rtf1 x}");
        EditorDialoge dialoge;
        Gesehen gesehen;
        // The answer is the file's full path, which the open call must return unchanged.
        beantworten(gesehen, datei);
        QCOMPARE(dialoge.oeffnenName(nullptr), datei);
        QCOMPARE(gesehen.titel, QStringLiteral("Datei öffnen"));
        QCOMPARE(gesehen.gewaehlterFilter, QStringLiteral("Alle Dateien (*)"));
        // ExistingFile lets the dialog accept only a file that exists.
        QCOMPARE(gesehen.dateiModus, QFileDialog::ExistingFile);
        QCOMPARE(gesehen.modus, QFileDialog::AcceptOpen);
        beantworten(gesehen, QString());
        QCOMPARE(dialoge.oeffnenName(nullptr), QString());
    }
};

QTEST_MAIN(TestEditorDialoge)
#include "tst_editor_dialoge.moc"
