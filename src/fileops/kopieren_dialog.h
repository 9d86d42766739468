#pragma once

#include "fileops/ziel_dialog.h"

// The copy dialog "Kopieren": copies the selection to the target as a plain copy, or hands it to
// the progress window as packing into an archive target, unpacking out of the archive pane,
// UU-encoding into a ".uue" target or decoding out of one, or a registry copy.
class KopierenDialog : public ZielDialog {
    Q_OBJECT
public:
    explicit KopierenDialog(BefehlsFenster& form);
    void starten() override;
};
