#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// A font with the colour of the text, as the font dialog shows and returns them. An invalid
// colour means the text has no colour of its own.
struct SchriftWahl {
    QFont schrift;
    QColor farbe;
};

// The outside world the editor asks: the file dialogs, the font dialog and the printer.
// The editor holds one of these; tests give it their own to answer without showing anything.
class EditorDialoge {
public:
    virtual ~EditorDialoge();

    // The open dialog "Datei öffnen": the native path of the chosen existing file, empty when
    // cancelled.
    virtual QString oeffnenName(QWidget* parent);

    // The save dialog "Datei speichern", started in the folder of vorschlag with its file name
    // preset (vorschlag may be a bare name); the chosen native path, empty when cancelled.
    virtual QString speichernName(QWidget* parent, const QString& vorschlag);

    // The font dialog started from start; nothing when cancelled.
    virtual std::optional<SchriftWahl> schriftWaehlen(QWidget* parent, const SchriftWahl& start);

    // The printer for the document: the default one, or a PDF file the user names when the system
    // has none (DruckerWaehlen); null when there is none and the user declined.
    virtual std::unique_ptr<QPrinter> drucker(QWidget* parent, const QString& dokument);
};

// The filters of both file dialogs, the last one ("Alle Dateien") preselected.
QStringList EditorDateiFilter();
