// SPDX-License-Identifier: MIT
#include "widgets/changed_on_disk_bar.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vornak {

// Holds the buttons for both situations from the start and shows one set at a time. showChange and
// showRemoved word the message, and showState stores the file and reveals the matching set. Clicks
// leave as signals for the owner to act on, except Keep Editing, which hides the bar directly.
// Only showChange stores a fingerprint, so after a removal the one from the last change is still
// there.
ChangedOnDiskBar::ChangedOnDiskBar(QWidget* parent) : QFrame(parent), text_(new QLabel(this))
{
    setObjectName(QStringLiteral("ChangedOnDiskBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    text_->setForegroundRole(QPalette::ToolTipText);
    text_->setWordWrap(true);
    layout->addWidget(text_, 1);
    // `clicked` is generic so that it takes both this class's signals and the hide slot. The
    // caption doubles as the object name, so rewording a button also renames it for code that
    // looks it up. The list given as `state` decides when showState makes the button visible.
    const auto button = [&](QList<QPushButton*>& state, const QString& name, auto clicked) {
        auto* b = new QPushButton(name, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, clicked);
        layout->addWidget(b);
        state.append(b);
    };
    button(changedButtons_, QStringLiteral("Reload"), &ChangedOnDiskBar::reloadClicked);
    button(changedButtons_, QStringLiteral("Keep Mine"), &ChangedOnDiskBar::keepMineClicked);
    button(changedButtons_, QStringLiteral("Show What Changed"), &ChangedOnDiskBar::showChangesClicked);
    button(removedButtons_, QStringLiteral("Save"), &ChangedOnDiskBar::saveClicked);
    button(removedButtons_, QStringLiteral("Close"), &ChangedOnDiskBar::closeClicked);
    button(removedButtons_, QStringLiteral("Keep Editing"), &QWidget::hide);
    // An explicit hide keeps the bar from appearing together with its parent; it stays hidden
    // until showState.
    hide();
}

void ChangedOnDiskBar::showState(const QString& file, const QString& text, bool removed)
{
    file_ = file;
    text_->setText(text);
    text_->setToolTip(file);
    // Both lists are set on each call, so a bar that goes from changed to removed swaps Reload,
    // Keep Mine and Show What Changed for Save, Close and Keep Editing without being hidden in
    // between.
    for (QPushButton* b : changedButtons_)
        b->setVisible(!removed);
    for (QPushButton* b : removedButtons_)
        b->setVisible(removed);
    show();
    raise();
}

void ChangedOnDiskBar::showChange(const QString& file, bool modifiedHere, const QByteArray& fingerprint)
{
    fingerprint_ = fingerprint;
    // The window's caption holds the whole name; the bar names the file and keeps to its width.
    const QString name = QFileInfo(file).fileName();
    showState(file,
              modifiedHere ? QStringLiteral("%1 has been changed by another program.  Reload replaces the "
                                            "changes made here; Undo brings them back.")
                                 .arg(name)
                           : QStringLiteral("%1 has been changed by another program.").arg(name),
              false);
}

void ChangedOnDiskBar::showRemoved(const QString& file)
{
    showState(file,
              QStringLiteral("%1 has been removed by another program.  Save writes it again.")
                  .arg(QFileInfo(file).fileName()),
              true);
}

} // namespace vornak
