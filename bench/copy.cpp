// bench_copy: the batch file engine against cp -a and tar (bench/copy.sh runs the comparison).
//
//   bench_copy erzeugen-baum <ordner>       a tree of 20,000 files of 1-16 KB in 200 folders
//   bench_copy <art> <quelle> <zielordner>  copies quelle into zielordner with the engine
//
// <art>: "zaehlend" (progress on: a Fortschritt that counts and keeps every report), "still"
// (KeinFortschritt), "fenster" (the real progress window, under whatever Qt platform is set) or
// "ersetzen" (as zaehlend, answering "Ja, alle" when the copy replaces existing files) or
// "verschieben" (as ersetzen, moving instead of copying).

#include "oberflaeche/fortschritt_dialog.h"
#include "platform/datei_stapel.h"
#include "platform/datei_stapel_haken.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

class AlleErsetzen : public StapelRueckfragen {
public:
    FrageAntwort frage(const StapelFrage&) override { return FrageAntwort::JaAlle; }
    FehlerAntwort fehler(const StapelFehler&) override { return FehlerAntwort::Abbrechen; }
};

// Progress on: every report is taken and kept, as a window's model would.
class ZaehlFortschritt : public Fortschritt {
public:
    void zeile(int nummer, const QString& text) override {
        m_zeile[nummer & 1] = text;
        ++m_aufrufe;
    }
    void maximum(qint64 wert) override {
        m_maximum = wert;
        ++m_aufrufe;
    }
    void wert(qint64 wert) override {
        m_wert = wert;
        ++m_aufrufe;
    }
    bool abgebrochen() override {
        ++m_aufrufe;
        return false;
    }
    qint64 aufrufe() const { return m_aufrufe; }

private:
    QString m_zeile[2];
    qint64 m_maximum = 0;
    qint64 m_wert = 0;
    qint64 m_aufrufe = 0;
};

int baumErzeugen(const QString& wurzel) {
    QRandomGenerator zufall(20000);
    QByteArray puffer(16 << 10, Qt::Uninitialized);
    for (int o = 0; o < 200; ++o) {
        // 20 folders of 10 subfolders each
        const QString ordner = wurzel + QStringLiteral("/o%1/u%2").arg(o / 10).arg(o % 10);
        if (!QDir().mkpath(ordner))
            return 1;
        for (int d = 0; d < 100; ++d) {
            const int groesse = 1024 + int(zufall.bounded(15 * 1024 + 1));
            zufall.fillRange(reinterpret_cast<quint32*>(puffer.data()), groesse / 4 + 1);
            QFile datei(ordner + QStringLiteral("/datei%1.bin").arg(d));
            if (!datei.open(QIODevice::WriteOnly) ||
                datei.write(puffer.constData(), groesse) != groesse)
                return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "erzeugen-baum") == 0) {
        QCoreApplication app(argc, argv);
        return baumErzeugen(QString::fromLocal8Bit(argv[2]));
    }
    if (argc != 4) {
        std::fprintf(stderr, "Aufruf: bench_copy zaehlend|still|fenster|ersetzen|verschieben "
                             "<quelle> <ziel>\n"
                             "        bench_copy erzeugen-baum <ordner>\n");
        return 2;
    }
    const bool fenster = std::strcmp(argv[1], "fenster") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (fenster)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);

    // Measures the other way of naming temporaries (hidden names, as on FAT), for comparison.
    std::unique_ptr<DateiStapelHaken> haken;
    if (qEnvironmentVariableIsSet("ORB_BENCH_BENANNT")) {
        haken = std::make_unique<DateiStapelHaken>();
        haken->nurBenannteZwischendateien = true;
    }
    const bool verschieben = std::strcmp(argv[1], "verschieben") == 0;
    const bool ersetzen = verschieben || std::strcmp(argv[1], "ersetzen") == 0;
    StapelAuftrag auftrag;
    auftrag.art = verschieben ? StapelArt::Verschieben : StapelArt::Kopieren;
    auftrag.quellen = {QString::fromLocal8Bit(argv[2])};
    auftrag.ziel = QString::fromLocal8Bit(argv[3]);
    OhneRueckfragen ohne;
    StapelErgebnis e;
    if (fenster) {
        FortschrittDialog dialog(QStringLiteral("Kopieren"));
        e = DateiStapelLaufen(auftrag, dialog, ohne);
    } else if (std::strcmp(argv[1], "zaehlend") == 0 || ersetzen) {
        ZaehlFortschritt zaehler;
        AlleErsetzen ja;
        StapelRueckfragen& fragen =
            ersetzen ? static_cast<StapelRueckfragen&>(ja) : static_cast<StapelRueckfragen&>(ohne);
        e = DateiStapelLaufen(auftrag, zaehler, fragen);
        if (zaehler.aufrufe() == 0)
            return 1;
    } else {
        KeinFortschritt still;
        e = DateiStapelLaufen(auftrag, still, ohne);
    }
    if (!e.vollstaendig()) {
        std::fprintf(stderr, "unvollständig: %d Fehler\n", int(e.fehler.size()));
        return 1;
    }
    return 0;
}
