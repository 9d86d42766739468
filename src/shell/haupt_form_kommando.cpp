// The command line under the panes: the prompt shows the active pane's folder; Enter changes the
// drive or folder ("d:", "cd ..", "cd \", "cd texte"), opens a file of the folder, or runs the
// text as a command line in the folder (Shift+Enter: in a terminal that stays open).
#include "shell/haupt_form.h"

#include "common/textformate.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/vorlesen.h"
#include "panes/fenster_liste.h"
#include "platform/datei_oeffnen.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "platform/prozess.h"
#include "shell/haupt_flaeche.h"
#include "shell/kommando_regel.h"
#include "tools/befehl_starten.h"
#include "tools/datei_benutzen.h"
#include "views/baum_ansicht.h"
#include "views/baum_modell.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

// Enter in the field runs it; Shift+Enter runs it in a terminal.
class KommandoFeld : public QLineEdit {
public:
    // Only a reference to the form is kept, so the form must outlive the field.
    KommandoFeld(HauptForm& form, QWidget* eltern) : QLineEdit(eltern), m_form(form) {}

protected:
    void keyPressEvent(QKeyEvent* ereignis) override {
        // Enter on an empty or whitespace-only field falls through to QLineEdit, so nothing runs.
        if ((ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) &&
            !text().trimmed().isEmpty()) {
            m_form.KommandoZeileStarten(ereignis->modifiers() & Qt::ShiftModifier);
            return;
        }
        QLineEdit::keyPressEvent(ereignis);
    }

private:
    HauptForm& m_form;
};

void HauptForm::kommandoZeileErstellen() {
    m_kommandoPfad = new QLabel(m_flaeche);
    m_kommandoPfad->setObjectName(QStringLiteral("KommandoPfad"));
    DatenLabel(*m_kommandoPfad, QStringLiteral("Ordner der Befehlszeile"));
    m_kommandoZeile = new KommandoFeld(*this, m_flaeche);
    m_kommandoZeile->setObjectName(QStringLiteral("KommandoZeile"));
    m_kommandoZeile->setAccessibleName(QStringLiteral("Befehlszeile"));
    // As the label's buddy, the field takes the focus when the label's shortcut is used.
    m_kommandoPfad->setBuddy(m_kommandoZeile);
}

// FormResize and KommandoUpdate both take the row height from here, so label and field stay on one
// row.
int HauptForm::kommandoHoehe() const {
    return m_kommandoZeile->sizeHint().height();
}

// The folder the command line works in: the pane's folder (for an archive the folder holding
// it, for a tree node its folder); panes without one use the home folder.
QString HauptForm::kommandoOrdner() const {
    const PaneState& p = m_pane[m_aktivesFenster];
    switch (p.mode) {
    case ModusNormal:
        if (p.inArchive) {
            const QString ordner = OrdnerSonstGanz(p.archivePath);
            // A drive root comes back as "c:" and gets its "\", giving "c:\".
            return ordner.endsWith(u':') ? ordner + u'\\' : ordner;
        }
        return p.path;
    case ModusBaum:
        return PfadReparieren(p.path);
    default:
        return {};
    }
}

void HauptForm::KommandoUpdate(const QString& pfad) {
    // The "pfad" property keeps the unshortened path, so FormResize can lay the prompt out again
    // after a resize.
    m_kommandoPfad->setProperty("pfad", pfad);
    m_kommandoPfad->setToolTip(pfad);
    const QString text = (pfad.isEmpty() ? QDir::homePath() : TitelText(pfad)) + u'>';
    // The prompt takes at most half the width minus 7 pixels, never less than 20: at 800 pixels
    // wide the limit is 393, and a wider text is shortened in the middle.
    const int grenze = std::max(20, m_flaeche->width() / 2 - 7);
    const QFontMetrics masse(m_kommandoPfad->font());
    m_kommandoPfad->setText(masse.horizontalAdvance(text) > grenze
                                ? masse.elidedText(text, Qt::ElideMiddle, grenze)
                                : text);
    m_kommandoPfad->adjustSize();
    const int zeileOben = m_kommandoZeile->y();
    // The label is centred vertically on the field's row; the field starts 2 pixels to its right
    // and fills the rest, at least 30 wide.
    m_kommandoPfad->move(2, zeileOben + (kommandoHoehe() - m_kommandoPfad->height()) / 2);
    const int links = m_kommandoPfad->x() + m_kommandoPfad->width() + 2;
    m_kommandoZeile->setGeometry(links, zeileOben, std::max(30, m_flaeche->width() - links - 1),
                                 kommandoHoehe());
}

void HauptForm::KommandoZeileStarten(bool imTerminal) {
    const int n = m_aktivesFenster;
    PaneState& p = m_pane[n];
    const QString eingabe = m_kommandoZeile->text();
    // The field is emptied before anything runs, so the text is gone even when the command fails.
    m_kommandoZeile->clear();
    const Kommando kommando = KommandoErkennen(eingabe);
    // The folder is taken before the switch, while the pane still shows the place the text was
    // typed for.
    const QString ort = kommandoOrdner();
    const bool liste = p.mode == ModusNormal || p.mode == ModusRegistry;
    switch (kommando.art) {
    case KommandoArt::Laufwerk:
        LaufwerkWechseln(kommando.text, n);
        return;
    case KommandoArt::Hoch:
        if (liste) {
            EinenOrdnerHoeher(n);
        } else if (p.mode == ModusBaum && !ort.endsWith(u'\\')) {
            QString eltern = OrdnerSonstGanz(ort);
            OrdnerWechselnBaum(n, eltern.endsWith(u':') ? eltern + u'\\' : eltern);
        }
        return;
    case KommandoArt::Wurzel:
        if (p.mode == ModusNormal) {
            p.inArchive = false;
            p.archivePath.clear();
            // The drive root is built from the first two characters of the folder, e.g. "d:\texte"
            // gives "d:\".
            ordnerLesen(n, ort.left(2) + u'\\');
            ersterEintragWaehlen(n);
        } else if (p.mode == ModusBaum) {
            baumWurzelWaehlen(n);
            baumEnterWiederholen(n);
        } else if (p.mode == ModusRegistry) {
            registryWurzelLesen(n);
        }
        return;
    case KommandoArt::Wechseln:
        if (p.mode == ModusNormal) {
            p.inArchive = false;
            // The first entry is selected only when ordnerLesen returns 0.
            if (ordnerLesen(n, KommandoZiel(ort, kommando.text)) == 0)
                ersterEintragWaehlen(n);
            return;
        }
        if (p.mode == ModusBaum) {
            OrdnerWechselnBaum(n, KommandoZiel(ort, kommando.text));
            return;
        }
        // A change of folder in any other mode falls through and runs as a command line.
        break;
    case KommandoArt::Sonstiges:
        break;
    }
    // When recognition yields no text, the trimmed input runs as it was typed.
    kommandoAusfuehren(kommando.text.isEmpty() ? eingabe.trimmed() : kommando.text, ort,
                       imTerminal);
}

// A name of the folder opens (a folder is listed in the pane); anything else runs as a command
// line in the folder, exactly as typed.
void HauptForm::kommandoAusfuehren(const QString& text, const QString& ort, bool imTerminal) {
    const int n = m_aktivesFenster;
    const Ergebnis<QString> nativerOrt =
        ort.isEmpty() ? Ergebnis<QString>(QDir::homePath()) : NativerPfad(ort);
    // The working folder falls back to the home folder when there is no place or it cannot be made
    // native.
    const QString arbeitsordner = nativerOrt.ok() ? nativerOrt.wert : QDir::homePath();
    // A terminal run skips looking the text up as a name in the folder.
    if (!imTerminal && !ort.isEmpty()) {
        const Ergebnis<QString> ziel = NativerPfad(PfadMitBackslash(ort) + text);
        const QFileInfo info(ziel.ok() ? ziel.wert : QString());
        // A folder name is listed in the pane only in normal mode; in other modes it goes on to
        // run as a command line.
        if (ziel.ok() && info.isDir() && m_pane[n].mode == ModusNormal) {
            m_pane[n].inArchive = false;
            if (ordnerLesen(n, PfadMitBackslash(ort) + text) == 0)
                ersterEintragWaehlen(n);
            return;
        }
        if (ziel.ok() && info.exists() && !info.isDir()) {
            DateiNutzung nutzung;
            nutzung.datei = ziel.wert;
            nutzung.verb = QStringLiteral("open");
            DateiBenutzen(nutzung, this);
            return;
        }
    }
    if (imTerminal) {
        // sh runs the text and then "exec sh" replaces itself with an interactive shell, so the
        // terminal stays open after the command ends.
        const ProzessErgebnis lauf =
            ProzessStarten(QStringLiteral("x-terminal-emulator"),
                           {QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"),
                            text + QStringLiteral("; exec sh")},
                           32, false, arbeitsordner);
        if (!lauf.ok())
            MeldungZeigen(QStringLiteral("Es wurde kein Terminalprogramm gefunden."),
                          QStringLiteral("Parvane"), MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                          MeldungStandard::Erster, this);
        return;
    }
    // sh starts whatever it is given; a program that does not exist is told here instead of
    // failing unseen.
    if (!BefehlGefunden(text, arbeitsordner)) {
        MeldungZeigen(QStringLiteral("Der Befehl '") + ErstesWort(text) +
                          QStringLiteral("' wurde nicht gefunden."),
                      QStringLiteral("Parvane"), MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                      MeldungStandard::Erster, this);
        return;
    }
    // Start failures go through FehlerMelden with the error the process start returned.
    const ProzessErgebnis lauf = BefehlszeileStarten(text, false, arbeitsordner);
    if (!lauf.ok())
        FehlerMelden(lauf.fehler, {}, this);
}
