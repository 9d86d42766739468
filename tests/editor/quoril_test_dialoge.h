#pragma once

#include "editor/editor_dialoge.h"
#include "editor/quoril_haupt_form.h"

#include <QPrinter>
#include <QStringList>

// Dialogs that answer from queues instead of showing anything. An empty answer is "cancelled";
// an empty queue answers "cancelled" too.
class SkriptDialoge : public EditorDialoge {
public:
    QStringList oeffnenAntworten;
    QStringList speichernAntworten;
    // What the save dialog was started with, one entry per call.
    QStringList speichernVorschlaege;
    int oeffnenAufrufe = 0;

    std::optional<SchriftWahl> schriftAntwort;
    SchriftWahl schriftStart;
    int schriftAufrufe = 0;

    // The PDF file the "default printer" writes to; empty: there is no printer.
    QString druckDatei;

    QString oeffnenName(QWidget*) override {
        ++oeffnenAufrufe;
        return oeffnenAntworten.isEmpty() ? QString() : oeffnenAntworten.takeFirst();
    }
    QString speichernName(QWidget*, const QString& vorschlag) override {
        speichernVorschlaege.append(vorschlag);
        return speichernAntworten.isEmpty() ? QString() : speichernAntworten.takeFirst();
    }
    std::optional<SchriftWahl> schriftWaehlen(QWidget*, const SchriftWahl& start) override {
        ++schriftAufrufe;
        schriftStart = start;
        return schriftAntwort;
    }
    // A PDF printer writing druckDatei; without one, the real choice (no printer, the question).
    std::unique_ptr<QPrinter> drucker(QWidget* parent, const QString& dokument) override {
        if (druckDatei.isEmpty())
            return EditorDialoge::drucker(parent, dokument);
        auto drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
        drucker->setOutputFormat(QPrinter::PdfFormat);
        drucker->setOutputFileName(druckDatei);
        return drucker;
    }
};

// Gives the form scripted dialogs and returns them (the form owns them).
inline SkriptDialoge* SkriptDialogeEinsetzen(QuorilHauptForm& form) {
    auto dialoge = std::make_unique<SkriptDialoge>();
    SkriptDialoge* zeiger = dialoge.get();
    form.setDialoge(std::move(dialoge));
    return zeiger;
}
