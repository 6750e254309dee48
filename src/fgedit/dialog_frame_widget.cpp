/*
 * Gives a dialog a frame that cannot be resized and puts a window in the middle of its screen.
 * Centring works from the window's current size, so the size should be fixed first.
 */
#include "fgedit/dialog_frame_widget.h"

#include <QDialog>
#include <QLayout>
#include <QScreen>

namespace vornak {

void MakeFixedDialog(QDialog* dialog, int width, int height)
{
    // Qt hides a visible window when its flags change, so this belongs before the dialog is shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    QSize size(width, height);
    // Each side grows on its own: 300x200 with a layout minimum of 320x180 becomes 320x200.
    if (dialog->layout())
        size = size.expandedTo(dialog->layout()->minimumSize());
    dialog->setFixedSize(size);
}

void CentreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        QRect frame = window->frameGeometry();
        // Only a copy of the frame rectangle is moved; its top left corner is then what move
        // expects.
        frame.moveCenter(area.center());
        window->move(frame.topLeft());
    }
}

} // namespace vornak
