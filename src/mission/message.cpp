// SPDX-License-Identifier: MIT
#include "mission/message.h"

#include "mission/flight_group.h"

namespace vornak {

MissionMessage newMessage()
{
    MissionMessage m;
    m.setText("New Message");
    return m;
}

MessageColor readMessageColor(const MissionMessage& m)
{
    // Looks at the raw first byte, so "0", a zero byte and any character other than "1" to "3" all
    // give red.
    switch (m.bytes[0]) {
    case '1': return MessageColor::Green;
    case '2': return MessageColor::Blue;
    case '3': return MessageColor::Purple;
    default: return MessageColor::Red;
    }
}

std::string visibleMessageText(const MissionMessage& m)
{
    std::string t = m.Text();
    if (!t.empty() && t[0] >= '0' && t[0] <= '3')
        t.erase(0, 1);
    return t;
}

void writeMessageText(MissionMessage& m, MessageColor color, std::string_view visible)
{
    std::string t;
    // The enum values match the stored digits, so Purple, which is 3, puts "3" ahead of the text.
    if (color != MessageColor::Red)
        t.push_back(char('0' + int(color)));
    t.append(visible);
    m.setText(t);
}

std::uint8_t textToDelay(std::string_view seconds)
{
    const long long v = parseInteger(seconds).value_or(0);
    // An entry of 12 is stored as 2, which delaySeconds turns into 10.
    return static_cast<std::uint8_t>(v / 5);
}

} // namespace vornak
