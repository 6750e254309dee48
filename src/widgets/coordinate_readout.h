// SPDX-License-Identifier: MIT
#pragma once
// The readout under a map: "X:", "Y:" (and "Z:" where the map has three axes) with the pointer's
// coordinates, then "Zoom:" with the zoom position, in the value labels XVal, YVal, ZVal and
// ZoomVal. The mission map shows it in a lowered panel, the briefing map plainly.
#include <QFrame>

#include <array>

class QLabel;

namespace vornak {

class CoordinateReadout : public QFrame {
    Q_OBJECT
public:
    enum class Look { Plain, Sunken };

    // `axes` is 2 (X, Y) or 3 (X, Y, Z); each value label is as wide as `widest` at least.
    CoordinateReadout(int axes, const QString& widest, Look look, QWidget* parent = nullptr);

    // Axis 0 is X, 1 Y, 2 Z; the other labels keep their text.
    void showCoordinate(int axis, const QString& text);
    QLabel* zoomValue() const { return zoom_; }

private:
    std::array<QLabel*, 3> axes_{};
    QLabel* zoom_ = nullptr;
};

} // namespace vornak
