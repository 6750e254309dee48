// SPDX-License-Identifier: MIT
#pragma once
// The frame every editor dialog shares: a fixed border with a close button and no help button in
// the title, a fixed client size, and a place in the middle of the screen when it opens.
class QDialog;

namespace vornak {

// Fixes the border and the client size (grown if the controls need more room), and places the
// dialog in the middle of its screen whenever it opens.
void makeFixedDialog(QDialog* dialog, int width, int height);

} // namespace vornak
