/*
 * Resolves a hive handle and a backslash path to the stored hive the key lives in and its
 * case-folded storage path, and compares keys through those paths. SchluesselOrtBestimmen turns an
 * alias hive into leading path components under a stored hive. speicherPfad joins the hive's
 * lower-case name with the folded components. The comparison functions resolve both keys before
 * comparing those bytes. The login name for HKEY_CURRENT_USER is looked up once and then kept.
 */
#include "common/registry_ort.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

// SkipEmptyParts drops leading, trailing and doubled backslashes.
QStringList Komponenten(const QString& pfad) {
    return pfad.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString LoginNameErmitteln() {
    long groesse = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system sets no limit; the buffer then falls back to 16384 bytes.
    std::vector<char> puffer(groesse > 0 ? size_t(groesse) : 16384);
    passwd eintrag{};
    passwd* ergebnis = nullptr;
    // The lookup uses the effective user id and counts only when it finds a non-empty name.
    if (getpwuid_r(geteuid(), &eintrag, puffer.data(), puffer.size(), &ergebnis) == 0 && ergebnis &&
        ergebnis->pw_name && *ergebnis->pw_name)
        return QString::fromLocal8Bit(ergebnis->pw_name);
    const QString ausUmgebung = qEnvironmentVariable("USER");
    // A user unknown to the password database still gets a key of its own.
    return ausUmgebung.isEmpty() ? QStringLiteral(".Default") : ausUmgebung;
}

} // namespace

QString AnmeldeName() {
    // A function-local static, so it is computed on the first call and then fixed for the life of
    // the process.
    static const QString name = LoginNameErmitteln();
    return name;
}

SchluesselOrt SchluesselOrtBestimmen(quint32 hive, const QString& pfad) {
    SchluesselOrt ort;
    switch (hive) {
    case HKEY_LOCAL_MACHINE:
    case HKEY_USERS:
    case HKEY_PERFORMANCE_DATA:
    case HKEY_DYN_DATA:
        ort.hive = hive;
        break;
    case HKEY_CURRENT_USER:
        ort.hive = HKEY_USERS;
        // The login name is also split on backslashes, so a name containing one becomes several
        // components.
        ort.namen = Komponenten(AnmeldeName());
        break;
    case HKEY_CLASSES_ROOT:
        ort.hive = HKEY_LOCAL_MACHINE;
        ort.namen = {QStringLiteral("Software"), QStringLiteral("Classes")};
        break;
    case HKEY_CURRENT_CONFIG:
        ort.hive = HKEY_LOCAL_MACHINE;
        ort.namen = {QStringLiteral("Config"), QStringLiteral("0001")};
        break;
    default:
        // Unknown handle: hive stays 0, so gueltig() is false, and the path is not appended.
        return ort;
    }
    ort.namen += Komponenten(pfad);
    return ort;
}

QByteArray SchluesselOrt::speicherPfad() const {
    QString text;
    switch (hive) {
    case HKEY_LOCAL_MACHINE:
        text = QStringLiteral("hkey_local_machine");
        break;
    case HKEY_USERS:
        text = QStringLiteral("hkey_users");
        break;
    case HKEY_PERFORMANCE_DATA:
        text = QStringLiteral("hkey_performance_data");
        break;
    case HKEY_DYN_DATA:
        text = QStringLiteral("hkey_dyn_data");
        break;
    default:
        // Any other hive value, 0 included, gives an empty array.
        return {};
    }
    for (const QString& name : namen) {
        text += QLatin1Char('\\');
        // Folding makes "Software" and "SOFTWARE" give the same path.
        text += NamenFalten(name);
    }
    return text.toUtf8();
}

bool GleicherSchluessel(quint32 hiveA, const QString& pfadA, quint32 hiveB, const QString& pfadB) {
    const SchluesselOrt a = SchluesselOrtBestimmen(hiveA, pfadA);
    const SchluesselOrt b = SchluesselOrtBestimmen(hiveB, pfadB);
    // Two unknown keys are never equal, even though both would give an empty path.
    return a.gueltig() && b.gueltig() && a.speicherPfad() == b.speicherPfad();
}

bool SchluesselInnerhalb(quint32 hiveA, const QString& pfadA, quint32 hiveB, const QString& pfadB) {
    const SchluesselOrt a = SchluesselOrtBestimmen(hiveA, pfadA);
    const SchluesselOrt b = SchluesselOrtBestimmen(hiveB, pfadB);
    if (!a.gueltig() || !b.gueltig())
        return false;
    const QByteArray pa = a.speicherPfad();
    const QByteArray pb = b.speicherPfad();
    // The added backslash keeps siblings apart: "hkey_users\ab" does not lie within
    // "hkey_users\a".
    return pb == pa || pb.startsWith(pa + '\\');
}
