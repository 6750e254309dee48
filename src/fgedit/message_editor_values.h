// SPDX-License-Identifier: MIT
#pragma once
// The message editor's rules without its window: what the controls show for a message and what
// they write back on OK.
#include "fgedit/trigger_selector_values.h"
#include "mission/message.h"

#include <array>
#include <string>

namespace vornak {

struct MessageEditorValues {
    std::string msg;        // the visible text, without the colour digit
    std::string shortMsg;
    MessageColor color = MessageColor::Red;
    bool orChecked = false;
    std::string delay;      // seconds
    std::array<TriggerValues, 2> triggers{};
};

// How many bytes the message edit takes: the colour digit takes one of the field's 64.
std::size_t messageTextLimit(MessageColor color);

MessageEditorValues loadMessageEditor(const MissionMessage& message);
// Storing after OK. A text whose stored form is unchanged keeps the field's exact bytes.
void storeMessageEditor(const MessageEditorValues& values, MissionMessage& message);

} // namespace vornak
