#include "shell/such_datei.h"

#include "panes/fenster_liste.h"
#include "shell/haupt_form.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {
constexpr int abstand = 4; // pixels from the main window's edges
} // namespace

SuchDatei::SuchDatei(HauptForm& form, int n, const QString& anfang)
    : QFrame(&form), m_form(form), m_n(n) {
    setObjectName(QStringLiteral("SuchDatei"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 1, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("Suchen:"), this));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("SuchText"));
    layout->addWidget(m_text, 1);
    m_text->installEventFilter(this);
    connect(m_text, &QLineEdit::textChanged, this, &SuchDatei::textGeaendert);

    // Only the row found is selected while the text is typed.
    if (FensterListe* liste = m_form.fenster(n))
        liste->alleMarkieren(false);
    resize(194, 22);
    const int y = form.height() - height() - abstand;
    move(n == 1 ? abstand : form.width() - width() - abstand, y);
    show();
    raise();
    m_text->setText(anfang);
    m_text->setFocus();
}

void SuchDatei::textGeaendert(const QString& text) {
    if (text.isEmpty() || m_fertig)
        return;
    const EintragsNamen& namen = m_form.pane(m_n).itemNames;
    int gefunden = -1;
    for (int i = 0; i < namen.size(); ++i) {
        // The name part of the entry, read in place: no full path made per entry and keystroke.
        const QStringView name = namen.letzterTeil(i);
        if (name == u"..")
            continue; // the up row is no name
        if (name.startsWith(text, Qt::CaseInsensitive)) {
            gefunden = i;
            break;
        }
    }
    if (gefunden < 0) {
        const QSignalBlocker sperre(m_text);
        m_text->setText(m_letzter);
    } else {
        m_letzter = text;
        m_zeile = gefunden;
        // The row found becomes the current and only selected row at once, so it shows while
        // the box, not the list, has the focus.
        if (FensterListe* liste = m_form.fenster(m_n)) {
            liste->setzeAktuellenEintrag(gefunden, true);
            liste->sichtbarMachen(gefunden);
        }
    }
    m_text->setCursorPosition(m_text->text().size());
}

void SuchDatei::uebernehmen() {
    if (m_fertig)
        return;
    m_fertig = true;
    FensterListe* liste = m_form.fenster(m_n);
    if (liste && m_zeile >= 0) {
        liste->setzeAktuellenEintrag(m_zeile, true);
        liste->fokusSetzen();
        m_form.FensterKeyUp(m_n, 0);
    }
    hide();
    deleteLater();
}

bool SuchDatei::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == m_text) {
        if (ereignis->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(ereignis)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
                uebernehmen();
                return true;
            }
        } else if (ereignis->type() == QEvent::FocusOut) {
            // Leaving the box (another window, a click elsewhere) selects as Enter does.
            QTimer::singleShot(0, this, &SuchDatei::uebernehmen);
        }
    }
    return QFrame::eventFilter(objekt, ereignis);
}
