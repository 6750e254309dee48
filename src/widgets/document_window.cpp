// SPDX-License-Identifier: MIT
#include "widgets/document_window.h"

#include "widgets/changed_on_disk_bar.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMdiSubWindow>

namespace vornak {

bool TDocumentWindow::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (fixedFrame_ && (e->type() == QEvent::ParentChange || e->type() == QEvent::LayoutRequest))
        fitFrame();
    if (changedOnDiskBar_ && !qobject_cast<QBoxLayout*>(layout())
        && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        changedOnDiskBar_->setGeometry(0, 0, width(), changedOnDiskBar_->sizeHint().height());
    return done;
}

TChangedOnDiskBar* TDocumentWindow::changedOnDiskBar()
{
    if (!changedOnDiskBar_) {
        // The first row of the window's column of pages; over the top of a window without one.
        changedOnDiskBar_ = new TChangedOnDiskBar(this);
        if (auto* column = qobject_cast<QBoxLayout*>(layout()))
            column->insertWidget(0, changedOnDiskBar_);
        else
            changedOnDiskBar_->setGeometry(0, 0, width(), changedOnDiskBar_->sizeHint().height());
    }
    return changedOnDiskBar_;
}

void TDocumentWindow::fitFrame()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame)
        return;
    const Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                  | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                  | Qt::WindowCloseButtonHint;
    if (frame->windowFlags() != flags)
        frame->setWindowFlags(flags);
    if (!frame->isMinimized() && frame->widget() == this) {
        const QSize size = frame->sizeHint().expandedTo(minimumFrame_);
        if (size.isValid() && frame->minimumSize() != size)
            frame->setFixedSize(size);
    }
}

} // namespace vornak
