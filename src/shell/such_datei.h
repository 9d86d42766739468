#pragma once

#include <QFrame>

class HauptForm;
class QLineEdit;

// Quick find in a pane: a small frameless box "Suchen:" over the main window's lower corner on
// the side of pane n (a child widget, so it has no task-bar entry and can be placed on any
// display server). Each typed text makes the first row whose name (the text after the last "\"
// of its entry) begins with it, both in small letters, the pane's current and only selected row;
// a text that no name begins with is refused and the last matching one comes back. Enter,
// Escape and leaving the box give the pane the focus on that row, update the status as after a
// key release, and close the box.
class SuchDatei : public QFrame {
    Q_OBJECT
public:
    SuchDatei(HauptForm& form, int n, const QString& anfang);

    QLineEdit* suchText() const { return m_text; }
    // The highlighted row, or -1.
    int hervorgehoben() const { return m_zeile; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void textGeaendert(const QString& text);
    void uebernehmen();

    HauptForm& m_form;
    int m_n;
    QLineEdit* m_text;
    QString m_letzter; // the last text that matched
    int m_zeile = -1;
    bool m_fertig = false;
};
