#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// The deferred command FensterTimer: holds one command text and runs it 20 ms later, but only
// once the folder-information scan has stopped. A later command replaces an earlier one.
class FensterTimer : public QObject {
    Q_OBJECT
public:
    // bereit: true when no scan is running (InformationFertig).
    explicit FensterTimer(std::function<bool()> bereit, QObject* parent = nullptr);

    void einreihen(const QString& befehl);
    QString befehl() const { return m_befehl; }
    bool laeuft() const { return m_timer.isActive(); }

signals:
    // The queued command, once it may run.
    void ausfuehren(const QString& befehl);

private:
    void tick();

    std::function<bool()> m_bereit;
    QTimer m_timer;
    QString m_befehl;
};
