#pragma once

#include <QString>

class QWidget;

// The editor's own messages, all with the title "Quoril".

enum class SpeichernAntwort { Ja, Nein, Abbrechen };

// The save question before new, open and end: "<name>\nwurde geändert.\n\nMöchten Sie die
// Änderungen speichern?" with Yes/No/Cancel.
SpeichernAntwort SpeichernFragen(const QString& dokumentName, QWidget* parent);

// "Datei konnte nicht geladen werden." with the path and the cause.
void LadenFehlgeschlagenMelden(const QString& pfad, int fehler, QWidget* parent);

// "Datei konnte nicht geladen bzw. gespeichert werden." with the path and the cause.
void SpeichernFehlgeschlagenMelden(const QString& pfad, int fehler, QWidget* parent);

// The printer refused the document.
void DruckenFehlgeschlagenMelden(QWidget* parent);

// The text of the save question.
QString SpeichernFrageText(const QString& dokumentName);
