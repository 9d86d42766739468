/*
 * Test doubles and file helpers for the batch-engine tests. SkriptRueckfragen answers questions
 * and errors from queues and records each one, and ProtokollFortschritt records every progress
 * report and can cancel on a condition. Free functions write, read, stat and list files by native
 * path, mostly without following symbolic links. BaumListe walks a tree through Eintraege, LStat,
 * LinkText and TestDateiLesen and turns it into sorted lines, so two trees compare as lists.
 * OhneRootRechte switches the effective ids for its lifetime and switches them back in its
 * destructor.
 */
#include "support/stapel_hilfen.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

FrageAntwort SkriptRueckfragen::frage(const StapelFrage& f) {
    // Each question is recorded before it is answered, so a test sees it even when the queue is
    // empty and the default Nein comes back.
    fragen.append(f);
    return frageAntworten.isEmpty() ? FrageAntwort::Nein : frageAntworten.takeFirst();
}

FehlerAntwort SkriptRueckfragen::fehler(const StapelFehler& f) {
    fehlerListe.append(f);
    // The hook runs before an answer is taken from the queue, so it can clear the fault before
    // that answer asks for a retry.
    if (beiFehler)
        beiFehler(f);
    return fehlerAntworten.isEmpty() ? FehlerAntwort::Ueberspringen : fehlerAntworten.takeFirst();
}

void ProtokollFortschritt::zeile(int nummer, const QString& text) {
    // aufrufe counts every call of all four methods, cancel polls included.
    ++aufrufe;
    (nummer == 0 ? zeilen0 : zeilen1).append(text);
}

void ProtokollFortschritt::maximum(qint64 wert) {
    ++aufrufe;
    letztesMaximum = wert;
}

void ProtokollFortschritt::wert(qint64 wert) {
    ++aufrufe;
    letzterWert = wert;
    hoechstwert = std::max(hoechstwert, wert);
    // The value is compared with the maximum reported last. A value of 5 sent before any maximum
    // call exceeds the initial 0 and sets the flag, and the flag stays set.
    if (wert > letztesMaximum)
        ueberMaximum = true;
}

bool ProtokollFortschritt::abgebrochen() {
    ++aufrufe;
    // Without a hook the job is never cancelled; the hook sees the last reported value, which is 0
    // before any wert call.
    return abbrechenWenn && abbrechenWenn(letzterWert);
}

bool TestDateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    // Creates the parent folders first; returns true only when every byte was written.
    QDir().mkpath(pfad.left(pfad.lastIndexOf(u'/')));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning("kann %s nicht schreiben", qUtf8Printable(pfad));
        return false;
    }
    return datei.write(inhalt) == inhalt.size();
}

QByteArray TestDateiLesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<fehlt>");
    return datei.readAll();
}

QByteArray Zufallsdaten(qint64 groesse, quint32 saat) {
    QByteArray daten(groesse, Qt::Uninitialized);
    QRandomGenerator zufall(saat);
    auto* wort = reinterpret_cast<quint32*>(daten.data());
    // Fills whole 32-bit words first, then the loop draws the rest one byte at a time. For groesse
    // 10, two words cover bytes 0 to 7, and bytes 8 and 9 each take the low byte of a further
    // value; the same saat gives the same bytes.
    zufall.fillRange(wort, static_cast<qsizetype>(groesse / 4));
    for (qint64 i = groesse / 4 * 4; i < groesse; ++i)
        daten[i] = static_cast<char>(zufall.generate());
    return daten;
}

bool DateiZeitenSetzen(const QString& pfad, qint64 sekunden, long nanosekunden) {
    // The access time is an hour earlier and has half the nanoseconds of the modification time, so
    // the two always differ; AT_SYMLINK_NOFOLLOW sets a link's own times.
    const struct timespec zeiten[2] = {{sekunden - 3600, nanosekunden / 2},
                                       {sekunden, nanosekunden}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten,
                       AT_SYMLINK_NOFOLLOW) == 0;
}

struct stat LStat(const QString& pfad) {
    struct stat st {};
    // A failed lstat leaves st_mode 0, which no S_IS macro accepts.
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        st.st_mode = 0;
    return st;
}

bool Vorhanden(const QString& pfad) {
    struct stat st;
    // Uses lstat, so a dangling link still counts as present.
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0;
}

QStringList Eintraege(const QString& ordner) {
    QStringList namen = QDir(ordner).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // Sorted again by plain QString comparison, so the order does not rest on QDir's name
    // ordering.
    namen.sort();
    return namen;
}

QStringList EintraegeAusser(const QString& ordner, const QStringList& bekannt) {
    QStringList rest;
    for (const QString& n : Eintraege(ordner))
        if (!bekannt.contains(n))
            rest.append(n);
    return rest;
}

QByteArray XattrLesen(const QString& pfad, const char* name) {
    char puffer[256];
    // lgetxattr reads the attribute of a link itself; a value longer than the 256-byte buffer
    // fails like a missing one and gives an empty array.
    const ssize_t n = ::lgetxattr(QFile::encodeName(pfad).constData(), name, puffer, sizeof puffer);
    return n < 0 ? QByteArray() : QByteArray(puffer, n);
}

bool XattrSetzen(const QString& pfad, const char* name, const QByteArray& wert) {
    return ::lsetxattr(QFile::encodeName(pfad).constData(), name, wert.constData(),
                       static_cast<size_t>(wert.size()), 0) == 0;
}

// Declared here because baumSammeln below uses it before its definition.
QString LinkText(const QString& pfad);

namespace {

void baumSammeln(const QString& wurzel, const QString& relativ, QStringList& liste) {
    // relativ is empty only at the top level, so relative paths never start with a slash.
    const QString ordner = relativ.isEmpty() ? wurzel : wurzel + u'/' + relativ;
    for (const QString& name : Eintraege(ordner)) {
        const QString rel = relativ.isEmpty() ? name : relativ + u'/' + name;
        const QString pfad = wurzel + u'/' + rel;
        const struct stat st = LStat(pfad);
        if (S_ISDIR(st.st_mode)) {
            liste.append(rel + u'/');
            // The folder is listed with a trailing slash before its contents, which keeps it apart
            // from a file of the same name.
            baumSammeln(wurzel, rel, liste);
        } else if (S_ISLNK(st.st_mode)) {
            liste.append(rel + QStringLiteral(" -> ") + LinkText(pfad));
        } else {
            // Only regular files are read; other entries, and paths lstat could not read, list as
            // size 0 with the checksum of no bytes. A 5-byte file a/b.txt gives "a/b.txt=5:"
            // followed by its qChecksum.
            const QByteArray inhalt = S_ISREG(st.st_mode) ? TestDateiLesen(pfad) : QByteArray();
            liste.append(rel + u'=' + QString::number(inhalt.size()) + u':' +
                         QString::number(qChecksum(inhalt)));
        }
    }
}

} // namespace

QStringList BaumListe(const QString& ordner) {
    QStringList liste;
    baumSammeln(ordner, QString(), liste);
    // Sorting once over the whole tree makes the order independent of the walk.
    liste.sort();
    return liste;
}

QString LinkText(const QString& pfad) {
    char puffer[4096];
    // readlink does not terminate the text, so only the n bytes it returned are used; an error, as
    // on a non-link, gives an empty string.
    const ssize_t n = ::readlink(QFile::encodeName(pfad).constData(), puffer, sizeof puffer);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(puffer, n));
}

OhneRootRechte::OhneRootRechte() {
    constexpr uid_t niemand = 65534;
    // Only a root process changes anything; otherwise m_gewechselt stays false and the destructor
    // does nothing.
    if (::geteuid() != 0)
        return;
    // The group changes first, because once the user id has left root the process can no longer
    // change its group.
    if (::setegid(niemand) != 0)
        return;
    if (::seteuid(niemand) != 0) {
        ::setegid(0);
        return;
    }
    m_gewechselt = true;
}

OhneRootRechte::~OhneRootRechte() {
    if (!m_gewechselt)
        return;
    // The user id comes back first, since restoring the group needs root again.
    if (::seteuid(0) != 0 || ::setegid(0) != 0)
        std::fprintf(stderr, "OhneRootRechte: die Rechte kommen nicht zurück\n");
}
