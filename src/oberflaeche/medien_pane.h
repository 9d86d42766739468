#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class MedienSchnittstelle;
class QAction;
class QSlider;
class QTimer;
class QToolBar;
class QVideoWidget;

// What a program says when a medium could not be opened: where the machine has no sound output
// (MedienFehlerKeinGeraet) it says so, whatever the file; any other failure gets the program's own
// text `sonst`.
QString MedienFehlerMeldung(int fehler, const QString& sonst);

// How the two media pages differ: the viewer's MCIContainer plays with "Wiedergabe" and "Stop"
// (both shown again at the end) and follows the position every 500 ms; the quick view's SchnellMCI
// has "Pause" and "Wiedergabe" (exactly one shown) and follows it every 100 ms.
struct MedienOptionen {
    QString name = QStringLiteral("MCIContainer");
    bool pauseKnopf = false; // "Pause"/"Wiedergabe" instead of "Wiedergabe"/"Stop"
    int timerMs = 500;
    QStringList videoEndungen = {QStringLiteral("avi"), QStringLiteral("mov")};
};

// A media page: the buttons (MCIButtons), the position slider MCISlider, the video window
// AviFenster (shown only for the video extensions) and the timer MCITimer, which follows the
// position and rewinds at the end. Everything goes through media command strings on the device
// alias "MCIHandle". Space plays and stops.
class MedienPane : public QWidget {
    Q_OBJECT
public:
    MedienPane(MedienSchnittstelle& medien, const MedienOptionen& optionen = {},
               QWidget* parent = nullptr);

    // Closes what was open, opens the file (native path) and plays it from the start. Returns the
    // result of the open command (0 fine); on failure both buttons are disabled.
    int oeffnen(const QString& nativerPfad, const QString& endung);

    void wiedergabe();
    // Stop (viewer) or pause (quick view): the timer stops and the play button comes back.
    void stop();
    // Stops the timer and closes the device (a new file, leaving, quitting).
    void schliessen();
    bool spielt() const;

    QAction* schalterWiedergabe() const { return m_wiedergabe; }
    // The viewer's "Stop", the quick view's "Pause".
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
    MedienOptionen m_optionen;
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
