#include "panes/datei_typen.h"

#include "archives/archiv_eintrag.h"
#include "common/symbol_thema.h"
#include "platform/laufwerke.h"
#include "platform/native_datei.h"
#include "platform/pfade.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeType>
#include <QPixmap>
#include <QStringBuilder>
#include <QStyle>
#include <algorithm>

namespace {

// Pictures larger than this are not read for a per-file icon; they show their type's icon.
constexpr qint64 groessteBildDatei = 4 * 1024 * 1024;

// The theme's icon of a type at a fixed size. Looking an icon up in a theme searches its folders,
// and a miss is not remembered by Qt, so every type's result is kept for the whole run (the
// theme does not change while the program runs).
QIcon themenSymbol(const QMimeType& typ, int groesse, bool archiv) {
    static QHash<QString, QIcon> vorrat;
    const QString schluessel =
        typ.name() + u'@' + QString::number(groesse) + (archiv ? u'a' : u'-');
    auto it = vorrat.constFind(schluessel);
    if (it != vorrat.cend())
        return *it;
    const QIcon symbol = TypSymbol(typ, archiv);
    QIcon fest;
    if (!symbol.isNull())
        fest.addPixmap(symbol.pixmap(groesse, groesse));
    return *vorrat.insert(schluessel, fest);
}

QIcon stilSymbol(QStyle::StandardPixmap art) {
    if (QApplication::instance() && qobject_cast<QApplication*>(QApplication::instance()))
        return QApplication::style()->standardIcon(art);
    return {};
}

// A type name where the type database knows nothing better than "some binary data": the classic
// "TXT-Datei" form for an extension, "Datei" for a name without one.
QString typNameVon(const QMimeType& typ, const QString& name) {
    if (typ.isValid() && !typ.isDefault() && !typ.comment().isEmpty())
        return typ.comment();
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt >= 0 && punkt + 1 < name.size())
        return name.mid(punkt + 1).toUpper() + QStringLiteral("-Datei");
    return QStringLiteral("Datei");
}

// The picture itself as its icon (icons, cursors, bitmaps), when it is small enough to read.
QIcon bildAlsSymbol(const QString& nativerPfad, int groesse) {
    struct stat info;
    if (!NativStat(nativerPfad, info) || !S_ISREG(info.st_mode) || info.st_size > groessteBildDatei)
        return {};
    NativeDatei datei(nativerPfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QImageReader leser(&datei, QFileInfo(nativerPfad).suffix().toLower().toLatin1());
    if (!leser.canRead())
        return {};
    const QSize original = leser.size();
    if (original.isValid() && (original.width() > groesse || original.height() > groesse))
        leser.setScaledSize(original.scaled(groesse, groesse, Qt::KeepAspectRatio));
    const QImage bild = leser.read();
    if (bild.isNull())
        return {};
    return QIcon(QPixmap::fromImage(bild));
}

} // namespace

size_t DateiTypen::ErweiterungsHash::operator()(const QString& erweiterung) const noexcept {
    // FNV-1a over the UTF-16 units: extensions are a few characters, and Qt's seeded string hash
    // costs more than the rest of a lookup.
    size_t h = 14695981039346656037ull;
    for (const QChar c : erweiterung) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

QString DateiErweiterung(const QString& name) {
    const qsizetype punkt = name.lastIndexOf(u'.');
    return (punkt < 0 ? name : name.mid(punkt + 1)).toLower();
}

bool HatEigenesSymbol(const QString& erweiterung) {
    return erweiterung == u"ico" || erweiterung == u"cur" || erweiterung == u"bmp";
}

QIcon ThemenSymbol(const QString& name) {
    SymbolThemaEinrichten();
    return QIcon::fromTheme(name);
}

QIcon StandardSymbol(const QString& schluessel, int groesse) {
    SymbolThemaEinrichten();
    QIcon symbol;
    if (schluessel == SymbolOrdner) {
        symbol = QIcon::fromTheme(QStringLiteral("folder"));
        if (symbol.isNull())
            symbol = stilSymbol(QStyle::SP_DirIcon);
    } else if (schluessel == SymbolEltern) {
        symbol = QIcon::fromTheme(QStringLiteral("go-up"));
        if (symbol.isNull())
            symbol = stilSymbol(QStyle::SP_FileDialogToParent);
    } else {
        symbol = QIcon::fromTheme(QStringLiteral("text-x-generic"));
        if (symbol.isNull())
            symbol = stilSymbol(QStyle::SP_FileIcon);
    }
    // Fixed to the list's size, so every list item draws the same size of image.
    if (!symbol.isNull()) {
        QIcon fest;
        fest.addPixmap(symbol.pixmap(groesse, groesse));
        return fest;
    }
    return symbol;
}

QString ErweiterungIconLesen(const QString& nativerPfad, bool istOrdner, int groesse,
                             QIcon* symbol) {
    QMimeDatabase db;
    const QString name = QFileInfo(nativerPfad).fileName();
    QMimeType typ;
    if (istOrdner) {
        typ = db.mimeTypeForName(QStringLiteral("inode/directory"));
    } else {
        // Content is only read from regular files: a FIFO or device must never be opened here.
        NativeDatei datei(nativerPfad);
        typ = IstNativeDatei(nativerPfad) && datei.open(QIODevice::ReadOnly)
                  ? db.mimeTypeForFileNameAndData(name, &datei)
                  : db.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    }
    if (symbol) {
        QIcon s = istOrdner ? StandardSymbol(SymbolOrdner, groesse)
                            : themenSymbol(typ, groesse, ArchivTypVon(name) != ArchivTyp::Keiner);
        if (s.isNull())
            s = StandardSymbol(SymbolDatei, groesse);
        *symbol = s;
    }
    return istOrdner ? typ.comment() : typNameVon(typ, name);
}

DateiTypen::DateiTypen(int groesse, bool mitSymbolen, bool eigeneSymbole)
    : m_groesse(groesse), m_mitSymbolen(mitSymbolen), m_eigeneSymbole(eigeneSymbole) {
    if (m_mitSymbolen) {
        for (const QString& k : {SymbolOrdner, SymbolEltern, SymbolDatei})
            m_symbole.insert(k, StandardSymbol(k, m_groesse));
    }
}

const QString& DateiTypen::ordnerTyp() {
    if (!m_ordnerTypGelesen) {
        m_ordnerTyp = m_mime.mimeTypeForName(QStringLiteral("inode/directory")).comment();
        if (m_ordnerTyp.isEmpty())
            m_ordnerTyp = QStringLiteral("Ordner");
        m_ordnerTypGelesen = true;
    }
    return m_ordnerTyp;
}

QString DateiTypen::nachschlagen(const QString& nativerPfad, const QString& erweiterung,
                                 QIcon* symbol, bool nurName) {
    ++m_nachschlagungen;
    const QFileInfo info(nativerPfad);
    const QString name = info.fileName();
    // The type goes by name; only a name the database does not know is sniffed, and only in a
    // regular file.
    QMimeType typ = m_mime.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (typ.isDefault() && !nurName && IstNativeDatei(nativerPfad)) {
        NativeDatei datei(nativerPfad);
        if (datei.open(QIODevice::ReadOnly))
            typ = m_mime.mimeTypeForData(&datei);
    }
    if (symbol) {
        QIcon s;
        if (HatEigenesSymbol(erweiterung) && !nurName)
            s = bildAlsSymbol(nativerPfad, m_groesse);
        if (s.isNull())
            s = themenSymbol(typ, m_groesse, ArchivTypVon(name) != ArchivTyp::Keiner);
        *symbol = s;
    }
    return typNameVon(typ, name);
}

DateiTypen::Info DateiTypen::datei(QStringView nativerOrdner, const QString& name,
                                   const QString& anzeigeName, bool mitTyp) {
    Info info;
    info.symbol = SymbolDatei;
    const bool symbolGefragt = m_mitSymbolen && m_eigeneSymbole;
    if (!symbolGefragt && !mitTyp)
        return info;

    // The extension as a key; a name already in small letters is looked up without a copy.
    const qsizetype punkt = name.lastIndexOf(u'.');
    const QStringView endung = punkt < 0 ? QStringView(name) : QStringView(name).mid(punkt + 1);
    const bool klein = std::none_of(endung.begin(), endung.end(),
                                    [](QChar c) { return c.isUpper() || c.isTitleCase(); });
    const QString erweiterung =
        klein ? QString::fromRawData(endung.data(), endung.size()) : endung.toString().toLower();
    const bool eigenes = symbolGefragt && !nativerOrdner.isEmpty() && HatEigenesSymbol(erweiterung);
    auto it = m_erweiterungen.find(erweiterung);
    const bool bekannt = it != m_erweiterungen.end();
    if (bekannt && !eigenes && (!symbolGefragt || it->second.mitSymbol)) {
        info.typ = it->second.typ;
        if (it->second.hatSymbol)
            info.symbol = it->first;
        return info;
    }

    // Stored keys own their text (erweiterung may point into name).
    const QString schluessel(erweiterung.constData(), erweiterung.size());
    // Without a folder the file is not on disk (an archive member): only its name is looked at.
    const bool nurName = nativerOrdner.isEmpty();
    const QString pfad =
        nurName ? NameFuerNativ(name) : QString(nativerOrdner % u'/' % NameFuerNativ(name));
    if (eigenes) {
        // One image per file, under its display name; the type name still once per extension.
        QString typ = bekannt ? it->second.typ : QString();
        if (!m_symbole.contains(anzeigeName)) {
            QIcon symbol;
            const QString gefunden = nachschlagen(pfad, schluessel, &symbol, nurName);
            if (!symbol.isNull())
                m_symbole.insert(anzeigeName, symbol);
            if (!bekannt) {
                typ = gefunden;
                m_erweiterungen.insert_or_assign(schluessel, Eintrag{typ, false, false});
            }
        } else if (!bekannt && mitTyp) {
            typ = nachschlagen(pfad, schluessel, nullptr, nurName);
            m_erweiterungen.insert_or_assign(schluessel, Eintrag{typ, false, false});
        }
        info.typ = typ;
        if (m_symbole.contains(anzeigeName))
            info.symbol = anzeigeName;
        return info;
    }

    QIcon symbol;
    const QString typ = nachschlagen(pfad, schluessel, symbolGefragt ? &symbol : nullptr, nurName);
    const bool hatSymbol = symbolGefragt && !symbol.isNull();
    m_erweiterungen.insert_or_assign(schluessel, Eintrag{typ, symbolGefragt, hatSymbol});
    if (hatSymbol) {
        m_symbole.insert(schluessel, symbol);
        info.symbol = schluessel;
    }
    info.typ = typ;
    return info;
}
