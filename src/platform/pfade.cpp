/*
 * Translates between Windows-style paths (a drive letter and backslashes) and native POSIX paths,
 * mapping each letter to a native folder through the drive list. NativerPfad splits a path into
 * components and joins them under the drive's folder. When the literal result does not exist, it
 * matches the missing components against the disk without regard to case. WindowsPfad goes the
 * other way: it picks the longest drive folder that holds the native path. A backslash inside a
 * native name is carried on the Windows side as BackslashImNamen, so NameFuerWindows and
 * NameFuerNativ undo each other. PfadAufloesen runs both directions and keeps the result in an
 * AufgeloesterPfad, which derives names, folders, parents and children from its native and
 * displayed forms.
 */
#include "platform/pfade.h"

#include "platform/pfad_teile.h"

#include "platform/laufwerk_zuordnung.h"
#include "platform/laufwerke.h"
#include "platform/native_namen.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace {

bool IstAsciiBuchstabe(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool IstTrenner(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// Splits the part after the root into components; "." dropped, ".." applied but never above
// the root.
QStringList Zerlegen(QStringView rest) {
    QStringList teile;
    qsizetype anfang = 0;
    // The loop runs one step past the end, so the last component, which has no separator after it,
    // is flushed too. Example: "a\.\b\..\c" gives ["a","c"], and "..\x" gives ["x"] because a ".."
    // at the root is dropped.
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && !IstTrenner(rest[i]))
            continue;
        const QStringView teil = rest.mid(anfang, i - anfang);
        anfang = i + 1;
        if (teil.isEmpty() || teil == u".")
            continue;
        if (teil == u"..") {
            if (!teile.isEmpty())
                teile.removeLast();
            continue;
        }
        teile.append(NameFuerNativ(teil.toString()));
    }
    return teile;
}

QByteArray Verbinden(const QByteArray& ordner, const QByteArray& name) {
    // This avoids a doubled slash when the base is the root: "/" and "etc" give "/etc", while
    // "/home" and "etc" give "/home/etc".
    if (ordner.endsWith('/'))
        return ordner + name;
    return ordner + '/' + name;
}

bool Vorhanden(const QByteArray& pfad) {
    struct stat st;
    // lstat is used, so a link whose target is gone still counts as present. On failure it leaves
    // errno set, and FallAnpassen reads errno right after this call.
    return lstat(pfad.constData(), &st) == 0;
}

// The one entry of a folder whose name equals name without regard to case, or empty when there
// is none or more than one.
QByteArray EinzigerTreffer(const QByteArray& ordner, const QString& name) {
    // An empty folder stands for the root.
    DIR* d = opendir(ordner.isEmpty() ? "/" : ordner.constData());
    if (!d)
        return {};
    QByteArray treffer;
    int anzahl = 0;
    while (dirent* e = readdir(d)) {
        const char* n = e->d_name;
        if ((n[0] == '.' && n[1] == 0) || (n[0] == '.' && n[1] == '.' && n[2] == 0))
            continue;
        if (QString::compare(NativText(n), name, Qt::CaseInsensitive) == 0) {
            // A second match makes the name ambiguous, so the search stops and returns empty
            // instead of choosing one of them.
            if (++anzahl > 1)
                break;
            treffer = n;
        }
    }
    closedir(d);
    return anzahl == 1 ? treffer : QByteArray();
}

// Walks the components below basis, matching those that do not exist without regard to case.
QByteArray FallAnpassen(const QByteArray& basis, const QStringList& teile, bool letzteWoertlich) {
    QByteArray aktuell = basis;
    qsizetype i = 0;
    for (; i < teile.size(); ++i) {
        const QByteArray name = NativBytes(teile[i]);
        const QByteArray kandidat = Verbinden(aktuell, name);
        if (Vorhanden(kandidat)) {
            aktuell = kandidat;
            continue;
        }
        // Only a missing component (ENOENT) is searched without regard to case; any other failure,
        // such as EACCES or ENOTDIR, stops the matching. With letzteWoertlich, the last component
        // is kept as typed even when a differently cased one exists.
        if (errno != ENOENT || (letzteWoertlich && i == teile.size() - 1))
            break;
        const QByteArray treffer = EinzigerTreffer(aktuell, teile[i]);
        if (treffer.isEmpty())
            break;
        aktuell = Verbinden(aktuell, treffer);
    }
    // Once matching stops, the remaining components are joined literally. Example: with basis
    // "/home/u", teile ["Texte","brief.txt"] and a disk holding "texte/Brief.TXT", the result is
    // "/home/u/texte/Brief.TXT", or "/home/u/texte/brief.txt" with letzteWoertlich.
    for (; i < teile.size(); ++i)
        aktuell = Verbinden(aktuell, NativBytes(teile[i]));
    return aktuell;
}

QString AktuellerOrdner() {
    return QDir::currentPath();
}

} // namespace

bool IstWindowsPfad(const QString& pfad) {
    return pfad.size() >= 2 && pfad[1] == QLatin1Char(':') && IstAsciiBuchstabe(pfad[0]);
}

QChar PfadLaufwerk(const QString& pfad) {
    return IstWindowsPfad(pfad) ? pfad[0].toUpper() : QChar();
}

QString NameFuerWindows(QString nativerName) {
    // A backslash is a legal character in a native name but would split the name on the Windows
    // side, so it becomes BackslashImNamen here.
    nativerName.replace(QLatin1Char('\\'), QChar(BackslashImNamen));
    return nativerName;
}

QString NameFuerNativ(const QString& windowsName) {
    QString name = windowsName;
    return name.replace(QChar(BackslashImNamen), QLatin1Char('\\'));
}

Ergebnis<QString> NativerPfad(const QString& pfad, bool letzteWoertlich) {
    if (pfad.isEmpty())
        return Status::Fehlschlag(FehlerDateinameFalsch);
    // Two leading separators that start with a backslash ("\\server" or "\/x") are refused as
    // network paths. "//x" starts with a slash, so it passes on as a native absolute path.
    if (pfad.size() >= 2 && IstTrenner(pfad[0]) && IstTrenner(pfad[1]) &&
        pfad[0] == QLatin1Char('\\'))
        return Status::Fehlschlag(FehlerDateinameFalsch,
                                  QStringLiteral("Netzwerkpfade wie \"%1\" werden nicht "
                                                 "unterstützt.")
                                      .arg(pfad));
    QString basis;
    QStringList teile;
    bool aufLaufwerk = false;
    QChar buchstabe;
    if (IstWindowsPfad(pfad)) {
        aufLaufwerk = true;
        buchstabe = pfad[0].toUpper();
        // Only the part after "c:" is split, so "c:brief.txt" is taken relative to the drive's
        // root, the same as "c:\brief.txt".
        teile = Zerlegen(QStringView(pfad).mid(2));
    } else if (pfad[0] == QLatin1Char('/')) {
        basis = QStringLiteral("/");
        teile = Zerlegen(pfad);
    } else if (pfad[0] == QLatin1Char('\\')) {
        // A path that begins with a single backslash is rooted on the drive of the current folder,
        // or on C when the current folder lies on no drive.
        const Ergebnis<QString> hier = WindowsPfad(AktuellerOrdner());
        aufLaufwerk = true;
        buchstabe = hier.ok() ? hier.wert[0].toUpper() : QLatin1Char('C');
        teile = Zerlegen(pfad);
    } else {
        // A relative path is put after the current folder's Windows path and resolved again. When
        // that folder is on no drive, the path is resolved natively from the current folder
        // instead.
        const Ergebnis<QString> hier = WindowsPfad(AktuellerOrdner());
        if (hier.ok())
            return NativerPfad(PfadMitBackslash(hier.wert) + pfad, letzteWoertlich);
        basis = QStringLiteral("/");
        teile = Zerlegen(AktuellerOrdner() + QLatin1Char('/') + pfad);
    }
    if (aufLaufwerk) {
        const Ergebnis<Laufwerk> lw = LaufwerkSuchen(buchstabe);
        if (!lw.ok())
            return Status(lw);
        basis = lw.wert.ordner;
    }
    const QByteArray basisNativ = NativBytes(basis);
    QByteArray voll = basisNativ;
    for (const QString& teil : teile)
        voll = Verbinden(voll, NativBytes(teil));
    // Case matching runs only when the literal path is missing. A drive folder that is absent or
    // is not a folder is reported as a drive that is not ready, rather than as a missing file.
    if (!Vorhanden(voll)) {
        if (aufLaufwerk) {
            struct stat st;
            if (stat(basisNativ.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
                return Status::Fehlschlag(FehlerDatentraegerNichtBereit);
        }
        voll = FallAnpassen(basisNativ, teile, letzteWoertlich);
    }
    return NativText(voll);
}

Ergebnis<QString> WindowsPfad(const QString& nativ) {
    QString absolut = nativ;
    if (!absolut.startsWith(QLatin1Char('/')))
        absolut = AktuellerOrdner() + QLatin1Char('/') + absolut;
    const QString sauber = NativenOrdnerBereinigen(absolut);
    const Laufwerk* bester = nullptr;
    const QList<Laufwerk> laufwerke = Laufwerke();
    for (const Laufwerk& lw : laufwerke) {
        // The drive with the longest folder that equals or contains the path wins. A drive on "/"
        // matches every path; "/home/u" matches "/home/u/x" but not "/home/user", because the
        // folder is compared with a "/" after it.
        const bool passt = lw.ordner == QLatin1String("/") || sauber == lw.ordner ||
                           sauber.startsWith(lw.ordner + QLatin1Char('/'));
        if (passt && (!bester || lw.ordner.size() > bester->ordner.size()))
            bester = &lw;
    }
    if (!bester)
        return Ergebnis<QString>(Status::Fehlschlag(FehlerPfadNichtGefunden), sauber);
    // Example: with drives on "/" and "/home/u", the path "/home/u/texte/a" picks the second
    // drive, the rest is "texte/a", and the result is that drive's wurzel() followed by "texte\a".
    const QString rest = bester->ordner == QLatin1String("/")
                             ? sauber.mid(1)
                             : sauber.mid(bester->ordner.size() + 1);
    QStringList teile;
    for (const QString& teil : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        teile.append(NameFuerWindows(teil));
    return bester->wurzel() + teile.join(QLatin1Char('\\'));
}

Ergebnis<AufgeloesterPfad> PfadAufloesen(const QString& pfad) {
    QString windows = pfad;
    if (windows.startsWith(QLatin1Char('/'))) {
        const Ergebnis<QString> w = WindowsPfad(windows);
        if (!w.ok())
            return Status(w);
        windows = w.wert;
    }
    const QChar laufwerk = PfadLaufwerk(windows);
    // Only a drive path gets past this point. A relative path, or one starting with a single
    // backslash, is refused here, although NativerPfad would accept it.
    if (laufwerk.isNull())
        return Status::Fehlschlag(FehlerDateinameFalsch);
    const Ergebnis<QString> nativ = NativerPfad(windows);
    if (!nativ.ok())
        return Status(nativ);
    // Back from the native path, so that a name typed in another case shows as it is on disk.
    const Ergebnis<QString> anzeige = WindowsPfad(nativ.wert);
    if (!anzeige.ok())
        return Status(anzeige);
    return AufgeloesterPfad(laufwerk, nativ.wert, anzeige.wert);
}

AufgeloesterPfad::AufgeloesterPfad(QChar laufwerk, QString nativ, QString anzeige)
    : m_laufwerk(laufwerk.toUpper()), m_nativ(std::move(nativ)), m_anzeige(std::move(anzeige)) {}

bool AufgeloesterPfad::istWurzel() const {
    // A root is "C:" or "C:\": at most three characters, beginning with a drive letter.
    return m_anzeige.size() <= 3 && !PfadLaufwerk(m_anzeige).isNull();
}

QString AufgeloesterPfad::name() const {
    return istWurzel() ? QString() : NameTeil(m_anzeige);
}

QString AufgeloesterPfad::ordner() const {
    return istWurzel() ? WurzelMitBackslash(m_anzeige) : OrdnerMitWurzel(m_anzeige);
}

AufgeloesterPfad AufgeloesterPfad::eltern() const {
    // The root is its own parent. The native form is cut at its last "/", so "/x" gives "/"; the
    // displayed form comes from ordner(), so a drive root shows as "C:\".
    if (istWurzel())
        return *this;
    const qsizetype schnitt = m_nativ.lastIndexOf(QLatin1Char('/'));
    return AufgeloesterPfad(m_laufwerk, schnitt > 0 ? m_nativ.left(schnitt) : QStringLiteral("/"),
                            ordner());
}

AufgeloesterPfad AufgeloesterPfad::kind(const QString& name) const {
    QString nativ = m_nativ;
    // name may hold several components separated by backslashes; empty ones are skipped, and each
    // one is made native. No case matching is done, and the displayed form takes name as it was
    // given.
    for (const QString& teil : name.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (!nativ.endsWith(QLatin1Char('/')))
            nativ += QLatin1Char('/');
        nativ += NameFuerNativ(teil);
    }
    return AufgeloesterPfad(m_laufwerk, nativ, PfadMitBackslash(m_anzeige) + name);
}

QString PfadMitBackslash(const QString& pfad) {
    // Example: "C:" becomes "C:\", while "C:\" stays as it is.
    return pfad.endsWith(QLatin1Char('\\')) ? pfad : pfad + QLatin1Char('\\');
}

QString KurzerPfad(const QString& pfad) {
    return pfad;
}
