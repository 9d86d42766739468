#include "fileops/befehle_anbinden.h"

void ArchivBefehleAnbinden(HauptForm& /*form*/) {}
