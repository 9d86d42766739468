/*
 * Gives each test a scratch folder and points the registry and drive-map environment variables
 * into it. dateiAnlegen writes fixtures below that folder, and the destructor removes the whole
 * tree.
 */
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <cstdio>
#include <ftw.h>

TestUmgebung::TestUmgebung() {
    Q_ASSERT(m_dir.isValid());
    qputenv("ORBELANE_REGISTRY", QFile::encodeName(registryDatei()));
    // Maps drive C to the scratch folder.
    qputenv("ORBELANE_DRIVES", QFile::encodeName(QStringLiteral("C=") + m_dir.path()));
}

TestUmgebung::~TestUmgebung() {
    const auto entfernen = [](const char* pfad, const struct stat*, int, struct FTW*) {
        std::remove(pfad);
        return 0;
    };
    ::nftw(QFile::encodeName(m_dir.path()).constData(), entfernen, 16, FTW_DEPTH | FTW_PHYS);
}

QString TestUmgebung::dateiAnlegen(const QString& relativ, const QByteArray& inhalt) const {
    const QString pfad = m_dir.filePath(relativ);
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile datei(pfad);
    if (datei.open(QIODevice::WriteOnly))
        datei.write(inhalt);
    return pfad;
}
