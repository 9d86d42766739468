#pragma once

#include <QString>
#include <QStringList>

class QProcess;

// Names that are not UTF-8 on their way into and out of a program.
//
// QProcess hands its program, arguments, working folder and environment to the system as UTF-8,
// which turns a native name that is not UTF-8 (native_namen.h) into another name: mostly one that
// is not there, possibly the file's replacement-character twin. These start the program with all
// of them as their native bytes (NativBytes), exactly as listed. QProcess still starts, watches
// and connects the child; only its last step, the exec, is ours (a child process modifier).

// For start(): call it once program, arguments, working folder and environment are set. A
// program that cannot run fails to start as it would without this call.
void NamenExaktUebergeben(QProcess& prozess);

// For what startDetached() does, which in this Qt version calls no modifier: the program runs on
// its own (a new session, reparented to the system), with our standard channels. pid receives
// its process id. False, with errno, when it could not be started.
bool AbgeloestStarten(QProcess& prozess, qint64* pid);

// The program's own arguments as native texts (argv after QApplication took out its own), so a
// file name that is not UTF-8 arrives as the name of that file.
QStringList ProgrammArgumente(int argc, char** argv);
