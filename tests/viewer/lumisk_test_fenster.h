#pragma once

#include "support/medien_attrappe.h"
#include "viewer/archiv_liste_leser.h"
#include "viewer/lumisk_dialoge.h"
#include "viewer/lumisk_haupt_form.h"

#include <QStringList>

#include <memory>

// Archive readers that answer with a prepared listing and note what they were asked.
class ArchivAttrappe : public ArchivLeser {
public:
    ArchivListe antwort;
    QStringList aufrufe; // "zip <path>", "rar <path>", "ace <path>"

    ArchivListe listen(ArchivArt art, const QString& pfad) override {
        const char* namen[] = {"zip", "rar", "ace"};
        aufrufe.append(QString::fromLatin1(namen[int(art)]) + QLatin1Char(' ') + pfad);
        return antwort;
    }
};

// The open dialog answering from a queue; an empty answer or queue is "cancelled".
class SkriptLumiskDialoge : public LumiskDialoge {
public:
    QStringList antworten;
    int aufrufe = 0;
    QString oeffnenName(QWidget*) override {
        ++aufrufe;
        return antworten.isEmpty() ? QString() : antworten.takeFirst();
    }
};

// The viewer's window with a scripted player, archive readers and open dialog.
struct LumiskFenster {
    std::shared_ptr<MedienAttrappenZustand> medien = std::make_shared<MedienAttrappenZustand>();
    ArchivAttrappe* archive = new ArchivAttrappe;
    SkriptLumiskDialoge* dialoge = new SkriptLumiskDialoge;
    LumiskHauptForm form{MedienMitAttrappe(medien), std::unique_ptr<ArchivLeser>(archive)};

    LumiskFenster() { form.setDialoge(std::unique_ptr<LumiskDialoge>(dialoge)); }
};

inline ArchivMitglied Mitglied(const QString& ordner, const QString& name, qint64 groesse,
                               qint64 gepackt, qint64 attribute = 32) {
    ArchivMitglied m;
    m.ordner = ordner;
    m.name = name;
    m.groesse = groesse;
    m.gepackt = gepackt;
    m.prozent = ArchivProzent(groesse, gepackt);
    m.datum = QStringLiteral("07.03.1999 14:05");
    m.attribute = attribute;
    return m;
}
