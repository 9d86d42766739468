#pragma once

#include "archives/archiv_eintrag.h"
#include "tools/eigenschaften.h"

#include <QDialog>

#include <atomic>
#include <thread>

class QCheckBox;
class QFormLayout;
class QLabel;

// The modeless window "Eigenschaften von <Name>": type, application, place, sizes, times, owner,
// rights and the link target of a file or folder, with its R/H/S/A attributes to change (OK,
// Übernehmen); a folder's contents are counted on a worker thread while the window shows, and
// closing the window stops the count. A drive root shows its label, file system, type and space;
// an archive member what the archive says of it.
class EigenschaftenDialog : public QDialog {
    Q_OBJECT
public:
    // A file, folder or drive root by its native path.
    explicit EigenschaftenDialog(const QString& nativerPfad, QWidget* eltern = nullptr);
    // A member of an archive, as the archive lists it.
    EigenschaftenDialog(const QString& archiv, const ArchiveEntry& mitglied,
                        QWidget* eltern = nullptr);
    ~EigenschaftenDialog() override;

    // The shown value of a row ("Größe"); empty when there is no such row.
    QString wert(const QString& zeile) const;
    // Ticks an attribute box (AttrNurLesen, AttrVersteckt, AttrSystem, AttrArchiv).
    void setzeAttribut(quint32 bit, bool an);
    // The "Übernehmen" button's work: writes the attributes; false (after telling why) on failure.
    bool uebernehmen();
    // True once a folder's count has come in.
    bool gezaehlt() const { return m_gezaehlt; }

signals:
    void zaehlungFertig();

private:
    // A row of the form; umbrechen: the value may take several lines (paths, names).
    QLabel* zeile(const QString& name, const QString& text, bool umbrechen = true);
    void breiteFuerTitel();
    void dateiZeilen(const DateiEigenschaften& e);
    void anwendungZeile(const QString& mimeTyp);
    void laufwerkZeilen(QChar buchstabe);
    void ordnerZaehlen();
    void knoepfe(bool mitAttributen);

    QString m_pfad;
    QFormLayout* m_form;
    QList<std::pair<QCheckBox*, quint32>> m_attribute;
    std::atomic_bool m_abbrechen{false};
    std::thread m_zaehler;
    bool m_gezaehlt = false;
};

// Shows the properties of a file, folder or drive root (Windows-style or native path) in a
// window of its own that closes itself; errors are told.
void EigenschaftenZeigen(const QString& pfad, QWidget* eltern = nullptr);
