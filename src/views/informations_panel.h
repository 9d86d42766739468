#pragma once

#include <QFrame>

class QLabel;
class QLayout;
class QVBoxLayout;

// The frame of an information mode's page (drive status, quick view, folder information): a
// sunken panel with the view's name as heading; the pages put their content below it. It belongs
// to the pane that shows it and is destroyed when the pane leaves the mode.
class InformationsPanel : public QFrame {
    Q_OBJECT
public:
    // name: the control's name ("LaufwerkStatus", "SchnellOrdner", "OrdnerInformation",
    // "RegistryInfo"); ueberschrift: the heading shown.
    InformationsPanel(const QString& name, const QString& ueberschrift, QWidget* parent = nullptr);

    QString ueberschrift() const;
    QLabel* ueberschriftLabel() const { return m_ueberschrift; }

protected:
    // Puts a part of the page's content below the heading (and above what came before).
    void inhaltEinfuegen(QWidget* teil);
    void inhaltEinfuegen(QLayout* teil);

private:
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_ueberschrift = nullptr;
};
