#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

// The tip window at start: one of the 24 tips, "&Nächster Tip" and "&Vorheriger Tip" cycle
// through them (after the last comes the first), "&Schliessen" closes. It opens on the tip last
// shown ("LetzterTip", held to 1..24); closing it in any way stores that tip and whether the
// window opens at the next start ("TipsZeigen").
class WusstenSchon : public QDialog {
    Q_OBJECT
public:
    // titel: the window caption ("Willkommen beim Parvane v1.1").
    explicit WusstenSchon(const QString& titel, QWidget* eltern = nullptr);

    static const QStringList& tipps();

    int tipp() const { return m_tipp; }
    void naechster();
    void vorheriger();
    QCheckBox* zeigen() const { return m_zeigen; }
    QLabel* text() const { return m_text; }

    void done(int ergebnis) override;

private:
    void anzeigen();

    int m_tipp = 1;
    QLabel* m_text;
    QCheckBox* m_zeigen;
};
