// SPDX-License-Identifier: MIT
#include "fgedit/message_editor_values.h"

namespace vornak {

std::size_t messageTextLimit(MessageColor color)
{
    // Red has the whole field for its text because it can be stored without a digit.
    return color == MessageColor::Red ? MissionMessage::kTextWidth : MissionMessage::kTextWidth - 1;
}

MessageEditorValues loadMessageEditor(const MissionMessage& message)
{
    MessageEditorValues v;
    const std::string text = message.Text();
    // A leading '0' to '3' counts as the colour and is cut from the visible text: "2Attack" loads
    // as "Attack" with colour value 2, while "7 ships" keeps its 7 and loads as Red.
    if (!text.empty() && text[0] >= '0' && text[0] <= '3') {
        v.msg = text.substr(1);
        v.color = MessageColor(text[0] - '0');
    } else {
        v.msg = text;
        v.color = MessageColor::Red;
    }
    v.shortMsg = message.ShortText();
    v.orChecked = message.TriggersOr() != 0;
    v.delay = std::to_string(delaySeconds(message));
    v.triggers[0] = triggerToValues(message.Trigger1());
    v.triggers[1] = triggerToValues(message.Trigger2());
    return v;
}

void storeMessageEditor(const MessageEditorValues& v, MissionMessage& message)
{
    // The text is encoded into a copy first, so its stored form can be compared with the current
    // one before the message itself is touched.
    MissionMessage written = message;
    writeMessageText(written, v.color, v.msg);
    if (written.Text() != message.Text())
        message.setText(written.Text());
    if (v.shortMsg != message.ShortText())
        message.setShortText(v.shortMsg);
    message.setTriggersOr(v.orChecked ? 1 : 0);
    message.setDelay(textToDelay(v.delay));
    message.setTrigger1(valuesToTrigger(v.triggers[0]));
    message.setTrigger2(valuesToTrigger(v.triggers[1]));
}

} // namespace vornak
