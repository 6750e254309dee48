// SPDX-License-Identifier: MIT
#pragma once
// Icons the program draws itself, at whatever size and pixel density a window asks for and only
// when it asks: no picture file is read for them, and they stay sharp on a scaled screen.
#include <QIcon>

#include <functional>

class QPainter;

namespace vornak {

// Paints the icon into `rect` of the painter, as it shows in `mode`.
using IconPainter = std::function<void(QPainter& painter, const QRectF& rect, QIcon::Mode mode)>;

// An icon drawn by `paint`; `key` names the drawing (icons with one key draw alike). `sizes` are
// the sizes it offers those that pick one, such as the desktop's window list.
QIcon paintedIcon(const QString& key, IconPainter paint, QList<QSize> sizes = {});

// The icon's drawing in a transparent square image of `pixels` pixels.
QImage paintedIconImage(const IconPainter& paint, int pixels, QIcon::Mode mode = QIcon::Normal);

} // namespace vornak
