// SPDX-License-Identifier: MIT
#pragma once
// The controls every map dialog has around its paint box: the lowered panel holding the box and
// the two scroll bars (the view's left and top edges in half units), the zoom bar under it, and
// the step that shows a view on them.
#include "map/map_view.h"

class QFrame;
class QLabel;
class QScrollBar;
class QWidget;

namespace vornak {

struct MapViewBars {
    QFrame* panel;
    QScrollBar* horiz;   // HorizScroll
    QScrollBar* vert;    // VertScroll
    QScrollBar* zoom;    // ZoomSel
};

// The panel (a child of `parent`) takes `box`; the bars' ranges follow the kind of map.
MapViewBars makeMapViewBars(QWidget* parent, QWidget* box, const MapGeometry& geometry);
// The bars and the zoom value show the view, without the bars' handlers running.
void showMapView(const MapView& view, const MapViewBars& bars, QLabel* zoomValue);

} // namespace vornak
