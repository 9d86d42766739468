#include "fileops/umb_ver_dialog.h"

#include "platform/datei_stapel_fenster.h"
#include "platform/pfade.h"

#include <QFileInfo>

UmbVerDialog::UmbVerDialog(HauptForm& form) : ZielDialog(form, Art::UmbVer) {}

void UmbVerDialog::starten() {
    if (auswahl().registry) {
        registryZiel(QStringLiteral("RegistryUmbVer"));
        return;
    }
    QString t;
    if (!zielAufloesen(t)) {
        if (!isVisible())
            abbrechen();
        return;
    }
    const QString nativ = zielNativ(t);
    if (nativ.isEmpty()) {
        abbrechen();
        return;
    }
    // A file target is an existing file named without "*"; everything else is a folder.
    const QFileInfo info(nativ);
    const bool datei =
        !t.contains(QLatin1Char('*')) && (info.exists() || info.isSymLink()) && !info.isDir();
    const qsizetype punkt = t.lastIndexOf(QLatin1Char('.'));
    const QString e = punkt < 0 ? QString() : t.mid(punkt + 1).toLower();
    const bool ausArchiv = auswahl().ausArchiv();

    const auto entpacken = [&] {
        QList<OperationEintrag> liste = auswahl().liste;
        QString ziel = t;
        QString kind = QStringLiteral("EntpackenUmbVer");
        if (archiv().endsWith(QLatin1String(".uue"), Qt::CaseInsensitive)) {
            ziel = PfadMitBackslash(t) + liste.first().pfad;
            liste.first().pfad = archiv();
            kind = QStringLiteral("EntpackenUmbVerUUE");
        }
        if (!platzPruefenWennGewuenscht(t) || !fortschrittFenster(kind, ziel, liste)) {
            abbrechen();
            return;
        }
        abschliessen();
    };
    const auto fortschritt = [&](const QString& kind) {
        if (fortschrittFenster(kind, t, auswahl().liste))
            abschliessen();
        else
            abbrechen();
    };

    if (!datei && ausArchiv) {
        entpacken();
        return;
    }
    if (datei && !listeVorgegeben()) {
        if (!ausArchiv && IstArchivEndung(e)) {
            fortschritt(QStringLiteral("PackenUmbVer"));
            return;
        }
        if (!ausArchiv && e == QLatin1String("uue")) {
            fortschritt(QStringLiteral("PackenUmbVerUUE"));
            return;
        }
        if (auswahl().liste.size() > 1 || auswahl().ordner > 0) {
            nichtAufDateiMelden(t, QStringLiteral("Parvane - Umbenennen/Verschieben"));
            abbrechen();
            return;
        }
        if (ausArchiv) {
            entpacken();
            return;
        }
    } else if (datei) {
        if (e == QLatin1String("zip")) {
            fortschritt(QStringLiteral("PackenUmbVer"));
            return;
        }
        if (e == QLatin1String("uue")) {
            fortschritt(QStringLiteral("PackenUmbVerUUE"));
            return;
        }
    }

    // A plain move or rename; the engine makes a new folder for several items itself.
    AktuelleOperation().kind = QStringLiteral("UmbVer");
    const QStringList quellen = quellenNativ();
    if (quellen.isEmpty()) {
        abbrechen();
        return;
    }
    if (!platzPruefenWennGewuenscht(t)) {
        abbrechen();
        return;
    }
    StapelAuftrag auftrag;
    auftrag.art = StapelArt::Verschieben;
    auftrag.quellen = quellen;
    auftrag.ziel = nativ;
    DateiStapelAusfuehren(auftrag, elternFenster());
    abschliessen();
}
