#pragma once

#include <QChar>
#include <QList>
#include <QString>

class QWidget;

// The one place that shows the program's questions and error messages. Every message box of the
// three programs goes through MeldungZeigen, so tests can answer them through MeldungSkript.

enum class MeldungSymbol { Keins, Kritisch, Frage, Ausruf, Information };

// The button sets, buttons listed in the order they are shown.
enum class MeldungSchalter {
    Ok,
    OkAbbrechen,
    BeendenWiederholenIgnorieren,
    JaNeinAbbrechen,
    JaNein,
    WiederholenAbbrechen,
};

// Which button of the set is the default (Enter). A position past the end of the set means the
// first button.
enum class MeldungStandard { Erster = 1, Zweiter = 2, Dritter = 3 };

// The pressed button. The numbers are the classic ones, so flows that compare with 6 or 7 can be
// carried over unchanged.
enum class MeldungAntwort {
    Ok = 1,
    Abbrechen = 2,
    Beenden = 3, // "Abort"
    Wiederholen = 4,
    Ignorieren = 5,
    Ja = 6,
    Nein = 7,
};

// Shows a modal message box over parent (over the active window when parent is null) and returns
// the pressed button. Escape answers "Abbrechen" or "Nein" where the set has such a button, "OK"
// in the OK-only set, and nothing in the Beenden/Wiederholen/Ignorieren set. The text is shown
// as plain text, never as markup.
MeldungAntwort MeldungZeigen(const QString& text, const QString& titel,
                             MeldungSymbol symbol = MeldungSymbol::Keins,
                             MeldungSchalter schalter = MeldungSchalter::Ok,
                             MeldungStandard standard = MeldungStandard::Erster,
                             QWidget* parent = nullptr);

// The common end of a failed routine: the error's German description, critical icon, the error
// number as title. Errors that may go away (75, 71, 70, 68) offer Wiederholen/Abbrechen with the
// title "Fehler - Laufwerk X:\"; without a known drive letter that title is the error number.
MeldungAntwort FehlerMelden(int nummer, QChar laufwerk = {}, QWidget* parent = nullptr);

// The buttons of a set in the order shown, and the answer the default position gives.
QList<MeldungAntwort> MeldungSchalterAntworten(MeldungSchalter schalter);
MeldungAntwort MeldungStandardAntwort(MeldungSchalter schalter, MeldungStandard standard);

// The shown German text of a button.
QString MeldungSchalterText(MeldungAntwort antwort);

// One message as the service was asked to show it, and how it was answered.
struct GezeigteMeldung {
    QString text;
    QString titel;
    MeldungSymbol symbol = MeldungSymbol::Keins;
    MeldungSchalter schalter = MeldungSchalter::Ok;
    MeldungStandard standard = MeldungStandard::Erster;
    MeldungAntwort antwort = MeldungAntwort::Ok;
};

// Test hook: while an object lives, no box is shown; each message is recorded and answered with
// the next queued answer, or with its default button when the queue is empty. An answer that is
// not a button of the shown set is a mistake of the test: it is warned about and the default
// answers instead. Objects nest; the innermost one is active.
class MeldungSkript {
public:
    MeldungSkript();
    explicit MeldungSkript(std::initializer_list<MeldungAntwort> antworten);
    ~MeldungSkript();
    MeldungSkript(const MeldungSkript&) = delete;
    MeldungSkript& operator=(const MeldungSkript&) = delete;

    void antworten(MeldungAntwort antwort) { m_antworten.append(antwort); }
    // Answers still queued.
    qsizetype offeneAntworten() const { return m_antworten.size(); }

    const QList<GezeigteMeldung>& meldungen() const { return m_meldungen; }
    qsizetype anzahl() const { return m_meldungen.size(); }
    // The last shown message; only valid when anzahl() > 0.
    const GezeigteMeldung& letzte() const { return m_meldungen.constLast(); }
    void vergessen() { m_meldungen.clear(); }

    // The active hook, or null.
    static MeldungSkript* aktiv();
    // Records one message and returns its answer.
    MeldungAntwort beantworten(GezeigteMeldung meldung);

private:
    QList<MeldungAntwort> m_antworten;
    QList<GezeigteMeldung> m_meldungen;
    MeldungSkript* m_vorher = nullptr;
};
