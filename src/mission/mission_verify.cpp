// SPDX-License-Identifier: MIT
#include "mission/mission_verify.h"

#include "mission/mission.h"
#include "mission/vocabulary.h"
#include "mission/mission_check.h"

namespace vornak {

namespace {

constexpr std::uint8_t kConditionAlways = 0;
constexpr std::uint8_t kVariableFlightGroup = 1;
// Indexed by the number of the global goal set, so the order must stay that of GlobalGoals.Set().
constexpr const char* kGoalSetNames[3] = {"primary goals", "secondary goals", "bonus goals"};
// Paired by position with the question groups listed in checkTexts(); reordering one without the
// other would put findings under the wrong name.
constexpr const char* kQuestionGroupNames[4] = {"pre-mission officer question", "pre-mission secret order question",
                                                "post-mission officer question", "post-mission secret order question"};

std::string n(long long v) { return std::to_string(v); }

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Collects findings about one mission, which it reads through a reference and does not change.
// run() calls the checks one after the other, each check appends to out_ through add(), and the
// list is sorted at the end. The mission must outlive the object, and an object serves for one run
// because the list is moved out.
class Verifier {
public:
    explicit Verifier(const MissionFile& m) : m_(m) {}

    std::vector<Finding> run(bool withCheckRules)
    {
        checkGameLimits();
        if (withCheckRules)
            checkMissionCheckRules();
        for (int i = 0; i < m_.NumFGs(); ++i)
            checkFlightGroup(i);
        for (int i = 0; i < m_.NumMessages(); ++i)
            checkMessage(i);
        for (int g = 0; g < 3; ++g)
            checkGoalSet(g);
        checkBriefing();
        checkTexts();
        checkAbsentParts();
        sortFindings(out_);
        // A member is not moved on return by itself; without std::move the whole list would be
        // copied. Afterwards out_ can no longer be relied on.
        return std::move(out_);
    }

private:
    // `index` is the record's number counted from 0, while the texts in `where` and `advice` count
    // from 1. Findings about the mission as a whole pass 0.
    void add(Severity s, Subject subject, int index, std::string where, std::string advice)
    {
        out_.push_back({s, subject, index, std::move(where), std::move(advice)});
    }

    // Group 0 named Alpha gives: flight group 1 "Alpha". Without a name only the number appears,
    // with no empty quotes.
    std::string fgWhere(int i) const
    {
        const std::string name = m_.FlightGroups[std::size_t(i)].Name();
        return "flight group " + n(i + 1) + (name.empty() ? "" : " " + inQuotes(name));
    }

    std::string messageWhere(int i) const
    {
        std::string text = visibleMessageText(m_.Messages[std::size_t(i)]);
        // A text of 24 characters stays whole; one of 25 is cut to 21 plus three dots, so the
        // quoted part never exceeds 24.
        if (text.size() > 24)
            text = text.substr(0, 21) + "...";
        return "message " + n(i + 1) + (text.empty() ? "" : " " + inQuotes(text));
    }

    // The sentence for a flight group number that names no flight group, or "" when it names one.
    std::string missingGroup(int number) const
    {
        // `number` counts from 0: with 5 groups, 4 exists, and 5 gives "names flight group 6,
        // which does not exist: the mission has 5." The text has no subject, so callers put one in
        // front and add their advice behind. Only the upper bound is tested, so the number must
        // not be negative.
        if (number < m_.NumFGs())
            return {};
        const std::string has = m_.NumFGs() == 0 ? "the mission has no flight groups"
                                                  : "the mission has " + n(m_.NumFGs());
        return "names flight group " + n(number + 1) + ", which does not exist: " + has + ".";
    }

    void checkGameLimits()
    {
        // A mission exactly at the limit passes. The difference shown is the smallest number of
        // groups whose removal clears the error.
        if (m_.NumFGs() > kGameMaxFlightGroups)
            add(Severity::Error, Subject::Mission, 0, "mission",
                "The mission has " + n(m_.NumFGs()) + " flight groups; the game handles at most "
                    + n(kGameMaxFlightGroups) + ".  Delete or merge " + n(m_.NumFGs() - kGameMaxFlightGroups)
                    + " of them.");
        if (m_.NumMessages() > kGameMaxMessages)
            add(Severity::Error, Subject::Mission, 0, "mission",
                "The mission has " + n(m_.NumMessages()) + " in-flight messages; the game handles at most "
                    + n(kGameMaxMessages) + ".  Delete " + n(m_.NumMessages() - kGameMaxMessages) + " of them.");
    }

    // The rules that run() applies only on request: craft present at the start, craft per group,
    // and the player's place.
    void checkMissionCheckRules()
    {
        if (const int atStart = craftPresentAtStart(m_); atStart > kMaxCraftAtStart)
            add(Severity::Warning, Subject::Mission, 0, "mission",
                n(atStart) + " craft are in the arena at the start; the game holds " + n(kMaxCraftAtStart)
                    + " at once and leaves the last ones created out.  Delay the arrival of some flight groups or"
                      " make them smaller.");
        for (int i = 0; i < m_.NumFGs(); ++i)
            if (const int ships = m_.FlightGroups[std::size_t(i)].NumShips(); ships > kMaxNumberedShips)
                add(Severity::Warning, Subject::FlightGroup, i, fgWhere(i),
                    "It holds " + n(ships) + " craft; the CMD numbers only " + n(kMaxNumberedShips)
                        + " properly.  Split it into groups of " + n(kMaxNumberedShips) + " or fewer.");
        const std::vector<int> players = playerFlightGroups(m_);
        if (players.empty())
            add(Severity::Error, Subject::Mission, 0, "mission",
                "No flight group carries the player.  Give the player a place in one flight group (Player's"
                " Flight Group...).");
        // The first group found with the player serves as the reference, and every further one
        // gets its own error naming it: three such groups give two errors. With no group or one
        // the loop does not run.
        for (std::size_t k = 1; k < players.size(); ++k)
            add(Severity::Error, Subject::FlightGroup, players[k], fgWhere(players[k]),
                "It carries the player, as " + fgWhere(players[0])
                    + " does.  Keep the player in one flight group only.");
    }

    // A trigger naming a flight group that does not exist; one whose condition is "none" or
    // "always" never looks at its flight group.
    void checkTriggerTarget(const TriggerRecord& t, Subject subject, int index, const std::string& where,
                            const std::string& what)
    {
        // The variable is a flight group number only for this variable type. For other types it is
        // a craft type, category or IFF code, and comparing that with the group count would report
        // errors that do not exist.
        if (t.VariableType() != kVariableFlightGroup || t.Condition() == kConditionNone
            || t.Condition() == kConditionAlways)
            return;
        if (const std::string missing = missingGroup(t.Variable()); !missing.empty())
            add(Severity::Error, subject, index, where,
                what + " " + missing + "  Point it at an existing flight group.");
    }

    // Two triggers joined by AND or OR that cannot behave as triggers: AND with "none" is never
    // met, OR with "always" is met at once whatever the other trigger says. `never` and `always`
    // finish the sentence for the thing the pair decides.
    void checkTriggerPair(const TriggerRecord& a, const TriggerRecord& b, bool joinedByOr, Subject subject, int index,
                          const std::string& where, const std::string& what, const std::string& never,
                          const std::string& always)
    {
        const auto none = [](const TriggerRecord& t) { return t.Condition() == kConditionNone; };
        const auto isAlways = [](const TriggerRecord& t) { return t.Condition() == kConditionAlways; };
        // A real condition is neither "none" nor "always", so its outcome depends on the course of
        // the mission.
        const auto real = [&](const TriggerRecord& t) { return !none(t) && !isAlways(t); };
        // AND with "always" and OR with "none" are left alone, since the other trigger still
        // decides. OR is reported only when "always" meets a real condition: "always" with
        // "always", or with "none", overrides no other trigger and adds nothing. At most one
        // warning comes from a pair.
        if (!joinedByOr && (none(a) || none(b)))
            add(Severity::Warning, subject, index, where,
                what + " are joined by AND and at least one is \"none\", so " + never
                    + ".  Give that trigger a condition, or join the triggers by OR.");
        else if (joinedByOr && ((isAlways(a) && real(b)) || (isAlways(b) && real(a))))
            add(Severity::Warning, subject, index, where,
                what + " are joined by OR and one is \"always\", so " + always
                    + " and the other trigger never matters.  Join them by AND, or replace the \"always\".");
    }

    void checkFlightGroup(int i)
    {
        const FlightGroupRecord& fg = m_.FlightGroups[std::size_t(i)];
        const std::string where = fgWhere(i);
        // Collects the four mothership settings in one shape, so that a single loop can check them
        // all.
        struct Mothership { const char* what; std::uint8_t group; std::uint8_t used; };
        const Mothership motherships[] = {
            {"Its arrival mothership", fg.ArrivalMothership(), fg.ArrivalByMothership()},
            {"Its departure mothership", fg.DepartureMothership(), fg.DepartureByMothership()},
            {"Its alternate arrival mothership", fg.AltArrivalMothership(), fg.AltArrivalByMothership()},
            {"Its alternate departure mothership", fg.AltDepartureMothership(), fg.AltDepartureByMothership()},
        };
        // The `used` byte decides whether the group number counts. The number alone cannot tell,
        // because 0 is the first flight group, and a number left behind in a setting that is
        // switched off is no error.
        for (const auto& ship : motherships)
            if (ship.used != 0)
                if (const std::string missing = missingGroup(ship.group); !missing.empty())
                    add(Severity::Error, Subject::FlightGroup, i, where,
                        std::string(ship.what) + " " + missing
                            + "  Pick an existing mothership, or use hyperspace instead.");
        checkTriggerTarget(fg.Arrival1(), Subject::FlightGroup, i, where, "Its first arrival trigger");
        checkTriggerTarget(fg.Arrival2(), Subject::FlightGroup, i, where, "Its second arrival trigger");
        checkTriggerTarget(fg.Departure(), Subject::FlightGroup, i, where, "Its departure trigger");
        // Becomes true as soon as one of the orders is not 0, and is read after the loop for the
        // note about idle groups.
        bool hasOrder = false;
        for (int o = 0; o < FlightGroupRecord::kNumOrders; ++o) {
            const FlightGroupOrder order = fg.Orders(o);
            hasOrder = hasOrder || order.Order() != 0;
            // Targets are numbered from 1 by their accessors and orders from 0, so only the order
            // number gets 1 added in the text.
            for (int t = 1; t <= 4; ++t)
                if (order.TargetType(t) == kVariableFlightGroup)
                    if (const std::string missing = missingGroup(order.Target(t)); !missing.empty())
                        add(Severity::Error, Subject::FlightGroup, i, where,
                            "Target " + n(t) + " of its order " + n(o + 1) + " " + missing
                                + "  Point it at an existing flight group.");
        }
        // Only the value 1 joins the triggers by OR; every other value is treated as AND. The
        // departure has a single trigger and so needs no pair check.
        checkTriggerPair(fg.Arrival1(), fg.Arrival2(), fg.ArrivalOr() == 1, Subject::FlightGroup, i, where,
                         "Its arrival triggers", "it never arrives", "it arrives at once");
        // Two kinds of group need no order and get no note: one with the player in it, and objects
        // such as mines or containers that are not expected to act.
        if (!hasOrder && fg.PlayerPosition() == 0 && !isInertObject(fg.ShipType()))
            add(Severity::Note, Subject::FlightGroup, i, where,
                "It has no orders (all three are \"" + std::string(MissionVocabulary::OrderNames[0])
                    + "\"), so it sits where it arrives.  Give it an order, unless it is meant to wait there.");
    }

    // Applies the same target and pair rules as for arrival triggers; only the words for the
    // consequence differ.
    void checkMessage(int i)
    {
        const MissionMessage& msg = m_.Messages[std::size_t(i)];
        const std::string where = messageWhere(i);
        checkTriggerTarget(msg.Trigger1(), Subject::Message, i, where, "Its first trigger");
        checkTriggerTarget(msg.Trigger2(), Subject::Message, i, where, "Its second trigger");
        checkTriggerPair(msg.Trigger1(), msg.Trigger2(), msg.TriggersOr() == 1, Subject::Message, i, where,
                         "Its triggers", "the message is never shown", "the message is shown at once");
    }

    void checkGoalSet(int g)
    {
        const GlobalGoalSet set = m_.GlobalGoals.Set(g);
        const std::string where = kGoalSetNames[g];
        // These calls may come before the test for an unused set, because checkTriggerTarget()
        // ignores a trigger whose condition is "none". Without that test, an unused set joined by
        // AND would be warned about as goals that can never be met.
        checkTriggerTarget(set.Trigger1(), Subject::GlobalGoal, g, where, "The first trigger");
        checkTriggerTarget(set.Trigger2(), Subject::GlobalGoal, g, where, "The second trigger");
        // Both triggers "none" is how a mission says it has no goals of this kind.
        if (set.Trigger1().Condition() == kConditionNone && set.Trigger2().Condition() == kConditionNone)
            return;
        checkTriggerPair(set.Trigger1(), set.Trigger2(), set.TriggersOr() == 1, Subject::GlobalGoal, g, where,
                         "The triggers", "the goals can never be met", "the goals are met from the start");
    }

    void checkBriefing()
    {
        // The default events come from resetBriefing() and not from a list kept here, so the
        // comparison follows that function if it changes. The block is needed only as its other
        // output.
        BriefingBlock block;
        BriefingEvents defaults;
        resetBriefing(block, defaults);
        if (m_.BriefingEvents.Events == defaults.Events) {
            add(Severity::Warning, Subject::Mission, 0, "briefing",
                "The briefing is still the default one: an empty map without text.  Give it captions, map"
                " moves and flight group tags.");
            // One warning covers an untouched briefing; going through its default events would add
            // nothing the user wrote.
            return;
        }
        using namespace BriefingEventType;
        const auto& events = m_.BriefingEvents.Events;
        for (std::size_t k = 0; k < events.size(); ++k) {
            const BriefingEvent& e = events[k];
            const int i = int(k);
            // The time is given in the event's own units and in whole seconds, at 12 units per
            // second with the rest dropped: time 30 shows as 2 seconds.
            const std::string where = "briefing event " + n(i + 1) + " at time " + n(e.time()) + " ("
                + n(e.time() / 12) + " seconds)";
            // The conversion also keeps the index from going negative: a stored -1 becomes 65535,
            // which the tests below compare with the list's size like any other large number.
            const int ref = std::uint16_t(e.Ref);   // the stream's word, as the game reads it
            // Generic in its list, so strings and tags share one check. The size test must come
            // first, since the second test indexes the list with `ref`. `kind` and `editor` only
            // fill in the wording.
            const auto emptyText = [&](const auto& texts, const char* kind, const char* editor) {
                if (ref >= int(texts.size()))
                    add(Severity::Warning, Subject::BriefingEvent, i, where,
                        std::string("It shows ") + kind + " " + n(ref + 1) + ", which does not exist: there are "
                            + n(texts.size()) + ".  Pick one of them, or remove the event.");
                else if (texts[std::size_t(ref)].Text().empty())
                    add(Severity::Warning, Subject::BriefingEvent, i, where,
                        std::string("It shows ") + kind + " " + n(ref + 1) + ", which is empty, so nothing"
                            " appears.  Write that " + kind + " in the " + editor + ", or remove the event.");
            };
            // `Ref` counts in a different list for each kind of event: strings, tags or flight
            // groups. The two tag kinds each take 8 consecutive type values, the first one plus 0
            // to 7. Events of other types are not examined here. A missing flight group is an
            // error, a missing or empty text only a warning.
            if (e.Type == TitleText || e.Type == CaptionText)
                emptyText(m_.Strings, "string", "String Editor");
            else if (e.Type >= TextTag1 && e.Type < TextTag1 + 8)
                emptyText(m_.Tags, "tag", "Tag Editor");
            else if (e.Type >= FlightGroupTag1 && e.Type < FlightGroupTag1 + 8)
                if (const std::string missing = missingGroup(ref); !missing.empty())
                    add(Severity::Error, Subject::BriefingEvent, i, where,
                        "Its tag box " + missing + "  Tag an existing flight group, or remove the event.");
        }
    }

    void checkTexts()
    {
        // Each kind of text is measured in its own way: tags by the size of their text, strings by
        // their Length field, and questions by all their bytes, answer included. A text exactly at
        // its limit passes.
        for (int i = 0; i < int(m_.Tags.size()); ++i)
            if (const std::size_t length = m_.Tags[std::size_t(i)].Text().size(); length > kMaxTagCharacters)
                add(Severity::Warning, Subject::Tag, i, "tag " + n(i + 1),
                    "It is " + n(length) + " characters long; the game draws at most " + n(kMaxTagCharacters)
                        + " in a tag.  Shorten it.");
        for (int i = 0; i < int(m_.Strings.size()); ++i)
            if (const int length = m_.Strings[std::size_t(i)].Length; length > kMaxCaptionBytes)
                add(Severity::Warning, Subject::String, i, "string " + n(i + 1),
                    "It is " + n(length) + " bytes long; a caption or title shows at most " + n(kMaxCaptionBytes)
                        + ".  Shorten it, or split it over two events.");
        // The order must match kQuestionGroupNames, because `g` indexes both.
        const std::array<BriefingQuestion, 5>* groups[4] = {&m_.PreOfficerQuestions, &m_.PreSecretQuestions,
                                                              &m_.PostOfficerQuestions, &m_.PostSecretQuestions};
        for (int g = 0; g < 4; ++g)
            for (int q = 0; q < 5; ++q)
                if (const std::size_t length = (*groups[g])[std::size_t(q)].Bytes.size(); length > kMaxQuestionBytes)
                    add(Severity::Warning, Subject::Question, 5 * g + q,
                        std::string(kQuestionGroupNames[g]) + " " + n(q + 1),
                        "It is " + n(length) + " bytes long with its answer; the briefing room shows at most "
                            + n(kMaxQuestionBytes) + ".  Shorten the answer.");
    }

    // Reports what a mission lacks altogether, as notes, since it may be intended. One pre-mission
    // question with a Length other than 0, from either officer, is enough to suppress the first
    // note; post-mission questions do not count.
    void checkAbsentParts()
    {
        bool anyQuestion = false;
        for (const auto* group : {&m_.PreOfficerQuestions, &m_.PreSecretQuestions})
            for (const auto& q : *group)
                anyQuestion = anyQuestion || q.Length != 0;
        if (!anyQuestion)
            add(Severity::Note, Subject::Mission, 0, "briefing room",
                "There are no pre-mission questions, so the officers have nothing to tell the player before"
                " the mission.  Add some under Briefing Questions.");
        if (m_.NumMessages() == 0)
            add(Severity::Note, Subject::Mission, 0, "messages",
                "The mission has no in-flight messages.  Add messages that tell the player what is happening.");
    }

    const MissionFile& m_;
    std::vector<Finding> out_;
};

} // namespace

// Decides by the start of the craft type's name. The blank that ends each prefix makes it match a
// whole word followed by more text, so a name such as "Minelayer" does not count as a mine.
// Asteroid fields and planets are recognised by their codes instead. A type outside the table is
// not inert, so checkFlightGroup() can still note that such a group has no orders.
bool isInertObject(int shipType)
{
    if (shipType < 0 || shipType >= int(MissionVocabulary::CraftTypes.size()))
        return false;
    const std::string_view name = MissionVocabulary::CraftTypes[std::size_t(shipType)].name;
    for (std::string_view kind : {"Container ", "Mine ", "Buoy ", "Satellite "})
        if (name.starts_with(kind))
            return true;
    return shipType == MissionVocabulary::kCraftAsteroidField || shipType == MissionVocabulary::kCraftPlanet;
}

// The Verifier lives only for this call. The findings are moved out and own their texts, so they
// stay valid after the mission changes or is gone, though their indexes then may no longer fit.
std::vector<Finding> verifyMissionFile(const MissionFile& mission, bool withCheckRules)
{
    return Verifier(mission).run(withCheckRules);
}

} // namespace vornak
