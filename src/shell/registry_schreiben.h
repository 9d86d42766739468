#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;

// The whole first start without a window: the fixed subkeys, the filter store of both panes, the
// defaults and "ErsterStart" = 1. balken, when given, gets the progress bar's values (0..100).
void ErstenStartSchreiben(const QString& programmOrdner,
                          const std::function<void(int wert)>& balken = {});

// The first-start window: "Erster Start von Parvane", "Einträge werden in Registry
// geschrieben...", the bar RegistryBar. It does its work as soon as it is on screen and closes
// itself; it has no close button and refuses Escape meanwhile.
class RegistrySchreiben : public QDialog {
    Q_OBJECT
public:
    explicit RegistrySchreiben(const QString& programmOrdner, QWidget* parent = nullptr);

    QProgressBar* balken() const { return m_balken; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void arbeiten();

    QString m_programmOrdner;
    QProgressBar* m_balken = nullptr;
    bool m_gestartet = false;
    bool m_fertig = false;
};
