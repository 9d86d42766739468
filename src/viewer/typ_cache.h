#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

#include <functional>

// The type name and small icon per extension for the archive list, asked once per extension and
// kept until the next listing. Nothing is written to disk: the platform's file types answer from
// the extension alone.
class TypCache {
public:
    struct Typ {
        QString name;
        QIcon icon; // null: the list's default icon
    };
    using Abfrage = std::function<Typ(const QString& endung)>;

    // Asks QMimeDatabase (German type names under the German locale) unless told otherwise.
    explicit TypCache(Abfrage abfrage = {});

    // Forgets every extension; the text becomes ";".
    void zuruecksetzen();
    // The type for an extension in small letters, asked for only the first time.
    const Typ& typ(const QString& endung);

    // ";" and then ext + ":" + type name + ";" for every extension met, in order.
    const QString& text() const { return m_text; }
    // How often the file types were asked since the cache was made.
    int abfragen() const { return m_abfragen; }

private:
    Abfrage m_abfrage;
    QHash<QString, Typ> m_typen;
    QString m_text = QStringLiteral(";");
    int m_abfragen = 0;
};

// The platform's type name and icon for a file name extension.
TypCache::Typ TypFuerEndung(const QString& endung);
