#pragma once
// The galaxy picture of the game's "Tour of Duty Desk" room, on which each battle marks its square.
// The program draws it itself: a tilted two-armed spiral galaxy among stars, 186 x 77 pixels,
// Format_Indexed8 with GalaxyColors as its colour table. It is never changed or stored.
class QImage;

namespace vornak {

inline constexpr int kGalaxyWidth = 186;
inline constexpr int kGalaxyHeight = 77;

// Draws a fresh galaxy picture; the same pixels every time.
QImage DrawGalaxyPicture();
// The one galaxy picture of the program, drawn on first use.
const QImage& GalaxyPicture();

} // namespace vornak
