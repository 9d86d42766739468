#pragma once

#include "fileops/vorgang.h"

class AddZip;

// Deleting the listed members from an archive: ZIP through the ZIP layer, ARJ and LZH through
// their packer program.
class LoeschenVorgang : public Vorgang {
public:
    bool vorbereiten(VorgangFenster& fenster) override;
    void laufen(VorgangFenster& fenster, Fortschritt& fortschritt) override;
    void abbrechen() override;

private:
    bool m_zip = false;
    AddZip* m_zipLauf = nullptr;
};

// Whether members of this archive format ("ARJ", "LZH", ...) can be deleted through a packer
// program (the format's packer is there).
bool ExternLoeschbar(const QString& format);

// Deletes members of the request's ZIP archive (source) by their exact names: genau when given
// (case as stored), else the request's list (the pane's case; folders as ":name"). lauf points at
// the running ZIP job meanwhile (for the cancel button). False after a failure, which sets
// cancelled and is shown.
bool ZipMitgliederLoeschen(VorgangFenster& fenster, const QStringList* genau, AddZip*& lauf);

// The end of a ZIP job: false after a failure, which sets the request's cancelled and is shown
// under titel (a cancel is not shown).
bool ZipLaufAuswerten(VorgangFenster& fenster, const AddZip& zip, int code, const QString& titel);

// Deletes members of the request's ARJ or LZH archive (source) through the packer: genau when
// given, else every member the request's list selects. False after a failure, which sets
// cancelled and is shown.
bool ExternMitgliederLoeschen(VorgangFenster& fenster, Fortschritt& fortschritt,
                              const QStringList* genau);
