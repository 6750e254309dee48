// SPDX-License-Identifier: MIT
#include "app/ui/splash_window.h"

#include "app/program_picture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStyleOptionProgressBar>
#include <QVBoxLayout>

namespace vornak {

namespace {

// The splash's panels paint themselves with plain fills and lines where the style is laid out
// to: the style's own shaded panels are spread over helper threads, whose start costs more than
// the whole splash.
class SplashPanel : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionGroupBox opt;
        initStyleOption(&opt);
        // A light frame below the caption, its inside a shade darker than the window.
        QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, this);
        frame.setTop(frame.top() + fontMetrics().height());
        const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, this);
        QPainter p(this);
        const QColor window = palette().color(QPalette::Window);
        p.setPen(window.darker(111));
        p.setBrush(window.darker(101));
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(label, Qt::AlignCenter, title());
    }
};

class SplashGauge : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionProgressBar opt;
        initStyleOption(&opt);
        const QRect groove = style()->subElementRect(QStyle::SE_ProgressBarGroove, &opt, this);
        const QRect label = style()->subElementRect(QStyle::SE_ProgressBarLabel, &opt, this);
        QPainter p(this);
        p.setPen(palette().color(QPalette::Window).darker(140));
        p.setBrush(palette().color(QPalette::Base));
        p.drawRect(groove.adjusted(0, 0, -1, -1));
        const int span = maximum() - minimum();
        const QRect inner = groove.adjusted(2, 2, -2, -2);
        if (span > 0 && value() > minimum())
            p.fillRect(QRect(inner.topLeft(), QSize(inner.width() * (value() - minimum()) / span, inner.height())),
                       palette().color(QPalette::Highlight));
        if (isTextVisible() && label.isValid()) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(label, Qt::AlignCenter, text());
        }
    }
};

} // namespace

QPixmap vornakPicture(int width, int height)
{
    // Drawn at the screen's own pixel density, so that it stays sharp on a scaled screen.
    return QPixmap::fromImage(programPictureImage(width, height, qApp ? qApp->devicePixelRatio() : 1.0));
}

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setAttribute(Qt::WA_QuitOnClose, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);

    auto* panel = new SplashPanel(QStringLiteral("Please Wait..."), frame);
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(vornakPicture(360, 150));
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setFrameShadow(QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(picture, 0, Qt::AlignHCenter);

    initBar_ = new SplashGauge(frame);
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

SplashWindow::~SplashWindow()
{
    QApplication::restoreOverrideCursor();
}

void SplashWindow::showNow()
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

void SplashWindow::setGauge(int percent)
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

void SplashWindow::paintEvent(QPaintEvent* event)
{
    painted_ = true;
    QWidget::paintEvent(event);
}

int SplashWindow::gauge() const
{
    return initBar_->value();
}

} // namespace vornak
