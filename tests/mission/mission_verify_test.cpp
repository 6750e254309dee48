// SPDX-License-Identifier: MIT
// The mission verifier: each rule against a mission that breaks it and one that only just keeps it.
#include "mission/mission_verify.h"

#include "mission/mission.h"
#include "support/verify_fixtures.h"

#include <gtest/gtest.h>

using namespace vornak;

namespace {

// A mission that passes every rule: the playable mission with one message and one question.
MissionFile cleanMission()
{
    MissionFile m = testutil::playableMission();
    m.FlightGroups[0].setShipType(5);
    m.FlightGroups[0].setNumShips(2);
    // Without this message, and the question below, the verifier would add its notes about missing
    // messages and missing pre-mission questions, and no mission built on this one could come out
    // quiet.
    appendMessage(m, newMessage());
    m.PreOfficerQuestions[0].setText(joinQuestionText("Why?", "Because."), false);
    return m;
}

// Another group like the first, without the player, arriving a minute in.
void addGroup(MissionFile& m, int ships = 1, bool atStart = false)
{
    // Copies group 0 as it stands at the time of the call, so edits made to that group beforehand
    // are carried along.
    FlightGroupRecord fg = m.FlightGroups[0];
    fg.setName("Beta");
    // The copy must lose the player, because a second group with a player position is an error of
    // its own.
    fg.setPlayerPosition(0);
    fg.setNumShips(std::uint8_t(ships));
    // A group arriving after a minute is not counted among the craft at the start. That lets a
    // case add 47 groups without also setting off the warning for more than 28 craft.
    fg.setArrivalMinutes(atStart ? 0 : 1);
    appendFlightGroup(m, fg);
}

// With variable type 1 the variable is a flight group index counted from 0, while the findings
// count from 1: trigger(2, 1, 3) is reported as flight group 4.
TriggerRecord trigger(int condition, int variableType = 0, int variable = 0)
{
    TriggerRecord t;
    t.setCondition(std::uint8_t(condition));
    t.setVariableType(std::uint8_t(variableType));
    t.setVariable(std::uint8_t(variable));
    return t;
}

template <class Edit> void editGroup(MissionFile& m, int i, Edit edit) { edit(m.FlightGroups[std::size_t(i)]); }
template <class Edit> void editMessage(MissionFile& m, int i, Edit edit) { edit(m.Messages[std::size_t(i)]); }
// The edit works on a copy of the primary goal set, which has to be written back with setSet to
// have an effect on the mission.
template <class Edit> void editPrimaryGoals(MissionFile& m, Edit edit)
{
    GlobalGoalSet s = m.GlobalGoals.Set(0);
    edit(s);
    m.GlobalGoals.setSet(0, s);
}

// Changes the group's first order only, through a copy that is written back. The other targets of
// that order keep what they had. The target is an index from 0, so 9 is reported as flight group
// 10.
void setOrder(FlightGroupRecord& fg, int order, int target1Type = 0, int target1 = 0)
{
    FlightGroupOrder o = fg.Orders(0);
    o.setOrder(std::uint8_t(order));
    o.setTargetType(1, std::uint8_t(target1Type));
    o.setTarget(1, std::uint8_t(target1));
    fg.setOrders(0, o);
}

} // namespace

// Runs a table of cases, each with one edit that breaks a rule and one that stops just short of
// it. Behind the two edits come the severity, the kind of subject, its index and a piece of the
// expected text. The index counts from 0 but the text counts from 1, so an event with index 3
// appears as event 4 in a finding.
TEST(MissionVerify, EachRuleFiresWhenBrokenAndStaysQuietJustInsideIt)
{
    using Case = testutil::VerifyCase<MissionFile>;
    // The clean mission has one group already, so 48 more make 49 and break the rule, while 47
    // more make the 48 that are still accepted. The inner lambda captures extra by value because
    // it runs after the outer call has returned.
    const auto groups = [](int extra) { return [extra](MissionFile& m) { for (int i = 0; i < extra; ++i) addGroup(m); }; };
    // Counts on top of the one message in the clean mission: 16 more make 17, and 15 more make the
    // 16 that are allowed.
    const auto messages = [](int extra) {
        return [extra](MissionFile& m) { for (int i = 0; i < extra; ++i) appendMessage(m, newMessage()); };
    };
    // Puts 8 + 7 + 7 + last craft in flight at the start: 29 when last is 7, and 28 when it is 6.
    // They are spread over four groups because a single group of ten or more would draw the
    // warning about its own size.
    const auto startCraft = [](int last) {
        return [last](MissionFile& m) {
            m.FlightGroups[0].setNumShips(8);
            addGroup(m, 7, true);
            addGroup(m, 7, true);
            addGroup(m, last, true);
        };
    };
    const auto ships = [](int n) { return [n](MissionFile& m) { m.FlightGroups[0].setNumShips(std::uint8_t(n)); }; };
    // For rules that the clean mission itself already keeps, so the quiet side needs no edit.
    const auto none = [](MissionFile&) {};
    const auto text = [](int length) { return std::string(std::size_t(length), 'x'); };
    // A reference counts only while it is in use: mothership 5 is ignored without its "by
    // mothership" flag, and a trigger's target is ignored when its condition is kConditionNone.
    // Two triggers joined by AND fail if one of them is "none", while OR lets the other one
    // decide. The goal target case sets the second trigger to condition 0, since leaving "none"
    // there would add the "never be met" warning. Any pre-mission list satisfies the question
    // rule, as the swap into PreSecretQuestions shows.
    const Case cases[] = {
        {"49 flight groups", groups(48), groups(47), Severity::Error, Subject::Mission, 0, "49 flight groups"},
        {"17 messages", messages(16), messages(15), Severity::Error, Subject::Mission, 0, "17 in-flight messages"},
        {"29 craft at the start", startCraft(7), startCraft(6), Severity::Warning, Subject::Mission, 0, "29 craft"},
        {"10 craft in a group", ships(10), ships(9), Severity::Warning, Subject::FlightGroup, 0, "holds 10 craft"},
        {"no player", [](MissionFile& m) { m.FlightGroups[0].setPlayerPosition(0); }, none, Severity::Error,
         Subject::Mission, 0, "No flight group carries the player"},
        {"two players",
         [](MissionFile& m) { addGroup(m); m.FlightGroups[1].setPlayerPosition(1); },
         [](MissionFile& m) { addGroup(m); }, Severity::Error, Subject::FlightGroup, 1, "as flight group 1 \"Alpha\""},
        {"arrival mothership",
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { fg.setArrivalMothership(5); fg.setArrivalByMothership(1); }); },
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { fg.setArrivalMothership(5); }); },   // from hyperspace
         Severity::Error, Subject::FlightGroup, 0, "arrival mothership names flight group 6, which does not exist"},
        {"departure mothership",
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { fg.setDepartureMothership(1); fg.setDepartureByMothership(1); }); },
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { fg.setDepartureByMothership(1); }); },   // itself
         Severity::Error, Subject::FlightGroup, 0, "departure mothership names flight group 2"},
        {"arrival trigger target",
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { fg.setArrival2(trigger(2, 1, 3)); }); },
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { fg.setArrival2(trigger(2, 1, 0)); }); },
         Severity::Error, Subject::FlightGroup, 0, "second arrival trigger names flight group 4"},
        {"departure trigger target",
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { fg.setDeparture(trigger(2, 1, 9)); }); },
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { fg.setDeparture(trigger(kConditionNone, 1, 9)); }); },
         Severity::Error, Subject::FlightGroup, 0, "departure trigger names flight group 10"},
        {"message trigger target",
         [](MissionFile& m) { editMessage(m, 0, [](MissionMessage& msg) { msg.setTrigger1(trigger(2, 1, 1)); }); },
         [](MissionFile& m) { editMessage(m, 0, [](MissionMessage& msg) { msg.setTrigger1(trigger(2, 1, 0)); }); },
         Severity::Error, Subject::Message, 0, "first trigger names flight group 2"},
        {"goal trigger target",
         [](MissionFile& m) { editPrimaryGoals(m, [](GlobalGoalSet& s) { s.setTrigger1(trigger(2, 1, 7)); s.setTrigger2(trigger(0)); }); },
         [](MissionFile& m) { editPrimaryGoals(m, [](GlobalGoalSet& s) { s.setTrigger1(trigger(2, 1, 0)); s.setTrigger2(trigger(0)); }); },
         Severity::Error, Subject::GlobalGoal, 0, "first trigger names flight group 8"},
        {"order target",
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { setOrder(fg, 7, 1, 9); }); },
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { setOrder(fg, 7, 1, 0); }); },
         Severity::Error, Subject::FlightGroup, 0, "Target 1 of its order 1 names flight group 10"},
        {"briefing tag box",
         [](MissionFile& m) { EXPECT_TRUE(insertBriefingEvent(m.BriefingEvents, {24, 9, 3}).ok()); },
         [](MissionFile& m) { EXPECT_TRUE(insertBriefingEvent(m.BriefingEvents, {24, 9, 0}).ok()); },
         Severity::Error, Subject::BriefingEvent, 3, "tag box names flight group 4"},
        {"arrival AND none",
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { fg.setArrival2(trigger(kConditionNone)); }); },
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { fg.setArrival2(trigger(kConditionNone)); fg.setArrivalOr(1); }); },
         Severity::Warning, Subject::FlightGroup, 0, "it never arrives"},
        {"message AND none",
         [](MissionFile& m) { editMessage(m, 0, [](MissionMessage& msg) { msg.setTrigger2(trigger(kConditionNone)); }); },
         [](MissionFile& m) { editMessage(m, 0, [](MissionMessage& msg) { msg.setTrigger2(trigger(2)); }); },
         Severity::Warning, Subject::Message, 0, "the message is never shown"},
        {"goal AND none",
         [](MissionFile& m) { editPrimaryGoals(m, [](GlobalGoalSet& s) { s.setTrigger1(trigger(2)); }); },
         none,   // both "none": the mission has no goals of this kind
         Severity::Warning, Subject::GlobalGoal, 0, "the goals can never be met"},
        {"message OR always",
         [](MissionFile& m) { editMessage(m, 0, [](MissionMessage& msg) { msg.setTrigger2(trigger(2)); msg.setTriggersOr(1); }); },
         [](MissionFile& m) { editMessage(m, 0, [](MissionMessage& msg) { msg.setTrigger2(trigger(2)); }); },
         Severity::Warning, Subject::Message, 0, "the message is shown at once"},
        {"no orders",
         [](MissionFile& m) { addGroup(m); editGroup(m, 1, [](FlightGroupRecord& fg) { setOrder(fg, 0); }); },
         [](MissionFile& m) { addGroup(m); editGroup(m, 1, [](FlightGroupRecord& fg) { setOrder(fg, 0); fg.setShipType(26); }); },
         Severity::Note, Subject::FlightGroup, 1, "no orders"},
        {"no orders for the player's group", [](MissionFile& m) { addGroup(m); editGroup(m, 1, [](FlightGroupRecord& fg) { setOrder(fg, 0); }); },
         [](MissionFile& m) { editGroup(m, 0, [](FlightGroupRecord& fg) { setOrder(fg, 0); }); },
         Severity::Note, Subject::FlightGroup, 1, "no orders"},
        {"default briefing", [](MissionFile& m) { resetBriefing(m.Briefing, m.BriefingEvents); }, none, Severity::Warning,
         Subject::Mission, 0, "default"},
        {"caption of an empty string", [](MissionFile& m) { m.Strings[0].setText(""); }, none, Severity::Warning,
         Subject::BriefingEvent, 2, "string 1, which is empty"},
        {"caption of no string",
         [](MissionFile& m) { EXPECT_TRUE(insertBriefingEvent(m.BriefingEvents, {24, BriefingEventType::TitleText, 40}).ok()); },
         [](MissionFile& m) { EXPECT_TRUE(insertBriefingEvent(m.BriefingEvents, {24, BriefingEventType::TitleText, 0}).ok()); },
         Severity::Warning, Subject::BriefingEvent, 3, "string 41, which does not exist"},
        {"text tag of an empty tag",
         [](MissionFile& m) { EXPECT_TRUE(insertBriefingEvent(m.BriefingEvents, {24, BriefingEventType::TextTag1, 2}).ok()); },
         [](MissionFile& m) {
             // The same event as on the breaking side, so that the tag's text is the only
             // difference between the two.
             EXPECT_TRUE(insertBriefingEvent(m.BriefingEvents, {24, BriefingEventType::TextTag1, 2}).ok());
             // The event refers to the tag by its index from 0, so index 2 is the one reported as
             // "tag 3". Once it has a text, the event is quiet.
             m.Tags[2].setText("Convoy");
         },
         Severity::Warning, Subject::BriefingEvent, 3, "tag 3, which is empty"},
        {"tag of 40 characters", [&](MissionFile& m) { m.Tags[1].setText(text(40)); },
         [&](MissionFile& m) { m.Tags[1].setText(text(39)); }, Severity::Warning, Subject::Tag, 1, "40 characters"},
        {"string of 161 bytes", [&](MissionFile& m) { m.Strings[3].setText(text(161)); },
         [&](MissionFile& m) { m.Strings[3].setText(text(160)); }, Severity::Warning, Subject::String, 3, "161 bytes"},
        {"question of 1025 bytes", [&](MissionFile& m) { m.PostSecretQuestions[2].setText(text(1025), true); },
         [&](MissionFile& m) { m.PostSecretQuestions[2].setText(text(1024), true); }, Severity::Warning, Subject::Question,
         17, "1025 bytes"},
        {"no pre-mission questions", [](MissionFile& m) { m.PreOfficerQuestions[0] = {}; },
         [](MissionFile& m) { std::swap(m.PreOfficerQuestions[0], m.PreSecretQuestions[4]); }, Severity::Note,
         Subject::Mission, 0, "no pre-mission questions"},
        {"no messages", [](MissionFile& m) { deleteMessage(m, 0); }, none, Severity::Note, Subject::Mission, 0,
         "no in-flight messages"},
    };
    for (const auto& c : cases) {
        // Each side starts from a fresh clean mission, so that no edit carries over into the next
        // check.
        MissionFile broken = cleanMission();
        c.breaks(broken);
        const auto found = verifyMissionFile(broken);
        // Other findings may stand beside the expected one here, since breaking one rule can upset
        // another. The failure text lists what was found.
        EXPECT_TRUE(testutil::hasFinding(found, c)) << c.what << ":" << testutil::describeFindings(found);

        MissionFile kept = cleanMission();
        c.keeps(kept);
        const auto quiet = verifyMissionFile(kept);
        // The quiet side is stricter: it must give no findings at all, not merely lack the one
        // under test. An edit that keeps its own rule but trips another would fail here.
        EXPECT_TRUE(quiet.empty()) << c.what << ":" << testutil::describeFindings(quiet);
    }
}

// Plants a note, a warning and two errors, in that order, and expects them back with the errors
// first, then the warning, then the note. Of the two errors, the one about the mission as a whole
// comes before the one about a briefing event.
TEST(MissionVerify, ErrorsComeFirstAndNameWhatTheyConcern)
{
    MissionFile m = cleanMission();
    addGroup(m);
    // With an empty name the group is described by its number alone, as "flight group 2". A named
    // group has its name in quotes behind the number, as in the two players case.
    m.FlightGroups[1].setName("");
    // This has to be the added group, because the group carrying the player gets no note for
    // lacking orders.
    setOrder(m.FlightGroups[1], 0);                                    // note
    // 45 characters, well over the 39 that a tag may have without a warning.
    m.Tags[0].setText(std::string(45, 'y'));                           // warning
    // Index 7 means flight group 8, and the mission has only two groups.
    EXPECT_TRUE(insertBriefingEvent(m.BriefingEvents, {30, 9, 7}).ok());   // error
    // Leaves no group with a player, which is reported against the mission and not against this
    // group.
    m.FlightGroups[0].setPlayerPosition(0);                            // error
    const auto found = verifyMissionFile(m);
    // Stops the test on a wrong count, because the checks below index the findings up to 3.
    ASSERT_EQ(found.size(), 4u) << testutil::describeFindings(found);
    EXPECT_EQ(found[0].where, "mission");
    // The event was inserted behind three others, so it is number 4. Its place in the list, its
    // raw time and the time in seconds are all given.
    EXPECT_EQ(found[1].where, "briefing event 4 at time 30 (2 seconds)");
    EXPECT_EQ(found[2].where, "tag 1");
    EXPECT_EQ(found[3].where, "flight group 2");
    // The advice is compared whole: it says what is wrong, how many groups there are, and what can
    // be done about it.
    EXPECT_EQ(found[1].advice, "Its tag box names flight group 8, which does not exist: the mission has 2."
                               "  Tag an existing flight group, or remove the event.");
}

TEST(MissionVerify, InertObjectsAreTheCraftThatFlyNoOrders)
{
    struct Case { int type; bool inert; };
    // Inert types are mixed in with the others (59 is inert and 60 is not, 80 is not and 83 is),
    // so no single limit could tell them apart. Type 26 is also the one that silences the "no
    // orders" note in the table of cases above. A negative type is not inert.
    const Case cases[] = {{26, true}, {59, true}, {75, true}, {83, true}, {70, true}, {86, true}, {87, true},
                          {5, false}, {60, false}, {67, false}, {80, false}, {91, false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(isInertObject(c.type), c.inert) << "craft type " << c.type;
}
