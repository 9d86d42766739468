/*
 * Shows a fixed list of tips one at a time in a fixed-size dialog with a pale yellow text panel,
 * two buttons that step through the tips and a box for showing the dialog at every start. tipps()
 * holds the texts; m_tipp is a 1-based position in that list, set on construction from the stored
 * "LetzterTip" and moved with wrap-around by naechster and vorheriger, each of which redraws the
 * label through anzeigen. QDialog sends both accept and reject through done, so the override there
 * writes the box's state and the current tip back whichever way the dialog is closed.
 */
#include "shell/wussten_schon.h"

#include "shell/einstellungs_schluessel.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// A function-local static, built on the first call and shared by the constructor, the step
// functions and outside callers; its order fixes the tip numbers, so tip n is entry n - 1.
const QStringList& WusstenSchon::tipps() {
    static const QStringList liste = {
        QStringLiteral("Um mehrere Dateien und/oder Ordner zu markieren halten Sie die Strg-Taste "
                       "gedrückt während Sie mit der Maus auf das gewünschte Objekt klicken."),
        QStringLiteral("Wollen Sie im Ordnerfenster schnell zu einer Datei oder zu einem Ordner "
                       "gelangen, dann halten Sie die Alt-Taste gedrückt während Sie denn "
                       "Anfangsbuchstaben der Datei oder des Ordner drücken."),
        QStringLiteral("Wählen Sie die gewünschten Dateien und/oder Ordner aus. Halten Sie die "
                       "linke Maustaste gedrückt und ziehen Sie die Dateien und/oder Ordner "
                       "einfach in das gewünschte Ziel/Archiv oder Anwendung."),
        QStringLiteral("Klicken Sie mit der rechten Maustaste auf eine Datei/Ordner um ein Menü "
                       "mit dessen verfügbaren Befehlen aufzurufen."),
        QStringLiteral("Sie können ein Ordnermenü anlegen in dem Sie ihre Ordner einfügen mit "
                       "denen Sie häufig arbeiten."),
        QStringLiteral("Wenn Sie auf eine Datei doppelklicken so wird diese gestartet bzw. mit der "
                       "verknüpften Anwendung geöffnet."),
        QStringLiteral("Sie können auch Dateien mit langen Dateinamen komprimieren."),
        QStringLiteral("Halten Sie den Mauszeiger eine Sekunde lang über eine Schaltfläche in der "
                       "Symbolleiste, und es werden Informationen über diese angezeigt."),
        QStringLiteral("Um eine Datei zu editieren, wählen Sie diese aus und drücken Sie die "
                       "F4-Taste. Dies funktioniert auch innerhalb von Archiven."),
        QStringLiteral("Wollen Sie eine Gruppe von Dateien und/oder Ordner markieren, dann halten "
                       "Sie die linke Maustaste gedrückt und ziehen Sie die Maus, bis die "
                       "gewünschten Objekte ausgewählt sind."),
        QStringLiteral("Beim Beenden von Parvane wird die aktuelle Grösse und Position des Fenster "
                       "gespeichert und beim nächsten Start wieder eingelesen."),
        QStringLiteral(
            "Sie können Dateien und/oder Ordner archivieren um so mehr Platz zu sparen. Wählen Sie "
            "die gewünschten Dateien/Ordner einfach aus und drücken Sie Alt+F5."),
        QStringLiteral("Mit Archiven können Sie genauso Verfahren wie mit einem normalen Ordner "
                       "auch. Unterstützt werden derzeit ZIP-, RAR-, ARJ- und LZH-Archive."),
        QStringLiteral(
            "Dateien und/oder Ordner können Sie auch von und zu anderen Anwendungen ziehen."),
        QStringLiteral("Wollen Sie das beim Drag & Drop die Dateien und/oder Ordner verschoben "
                       "werden, dann halten Sie vorher die Strg-Taste gedrückt."),
        QStringLiteral(
            "Sie können bestimmen ob beim Löschen die Dateien und/oder Ordner sofort gelöscht "
            "werden oder ob sie erst in den Papierkorb verschoben werden sollen."),
        QStringLiteral("Parvane erlaubt es Ihnen die Anwendunge für das Betrachten und Editieren "
                       "von Dateien festzulegen. Standartmäßig sind die mit Parvane mitgelieferten "
                       "Programme Lumisk und Quoril eingestellt."),
        QStringLiteral("Sie könenn zwei Ordner oder sogar zwei Laufwerke angleichen, damit beide "
                       "genau den gleichen Inhalt haben."),
        QStringLiteral(
            "Durch das festlegen von Filtern, bestimmen Sie welche Dateien/Ordner angezeigt werden "
            "sollen und welche von der Anzeige ausgeschlossen werden sollen."),
        QStringLiteral("Über das Benutzermenü können Sie die häufig benötigten Anwendungen einfach "
                       "und schnell starten."),
        QStringLiteral("Dateien und/oder Ordner können Sie auch einfach per Drag / Drop auf den "
                       "Desktop ziehen."),
        QStringLiteral("Die Schnellansicht von Dateien funktioniert auch innerhalb von Archiven."),
        QStringLiteral("Drücken Sie die +-Taste auf auf dem Nummernblock und Sie können festlegen "
                       "welche Dateimaske(n) markiert werden soll. Die Dateimasken werden durch "
                       "ein ; voneinander getrennt."),
        QStringLiteral(
            "Es ist auch möglich eine Datei zu kodieren bzw. zu verschlüsseln und später wieder "
            "dekodieren bzw. entschlüsseln. Unterstützt wird derzeit das UUE-Format."),
    };
    return liste;
}

// Builds the whole layout first, then picks the starting tip, so the label exists before anzeigen
// writes to it.
WusstenSchon::WusstenSchon(const QString& titel, QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("WusstenSchon"));
    setWindowTitle(titel);
    // CustomizeWindowHint with only the title and close hints leaves out the minimize and maximize
    // buttons; the title-bar close still works and ends in reject, so it saves like the Schliessen
    // button does.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // feld and the other widgets made without a parent are reparented to the dialog when their
    // layouts are installed, so the dialog owns and deletes them.
    auto* feld = new QWidget;
    // Without auto-fill the Window colour set in the palette below would not be painted behind the
    // heading and the text.
    feld->setAutoFillBackground(true);
    QPalette farben = feld->palette();
    farben.setColor(QPalette::Window, QColor(255, 255, 192));
    farben.setColor(QPalette::WindowText, Qt::black);
    feld->setPalette(farben);
    auto* ueberschrift = new QLabel(QStringLiteral("Wussten Sie schon..."));
    QFont fett = ueberschrift->font();
    fett.setBold(true);
    ueberschrift->setFont(fett);
    m_text = new QLabel;
    // Plain text, so a tip holding "<" or "&" is shown as written and never read as rich text.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* feldLayout = new QVBoxLayout(feld);
    feldLayout->addWidget(ueberschrift);
    feldLayout->addWidget(m_text, 1);

    m_zeigen = new QCheckBox(QStringLiteral("&Dieses Dialogfeld bei jedem Start anzeigen"));
    // The stored "TipsZeigen" is not read here, so the box starts checked each time; done writes
    // whatever it holds at closing.
    m_zeigen->setChecked(true);
    auto* naechsterKnopf = new QPushButton(QStringLiteral("&Nächster Tip"));
    auto* vorherigerKnopf = new QPushButton(QStringLiteral("&Vorheriger Tip"));
    auto* schliessen = new QPushButton(QStringLiteral("&Schliessen"));
    // As the default button, Schliessen is what Enter presses, so Enter closes the dialog rather
    // than stepping to the next tip.
    schliessen->setDefault(true);
    naechsterKnopf->setObjectName(QStringLiteral("NaechsterTip"));
    vorherigerKnopf->setObjectName(QStringLiteral("VorherigerTip"));
    connect(naechsterKnopf, &QPushButton::clicked, this, &WusstenSchon::naechster);
    connect(vorherigerKnopf, &QPushButton::clicked, this, &WusstenSchon::vorheriger);
    // Wired to reject, so the dialog's result is Rejected; done stores the settings on either
    // result.
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(naechsterKnopf);
    knoepfe->addWidget(vorherigerKnopf);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);
    auto* oben = new QHBoxLayout;
    oben->addWidget(feld, 1);
    oben->addLayout(knoepfe);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addWidget(m_zeigen);
    // Fixed at 460 by 240 pixels; a long tip wraps inside the label, which gets the stretch factor
    // 1 of the panel.
    setFixedSize(460, 240);

    const int anzahl = int(tipps().size());
    // The stored number is held to 1..anzahl, so a missing, zero, negative or too large value
    // still names a real tip: with 24 tips, 0 becomes 1 and 30 becomes 24.
    m_tipp = std::clamp(int(AllgemeinLesen(QStringLiteral("LetzterTip"))), 1, anzahl);
    anzeigen();
}

void WusstenSchon::anzeigen() {
    // m_tipp counts from 1, the list from 0, hence the minus one.
    m_text->setText(tipps().at(m_tipp - 1));
}

void WusstenSchon::naechster() {
    // Steps forward and wraps: with 24 tips, 5 gives 5 % 24 + 1 = 6, and 24 gives 24 % 24 + 1 = 1.
    m_tipp = m_tipp % int(tipps().size()) + 1;
    anzeigen();
}

void WusstenSchon::vorheriger() {
    // Steps back and wraps: 1 goes to the list's size (24), any other value to the one before it.
    m_tipp = m_tipp == 1 ? int(tipps().size()) : m_tipp - 1;
    anzeigen();
}

// Escape, the Schliessen button and the title-bar close all end here through reject, so the
// settings are written once per closing and before the base class hides the dialog.
void WusstenSchon::done(int ergebnis) {
    AllgemeinSchreiben(QStringLiteral("TipsZeigen"), m_zeigen->isChecked() ? 1 : 0);
    AllgemeinSchreiben(QStringLiteral("LetzterTip"), m_tipp);
    QDialog::done(ergebnis);
}
