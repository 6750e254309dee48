// SPDX-License-Identifier: MIT
#include "map/ui/map_controls.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

namespace vornak {

namespace {

// Builds the scroll and zoom bars around a map's paint box, and later writes a view's position and
// zoom onto them. makeMapViewBars lays out the box and its two bars inside a panel, but leaves the
// panel and the zoom bar for the caller to place. The caller keeps the returned pointers for
// showMapView, while the Qt parents own the widgets.
QScrollBar* scrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int min, int max, int page)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(min, max);
    bar->setPageStep(page);
    return bar;
}

} // namespace

MapViewBars makeMapViewBars(QWidget* parent, QWidget* box, const MapGeometry& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setParent(panel);
    // Doubling turns map units into the bars' half units: a lowest value of -10 gives a bar that
    // starts at -20.
    const int low = roundPixel(geometry.Lowest * 2);
    const int high = roundPixel(geometry.Highest * 2);
    MapViewBars bars{panel, scrollBar(panel, "HorizScroll", Qt::Horizontal, low, high, 2),
                     scrollBar(panel, "VertScroll", Qt::Vertical, low, high, 2),
                     scrollBar(parent, "ZoomSel", Qt::Horizontal, geometry.ZoomMin, geometry.ZoomMax, 10)};
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(0);
    grid->addWidget(box, 0, 0);
    grid->addWidget(bars.vert, 0, 1);
    grid->addWidget(bars.horiz, 1, 0);
    return bars;
}

void showMapView(const MapView& view, const MapViewBars& bars, QLabel* zoomValue)
{
    const QPoint pos = view.ScrollPositions();
    for (auto [bar, value] : {std::pair{bars.horiz, pos.x()}, {bars.vert, pos.y()}, {bars.zoom, view.Zoom}}) {
        // The blocker lives for one pass of the loop, so a bar signals again as soon as its value
        // is set.
        const QSignalBlocker block(bar);
        bar->setValue(value);
    }
    zoomValue->setText(QString::number(view.Zoom));
}

} // namespace vornak
