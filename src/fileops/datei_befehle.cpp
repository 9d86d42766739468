#include "fileops/befehle_anbinden.h"

void DateiBefehleAnbinden(HauptForm& /*form*/) {}
