// SPDX-License-Identifier: MIT
#include "app/program_icon.h"

#include "base/painted_icon.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace vornak {

namespace {

// The shapes on a 256-unit grid.
void paintIcon(QPainter& p)
{
    // Order matters here, as later shapes cover earlier ones: square, stars, wings, strut, then
    // the ball.
    const QColor dark(0x1d, 0x27, 0x33), panel(0x4a, 0x5a, 0x6a), light(0xc9, 0xd6, 0xe3), glow(0xe3, 0xa2, 0x3b);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    p.setBrush(light);
    p.drawEllipse(QPointF(60, 62), 3, 3);
    p.drawEllipse(QPointF(200, 48), 2.5, 2.5);
    p.drawEllipse(QPointF(186, 214), 3, 3);
    QPen edge(light, 8, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    p.setPen(edge);
    p.setBrush(panel);
    p.drawPolygon(QPolygonF({{40, 40}, {64, 28}, {64, 228}, {40, 216}}));
    // The left wing mirrored about x = 128: 40 becomes 216 and 64 becomes 192.
    p.drawPolygon(QPolygonF({{216, 40}, {192, 28}, {192, 228}, {216, 216}}));
    p.setPen(QPen(light, 14, Qt::SolidLine, Qt::RoundCap));
    // Runs from wing to wing; the ball drawn next hides its middle, from 88 to 168.
    p.drawLine(QPointF(64, 128), QPointF(192, 128));
    p.setPen(edge);
    p.drawEllipse(QPointF(128, 128), 40, 40);
    p.setPen(QPen(glow, 6));
    p.setBrush(dark);
    p.drawEllipse(QPointF(128, 128), 20, 20);
}

// Ignores the mode and leaves the painter's transform changed. In a 32-pixel square the scale is
// 0.125, so the 8-unit edges come out one pixel wide.
void paintIconIn(QPainter& p, const QRectF& rect, QIcon::Mode)
{
    p.translate(rect.topLeft());
    p.scale(rect.width() / 256.0, rect.height() / 256.0);
    paintIcon(p);
}

} // namespace

QImage programIconImage(int pixels)
{
    return paintedIconImage(paintIconIn, pixels);
}

QIcon programIcon()
{
    // Uses the same paint function as programIconImage, so a change to the shapes shows in both.
    return paintedIcon(QStringLiteral("VornakProgramIcon"), paintIconIn,
                       {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}});
}

} // namespace vornak
