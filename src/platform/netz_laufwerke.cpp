/*
 * Connects and disconnects network shares through GIO and reports each outcome to a callback.
 * Every operation gets a heap-allocated Lauf that carries the callbacks, the address and GIO
 * references. Its GMountOperation forwards password and choice questions to the caller's
 * NetzFragen. The completion callbacks Verbunden and Getrennt take ownership of the Lauf and
 * delete it on each path. NetzDienstHolen returns a service a test has set, or else the GIO one.
 * NetzAdresseLesen turns typed input into a URL of one of the four schemes.
 */
#include "platform/netz_laufwerke.h"

#include "platform/fremde_meldung.h"
#include "platform/laufwerk_zuordnung.h"
#include "platform/laufwerke.h"
#include "platform/native_namen.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

// glib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {

// The schemes NetzAdresseLesen accepts, compared after lowercasing.
const QStringList& Schemata() {
    static const QStringList schemata = {QStringLiteral("smb"), QStringLiteral("sftp"),
                                         QStringLiteral("dav"), QStringLiteral("davs")};
    return schemata;
}

// A null C string from GLib becomes an empty QString.
QString GText(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// GIO's answers arrive through the GLib main context, which Qt's event loop runs only when it is
// built on GLib (the default; QT_NO_GLIB turns it off).
bool GlibSchleifeLaeuft() {
    // The check is by class name, because only a GLib-based dispatcher runs the main context that
    // delivers GIO's callbacks.
    QAbstractEventDispatcher* verteiler = QAbstractEventDispatcher::instance();
    return verteiler && verteiler->inherits("QEventDispatcherGlib");
}

bool SchemaBekannt(const QString& schema) {
    // Walks the null-terminated list of URI schemes that the default GVfs supports. A null list
    // means no scheme is known.
    const gchar* const* bekannt = g_vfs_get_supported_uri_schemes(g_vfs_get_default());
    for (; bekannt && *bekannt; ++bekannt) {
        if (schema == QLatin1String(*bekannt))
            return true;
    }
    return false;
}

// Takes ownership of fehler and frees it. Null is success. A cancellation, or a question the user
// aborted, becomes FehlerNetzAbgebrochen with no message. Any other error becomes
// FehlerGeraetNichtVerfuegbar, with GIO's message after the einleitung.
Status GioFehler(GError* fehler, const QString& einleitung) {
    if (!fehler)
        return Status::Erfolg();
    Status status;
    if (g_error_matches(fehler, G_IO_ERROR, G_IO_ERROR_CANCELLED) ||
        g_error_matches(fehler, G_IO_ERROR, G_IO_ERROR_FAILED_HANDLED))
        status = Status::Fehlschlag(FehlerNetzAbgebrochen);
    else
        status = Status::Fehlschlag(FehlerGeraetNichtVerfuegbar,
                                    FremdeMeldungMitDetail(einleitung, GText(fehler->message)));
    g_error_free(fehler);
    return status;
}

// One connection or disconnection under way: what it reports to, and its mount operation, whose
// questions go to the window.
struct Lauf {
    NetzFragen fragen;
    std::function<void(Ergebnis<QString>)> verbunden;
    std::function<void(Status)> getrennt;
    QString adresse;
    // Owned references, released in the destructor. datei is set only when connecting.
    GFile* datei = nullptr;
    // The signal handlers receive this Lauf as their data, so the Lauf must outlive the operation.
    // It holds the operation's reference and drops it in its destructor.
    GMountOperation* operation = nullptr;

    ~Lauf() {
        if (datei)
            g_object_unref(datei);
        if (operation)
            g_object_unref(operation);
    }
};

// Handles GIO's password request by copying the flags into a NetzAnmeldeFrage. When no anmeldung
// callback is set, or it returns nullopt, the operation is aborted and GioFehler later maps that
// to FehlerNetzAbgebrochen.
void KennwortFrage(GMountOperation* op, const gchar* meldung, const gchar* benutzer,
                   const gchar* domaene, GAskPasswordFlags flags, gpointer daten) {
    auto* lauf = static_cast<Lauf*>(daten);
    NetzAnmeldeFrage frage;
    frage.meldung = GText(meldung);
    frage.benutzer = GText(benutzer);
    frage.domaene = GText(domaene);
    frage.mitBenutzer = flags & G_ASK_PASSWORD_NEED_USERNAME;
    frage.mitDomaene = flags & G_ASK_PASSWORD_NEED_DOMAIN;
    frage.mitKennwort = flags & G_ASK_PASSWORD_NEED_PASSWORD;
    frage.anonymErlaubt = flags & G_ASK_PASSWORD_ANONYMOUS_SUPPORTED;
    std::optional<NetzAnmeldung> antwort =
        lauf->fragen.anmeldung ? lauf->fragen.anmeldung(frage) : std::nullopt;
    if (!antwort) {
        g_mount_operation_reply(op, G_MOUNT_OPERATION_ABORTED);
        return;
    }
    g_mount_operation_set_anonymous(op, antwort->anonym);
    g_mount_operation_set_username(op, antwort->benutzer.toUtf8().constData());
    g_mount_operation_set_domain(op, antwort->domaene.toUtf8().constData());
    QByteArray kennwort = antwort->kennwort.toUtf8();
    g_mount_operation_set_password(op, kennwort.constData());
    // After the password has been handed to GIO, this function's UTF-8 buffer and the answer's
    // text are overwritten before they go out of scope.
    kennwort.fill('\0');
    antwort->kennwort.fill(QChar(0));
    // Never into a keyring or anywhere else: asked again next time.
    g_mount_operation_set_password_save(op, G_PASSWORD_SAVE_NEVER);
    g_mount_operation_reply(op, G_MOUNT_OPERATION_HANDLED);
}

// Offers the server's choices. A missing callback, -1, or any index outside the list aborts the
// operation. For example, with two choices only 0 and 1 are accepted.
void AuswahlFrage(GMountOperation* op, const gchar* meldung, const gchar** wahl, gpointer daten) {
    auto* lauf = static_cast<Lauf*>(daten);
    QStringList antworten;
    for (; wahl && *wahl; ++wahl)
        antworten.append(GText(*wahl));
    const int gewaehlt =
        lauf->fragen.auswahl ? lauf->fragen.auswahl(GText(meldung), antworten) : -1;
    if (gewaehlt < 0 || gewaehlt >= antworten.size()) {
        g_mount_operation_reply(op, G_MOUNT_OPERATION_ABORTED);
        return;
    }
    g_mount_operation_set_choice(op, gewaehlt);
    g_mount_operation_reply(op, G_MOUNT_OPERATION_HANDLED);
}

GMountOperation* OperationFuer(Lauf* lauf) {
    GMountOperation* op = g_mount_operation_new();
    g_signal_connect(op, "ask-password", G_CALLBACK(KennwortFrage), lauf);
    g_signal_connect(op, "ask-question", G_CALLBACK(AuswahlFrage), lauf);
    return op;
}

void Verbunden(GObject* quelle, GAsyncResult* ergebnis, gpointer daten) {
    // Takes ownership of the Lauf, so it is deleted on every return below.
    std::unique_ptr<Lauf> lauf(static_cast<Lauf*>(daten));
    GError* fehler = nullptr;
    // A share that is already mounted counts as connected and goes on to the path lookup.
    if (!g_file_mount_enclosing_volume_finish(G_FILE(quelle), ergebnis, &fehler) &&
        !g_error_matches(fehler, G_IO_ERROR, G_IO_ERROR_ALREADY_MOUNTED)) {
        lauf->verbunden(GioFehler(fehler, QStringLiteral("Die Verbindung zu \"%1\" konnte nicht "
                                                         "hergestellt werden:")
                                              .arg(lauf->adresse)));
        return;
    }
    if (fehler)
        g_error_free(fehler);
    // The share's folder below the FUSE mount; without that mount the share has no path.
    char* pfad = g_file_get_path(lauf->datei);
    const QString ordner = pfad ? NativText(pfad) : QString();
    g_free(pfad);
    if (ordner.isEmpty()) {
        lauf->verbunden(Status::Fehlschlag(
            FehlerGeraetNichtVerfuegbar,
            QStringLiteral("\"%1\" ist verbunden, hat aber keinen Ordner im Dateisystem: das "
                           "Paket gvfs-fuse fehlt oder sein Dienst läuft nicht.")
                .arg(lauf->adresse)));
        return;
    }
    lauf->verbunden(ordner);
}

void Getrennt(GObject* quelle, GAsyncResult* ergebnis, gpointer daten) {
    std::unique_ptr<Lauf> lauf(static_cast<Lauf*>(daten));
    GError* fehler = nullptr;
    g_mount_unmount_with_operation_finish(G_MOUNT(quelle), ergebnis, &fehler);
    // Releases the reference that g_file_find_enclosing_mount returned in trennen.
    g_object_unref(quelle);
    // Called on success and failure alike, before the result is reported.
    LaufwerkeNeuLesen();
    lauf->getrennt(
        GioFehler(fehler, QStringLiteral("Die Verbindung zu \"%1\" konnte nicht getrennt werden:")
                              .arg(lauf->adresse)));
}

class GioNetzDienst : public NetzDienst {
public:
    // Releases the last cancellable. Earlier ones were released when verbinden replaced them.
    ~GioNetzDienst() override {
        if (m_abbruch)
            g_object_unref(m_abbruch);
    }

    void verbinden(const QString& adresse, const NetzFragen& fragen,
                   std::function<void(Ergebnis<QString>)> fertig) override {
        const QString schema = QUrl(adresse).scheme().toLower();
        // Without a GLib loop, GIO's callback would never run and fertig would never be called, so
        // the refusal is made at once.
        if (!GlibSchleifeLaeuft() || !SchemaBekannt(schema)) {
            fertig(Status::Fehlschlag(
                FehlerNichtUnterstuetzt,
                QStringLiteral("Netzlaufwerke (%1://) können nicht verbunden werden: der Dienst "
                               "für Netzwerkfreigaben (gvfs) läuft nicht in dieser Sitzung.")
                    .arg(schema)));
            return;
        }
        // Ownership of the Lauf passes to Verbunden, which GIO calls when the mount finishes.
        auto* lauf = new Lauf;
        lauf->fragen = fragen;
        lauf->verbunden = std::move(fertig);
        lauf->adresse = adresse;
        lauf->datei = g_file_new_for_uri(adresse.toUtf8().constData());
        lauf->operation = OperationFuer(lauf);
        // Each call replaces the cancellable, so abbrechen cancels only the most recent
        // connection.
        if (m_abbruch)
            g_object_unref(m_abbruch);
        m_abbruch = g_cancellable_new();
        g_file_mount_enclosing_volume(lauf->datei, G_MOUNT_MOUNT_NONE, lauf->operation, m_abbruch,
                                      Verbunden, lauf);
    }

    void abbrechen() override {
        if (m_abbruch)
            g_cancellable_cancel(m_abbruch);
    }

    void trennen(const QString& ordner, std::function<void(Status)> fertig) override {
        // The address for messages is derived from the folder's last name component.
        const QString adresse = NetzFreigabeAdresse(QFileInfo(ordner).fileName());
        GFile* datei = g_file_new_for_path(NativBytes(ordner).constData());
        GError* fehler = nullptr;
        // With no GLib loop there is no lookup and fehler stays null, so an error of its own is
        // made below.
        GMount* mount =
            GlibSchleifeLaeuft() ? g_file_find_enclosing_mount(datei, nullptr, &fehler) : nullptr;
        g_object_unref(datei);
        if (!mount) {
            if (!fehler)
                fehler = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED,
                                             "Qt läuft ohne GLib-Ereignisschleife.");
            fertig(GioFehler(
                fehler, QStringLiteral("Die Verbindung zu \"%1\" konnte nicht getrennt werden:")
                            .arg(adresse)));
            return;
        }
        auto* lauf = new Lauf;
        lauf->getrennt = std::move(fertig);
        lauf->adresse = adresse;
        lauf->operation = OperationFuer(lauf);
        // No cancellable is passed, so abbrechen does not affect a disconnection. Getrennt takes
        // ownership of the Lauf and the mount reference.
        g_mount_unmount_with_operation(mount, G_MOUNT_UNMOUNT_NONE, lauf->operation, nullptr,
                                       Getrennt, lauf);
    }

private:
    GCancellable* m_abbruch = nullptr;
};

// The service a test has set; it is empty unless NetzDienstSetzen set one.
std::shared_ptr<NetzDienst>& Eingesetzt() {
    static std::shared_ptr<NetzDienst> dienst;
    return dienst;
}

} // namespace

// The GIO service is a function-local static, made on first call even while a test service is in
// use.
NetzDienst& NetzDienstHolen() {
    static GioNetzDienst gio;
    return Eingesetzt() ? *Eingesetzt() : static_cast<NetzDienst&>(gio);
}

void NetzDienstSetzen(std::shared_ptr<NetzDienst> dienst) {
    Eingesetzt() = std::move(dienst);
}

QList<NetzLaufwerk> NetzLaufwerke() {
    QList<NetzLaufwerk> liste;
    for (const Laufwerk& lw : Laufwerke()) {
        if (lw.typ != LaufwerkTyp::Netzwerk)
            continue;
        // Share-type mounts get their URL back from the folder's name; other network file systems
        // show their source device as the address.
        const bool freigabe = IstNetzFreigabenTyp(lw.dateisystem);
        liste.append({lw.buchstabe,
                      {lw.ordner, freigabe ? NetzFreigabeAdresse(QFileInfo(lw.ordner).fileName())
                                           : lw.geraet}});
    }
    return liste;
}

Ergebnis<QString> NetzAdresseLesen(const QString& eingabe) {
    // The refusal is built up front because several checks below return it.
    const QString text = eingabe.trimmed();
    const Status falsch = Status::Fehlschlag(
        FehlerDateinameFalsch,
        QStringLiteral("Die Adresse \"%1\" kann nicht verbunden werden. Geben Sie "
                       "\\\\Server\\Freigabe oder eine Adresse mit smb://, sftp://, dav:// oder "
                       "davs:// an.")
            .arg(text));
    if (text.startsWith(QLatin1String("\\\\")) || text.startsWith(QLatin1String("//"))) {
        QStringList teile =
            text.mid(2).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
        if (teile.size() < 2)
            return falsch;
        QUrl url;
        url.setScheme(QStringLiteral("smb"));
        url.setHost(teile.takeFirst());
        url.setPath(QLatin1Char('/') + teile.join(QLatin1Char('/')));
        if (!url.isValid() || url.host().isEmpty())
            return falsch;
        return url.toString(QUrl::FullyEncoded);
    }
    // StrictMode rejects malformed input instead of repairing it. The scheme comparison is
    // case-insensitive.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !Schemata().contains(url.scheme().toLower()))
        return falsch;
    // An address with a password is refused with its own message.
    if (!url.password().isEmpty())
        return Status::Fehlschlag(FehlerDateinameFalsch,
                                  QStringLiteral("Bitte schreiben Sie kein Kennwort in die "
                                                 "Adresse: es wird beim Verbinden erfragt."));
    return url.toString(QUrl::FullyEncoded);
}
