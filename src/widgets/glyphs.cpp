// SPDX-License-Identifier: MIT
#include "widgets/glyphs.h"

#include "widgets/shared_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vornak {

namespace {

// A sheet of paper with a folded corner, its top-left at (x, y).
void drawSheet(QPainter& p, qreal x, qreal y, qreal w, qreal h)
{
    // The fold takes the same length from the top and the right edge, so it is square: a sheet 9
    // wide folds 3.15 of each.
    const qreal fold = w * 0.35;
    QPainterPath sheet;
    sheet.moveTo(x, y);
    sheet.lineTo(x + w - fold, y);
    sheet.lineTo(x + w, y + fold);
    sheet.lineTo(x + w, y + h);
    sheet.lineTo(x, y + h);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(70, 80, 95), 1.0));
    p.setBrush(QColor(250, 250, 252));
    p.drawPath(sheet);
    // The path is left open: the brush fills the whole triangle, while the pen draws just its two
    // inner edges. The slanted edge is already there from the sheet's outline.
    QPainterPath corner;
    corner.moveTo(x + w - fold, y);
    corner.lineTo(x + w - fold, y + fold);
    corner.lineTo(x + w, y + fold);
    p.setBrush(QColor(205, 212, 222));
    p.drawPath(corner);
}

QPixmap draw(Glyph glyph, int size)
{
    QPixmap pm(size, size);
    // A new pixmap's content is undefined, so it must be cleared before anything is drawn on it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates and pen widths below are on a 16 by 16 grid; at size 24 they grow by 1.5.
    p.scale(size / 16.0, size / 16.0);
    switch (glyph) {
    case Glyph::New:
        drawSheet(p, 2.5, 1.5, 9, 12);
        p.setPen(QPen(QColor(30, 140, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 8.5), QPointF(12, 14.5));
        p.drawLine(QPointF(9, 11.5), QPointF(15, 11.5));
        break;
    case Glyph::Delete:
        p.setPen(QPen(QColor(200, 40, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Glyph::Duplicate:
        drawSheet(p, 1.5, 1.5, 8, 10);
        // Drawn second, so that it covers the part of the first sheet it overlaps.
        drawSheet(p, 6.5, 4.5, 8, 10);
        break;
    }
    return pm;
}

} // namespace

QIcon glyphIcon(Glyph glyph)
{
    return sharedIcon("Glyph", int(glyph), [glyph] {
        QIcon icon;
        // With several sizes in the icon, Qt can pick a drawn one instead of shrinking a single
        // large picture.
        for (int size : {16, 24, 32})
            icon.addPixmap(draw(glyph, size));
        return icon;
    });
}

} // namespace vornak
