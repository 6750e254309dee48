// SPDX-License-Identifier: MIT
#include "widgets/changed_on_disk_bar.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vornak {

TChangedOnDiskBar::TChangedOnDiskBar(QWidget* parent) : QFrame(parent), text_(new QLabel(this))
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
    const auto button = [&](const QString& name, void (TChangedOnDiskBar::*clicked)()) {
        auto* b = new QPushButton(name, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, clicked);
        layout->addWidget(b);
    };
    button(QStringLiteral("Reload"), &TChangedOnDiskBar::reloadClicked);
    button(QStringLiteral("Keep Mine"), &TChangedOnDiskBar::keepMineClicked);
    button(QStringLiteral("Show What Changed"), &TChangedOnDiskBar::showChangesClicked);
    hide();
}

void TChangedOnDiskBar::showChange(const QString& file, bool modifiedHere)
{
    file_ = file;
    // The window's caption holds the whole name; the bar names the file and keeps to its width.
    const QString name = QFileInfo(file).fileName();
    text_->setText(modifiedHere ? QStringLiteral("%1 has been changed by another program.  Reload replaces the "
                                                 "changes made here; Undo brings them back.")
                                      .arg(name)
                                : QStringLiteral("%1 has been changed by another program.").arg(name));
    text_->setToolTip(file);
    show();
    raise();
}

} // namespace vornak
