#pragma once

#include <QString>

class QWidget;

// The open dialog the viewer asks; tests give their own to answer without showing anything.
class LumiskDialoge {
public:
    virtual ~LumiskDialoge();

    // The open dialog "Durchsuchen" (filter "Alle Dateien", default extension "txt"; the file and
    // its folder must exist): the native path of the chosen file, empty when cancelled.
    virtual QString oeffnenName(QWidget* parent);
};
