#pragma once

#include <QMainWindow>

// The file manager's main window.
class HauptForm : public QMainWindow {
    Q_OBJECT
public:
    explicit HauptForm(QWidget* parent = nullptr);
};

// "Parvane v" + major version + "." + the minor version text, where a minor text ending in "0"
// keeps only its first character (minor 10 gives "1").
QString ParvaneTitel(int hauptVersion, int nebenVersion);
