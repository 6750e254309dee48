// SPDX-License-Identifier: MIT
#pragma once
// The pictures of the briefing page's tool bar and player buttons, drawn by the program.
#include <QIcon>

namespace vornak {

enum class BriefingGlyph {
    Selector, ZoomMap, MoveMap, AddText, TitleText, CaptionText, AddTag, ClearText, ClearTags, Breakpoint,
    Options, ClearBriefing, Rewind, StepBack, Stop, Play, StepForw, FastForw
};

QIcon briefingGlyphIcon(BriefingGlyph glyph);

} // namespace vornak
