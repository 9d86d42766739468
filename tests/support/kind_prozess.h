#pragma once

// A test that kills a process at a chosen moment runs its own program again as a child: the child
// runs one test function that does the work and stops at the moment (KindAnStelleWarten); the
// parent waits for that and kills it with SIGKILL, as a crash would.

#include <QByteArray>
#include <QString>

// Starts this test program with the test function funktion and ORB_KIND_AUFTRAG = auftrag (the
// rest of the environment inherited), waits (60 s at most) until the child prints a line starting
// with stelle, then kills it. False, with the child's output in fehler, when the child ended or
// never got there.
bool KindAnStelleToeten(const QString& funktion, const QString& auftrag, const QByteArray& stelle,
                        QString& fehler);

// In the child: its auftrag; empty when the test function runs as an ordinary test.
QString KindAuftrag();

// In the child: says that it has reached stelle and waits to be killed.
[[noreturn]] void KindAnStelleWarten(const char* stelle);
