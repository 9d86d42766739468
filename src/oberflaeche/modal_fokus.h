#pragma once

class QDialog;

// Runs a modal window (a message box, a question of a job) and then gives the keyboard back to
// the control that had it before: on some desktops a closed modal window leaves no window active,
// and a key typed next would reach nothing. Returns exec()'s result.
int ModalMitFokusZurueck(QDialog& fenster);
