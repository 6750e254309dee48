// SPDX-License-Identifier: MIT
#pragma once
// The flight group dialog's rules without its window: what each control shows for a record
// (loading), what the controls write back (storing), the order editor's working copy, the status
// list's relabelling and the check run when OK is pressed.
//
// Lists are held as the stored numbers they select (not as positions), so that a number without
// an entry survives; edits are held as their texts.
#include "fgedit/trigger_selector_values.h"
#include "mission/flight_group.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vornak {

// ---- Order editor ----------------------------------------------------------------------------

// What the order editor's controls show for one order. Targets are rows 1..4 at [0]..[3].
struct OrderEditorValues {
    int order = 0;
    std::string speed;     // percent of full speed
    std::string rep1;      // first parameter
    std::string rep2;      // second parameter
    std::array<int, 4> targetType{};
    std::array<int, 4> target{};
    bool operator==(const OrderEditorValues&) const = default;
};

OrderEditorValues orderToEditor(const FlightGroupOrder& order);
// Writes the order code, speed, parameters and the four targets; bytes 4, 5, 11 and 17 and the
// two flag words are left as they are.
void editorToOrder(const OrderEditorValues& values, FlightGroupOrder& order);

// The texts beside the order list: description and the captions of the two parameters.
struct OrderLabels {
    std::string hint;
    std::string param1;
    std::string param2;
};
OrderLabels orderLabelsFor(int orderCode);
// The parameter captions before any order has been shown.
inline constexpr std::string_view kInitialParam1Label = "Num 1 Repeats - Unkown Function";
inline constexpr std::string_view kInitialParam2Label = "Num 2 Repeats - Unkown Function";

// The dialog's copy of the record's three orders and the number of the order on show.
struct OrdersWorkingCopy {
    std::array<FlightGroupOrder, FlightGroupRecord::kNumOrders> orders{};
    int current = -1;   // -1 before the first order has been shown
};

OrdersWorkingCopy copyOrders(const FlightGroupRecord& fg);
// The order selector's change: the controls (`shown`) are stored into the order on show, if any,
// then order `next` (0..2) becomes the one on show and its controls are returned.
OrderEditorValues switchOrder(OrdersWorkingCopy& copy, const OrderEditorValues& shown, int next);
// The last step of storing: both flag words of all three orders become 1 and the working copy
// replaces the record's orders.
void storeOrders(OrdersWorkingCopy copy, FlightGroupRecord& fg);

// ---- Status list -----------------------------------------------------------------------------

// Planets and asteroid fields use the Status byte for their picture and size.
struct StatusLabels {
    std::string caption;                  // "Status", "Planet Type" or "Asteroid Size"
    std::array<std::string_view, 9> items;
};
StatusLabels statusLabelsFor(int craftType);

// ---- The whole dialog ------------------------------------------------------------------------

// Goals in record order: 0 primary, 1 secondary, 2 secret, 3 bonus.
// Methods: 0 arrival, 1 alternate arrival, 2 departure, 3 alternate departure.
struct ShipDialogValues {
    // General
    std::string fgName, pilot, cargo, special;
    std::string specShip;
    bool randomSpShip = false;
    std::string numShips, waves;
    int status = 0, missile = 0, beam = 0;
    int shipType = 0, side = 0, skill = 0, form = 0, markings = 0;
    bool radio = false;
    // Win Cond
    std::array<int, 4> goalAmount{};
    std::array<int, 4> goalCondition{};
    std::string bonusScore;
    // Arrival
    int level = 0;
    std::array<TriggerValues, 2> arrival{};
    bool arrivalOr = false;
    std::string minutes, seconds;
    // Departure
    int stop = 0;
    TriggerValues departure;
    // Arr/Dep
    std::array<bool, 4> byMothership{};
    std::array<int, 4> mothership{};
    // Orders: the working copy and what the order editor shows
    OrdersWorkingCopy orders;
    OrderEditorValues shownOrder;
    int orderSelector = 0;
    // Navigation: rows are point indexes, columns X, Y, Z
    std::array<std::array<std::string, 3>, FlightGroupRecord::kNumPoints> nav;
    std::array<bool, FlightGroupRecord::kNumPoints> pointEnabled{};
    // Unknown
    std::array<std::string, 21> unknown;
};

// The offsets of the raw bytes Unknown1..Unknown21, in the order of the "Unknown" page.
inline constexpr std::array<int, 21> kUnknownOffsets{59, 61, 62, 63, 65, 67, 68, 69, 70, 71, 72,
                                                     83, 90, 91, 93, 94, 95, 288, 289, 290, 291};

// Loading: what every control shows for the record, with order 1 on show.
ShipDialogValues loadShipDialog(const FlightGroupRecord& fg);

// A refusal when OK is pressed: the text for the "Error" box and the field to return to.
struct ShipDialogError {
    enum class Field { Coordinate, BonusScore };
    Field field = Field::Coordinate;
    std::string text;
    int row = -1;      // for a coordinate: the point index
    int column = -1;   // and the axis
};

// Checks the entries that cannot be stored: a coordinate cell the user changed whose text is not
// a number or lies outside -204.80..204.79, and bonus points that do not fit the record. The
// first such entry is reported; nothing is stored while one exists.
std::optional<ShipDialogError> checkShipDialog(const ShipDialogValues& values, const FlightGroupRecord& fg);

// Storing after OK, in the dialog's order. `fg` is the record as it was loaded; a text field
// whose text is unchanged and a coordinate cell whose text is unchanged keep their exact bytes.
// Only call it when checkShipDialog found nothing.
void storeShipDialog(const ShipDialogValues& values, FlightGroupRecord& fg);

} // namespace vornak
