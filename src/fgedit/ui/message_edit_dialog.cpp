// SPDX-License-Identifier: MIT
#include "fgedit/ui/message_edit_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "widgets/dialog_frame_widget.h"
#include "widgets/pick_list.h"
#include "fgedit/ui/trigger_selector.h"
#include "mission/vocabulary.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vornak {

namespace MV = MissionVocabulary;

TMessageEditDlg::TMessageEditDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageEditDlg"));
    setWindowTitle(QStringLiteral("Message Editor"));

    auto* textBox = new QGroupBox(QStringLiteral("Message Text"), this);
    msg_ = new QLineEdit(textBox);
    msg_->setObjectName(QStringLiteral("Msg"));
    msg_->setMaxLength(int(MessageTextLimit(MessageColor::Red)));
    shortMsg_ = new QLineEdit(textBox);
    shortMsg_->setObjectName(QStringLiteral("ShortMsg"));
    shortMsg_->setMaxLength(int(TMissionMessage::kShortTextWidth));
    auto* textLayout = new QFormLayout(textBox);
    textLayout->setContentsMargins(8, 4, 8, 6);
    textLayout->addRow(QStringLiteral("Message"), msg_);
    textLayout->addRow(QStringLiteral("Short Message"), shortMsg_);

    auto* colorBox = new QGroupBox(QStringLiteral("Message Color"), this);
    auto* colorLayout = new QHBoxLayout(colorBox);
    colorLayout->setContentsMargins(8, 4, 8, 6);
    const char* names[4][2] = {{"Red", "RedButton"}, {"Green", "GreenButton"}, {"Blue", "BlueButton"},
                               {"Purple", "PurpleButton"}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(names[i][0]), colorBox);
        b->setObjectName(QString::fromLatin1(names[i][1]));
        colors_[i] = b;
        colorLayout->addWidget(b);
        connect(b, &QRadioButton::toggled, this, &TMessageEditDlg::colorChanged);
    }
    colorLayout->addStretch(1);

    auto* conditions = new QGroupBox(QStringLiteral("Conditions"), this);
    const TriggerPairControls pair = AddTriggerPair(conditions, QStringLiteral("Depends On"));
    const TriggerRowControls& row1 = pair.first;
    const TriggerRowControls& row2 = pair.second;
    andButton_ = pair.andButton;
    orButton_ = pair.orButton;
    triggers_[0] = std::make_unique<TTriggerSelector>(row1.depend, row1.param, &snapshot_, std::string(kRawItemsPrefix));
    triggers_[1] = std::make_unique<TTriggerSelector>(row2.depend, row2.param, &snapshot_, std::string(kRawItemsPrefix));
    percent_ = {row1.percent, row2.percent};
    action_ = {row1.action, row2.action};
    for (std::size_t i = 0; i < 2; ++i) {
        FillPickList(percent_[i], ToItems(MV::TriggerAmounts), 0);
        FillPickList(action_[i], ToItems(MV::TriggerConditions), 0);
        FitPickListToItems(percent_[i]);
        FitPickListToItems(action_[i]);
    }

    auto* delayBox = new QGroupBox(QStringLiteral("Time Delay"), this);
    delay_ = new QLineEdit(delayBox);
    delay_->setObjectName(QStringLiteral("Delay"));
    delay_->setMaximumWidth(56);
    auto* delayLayout = new QHBoxLayout(delayBox);
    delayLayout->setContentsMargins(8, 4, 8, 6);
    delayLayout->addWidget(new QLabel(QStringLiteral("Message appears "), delayBox));
    delayLayout->addWidget(delay_);
    delayLayout->addWidget(new QLabel(QStringLiteral("seconds after conditions are met."), delayBox));
    delayLayout->addStretch(1);

    const TDialogButtons buttons = AddDialogButtons(this, kMessageEditorHelpContext);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(textBox);
    boxes->addWidget(colorBox);
    boxes->addWidget(conditions);
    boxes->addWidget(delayBox);
    boxes->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(ButtonColumn(buttons));

    connect(row1.depend, &QComboBox::currentIndexChanged, this, &TMessageEditDlg::Depend1Change);
    connect(row2.depend, &QComboBox::currentIndexChanged, this, &TMessageEditDlg::Depend2Change);

    colors_[0]->setChecked(true);
    andButton_->setChecked(true);
    MakeFixedDialog(this, 467, 384);
}

TMessageEditDlg::~TMessageEditDlg() = default;

MessageColor TMessageEditDlg::color() const
{
    for (std::size_t i = 0; i < 4; ++i)
        if (colors_[i]->isChecked())
            return MessageColor(int(i));
    return MessageColor::Red;
}

void TMessageEditDlg::colorChanged()
{
    // The colour digit takes one byte of the text field. A text already longer than the new
    // limit stays whole: it is cut to the field only when OK stores it.
    msg_->setMaxLength(std::max(int(MessageTextLimit(color())), int(msg_->text().size())));
}

void TMessageEditDlg::loadMessage(const TMissionMessage& message, const TriggerSnapshot& snapshot)
{
    const MessageEditorValues v = LoadMessageEditor(message);
    colors_[std::size_t(v.color)]->setChecked(true);
    msg_->setMaxLength(int(MessageTextLimit(v.color)));
    msg_->setText(FromGameText(v.msg));
    shortMsg_->setText(FromGameText(v.shortMsg));
    (v.orChecked ? orButton_ : andButton_)->setChecked(true);
    delay_->setText(FromGameText(v.delay));
    snapshot_ = snapshot;
    for (std::size_t i = 0; i < 2; ++i) {
        const TriggerValues& t = v.triggers[i];
        triggers_[i]->load(t.type, t.variable);
        FillPickList(percent_[i], ToItems(MV::TriggerAmounts), t.amount);
        FillPickList(action_[i], ToItems(MV::TriggerConditions), t.condition);
    }
}

MessageEditorValues TMessageEditDlg::values() const
{
    MessageEditorValues v;
    v.msg = ToGameText(msg_->text());
    v.shortMsg = ToGameText(shortMsg_->text());
    v.color = color();
    v.orChecked = orButton_->isChecked();
    v.delay = ToGameText(delay_->text());
    for (std::size_t i = 0; i < 2; ++i)
        v.triggers[i] = {PickValue(action_[i]), triggers_[i]->type(), triggers_[i]->variable(), PickValue(percent_[i])};
    return v;
}

void TMessageEditDlg::storeMessage(TMissionMessage& message) const
{
    StoreMessageEditor(values(), message);
}

void TMessageEditDlg::Depend1Change()
{
    triggers_[0]->rebuild();
}

void TMessageEditDlg::Depend2Change()
{
    triggers_[1]->rebuild();
}

} // namespace vornak
