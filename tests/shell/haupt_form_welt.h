#pragma once

// A private world for main-window tests: its own registry file, drive C: on a scratch folder, a
// settings store as a finished first start leaves it (without the version history), and helpers
// to start and quit the real window.

#include "common/registry.h"
#include "common/registry_store.h"
#include "oberflaeche/meldung.h"
#include "shell/einstellungs_schluessel.h"
#include "shell/haupt_form.h"
#include "shell/registry_schreiben.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QtTest>

#include <memory>

class HauptFormWelt {
public:
    // eingerichtet: the store is set up as after the first start, with "History", "TipsZeigen"
    // and "Beenden" 0, so a window starts and quits without any window of its own.
    explicit HauptFormWelt(bool eingerichtet = true) {
        RegistryStore::instance().schliessen();
        m_umgebung = std::make_unique<TestUmgebung>();
        if (eingerichtet) {
            ErstenStartSchreiben(QStringLiteral("c:\\bin"));
            allgemein("History", 0);
            allgemein("TipsZeigen", 0);
            bestaetigung("Beenden", 0);
        }
    }
    ~HauptFormWelt() { RegistryStore::instance().schliessen(); }

    const TestUmgebung& umgebung() const { return *m_umgebung; }
    QString ordner() const { return m_umgebung->ordner(); }
    void ordnerAnlegen(const QString& relativ) const { QDir(ordner()).mkpath(relativ); }
    void dateiAnlegen(const QString& relativ, const QByteArray& inhalt = {}) const {
        m_umgebung->dateiAnlegen(relativ, inhalt);
    }

    static void allgemein(const char* name, qint32 wert) {
        AllgemeinSchreiben(QString::fromUtf8(name), wert);
    }
    static qint32 allgemein(const char* name) { return AllgemeinLesen(QString::fromUtf8(name)); }
    static void fenster(const char* name, qint32 wert) {
        FensterWertSchreiben(QString::fromUtf8(name), wert);
    }
    static qint32 fenster(const char* name) { return FensterWertLesen(QString::fromUtf8(name)); }
    static void fensterText(const char* name, const QString& wert) {
        RegStringSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(FensterSchluessel),
                           QString::fromUtf8(name), wert);
    }
    static QString fensterText(const char* name) {
        return RegStringLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(FensterSchluessel),
                              QString::fromUtf8(name));
    }
    static void bestaetigung(const char* name, qint32 wert) {
        RegLongSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(BestaetigungenSchluessel),
                         QString::fromUtf8(name), wert);
    }

    // Builds the window, shows it and waits for its first activation.
    static std::unique_ptr<HauptForm> starten() {
        auto form = std::make_unique<HauptForm>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("Hauptfenster nicht sichtbar");
        if (!QTest::qWaitFor([&] { return form->aktiviert(); }, 5000))
            qWarning("Hauptfenster nicht aktiviert");
        return form;
    }

private:
    std::unique_ptr<TestUmgebung> m_umgebung;
};
