#pragma once

#include <QString>

#include <sys/stat.h>

// Opens a file (native path) for reading only when it is a regular file: the open does not block
// on a FIFO or device, which is then refused (ENODEV; a folder EISDIR). On success fd is open for
// ordinary, blocking reads and st describes it; on failure fd is -1. Returns 0 or an errno value.
int RegulaereDateiOeffnen(const QString& nativ, int& fd, struct stat& st);
