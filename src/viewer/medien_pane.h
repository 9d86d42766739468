#pragma once

#include <QString>
#include <QWidget>

class MedienSchnittstelle;
class QAction;
class QSlider;
class QTimer;
class QToolBar;
class QVideoWidget;

// The media pane MCIContainer: the buttons "Wiedergabe" and "Stop" (MCIButtons), the position
// slider MCISlider, the video window AviFenster (shown only for avi and mov) and the timer
// MCITimer, which follows the position every 500 ms and rewinds at the end. Everything goes
// through media command strings on the device alias "MCIHandle". Space plays and stops.
class MedienPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int TimerMs = 500;

    MedienPane(MedienSchnittstelle& medien, QWidget* parent = nullptr);

    // Closes what was open, opens the file (native path) and plays it from the start. Returns the
    // result of the open command (0 fine); on failure both buttons are disabled.
    int oeffnen(const QString& nativerPfad, const QString& endung);

    void wiedergabe();
    void stop();

    QAction* schalterWiedergabe() const { return m_wiedergabe; }
    QAction* schalterStop() const { return m_stop; }
    QToolBar* mciButtons() const { return m_buttons; }
    QSlider* mciSlider() const { return m_slider; }
    QTimer* mciTimer() const { return m_timer; }
    QVideoWidget* aviFenster() const { return m_video; }
    // The length as the open command's status gave it (the slider's tag).
    const QString& laengeText() const { return m_laengeText; }

    // One tick of the timer (tests call it directly).
    void timerTick();

protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    int senden(const QString& befehl, QString* antwort = nullptr);
    void laengeLesen();
    void anordnen();

    MedienSchnittstelle& m_medien;
    QString m_endung; // the container's tag
    QString m_laengeText;
    QToolBar* m_buttons = nullptr;
    QAction* m_wiedergabe = nullptr;
    QAction* m_stop = nullptr;
    QSlider* m_slider = nullptr;
    QVideoWidget* m_video = nullptr;
    QTimer* m_timer = nullptr;
    int m_linieOben = 8;      // the double line's first row
    bool m_geoeffnet = false; // the open command succeeded
};
