#pragma once

class BefehlsFenster;
class QDialog;

// The about box "Info über Parvane": the program's picture and its name and version in large
// bold type with a shadow; "&OK" closes it. The maker's links are not shown while there are none.
void ParvaneInfoZeigen(BefehlsFenster& form);
