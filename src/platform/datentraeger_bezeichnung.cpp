/*
 * Writes a volume label for a drive letter. It first checks that the drive is the root of a
 * mounted block device. It then hands the request to a test hook if one is set, or else runs the
 * file system's labelling tool when the device node is writable, or else asks udisks2 over the
 * system D-Bus. The hook lives in a function-local static that BezeichnungHakenSetzen replaces.
 * Failures come back with error 445 and a German reason. The exception is a tool that ran and
 * failed: its merged output becomes the message under FehlerBezeichnungUngueltig.
 */
#include "platform/datentraeger_bezeichnung.h"

#include "platform/laufwerke.h"
#include "platform/native_namen.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// glib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A function-local static, so the hook exists on first use. It is empty until a test sets it.
BezeichnungHaken& Haken() {
    static BezeichnungHaken haken;
    return haken;
}

Status Grund(const QString& text) {
    return Status::Fehlschlag(FehlerNichtUnterstuetzt, text);
}

// The tool that labels a file system of this type, or empty.
QString Werkzeug(const QString& dateisystem) {
    // Any type that starts with "ext" (ext2, ext3, ext4) uses e2label, and fuseblk is sent to
    // ntfslabel like ntfs.
    if (dateisystem.startsWith(QLatin1String("ext")))
        return QStringLiteral("e2label");
    if (dateisystem == u"vfat" || dateisystem == u"msdos" || dateisystem == u"fat")
        return QStringLiteral("fatlabel");
    if (dateisystem == u"exfat")
        return QStringLiteral("exfatlabel");
    if (dateisystem == u"ntfs" || dateisystem == u"ntfs3" || dateisystem == u"fuseblk")
        return QStringLiteral("ntfslabel");
    return {};
}

// Whether the drive's folder is the root of its file system (not a folder inside one).
bool IstWurzel(const QString& ordner) {
    struct stat selbst, eltern;
    const QByteArray pfad = NativBytes(ordner);
    const QByteArray darueber =
        NativBytes(QFileInfo(ordner + QStringLiteral("/..")).canonicalFilePath());
    // If stat fails on either path, the answer is false, so the drive is refused as a mapped
    // folder.
    if (stat(pfad.constData(), &selbst) != 0 || stat(darueber.constData(), &eltern) != 0)
        return false;
    // Different device numbers mean the folder is a mount point. An equal inode means ".."
    // resolved to the folder itself, as at "/". Example: /media/stick on its own device gives
    // true, while a folder under /home on the same device with a different inode gives false.
    return selbst.st_dev != eltern.st_dev || selbst.st_ino == eltern.st_ino;
}

// udisks2 names a block device's object after the node's name, bytes outside [A-Za-z0-9]
// written as "_xx".
QByteArray UdisksObjekt(const QString& geraet) {
    QByteArray objekt = "/org/freedesktop/UDisks2/block_devices/";
    // Example: /dev/sdb1 stays "sdb1", while a node named "dm-0" becomes "dm_2d0", since '-' is
    // byte 0x2d and single hex digits are padded to two.
    for (const char c : NativBytes(QFileInfo(geraet).fileName())) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            objekt += c;
        else
            objekt +=
                '_' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
    }
    return objekt;
}

Status UdisksBezeichnung(const QString& geraet, const QString& text) {
    GError* fehler = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &fehler);
    if (!bus) {
        const QString grund = QString::fromUtf8(fehler->message);
        g_error_free(fehler);
        return Grund(QStringLiteral("Der Systemdienst für Datenträger ist nicht erreichbar (") +
                     grund + u')');
    }
    // SetLabel takes the label and an options dictionary. The builder stays empty, and
    // g_variant_new consumes it, so it needs no clearing afterwards.
    GVariantBuilder optionen;
    g_variant_builder_init(&optionen, G_VARIANT_TYPE("a{sv}"));
    const QByteArray objekt = UdisksObjekt(geraet);
    // The interactive-authorization flag lets the service ask for a password, and the 120-second
    // timeout leaves the user time to type it.
    GVariant* antwort = g_dbus_connection_call_sync(
        bus, "org.freedesktop.UDisks2", objekt.constData(), "org.freedesktop.UDisks2.Filesystem",
        "SetLabel", g_variant_new("(sa{sv})", text.toUtf8().constData(), &optionen), nullptr,
        G_DBUS_CALL_FLAGS_ALLOW_INTERACTIVE_AUTHORIZATION, 120000, nullptr, &fehler);
    // The connection is released before the answer is examined, so both return paths below are
    // covered.
    g_object_unref(bus);
    if (antwort) {
        g_variant_unref(antwort);
        return Status::Erfolg();
    }
    QString grund = QString::fromUtf8(fehler->message);
    g_error_free(fehler);
    return Grund(grund);
}

} // namespace

Status GeraetBezeichnungSchreiben(const QString& geraet, const QString& dateisystem,
                                  const QString& text) {
    const QString werkzeug = Werkzeug(dateisystem);
    if (werkzeug.isEmpty())
        return Grund(QStringLiteral("Das Dateisystem '") + dateisystem +
                     QStringLiteral("' kann keine Bezeichnung erhalten."));
    // If the tool is not on PATH, the sbin folders are tried, since they are often missing from an
    // ordinary user's PATH.
    QString programm = QStandardPaths::findExecutable(werkzeug);
    if (programm.isEmpty())
        programm = QStandardPaths::findExecutable(
            werkzeug, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (programm.isEmpty())
        return Grund(QStringLiteral("Das Programm '") + werkzeug +
                     QStringLiteral("' ist nicht installiert."));
    QProcess lauf;
    // Merged channels let readAll below return the tool's complaint, whichever stream it wrote to.
    lauf.setProcessChannelMode(QProcess::MergedChannels);
    lauf.start(programm, {geraet, text});
    // After 60 seconds the tool is killed and waited for, so no zombie is left behind the refusal.
    if (!lauf.waitForFinished(60000)) {
        lauf.kill();
        lauf.waitForFinished();
        return Grund(QStringLiteral("Das Programm '") + werkzeug +
                     QStringLiteral("' hat nicht geantwortet."));
    }
    // A crashed tool counts as a failure even if its exit code reads 0.
    if (lauf.exitStatus() == QProcess::NormalExit && lauf.exitCode() == 0)
        return Status::Erfolg();
    return Status::Fehlschlag(FehlerBezeichnungUngueltig,
                              QString::fromLocal8Bit(lauf.readAll()).trimmed());
}

Status BezeichnungSchreiben(QChar buchstabe, const QString& text) {
    const Ergebnis<Laufwerk> lw = LaufwerkSuchen(buchstabe);
    if (!lw.ok())
        return Status(lw);
    const Laufwerk& laufwerk = lw.wert;
    // A node outside /dev or a major number of 0 means the drive has no block device of its own.
    if (!laufwerk.geraet.startsWith(QLatin1String("/dev/")) || laufwerk.major == 0)
        return Grund(QStringLiteral("Es ist kein eigener Datenträger."));
    if (!IstWurzel(laufwerk.ordner))
        return Grund(QStringLiteral("Es ist ein Ordner, der als Laufwerk zugeordnet ist."));
    // The hook is consulted only after the drive checks, so tests still see the refusals for
    // non-devices and mapped folders.
    if (Haken())
        return Haken()(laufwerk.geraet, laufwerk.dateisystem, text);
    // Write access to the node decides the route: the tool needs it, while udisks2 can obtain
    // authorisation itself.
    if (access(NativBytes(laufwerk.geraet).constData(), W_OK) == 0)
        return GeraetBezeichnungSchreiben(laufwerk.geraet, laufwerk.dateisystem, text);
    return UdisksBezeichnung(laufwerk.geraet, text);
}

void BezeichnungHakenSetzen(BezeichnungHaken haken) {
    Haken() = std::move(haken);
}
