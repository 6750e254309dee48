// SPDX-License-Identifier: MIT
#include "widgets/coordinate_readout.h"

#include "widgets/controls.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vornak {

// Lays out caption and value pairs in a row, one for each axis and then one for the zoom. Slots in
// axes_ for axes not asked for stay null, and showCoordinate relies on that to ignore them. The
// zoom label is not written here but handed out through zoomValue.
CoordinateReadout::CoordinateReadout(int axes, const QString& widest, Look look, QWidget* parent)
    : QFrame(parent)
{
    auto* row = new QHBoxLayout(this);
    if (look == Look::Sunken) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        row->setContentsMargins(4, 1, 4, 1);
    } else {
        row->setContentsMargins(0, 0, 0, 0);
    }
    static constexpr const char* kNames[3] = {"XVal", "YVal", "ZVal"};
    static constexpr const char* kCaptions[3] = {"X:", "Y:", "Z:"};
    // Bounded twice: 2 axes make X and Y, while a count above 3 stops at the size of axes_ and the
    // name tables.
    for (int axis = 0; axis < axes && axis < 3; ++axis) {
        axes_[std::size_t(axis)] = newValueLabel(this, QString::fromLatin1(kNames[axis]), widest);
        row->addWidget(new QLabel(QString::fromLatin1(kCaptions[axis]), this));
        row->addWidget(axes_[std::size_t(axis)]);
    }
    zoom_ = newValueLabel(this, QStringLiteral("ZoomVal"), widest);
    row->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    row->addWidget(zoom_);
    row->addStretch(1);
}

void CoordinateReadout::showCoordinate(int axis, const QString& text)
{
    // The range is tested before the index is used, since -1 would become a huge one. On a readout
    // with two axes, axis 2 passes the range test but finds a null label and does nothing.
    if (axis >= 0 && axis < 3 && axes_[std::size_t(axis)])
        axes_[std::size_t(axis)]->setText(text);
}

} // namespace vornak
