// SPDX-License-Identifier: MIT
// The pickers' contents: order translations, craft by category with their dimensions, and the
// formation pictures.
#include "fgedit/pickers_values.h"
#include "mission/vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vornak;

namespace {
// Finds an item by its exact text and returns its position, or -1 if there is none. Since
// orderPickerCode(-1) has no value, a text missing from the picker makes the expectation fail
// instead of passing with some other item.
int positionOf(std::string_view text)
{
    for (std::size_t i = 0; i < kOrderPickerItems.size(); ++i)
        if (kOrderPickerItems[i].text == text)
            return int(i);
    return -1;
}
} // namespace

TEST(OrderPicker, PositionsTranslateToOrderCodes)
{
    // These positions are looked up by text, so the checks hold to the pairing of item and order
    // code and not to where an item stands in the list.
    EXPECT_EQ(orderPickerCode(positionOf("Disable Target")), 11);
    EXPECT_EQ(orderPickerCode(positionOf("Wait")), 19);
    EXPECT_EQ(orderPickerCode(positionOf("Board")), 31);
    EXPECT_EQ(orderPickerCode(positionOf("Attack Target")), 7);
    EXPECT_EQ(orderPickerCode(positionOf("Await Return")), 22);
    for (int p = 0; p <= 5; ++p)
        EXPECT_EQ(orderPickerCode(p), p);
    // No selection (-1) and a position past the list both give no code, so a caller has to test
    // the result before using it.
    EXPECT_EQ(orderPickerCode(-1), std::nullopt);
    EXPECT_EQ(orderPickerCode(27), std::nullopt);
    // Every item names the order it stands for (the order list's name begins with the item).
    for (const auto& item : kOrderPickerItems) {
        // The code is used directly as an index into the order names. Only the beginning is
        // compared because a name may be longer than the item; a name shorter than the item makes
        // the comparison fail, as substr just returns what there is.
        const auto name = MissionVocabulary::OrderNames[std::size_t(item.code)];
        EXPECT_EQ(name.substr(0, item.text.size()), item.text) << item.text;
    }
}

TEST(ShipPicker, CategoriesListCraftByName)
{
    // The whole vector is compared, so the order of the rows counts as well as their names.
    EXPECT_EQ(shipPickerItems(0), (std::vector<std::string>{"TIE Fighter", "TIE Interceptor", "TIE Bomber",
                                                             "TIE Advanced", "TIE Defender", "Assault Gunboat",
                                                             "Missile Boat"}));
    EXPECT_EQ(shipPickerItems(9).size(), 10u);
    EXPECT_EQ(shipPickerItems(9)[6], "X/7 Factory Station");
    // Category 12 runs through the whole craft list, from "None" to "Unk90". Category 13 does not
    // exist and gives an empty list, not an error.
    const auto all = shipPickerItems(12);
    ASSERT_EQ(all.size(), 91u);
    EXPECT_EQ(all.front(), "None");
    EXPECT_EQ(all.back(), "Unk90");
    EXPECT_TRUE(shipPickerItems(13).empty());
    // Every item is found again by its name.
    for (int c = 0; c < kShipPickerCategories; ++c)
        for (const auto& item : shipPickerItems(c))
            EXPECT_TRUE(shipPickerLookup(item)) << item;
    // One craft may stand in two categories, so a category cannot be derived from a craft's name.
    for (int c : {5, 6}) {
        const auto items = shipPickerItems(c);
        EXPECT_NE(std::find(items.begin(), items.end(), "Heavy Lifter"), items.end());
    }
}

TEST(ShipPicker, LookupTakesTheLastCodeOfAName)
{
    // Lookup has nothing but the name to go on, so when several codes carry the same name the last
    // one is returned. A null width or height means that the row does not check that dimension.
    struct Case {
        const char* name;
        int code;
        const char *length, *width, *height;
    };
    const Case cases[] = {
        {"Star Destroyer", 53, "1600", "1000", "600"},
        {"Unk", 82, "0", "0", "0"},
        {"None", 0, "0", "0", "0"},
        {"Asteroid Field", 86, "0", "0", "0"},
        {"Heavy Lifter", 30, "25", nullptr, nullptr},
        {"X-Wing", 1, "15", "11.25", "5.5"},
        {"TIE Fighter", 5, "10", "10", "13.75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = shipPickerLookup(c.name);
        // Stops the test here if the name is not found, because the lines below dereference the
        // result.
        ASSERT_TRUE(d);
        EXPECT_EQ(d->code, c.code);
        EXPECT_EQ(d->name, c.name);
        EXPECT_EQ(d->length, c.length);
        if (c.width) {
            EXPECT_EQ(d->width, c.width);
        }
        if (c.height) {
            EXPECT_EQ(d->height, c.height);
        }
    }
    EXPECT_FALSE(shipPickerLookup("Unknown Craft"));
    EXPECT_FALSE(shipPickerLookup("unk"));   // names match exactly
    // 0.1f is not exactly 0.1, and its surplus digits must not show. The seven-digit number must
    // appear in full, where a stream's default six digits would turn it into an exponent form.
    EXPECT_EQ(formatDimension(0.1f), "0.1");
    EXPECT_EQ(formatDimension(1234567.0f), "1234567");
}

