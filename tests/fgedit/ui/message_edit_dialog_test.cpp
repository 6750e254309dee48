// SPDX-License-Identifier: MIT
// The message editor driven through its controls, and editMissionMessage as the mission window calls it.
#include "fgedit/ui/editors.h"
#include "fgedit/ui/message_edit_dialog.h"
#include "fgedit/fgedit_fixtures.h"
#include "fgedit/fgedit_widgets.h"
#include "support/scripted_ui.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace vornak;
using fgtest::clickOk;
using fgtest::control;
using fgtest::listValue;
using fgtest::pick;

namespace {

// Holds what a test of this file needs: the script that plays the user and a mission with two
// flight groups to which messages are added.
struct Editing {
    testutil::ScriptedUi ui;
    MissionFile mission = fgtest::missionWith(2);
    MissionMessage& add(const std::string& text)
    {
        MissionMessage m = newMessage();
        m.setText(text);
        appendMessage(mission, m);
        // Returns the message stored in the mission, not the local one, so a test can go on to
        // change its bytes in place. The tests that keep this reference add no further message.
        return mission.Messages.back();
    }
};

} // namespace

TEST(MessageEditDialog, ControlsAndTexts)
{
    MessageEditDialog d;
    EXPECT_EQ(d.windowTitle(), "Message Editor");
    // The three loops state no expectation of their own; the lookup of each control by name and
    // type is what is exercised.
    for (const char* n : {"Msg", "ShortMsg", "Delay"})
        control<QLineEdit>(d, n);
    for (const char* n : {"RedButton", "GreenButton", "BlueButton", "PurpleButton", "AndButton", "OrButton"})
        control<QRadioButton>(d, n);
    for (const char* n : {"Depend1", "Percent1", "Param1", "Action1", "Depend2", "Percent2", "Param2", "Action2"})
        control<QComboBox>(d, n);
    EXPECT_EQ(control<QComboBox>(d, "Percent1")->itemText(7), "---");
    EXPECT_EQ(control<QComboBox>(d, "Action2")->itemText(23), "run out of missiles");
    // The whole field may be typed, because a short text that fills its 16 bytes is stored without
    // a terminator.
    EXPECT_EQ(control<QLineEdit>(d, "ShortMsg")->maxLength(), 16);
}

TEST(MessageEditDialog, ColourDigitAndItsField)
{
    Editing e;
    e.add("2Incoming fighters");
    e.add("0Report in");
    e.add("9 lives");
    // A copy of the message, taken before the edits to compare with.
    const auto blue = e.mission.Messages[0];
    e.ui.onDialog = [](QDialog& d) {
        EXPECT_EQ(control<QLineEdit>(d, "Msg")->text(), "Incoming fighters");
        EXPECT_TRUE(control<QRadioButton>(d, "BlueButton")->isChecked());
        // Blue spends one of the 64 bytes on its digit. The red message below may use all of them.
        EXPECT_EQ(control<QLineEdit>(d, "Msg")->maxLength(), 63);
        return clickOk(d);
    };
    EXPECT_FALSE(storeResult(e.mission, messagePlace(0), editMissionMessage(nullptr, e.mission, 0)));   // accepted unchanged: nothing to rebuild
    EXPECT_EQ(e.mission.Messages[0], blue);

    e.ui.onDialog = [](QDialog& d) {
        EXPECT_EQ(control<QLineEdit>(d, "Msg")->text(), "Report in");
        EXPECT_TRUE(control<QRadioButton>(d, "RedButton")->isChecked());
        EXPECT_EQ(control<QLineEdit>(d, "Msg")->maxLength(), 64);
        return clickOk(d);
    };
    // Nothing was edited, but the stored "0Report in" becomes "Report in", so the mission did
    // change and the caller is told so.
    EXPECT_TRUE(storeResult(e.mission, messagePlace(1), editMissionMessage(nullptr, e.mission, 1)));
    EXPECT_EQ(e.mission.Messages[1].Text(), "Report in");

    e.ui.onDialog = [](QDialog& d) {
        EXPECT_EQ(control<QLineEdit>(d, "Msg")->text(), "9 lives");
        // Only the colour is changed. The 9 is part of the text, so the new digit goes in front of
        // it and does not replace it.
        control<QRadioButton>(d, "PurpleButton")->setChecked(true);
        return clickOk(d);
    };
    EXPECT_TRUE(storeResult(e.mission, messagePlace(2), editMissionMessage(nullptr, e.mission, 2)));
    EXPECT_EQ(e.mission.Messages[2].Text(), "39 lives");
}

TEST(MessageEditDialog, ColourClicksNeverCutTheTextBeforeOk)
{
    // A red message that fills the field: the colour digit of another colour leaves room for 63.
    const std::string full(64, 'x');
    // Each row lists colours clicked one after another and the text expected after OK. Ending on
    // Red gives back all 64 characters, whatever was clicked in between. Ending on Green keeps 63
    // of them behind the digit, again 64 bytes.
    struct Case {
        std::vector<const char*> clicks;
        std::string stored;
    } cases[] = {
        {{"GreenButton", "RedButton"}, full},
        {{"BlueButton", "PurpleButton", "RedButton"}, full},
        {{"GreenButton"}, "1" + full.substr(0, 63)},
    };
    for (const Case& c : cases) {
        Editing e;
        e.add(full);
        const MissionMessage before = e.mission.Messages[0];
        // Capturing by reference works because the dialog runs inside the editMissionMessage call,
        // while both variables are still alive.
        e.ui.onDialog = [&c, &full](QDialog& d) {
            for (const char* name : c.clicks)
                control<QRadioButton>(d, name)->click();
            // QLineEdit cuts its text when the maximum length is set below it. Lowering the limit
            // to 63 at a colour click would lose the last character for good, even if the user
            // went back to Red.
            EXPECT_EQ(control<QLineEdit>(d, "Msg")->text().toStdString(), full);
            return clickOk(d);
        };
        // A change is reported only where the stored text differs, so going through other colours
        // and back to Red counts as no edit.
        EXPECT_EQ(storeResult(e.mission, messagePlace(0), editMissionMessage(nullptr, e.mission, 0)), c.stored != full) << c.clicks.back();
        EXPECT_EQ(e.mission.Messages[0].Text(), c.stored) << c.clicks.back();
        if (c.stored == full) {
            EXPECT_EQ(e.mission.Messages[0].bytes, before.bytes);
        }
    }
}

TEST(MessageEditDialog, CancelChangesNothing)
{
    Editing e;
    MissionMessage& m = e.add("1Hello");
    // Writes through the reference into the mission's own message. The values reach into the short
    // text at byte 72 and beyond, so a write after cancelling would show there too; from i = 86 on
    // they wrap past 255.
    for (std::size_t i = 64; i < 90; ++i)
        m.bytes[i] = std::uint8_t(i * 3);
    const MissionMessage before = m;
    e.ui.onDialog = [](QDialog& d) {
        // Touches text, and/or, delay and a trigger type, so that no single kind of control can
        // write straight to the mission.
        control<QLineEdit>(d, "Msg")->setText("Bye");
        control<QRadioButton>(d, "OrButton")->setChecked(true);
        control<QLineEdit>(d, "Delay")->setText("60");
        pick(control<QComboBox>(d, "Depend1"), 0);
        control<QPushButton>(d, "HelpBtn")->click();
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(storeResult(e.mission, messagePlace(0), editMissionMessage(nullptr, e.mission, 0)));
    EXPECT_EQ(e.mission.Messages[0].bytes, before.bytes);
    EXPECT_EQ(e.ui.helpContexts, std::vector<int>{107});
    // The mission has one message, so index 1 names none and the result is nothing to store.
    EXPECT_FALSE(storeResult(e.mission, messagePlace(1), editMissionMessage(nullptr, e.mission, 1)));
}

TEST(MessageEditDialog, TriggersDelayAndAndOr)
{
    Editing e;
    MissionMessage& m = e.add("Go");
    // Any switch to OR would be redundant here: a message's 2 already shows as OR, whereas the
    // goals dialog shows it as AND.
    m.setTriggersOr(2);
    m.setTrigger2([] { TriggerRecord t; t.bytes = {2, 1, 9, 0}; return t; }());   // flight group 9 of 2
    e.ui.onDialog = [](QDialog& d) {
        EXPECT_TRUE(control<QRadioButton>(d, "OrButton")->isChecked());
        // The mission has two flight groups, so 9 gets an added entry of its own and can be stored
        // again unchanged.
        EXPECT_EQ(control<QComboBox>(d, "Param2")->currentText(), "Unknown (9)");
        // Changing the first type rebuilds only the first variable list.
        pick(control<QComboBox>(d, "Depend1"), 8);
        EXPECT_EQ(control<QComboBox>(d, "Param1")->currentText(), "Items 0");
        EXPECT_EQ(control<QComboBox>(d, "Param1")->count(), 256);
        EXPECT_EQ(control<QComboBox>(d, "Param2")->currentText(), "Unknown (9)");
        // The variable can be chosen only now that the list for type 8 is in place, with its 256
        // numbered items.
        pick(control<QComboBox>(d, "Param1"), 200);
        pick(control<QComboBox>(d, "Percent1"), 9);
        pick(control<QComboBox>(d, "Action1"), 23);
        control<QLineEdit>(d, "Delay")->setText("7");
        control<QLineEdit>(d, "ShortMsg")->setText("ABCDEFGHIJKLMNOP");
        return clickOk(d);
    };
    ASSERT_TRUE(storeResult(e.mission, messagePlace(0), editMissionMessage(nullptr, e.mission, 0)));
    const MissionMessage& out = e.mission.Messages[0];
    // The bytes run condition, type, variable, amount, which is the order Action1, Depend1,
    // Param1, Percent1 and not the order of the picks above.
    EXPECT_EQ(out.Trigger1().bytes, (std::array<std::uint8_t, 4>{23, 8, 200, 9}));
    // Editing the first trigger leaves the second alone, including the flight group number that
    // matches no group.
    EXPECT_EQ(out.Trigger2().bytes, (std::array<std::uint8_t, 4>{2, 1, 9, 0}));
    // The untouched 2 is written as 1, and the 7 typed as delay becomes one unit of 5.
    EXPECT_EQ(out.TriggersOr(), 1);
    EXPECT_EQ(out.Delay(), 1);
    EXPECT_EQ(out.ShortText(), "ABCDEFGHIJKLMNOP");
}
