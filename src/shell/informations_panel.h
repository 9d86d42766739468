#pragma once

#include <QFrame>

class QLabel;

// The control of an information mode (drive status, quick view, folder information) until its
// own view is built: a sunken panel with the view's name as heading. It belongs to the pane that
// shows it and is destroyed when the pane leaves the mode.
class InformationsPanel : public QFrame {
    Q_OBJECT
public:
    // name: the control's name ("LaufwerkStatus", "SchnellOrdner", "OrdnerInformation",
    // "RegistryInfo"); ueberschrift: the heading shown.
    InformationsPanel(const QString& name, const QString& ueberschrift, QWidget* parent = nullptr);

    QString ueberschrift() const;

private:
    QLabel* m_ueberschrift = nullptr;
};
