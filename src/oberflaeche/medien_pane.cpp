/*
 * A media page that drives one device by sending command strings with the alias "MCIHandle" to a
 * MedienSchnittstelle and reading back text answers. oeffnen closes any earlier device, opens the
 * file, reads its length, sets up the video window for video extensions, rewinds and starts
 * playing. While playing, the timer polls the position into the slider and rewinds the device when
 * the position answer equals the length text. The play and stop/pause actions swap visibility, and
 * anordnen places the toolbar, slider and video by hand after each change and on every resize.
 */
#include "oberflaeche/medien_pane.h"

#include "oberflaeche/medien_schnittstelle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVideoWidget>

namespace {
// This alias is given to the open command. Every other command here spells the same alias in its
// text, so the two must agree.
const QString handle = QStringLiteral("MCIHandle");
// Fixed slider width in pixels. It is also used to centre the control row.
constexpr int sliderBreite = 200;
} // namespace

QString MedienFehlerMeldung(int fehler, const QString& sonst) {
    // Only the no-device error gets its own text. Every other code, 0 included, returns sonst.
    if (fehler == MedienFehlerKeinGeraet)
        return QStringLiteral("Auf diesem Rechner ist kein Gerät für die Tonausgabe verfügbar "
                              "(keine Soundkarte oder kein Sound-Server). Die Datei kann nicht "
                              "abgespielt werden.");
    return sonst;
}

MedienPane::MedienPane(MedienSchnittstelle& medien, const MedienOptionen& optionen, QWidget* parent)
    : QWidget(parent), m_medien(medien), m_optionen(optionen) {
    setObjectName(optionen.name);
    setFocusPolicy(Qt::StrongFocus);
    m_buttons = new QToolBar(QStringLiteral("MCIButtons"), this);
    m_buttons->setObjectName(QStringLiteral("MCIButtons"));
    m_buttons->setAccessibleName(QStringLiteral("Wiedergabe-Schalter"));
    m_buttons->setIconSize(QSize(16, 16));
    m_buttons->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_wiedergabe = m_buttons->addAction(style()->standardIcon(QStyle::SP_MediaPlay),
                                        QStringLiteral("Wiedergabe"));
    m_wiedergabe->setObjectName(QStringLiteral("Wiedergabe"));
    const QString stopText = optionen.pauseKnopf ? QStringLiteral("Pause") : QStringLiteral("Stop");
    m_stop = m_buttons->addAction(
        style()->standardIcon(optionen.pauseKnopf ? QStyle::SP_MediaPause : QStyle::SP_MediaStop),
        stopText);
    m_stop->setObjectName(stopText);
    connect(m_wiedergabe, &QAction::triggered, this, &MedienPane::wiedergabe);
    connect(m_stop, &QAction::triggered, this, &MedienPane::stop);

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("MCISlider"));
    m_slider->setAccessibleName(QStringLiteral("Position"));
    // It shows the position; seeking is not offered.
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_slider->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_video = new QVideoWidget(this);
    m_video->setObjectName(QStringLiteral("AviFenster"));
    // Stays hidden until oeffnen finds a video extension. anordnen lays out the page according to
    // isHidden.
    m_video->hide();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("MCITimer"));
    // 500 ms by default.
    m_timer->setInterval(optionen.timerMs);
    connect(m_timer, &QTimer::timeout, this, &MedienPane::timerTick);
}

int MedienPane::senden(const QString& befehl, QString* antwort) {
    return m_medien.senden(befehl, antwort);
}

void MedienPane::laengeLesen() {
    QString antwort;
    senden(QStringLiteral("status MCIHandle length"), &antwort);
    // The answer is milliseconds as decimal text. An empty or non-numeric answer makes the maximum
    // 0.
    m_slider->setMaximum(antwort.toInt());
    // Kept as text because timerTick compares the position answer to it as a string.
    m_laengeText = antwort;
}

int MedienPane::oeffnen(const QString& nativerPfad, const QString& endung) {
    m_timer->stop();
    m_endung = endung;
    m_slider->setValue(0);
    m_laengeText.clear();
    // Closed unconditionally. When nothing is open, the error code it returns is ignored.
    senden(QStringLiteral("close MCIHandle"));
    const int ergebnis = m_medien.senden(MedienOeffnenBefehl(nativerPfad, handle));
    // This flag decides whether schliessen sends a stop and whether Space or Return does anything.
    m_geoeffnet = ergebnis == MedienOk;
    if (ergebnis != MedienOk) {
        // On failure both actions are shown but disabled, and no video is visible.
        m_video->hide();
        m_wiedergabe->setVisible(true);
        m_stop->setVisible(true);
        m_wiedergabe->setEnabled(false);
        m_stop->setEnabled(false);
        anordnen();
        return ergebnis;
    }
    m_wiedergabe->setEnabled(true);
    m_stop->setEnabled(true);
    // The extension is compared lower-cased, so "AVI" counts as a video extension.
    if (m_optionen.videoEndungen.contains(endung.toLower())) {
        m_video->show();
        QString wo;
        senden(QStringLiteral("where MCIHandle destination"), &wo);
        // The answer has the form "x y width height", and fields 2 and 3 hold the size: "0 0 320
        // 240" gives 320x240. Missing fields read as 0 and are raised to 1.
        const QStringList zahlen = wo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const int breite = zahlen.value(2).toInt();
        const int hoehe = zahlen.value(3).toInt();
        m_video->resize(qMax(1, breite), qMax(1, hoehe));
        laengeLesen();
        // The widget is registered under a number, and that number travels as text in the window
        // command.
        senden(QStringLiteral("window MCIHandle handle %1").arg(MedienFensterNummer(m_video)));
    } else {
        m_video->hide();
        laengeLesen();
    }
    // Rewound before playing, so playback always starts at 0.
    senden(QStringLiteral("seek MCIHandle to start"));
    wiedergabe();
    anordnen();
    return ergebnis;
}

void MedienPane::wiedergabe() {
    senden(QStringLiteral("play MCIHandle"));
    // Whether this timer runs is also what spielt reports.
    m_timer->start();
    m_wiedergabe->setVisible(false);
    m_stop->setVisible(true);
    anordnen();
}

void MedienPane::stop() {
    senden(m_optionen.pauseKnopf ? QStringLiteral("pause MCIHandle")
                                 : QStringLiteral("stop MCIHandle"));
    m_timer->stop();
    m_wiedergabe->setVisible(true);
    m_stop->setVisible(false);
    anordnen();
}

void MedienPane::timerTick() {
    QString position;
    senden(QStringLiteral("status MCIHandle position"), &position);
    m_slider->setValue(position.toInt());
    // An empty length text never matches, so nothing is rewound without a known length. With a
    // length of "90000", the device is stopped and rewound once the position answer reads "90000".
    if (!m_laengeText.isEmpty() && position == m_laengeText) {
        m_timer->stop();
        senden(QStringLiteral("stop MCIHandle"));
        senden(QStringLiteral("seek MCIHandle to start"));
        m_slider->setValue(0);
        m_wiedergabe->setVisible(true);
        // The viewer offers both again; the quick view only what can be done: play.
        m_stop->setVisible(!m_optionen.pauseKnopf);
        anordnen();
    }
}

void MedienPane::schliessen() {
    m_timer->stop();
    // A stop is sent only to a device that opened successfully; close is sent every time.
    if (m_geoeffnet)
        senden(QStringLiteral("stop MCIHandle"));
    senden(QStringLiteral("close MCIHandle"));
    m_geoeffnet = false;
}

bool MedienPane::spielt() const {
    // Reports whether polling runs, not the device's own state. After the song ends by itself, the
    // timer is stopped.
    return m_timer->isActive();
}

void MedienPane::resizeEvent(QResizeEvent*) {
    anordnen();
}

void MedienPane::anordnen() {
    const QSize leiste = m_buttons->sizeHint();
    // Toolbar width plus a 5-pixel gap plus the slider gives the width of the centred control row.
    const int zusammen = leiste.width() + 5 + sliderBreite;
    int oben = 14;
    if (!m_video->isHidden()) {
        // The video is centred horizontally: a 400-pixel pane with a 320-pixel video gives (400 -
        // 320 - 8) / 2 = 36.
        const int links = qMax(0, (width() - m_video->width() - 8) / 2);
        m_video->move(links, 4);
        // The separator sits 8 pixels below the video.
        m_linieOben = 4 + m_video->height() + 8;
        // Below the video when there is room for the controls, else over its lower part.
        oben = height() >= m_video->height() + 50 ? 4 + m_video->height() + 16
                                                  : qMax(0, height() - leiste.height());
    } else {
        m_linieOben = 8;
    }
    // The control row is centred when there is room: a 600-pixel pane with a 400-pixel row starts
    // at 100. Narrower panes start at 0.
    const int links = width() > zusammen ? (width() - zusammen) / 2 : 0;
    m_buttons->setGeometry(links, oben, leiste.width(), leiste.height());
    m_slider->setGeometry(links + leiste.width() + 5, oben, sliderBreite, leiste.height());
    update();
}

void MedienPane::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // A grey line with a white line one row below it, drawn at m_linieOben.
    p.drawLine(4, m_linieOben, width() - 4, m_linieOben);
    p.setPen(Qt::white);
    p.drawLine(4, m_linieOben + 1, width() - 4, m_linieOben + 1);
}

void MedienPane::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_Space || ereignis->key() == Qt::Key_Return) {
        // Without an open device the key is swallowed and not passed on.
        if (!m_geoeffnet)
            return;
        if (m_timer->isActive())
            stop();
        else
            wiedergabe();
        return;
    }
    // All other keys go to the base class.
    QWidget::keyPressEvent(ereignis);
}
