// SPDX-License-Identifier: MIT
#include "textform/mission_text.h"

#include "briefing/briefing_questions_values.h"
#include "mission/vocabulary.h"

#include <array>

namespace vornak::textform {

namespace {

using namespace MissionVocabulary;

constexpr long long kI16Low = -32768, kI16High = 32767;

const NameTable& craftNames()
{
    static const NameTable t = makeNames(craftColumn(&CraftType::name));
    return t;
}

// "Ship Type" variables name craft type minus one.
const NameTable& shipTypeVariableNames()
{
    static const NameTable t = makeNames(craftColumn(&CraftType::name), 0, 1);
    return t;
}

const NameTable& iffNames()
{
    static const NameTable t = makeNames(std::array<const char*, 6>{"Rebel", "Imperial", "IFF 3", "IFF 4", "IFF 5", "IFF 6"});
    return t;
}

#define VORNAK_TABLE(fn, table)                                                                                  \
    const NameTable& fn()                                                                                      \
    {                                                                                                          \
        static const NameTable t = makeNames(table);                                                           \
        return t;                                                                                              \
    }
VORNAK_TABLE(conditionNames, TriggerConditions)
VORNAK_TABLE(variableTypeNames, TriggerVariableTypes)
VORNAK_TABLE(amountNames, GlobalTriggerAmounts)
VORNAK_TABLE(goalAmountNames, GoalAmounts)
VORNAK_TABLE(orderNames, OrderNames)
VORNAK_TABLE(warheadNames, Warheads)
VORNAK_TABLE(beamNames, Beams)
VORNAK_TABLE(skillNames, PilotSkills)
VORNAK_TABLE(markingNames, MarkingColors)
VORNAK_TABLE(formationNames, Formations)
VORNAK_TABLE(difficultyNames, ArrivalDifficulties)
VORNAK_TABLE(stopNames, StopConditions)
VORNAK_TABLE(shipCategoryNames, ShipCategories)
VORNAK_TABLE(objectCategoryNames, ObjectCategories)
VORNAK_TABLE(orderGroupNames, OrderGroups)
VORNAK_TABLE(globalGroupNames, GlobalGroups)
VORNAK_TABLE(miscGroupNames, MiscGroups)
VORNAK_TABLE(cond1Names, firstConditionNames())
VORNAK_TABLE(cond2Names, secondConditionNames())
VORNAK_TABLE(officerNames, (std::array<const char*, 4>{"None", "Both Officers", "Flight Officer", "Secret Order Officer"}))
VORNAK_TABLE(colorNames, (std::array<const char*, 8>{"Green", "Red", "Purple", "Blue", "Red", "Light Red", "Gray", "White"}))
#undef VORNAK_TABLE

const NameTable& statusNamesOf(int craft)
{
    static const NameTable ship = makeNames(ShipStatuses), planet = makeNames(PlanetTypes),
                           asteroid = makeNames(AsteroidSizes);
    return craft == kCraftPlanet ? planet : craft == kCraftAsteroidField ? asteroid : ship;
}

const NameTable& eventTypeNames()
{
    static const NameTable t = [] {
        NameTable n;
        n.names.assign(35, "");
        n.names[3] = "Stop Point";
        n.names[4] = "Title Text";
        n.names[5] = "Caption Text";
        n.names[6] = "Move Map";
        n.names[7] = "Zoom Map";
        n.names[8] = "Clear Boxes";
        for (int i = 1; i <= 8; ++i) {
            n.names[std::size_t(8 + i)] = "Flight Group Tag " + std::to_string(i);
            n.names[std::size_t(17 + i)] = "Text Tag " + std::to_string(i);
        }
        n.names[17] = "Clear Text Tags";
        n.names[34] = "End";
        return n;
    }();
    return t;
}

// The names a trigger's or an order target's variable goes by, for its variable type; none for
// plain numbers (a flight group's position, "??-8-??").
const NameTable* variableNames(int type)
{
    switch (type) {
    case 2: return &shipTypeVariableNames();
    case 3: return &shipCategoryNames();
    case 4: return &objectCategoryNames();
    case 5: return &iffNames();
    case 6: return &orderGroupNames();
    case 7: return &globalGroupNames();
    case 9: return &miscGroupNames();
    default: return nullptr;
    }
}

Json variableValue(int type, int value)
{
    const NameTable* names = variableNames(type);
    return names ? namedJson(*names, value) : Json(value);
}

std::uint8_t readVariable(FieldReader& in, std::string_view key, int type, std::uint8_t current)
{
    in.describe(key, FieldReader::namedSchema(0, 255));
    const Json* v = in.raw(key);
    if (!v)
        return current;
    const NameTable* names = variableNames(type);
    return std::uint8_t(names ? FieldReader::namedAt(*v, in.pathOf(key), *names, 0, 255)
                              : FieldReader::integerAt(*v, in.pathOf(key), 0, 255));
}

Json triggerJson(const TriggerRecord& t)
{
    return Json{{"Condition", namedJson(conditionNames(), t.Condition())},
                {"VariableType", namedJson(variableTypeNames(), t.VariableType())},
                {"Variable", variableValue(t.VariableType(), t.Variable())},
                {"Amount", namedJson(amountNames(), t.Amount())}};
}

void readTrigger(FieldReader& in, std::string_view key, TriggerRecord& t)
{
    in.object(key, [&](FieldReader& r) {
        t.setCondition(std::uint8_t(r.named("Condition", conditionNames(), 0, 255, t.Condition())));
        t.setVariableType(std::uint8_t(r.named("VariableType", variableTypeNames(), 0, 255, t.VariableType())));
        t.setVariable(readVariable(r, "Variable", t.VariableType(), t.Variable()));
        t.setAmount(std::uint8_t(r.named("Amount", amountNames(), 0, 255, t.Amount())));
    });
}

template <class Record, class Get, class Set>
void readTriggerField(FieldReader& in, std::string_view key, Record& rec, Get get, Set set)
{
    TriggerRecord t = (rec.*get)();
    readTrigger(in, key, t);
    (rec.*set)(t);
}

// The byte fields of a flight group, record order, with how each is written.
enum class ByteKind { Number, Flag, Craft, Status, Iff, Table };
struct ByteField {
    const char* key;
    int offset;
    ByteKind kind;
    const NameTable& (*table)() = nullptr;
};

const std::array<ByteField, 27>& flightGroupBytes()
{
    static const std::array<ByteField, 27> f{{
        {"SpecialShip", 48, ByteKind::Number},
        {"RandomSpecial", 49, ByteKind::Flag},
        {"Craft", 50, ByteKind::Craft},
        {"NumShips", 51, ByteKind::Number},
        {"Status", 52, ByteKind::Status},
        {"Missile", 53, ByteKind::Table, warheadNames},
        {"Beam", 54, ByteKind::Table, beamNames},
        {"IFF", 55, ByteKind::Iff},
        {"Skill", 56, ByteKind::Table, skillNames},
        {"Markings", 57, ByteKind::Table, markingNames},
        {"ObeysRadio", 58, ByteKind::Flag},
        {"Formation", 60, ByteKind::Table, formationNames},
        {"Waves", 64, ByteKind::Number},
        {"PlayerPosition", 66, ByteKind::Number},
        {"Difficulty", 73, ByteKind::Table, difficultyNames},
        {"ArrivalOr", 82, ByteKind::Flag},
        {"ArrivalMinutes", 84, ByteKind::Number},
        {"ArrivalSeconds", 85, ByteKind::Number},
        {"StopCondition", 92, ByteKind::Table, stopNames},
        {"ArrivalMothership", 96, ByteKind::Number},
        {"ArrivalByMothership", 97, ByteKind::Flag},
        {"DepartureMothership", 98, ByteKind::Number},
        {"DepartureByMothership", 99, ByteKind::Flag},
        {"AltArrivalMothership", 100, ByteKind::Number},
        {"AltArrivalByMothership", 101, ByteKind::Flag},
        {"AltDepartureMothership", 102, ByteKind::Number},
        {"AltDepartureByMothership", 103, ByteKind::Flag},
    }};
    return f;
}

constexpr std::array<std::pair<const char*, int>, 21> kFlightGroupUnknowns{{
    {"Unknown1", 59}, {"Unknown2", 61}, {"Unknown3", 62}, {"Unknown4", 63}, {"Unknown5", 65}, {"Unknown6", 67},
    {"Unknown7", 68}, {"Unknown8", 69}, {"Unknown9", 70}, {"Unknown10", 71}, {"Unknown11", 72},
    {"Unknown12", 83}, {"Unknown13", 90}, {"Unknown14", 91}, {"Unknown15", 93}, {"Unknown16", 94},
    {"Unknown17", 95}, {"Unknown18", 288}, {"Unknown19", 289}, {"Unknown20", 290}, {"Unknown21", 291}}};

constexpr std::array<const char*, 4> kGoalKeys{"Primary", "Secondary", "Secret", "Bonus"};
constexpr std::array<const char*, 4> kFlightGroupTexts{"Name", "Pilot", "Cargo", "SpecialCargo"};

Json byteValue(const ByteField& f, const FlightGroupRecord& fg)
{
    const int v = fg.bytes[std::size_t(f.offset)];
    switch (f.kind) {
    case ByteKind::Number: return v;
    case ByteKind::Flag: return flagJson(v);
    case ByteKind::Craft: return namedJson(craftNames(), v);
    case ByteKind::Status: return namedJson(statusNamesOf(fg.ShipType()), v);
    case ByteKind::Iff: return namedJson(iffNames(), v);
    case ByteKind::Table: return namedJson(f.table(), v);
    }
    return v;
}

Json orderJson(const FlightGroupOrder& o)
{
    Json j{{"Order", namedJson(orderNames(), o.Order())}, {"Speed", o.Speed()}, {"Param1", o.Param1()},
           {"Param2", o.Param2()}, {"Unknown1", o.Unknown1()}, {"Unknown2", o.Unknown2()}};
    for (int t = 1; t <= 4; ++t) {
        const std::string n = std::to_string(t);
        j["Target" + n + "Type"] = namedJson(variableTypeNames(), o.TargetType(t));
        j["Target" + n] = variableValue(o.TargetType(t), o.Target(t));
    }
    j["Targets12Flag"] = flagJson(o.Targets12Flag());
    j["Targets34Flag"] = flagJson(o.Targets34Flag());
    return j;
}

void readOrder(FieldReader& r, FlightGroupOrder& o)
{
    o.setOrder(std::uint8_t(r.named("Order", orderNames(), 0, 255, o.Order())));
    o.setSpeed(std::uint8_t(r.integer("Speed", 0, 255, o.Speed())));
    o.setParam1(std::uint8_t(r.integer("Param1", 0, 255, o.Param1())));
    o.setParam2(std::uint8_t(r.integer("Param2", 0, 255, o.Param2())));
    o.setUnknown1(std::uint8_t(r.integer("Unknown1", 0, 255, o.Unknown1())));
    o.setUnknown2(std::uint8_t(r.integer("Unknown2", 0, 255, o.Unknown2())));
    for (int t = 1; t <= 4; ++t) {
        const std::string n = std::to_string(t);
        o.setTargetType(t, std::uint8_t(r.named("Target" + n + "Type", variableTypeNames(), 0, 255, o.TargetType(t))));
        o.setTarget(t, readVariable(r, "Target" + n, o.TargetType(t), o.Target(t)));
    }
    o.setTargets12Flag(std::uint16_t(r.flag("Targets12Flag", 65535, o.Targets12Flag())));
    o.setTargets34Flag(std::uint16_t(r.flag("Targets34Flag", 65535, o.Targets34Flag())));
}

Json flightGroupJson(const FlightGroupRecord& fg)
{
    Json j;
    for (std::size_t i = 0; i < kFlightGroupTexts.size(); ++i)
        j[kFlightGroupTexts[i]] = fieldToJsonText(fg.bytes.data() + 12 * i, 12);
    for (const ByteField& f : flightGroupBytes()) {
        j[f.key] = byteValue(f, fg);
        if (f.offset == 73) {
            j["Arrival1"] = triggerJson(fg.Arrival1());
            j["Arrival2"] = triggerJson(fg.Arrival2());
        } else if (f.offset == 85) {
            j["Departure"] = triggerJson(fg.Departure());
        }
    }
    Json orders = Json::array();
    for (int i = 0; i < FlightGroupRecord::kNumOrders; ++i)
        orders.push_back(orderJson(fg.Orders(i)));
    j["Orders"] = std::move(orders);
    Json goals;
    for (int i = 0; i < FlightGroupRecord::kNumGoals; ++i)
        goals[kGoalKeys[std::size_t(i)]] = Json{{"Condition", namedJson(conditionNames(), fg.Goals(i).Condition())},
                                                {"Amount", namedJson(goalAmountNames(), fg.Goals(i).Amount())}};
    j["Goals"] = std::move(goals);
    j["BonusPoints"] = fg.BonusPoints();
    Json points;
    for (int p = 0; p < FlightGroupRecord::kNumPoints; ++p)
        points[std::string(PointAbbrevs[std::size_t(p)])] =
            Json{{"X", fg.X(p)}, {"Y", fg.Y(p)}, {"Z", fg.Z(p)}, {"Enabled", flagJson(fg.PointEnabled(p))}};
    j["Waypoints"] = std::move(points);
    Json unknown;
    for (const auto& [key, offset] : kFlightGroupUnknowns)
        unknown[key] = fg.bytes[std::size_t(offset)];
    j["Unknown"] = std::move(unknown);
    return j;
}

void readFlightGroup(FieldReader& r, FlightGroupRecord& fg)
{
    for (std::size_t i = 0; i < kFlightGroupTexts.size(); ++i)
        r.textField(kFlightGroupTexts[i], fg.bytes.data() + 12 * i, 12);
    for (const ByteField& f : flightGroupBytes()) {
        std::uint8_t& b = fg.bytes[std::size_t(f.offset)];
        switch (f.kind) {
        case ByteKind::Number: b = std::uint8_t(r.integer(f.key, 0, 255, b)); break;
        case ByteKind::Flag: b = std::uint8_t(r.flag(f.key, 255, b)); break;
        case ByteKind::Craft: b = std::uint8_t(r.named(f.key, craftNames(), 0, 255, b)); break;
        case ByteKind::Status: b = std::uint8_t(r.named(f.key, statusNamesOf(fg.ShipType()), 0, 255, b)); break;
        case ByteKind::Iff: b = std::uint8_t(r.named(f.key, iffNames(), 0, 255, b)); break;
        case ByteKind::Table: b = std::uint8_t(r.named(f.key, f.table(), 0, 255, b)); break;
        }
        if (f.offset == 73) {
            readTriggerField(r, "Arrival1", fg, &FlightGroupRecord::Arrival1, &FlightGroupRecord::setArrival1);
            readTriggerField(r, "Arrival2", fg, &FlightGroupRecord::Arrival2, &FlightGroupRecord::setArrival2);
        } else if (f.offset == 85) {
            readTriggerField(r, "Departure", fg, &FlightGroupRecord::Departure, &FlightGroupRecord::setDeparture);
        }
    }
    r.objects("Orders", FlightGroupRecord::kNumOrders, [&](FieldReader& o, std::size_t i) {
        FlightGroupOrder order = fg.Orders(int(i));
        readOrder(o, order);
        fg.setOrders(int(i), order);
    });
    r.object("Goals", [&](FieldReader& goals) {
        for (int i = 0; i < FlightGroupRecord::kNumGoals; ++i)
            goals.object(kGoalKeys[std::size_t(i)], [&](FieldReader& g) {
                FlightGroupGoal goal = fg.Goals(i);
                goal.setCondition(std::uint8_t(g.named("Condition", conditionNames(), 0, 255, goal.Condition())));
                goal.setAmount(std::uint8_t(g.named("Amount", goalAmountNames(), 0, 255, goal.Amount())));
                fg.setGoals(i, goal);
            });
    });
    fg.setBonusPoints(std::uint16_t(r.integer("BonusPoints", 0, 65535, fg.BonusPoints())));
    r.object("Waypoints", [&](FieldReader& points) {
        for (int p = 0; p < FlightGroupRecord::kNumPoints; ++p)
            points.object(PointAbbrevs[std::size_t(p)], [&](FieldReader& pt) {
                fg.setX(p, std::int16_t(pt.integer("X", kI16Low, kI16High, fg.X(p))));
                fg.setY(p, std::int16_t(pt.integer("Y", kI16Low, kI16High, fg.Y(p))));
                fg.setZ(p, std::int16_t(pt.integer("Z", kI16Low, kI16High, fg.Z(p))));
                fg.setPointEnabled(p, std::uint16_t(pt.flag("Enabled", 65535, fg.PointEnabled(p))));
            });
    });
    r.object("Unknown", [&](FieldReader& u) {
        for (const auto& [key, offset] : kFlightGroupUnknowns)
            fg.bytes[std::size_t(offset)] = std::uint8_t(u.integer(key, 0, 255, fg.bytes[std::size_t(offset)]));
    });
}

Json messageJson(const MissionMessage& msg)
{
    return Json{{"Text", fieldToJsonText(msg.bytes.data(), 64)},
                {"Trigger1", triggerJson(msg.Trigger1())},
                {"Trigger2", triggerJson(msg.Trigger2())},
                {"ShortText", fieldToJsonText(msg.bytes.data() + 72, 16)},
                {"Delay", msg.Delay()},
                {"TriggersOr", flagJson(msg.TriggersOr())}};
}

void readMessage(FieldReader& r, MissionMessage& msg)
{
    r.textField("Text", msg.bytes.data(), 64);
    readTriggerField(r, "Trigger1", msg, &MissionMessage::Trigger1, &MissionMessage::setTrigger1);
    readTriggerField(r, "Trigger2", msg, &MissionMessage::Trigger2, &MissionMessage::setTrigger2);
    r.textField("ShortText", msg.bytes.data() + 72, 16);
    msg.setDelay(std::uint8_t(r.integer("Delay", 0, 255, msg.Delay())));
    msg.setTriggersOr(std::uint8_t(r.flag("TriggersOr", 255, msg.TriggersOr())));
}

constexpr std::array<const char*, 3> kGoalSetKeys{"Primary", "Secondary", "Bonus"};

Json headerJson(const MissionFile& m)
{
    const MissionHeader& h = m.Header;
    Json j{{"Marker", h.Marker()}};
    // The counts follow the lists; only a negative count, which holds no records, is written.
    if (h.NumFGs() < 0)
        j["NumFGs"] = h.NumFGs();
    if (h.NumMessages() < 0)
        j["NumMessages"] = h.NumMessages();
    j["Reserved6"] = h.Reserved6();
    j["Reserved8"] = hexText(h.bytes.data() + 8, 2);
    j["BriefingOfficers"] = namedJson(officerNames(), h.BriefingOfficers());
    j["Reserved12"] = h.Reserved12();
    j["CapturedOnEject"] = flagJson(h.CapturedOnEject());
    j["Reserved14"] = hexText(h.bytes.data() + 14, 10);
    static constexpr std::array<const char*, 6> kEnd{"PriSucc1", "PriSucc2", "SecSucc1", "SecSucc2", "PriFail1", "PriFail2"};
    for (std::size_t i = 0; i < kEnd.size(); ++i)
        j[kEnd[i]] = fieldToJsonText(h.bytes.data() + 24 + 64 * i, 64);
    j["Reserved408"] = hexText(h.bytes.data() + 408, 2);
    for (int code = 2; code <= 5; ++code)
        j["IFF" + std::to_string(code + 1) + "Name"] = fieldToJsonText(h.bytes.data() + 410 + 12 * (code - 2), 12);
    return j;
}

void readHeader(FieldReader& r, MissionHeader& h, int& numFGs, int& numMessages)
{
    h.setMarker(std::int16_t(r.integer("Marker", kI16Low, kI16High, h.Marker())));
    numFGs = int(r.integer("NumFGs", kI16Low, kMaxMissionRecords, numFGs));
    numMessages = int(r.integer("NumMessages", kI16Low, kMaxMissionRecords, numMessages));
    h.setReserved6(std::int16_t(r.integer("Reserved6", kI16Low, kI16High, h.Reserved6())));
    auto hexInto = [&](const char* key, std::size_t offset, std::size_t n) {
        const auto b = r.hex(key, n, n, std::vector<std::uint8_t>(h.bytes.begin() + std::ptrdiff_t(offset),
                                                                  h.bytes.begin() + std::ptrdiff_t(offset + n)));
        std::copy(b.begin(), b.end(), h.bytes.begin() + std::ptrdiff_t(offset));
    };
    hexInto("Reserved8", 8, 2);
    h.setBriefingOfficers(std::int16_t(r.named("BriefingOfficers", officerNames(), kI16Low, kI16High, h.BriefingOfficers())));
    h.setReserved12(std::uint8_t(r.integer("Reserved12", 0, 255, h.Reserved12())));
    h.setCapturedOnEject(std::uint8_t(r.flag("CapturedOnEject", 255, h.CapturedOnEject())));
    hexInto("Reserved14", 14, 10);
    static constexpr std::array<const char*, 6> kEnd{"PriSucc1", "PriSucc2", "SecSucc1", "SecSucc2", "PriFail1", "PriFail2"};
    for (std::size_t i = 0; i < kEnd.size(); ++i)
        r.textField(kEnd[i], h.bytes.data() + 24 + 64 * i, 64);
    hexInto("Reserved408", 408, 2);
    for (int code = 2; code <= 5; ++code)
        r.textField("IFF" + std::to_string(code + 1) + "Name", h.bytes.data() + 410 + 12 * (code - 2), 12);
}

// The event fields that hold a type's parameter words, in stream order.
std::vector<std::pair<const char*, std::int16_t BriefingEvent::*>> eventParameters(int type)
{
    using E = BriefingEvent;
    const int n = briefingEventLength(type) - 2;
    std::vector<std::pair<const char*, std::int16_t E::*>> all;
    if (type == BriefingEventType::MoveMap || type == BriefingEventType::ZoomMap)
        all = {{"X", &E::X}, {"Y", &E::Y}};
    else
        all = {{"Ref", &E::Ref}, {"X", &E::X}, {"Y", &E::Y}, {"Color", &E::Color}};
    all.resize(std::size_t(std::max(0, std::min(n, int(all.size())))));
    return all;
}

bool isTextTag(int type) { return type >= BriefingEventType::TextTag1 && type < BriefingEventType::TextTag1 + 8; }

Json eventJson(const BriefingEvent& e)
{
    Json j{{"Time", e.time()}, {"Type", namedJson(eventTypeNames(), e.Type)}};
    for (const auto& [key, field] : eventParameters(e.Type))
        j[key] = std::string_view(key) == "Color" && isTextTag(e.Type) ? namedJson(colorNames(), e.*field) : Json(e.*field);
    return j;
}

void readEvent(FieldReader& r, BriefingEvent& e)
{
    e.Time = std::int16_t(std::uint16_t(r.integer("Time", 0, 65535, 0)));
    e.Type = std::int16_t(r.named("Type", eventTypeNames(), kI16Low, kI16High, BriefingEventType::EndMarker));
    if (r.describingOnly()) {
        for (const char* key : {"Ref", "X", "Y"})
            r.integer(key, kI16Low, kI16High, 0);
        r.named("Color", colorNames(), kI16Low, kI16High, 0);
        return;
    }
    for (const auto& [key, field] : eventParameters(e.Type))
        e.*field = std::int16_t(std::string_view(key) == "Color" && isTextTag(e.Type)
                                    ? r.named(key, colorNames(), kI16Low, kI16High, 0)
                                    : r.integer(key, kI16Low, kI16High, 0));
}

Json briefingJson(const MissionFile& m)
{
    const BriefingEvents& b = m.BriefingEvents;
    Json j{{"ResetTime", b.ResetTime}, {"Option1", b.Option1}, {"Option2", b.Option2}, {"Option3", b.Option3}};
    Json events = Json::array();
    for (const auto& e : b.Events)
        events.push_back(eventJson(e));
    j["Events"] = std::move(events);
    // A block the events do not pack to (words past the stream, a stream that could not be read
    // to its end, a word count of its own) is kept whole.
    const BriefingBlock saved = briefingToSave(m);
    BriefingBlock packed;
    packBriefing(b, packed);
    if (!(packed == saved))
        j["Block"] = hexText(saved.bytes);
    return j;
}

void readBriefing(FieldReader& r, MissionFile& m)
{
    BriefingEvents table = m.BriefingEvents;
    table.ResetTime = std::int16_t(r.integer("ResetTime", kI16Low, kI16High, table.ResetTime));
    table.Option1 = std::int16_t(r.integer("Option1", kI16Low, kI16High, table.Option1));
    table.Option2 = std::int16_t(r.integer("Option2", kI16Low, kI16High, table.Option2));
    table.Option3 = std::int16_t(r.integer("Option3", kI16Low, kI16High, table.Option3));
    bool eventsGiven = false;
    r.objects("Events", 800, [&](FieldReader& e, std::size_t i) {
        if (!eventsGiven) {
            table.Events.clear();
            eventsGiven = true;
        }
        table.Events.emplace_back();
        readEvent(e, table.Events[i]);
    });
    const auto block = r.hex("Block", 810, 810, {});
    if (r.describingOnly())
        return;
    if (packedEventWords(table) > kMaxEventWords)
        r.fail("Events", "expected events of at most " + std::to_string(kMaxEventWords) + " words, got "
                             + std::to_string(packedEventWords(table)));
    if (!block.empty()) {
        // The block as kept, with the header words as given; while its events are the ones given,
        // it is the block saved.
        BriefingBlock kept;
        std::copy(block.begin(), block.end(), kept.bytes.begin());
        kept.setResetTime(table.ResetTime);
        kept.setOption1(table.Option1);
        kept.setOption2(table.Option2);
        kept.setOption3(table.Option3);
        BriefingEvents unpacked;
        unpackBriefing(kept, unpacked);
        if (unpacked.Events == table.Events) {
            m.Briefing = kept;
            m.BriefingEvents = unpacked;
            return;
        }
    }
    packBriefing(table, m.Briefing);
    unpackBriefing(m.Briefing, m.BriefingEvents);
}

Json postQuestionJson(const BriefingQuestion& q)
{
    if (q.Length == 0)
        return nullptr;
    Json j{{"Cond1", namedJson(cond1Names(), q.Cond1)}, {"Cond2", namedJson(cond2Names(), q.Cond2)},
           {"Text", bytesToJsonText(q.Bytes)}};
    if (q.Length == 1)   // room for Cond1 alone
        j = Json{{"Cond1", namedJson(cond1Names(), q.Cond1)}, {"Length", 1}};
    return j;
}

void readPostQuestion(const Json& v, const std::string& path, BriefingQuestion& q)
{
    q = BriefingQuestion{};
    if (v.is_null())
        return;
    FieldReader r(v, path);
    q.Cond1 = std::uint8_t(r.named("Cond1", cond1Names(), 0, 255, 0));
    const bool single = r.integer("Length", 1, 1, 0) == 1;
    if (single) {
        r.finish();
        q.Length = 1;
        return;
    }
    q.Cond2 = std::uint8_t(r.named("Cond2", cond2Names(), 0, 255, 0));
    q.Bytes = r.text("Text", 65533, "");
    r.finish();
    q.Length = std::uint16_t(q.Bytes.size() + 2);
}

void describePostQuestion(Json& s)
{
    Json object;
    FieldReader r = FieldReader::describing(object);
    r.named("Cond1", cond1Names(), 0, 255, 0);
    r.integer("Length", 1, 1, 0);
    r.named("Cond2", cond2Names(), 0, 255, 0);
    r.text("Text", 65533, "");
    s = Json{{"anyOf", Json::array({Json{{"type", "null"}}, object})}};
}

// Counted texts (tags, strings, pre-mission questions): each entry's length is its text's.
template <class Entries> void readTexts(FieldReader& r, const char* key, Entries& entries)
{
    r.array(
        key, entries.size(),
        [&](const Json& v, const std::string& path, std::size_t i) {
            entries[i].Bytes = FieldReader::textAt(v, path, 65535);
            entries[i].Length = std::uint16_t(entries[i].Bytes.size());
        },
        [](Json& s) { s = FieldReader::textSchema(65535); });
}

} // namespace

Json missionToJson(const MissionFile& m)
{
    Json j;
    j["Header"] = headerJson(m);
    Json groups = Json::array();
    for (const auto& fg : m.FlightGroups)
        groups.push_back(flightGroupJson(fg));
    j["FlightGroups"] = std::move(groups);
    Json messages = Json::array();
    for (const auto& msg : m.Messages)
        messages.push_back(messageJson(msg));
    j["Messages"] = std::move(messages);
    Json goals;
    for (int i = 0; i < 3; ++i) {
        const GlobalGoalSet s = m.GlobalGoals.Set(i);
        goals[kGoalSetKeys[std::size_t(i)]] = Json{{"Trigger1", triggerJson(s.Trigger1())},
                                                   {"Trigger2", triggerJson(s.Trigger2())},
                                                   {"Reserved8", hexText(s.bytes.data() + 8, 17)},
                                                   {"TriggersOr", flagJson(s.TriggersOr())},
                                                   {"Reserved26", hexText(s.bytes.data() + 26, 2)}};
    }
    j["GlobalGoals"] = std::move(goals);
    j["Briefing"] = briefingJson(m);
    // Tags, strings and pre-mission questions are counted texts; their lengths are the texts'.
    auto texts = [&j](const char* key, const auto& list) {
        Json out = Json::array();
        for (const auto& t : list)
            out.push_back(bytesToJsonText(t.Bytes));
        j[key] = std::move(out);
    };
    texts("Tags", m.Tags);
    texts("Strings", m.Strings);
    texts("PreOfficerQuestions", m.PreOfficerQuestions);
    texts("PreSecretQuestions", m.PreSecretQuestions);
    for (const auto& [key, group] : {std::pair{"PostOfficerQuestions", &m.PostOfficerQuestions},
                                     std::pair{"PostSecretQuestions", &m.PostSecretQuestions}}) {
        Json list = Json::array();
        for (const auto& q : *group)
            list.push_back(postQuestionJson(q));
        j[key] = std::move(list);
    }
    if (!m.Trailer.empty())
        j["Trailer"] = hexText(m.Trailer);
    return j;
}

void missionFromJson(FieldReader& in, MissionFile& m)
{
    makeNewMission(m);
    int numFGs = 0, numMessages = 0;
    in.object("Header", [&](FieldReader& r) { readHeader(r, m.Header, numFGs, numMessages); });
    const bool fgCountGiven = in.has("Header") && in.raw("Header")->contains("NumFGs");
    const bool msgCountGiven = in.has("Header") && in.raw("Header")->contains("NumMessages");
    in.objects("FlightGroups", kMaxMissionRecords, [&](FieldReader& r, std::size_t) {
        FlightGroupRecord fg = newFlightGroup();
        readFlightGroup(r, fg);
        m.FlightGroups.push_back(fg);
    });
    in.objects("Messages", kMaxMissionRecords, [&](FieldReader& r, std::size_t) {
        MissionMessage msg = newMessage();
        readMessage(r, msg);
        m.Messages.push_back(msg);
    });
    if (in.describingOnly()) {
        m.FlightGroups.clear();
        m.Messages.clear();
    }
    // A count may only repeat the list's length, or be negative with no records.
    auto count = [&](const char* key, bool given, int stated, std::size_t actual) {
        if (!given)
            return std::int16_t(actual);
        if (stated < 0 ? actual != 0 : std::size_t(stated) != actual)
            throw TextFormError("Header." + std::string(key), "expected " + std::to_string(actual)
                                                                  + " (the length of the list) or a negative count with an empty list, got "
                                                                  + std::to_string(stated));
        return std::int16_t(stated);
    };
    m.Header.setNumFGs(count("NumFGs", fgCountGiven, numFGs, m.FlightGroups.size()));
    m.Header.setNumMessages(count("NumMessages", msgCountGiven, numMessages, m.Messages.size()));

    in.object("GlobalGoals", [&](FieldReader& goals) {
        for (int i = 0; i < 3; ++i)
            goals.object(kGoalSetKeys[std::size_t(i)], [&](FieldReader& r) {
                GlobalGoalSet s = m.GlobalGoals.Set(i);
                readTriggerField(r, "Trigger1", s, &GlobalGoalSet::Trigger1, &GlobalGoalSet::setTrigger1);
                readTriggerField(r, "Trigger2", s, &GlobalGoalSet::Trigger2, &GlobalGoalSet::setTrigger2);
                const auto r8 = r.hex("Reserved8", 17, 17, std::vector<std::uint8_t>(s.bytes.begin() + 8, s.bytes.begin() + 25));
                std::copy(r8.begin(), r8.end(), s.bytes.begin() + 8);
                s.setTriggersOr(std::uint8_t(r.flag("TriggersOr", 255, s.TriggersOr())));
                const auto r26 = r.hex("Reserved26", 2, 2, std::vector<std::uint8_t>(s.bytes.begin() + 26, s.bytes.end()));
                std::copy(r26.begin(), r26.end(), s.bytes.begin() + 26);
                m.GlobalGoals.setSet(i, s);
            });
    });
    in.object("Briefing", [&](FieldReader& r) { readBriefing(r, m); });
    readTexts(in, "Tags", m.Tags);
    readTexts(in, "Strings", m.Strings);
    readTexts(in, "PreOfficerQuestions", m.PreOfficerQuestions);
    readTexts(in, "PreSecretQuestions", m.PreSecretQuestions);
    for (const auto& [key, group] : {std::pair{"PostOfficerQuestions", &m.PostOfficerQuestions},
                                     std::pair{"PostSecretQuestions", &m.PostSecretQuestions}})
        in.array(
            key, 5, [group = group](const Json& v, const std::string& path, std::size_t i) { readPostQuestion(v, path, (*group)[i]); },
            describePostQuestion);
    const auto trailer = in.hex("Trailer", 0, 1u << 24, {});
    m.Trailer.assign(trailer.begin(), trailer.end());
}

std::string flightGroupTitle(const Json& fg, std::size_t index)
{
    std::string name = fg.value("Name", std::string());
    name = name.substr(0, name.find('\0'));
    const Json craft = fg.value("Craft", Json("None"));
    return "FG " + std::to_string(index) + " \"" + name + "\" (" + (craft.is_string() ? craft.get<std::string>() : craft.dump()) + ")";
}

} // namespace vornak::textform
