#pragma once
// The frame every editor dialog shares: a fixed border with a close button and no help button in
// the title, a fixed client size, and a place in the middle of the screen when it opens.
class QDialog;
class QWidget;

namespace vornak {

// Fixes the border and the client size (grown if the controls need more room).
void MakeFixedDialog(QDialog* dialog, int width, int height);
// Places a window in the middle of the screen it is on.
void CentreOnScreen(QWidget* window);

} // namespace vornak
