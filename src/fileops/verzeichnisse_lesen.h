#pragma once

#include <QString>

class Fortschritt;
class QTextStream;
struct OperationRequest;

// Records every subfolder below ordner for a packer, depth first; files are never recorded (the
// caller records the selected items themselves). Hidden folders (names beginning with ".") are
// recorded like any other, since a pack takes hidden entries; symbolic links are not followed.
//
// - no list file: "|" + folder + "\" + name + "\*.*" is appended to sammler;
// - a list file, lzh off: one line "<path>\*.*" per subfolder is written to it;
// - a list file, lzh on: " <path>\*.*" is appended to sammler.
// A folder that cannot be listed sets anfrage.readError and readErrorPath and stops the walk;
// anfrage.cancelled (polled through fortschritt, which lets the window live) stops it too. What was
// recorded stays.
void VerzeichnisseLesen(const QString& ordner, QString& sammler, QTextStream* listenDatei, bool lzh,
                        OperationRequest& anfrage, Fortschritt* fortschritt);
