// SPDX-License-Identifier: MIT
#include "fgedit/ui/message_edit_dialog.h"

#include "widgets/controls.h"
#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "widgets/dialog_frame_widget.h"
#include "widgets/pick_list.h"
#include "fgedit/ui/trigger_selector.h"
#include "mission/vocabulary.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vornak {

namespace MV = MissionVocabulary;

MessageEditDialog::MessageEditDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageEditDlg"));
    setWindowTitle(QStringLiteral("Message Editor"));

    auto* textBox = new QGroupBox(QStringLiteral("Message Text"), this);
    // Starts with the limit for red, the colour that is checked at the end of the constructor.
    msg_ = newLineEdit(textBox, QStringLiteral("Msg"), int(messageTextLimit(MessageColor::Red)));
    shortMsg_ = newLineEdit(textBox, QStringLiteral("ShortMsg"), int(MissionMessage::kShortTextWidth));
    auto* textLayout = new QFormLayout(textBox);
    textLayout->setContentsMargins(8, 4, 8, 6);
    textLayout->addRow(QStringLiteral("Message"), msg_);
    textLayout->addRow(QStringLiteral("Short Message"), shortMsg_);

    auto* colorBox = new QGroupBox(QStringLiteral("Message Color"), this);
    auto* colorLayout = new QHBoxLayout(colorBox);
    colorLayout->setContentsMargins(8, 4, 8, 6);
    const char* names[4][2] = {{"Red", "RedButton"}, {"Green", "GreenButton"}, {"Blue", "BlueButton"},
                               {"Purple", "PurpleButton"}};
    // The position in the table is the colour's number: color() casts it to MessageColor and
    // loadMessage uses the colour as an index. Blue, at position 2, is read as MessageColor(2), so
    // the order here must follow the enumeration.
    for (std::size_t i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(names[i][0]), colorBox);
        b->setObjectName(QString::fromLatin1(names[i][1]));
        colors_[i] = b;
        colorLayout->addWidget(b);
        // The button switched off sends toggled as well as the one switched on, so one change of
        // colour runs colorChanged twice. It works from the current state and not from the
        // signal's argument, so the second run sets the same limit.
        connect(b, &QRadioButton::toggled, this, &MessageEditDialog::colorChanged);
    }
    colorLayout->addStretch(1);

    // The box keeps the address of snapshot_, so loadMessage replaces the contents of that member
    // and never the member itself.
    conditions_ = new TriggerPairBox(QStringLiteral("Conditions"), QStringLiteral("Depends On"), &snapshot_,
                                      kRawItemsPrefix, toItems(MV::TriggerAmounts), this);

    auto* delayBox = new QGroupBox(QStringLiteral("Time Delay"), this);
    delay_ = newLineEdit(delayBox, QStringLiteral("Delay"));
    delay_->setMaximumWidth(56);
    auto* delayLayout = new QHBoxLayout(delayBox);
    delayLayout->setContentsMargins(8, 4, 8, 6);
    delayLayout->addWidget(new QLabel(QStringLiteral("Message appears "), delayBox));
    delayLayout->addWidget(delay_);
    delayLayout->addWidget(new QLabel(QStringLiteral("seconds after conditions are met."), delayBox));
    delayLayout->addStretch(1);

    const DialogButtons buttons = addDialogButtons(this, kMessageEditorHelpContext);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(textBox);
    boxes->addWidget(colorBox);
    boxes->addWidget(conditions_);
    boxes->addWidget(delayBox);
    boxes->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(buttonColumn(buttons));

    // Each type list refills only the variable list of its own trigger.
    connect(conditions_->trigger(0).controls().depend, &QComboBox::currentIndexChanged, this,
            &MessageEditDialog::Depend1Change);
    connect(conditions_->trigger(1).controls().depend, &QComboBox::currentIndexChanged, this,
            &MessageEditDialog::Depend2Change);

    // Checking red runs colorChanged, which needs msg_ and all four buttons to exist by now.
    colors_[0]->setChecked(true);
    conditions_->andButton()->setChecked(true);
    makeFixedDialog(this, 467, 384);
}

MessageEditDialog::~MessageEditDialog() = default;

MessageColor MessageEditDialog::color() const
{
    for (std::size_t i = 0; i < 4; ++i)
        if (colors_[i]->isChecked())
            return MessageColor(int(i));
    // Reached only when no button is checked; red is then the default.
    return MessageColor::Red;
}

// QLineEdit cuts a text at once when its maximum length drops below the text's length, hence the
// larger of the two values. If the limit were 60 and the field held 64 characters, the maximum
// would become 64. It stays there even if the user then shortens the text, until the colour
// changes again or a message is loaded.
void MessageEditDialog::colorChanged()
{
    // The colour digit takes one byte of the text field. A text already longer than the new
    // limit stays whole: it is cut to the field only when OK stores it.
    msg_->setMaxLength(std::max(int(messageTextLimit(color())), int(msg_->text().size())));
}

void MessageEditDialog::loadMessage(const MissionMessage& message, const TriggerSnapshot& snapshot)
{
    const MessageEditorValues v = loadMessageEditor(message);
    // This may run colorChanged while msg_ still holds the text of the previous message.
    colors_[std::size_t(v.color)]->setChecked(true);
    // Set outright, because colorChanged may have kept a larger limit for the previous text, and
    // does not run at all when the colour is the same as before. It must come before the new text
    // goes in, so that the text meets the limit of its own colour.
    msg_->setMaxLength(int(messageTextLimit(v.color)));
    setFieldText(msg_, v.msg);
    setFieldText(shortMsg_, v.shortMsg);
    setFieldText(delay_, v.delay);
    // The variable lists take their labels from snapshot_, so it has to be replaced before the
    // conditions are loaded.
    snapshot_ = snapshot;
    conditions_->load(v.triggers, v.orChecked);
}

// Reads the controls without changing them. The delay is passed on as the text typed, so turning
// it into a stored value is left to storeMessageEditor.
MessageEditorValues MessageEditDialog::values() const
{
    MessageEditorValues v;
    v.msg = lineEditText(msg_);
    v.shortMsg = lineEditText(shortMsg_);
    v.color = color();
    v.orChecked = conditions_->orChecked();
    v.delay = lineEditText(delay_);
    v.triggers = conditions_->triggers();
    return v;
}

// The caller hands in a copy of the message it opened and compares the two afterwards to see
// whether anything changed.
void MessageEditDialog::storeMessage(MissionMessage& message) const
{
    storeMessageEditor(values(), message);
}

void MessageEditDialog::Depend1Change()
{
    conditions_->trigger(0).rebuild();
}

void MessageEditDialog::Depend2Change()
{
    conditions_->trigger(1).rebuild();
}

} // namespace vornak
