// SPDX-License-Identifier: MIT
// The flight group dialog's loading and storing steps, its order editor and its check at OK.
#include "fgedit/ship_dialog_values.h"
#include "fgedit/fgedit_fixtures.h"

#include <gtest/gtest.h>

using namespace vornak;

namespace {

// Plays opening the dialog and pressing OK at once. The target starts as a copy of the source, so
// bytes that storing does not write carry over. The check must report nothing, since an entry
// nobody edited may not block OK. Callers compare the result with withOrderFlags(fg), because the
// order flags are the one place where an unchanged accept may differ.
FlightGroupRecord acceptUnchanged(const FlightGroupRecord& fg)
{
    FlightGroupRecord out = fg;
    const ShipDialogValues v = loadShipDialog(fg);
    EXPECT_FALSE(checkShipDialog(v, fg));
    storeShipDialog(v, out);
    return out;
}

} // namespace

TEST(ShipDialogModel, AcceptingUnchangedKeepsEveryByteButTheOrderFlags)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // Names the seed in a failure message, so that the failing record can be generated again.
        SCOPED_TRACE(seed);
        const FlightGroupRecord fg = fgtest::randomFlightGroup(seed);
        const FlightGroupRecord out = acceptUnchanged(fg);
        ASSERT_EQ(out.bytes, fgtest::withOrderFlags(fg).bytes);
    }
}

TEST(ShipDialogModel, ValuesWithoutNamesSurvive)
{
    FlightGroupRecord fg = newFlightGroup();
    // The numbers set here go beyond what the lists can name. Each must come back as stored
    // instead of being replaced by a neighbouring or default item.
    fg.setShipType(200);
    fg.setFormation(40);
    fg.setIFF(9);
    fg.setStatus(77);
    fg.setDifficulty(6);
    fg.setStopCondition(250);
    fg.setArrivalMothership(130);
    fg.setGoals(0, [] { FlightGroupGoal g; g.bytes = {99, 12}; return g; }());
    TriggerRecord t;
    // Type 10 has no variable list at all, so the variable 255 has to survive with no list to
    // select it from.
    t.bytes = {24, 10, 255, 10};
    fg.setArrival1(t);
    FlightGroupOrder o = fg.Orders(2);
    o.setOrder(40);
    // The last target slot gets the same treatment: a type without a variable list and a target
    // number that goes with it.
    o.setTargetType(3, 12);
    o.setTarget(3, 200);
    fg.setOrders(2, o);
    EXPECT_EQ(acceptUnchanged(fg).bytes, fgtest::withOrderFlags(fg).bytes);
}

TEST(ShipDialogModel, ConversionsOfTheNumericEdits)
{
    FlightGroupRecord fg = newFlightGroup();
    auto o = fg.Orders(0);
    // The stored speed counts tens, so 5 is shown as "50".
    o.setSpeed(5);
    fg.setOrders(0, o);
    fg.setNumShips(3);
    fg.setSpecialShip(3);
    ShipDialogValues v = loadShipDialog(fg);
    EXPECT_EQ(v.shownOrder.speed, "50");
    EXPECT_EQ(v.specShip, "");   // SpecialShip equal to NumShips shows an empty box

    // Entries between two units lose the remainder: 55 / 10 stores 5, and a bonus of 275 / 50 =
    // 5.5 also stores 5.
    v.shownOrder.speed = "55";
    v.bonusScore = "275";
    v.numShips = "5";              // the empty special ship box follows the new number of ships
    v.waves = "300";               // low 8 bits
    v.unknown[0] = "x";            // non-numeric raw byte counts as 0
    FlightGroupRecord out = fg;
    storeShipDialog(v, out);
    EXPECT_EQ(out.Orders(0).Speed(), 5);
    EXPECT_EQ(out.BonusPoints(), 5);
    EXPECT_EQ(out.NumShips(), 5);
    // The box was left empty, and it now means the new 5 ships, not the 3 that were there on
    // loading.
    EXPECT_EQ(out.SpecialShip(), 5);
    EXPECT_EQ(out.RandomSpecial(), 0);
    // 300 - 256 leaves 44.
    EXPECT_EQ(out.Waves(), 300 & 0xFF);
    EXPECT_EQ(out.Unknown1(), 0);

    v.numShips = "many";           // counts as 1
    v.shownOrder.speed = "fast";   // counts as 100
    v.specShip = "2";
    v.randomSpShip = true;         // the position entered is ignored
    // The same record is stored into again, so the values of the first pass have to be
    // overwritten: the random flag goes from 0 to 1 and the special ship from 5 to 1. The speed's
    // fallback of 100 is stored as 10.
    storeShipDialog(v, out);
    EXPECT_EQ(out.NumShips(), 1);
    EXPECT_EQ(out.Orders(0).Speed(), 10);
    EXPECT_EQ(out.SpecialShip(), 1);
    EXPECT_EQ(out.RandomSpecial(), 1);
}

TEST(ShipDialogModel, OnOffBytesAreWrittenAsZeroOrOne)
{
    // Two rules for reading on/off bytes are at work. And/or and the random special ship are on
    // only when the byte is 1, so a 2 is off. The mothership and waypoint bytes also count as on
    // with other nonzero values, here 7 and 5.
    FlightGroupRecord fg = newFlightGroup();
    fg.setArrivalOr(2);            // not 1: shows AND
    fg.setDepartureByMothership(7);
    fg.setPointEnabled(3, 5);
    fg.setRandomSpecial(2);        // not 1: unchecked
    const ShipDialogValues v = loadShipDialog(fg);
    EXPECT_FALSE(v.arrivalOr);
    // Index 2 of byMothership belongs to the departure byte set above.
    EXPECT_TRUE(v.byMothership[2]);
    EXPECT_TRUE(v.pointEnabled[3]);
    EXPECT_FALSE(v.randomSpShip);
    FlightGroupRecord out = fg;
    // Storing reduces each byte to what the control showed: 7 and 5 become 1, both 2s become 0.
    storeShipDialog(v, out);
    EXPECT_EQ(out.ArrivalOr(), 0);
    EXPECT_EQ(out.DepartureByMothership(), 1);
    EXPECT_EQ(out.PointEnabled(3), 1);
    EXPECT_EQ(out.RandomSpecial(), 0);
}

TEST(ShipDialogModel, OnlyChangedCoordinateCellsAreConverted)
{
    FlightGroupRecord fg = newFlightGroup();
    // Coordinates are stored in units of 1/160. 881 / 160 = 5.50625 is shown as 5.51, and 5.51 *
    // 160 = 881.6 would round to 882. Converting an untouched cell would therefore move the
    // waypoint each time the dialog is accepted.
    fg.setX(4, 881);   // shown 5.51, which would store 882
    fg.setY(4, -3);
    ShipDialogValues v = loadShipDialog(fg);
    EXPECT_EQ(v.nav[4][0], "5.51");
    // Entries are multiplied by 160 and rounded to the nearest unit: 0.01 gives 1.6 and stores 2,
    // 0.03 gives 4.8 and stores 5, 204.79 gives 32766.4 and stores 32766. -204.80 lands exactly on
    // the lowest 16-bit value. A leading space is accepted.
    const struct {
        const char* text;
        std::int16_t stored;
    } entries[] = {{"1.00", 160}, {"-204.80", -32768}, {"0.01", 2}, {"0.03", 5}, {"204.79", 32766}, {" 5.5", 880}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.text);
        // The columns are X, Y and Z, so this edits the Z of waypoint 0 alone; row 4 must keep its
        // stored units.
        v.nav[0][2] = e.text;
        ASSERT_FALSE(checkShipDialog(v, fg));
        FlightGroupRecord out = fg;
        storeShipDialog(v, out);
        EXPECT_EQ(out.Z(0), e.stored);
        EXPECT_EQ(out.X(4), 881);
        EXPECT_EQ(out.Y(4), -3);
    }
}

TEST(ShipDialogModel, UnstorableEntriesAreReportedBeforeAnythingIsStored)
{
    const FlightGroupRecord fg = newFlightGroup();
    struct Case {
        int row, column;
        const char* text;
        const char* message;
    };
    // Two kinds of refusal are told apart by their message. Text that is no finite number with a
    // decimal point is not a floating point value, which covers "inf" and "1,5" too. A proper
    // number that does not fit 16 bits gets the allowed range instead: 204.80 * 160 = 32768 is one
    // past the highest value, although -204.80 still fits.
    const Case cases[] = {
        {3, 1, "abc", "'abc' is not a valid floating point value"},
        {0, 0, "", "'' is not a valid floating point value"},
        {14, 2, "1,5", "'1,5' is not a valid floating point value"},
        {9, 1, "inf", "'inf' is not a valid floating point value"},
        {9, 2, "1e9", "'1e9' is not a valid coordinate.  Coordinates run from -204.80 to 204.79."},
        {7, 0, "204.80", "'204.80' is not a valid coordinate.  Coordinates run from -204.80 to 204.79."},
        {2, 2, "-300", "'-300' is not a valid coordinate.  Coordinates run from -204.80 to 204.79."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ShipDialogValues v = loadShipDialog(fg);
        v.nav[std::size_t(c.row)][std::size_t(c.column)] = c.text;
        v.nav[14][0] = "9.00";   // a later valid edit is not what is reported
        const auto e = checkShipDialog(v, fg);
        // The error is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->field, ShipDialogError::Field::Coordinate);
        EXPECT_EQ(e->row, c.row);
        EXPECT_EQ(e->column, c.column);
        EXPECT_EQ(e->text, c.message);
    }

    ShipDialogValues v = loadShipDialog(fg);
    v.bonusScore = "3276800";    // 65536 units of 50 do not fit
    auto e = checkShipDialog(v, fg);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field, ShipDialogError::Field::BonusScore);
    // -50 is minus one unit, which an unsigned count cannot hold.
    v.bonusScore = "-50";
    EXPECT_TRUE(checkShipDialog(v, fg));
    // Accepted values at the edges: 3276799 / 50 drops its remainder and gives 65535, the highest
    // count, and -49 / 50 drops to 0. Text that is no number is let through as well, unlike in a
    // coordinate cell.
    for (const char* ok : {"3276799", "3276750", "0", "-49", "lots"}) {
        v.bonusScore = ok;
        EXPECT_FALSE(checkShipDialog(v, fg)) << ok;
    }
}

TEST(ShipDialogModel, OrderSwitchingKeepsEditsInTheWorkingCopy)
{
    FlightGroupRecord fg = fgtest::randomFlightGroup(7);
    ShipDialogValues v = loadShipDialog(fg);
    // The dialog opens on the first order, so shownOrder holds that order's values and the first
    // switch has to file them there.
    ASSERT_EQ(v.orders.current, 0);

    // A switch files the values passed in under the order shown until now, then returns those of
    // the order asked for. Passing anything but the values on screen would overwrite the order
    // being left.
    OrderEditorValues shown = switchOrder(v.orders, v.shownOrder, 1);   // to order 2
    EXPECT_EQ(shown, orderToEditor(fg.Orders(1)));
    shown.order = 19;
    shown.speed = "70";
    shown.rep1 = "6";
    shown.targetType = {1, 2, 3, 4};
    shown.target = {11, 12, 13, 14};
    OrderEditorValues third = switchOrder(v.orders, shown, 2);
    EXPECT_EQ(third, orderToEditor(fg.Orders(2)));
    // The third order is passed back as it was received, so its record stays as loaded while the
    // edits of the second are fetched again.
    const OrderEditorValues back = switchOrder(v.orders, third, 1);
    EXPECT_EQ(back.order, 19);
    EXPECT_EQ(back.speed, "70");
    EXPECT_EQ(back.rep1, "6");
    EXPECT_EQ(back.targetType, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(back.target, (std::array<int, 4>{11, 12, 13, 14}));

    // switchOrder sees only the working copy of the orders, so the shown values and the selector
    // have to be updated by the caller. Storing needs both to match the order on screen.
    v.shownOrder = back;
    v.orderSelector = 1;
    FlightGroupRecord out = fg;
    storeShipDialog(v, out);
    const FlightGroupOrder o = out.Orders(1);
    EXPECT_EQ(o.Order(), 19);
    EXPECT_EQ(o.Speed(), 7);
    EXPECT_EQ(o.Param1(), 6);
    EXPECT_EQ(o.Target1Type(), 1);
    EXPECT_EQ(o.Target4(), 14);
    EXPECT_EQ(o.bytes[12], 1);   // target 1's type sits at byte 12, behind targets 3 and 4
    EXPECT_EQ(o.bytes[8], 13);
    // Untouched bytes of every order survive; both flag words of every order are 1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(out.Orders(i).Unknown1(), fg.Orders(i).Unknown1());
        EXPECT_EQ(out.Orders(i).Unknown2(), fg.Orders(i).Unknown2());
        EXPECT_EQ(out.Orders(i).Targets12Flag(), 1);
        EXPECT_EQ(out.Orders(i).Targets34Flag(), 1);
    }
    // The first order was shown but never edited, so nothing but its flag words may differ.
    EXPECT_EQ(out.Orders(0), fgtest::withOrderFlags(fg).Orders(0));
}

TEST(ShipDialogModel, LabelsOfOrdersAndStatus)
{
    // Order 12 has its own parameter labels and hint. Order 40 has no name and gets an empty hint,
    // so codes beyond the list must not be used as an index unchecked.
    const OrderLabels dock = orderLabelsFor(12);
    EXPECT_EQ(dock.param1, "Docking Time - (x5 seconds)");
    EXPECT_EQ(dock.param2, "Number of docking ops to do");
    EXPECT_EQ(dock.hint, "The flight group boards its targets and gives its cargo.  Targets must be stationary.");
    EXPECT_EQ(orderLabelsFor(40).hint, "");

    // The status field changes its meaning with the craft type: 87 offers planet types, 86
    // asteroid sizes. Craft 1 and the unnamed craft 200 get the ordinary status list.
    EXPECT_EQ(statusLabelsFor(87).caption, "Planet Type");
    EXPECT_EQ(statusLabelsFor(87).items[1], "Light Gray w/ Moon");
    EXPECT_EQ(statusLabelsFor(86).caption, "Asteroid Size");
    EXPECT_EQ(statusLabelsFor(86).items[7], "Teeny");
    EXPECT_EQ(statusLabelsFor(1).caption, "Status");
    EXPECT_EQ(statusLabelsFor(200).items[8], "Shields Added");
}
