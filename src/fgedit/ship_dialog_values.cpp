// SPDX-License-Identifier: MIT
#include "fgedit/ship_dialog_values.h"

#include "mission/vocabulary.h"

#include <charconv>

namespace vornak {

namespace MV = MissionVocabulary;

// ---- Order editor ----------------------------------------------------------------------------

OrderEditorValues orderToEditor(const FlightGroupOrder& order)
{
    OrderEditorValues v;
    v.order = order.Order();
    v.speed = speedToText(order.Speed());
    v.rep1 = std::to_string(order.Param1());
    v.rep2 = std::to_string(order.Param2());
    // The record counts target rows from 1 and the editor's arrays count from 0, hence the row - 1
    // here and in editorToOrder.
    for (int row = 1; row <= 4; ++row) {
        v.targetType[std::size_t(row - 1)] = order.TargetType(row);
        v.target[std::size_t(row - 1)] = order.Target(row);
    }
    return v;
}

void editorToOrder(const OrderEditorValues& values, FlightGroupOrder& order)
{
    // The lists hold ints but the record holds bytes, so each cast keeps just the low eight bits.
    // Only the fields named here are set, and the caller's order supplies the rest, so pass the
    // existing order and not a fresh one.
    order.setOrder(std::uint8_t(values.order));
    order.setSpeed(textToSpeed(values.speed));
    order.setParam1(textToByte(values.rep1));
    order.setParam2(textToByte(values.rep2));
    for (int row = 1; row <= 4; ++row) {
        order.setTargetType(row, std::uint8_t(values.targetType[std::size_t(row - 1)]));
        order.setTarget(row, std::uint8_t(values.target[std::size_t(row - 1)]));
    }
}

OrderLabels orderLabelsFor(int orderCode)
{
    // A code without a name gets an empty hint and neutral captions. The same bound guards the
    // description and caption tables below, so each of them needs an entry for every order name.
    if (orderCode < 0 || orderCode >= int(MV::OrderNames.size()))
        return {"", "Parameter 1", "Parameter 2"};
    const auto i = std::size_t(orderCode);
    return {std::string(MV::OrderDescriptions[i]), std::string(MV::OrderParam1Labels[i]),
            std::string(MV::OrderParam2Labels[i])};
}

OrdersWorkingCopy copyOrders(const FlightGroupRecord& fg)
{
    OrdersWorkingCopy c;
    for (int i = 0; i < FlightGroupRecord::kNumOrders; ++i)
        c.orders[std::size_t(i)] = fg.Orders(i);
    // With -1 the first switchOrder call skips its store step, so the blank controls it is given
    // cannot overwrite an order.
    c.current = -1;
    return c;
}

OrderEditorValues switchOrder(OrdersWorkingCopy& copy, const OrderEditorValues& shown, int next)
{
    // This must run before `current` moves, or the texts on show would land in the order being
    // switched to.
    if (copy.current >= 0 && copy.current < FlightGroupRecord::kNumOrders)
        editorToOrder(shown, copy.orders[std::size_t(copy.current)]);
    // A selector without a valid choice, such as -1, falls back to the first order, which also
    // keeps the index below in range.
    if (next < 0 || next >= FlightGroupRecord::kNumOrders)
        next = 0;
    copy.current = next;
    // The controls are read back from the working copy, so switching to the order already on show
    // returns its values as they were stored.
    return orderToEditor(copy.orders[std::size_t(next)]);
}

void storeOrders(OrdersWorkingCopy copy, FlightGroupRecord& fg)
{
    for (int i = 0; i < FlightGroupRecord::kNumOrders; ++i) {
        // The copy was passed by value, so setting the flags here leaves the caller's working copy
        // as it was.
        auto& o = copy.orders[std::size_t(i)];
        o.setTargets34Flag(1);
        o.setTargets12Flag(1);
        fg.setOrders(i, o);
    }
}

// ---- Status list -----------------------------------------------------------------------------

StatusLabels statusLabelsFor(int craftType)
{
    // Caption and items are chosen together from the craft type alone. The status number is not
    // touched, so the same number simply reads differently when the craft type changes.
    if (craftType == MV::kCraftPlanet)
        return {"Planet Type", MV::PlanetTypes};
    if (craftType == MV::kCraftAsteroidField)
        return {"Asteroid Size", MV::AsteroidSizes};
    return {"Status", MV::ShipStatuses};
}

// ---- Loading ---------------------------------------------------------------------------------

ShipDialogValues loadShipDialog(const FlightGroupRecord& fg)
{
    ShipDialogValues v;
    v.fgName = fg.Name();
    v.cargo = fg.Cargo();
    v.pilot = fg.Pilot();
    v.special = fg.SpecialCargo();
    v.waves = std::to_string(fg.Waves());
    v.specShip = specialShipToText(fg);
    // Only a stored 1 ticks this box, and the same goes for arrivalOr below. The radio, mothership
    // and point flags are ticked by any nonzero byte.
    v.randomSpShip = fg.RandomSpecial() == 1;
    v.shipType = fg.ShipType();
    v.numShips = std::to_string(fg.NumShips());
    v.skill = fg.Skill();
    v.form = fg.Formation();
    v.markings = fg.Markings();
    v.side = fg.IFF();
    v.status = fg.Status();
    v.missile = fg.Missile();
    v.beam = fg.Beam();
    for (int g = 0; g < FlightGroupRecord::kNumGoals; ++g) {
        v.goalAmount[std::size_t(g)] = fg.Goals(g).Amount();
        v.goalCondition[std::size_t(g)] = fg.Goals(g).Condition();
    }
    v.bonusScore = bonusPointsToText(fg.BonusPoints());
    v.radio = fg.ObeysRadio() != 0;
    v.stop = fg.StopCondition();
    v.departure = triggerToValues(fg.Departure());
    v.level = fg.Difficulty();
    v.arrival[0] = triggerToValues(fg.Arrival1());
    v.arrival[1] = triggerToValues(fg.Arrival2());
    v.minutes = std::to_string(fg.ArrivalMinutes());
    v.seconds = std::to_string(fg.ArrivalSeconds());
    v.arrivalOr = fg.ArrivalOr() == 1;
    v.byMothership = {fg.ArrivalByMothership() != 0, fg.AltArrivalByMothership() != 0,
                      fg.DepartureByMothership() != 0, fg.AltDepartureByMothership() != 0};
    v.mothership = {fg.ArrivalMothership(), fg.AltArrivalMothership(), fg.DepartureMothership(),
                    fg.AltDepartureMothership()};
    // The orders must be copied before switchOrder runs. That call ignores the blank editor
    // values, makes order 0 the current one and returns its controls, so `current`, orderSelector
    // and shownOrder agree from the start.
    v.orders = copyOrders(fg);
    v.orderSelector = 0;
    v.shownOrder = switchOrder(v.orders, OrderEditorValues{}, 0);
    for (int p = 0; p < FlightGroupRecord::kNumPoints; ++p) {
        // The record takes the axis first and the point second, while `nav` is indexed by point
        // and then axis.
        for (int axis = 0; axis < 3; ++axis)
            v.nav[std::size_t(p)][std::size_t(axis)] = coordToText(fg.Coord(axis, p));
        v.pointEnabled[std::size_t(p)] = fg.PointEnabled(p) != 0;
    }
    // These bytes are read straight from the record by offset, and position i in `unknown` belongs
    // to position i in kUnknownOffsets. storeShipDialog relies on the same pairing.
    for (std::size_t i = 0; i < kUnknownOffsets.size(); ++i)
        v.unknown[i] = std::to_string(fg.bytes[std::size_t(kUnknownOffsets[i])]);
    return v;
}

// ---- Checking --------------------------------------------------------------------------------

namespace {

// Whether the text reads as a decimal real number at all, whatever its size (read without the C
// library's locale, so the decimal point is always a point).
bool isRealNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // std::from_chars does not accept a leading plus, so the sign is removed here. The value
    // itself is not used, so losing a minus does no harm.
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    // The character filter keeps out "inf" and "nan", which std::from_chars would read as numbers.
    // Requiring a digit turns away texts such as "." or "e".
    if (text.empty() || text.find_first_not_of("0123456789.eE") != std::string_view::npos ||
        text.find_first_of("0123456789") == std::string_view::npos)
        return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // The whole text must be consumed, so "1.2.3" fails at its second point. A number too large
    // for a double, such as "1e999", still counts, because the caller only asks whether it is a
    // number.
    return end == text.data() + text.size() && (ec == std::errc() || ec == std::errc::result_out_of_range);
}

// Compares texts and not values, so another spelling of the same number counts as a change. The
// reference is formatted from `fg`, which must therefore still hold the coordinate as it was
// loaded.
bool cellChanged(const ShipDialogValues& values, const FlightGroupRecord& fg, int point, int axis)
{
    return values.nav[std::size_t(point)][std::size_t(axis)] != coordToText(fg.Coord(axis, point));
}

} // namespace

std::optional<ShipDialogError> checkShipDialog(const ShipDialogValues& values, const FlightGroupRecord& fg)
{
    // A text that parseInteger cannot read skips this range check and is not refused here.
    if (const auto points = parseInteger(values.bonusScore)) {
        // The record keeps bonus points in units of 50 in 16 bits: 3276750 gives 65535, the
        // largest that fits, while 3276800 gives 65536 and is refused.
        const long long stored = *points / 50;
        if (stored < 0 || stored > 0xFFFF) {
            ShipDialogError e;
            e.field = ShipDialogError::Field::BonusScore;
            e.text = "'" + values.bonusScore +
                     "' is not a valid number of bonus points.  Enter a number from 0 to 3276750.";
            return e;
        }
    }
    for (int p = 0; p < FlightGroupRecord::kNumPoints; ++p) {
        for (int axis = 0; axis < 3; ++axis) {
            // Untouched cells are not checked, so a value that came with the record cannot keep
            // the user from pressing OK.
            if (!cellChanged(values, fg, p, axis))
                continue;
            const std::string& text = values.nav[std::size_t(p)][std::size_t(axis)];
            if (textToCoord(text))
                continue;
            ShipDialogError e;
            e.field = ShipDialogError::Field::Coordinate;
            e.row = p;
            e.column = axis;
            // Both refusals look alike to textToCoord, so the wording is chosen here: "300" is a
            // number outside the range, while "abc" is not a number at all.
            if (isRealNumber(text))
                e.text = "'" + text + "' is not a valid coordinate.  Coordinates run from -204.80 to 204.79.";
            else
                e.text = "'" + text + "' is not a valid floating point value";
            return e;
        }
    }
    return std::nullopt;
}

// ---- Storing ---------------------------------------------------------------------------------

namespace {

// A text field keeps its bytes (including anything after its terminator) unless its text changed.
template <typename Get, typename Set>
void storeText(FlightGroupRecord& fg, const std::string& text, Get get, Set set)
{
    // The getter and setter are passed as member pointers and must belong to the same field, since
    // the text read by one decides whether the other runs.
    if ((fg.*get)() != text)
        (fg.*set)(text);
}

// Both arguments are plain ints, amount first, so a swapped call would still compile.
FlightGroupGoal goal(int amount, int condition)
{
    FlightGroupGoal g;
    g.setCondition(std::uint8_t(condition));
    g.setAmount(std::uint8_t(amount));
    return g;
}

} // namespace

// Writes into the same record that it compares against, so each text and each coordinate must be
// compared before its own setter runs.
void storeShipDialog(const ShipDialogValues& v, FlightGroupRecord& fg)
{
    // 1. The four texts.
    storeText(fg, v.fgName, &FlightGroupRecord::Name, &FlightGroupRecord::setName);
    storeText(fg, v.pilot, &FlightGroupRecord::Pilot, &FlightGroupRecord::setPilot);
    storeText(fg, v.cargo, &FlightGroupRecord::Cargo, &FlightGroupRecord::setCargo);
    storeText(fg, v.special, &FlightGroupRecord::SpecialCargo, &FlightGroupRecord::setSpecialCargo);
    // 2, 3. Numbers, then the special ship, which depends on the number of ships.
    fg.setNumShips(textToByte(v.numShips, 1));
    storeSpecialShip(fg, v.specShip, v.randomSpShip);
    fg.setWaves(textToByte(v.waves));
    // 4. Lists of the "General" and "Win Cond" pages.
    fg.setShipType(std::uint8_t(v.shipType));
    fg.setSkill(std::uint8_t(v.skill));
    fg.setFormation(std::uint8_t(v.form));
    fg.setMarkings(std::uint8_t(v.markings));
    fg.setIFF(std::uint8_t(v.side));
    fg.setStatus(std::uint8_t(v.status));
    fg.setMissile(std::uint8_t(v.missile));
    fg.setBeam(std::uint8_t(v.beam));
    for (int g = 0; g < FlightGroupRecord::kNumGoals; ++g)
        fg.setGoals(g, goal(v.goalAmount[std::size_t(g)], v.goalCondition[std::size_t(g)]));
    fg.setBonusPoints(textToBonusPoints(v.bonusScore));
    fg.setObeysRadio(v.radio ? 1 : 0);
    // 5. Arrival.
    fg.setDifficulty(std::uint8_t(v.level));
    fg.setArrival1(valuesToTrigger(v.arrival[0]));
    fg.setArrival2(valuesToTrigger(v.arrival[1]));
    fg.setArrivalMinutes(textToByte(v.minutes));
    fg.setArrivalSeconds(textToByte(v.seconds));
    fg.setArrivalOr(v.arrivalOr ? 1 : 0);
    // 6. Departure.
    fg.setStopCondition(std::uint8_t(v.stop));
    fg.setDeparture(valuesToTrigger(v.departure));
    // 7. Arrival and departure methods.
    fg.setArrivalByMothership(v.byMothership[0] ? 1 : 0);
    fg.setAltArrivalByMothership(v.byMothership[1] ? 1 : 0);
    fg.setDepartureByMothership(v.byMothership[2] ? 1 : 0);
    fg.setAltDepartureByMothership(v.byMothership[3] ? 1 : 0);
    fg.setArrivalMothership(std::uint8_t(v.mothership[0]));
    fg.setAltArrivalMothership(std::uint8_t(v.mothership[1]));
    fg.setDepartureMothership(std::uint8_t(v.mothership[2]));
    fg.setAltDepartureMothership(std::uint8_t(v.mothership[3]));
    // 8. The order on show goes into the working copy, which replaces the record's orders.
    OrdersWorkingCopy orders = v.orders;
    // Called for its store step: the order on show goes into the local copy at `current`, and the
    // returned controls are not needed. Without this, edits made since the last switch of orders
    // would be lost.
    switchOrder(orders, v.shownOrder, v.orderSelector);
    storeOrders(orders, fg);
    // 9. Points: a cell the user did not change keeps its exact stored value.
    for (int p = 0; p < FlightGroupRecord::kNumPoints; ++p) {
        for (int axis = 0; axis < 3; ++axis) {
            if (!cellChanged(v, fg, p, axis))
                continue;
            // checkShipDialog refuses changed cells that do not parse, so the test normally
            // passes. If one does arrive here, the stored coordinate stays.
            if (const auto c = textToCoord(v.nav[std::size_t(p)][std::size_t(axis)]))
                fg.setCoord(axis, p, *c);
        }
    }
    // 10. Point flags and the raw bytes.
    for (int p = 0; p < FlightGroupRecord::kNumPoints; ++p)
        fg.setPointEnabled(p, v.pointEnabled[std::size_t(p)] ? 1 : 0);
    // The raw bytes go in last, so the "Unknown" page has the final say over any byte an earlier
    // setter also writes.
    for (std::size_t i = 0; i < kUnknownOffsets.size(); ++i)
        fg.bytes[std::size_t(kUnknownOffsets[i])] = textToByte(v.unknown[i]);
}

} // namespace vornak
