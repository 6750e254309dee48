// SPDX-License-Identifier: MIT
// The message editor's loading and storing steps.
#include "fgedit/message_editor_values.h"

#include <gtest/gtest.h>

using namespace vornak;

namespace {
MissionMessage messageWithText(const std::string& text)
{
    MissionMessage m = newMessage();
    m.setText(text);
    return m;
}
} // namespace

TEST(MessageEditorModel, ColourDigits)
{
    // One row follows a text through loading and storing without an edit. "2Incoming fighters"
    // loses its digit on loading, shows as Blue and gets the digit back. Red is written without a
    // digit, so "0Report in" comes back as "Report in". A leading 7 or 9 names no colour, stays
    // part of the text and leaves the colour at Red.
    struct Case {
        const char* stored;
        const char* shown;
        MessageColor color;
        const char* afterOk;
    };
    const Case cases[] = {
        {"2Incoming fighters", "Incoming fighters", MessageColor::Blue, "2Incoming fighters"},
        {"0Report in", "Report in", MessageColor::Red, "Report in"},
        {"1Go", "Go", MessageColor::Green, "1Go"},
        {"3", "", MessageColor::Purple, "3"},
        {"9 lives", "9 lives", MessageColor::Red, "9 lives"},
        {"7 is red", "7 is red", MessageColor::Red, "7 is red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MissionMessage m = messageWithText(c.stored);
        const MessageEditorValues v = loadMessageEditor(m);
        EXPECT_EQ(v.msg, c.shown);
        EXPECT_EQ(v.color, c.color);
        storeMessageEditor(v, m);
        EXPECT_EQ(m.Text(), c.afterOk);
    }
    // A digit that belongs to the text does not stop a colour digit from being put in front of it:
    // 3 for Purple, then "9 lives".
    MissionMessage m = messageWithText("9 lives");
    MessageEditorValues v = loadMessageEditor(m);
    v.color = MessageColor::Purple;
    storeMessageEditor(v, m);
    EXPECT_EQ(m.Text(), "39 lives");
}

TEST(MessageEditorModel, AcceptingUnchangedKeepsEveryByte)
{
    MissionMessage m;
    // The ramp fills the whole record so that a stray write shows. The lines after it set the
    // fields that storing would otherwise normalise.
    for (std::size_t i = 0; i < m.bytes.size(); ++i)
        m.bytes[i] = std::uint8_t(37 * i + 11);
    // The digit has to be one that storing writes back. With '0' the text would come back one
    // character shorter and the comparison would fail.
    m.bytes[0] = '1';
    m.bytes[20] = 0;         // text, then bytes after its terminator
    m.bytes[72 + 15] = 'Z';  // a short text filling its 16 bytes
    // Storing keeps a 1, whereas a 2 would come back as 1.
    m.setTriggersOr(1);
    m.setDelay(200);
    const MissionMessage before = m;
    storeMessageEditor(loadMessageEditor(m), m);
    EXPECT_EQ(m.bytes, before.bytes);
    // The short text has no terminator: the ramp holds no zero from byte 72 to 86 and byte 87 is
    // 'Z'. Loading must stop at the field's 16 bytes instead of searching on for a zero.
    EXPECT_EQ(loadMessageEditor(m).shortMsg.size(), 16u);
}

TEST(MessageEditorModel, DelayAndAndOr)
{
    MissionMessage m = newMessage();
    m.setTriggersOr(2);
    MessageEditorValues v = loadMessageEditor(m);
    EXPECT_TRUE(v.orChecked);
    // The box shows five times the stored byte. 7 is no multiple of 5, so it is stored as 1 and
    // reads as "5" at the next loading.
    v.delay = "7";
    storeMessageEditor(v, m);
    EXPECT_EQ(m.TriggersOr(), 1);
    EXPECT_EQ(m.Delay(), 1);
    EXPECT_EQ(loadMessageEditor(m).delay, "5");
    // Text that is no number stores a delay of 0 instead of keeping the previous 1.
    v.delay = "soon";
    v.orChecked = false;
    storeMessageEditor(v, m);
    EXPECT_EQ(m.Delay(), 0);
    EXPECT_EQ(m.TriggersOr(), 0);
}

TEST(MessageEditorModel, TextLimitsAndTriggers)
{
    // The field holds 64 bytes. Red needs no digit and may use them all; another colour spends one
    // byte on its digit and leaves 63.
    EXPECT_EQ(messageTextLimit(MessageColor::Red), 64u);
    EXPECT_EQ(messageTextLimit(MessageColor::Blue), 63u);
    MissionMessage m = newMessage();
    MessageEditorValues v = loadMessageEditor(m);
    // The longest text Green allows: with the digit "1" it fills the 64 bytes exactly, so nothing
    // may be cut.
    v.msg = std::string(63, 'x');
    v.color = MessageColor::Green;
    v.shortMsg = "ABCDEFGHIJKLMNOP";
    // Trigger values keep the order of the record's bytes: condition, type, variable, amount. The
    // 255 in the second trigger checks that a variable is stored as given.
    v.triggers[0] = {2, 1, 4, 9};
    v.triggers[1] = {23, 8, 255, 0};
    storeMessageEditor(v, m);
    EXPECT_EQ(m.Text(), "1" + std::string(63, 'x'));
    EXPECT_EQ(m.ShortText(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(m.Trigger1().bytes, (std::array<std::uint8_t, 4>{2, 1, 4, 9}));
    EXPECT_EQ(m.Trigger2().bytes, (std::array<std::uint8_t, 4>{23, 8, 255, 0}));
}
