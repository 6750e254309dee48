// SPDX-License-Identifier: MIT
#pragma once
// The splash screen shown while the program starts: a picture in a panel captioned
// "Please Wait...", the progress gauge InitBar and the label "Program Initializing ...".
#include <QPixmap>
#include <QElapsedTimer>
#include <QWidget>

class QProgressBar;

namespace vornak {

// The program's picture (a starfield with the program's name), drawn at the given size.
QPixmap vornakPicture(int width, int height);

// SplashWindow (TSplashScreen)
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();
    ~SplashWindow() override;

    // Shows the splash centred on the screen and paints it at once.
    void showNow();
    // Sets the gauge (0..100) and paints it, unless it was painted less than kGaugePaintMs ago.
    void setGauge(int percent);
    int gauge() const;

    static constexpr int kGaugePaintMs = 40;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QProgressBar* initBar_;
    bool painted_ = false;
    QElapsedTimer sincePaint_;
};

} // namespace vornak
