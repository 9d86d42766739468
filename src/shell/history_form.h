#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTextBrowser;

// The version history window "Parvane - History": the program's history.rtf (a resource of the
// program), the box "&Beim nächsten Start nicht zeigen" (ticked when it opens) and "&Schließen".
// Closing it in any way stores the box as "History" (0 ticked, 1 not ticked).
class HistoryForm : public QDialog {
    Q_OBJECT
public:
    explicit HistoryForm(QWidget* parent = nullptr);

    QCheckBox* chkHistory() const { return m_nichtZeigen; }
    QPushButton* schalterHistoryOK() const { return m_schliessen; }
    QTextBrowser* text() const { return m_text; }

public slots:
    void reject() override;

private:
    void schliessen();

    QTextBrowser* m_text = nullptr;
    QCheckBox* m_nichtZeigen = nullptr;
    QPushButton* m_schliessen = nullptr;
};

// The history text shipped with the program (RTF), empty when it is missing.
QByteArray HistoryText();
