// SPDX-License-Identifier: MIT
#pragma once
// A note of fixed lines in a memo that takes no focus and no edits, sized to show every line
// whole, with the text in the window's text colour so that it reads as well as a label.
#include <span>

class QPlainTextEdit;

namespace vornak {

QPlainTextEdit* noteMemo(std::span<const char* const> lines);

} // namespace vornak
