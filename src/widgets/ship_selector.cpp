// SPDX-License-Identifier: MIT
#include "widgets/ship_selector.h"

#include "base/qt_text.h"
#include "widgets/controls.h"

#include <QLabel>
#include <QSignalBlocker>

namespace vornak {

TShipSelector::TShipSelector(int minimumLength, QWidget* parent)
    : QComboBox(parent), caption_(NewCaption(QStringLiteral("Selected"), this, parent))
{
    setObjectName(QStringLiteral("ShipSel"));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(minimumLength);
}

TShipSelector::~TShipSelector()
{
    // Without a parent nothing else deletes the caption.
    if (caption_ && !caption_->parent())
        delete caption_;
}

void TShipSelector::setLabels(const std::vector<std::string>& labels)
{
    const QSignalBlocker block(this);
    clear();
    for (const std::string& label : labels)
        addItem(FromGameText(label));
}

QStringList TShipSelector::labels() const
{
    QStringList all;
    for (int i = 0; i < count(); ++i)
        all << itemText(i);
    return all;
}

void TShipSelector::showCurrent(int group)
{
    const QSignalBlocker block(this);
    setCurrentIndex(group);
}

} // namespace vornak
