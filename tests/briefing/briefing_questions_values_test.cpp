// SPDX-License-Identifier: MIT
// The briefing questions without their dialog: showing an entry split into question and answer,
// storing it joined again, the conditions of the post-mission entries, and the dialog's copy.
#include "briefing/briefing_questions_values.h"

#include "mission/mission.h"

#include <gtest/gtest.h>

using namespace vornak;

namespace {

BriefingQuestion question(const std::string& bytes, bool post, int cond1 = 0, int cond2 = 0)
{
    BriefingQuestion q;
    q.setText(bytes, post);
    q.Cond1 = std::uint8_t(cond1);
    q.Cond2 = std::uint8_t(cond2);
    return q;
}

MissionFile newMission()
{
    MissionFile m;
    makeNewMission(m);
    return m;
}

} // namespace

namespace vornak {
void PrintTo(const QuestionFields& f, std::ostream* os)
{
    *os << '"' << f.question << "\" / \"" << f.answer << "\" " << f.cond1 << "/" << f.cond2;
}
} // namespace vornak

TEST(BriefingQuestions, EntriesShowSplitAndStoreJoined)
{
    const struct {
        const char* name;
        std::string stored;   // as the file holds it
        QuestionFields shown;
    } cases[] = {
        {"question and answer", "Who?\nVader.", {"Who?", "Vader.", 0, 0}},
        {"highlights in the answer", "Why?\nFly \2fast\1.\nNow.", {"Why?", "Fly [fast].\nNow.", 0, 0}},
        {"four and two lines of one", "Ques\nA\nB", {"Ques", "A\nB", 0, 0}},
        {"empty answer", "What?\n", {"What?", "", 0, 0}},
    };
    for (const auto& c : cases) {
        const BriefingQuestion stored = question(c.stored, false);
        EXPECT_EQ(showQuestion(stored), c.shown) << c.name;
        // Typed afresh into an empty entry, the fields join to the stored bytes.
        const BriefingQuestion typed = storeQuestion(BriefingQuestion{}, 0, c.shown);
        EXPECT_EQ(typed.Bytes, c.stored) << c.name;
        EXPECT_EQ(typed.Length, c.stored.size()) << c.name;
    }
    // Brackets are bytes only in the answer: a "[" typed in the question line stays one.
    const BriefingQuestion q = storeQuestion({}, 1, {"[Why]?", "[x]", 0, 0});
    EXPECT_EQ(q.Bytes, std::string("[Why]?\n\2x\1"));
    EXPECT_EQ(showQuestion(q).question, "[Why]?");
}

TEST(BriefingQuestions, PostMissionEntriesCountTheirConditions)
{
    const std::string twenty = "Q\n" + std::string(18, 'a');
    BriefingQuestion q = storeQuestion({}, 2, {"Q", std::string(18, 'a'), 4, 1});
    EXPECT_EQ(q.Bytes, twenty);
    EXPECT_EQ(q.Length, 22);
    EXPECT_EQ(q.Cond1, 4);
    EXPECT_EQ(q.Cond2, 1);
    // An absent entry typed into gets its conditions as picked, "None" unless changed.
    q = storeQuestion({}, 3, {"Q", "", 0, 0});
    EXPECT_EQ(q.Length, 4);
    EXPECT_EQ(q.Cond1, 0);
    EXPECT_EQ(q.Cond2, 0);
}

// Entries left as they showed are stored back byte for byte, whatever they hold.
TEST(BriefingQuestions, UneditedEntriesKeepTheirBytes)
{
    const struct {
        const char* name;
        BriefingQuestion entry;
        int category;
    } cases[] = {
        {"absent", BriefingQuestion{}, 0},
        {"absent post-mission", BriefingQuestion{}, 2},
        {"no line feed", question("Just a line", false), 1},
        {"unknown conditions", question("Q?\nA.", true, 12, 200), 3},
        {"longer than 255", question("Q?\n" + std::string(400, 'x'), true, 4, 2), 2},
        {"zero padding", BriefingQuestion{6, 0, 0, std::string("Q\nA\0\0\0", 6)}, 0},
    };
    for (const auto& c : cases) {
        const QuestionFields shown = showQuestion(c.entry);
        EXPECT_EQ(storeQuestion(c.entry, c.category, shown), c.entry) << c.name;
    }
    // A long entry shows whole and, edited, keeps its end.
    const BriefingQuestion longOne = question("Q?\n" + std::string(400, 'x'), true, 4, 2);
    QuestionFields f = showQuestion(longOne);
    EXPECT_EQ(f.answer.size(), 400u);
    f.question = "R?";
    EXPECT_EQ(storeQuestion(longOne, 2, f), question("R?\n" + std::string(400, 'x'), true, 4, 2));
    // Picking a named condition replaces an unknown one.
    f = showQuestion(cases[3].entry);
    f.cond1 = 5;
    EXPECT_EQ(storeQuestion(cases[3].entry, 3, f), question("Q?\nA.", true, 5, 200));
}

TEST(BriefingQuestions, EmptiedEntryBecomesAbsent)
{
    const BriefingQuestion q = question("Q?\nA.", true, 4, 1);
    EXPECT_EQ(storeQuestion(q, 2, {"", "", 4, 1}), BriefingQuestion{});
}

TEST(BriefingQuestions, SessionKeepsTypedEntriesWhileMoving)
{
    MissionFile m = newMission();
    m.PreOfficerQuestions[0] = question("Loaded?\nYes.", false);
    QuestionSession s(questionsOf(m));
    EXPECT_EQ(s.category(), 0);
    EXPECT_EQ(s.number(), 0);
    EXPECT_EQ(s.fields().question, "Loaded?");

    s.edit({"Typed?", "No.", 0, 0});
    s.select(0, 1);
    EXPECT_EQ(s.fields(), QuestionFields{});
    s.select(0, 0);
    EXPECT_EQ(s.fields().question, "Typed?");   // as typed, not as loaded

    s.select(2, 4);
    s.edit({"After?", "Won.", 4, 1});
    const QuestionGroups result = s.result();   // the entry showing is stored too
    EXPECT_EQ(result[0][0], question("Typed?\nNo.", false));
    EXPECT_EQ(result[2][4], question("After?\nWon.", true, 4, 1));
    EXPECT_EQ(result[1], m.PreSecretQuestions);

    EXPECT_TRUE(applyQuestions(m, result));
    EXPECT_EQ(m.PostOfficerQuestions[4], result[2][4]);
}

// Opening on a new mission and pressing OK leaves every question absent.
TEST(BriefingQuestions, OkWithoutEditsChangesNothing)
{
    MissionFile m = newMission();
    const MissionFile before = m;
    QuestionSession s(questionsOf(m));
    s.select(2, 0);
    s.select(3, 4);
    EXPECT_FALSE(applyQuestions(m, s.result()));
    EXPECT_EQ(m, before);
}
