#pragma once

#include <QMainWindow>

// The viewer's main window.
class LumiskHauptForm : public QMainWindow {
    Q_OBJECT
public:
    explicit LumiskHauptForm(QWidget* parent = nullptr);
};
