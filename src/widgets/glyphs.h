// SPDX-License-Identifier: MIT
#pragma once
// Small pictures for the editor's buttons, drawn by the program itself. Each icon has its normal
// and its disabled state (the disabled one drawn greyed by Qt).
#include <QIcon>

namespace vornak {

enum class Glyph { New, Delete, Duplicate };

QIcon glyphIcon(Glyph glyph);

} // namespace vornak
