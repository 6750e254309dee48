// SPDX-License-Identifier: MIT
#include "briefing/briefing_questions_values.h"

#include "mission/mission.h"

#include <algorithm>

namespace vornak {

namespace {

// Converts questions between their stored form and editable fields, and carries one round of
// editing over all four groups. showQuestion splits an entry and storeQuestion joins it again,
// first checking against a fresh split whether anything was edited. The session works on its own
// copy and stores the current entry before it shows another. groupsOf and questionsOf list the
// groups in the same order, which lets one category number index both.
std::array<std::array<BriefingQuestion, kQuestionsPerCategory>*, kQuestionCategories> groupsOf(MissionFile& m)
{
    return {&m.PreOfficerQuestions, &m.PreSecretQuestions, &m.PostOfficerQuestions, &m.PostSecretQuestions};
}

std::string replaced(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Inserted text is not scanned again, so turning "\n" into "\r\n" does not expand its own
        // result. The text searched for must not be empty, or i would stand still.
        if (text.substr(i, from.size()) == from) {
            out += to;
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace

std::array<std::string, kQuestionCategories> questionCategoryNames()
{
    return {"Pre-Mission Officer Questions", "Pre-Mission Secret Order Questions", "Post-Mission Officer Questions",
            "Post-Mission Secret Order Questions"};
}

std::vector<std::string> firstConditionNames()
{
    return {"None",   "Item 1", "Item 2", "Item 3",  "successful", "failed",
            "Item 6", "Item 7", "Item 8 ", "Item 9", "Item 10"};
}

std::vector<std::string> secondConditionNames()
{
    std::vector<std::string> names{"None", "Primary Goals", "Secondary Goals"};
    for (int i = 3; i <= 10; ++i)
        names.push_back("Item " + std::to_string(i));
    return names;
}

QuestionGroups questionsOf(const MissionFile& m)
{
    return {m.PreOfficerQuestions, m.PreSecretQuestions, m.PostOfficerQuestions, m.PostSecretQuestions};
}

bool applyQuestions(MissionFile& m, const QuestionGroups& questions)
{
    // Equal groups are left unwritten, so the result tells a real change from a plain OK.
    if (questionsOf(m) == questions)
        return false;
    const auto groups = groupsOf(m);
    for (std::size_t c = 0; c < groups.size(); ++c)
        *groups[c] = questions[c];
    return true;
}

MissionPlace<QuestionGroups> questionsPlace()
{
    return {[](const MissionFile& m) -> std::optional<QuestionGroups> { return questionsOf(m); },
            [](MissionFile& m, const QuestionGroups& q) { applyQuestions(m, q); }};
}

QuestionFields showQuestion(const BriefingQuestion& entry)
{
    const QuestionText split = splitQuestionText(entry.Text());
    return {split.question, replaced(split.answer, "\r\n", "\n"), entry.Cond1, entry.Cond2};
}

int questionDisplayLength(const QuestionFields& f)
{
    const auto breaks = std::count(f.answer.begin(), f.answer.end(), '\n');
    // The 2 is the line break after the question, and each break in the answer counts once more.
    // "Who?" with the answer "A\nB" gives 4 + 2 + 3 + 1 = 10.
    return int(f.question.size() + 2 + f.answer.size() + std::size_t(breaks));
}

int questionRoom(const QuestionFields& shown)
{
    // A stored entry of 300 characters gets room for 300, a short one the usual 255.
    return std::max(kQuestionTextLimit, questionDisplayLength(shown));
}

BriefingQuestion storeQuestion(const BriefingQuestion& entry, int category, const QuestionFields& fields)
{
    // Splitting and joining need not give the same bytes back, so an unedited entry skips both.
    if (fields == showQuestion(entry))
        return entry;
    BriefingQuestion stored;
    // The conditions go too: an entry without any text comes back in its default state, whatever
    // cond1 and cond2 hold.
    if (fields.question.empty() && fields.answer.empty())
        return stored;   // absent
    const bool post = hasConditions(category);
    stored.setText(joinQuestionText(fields.question, replaced(fields.answer, "\n", "\r\n")), post);
    // In categories 0 and 1 the condition fields are ignored and the defaults stay. In the others
    // only the low 8 bits are kept.
    if (post) {
        stored.Cond1 = std::uint8_t(fields.cond1);
        stored.Cond2 = std::uint8_t(fields.cond2);
    }
    return stored;
}

QuestionSession::QuestionSession(const QuestionGroups& groups) : groups_(groups)
{
    fields_ = showQuestion(current());
    room_ = questionRoom(fields_);
}

void QuestionSession::store()
{
    current() = storeQuestion(current(), category_, fields_);
}

void QuestionSession::select(int category, int number)
{
    // This must run before the indexes change, since current() follows them; otherwise the edit
    // would land in the newly chosen entry.
    store();
    category_ = category;
    number_ = number;
    fields_ = showQuestion(current());
    room_ = questionRoom(fields_);
}

QuestionGroups QuestionSession::result() const
{
    // Storing into a copy keeps this method const and leaves the session's own groups as they
    // were, so editing can go on.
    QuestionSession copy = *this;
    copy.store();
    return copy.groups_;
}

} // namespace vornak
