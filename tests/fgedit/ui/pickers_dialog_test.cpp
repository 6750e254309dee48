// SPDX-License-Identifier: MIT
// The three pickers on their own, and the help pages of the editors.
#include "widgets/help_window.h"
#include "fgedit/ui/formation_picker_dialog.h"
#include "fgedit/ui/order_picker_dialog.h"
#include "fgedit/ui/ship_picker_dialog.h"
#include "fgedit/fgedit_widgets.h"
#include "support/scripted_ui.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vornak;
using fgtest::control;

// Drives the order, ship and formation pickers through their named controls, with no editor around
// them, then checks the help pages and the formation pictures. Selecting a row or category is
// expected to update the picked value and the details beside it at once, so the tests read them
// straight after each change. Where a picker offers help, ScriptedUi records the requested context
// number instead of a window being inspected.
TEST(OrderPickerDialog, StartsOnHoldStationAndShowsTheOrdersHelp)
{
    testutil::ScriptedUi ui;
    OrderPickerDialog d;
    EXPECT_EQ(d.windowTitle(), "Order Selection");
    auto* list = control<QListWidget>(d, "OrdSel");
    EXPECT_EQ(list->count(), 27);
    EXPECT_EQ(list->currentItem()->text(), "Hold Station");
    EXPECT_EQ(d.orderCode(), 0);
    list->setCurrentRow(26);
    // A row is not an order code: the last of the 27 rows, row 26, stands for code 31.
    EXPECT_EQ(d.orderCode(), 31);
    auto* details = control<QPushButton>(d, "Button1");
    EXPECT_EQ(details->text(), "Click for detailed descriptions of all orders...");
    details->click();
    EXPECT_EQ(ui.helpContexts, std::vector<int>{122});
    EXPECT_EQ(d.result(), 0);   // the picker stays open
}

TEST(ShipPickerDialog, CategoryChangesFillTheListAndTheShipData)
{
    testutil::ScriptedUi ui;
    ShipPickerDialog d;
    EXPECT_EQ(d.windowTitle(), "Ship Types");
    auto* category = control<QComboBox>(d, "ShipCategory");
    auto* list = control<QListWidget>(d, "ShipType");
    EXPECT_EQ(category->count(), 13);
    EXPECT_EQ(list->count(), 7);
    EXPECT_EQ(d.pickedType(), 5);
    EXPECT_EQ(control<QLabel>(d, "Height")->text(), "13.75");

    category->setCurrentIndex(4);   // Imperial Capital Ships
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(d.pickedType(), 42);
    list->setCurrentRow(4);
    // Types within a category are not consecutive: row 0 is 42, yet row 4 is 53, not 46.
    EXPECT_EQ(d.pickedType(), 53);
    EXPECT_EQ(control<QLabel>(d, "Name")->text(), "Star Destroyer");
    EXPECT_EQ(control<QLabel>(d, "Len")->text(), "1600");
    EXPECT_EQ(control<QLabel>(d, "Width")->text(), "1000");
    EXPECT_EQ(control<QLabel>(d, "Height")->text(), "600");

    category->setCurrentIndex(12);   // All Craft
    EXPECT_EQ(list->count(), 91);
    EXPECT_EQ(d.pickedType(), 0);
    // In this category row 0 gives type 0 and row 86 gives 86, but the three rows reading "Unk"
    // share one result, so rows 10 and 36 also give 82.
    for (int row : {10, 36, 82}) {
        list->setCurrentRow(row);
        EXPECT_EQ(list->currentItem()->text(), "Unk");
        EXPECT_EQ(d.pickedType(), 82);
    }
    list->setCurrentRow(86);
    EXPECT_EQ(d.pickedType(), 86);
    EXPECT_EQ(control<QLabel>(d, "Len")->text(), "0");
    control<QPushButton>(d, "HelpBtn")->click();
    EXPECT_EQ(ui.helpContexts, std::vector<int>{kShipPickerHelpContext});
}

TEST(FormationPickerDialog, PaintsThePictureOfTheSelectedFormation)
{
    FormationPickerDialog d;
    d.setFormation(8);
    auto* box = control<FormationPictureBox>(d, "FormBox");
    EXPECT_EQ(box->size(), QSize(320, 240));
    // The stored picture has a depth of 8 bits and QImage equality takes the format into account,
    // so both sides are converted to RGB32 first.
    EXPECT_EQ(box->grab().toImage().convertToFormat(QImage::Format_RGB32),
              formationPicture(8).convertToFormat(QImage::Format_RGB32));
    control<QComboBox>(d, "FormSel")->setCurrentIndex(0);
    EXPECT_EQ(d.formation(), 0);
    EXPECT_EQ(box->formation(), 0);
    d.setFormation(20);   // no such formation: nothing selected, nothing drawn
    EXPECT_EQ(d.formation(), -1);
    EXPECT_EQ(box->formation(), -1);
}

TEST(EditorHelp, EveryEditorHasItsPage)
{
    const QUrl contents = helpPageUrl(0);
    // Context 0 gives the contents page, so a context that resolves to the same address has no
    // page of its own.
    for (int context : {103, 107, 115, 122, kShipPickerHelpContext, kFormationPickerHelpContext})
        EXPECT_NE(helpPageUrl(context), contents) << context;
}

// The program carries one picture per formation; each is its own drawing.
TEST(FormationPickerDialog, CarriesThirteenDistinctPictures)
{
    std::vector<QImage> pictures;
    for (int f = 0; f < kNumFormations; ++f) {
        SCOPED_TRACE(f);
        const QImage img = formationPicture(f);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(320, 240));
        EXPECT_EQ(img.depth(), 8);
        // Comparing with the pictures gathered so far covers each pair once, and a picture is
        // never compared with itself because it is appended afterwards.
        for (const QImage& other : pictures)
            EXPECT_NE(img, other);
        pictures.push_back(img);
    }
    EXPECT_TRUE(formationPicture(-1).isNull());
    EXPECT_TRUE(formationPicture(13).isNull());
}
