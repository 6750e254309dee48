// SPDX-License-Identifier: MIT
#pragma once
// Shared by the tests of the mission and battle verifiers, their window and their command: a
// mission that plays, the table row of a rule, and how a finding is looked for.
#include "base/verify_findings.h"
#include "mission/mission.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testutil {

// A mission in which the verifier finds nothing but notes (no messages, no questions): the
// player's group "Alpha" with an order, and a caption of string 1 at time 12 (briefing event 2).
inline vornak::MissionFile playableMission()
{
    using namespace vornak;
    MissionFile m;
    makeNewMission(m);
    FlightGroupRecord fg = newFlightGroup();
    fg.setName("Alpha");
    fg.setPlayerPosition(1);
    FlightGroupOrder attack = fg.Orders(0);
    attack.setOrder(7);
    fg.setOrders(0, attack);
    appendFlightGroup(m, fg);
    m.Strings[0].setText("Destroy the convoy.");
    (void)insertBriefingEvent(m.BriefingEvents, {12, BriefingEventType::CaptionText, 0});   // the default briefing has room
    return m;
}

// One rule: an edit that breaks it, one that keeps just inside it, and the finding expected.
template <class Fixture> struct VerifyCase {
    const char* what;
    std::function<void(Fixture&)> breaks;
    std::function<void(Fixture&)> keeps;
    vornak::Severity severity;
    vornak::Subject subject;
    int index;
    const char* says;   // part of the advice
};

template <class Fixture>
bool hasFinding(const std::vector<vornak::Finding>& findings, const VerifyCase<Fixture>& c)
{
    return std::any_of(findings.begin(), findings.end(), [&](const vornak::Finding& f) {
        return f.severity == c.severity && f.subject == c.subject && f.index == c.index
            && f.advice.find(c.says) != std::string::npos;
    });
}

inline std::string describeFindings(const std::vector<vornak::Finding>& findings)
{
    std::string s;
    for (const auto& f : findings)
        s += "\n  " + std::string(vornak::severityName(f.severity)) + ": " + f.where + ": " + f.advice;
    return s.empty() ? " nothing" : s;
}

} // namespace testutil
