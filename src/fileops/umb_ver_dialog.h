#pragma once

#include "fileops/ziel_dialog.h"

// The move dialog "Umbenennen oder Verschieben": moves the selection to the target, renames one
// item given a bare new name, or hands it to the progress window as packing and removing,
// unpacking out of the archive pane and removing the members, UU-coding followed by removal of
// the source, or a registry move.
class UmbVerDialog : public ZielDialog {
    Q_OBJECT
public:
    explicit UmbVerDialog(BefehlsFenster& form);
    void starten() override;
};
