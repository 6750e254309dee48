// vornak-cli for mission files (.tie): new, resave, dump, check.
#include "cli/cli.h"
#include "cli/json.h"
#include "mission/mission.h"
#include "mission/vocabulary.h"
#include "missionwin/mission_check.h"

#include <iostream>

namespace vornak::cli {
namespace {

bool load(const std::string& file, TMission& m) { return readReported(file, LoadMission(file, m)); }

int save(const std::string& file, TMission& m)
{
    const Result r = SaveMission(file, m);
    return r.ok() ? kOk : fail(file, r.error);
}

void trigger(Json& j, std::string_view name, const TTrigger& t)
{
    j.key(name).beginObject();
    j.field("Condition", int(t.Condition()));
    j.field("VariableType", int(t.VariableType()));
    j.field("Variable", int(t.Variable()));
    j.field("Amount", int(t.Amount()));
    j.endObject();
}

void flightGroup(Json& j, const TFlightGroup& fg, const TMission& m)
{
    j.beginObject();
    j.field("Name", fg.Name());
    j.field("Pilot", fg.Pilot());
    j.field("Cargo", fg.Cargo());
    j.field("SpecialCargo", fg.SpecialCargo());
    j.field("SpecialShip", int(fg.SpecialShip()));
    j.field("RandomSpecial", int(fg.RandomSpecial()));
    j.field("ShipType", int(fg.ShipType()));
    j.field("NumShips", int(fg.NumShips()));
    j.field("Status", int(fg.Status()));
    j.field("Missile", int(fg.Missile()));
    j.field("Beam", int(fg.Beam()));
    j.field("IFF", int(fg.IFF()));
    j.field("Skill", int(fg.Skill()));
    j.field("Markings", int(fg.Markings()));
    j.field("ObeysRadio", int(fg.ObeysRadio()));
    j.field("Formation", int(fg.Formation()));
    j.field("Waves", int(fg.Waves()));
    j.field("PlayerPosition", int(fg.PlayerPosition()));
    j.field("Difficulty", int(fg.Difficulty()));
    trigger(j, "Arrival1", fg.Arrival1());
    trigger(j, "Arrival2", fg.Arrival2());
    j.field("ArrivalOr", int(fg.ArrivalOr()));
    j.field("ArrivalMinutes", int(fg.ArrivalMinutes()));
    j.field("ArrivalSeconds", int(fg.ArrivalSeconds()));
    trigger(j, "Departure", fg.Departure());
    j.field("StopCondition", int(fg.StopCondition()));
    j.field("ArrivalMothership", int(fg.ArrivalMothership()));
    j.field("ArrivalByMothership", int(fg.ArrivalByMothership()));
    j.field("DepartureMothership", int(fg.DepartureMothership()));
    j.field("DepartureByMothership", int(fg.DepartureByMothership()));
    j.field("AltArrivalMothership", int(fg.AltArrivalMothership()));
    j.field("AltArrivalByMothership", int(fg.AltArrivalByMothership()));
    j.field("AltDepartureMothership", int(fg.AltDepartureMothership()));
    j.field("AltDepartureByMothership", int(fg.AltDepartureByMothership()));
    j.key("Orders").beginArray();
    for (int i = 0; i < TFlightGroup::kNumOrders; ++i) {
        const TOrder o = fg.Orders(i);
        j.beginObject();
        j.field("Order", int(o.Order()));
        j.field("Speed", int(o.Speed()));
        j.field("Param1", int(o.Param1()));
        j.field("Param2", int(o.Param2()));
        j.field("Unknown1", int(o.Unknown1()));
        j.field("Unknown2", int(o.Unknown2()));
        for (int t = 1; t <= 4; ++t) {
            j.field("Target" + std::to_string(t) + "Type", int(o.TargetType(t)));
            j.field("Target" + std::to_string(t), int(o.Target(t)));
        }
        j.field("Targets12Flag", int(o.Targets12Flag()));
        j.field("Targets34Flag", int(o.Targets34Flag()));
        j.endObject();
    }
    j.endArray();
    j.key("Goals").beginArray();
    for (int i = 0; i < TFlightGroup::kNumGoals; ++i) {
        const TFlightGroupGoal g = fg.Goals(i);
        j.beginObject().field("Condition", int(g.Condition())).field("Amount", int(g.Amount())).endObject();
    }
    j.endArray();
    j.field("BonusPoints", int(fg.BonusPoints()));
    std::vector<int> x, y, z, enabled;
    for (int p = 0; p < TFlightGroup::kNumPoints; ++p) {
        x.push_back(fg.X(p));
        y.push_back(fg.Y(p));
        z.push_back(fg.Z(p));
        enabled.push_back(fg.PointEnabled(p));
    }
    j.numbers("X", x).numbers("Y", y).numbers("Z", z).numbers("PointEnabled", enabled);
    j.key("Unknown").beginObject();
    static const std::pair<const char*, int> unknowns[] = {
        {"Unknown1", 59}, {"Unknown2", 61}, {"Unknown3", 62}, {"Unknown4", 63}, {"Unknown5", 65}, {"Unknown6", 67},
        {"Unknown7", 68}, {"Unknown8", 69}, {"Unknown9", 70}, {"Unknown10", 71}, {"Unknown11", 72},
        {"Unknown12", 83}, {"Unknown13", 90}, {"Unknown14", 91}, {"Unknown15", 93}, {"Unknown16", 94},
        {"Unknown17", 95}, {"Unknown18", 288}, {"Unknown19", 289}, {"Unknown20", 290}, {"Unknown21", 291}};
    for (const auto& [name, offset] : unknowns)
        j.field(name, int(fg.bytes[std::size_t(offset)]));
    j.endObject();
    j.field("Label", FlightGroupLabel(fg, m));
    j.endObject();
}

void message(Json& j, const TMissionMessage& msg)
{
    j.beginObject();
    j.field("Text", msg.Text());
    trigger(j, "Trigger1", msg.Trigger1());
    trigger(j, "Trigger2", msg.Trigger2());
    j.field("ShortText", msg.ShortText());
    j.field("Delay", int(msg.Delay()));
    j.field("TriggersOr", int(msg.TriggersOr()));
    j.endObject();
}

void counted(Json& j, const TCountedString& s)
{
    j.beginObject().field("Length", int(s.Length)).field("Text", s.Bytes).endObject();
}

void questions(Json& j, std::string_view name, const std::array<TBriefingQuestion, 5>& group, bool post)
{
    j.key(name).beginArray();
    for (const auto& q : group) {
        j.beginObject().field("Length", int(q.Length));
        if (post)
            j.field("Cond1", int(q.Cond1)).field("Cond2", int(q.Cond2));
        j.field("Text", q.Bytes).endObject();
    }
    j.endArray();
}

void dumpMission(std::ostream& out, const TMission& m)
{
    Json j(out);
    j.beginObject();
    const TMissionHeader& h = m.Header;
    j.key("Header").beginObject();
    j.field("Marker", int(h.Marker()));
    j.field("NumFGs", int(h.NumFGs()));
    j.field("NumMessages", int(h.NumMessages()));
    j.field("Reserved6", int(h.Reserved6()));
    j.numbers("Reserved8", std::vector<int>(h.bytes.begin() + 8, h.bytes.begin() + 10));
    j.field("BriefingOfficers", int(h.BriefingOfficers()));
    j.field("Reserved12", int(h.Reserved12()));
    j.field("CapturedOnEject", int(h.CapturedOnEject()));
    j.numbers("Reserved14", std::vector<int>(h.bytes.begin() + 14, h.bytes.begin() + 24));
    j.field("PriSucc1", h.PriSucc1()).field("PriSucc2", h.PriSucc2());
    j.field("SecSucc1", h.SecSucc1()).field("SecSucc2", h.SecSucc2());
    j.field("PriFail1", h.PriFail1()).field("PriFail2", h.PriFail2());
    j.numbers("Reserved408", std::vector<int>(h.bytes.begin() + 408, h.bytes.begin() + 410));
    j.field("IFF3Name", h.IFF3Name()).field("IFF4Name", h.IFF4Name());
    j.field("IFF5Name", h.IFF5Name()).field("IFF6Name", h.IFF6Name());
    j.endObject();

    j.key("FlightGroups").beginArray();
    for (const auto& fg : m.FlightGroups)
        flightGroup(j, fg, m);
    j.endArray();
    j.key("Messages").beginArray();
    for (const auto& msg : m.Messages)
        message(j, msg);
    j.endArray();

    j.key("GlobalGoals").beginArray();
    for (int i = 0; i < 3; ++i) {
        const TGlobalGoalSet s = m.GlobalGoals.Set(i);
        j.beginObject();
        trigger(j, "Trigger1", s.Trigger1());
        trigger(j, "Trigger2", s.Trigger2());
        j.field("TriggersOr", int(s.TriggersOr()));
        j.endObject();
    }
    j.endArray();

    const BriefingEvents& b = m.BriefingEvents;
    j.key("Briefing").beginObject();
    j.field("ResetTime", int(b.ResetTime));
    j.field("Option1", int(b.Option1)).field("Option2", int(b.Option2)).field("Option3", int(b.Option3));
    j.field("EventWords", int(m.Briefing.EventWords()));
    j.key("Events").beginArray();
    for (const auto& e : b.Events) {
        j.beginObject();
        j.field("Time", int(e.time())).field("Type", int(e.Type)).field("Ref", int(e.Ref));
        j.field("X", int(e.X)).field("Y", int(e.Y)).field("Color", int(e.Color));
        j.endObject();
    }
    j.endArray();
    j.endObject();

    j.key("Tags").beginArray();
    for (const auto& t : m.Tags)
        counted(j, t);
    j.endArray();
    j.key("Strings").beginArray();
    for (const auto& s : m.Strings)
        counted(j, s);
    j.endArray();
    questions(j, "PreOfficerQuestions", m.PreOfficerQuestions, false);
    questions(j, "PreSecretQuestions", m.PreSecretQuestions, false);
    questions(j, "PostOfficerQuestions", m.PostOfficerQuestions, true);
    questions(j, "PostSecretQuestions", m.PostSecretQuestions, true);
    j.endObject();
    j.finish();
}

const bool registered = registerKind({
    &kMissionKind,
    [](const std::string& out) {
        TMission m;
        NewMission(m);
        return save(out, m);
    },
    [](const std::string& in, const std::string& out) {
        TMission m;
        return load(in, m) ? save(out, m) : kFailed;
    },
    [](const std::string& in, std::ostream& out) {
        TMission m;
        if (!load(in, m))
            return kFailed;
        dumpMission(out, m);
        return kOk;
    },
    [](const std::string& in, std::ostream& out) {
        TMission m;
        if (!load(in, m))
            return kFailed;
        const auto lines = CheckMission(m);
        for (const auto& line : lines)
            out << Printable(line) << '\n';
        return lines.empty() ? kOk : kFound;
    },
});

} // namespace
} // namespace vornak::cli
