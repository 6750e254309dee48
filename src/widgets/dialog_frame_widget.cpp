// SPDX-License-Identifier: MIT
#include "widgets/dialog_frame_widget.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QScreen>

namespace vornak {

namespace {

// Fixes a dialog's frame and size, then centres it through an event filter each time it is shown.
// makeFixedDialog must run after the controls are laid out, because it reads their minimum size
// once, and before the dialog is shown, because changing window flags hides a window.
void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        // The frame includes the title bar and borders, and move places that same outer corner. A
        // frame 400 wide on an area 1000 wide starting at 0 gets its left edge at 300.
        QRect frame = window->frameGeometry();
        frame.moveCenter(area.center());
        window->move(frame.topLeft());
    }
}

// (TCentreOnShow) Places its dialog in the middle of the screen each time the dialog is shown.
class CentreOnShowFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            centreOnScreen(static_cast<QWidget*>(watched));
        // False lets the dialog handle the event as usual.
        return false;
    }
};

} // namespace

void makeFixedDialog(QDialog* dialog, int width, int height)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    QSize size(width, height);
    if (dialog->layout())
        size = size.expandedTo(dialog->layout()->minimumSize());
    dialog->setFixedSize(size);
    // The dialog is the filter's parent and deletes it.
    dialog->installEventFilter(new CentreOnShowFilter(dialog));
}

} // namespace vornak
