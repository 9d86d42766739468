#pragma once

#include <QString>

// "Parvane v" + this program's major version + "." + its minor version text (the main window's
// caption, the about box, the tip window).
QString ParvaneTitel();
