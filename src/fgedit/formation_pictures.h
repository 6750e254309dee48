#pragma once
// The thirteen formation pictures of the formation picker, drawn by the program: a plan of the
// craft seen from above (flying up the picture) over a view from behind that shows their
// heights. The lead craft is drawn in gold.
#include <QImage>

#include <vector>

namespace vornak {

inline constexpr int kFormationPictureWidth = 320;
inline constexpr int kFormationPictureHeight = 240;
inline constexpr int kNumFormations = 13;

// A craft's place in a formation, in craft spacings: x to the right, y forward, z up.
struct FormationSlot {
    double x, y, z;
};

// The craft of a formation, the lead first; empty for a number that is no formation.
std::vector<FormationSlot> FormationSlots(int formation);

// The picture of a formation (320 x 240); a null image for a number that is no formation.
// Pictures are drawn once and kept.
QImage FormationPicture(int formation);

} // namespace vornak
