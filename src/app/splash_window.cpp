#include "app/splash_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QRadialGradient>
#include <QScreen>
#include <QVBoxLayout>

namespace vornak {

namespace {

// The planet and the fighter, in the picture's own units.
void paintShapes(QPainter& p, int width, int height)
{
    // A planet rising at the lower right.
    const QPointF centre(width * 0.86, height * 1.25);
    const qreal radius = height * 0.75;
    QRadialGradient planet(centre - QPointF(radius * 0.3, radius * 0.5), radius * 1.3);
    planet.setColorAt(0, QColor(120, 150, 190));
    planet.setColorAt(0.6, QColor(40, 60, 100));
    planet.setColorAt(1, QColor(10, 14, 30));
    p.setBrush(planet);
    p.drawEllipse(centre, radius, radius);

    // A TIE fighter seen from the front: two hexagonal wings and the ball cockpit.
    const QPointF tie(width * 0.24, height * 0.5);
    const qreal s = height * 0.16;
    p.setPen(QPen(QColor(170, 178, 190), std::max(1.0, s / 10)));
    p.setBrush(QColor(52, 56, 66));
    for (int side : {-1, 1}) {
        QPainterPath wing;
        const qreal x = tie.x() + side * s * 1.6;
        wing.moveTo(x, tie.y() - s * 1.9);
        wing.lineTo(x + side * s * 0.35, tie.y() - s * 0.9);
        wing.lineTo(x + side * s * 0.35, tie.y() + s * 0.9);
        wing.lineTo(x, tie.y() + s * 1.9);
        wing.lineTo(x - side * s * 0.35, tie.y() + s * 0.9);
        wing.lineTo(x - side * s * 0.35, tie.y() - s * 0.9);
        wing.closeSubpath();
        p.drawPath(wing);
        p.drawLine(QPointF(tie.x() + side * s * 0.55, tie.y()), QPointF(x - side * s * 0.3, tie.y()));
    }
    QRadialGradient ball(tie - QPointF(s * 0.2, s * 0.2), s * 0.8);
    ball.setColorAt(0, QColor(150, 156, 168));
    ball.setColorAt(1, QColor(60, 64, 74));
    p.setBrush(ball);
    p.drawEllipse(tie, s * 0.62, s * 0.62);
    p.setBrush(QColor(20, 24, 30));
    p.drawEllipse(tie, s * 0.3, s * 0.3);
}

} // namespace

QPixmap VornakPicture(int width, int height)
{
    // Drawn at the screen's own pixel density, so that it stays sharp on a scaled screen.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(width, height) * dpr);
    pm.setDevicePixelRatio(dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    // The sky darkens upwards, one colour per row of pixels: a gradient fill of the whole
    // picture would be spread over helper threads, which cost more to start than the fill.
    const QColor top(6, 8, 22), bottom(18, 22, 48);
    const int rows = pm.height();
    for (int y = 0; y < rows; ++y) {
        const qreal t = rows > 1 ? qreal(y) / (rows - 1) : 0;
        const QColor c = QColor::fromRgbF(top.redF() + t * (bottom.redF() - top.redF()),
                                          top.greenF() + t * (bottom.greenF() - top.greenF()),
                                          top.blueF() + t * (bottom.blueF() - top.blueF()));
        p.fillRect(QRectF(0, y / dpr, width, 1 / dpr), c);
    }

    // Stars from a fixed sequence, so the picture is the same at every start.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    // Stars are single pixels, a few of them doubled: small rectangles fill without the cost
    // of an antialiased shape each.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < width * height / 180; ++i) {
        const int x = int(next() % width);
        const int y = int(next() % height);
        const int b = 120 + int(next() % 136);
        const int size = (next() % 10 == 0) ? 2 : 1;
        p.fillRect(x, y, size, size, QColor(b, b, std::min(255, b + 20)));
    }
    p.setRenderHint(QPainter::Antialiasing);

    // The shapes are painted in bands of a few rows of pixels: a shape that covers many rows
    // at once is spread over helper threads, which cost more to start than the painting.
    constexpr int kBandRows = 8;
    for (int y = 0; y < rows; y += kBandRows) {
        p.save();
        p.setClipRect(QRectF(0, y / dpr, width, kBandRows / dpr));
        paintShapes(p, width, height);
        p.restore();
    }

    QFont title = QApplication::font();
    title.setPixelSize(std::max(12, height / 5));
    title.setBold(true);
    title.setLetterSpacing(QFont::PercentageSpacing, 130);
    p.setFont(title);
    p.setPen(QColor(235, 238, 245));
    const QRectF text(width * 0.45, height * 0.22, width * 0.53, height * 0.34);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VORNAK"));
    QFont sub = QApplication::font();
    sub.setPixelSize(std::max(9, height / 14));
    p.setFont(sub);
    p.setPen(QColor(175, 185, 205));
    p.drawText(QRectF(width * 0.45, height * 0.54, width * 0.53, height * 0.2), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Mission editor for TIE Fighter"));
    return pm;
}

TSplashScreen::TSplashScreen() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setAttribute(Qt::WA_QuitOnClose, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);

    auto* panel = new QGroupBox(QStringLiteral("Please Wait..."), frame);
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(VornakPicture(360, 150));
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setFrameShadow(QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(picture, 0, Qt::AlignHCenter);

    initBar_ = new QProgressBar(frame);
    initBar_->setObjectName(QStringLiteral("InitBar"));
    initBar_->setRange(0, 100);
    initBar_->setValue(0);
    auto* label = new QLabel(QStringLiteral("Program Initializing ..."), frame);
    label->setObjectName(QStringLiteral("Label1"));

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(12, 12, 12, 12);
    frameLayout->addWidget(panel);
    frameLayout->addWidget(initBar_);
    frameLayout->addWidget(label);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    adjustSize();
}

TSplashScreen::~TSplashScreen()
{
    QApplication::restoreOverrideCursor();
}

void TSplashScreen::showNow()
{
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    show();
    // Shown, the window is painted when the platform exposes it; where that has not happened
    // yet it is painted now. Painting it both ways would cost twice.
    QApplication::processEvents();
    if (!painted_)
        repaint();
    sincePaint_.start();
}

void TSplashScreen::setGauge(int percent)
{
    // The gauge paints itself at once whenever its value shows differently; it is held back so
    // that only the paints below happen. Only the gauge is painted again, and no more often than
    // the eye follows: the steps between are too quick to be seen, and each paint would cost
    // more than the step.
    initBar_->setUpdatesEnabled(false);
    initBar_->setValue(std::clamp(percent, 0, 100));
    if (isVisible() && (!sincePaint_.isValid() || sincePaint_.elapsed() >= kGaugePaintMs)) {
        initBar_->setUpdatesEnabled(true);
        initBar_->repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sincePaint_.start();
    }
}

void TSplashScreen::paintEvent(QPaintEvent* event)
{
    painted_ = true;
    QWidget::paintEvent(event);
}

int TSplashScreen::gauge() const
{
    return initBar_->value();
}

} // namespace vornak
