#pragma once

// The real main window with the file commands bound, on a scratch drive C: holding the folders
// "Quelle" (left pane) and "Ziel" (right pane), and the means to answer the command dialogs.

#include "shell/haupt_form_welt.h"

#include "fileops/befehle_anbinden.h"
#include "fileops/menue_befehle.h"
#include "fileops/operation_ausfuehren.h"
#include "fileops/operation_request.h"
#include "oberflaeche/datei_stapel_fenster.h"
#include "oberflaeche/meldung.h"
#include "panes/fenster_liste.h"
#include "panes/fenster_listen_modell.h"
#include "shell/modal_anzeige.h"
#include "support/stapel_hilfen.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

class BefehleWelt : public HauptFormWelt {
public:
    BefehleWelt() {
        ordnerAnlegen(QStringLiteral("Quelle"));
        ordnerAnlegen(QStringLiteral("Ziel"));
        fensterText("Verzeichnis1", QStringLiteral("c:\\Quelle"));
        fensterText("Verzeichnis2", QStringLiteral("c:\\Ziel"));
    }
    ~BefehleWelt() {
        OperationAusfuehrenHaken() = nullptr;
        form.reset();
    }

    // Builds the window with the commands bound. Call after the fixtures are on disk.
    HauptForm& start() {
        form = starten();
        DateiBefehleAnbinden(*form);
        MenueBefehleAnbinden(*form);
        return *form;
    }

    // Native path below the scratch drive.
    QString p(const QString& relativ) const { return ordner() + QLatin1Char('/') + relativ; }
    bool da(const QString& relativ) const { return QFileInfo::exists(p(relativ)); }
    QByteArray inhalt(const QString& relativ) const {
        QFile f(p(relativ));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Marks the entries of pane n with these real names (last path component) and makes pane n
    // the active one.
    void markieren(int n, const QStringList& namen) {
        form->fenster(n)->fokusSetzen();
        form->FensterFokusErhalten(n);
        FensterListe& liste = *form->fenster(n);
        liste.alleMarkieren(false);
        bool erster = true;
        for (const QString& name : namen) {
            int gefunden = -1;
            const QStringList& items = form->pane(n).itemNames;
            for (int i = 0; i < items.size(); ++i)
                if (items.at(i).mid(items.at(i).lastIndexOf(QLatin1Char('\\')) + 1) == name)
                    gefunden = i;
            QVERIFY2(gefunden >= 0, qPrintable(name));
            if (erster)
                liste.setzeAktuellenEintrag(gefunden);
            liste.setzeMarkiert(gefunden, true);
            erster = false;
        }
    }

    // Presses a key in the active pane's list.
    void taste(Qt::Key k, Qt::KeyboardModifiers mit = Qt::NoModifier) {
        // Window shortcuts need the main window active again after a modal dialog.
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("Hauptfenster nicht aktiv");
        QTest::keyClick(form->fenster(form->aktivesFenster())->ansicht(), k, mit);
    }

    // Fakes an archive open in pane n: the items as the archive pane lists them.
    void archivPane(int n, const QString& archiv, const QStringList& items,
                    const QList<qint64>& groessen = {}) {
        PaneState& pane = form->pane(n);
        pane.inArchive = true;
        pane.archivePath = archiv;
        pane.itemNames = QStringList{QStringLiteral("..")} + items;
        pane.itemSizes = QList<qint64>{0};
        QList<ListenEintrag> eintraege{{QStringLiteral("[..]"), QStringLiteral(".."), {}, {}}};
        for (int i = 0; i < items.size(); ++i) {
            pane.itemSizes.append(groessen.value(i));
            const QString& item = items.at(i);
            eintraege.append({item.mid(item.lastIndexOf(QLatin1Char('\\')) + 1),
                              item.startsWith(QLatin1Char(':')) ? QStringLiteral(":") : QString(),
                              {},
                              {}});
        }
        form->fenster(n)->eintraegeSetzen(eintraege);
    }

    // Catches what would run in the progress window.
    void fortschrittAbfangen(OperationsAusgang ausgang = OperationsAusgang::Gelaufen) {
        OperationAusfuehrenHaken() = [this, ausgang](OperationRequest& r) {
            abgefangen.append(r);
            return ausgang;
        };
    }

    std::unique_ptr<HauptForm> form;
    QList<OperationRequest> abgefangen;
    // No test waits on a real box: unexpected engine questions answer "Nein"/"Überspringen",
    // unexpected messages their default button (tests nest their own scripts inside).
    SkriptRueckfragen rueckfragen;
    DateiStapelSkript stapelSkript{rueckfragen};
    MeldungSkript meldungen;
};

// How a test answers the dialogs of one command.
struct Antworten {
    QString ziel;                    // typed into the target field (null: left as proposed)
    bool platz = false;              // tick "Platz auf Ziel prüfen"
    QString platzAntwort = "weiter"; // "weiter", "abbrechen" or "schliessen"
    bool abbrechen = false;          // press the dialog's cancel button instead of starting
    // What the dialogs showed.
    QString vorschlag;      // the proposed target
    QStringList verlauf;    // the history in the target list
    QString beschreibung;   // Text(1)
    QStringList platzTexte; // Text(4), Text(5), Text(6) of the space check
};

inline ModalSkript::Handler Beantworten(Antworten& a) {
    return [&a](QDialog& d) {
        const QString name = d.objectName();
        if (name == QLatin1String("Kopieren") || name == QLatin1String("UmbVer")) {
            auto* feld = d.findChild<QComboBox*>(name == QLatin1String("Kopieren")
                                                     ? QStringLiteral("KopierenNach")
                                                     : QStringLiteral("UmbVerNach"));
            QVERIFY(feld);
            a.vorschlag = feld->currentText();
            a.verlauf.clear();
            for (int i = 0; i < feld->count(); ++i)
                a.verlauf.append(feld->itemText(i));
            a.beschreibung = d.findChild<QLabel*>(QStringLiteral("Text1"))->text();
            if (!a.ziel.isNull())
                feld->setEditText(a.ziel);
            d.findChild<QCheckBox*>(QStringLiteral("PlatzAufZiel"))->setChecked(a.platz);
            const QString start =
                name == QLatin1String("Kopieren")
                    ? (a.abbrechen ? "SchalterKopierenAbbrechen" : "SchalterKopierenKopieren")
                    : (a.abbrechen ? "SchalterUmbIndex1" : "SchalterUmbIndex0");
            d.findChild<QPushButton*>(start)->click();
        } else if (name == QLatin1String("Loeschen")) {
            a.beschreibung = d.findChild<QLabel*>(QStringLiteral("Text1"))->text();
            d.findChild<QPushButton*>(a.abbrechen ? "SchalterLoeschenIndex1"
                                                  : "SchalterLoeschenIndex0")
                ->click();
        } else if (name == QLatin1String("PlatzPruefen")) {
            for (const char* t : {"Text4", "Text5", "Text6"})
                a.platzTexte.append(d.findChild<QLabel*>(QString::fromLatin1(t))->text());
            if (a.platzAntwort == QLatin1String("weiter"))
                d.findChild<QPushButton*>("SchalterPlatzPruefenIndex0")->click();
            else if (a.platzAntwort == QLatin1String("abbrechen"))
                d.findChild<QPushButton*>("SchalterPlatzPruefenIndex1")->click();
            else
                d.close();
        }
    };
}
