#pragma once

// What a printed PDF holds, read back with the poppler tools (package poppler-utils).

#include <QList>
#include <QProcess>
#include <QSizeF>
#include <QString>

// The text of the PDF, laid out as printed (blanks kept); empty when it cannot be read.
inline QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pictures on the PDF's pages, each by the size it is shown at, in inches.
inline QList<QSizeF> PdfBildGroessen(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QList<QSizeF> groessen;
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return groessen;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    for (const QString& zeile : zeilen.mid(2)) {
        const QStringList f = zeile.split(u' ', Qt::SkipEmptyParts);
        if (f.size() < 14 || f.at(2) != QLatin1String("image"))
            continue;
        const double xppi = f.at(12).toDouble();
        const double yppi = f.at(13).toDouble();
        if (xppi > 0 && yppi > 0)
            groessen.append(QSizeF(f.at(3).toDouble() / xppi, f.at(4).toDouble() / yppi));
    }
    return groessen;
}
