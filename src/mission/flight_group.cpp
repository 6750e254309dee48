// SPDX-License-Identifier: MIT
#include "mission/flight_group.h"

#include "mission/mission.h"
#include "mission/vocabulary.h"

#include <charconv>
#include <cmath>

namespace vornak {

// Reads and writes flight group records held as raw bytes and converts their values to and from
// editable text. Orders and goals are copied out of the record, so a change to a copy counts only
// after the matching setter has put it back. Typed text goes through parseReal() or
// parseInteger(), which give nothing unless the whole text is a number; the callers then choose
// between refusing it and using a default.
FlightGroupOrder FlightGroupRecord::Orders(int i) const
{
    FlightGroupOrder o;
    std::memcpy(o.bytes.data(), bytes.data() + 104 + 18 * recordIndex(i, kNumOrders), 18);
    return o;
}

void FlightGroupRecord::setOrders(int i, const FlightGroupOrder& o)
{
    std::memcpy(bytes.data() + 104 + 18 * recordIndex(i, kNumOrders), o.bytes.data(), 18);
}

FlightGroupGoal FlightGroupRecord::Goals(int i) const
{
    FlightGroupGoal g;
    // Goals take 2 bytes each from byte 158, which is 104 + 3 * 18, the end of three 18-byte
    // orders.
    std::memcpy(g.bytes.data(), bytes.data() + 158 + 2 * recordIndex(i, kNumGoals), 2);
    return g;
}

void FlightGroupRecord::setGoals(int i, const FlightGroupGoal& g)
{
    std::memcpy(bytes.data() + 158 + 2 * recordIndex(i, kNumGoals), g.bytes.data(), 2);
}

FlightGroupRecord newFlightGroup()
{
    FlightGroupRecord fg;
    fg.setName("New Ship");
    fg.setNumShips(1);
    // Equal to the ship count, which specialShipToText() shows as an empty text.
    fg.setSpecialShip(1);
    fg.setUnknown2(2);
    fg.setUnknown7(64);
    for (int i = 0; i < FlightGroupRecord::kNumGoals; ++i) {
        auto g = fg.Goals(i);
        g.setCondition(kConditionNone);
        fg.setGoals(i, g);
    }
    for (int i = 0; i < FlightGroupRecord::kNumOrders; ++i) {
        auto o = fg.Orders(i);
        o.setSpeed(10);
        fg.setOrders(i, o);
    }
    return fg;
}

std::string craftDisplayName(unsigned shipType)
{
    if (shipType < MissionVocabulary::CraftTypes.size())
        return std::string(MissionVocabulary::CraftTypes[shipType].name);
    return "Unknown (" + std::to_string(shipType) + ")";
}

std::string flightGroupLabel(const FlightGroupRecord& fg, const MissionFile& mission)
{
    std::string s = "(" + std::to_string(fg.NumShips()) + ") " + iffDisplayName(mission, fg.IFF()) + " ";
    s += craftDisplayName(fg.ShipType()) + " " + fg.Name();
    if (fg.PlayerPosition() != 0)
        s += "*";
    return s;
}

long long roundHalfEven(double v)
{
    // So 2.5 gives 2 and 3.5 gives 4.
    return std::llrint(v);   // the default rounding mode rounds halves to even
}

// Number texts never follow the user's locale: the game's files and the editors always use a
// decimal point.
std::string coordToText(std::int16_t stored)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(stored) / kCoordUnit,
                                 std::chars_format::fixed, 2);
    return std::string(buf, r.ptr);
}

namespace {

std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

} // namespace

std::optional<double> parseReal(std::string_view text)
{
    text = trimmed(text);
    // from_chars accepts no leading plus sign, so it is taken off first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // The digit test turns away words such as inf and nan, which from_chars would read as numbers.
    if (text.empty() || text.find_first_of("0123456789") == std::string_view::npos)
        return std::nullopt;
    double v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // Stopping before the end means trailing characters: 1.5x is refused instead of being read as
    // 1.5.
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<std::int16_t> textToCoord(std::string_view text)
{
    const auto v = parseReal(text);
    if (!v)
        return std::nullopt;
    const double scaled = *v * kCoordUnit;
    // Checked before rounding, because llrint has no defined result for a value too large for its
    // type. 32767.5 passes here, rounds to the even 32768 and is refused by the second check,
    // while -32768.5 rounds to -32768 and is kept.
    if (scaled < -32768.5 || scaled > 32767.5)
        return std::nullopt;
    const long long r = roundHalfEven(scaled);
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::optional<long long> parseInteger(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long long v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // 12.5 stops at the point and is refused, as is a number too large for long long.
    if (ec != std::errc() || p != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::string specialShipToText(const FlightGroupRecord& fg)
{
    return fg.SpecialShip() == fg.NumShips() ? std::string() : std::to_string(fg.SpecialShip());
}

void storeSpecialShip(FlightGroupRecord& fg, std::string_view text, bool random)
{
    if (random) {
        fg.setSpecialShip(fg.NumShips());
        fg.setRandomSpecial(1);
        return;
    }
    const auto v = parseInteger(text);
    // Text that is not a number, the empty text included, stores the ship count, so what
    // specialShipToText() leaves blank comes back as the same value.
    fg.setSpecialShip(v ? std::uint8_t(*v) : fg.NumShips());
    fg.setRandomSpecial(0);
}

std::string bonusPointsToText(std::uint16_t stored)
{
    return std::to_string(static_cast<long>(stored) * 50);
}

std::uint16_t textToBonusPoints(std::string_view text)
{
    const long long v = parseInteger(text).value_or(0);
    // Points are stored in units of 50 and the division drops the rest: 120 stores 2, which shows
    // as 100.
    return static_cast<std::uint16_t>(v / 50);
}

std::string speedToText(std::uint8_t stored)
{
    return std::to_string(stored * 10);
}

std::uint8_t textToSpeed(std::string_view text)
{
    // Text that is not a number counts as 100 and stores 10, the speed newFlightGroup() gives each
    // order. The last digit is dropped: 95 stores 9 and shows as 90.
    const long long v = parseInteger(text).value_or(100);
    return static_cast<std::uint8_t>(v / 10);
}

std::uint8_t textToByte(std::string_view text, std::uint8_t fallback)
{
    const auto v = parseInteger(text);
    return v ? static_cast<std::uint8_t>(*v) : fallback;
}

} // namespace vornak
