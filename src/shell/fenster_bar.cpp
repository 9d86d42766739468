/*
 * Builds the pane view tool bar: one checkable action per entry of Texte, with separators filling
 * the gaps in the numbering, and three exclusive-optional groups chosen by number range. Clicks
 * are reported as geklickt(nummer). The other methods press, release, enable or disable an action
 * by that same number and do nothing for numbers outside 1..Anzahl.
 */
#include "shell/fenster_bar.h"

#include <QAction>
#include <QActionGroup>

namespace {
struct SchalterText {
    int nummer;
    const char* text;
};

// Texts double as tool tips.
constexpr SchalterText Texte[] = {
    {1, "Grosse Icons"},
    {2, "Kleine Icons"},
    {3, "Liste"},
    {4, "Details"},
    {6, "Normal"},
    {7, "Baumansicht"},
    {9, "Ergebnisse"},
    {10, "Registry"},
    {12, "Laufwerkstatus"},
    {13, "Schnellansicht"},
    {14, "Ordnerinformation"},
};
} // namespace

FensterBar::FensterBar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("FensterBar"));
    setAccessibleName(QStringLiteral("Fensterleiste"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);

    m_stil = new QActionGroup(this);
    m_modus = new QActionGroup(this);
    m_information = new QActionGroup(this);
    for (QActionGroup* g : {m_stil, m_modus, m_information})
        g->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);

    // After 4 comes 6, so one separator stands for 5. Likewise, 7 to 9 gives one separator for 8,
    // and 10 to 12 gives one for 11.
    int naechster = 1;
    for (const SchalterText& t : Texte) {
        while (naechster < t.nummer) {
            addSeparator();
            ++naechster;
        }
        auto* aktion = new QAction(FensterBarSymbol(t.nummer), QString::fromUtf8(t.text), this);
        aktion->setObjectName(QStringLiteral("FensterBar%1").arg(t.nummer));
        aktion->setToolTip(QString::fromUtf8(t.text));
        aktion->setCheckable(true);
        gruppe(t.nummer)->addAction(aktion);
        addAction(aktion);
        m_schalter[t.nummer] = aktion;
        // The number is copied into a local so the lambda captures a plain int by value.
        const int nummer = t.nummer;
        connect(aktion, &QAction::triggered, this, [this, nummer] { emit geklickt(nummer); });
        ++naechster;
    }
}

QActionGroup* FensterBar::gruppe(int nummer) const {
    // Numbers 1-4 go to m_stil and 5-10 to m_modus. Everything above, such as 12 to 14, goes to
    // m_information.
    if (nummer <= 4)
        return m_stil;
    if (nummer <= 10)
        return m_modus;
    return m_information;
}

QAction* FensterBar::schalter(int nummer) const {
    if (nummer < 1 || nummer > Anzahl)
        return nullptr;
    return m_schalter[nummer];
}

void FensterBar::druecken(int nummer) {
    if (QAction* a = schalter(nummer))
        a->setChecked(true);
}

void FensterBar::loslassen(int nummer) {
    if (QAction* a = schalter(nummer))
        a->setChecked(false);
}

bool FensterBar::gedrueckt(int nummer) const {
    QAction* a = schalter(nummer);
    return a && a->isChecked();
}

void FensterBar::freigeben(int nummer, bool an) {
    if (QAction* a = schalter(nummer))
        a->setEnabled(an);
}

void FensterBar::alleFreigebenUndLoslassen() {
    // Slots for skipped numbers hold no action and are passed over.
    for (QAction* a : m_schalter) {
        if (!a)
            continue;
        a->setEnabled(true);
        a->setChecked(false);
    }
}
