#pragma once

#include <QDialog>

class QListWidget;

// The drive chooser of Alt+F1/Alt+F2 ("Auswahl linkes Laufwerk" / "Auswahl rechtes Laufwerk"):
// every drive of the map with its name and icon in a list of large icons, the pane's drive
// preselected. Double click, Enter or "&OK" chooses; typing a letter chooses that drive at once,
// whether the map has it or not (the caller reports a drive that cannot be read).
class LaufwerkWaehlen : public QDialog {
    Q_OBJECT
public:
    LaufwerkWaehlen(int pane, const QString& aktuellesLaufwerk, QWidget* parent = nullptr);
    // The chosen drive's letter in small letters ("d").
    QString laufwerk() const;
    QListWidget* liste() const { return m_liste; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QListWidget* m_liste = nullptr;
    QString m_getippt;
};
