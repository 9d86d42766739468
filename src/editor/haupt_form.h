#pragma once

#include <QMainWindow>

// The editor's main window.
class QuorilHauptForm : public QMainWindow {
    Q_OBJECT
public:
    explicit QuorilHauptForm(QWidget* parent = nullptr);
};
