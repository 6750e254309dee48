// SPDX-License-Identifier: MIT
#pragma once
// The battle's square on the galaxy picture: its text in the battle file, and the rules of the
// "Galaxy Bitmap" page's box (372 x 154, the 186 x 77 galaxy picture drawn at twice its size),
// where the square is dragged by its corners, its edges or as a whole.
#include <Qt>
#include <cstdint>
#include <string>
#include <string_view>

class QImage;
class QPainter;

namespace vornak {

inline constexpr int kGalaxyBoxWidth = 372;
inline constexpr int kGalaxyBoxHeight = 154;

// (TGalaxySquare) x1, y1, x2, y2 in galaxy box pixels (twice the galaxy picture's pixels).
struct GalaxySquareCorners {
    std::int16_t x1 = 100;
    std::int16_t y1 = 100;
    std::int16_t x2 = 120;
    std::int16_t y2 = 120;
    bool operator==(const GalaxySquareCorners&) const = default;
};

// The galaxy text: four decimal integers x1 y1 x2 y2 in galaxy picture pixels, each times 2. Each
// number is read in turn, blanks before it allowed; once one cannot be read (missing, not a
// number, or too large for the square) it and those after it take their defaults 50, 50, 60, 60.
GalaxySquareCorners parseGalaxySquare(std::string_view text);
// Each value divided by 2 (truncating toward zero), joined by single spaces.
std::string formatGalaxySquare(const GalaxySquareCorners& square);

// SquareDrag modes.
enum SquareMode : int {
    kSquareNone = -1,
    kSquareTopLeft = 0,
    kSquareTopRight = 1,
    kSquareBottomLeft = 2,
    kSquareBottomRight = 3,
    kSquareTopEdge = 4,
    kSquareLeftEdge = 5,
    kSquareRightEdge = 6,
    kSquareBottomEdge = 7,
    kSquareWhole = 999,
};

// The mode a press at (x, y) starts; kSquareNone when it starts no drag.
int squareHitMode(const GalaxySquareCorners& s, int x, int y);
// The cursor over (x, y) while no drag runs: Qt::SizeFDiagCursor for the top-left and
// bottom-right corners, Qt::SizeBDiagCursor for the other two, Qt::SizeHorCursor for the left and
// right edges, Qt::SizeVerCursor for the top and bottom edges, otherwise Qt::ArrowCursor.
Qt::CursorShape squareCursor(const GalaxySquareCorners& s, int x, int y);
// The square after the mouse moved to (x, y) during a drag in `mode`, with the box's limits
// applied: x1, y1 at least 0, x2 at most 372, y2 at most 154, then at least 5 pixels wide and
// high (which may push x1 or y1 below 0 again).
GalaxySquareCorners dragSquare(const GalaxySquareCorners& s, int mode, int x, int y);

// The press, move and release of the galaxy box. While a drag runs, Square is the square as the
// box shows it, following the mouse; the battle takes it once, when the drag ends.
struct SquareDrag {
    bool Dragging = false;
    int Mode = kSquareNone;
    GalaxySquareCorners Start;    // the square when the drag began
    GalaxySquareCorners Square;   // the square as dragged so far

    // A press on `s`: true when a drag started.
    bool Press(const GalaxySquareCorners& s, int x, int y);
    // A move during a drag: moves Square; true when it must be painted again.
    bool Move(int x, int y);
    // The release: the drag ends. True when the square was moved from where it started.
    bool Release();
};

// GBoxPaint: the galaxy picture stretched into (0, 0)-(372, 154), then the square's outline in red
// (255, 0, 0), solid, 2 pixels wide, not filled.
void paintGalaxyBox(QPainter& painter, const QImage& galaxy, const GalaxySquareCorners& s);

} // namespace vornak
