// SPDX-License-Identifier: MIT
#include "battle/galaxy_square.h"


#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace vornak {

namespace {

// Converts the square between battle text and box pixels, finds what a mouse position touches, and
// computes the dragged square. The drag mode and the cursor both come from regionsAt, so they
// agree on where corners and edges lie. SquareDrag fixes the mode at the press, feeds each move's
// result into the next move, and compares against the starting square at the release. Painting
// uses just the corners it is given and keeps no state.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Reads one decimal integer at `pos` (blanks before it allowed). False when none can be read or it
// is too large to be doubled into a 16-bit value.
bool readNumber(std::string_view text, std::size_t& pos, int& value)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    // Scanning a copy leaves pos on the number's first character when it fails; just the blanks
    // stay consumed.
    std::size_t p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        negative = text[p++] == '-';
    long v = 0;
    std::size_t digits = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        v = v * 10 + (text[p++] - '0');
        // Stopping here keeps v from overflowing on a long digit run. 16384 itself must pass,
        // because -16384 is allowed.
        if (v > 16384)
            return false;
        ++digits;
    }
    if (digits == 0)
        return false;
    v = negative ? -v : v;
    if (v < -16384 || v > 16383)
        return false;
    value = int(v);
    // The number ends at the first non-digit: "12x" gives 12, and the next read then fails on the
    // x.
    pos = p;
    return true;
}

// Several flags can be true at once, so callers settle overlaps by the order of their tests.
struct Regions {
    bool whole, topLeft, bottomLeft, rightEdge, topRight, bottomRight, topEdge, bottomEdge, leftEdge;
};

// For corners 100, 100, 120, 120 the top-left zone is x 99..104, y 99..105, the top edge x
// 105..115, y 99..101, and the right edge x 119..121, y 106..114.
Regions regionsAt(const GalaxySquareCorners& s, int x, int y)
{
    const int x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    Regions r;
    r.whole = x1 - 1 <= x && x <= x2 + 1 && y1 - 1 <= y && y <= y2 + 1;
    r.topLeft = x1 - 1 <= x && x <= x1 + 4 && y1 - 1 <= y && y <= y1 + 5;
    r.bottomLeft = x1 - 1 <= x && x <= x1 + 4 && y2 - 5 <= y && y <= y2 + 1;
    r.rightEdge = x2 - 1 <= x && x <= x2 + 1 && y1 + 5 < y && y < y2 - 5;
    r.topRight = x2 - 4 <= x && x <= x2 + 1 && y1 - 1 <= y && y <= y1 + 5;
    r.bottomRight = x2 - 4 <= x && x <= x2 + 1 && y2 - 5 <= y && y <= y2 + 1;
    r.topEdge = x1 + 5 <= x && x <= x2 - 5 && y1 - 1 <= y && y <= y1 + 1;
    r.bottomEdge = x1 + 5 <= x && x <= x2 - 5 && y2 - 1 <= y && y <= y2 + 1;
    r.leftEdge = x1 - 1 <= x && x <= x1 + 1 && y1 + 5 < y && y < y2 - 5;
    return r;
}

} // namespace

GalaxySquareCorners parseGalaxySquare(std::string_view text)
{
    const int defaults[4] = {50, 50, 60, 60};
    int values[4];
    std::size_t pos = 0;
    bool readable = true;
    for (int i = 0; i < 4; ++i) {
        // The && stops reading after the first failure: "10 20 x 40" gives 20, 40, 120, 120, and
        // the 40 is not looked at.
        readable = readable && readNumber(text, pos, values[i]);
        if (!readable)
            values[i] = defaults[i];
    }
    return {std::int16_t(values[0] * 2), std::int16_t(values[1] * 2), std::int16_t(values[2] * 2),
            std::int16_t(values[3] * 2)};
}

std::string formatGalaxySquare(const GalaxySquareCorners& s)
{
    // An odd pixel left by a drag is lost here: 101 is written as 50 and reads back as 100.
    return std::to_string(s.x1 / 2) + ' ' + std::to_string(s.y1 / 2) + ' ' + std::to_string(s.x2 / 2) + ' '
        + std::to_string(s.y2 / 2);
}

int squareHitMode(const GalaxySquareCorners& s, int x, int y)
{
    const Regions r = regionsAt(s, x, y);
    // The last match wins. In a 5 by 5 square at 100, 100 the point (103, 103) lies in all four
    // corner zones and gives bottom-right.
    int mode = kSquareNone;
    if (r.whole) mode = kSquareWhole;
    if (r.topLeft) mode = kSquareTopLeft;
    if (r.bottomLeft) mode = kSquareBottomLeft;
    if (r.rightEdge) mode = kSquareRightEdge;
    if (r.topRight) mode = kSquareTopRight;
    if (r.bottomRight) mode = kSquareBottomRight;
    if (r.topEdge) mode = kSquareTopEdge;
    if (r.bottomEdge) mode = kSquareBottomEdge;
    if (r.leftEdge) mode = kSquareLeftEdge;
    return mode;
}

Qt::CursorShape squareCursor(const GalaxySquareCorners& s, int x, int y)
{
    const Regions r = regionsAt(s, x, y);
    // The inside keeps the arrow although a press there drags the whole square. Corners are tested
    // in squareHitMode's order, so cursor and mode match where they overlap.
    Qt::CursorShape c = Qt::ArrowCursor;
    if (r.topLeft) c = Qt::SizeFDiagCursor;
    if (r.bottomLeft) c = Qt::SizeBDiagCursor;
    if (r.leftEdge || r.rightEdge) c = Qt::SizeHorCursor;
    if (r.topRight) c = Qt::SizeBDiagCursor;
    if (r.bottomRight) c = Qt::SizeFDiagCursor;
    if (r.topEdge || r.bottomEdge) c = Qt::SizeVerCursor;
    return c;
}

GalaxySquareCorners dragSquare(const GalaxySquareCorners& s, int mode, int x, int y)
{
    int x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    switch (mode) {
    case kSquareTopLeft: x1 = x; y1 = y; break;
    case kSquareTopRight: x2 = x; y1 = y; break;
    case kSquareBottomLeft: x1 = x; y2 = y; break;
    case kSquareBottomRight: x2 = x; y2 = y; break;
    case kSquareTopEdge: y1 = y; break;
    case kSquareBottomEdge: y2 = y; break;
    case kSquareLeftEdge: x1 = x; break;
    case kSquareRightEdge: x2 = x; break;
    case kSquareWhole: {
        // The square is centred on the pointer: 100..120 dragged to x = 200 becomes 190..210.
        // Halving drops an odd pixel, so a width of 21 becomes 20.
        const int hw = (x2 - x1) / 2;
        const int hh = (y2 - y1) / 2;
        x1 = x - hw;
        x2 = x + hw;
        y1 = y - hh;
        y2 = y + hh;
        break;
    }
    default: return s;
    }
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > kGalaxyBoxWidth) x2 = kGalaxyBoxWidth;
    if (y2 > kGalaxyBoxHeight) y2 = kGalaxyBoxHeight;
    // Keeping the minimum size moves x1 even when the right edge is dragged: with x1 at 100,
    // pulling x2 to 50 puts x1 at 45.
    if (x1 > x2 - 5) x1 = x2 - 5;
    if (y1 > y2 - 5) y1 = y2 - 5;
    if (x2 < x1 + 5) x2 = x1 + 5;
    if (y2 < y1 + 5) y2 = y1 + 5;
    // x2 and y2 have no lower limit above, so a far-off pointer could otherwise wrap in 16 bits.
    auto clamp16 = [](int v) { return std::int16_t(std::clamp(v, -32768, 32767)); };
    return {clamp16(x1), clamp16(y1), clamp16(x2), clamp16(y2)};
}

bool SquareDrag::Press(const GalaxySquareCorners& s, int x, int y)
{
    Mode = squareHitMode(s, x, y);
    Dragging = Mode != kSquareNone;
    Start = Square = s;
    return Dragging;
}

bool SquareDrag::Move(int x, int y)
{
    if (!Dragging)
        return false;
    // Starts from the last result, not Start, so an edge pushed aside by an earlier move stays
    // there.
    Square = dragSquare(Square, Mode, x, y);
    return true;
}

bool SquareDrag::Release()
{
    // Must be worked out before Dragging is cleared. A square dragged back to its start counts as
    // not moved.
    const bool moved = Dragging && Square != Start;
    Dragging = false;
    Mode = kSquareNone;
    return moved;
}

void paintGalaxyBox(QPainter& painter, const QImage& galaxy, const GalaxySquareCorners& s)
{
    painter.save();
    painter.drawImage(QRect(0, 0, kGalaxyBoxWidth, kGalaxyBoxHeight), galaxy);
    QPen pen(QColor(255, 0, 0));
    pen.setWidth(2);
    pen.setStyle(Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A QRect built from two points includes both, so the -1 makes 100..120 a rectangle 20 wide.
    painter.drawRect(QRect(QPoint(s.x1, s.y1), QPoint(s.x2 - 1, s.y2 - 1)));
    painter.restore();
}

} // namespace vornak
