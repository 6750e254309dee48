// SPDX-License-Identifier: MIT
#pragma once
// "Briefing Questions": the dialog's copy of the four question groups, the entry it shows, and the
// steps between a stored question and its fields.
//
// An entry is shown split into its question line and answer (brackets for the highlight bytes,
// line feeds as line breaks) however long it is. An entry whose fields still hold what they showed
// is stored back byte for byte; an edited one is joined again. An edited entry whose question and
// answer are both empty becomes an absent question.
#include "mission/briefing.h"
#include "mission/dialog_result.h"

#include <array>
#include <string>
#include <vector>

namespace vornak {

struct MissionFile;

inline constexpr int kQuestionCategories = 4;
inline constexpr int kQuestionsPerCategory = 5;
using QuestionGroups = std::array<std::array<BriefingQuestion, kQuestionsPerCategory>, kQuestionCategories>;

// Categories 0..3 in list order: the pre-mission officer and secret order questions, then the
// post-mission ones, which carry Cond1 and Cond2.
std::array<std::string, kQuestionCategories> questionCategoryNames();
std::vector<std::string> firstConditionNames();   // "None", "Item 1", "Item 2", "Item 3", "successful", ...
std::vector<std::string> secondConditionNames();   // "None", "Primary Goals", "Secondary Goals", "Item 3", ...
inline bool hasConditions(int category) { return category >= 2; }

QuestionGroups questionsOf(const MissionFile& mission);
// OK: the copy replaces the mission's questions. Returns whether a byte changed.
bool applyQuestions(MissionFile& mission, const QuestionGroups& questions);
// Where the questions dialog puts its four sets.
MissionPlace<QuestionGroups> questionsPlace();

// What the dialog's fields show of one entry. Line breaks are "\n".
struct QuestionFields {
    std::string question;
    std::string answer;
    int cond1 = 0;
    int cond2 = 0;
    bool operator==(const QuestionFields&) const = default;
};
QuestionFields showQuestion(const BriefingQuestion& entry);

// The fields hold at most 255 characters of display text: the question line, its line break and
// the answer, each line break counting two. An entry stored longer shows whole; its room is its
// own length, so it is never cut by being shown, but it cannot grow.
inline constexpr int kQuestionTextLimit = 255;
int questionDisplayLength(const QuestionFields& fields);
int questionRoom(const QuestionFields& shown);
// The entry after storing `fields` into it. Unchanged fields give back `entry` itself.
BriefingQuestion storeQuestion(const BriefingQuestion& entry, int category, const QuestionFields& fields);

// (TQuestionSession) The dialog's working state: its copy of the groups and the entry it shows.
class QuestionSession {
public:
    explicit QuestionSession(const QuestionGroups& groups);

    int category() const { return category_; }
    int number() const { return number_; }
    // The current entry as the fields show it.
    const QuestionFields& fields() const { return fields_; }
    // The display text the current entry's fields may hold (questionRoom of what they showed).
    int room() const { return room_; }
    // The user's edit of the current entry's fields.
    void edit(const QuestionFields& fields) { fields_ = fields; }
    // Stores the current entry, then shows (category, number) and makes it current.
    void select(int category, int number);
    // The copy, the current entry stored.
    QuestionGroups result() const;

private:
    BriefingQuestion& current() { return groups_[std::size_t(category_)][std::size_t(number_)]; }
    void store();

    QuestionGroups groups_;
    int category_ = 0;
    int number_ = 0;
    QuestionFields fields_;
    int room_ = kQuestionTextLimit;
};

} // namespace vornak
