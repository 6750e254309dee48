// SPDX-License-Identifier: MIT
#pragma once
// What the verifiers of missions and battles report: findings a designer can act on, each with a
// severity, the thing it concerns and a sentence saying what to change.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

enum class Severity { Error, Warning, Note };

inline std::string_view severityName(Severity s)
{
    switch (s) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
    }
    return "note";
}

// The kind of thing a finding concerns; `index` says which one (0-based; for a question, group
// times 5 plus its place in the group, the groups in file order).
enum class Subject {
    Mission,
    FlightGroup,
    Message,
    GlobalGoal,      // 0 primary, 1 secondary, 2 bonus
    BriefingEvent,   // the event's place in the event table
    Tag,
    String,
    Question,
    BattleMission,   // the mission's place in the battle's list
    BattlePicture,
    GalaxySquare,
};

inline std::string_view subjectName(Subject s)
{
    switch (s) {
    case Subject::Mission: return "mission";
    case Subject::FlightGroup: return "flight group";
    case Subject::Message: return "message";
    case Subject::GlobalGoal: return "global goal";
    case Subject::BriefingEvent: return "briefing event";
    case Subject::Tag: return "tag";
    case Subject::String: return "string";
    case Subject::Question: return "question";
    case Subject::BattleMission: return "battle mission";
    case Subject::BattlePicture: return "picture";
    case Subject::GalaxySquare: return "galaxy square";
    }
    return "mission";
}

struct Finding {
    Severity severity = Severity::Note;
    Subject subject = Subject::Mission;
    int index = 0;
    std::string where;    // the thing as a designer finds it: `flight group 3 "Alpha"`, `tag 5`
    std::string advice;   // what is wrong and what to change, in whole sentences
    bool operator==(const Finding&) const = default;
};

// Errors first, then warnings, then notes; each kind keeps its order.
inline void sortFindings(std::vector<Finding>& findings)
{
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return int(a.severity) < int(b.severity); });
}

} // namespace vornak
