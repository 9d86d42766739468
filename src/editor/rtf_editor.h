#pragma once

#include <QTextEdit>

class QTextCharFormat;

// The document box: a rich-text field whose clipboard speaks RTF. Copy and drag give the
// selection as RTF ("text/rtf") and as plain text; paste and drop take RTF where it is offered
// and plain text otherwise.
class RtfEditor : public QTextEdit {
    Q_OBJECT
public:
    // The character properties the tool bar switches.
    enum class Auszeichnung { Fett, Kursiv, Unterstrichen, Durchgestrichen };

    explicit RtfEditor(QWidget* parent = nullptr);

    // True when the whole selection has the property (without a selection: the format typed
    // next has it).
    bool auswahlHat(Auszeichnung auszeichnung) const;

    // Switches the property for the selection: off when the whole selection has it, else on, so
    // a mixed selection becomes on.
    void umschalten(Auszeichnung auszeichnung);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* quelle) const override;
    void insertFromMimeData(const QMimeData* quelle) override;
};

// The clipboard formats that carry RTF, the first one is what copy offers.
QStringList RtfMimeTypen();

// True when a font weight counts as bold.
bool IstFett(int gewicht);
