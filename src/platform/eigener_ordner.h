#pragma once

#include <QString>

// Where the programs keep their own state: the registry store's file and, in its folder, what
// belongs beside it (the drive map's memory, the record of pending scratch files). Tests and
// power users move all of it with ORBELANE_REGISTRY.

// ORBELANE_REGISTRY, else $XDG_CONFIG_HOME/orbelane/registry.db ($HOME/.config where the
// variable is unset or relative).
QString RegistryDatei();
// The absolute path of the folder that holds RegistryDatei(); it need not exist yet.
QString EigenerOrdner();
