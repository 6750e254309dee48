// SPDX-License-Identifier: MIT
#include "widgets/document_window.h"

#include "base/qt_text.h"
#include "widgets/changed_on_disk_bar.h"
#include "widgets/dialogs.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMdiSubWindow>

namespace vornak {

// Keeps a document window in step with its document and its frame. Once setDocument has connected
// them, the document's signals drive the caption and modifiedChanged, so nothing here polls for
// changes. A reload goes through the document and shows its warnings, or hands the failure text
// back to the caller. event() is where the geometry is kept up: it refits a fixed frame and
// stretches the changed-on-disk bar when no box layout does that.
void DocumentWindow::setDocument(DocumentBase* document)
{
    document_ = document;
    connect(document->undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        updateCaption();
        emit modifiedChanged(!clean);
    });
    connect(document, &DocumentBase::fileNameChanged, this, &DocumentWindow::updateCaption);
    updateCaption();
}

QString DocumentWindow::reloadDocument(const QString& file)
{
    // On failure no warnings are shown, and the returned text is the caller's only sign of it; an
    // empty string means the reload succeeded.
    const Result r = document_->reload(toFilePath(file));
    if (!r.ok())
        return fileNameToQString(r.error);
    showReadWarnings(r.warnings);
    return QString();
}

void DocumentWindow::showReadWarnings(const std::vector<std::string>& warnings)
{
    for (const std::string& warning : warnings)
        ui().showMessage(this, QStringLiteral("Warning"), fileNameToQString(warning));
}

bool DocumentWindow::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (fixedFrame_ && (e->type() == QEvent::ParentChange || e->type() == QEvent::LayoutRequest))
        fitFrame();
    // A box layout sizes the bar itself. Without one the bar lies over the window, so its width
    // has to follow each resize and the first show.
    if (changedOnDiskBar_ && !qobject_cast<QBoxLayout*>(layout())
        && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        changedOnDiskBar_->setGeometry(0, 0, width(), changedOnDiskBar_->sizeHint().height());
    return done;
}

ChangedOnDiskBar* DocumentWindow::changedOnDiskBar()
{
    if (!changedOnDiskBar_) {
        // The first row of the window's column of pages; over the top of a window without one.
        changedOnDiskBar_ = new ChangedOnDiskBar(this);
        if (auto* column = qobject_cast<QBoxLayout*>(layout()))
            column->insertWidget(0, changedOnDiskBar_);
        else
            changedOnDiskBar_->setGeometry(0, 0, width(), changedOnDiskBar_->sizeHint().height());
        emit changedOnDiskBarMade(changedOnDiskBar_);
    }
    return changedOnDiskBar_;
}

void DocumentWindow::fitFrame()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame)
        return;
    const Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                  | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                  | Qt::WindowCloseButtonHint;
    // Compared first because event() can come here on every layout request, and setting window
    // flags again would redo the frame each time.
    if (frame->windowFlags() != flags)
        frame->setWindowFlags(flags);
    if (!frame->isMinimized() && frame->widget() == this) {
        // The larger of each dimension wins: a hint of 300x200 with a minimum of 320x150 gives
        // 320x200. The default minimum is an invalid size of -1x-1 and so changes nothing.
        // Comparing minimumSize is enough, as setFixedSize sets minimum and maximum alike.
        const QSize size = frame->sizeHint().expandedTo(minimumFrame_);
        if (size.isValid() && frame->minimumSize() != size)
            frame->setFixedSize(size);
    }
}

} // namespace vornak
