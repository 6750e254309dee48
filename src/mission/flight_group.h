// SPDX-License-Identifier: MIT
#pragma once
// A flight group: one group of identical craft, or one object such as a mine field or a planet,
// held as the 292 bytes the .tie file stores.
#include "mission/record_fields.h"
#include "mission/trigger.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vornak {

struct MissionFile;

// FlightGroupOrder (TOrder)
// One of a flight group's three orders, 18 bytes. The editors show the targets in the order
// 1, 2, 3, 4 although the record keeps targets 3 and 4 ahead of 1 and 2.
struct FlightGroupOrder {
    std::array<std::uint8_t, 18> bytes{};

    VORNAK_U8_FIELD(Order, 0)        // OrderNames
    VORNAK_U8_FIELD(Speed, 1)        // percent of full speed / 10
    VORNAK_U8_FIELD(Param1, 2)
    VORNAK_U8_FIELD(Param2, 3)
    VORNAK_U8_FIELD(Unknown1, 4)
    VORNAK_U8_FIELD(Unknown2, 5)
    VORNAK_U8_FIELD(Target3Type, 6)
    VORNAK_U8_FIELD(Target4Type, 7)
    VORNAK_U8_FIELD(Target3, 8)
    VORNAK_U8_FIELD(Target4, 9)
    VORNAK_U16_FIELD(Targets34Flag, 10)
    VORNAK_U8_FIELD(Target1Type, 12)
    VORNAK_U8_FIELD(Target1, 13)
    VORNAK_U8_FIELD(Target2Type, 14)
    VORNAK_U8_FIELD(Target2, 15)
    VORNAK_U16_FIELD(Targets12Flag, 16)

    // Target n (1..4) as the editors number them.
    static constexpr int kTypeOffset[5] = {0, 12, 14, 6, 7};
    static constexpr int kTargetOffset[5] = {0, 13, 15, 8, 9};
    std::uint8_t TargetType(int n) const { return bytes[std::size_t(kTypeOffset[recordIndex(n, 5)])]; }
    std::uint8_t Target(int n) const { return bytes[std::size_t(kTargetOffset[recordIndex(n, 5)])]; }
    void setTargetType(int n, std::uint8_t v) { bytes[std::size_t(kTypeOffset[recordIndex(n, 5)])] = v; }
    void setTarget(int n, std::uint8_t v) { bytes[std::size_t(kTargetOffset[recordIndex(n, 5)])] = v; }

    bool operator==(const FlightGroupOrder&) const = default;
};
static_assert(sizeof(FlightGroupOrder) == 18);

// FlightGroupGoal (TFlightGroupGoal)
// A flight group goal, 2 bytes: a trigger condition and how much of the group must meet it.
struct FlightGroupGoal {
    std::array<std::uint8_t, 2> bytes{};
    VORNAK_U8_FIELD(Condition, 0)   // TriggerConditions, 10 = "none"
    VORNAK_U8_FIELD(Amount, 1)      // GoalAmounts
    bool operator==(const FlightGroupGoal&) const = default;
};
static_assert(sizeof(FlightGroupGoal) == 2);

// FlightGroupRecord (TFlightGroup)
struct FlightGroupRecord {
    static constexpr int kNumPoints = 15;
    static constexpr int kNumOrders = 3;
    static constexpr int kNumGoals = 4;
    static constexpr std::size_t kTextWidth = 12;

    std::array<std::uint8_t, 292> bytes{};

    VORNAK_TEXT_FIELD(Name, 0, 12)
    VORNAK_TEXT_FIELD(Pilot, 12, 12)
    VORNAK_TEXT_FIELD(Cargo, 24, 12)
    VORNAK_TEXT_FIELD(SpecialCargo, 36, 12)
    VORNAK_U8_FIELD(SpecialShip, 48)
    VORNAK_U8_FIELD(RandomSpecial, 49)
    VORNAK_U8_FIELD(ShipType, 50)
    VORNAK_U8_FIELD(NumShips, 51)
    VORNAK_U8_FIELD(Status, 52)
    VORNAK_U8_FIELD(Missile, 53)
    VORNAK_U8_FIELD(Beam, 54)
    VORNAK_U8_FIELD(IFF, 55)
    VORNAK_U8_FIELD(Skill, 56)
    VORNAK_U8_FIELD(Markings, 57)
    VORNAK_U8_FIELD(ObeysRadio, 58)
    VORNAK_U8_FIELD(Unknown1, 59)
    VORNAK_U8_FIELD(Formation, 60)
    VORNAK_U8_FIELD(Unknown2, 61)
    VORNAK_U8_FIELD(Unknown3, 62)
    VORNAK_U8_FIELD(Unknown4, 63)
    VORNAK_U8_FIELD(Waves, 64)
    VORNAK_U8_FIELD(Unknown5, 65)
    VORNAK_U8_FIELD(PlayerPosition, 66)
    VORNAK_U8_FIELD(Unknown6, 67)
    VORNAK_U8_FIELD(Unknown7, 68)
    VORNAK_U8_FIELD(Unknown8, 69)
    VORNAK_U8_FIELD(Unknown9, 70)
    VORNAK_U8_FIELD(Unknown10, 71)
    VORNAK_U8_FIELD(Unknown11, 72)
    VORNAK_U8_FIELD(Difficulty, 73)
    VORNAK_RECORD_FIELD(TriggerRecord, Arrival1, 74)
    VORNAK_RECORD_FIELD(TriggerRecord, Arrival2, 78)
    VORNAK_U8_FIELD(ArrivalOr, 82)
    VORNAK_U8_FIELD(Unknown12, 83)
    VORNAK_U8_FIELD(ArrivalMinutes, 84)
    VORNAK_U8_FIELD(ArrivalSeconds, 85)
    VORNAK_RECORD_FIELD(TriggerRecord, Departure, 86)
    VORNAK_U8_FIELD(Unknown13, 90)
    VORNAK_U8_FIELD(Unknown14, 91)
    VORNAK_U8_FIELD(StopCondition, 92)
    VORNAK_U8_FIELD(Unknown15, 93)
    VORNAK_U8_FIELD(Unknown16, 94)
    VORNAK_U8_FIELD(Unknown17, 95)
    VORNAK_U8_FIELD(ArrivalMothership, 96)
    VORNAK_U8_FIELD(ArrivalByMothership, 97)
    VORNAK_U8_FIELD(DepartureMothership, 98)
    VORNAK_U8_FIELD(DepartureByMothership, 99)
    VORNAK_U8_FIELD(AltArrivalMothership, 100)
    VORNAK_U8_FIELD(AltArrivalByMothership, 101)
    VORNAK_U8_FIELD(AltDepartureMothership, 102)
    VORNAK_U8_FIELD(AltDepartureByMothership, 103)
    VORNAK_U16_FIELD(BonusPoints, 166)      // in units of 50 points
    VORNAK_U8_FIELD(Unknown18, 288)
    VORNAK_U8_FIELD(Unknown19, 289)
    VORNAK_U8_FIELD(Unknown20, 290)
    VORNAK_U8_FIELD(Unknown21, 291)

    // Orders 0..2 at 104, goals 0..3 (primary, secondary, secret, bonus) at 158.
    FlightGroupOrder Orders(int i) const;
    void setOrders(int i, const FlightGroupOrder& o);
    FlightGroupGoal Goals(int i) const;
    void setGoals(int i, const FlightGroupGoal& g);

    // Points 0..14: SP1..SP4, WP1..WP8, RNDV, HYP, BRF. Coordinates in 1/160 of a shown unit.
    std::int16_t X(int point) const { return Coord(0, point); }
    std::int16_t Y(int point) const { return Coord(1, point); }
    std::int16_t Z(int point) const { return Coord(2, point); }
    std::uint16_t PointEnabled(int point) const { return getU16(bytes.data() + 258 + 2 * recordIndex(point, kNumPoints)); }
    void setX(int point, std::int16_t v) { setCoord(0, point, v); }
    void setY(int point, std::int16_t v) { setCoord(1, point, v); }
    void setZ(int point, std::int16_t v) { setCoord(2, point, v); }
    void setPointEnabled(int point, std::uint16_t v) { putU16(bytes.data() + 258 + 2 * recordIndex(point, kNumPoints), v); }
    // Axis 0 = X, 1 = Y, 2 = Z.
    std::int16_t Coord(int axis, int point) const { return getI16(bytes.data() + coordAt(axis, point)); }
    void setCoord(int axis, int point, std::int16_t v) { putI16(bytes.data() + coordAt(axis, point), v); }

    bool operator==(const FlightGroupRecord&) const = default;

private:
    static std::size_t coordAt(int axis, int point) { return 168 + 30 * recordIndex(axis, 3) + 2 * recordIndex(point, kNumPoints); }
};
static_assert(sizeof(FlightGroupRecord) == 292);

// A new flight group: "New Ship", one ship, all goals "none", all orders at 100 % speed.
FlightGroupRecord newFlightGroup();

// The craft name of a stored ship type; "Unknown (n)" for a type without a name.
std::string craftDisplayName(unsigned shipType);

// The one text by which every list shows a flight group, e.g. "(2) Imperial TIE Fighter Alpha*".
std::string flightGroupLabel(const FlightGroupRecord& fg, const MissionFile& mission);

// Coordinates: 160 stored units are shown as 1.00.
inline constexpr int kCoordUnit = 160;
std::string coordToText(std::int16_t stored);
// Reads a decimal number and returns the stored value; nothing when the text is not a number or
// the value lies outside -204.80..204.79.
std::optional<std::int16_t> textToCoord(std::string_view text);
// Rounds to the nearest integer, halves to even.
long long roundHalfEven(double v);

// Special ship position: empty when SpecialShip equals NumShips.
std::string specialShipToText(const FlightGroupRecord& fg);
// Stores SpecialShip and RandomSpecial; NumShips must already be stored.
void storeSpecialShip(FlightGroupRecord& fg, std::string_view text, bool random);

// Bonus points: shown as BonusPoints x 50; entered points / 50, truncated, kept as 16 bits.
std::string bonusPointsToText(std::uint16_t stored);
std::uint16_t textToBonusPoints(std::string_view text);

// Order speed: shown as Speed x 10; entered value / 10, truncated (non-numeric counts as 100).
std::string speedToText(std::uint8_t stored);
std::uint8_t textToSpeed(std::string_view text);

// Plain numeric byte fields: the entered integer's low 8 bits, `fallback` for non-numeric text.
std::uint8_t textToByte(std::string_view text, std::uint8_t fallback = 0);

// Integer parsing shared by the numeric fields: optional sign and decimal digits, surrounding
// blanks allowed. Nothing for any other text.
std::optional<long long> parseInteger(std::string_view text);
// A finite decimal real number: optional sign, digits with an optional point (and an optional
// exponent), surrounding blanks allowed. Nothing for any other text.
std::optional<double> parseReal(std::string_view text);

} // namespace vornak
