// SPDX-License-Identifier: MIT
#include "fgedit/message_editor_values.h"

namespace vornak {

std::size_t MessageTextLimit(MessageColor color)
{
    return color == MessageColor::Red ? TMissionMessage::kTextWidth : TMissionMessage::kTextWidth - 1;
}

MessageEditorValues LoadMessageEditor(const TMissionMessage& message)
{
    MessageEditorValues v;
    const std::string text = message.Text();
    if (!text.empty() && text[0] >= '0' && text[0] <= '3') {
        v.msg = text.substr(1);
        v.color = MessageColor(text[0] - '0');
    } else {
        v.msg = text;
        v.color = MessageColor::Red;
    }
    v.shortMsg = message.ShortText();
    v.orChecked = message.TriggersOr() != 0;
    v.delay = std::to_string(DelaySeconds(message));
    v.triggers[0] = TriggerToValues(message.Trigger1());
    v.triggers[1] = TriggerToValues(message.Trigger2());
    return v;
}

void StoreMessageEditor(const MessageEditorValues& v, TMissionMessage& message)
{
    TMissionMessage written = message;
    WriteMessageText(written, v.color, v.msg);
    if (written.Text() != message.Text())
        message.setText(written.Text());
    if (v.shortMsg != message.ShortText())
        message.setShortText(v.shortMsg);
    message.setTriggersOr(v.orChecked ? 1 : 0);
    message.setDelay(TextToDelay(v.delay));
    message.setTrigger1(ValuesToTrigger(v.triggers[0]));
    message.setTrigger2(ValuesToTrigger(v.triggers[1]));
}

} // namespace vornak
