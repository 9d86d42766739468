#pragma once

// Fixtures for the archive tests: ZIP archives written with libzip member by member (system,
// attributes, raw CP437 names, stored or deflated), a collector for report lines and a progress
// sink that cancels on demand.

#include "archives/zip_text.h"
#include "platform/fortschritt.h"
#include "support/stapel_hilfen.h"
#include "support/werkzeug_aufruf.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <functional>
#include <zip.h>

struct ZipFixMitglied {
    QByteArray name;
    QByteArray daten;
    int system = ZIP_OPSYS_DOS;
    quint32 extern_ = 0x20;
    bool cp437 = false;   // the name's bytes are CP437, no UTF-8 flag
    bool gepackt = false; // deflate instead of store
    time_t zeit = 0;      // 0: 07.03.1999 14:05:32 local
    bool ordner = false;
};

inline time_t FixZeit(int j = 1999, int mo = 3, int t = 7, int h = 14, int mi = 5, int s = 32) {
    tm z{};
    z.tm_year = j - 1900;
    z.tm_mon = mo - 1;
    z.tm_mday = t;
    z.tm_hour = h;
    z.tm_min = mi;
    z.tm_sec = s;
    z.tm_isdst = -1;
    return mktime(&z);
}

inline bool ZipAnlegen(const QString& pfad, const QList<ZipFixMitglied>& mitglieder) {
    QFile::remove(pfad);
    int fehler = 0;
    zip_t* za = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!za)
        return false;
    for (const ZipFixMitglied& m : mitglieder) {
        const zip_flags_t flags = m.cp437 ? ZIP_FL_ENC_CP437 : ZIP_FL_ENC_UTF_8;
        zip_int64_t i;
        if (m.ordner) {
            i = zip_dir_add(za, m.name.constData(), flags);
        } else {
            void* kopie = nullptr;
            if (!m.daten.isEmpty()) {
                kopie = malloc(size_t(m.daten.size()));
                memcpy(kopie, m.daten.constData(), size_t(m.daten.size()));
            }
            zip_source_t* q = zip_source_buffer(za, kopie, zip_uint64_t(m.daten.size()), 1);
            i = zip_file_add(za, m.name.constData(), q, flags);
            zip_set_file_compression(za, zip_uint64_t(i), m.gepackt ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     9);
        }
        if (i < 0) {
            zip_discard(za);
            return false;
        }
        zip_file_set_external_attributes(za, zip_uint64_t(i), 0, zip_uint8_t(m.system), m.extern_);
        zip_file_set_mtime(za, zip_uint64_t(i), m.zeit ? m.zeit : FixZeit(), 0);
    }
    return zip_close(za) == 0;
}

// Replaces the first occurrence of was in the file by durch (same length).
inline bool DateiFlicken(const QString& pfad, const QByteArray& was, const QByteArray& durch) {
    QByteArray d = TestDateiLesen(pfad);
    const qsizetype i = d.indexOf(was);
    if (i < 0 || was.size() != durch.size())
        return false;
    d.replace(i, was.size(), durch);
    return TestDateiSchreiben(pfad, d);
}

// Runs a tool, returns its exit code (-1 when it could not run); output in ausgabe.
inline int Werkzeug(const QString& programm, const QStringList& argumente,
                    QByteArray* ausgabe = nullptr, const QString& ordner = {}) {
    QProcess p;
    if (!ordner.isEmpty())
        p.setWorkingDirectory(ordner);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, argumente);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (ausgabe)
        *ausgabe = p.readAll();
    return p.exitCode();
}

// Collects every report line a ZipText passes on.
struct ZeilenSammler {
    ZipText text;
    QStringList zeilen;
    ZeilenSammler() {
        QObject::connect(&text, &ZipText::change, [this](const QString& z) { zeilen.append(z); });
    }
    QStringList mitCode(int code) const {
        QStringList r;
        for (const QString& z : zeilen)
            if (z.section(u'|', 1, 1).toInt() == code)
                r.append(z);
        return r;
    }
};

// A progress sink that records lines and cancels when told to.
struct TestFortschritt : Fortschritt {
    QStringList zeilen[2];
    qint64 max = 0;
    qint64 wertJetzt = 0;
    qint64 abfragen = 0;
    std::function<bool(qint64)> abbrechenBei; // gets the number of the query
    void zeile(int n, const QString& t) override {
        if (n == 0 || n == 1)
            zeilen[n].append(t);
    }
    void maximum(qint64 w) override { max = w; }
    void wert(qint64 w) override { wertJetzt = w; }
    bool abgebrochen() override { return abbrechenBei && abbrechenBei(++abfragen); }
};
