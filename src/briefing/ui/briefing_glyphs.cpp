// SPDX-License-Identifier: MIT
#include "briefing/ui/briefing_glyphs.h"

#include "widgets/shared_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vornak {

namespace {

// Draws the briefing page's button pictures as vector shapes on a grid of 16 by 16 units and packs
// them into icons. briefingGlyphIcon() makes one transparent pixmap for each of three sizes,
// scales the painter so that the same coordinates fit, and lets draw() pick the shape by the enum
// value. The helpers triangle(), letter() and cross() leave their pen, font or brush settings as
// they find or make them, so a case that needs another colour sets it before drawing.
const QColor kInk(40, 48, 64);
const QColor kRed(200, 40, 40);
const QColor kGreen(30, 140, 60);
const QColor kBlue(40, 90, 200);

// The colour is the painter's current brush, which lets Play turn green without another parameter.
// With `right` false the tip is on the left edge: x 4, y 3, w 5, h 10 gives (9,3), (4,8), (9,13).
void triangle(QPainter& p, qreal x, qreal y, qreal w, qreal h, bool right)
{
    QPainterPath t;
    t.moveTo(right ? x : x + w, y);
    t.lineTo(right ? x + w : x, y + h / 2);
    t.lineTo(right ? x : x + w, y + h);
    t.closeSubpath();
    p.fillPath(t, p.brush());
}

// The font size is in pixels of the 16-unit grid, so the painter's scale enlarges the letter with
// the rest of the picture.
void letter(QPainter& p, const QString& s, const QColor& c)
{
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, s);
}

void cross(QPainter& p, qreal x, qreal y, qreal s)
{
    p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, y), QPointF(x + s, y + s));
    p.drawLine(QPointF(x + s, y), QPointF(x, y + s));
}

// The switch has no default, so an enumerator added without a case gives an empty picture.
void draw(QPainter& p, BriefingGlyph g)
{
    // The triangles are filled with this brush, so it must be set before the switch.
    p.setBrush(kInk);
    switch (g) {
    case BriefingGlyph::Selector: {
        QPainterPath a;
        a.moveTo(4, 2);
        a.lineTo(4, 14);
        a.lineTo(7, 11);
        a.lineTo(9.5, 15);
        a.lineTo(11, 14);
        a.lineTo(8.5, 10);
        a.lineTo(12, 10);
        a.closeSubpath();
        p.fillPath(a, kInk);
        break;
    }
    case BriefingGlyph::ZoomMap:
        p.setPen(QPen(kInk, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
        p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
        // The handle starts just outside the lens: the rim crosses the diagonal at 6.5 + 4 *
        // 0.707, about 9.3.
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        break;
    case BriefingGlyph::MoveMap:
        p.setPen(QPen(kInk, 1.6));
        p.drawLine(QPointF(8, 2), QPointF(8, 14));
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        p.save();
        p.translate(8, 8);
        for (int i = 0; i < 4; ++i) {
            // The turns add up to 90, 180, 270 and 360 degrees about the centre (8,8), so the
            // upward arrowhead lands right, down, left and up. The save and restore around the
            // loop keep the moved origin from leaking out.
            p.rotate(90);
            QPainterPath t;
            t.moveTo(-2.5, -4.5);
            t.lineTo(0, -7.5);
            t.lineTo(2.5, -4.5);
            t.closeSubpath();
            p.fillPath(t, kInk);
        }
        p.restore();
        break;
    case BriefingGlyph::AddText: letter(p, QStringLiteral("A"), kGreen); break;
    case BriefingGlyph::TitleText: letter(p, QStringLiteral("T"), kBlue); break;
    case BriefingGlyph::CaptionText: letter(p, QStringLiteral("C"), kBlue); break;
    case BriefingGlyph::AddTag:
        p.setPen(QPen(kGreen, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.fillRect(QRectF(6.5, 6.5, 3, 3), kGreen);
        break;
    case BriefingGlyph::ClearText:
        letter(p, QStringLiteral("A"), kInk);
        // Drawn after the letter, so that the red cross lies on top.
        cross(p, 8, 8, 6);
        break;
    case BriefingGlyph::ClearTags:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, 10, 10));
        cross(p, 8, 8, 6);
        break;
    case BriefingGlyph::Breakpoint:
        // Without this the ellipse would also get an outline in the current pen.
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.fillRect(QRectF(5, 7, 6, 2), Qt::white);
        break;
    case BriefingGlyph::Options:
        p.setPen(QPen(kInk, 1.6));
        for (int i = 0; i < 3; ++i) {
            const qreal y = 3.5 + 4.5 * i;
            p.drawLine(QPointF(2, y), QPointF(14, y));
            // The knobs sit at x 8, 12 and 4 on the lines y 3.5, 8 and 12.5.
            p.fillRect(QRectF(4 + 4 * ((i + 1) % 3), y - 1.5, 3, 3), kBlue);
        }
        break;
    case BriefingGlyph::ClearBriefing:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(250, 250, 252));
        p.drawRect(QRectF(2.5, 1.5, 9, 12));
        cross(p, 7, 7, 7);
        break;
    case BriefingGlyph::Rewind:
        p.fillRect(QRectF(2, 3, 2, 10), kInk);
        triangle(p, 4, 3, 5, 10, false);
        triangle(p, 9, 3, 5, 10, false);
        break;
    case BriefingGlyph::StepBack:
        p.fillRect(QRectF(4, 3, 2, 10), kInk);
        triangle(p, 6, 3, 6, 10, false);
        break;
    case BriefingGlyph::Stop: p.fillRect(QRectF(4, 4, 8, 8), kInk); break;
    case BriefingGlyph::Play:
        p.setBrush(kGreen);
        triangle(p, 4, 2, 9, 12, true);
        break;
    case BriefingGlyph::StepForw:
        triangle(p, 4, 3, 6, 10, true);
        p.fillRect(QRectF(10, 3, 2, 10), kInk);
        break;
    case BriefingGlyph::FastForw:
        triangle(p, 2, 3, 5, 10, true);
        triangle(p, 7, 3, 5, 10, true);
        p.fillRect(QRectF(12, 3, 2, 10), kInk);
        break;
    }
}

} // namespace

QIcon briefingGlyphIcon(BriefingGlyph glyph)
{
    return sharedIcon("BriefingGlyph", int(glyph), [glyph] {
        QIcon icon;
        for (int size : {16, 24, 32}) {
            QPixmap pm(size, size);
            // A new pixmap's content is undefined, so it is cleared before anything is drawn.
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            // At size 24 the factor is 1.5, so a pen 2 units wide becomes 3 pixels.
            p.scale(size / 16.0, size / 16.0);
            draw(p, glyph);
            // Drawing is finished before the icon takes its copy of the pixmap.
            p.end();
            icon.addPixmap(pm);
        }
        return icon;
    });
}

} // namespace vornak
