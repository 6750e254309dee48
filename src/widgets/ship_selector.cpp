// SPDX-License-Identifier: MIT
#include "widgets/ship_selector.h"

#include "base/qt_text.h"
#include "widgets/controls.h"

#include <QLabel>
#include <QSignalBlocker>

namespace vornak {

// Keeps one line per label in the order given, so a line's index is the number showCurrent takes.
// The caption belongs to the parent when there is one; its QPointer turns null if the parent
// deletes it first, so the destructor does not touch a dead label.
ShipSelector::ShipSelector(int minimumLength, QWidget* parent)
    : QComboBox(parent), caption_(newCaptionLabel(QStringLiteral("Selected"), this, parent))
{
    setObjectName(QStringLiteral("ShipSel"));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(minimumLength);
}

ShipSelector::~ShipSelector()
{
    // Without a parent nothing else deletes the caption.
    if (caption_ && !caption_->parent())
        delete caption_;
}

void ShipSelector::setLabels(const std::vector<std::string>& labels)
{
    // Held to the end of the function, because both clearing and adding the first line change the
    // current index.
    const QSignalBlocker block(this);
    clear();
    for (const std::string& label : labels)
        addItem(fromGameText(label));
}

QStringList ShipSelector::labels() const
{
    QStringList all;
    for (int i = 0; i < count(); ++i)
        all << itemText(i);
    return all;
}

void ShipSelector::showCurrent(int group)
{
    const QSignalBlocker block(this);
    setCurrentIndex(group);
}

} // namespace vornak
