#pragma once

#include "archives/packer_treiber.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class Fortschritt;

// One thing a pack job takes.
struct PackDatei {
    QString nativ;
    QString arbeitsOrdner;     // where the packer runs for it (the base of its stored name)
    QString relativ;           // its name relative to arbeitsOrdner
    bool ordner = false;       // a folder's own member
    bool verknuepfung = false; // a symbolic link, stored as a link (tarballs and 7z)
};

// Collects what a pack job takes: files as they are, a folder's files (hidden ones too) and,
// with unterOrdner, those of every folder below it. Symbolic links to folders are not followed.
// ARJ, LZH, tarballs and 7z with paths also take each of these folders as a member, before its
// contents (so empty folders are kept); tarballs and 7z take symbolic links as links, the packer
// formats a link to a file as that file.
class PackSammler {
public:
    PackSammler(const PackAuftrag& auftrag, const QString& archivNativ, Fortschritt& fortschritt);

    // False after a refusal (its message in meldungen) or a cancel.
    bool sammeln();

    QList<PackDatei> dateien;
    QStringList meldungen;

private:
    void ort(const QString& nativ, const QString& wurzel, PackDatei& d) const;
    void ordnerNehmen(const QString& nativ, const QString& wurzel);
    void dateiNehmen(const QString& nativ, const QString& wurzel, bool verknuepfung = false);
    bool ordnerLesen(const QString& nativ, const QString& wurzel);
    static QString anzeige(const QString& nativ);

    const PackAuftrag& m_auftrag;
    QString m_archiv;
    Fortschritt& m_fortschritt;
    bool m_ordnerMitglieder;
    bool m_verknuepfungen; // links are stored as links
    QString m_basis;       // native, ending in "/"; empty: none
    QSet<QString> m_gesehen;
};

// The start every pack job shares: the target resolved to an absolute native path, the lines
// "Komprimiere Dateien mit <format>. Bitte warten..." shown, and what the job takes collected.
struct PackBeginn {
    QString archiv; // native, absolute
    QList<PackDatei> dateien;
};
// Empty when the job cannot go on; e then says why (refused, with the collector's messages, or
// cancelled).
std::optional<PackBeginn> PackenBeginnen(const PackAuftrag& auftrag, Fortschritt& fortschritt,
                                         PackErgebnis& e);
