// SPDX-License-Identifier: MIT
#include "battle/battle_document.h"
#include "battle/battle_fixtures.h"
#include "battle/battle_texts.h"
#include "battle/galaxy_square.h"
#include "support/edit_history.h"
#include "support/testutil.h"

#include <QColor>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

using namespace vornak;
using Lines = std::vector<std::string>;

namespace {

// Checks the battle editor's document from its smallest parts upward: the galaxy square as text
// and under the mouse, then texts, missions and descriptions, then undo, reload and the memory a
// step holds. Edits go through BattleDocument, which answers whether something changed and puts a
// step on its undo stack if so; descriptions go to the selected mission, so selecting comes before
// describing. Many tests compare the battle's text groups directly: three groups of texts, the
// list of mission names at index 3, and one description group per mission from index 4. The
// history tests compare serialized bytes with the file as it was opened.
TEST(GalaxySquare, ParsingTakesDefaultsFromTheFirstUnreadableNumber)
{
    // Corners are twice the numbers in the text, so 60 becomes 120, and the defaults are (100,
    // 100, 120, 120). Reading stops at the first bad number: "5,6 7 8" gives 10 from the 5, then
    // the comma sends the other three to their defaults although digits follow. Anything after a
    // fourth number is ignored.
    const std::pair<std::string, GalaxySquareCorners> cases[] = {
        {"60 60 80 75", {120, 120, 160, 150}},
        {"10 20", {20, 40, 120, 120}},
        {"", {100, 100, 120, 120}},
        {"  7   8 9 10 junk", {14, 16, 18, 20}},
        {"1 x 3 4", {2, 100, 120, 120}},      // once one cannot be read, the rest take defaults
        {"-3 +4 5 6", {-6, 8, 10, 12}},
        {"99999 1 2 3", {100, 100, 120, 120}},  // too large for the square
        {"5,6 7 8", {10, 100, 120, 120}},
    };
    for (const auto& [text, square] : cases)
        EXPECT_EQ(parseGalaxySquare(text), square) << text;
    EXPECT_EQ(formatGalaxySquare({120, 120, 160, 150}), "60 60 80 75");
    // Halving loses odd coordinates, so text and square do not round-trip for them: 7 is written
    // as 3 and read back as 6.
    EXPECT_EQ(formatGalaxySquare({-3, 7, 11, 154}), "-1 3 5 77");   // truncating toward zero
}

TEST(GalaxySquare, PressModesFollowTheRegionOrder)
{
    const GalaxySquareCorners s{100, 50, 160, 100};
    struct Case {
        int x, y, mode;
        Qt::CursorShape cursor;
    };
    // The grab regions reach to both sides of a line: x 161 is just outside the right edge and
    // still takes it, and (103, 98) is inside the square yet counts as the bottom left corner. A
    // corner goes before the edges that meet there.
    const Case cases[] = {
        {50, 50, kSquareNone, Qt::ArrowCursor},
        {130, 75, kSquareWhole, Qt::ArrowCursor},
        {100, 50, kSquareTopLeft, Qt::SizeFDiagCursor},
        {103, 98, kSquareBottomLeft, Qt::SizeBDiagCursor},
        {161, 75, kSquareRightEdge, Qt::SizeHorCursor},
        {157, 52, kSquareTopRight, Qt::SizeBDiagCursor},
        {160, 100, kSquareBottomRight, Qt::SizeFDiagCursor},
        {130, 49, kSquareTopEdge, Qt::SizeVerCursor},
        {130, 101, kSquareBottomEdge, Qt::SizeVerCursor},
        {99, 75, kSquareLeftEdge, Qt::SizeHorCursor},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(squareHitMode(s, c.x, c.y), c.mode) << c.x << "," << c.y;
        EXPECT_EQ(squareCursor(s, c.x, c.y), c.cursor) << c.x << "," << c.y;
    }
    // On a small square the regions overlap and the later test wins.
    const GalaxySquareCorners small{100, 50, 108, 58};
    // The point lies midway between left and right, 2 below the top, and the right corner is
    // taken. The last point, 2 above the bottom, gives the bottom right in the same way.
    EXPECT_EQ(squareHitMode(small, 104, 52), kSquareTopRight);
    EXPECT_EQ(squareCursor(small, 104, 52), Qt::SizeBDiagCursor);
    EXPECT_EQ(squareHitMode(small, 104, 56), kSquareBottomRight);
}

TEST(GalaxySquare, DraggingKeepsTheLimits)
{
    const GalaxySquareCorners s{100, 50, 160, 100};
    // The bottom stops at 154 and, further down, the right at 372; the other corner stays where it
    // was.
    EXPECT_EQ(dragSquare(s, kSquareBottomEdge, 130, 400), (GalaxySquareCorners{100, 50, 160, 154}));
    // The right edge follows the pointer to 2 and pushes the left one ahead of it to -3, keeping 5
    // between them.
    EXPECT_EQ(dragSquare(s, kSquareRightEdge, 2, 75), (GalaxySquareCorners{-3, 50, 2, 100}));
    EXPECT_EQ(dragSquare(s, kSquareTopLeft, -20, -9), (GalaxySquareCorners{0, 0, 160, 100}));
    // The top and left edges do not push. They stop 5 short of the opposite edge: 98 becomes 95
    // against a bottom of 100, and below, 159 becomes 155 against a right edge of 160.
    EXPECT_EQ(dragSquare(s, kSquareTopRight, 500, 98), (GalaxySquareCorners{100, 95, 372, 100}));
    EXPECT_EQ(dragSquare(s, kSquareLeftEdge, 159, 75), (GalaxySquareCorners{155, 50, 160, 100}));
    // Moved as a whole, a square of width 11 becomes 10 wide; against the right edge it is cut.
    EXPECT_EQ(dragSquare({100, 50, 111, 60}, kSquareWhole, 200, 70), (GalaxySquareCorners{195, 65, 205, 75}));
    // The square is centred on the pointer, 365 to 375, and then cut at 372, so it ends 7 wide
    // instead of being shifted back.
    EXPECT_EQ(dragSquare({100, 50, 110, 60}, kSquareWhole, 370, 70), (GalaxySquareCorners{365, 65, 372, 75}));

    BattleDocument doc;
    doc.newBattle("b");
    SquareDrag drag;
    // Before a press a move changes nothing and returns false; the pointer shape over the square
    // comes from squareCursor instead.
    EXPECT_FALSE(drag.Move(121, 135));
    EXPECT_EQ(squareCursor(doc.galaxySquare(), 121, 135), Qt::SizeHorCursor);
    ASSERT_TRUE(drag.Press(doc.galaxySquare(), 140, 150));   // the bottom edge of (120,120)-(160,150)
    EXPECT_TRUE(drag.Move(140, 300));
    // The drag works on its own copy of the square. The document changes once, when the result is
    // passed to moveSquare after the release.
    EXPECT_EQ(drag.Square, (GalaxySquareCorners{120, 120, 160, 154}));
    ASSERT_TRUE(drag.Release());
    EXPECT_TRUE(doc.moveSquare(drag.Square));
    // The release ended the drag, so later moves are ignored again.
    EXPECT_FALSE(drag.Move(10, 10));
    EXPECT_EQ(doc.galaxySquare().y2, 154);
    EXPECT_EQ(galaxyText(doc.battle()), "60 60 80 77");
    // The folder "none" does not exist, so the save has nowhere to write and has to report that.
    EXPECT_EQ(doc.save(testutil::ScratchDir().path() / "none" / "x.lfd").error, "File not found");
}

// A battle with missions a, b, c described "A", "B", "C"; the first is selected.
void threeMissions(BattleDocument& doc)
{
    doc.newBattle("battle1");
    int i = 0;
    for (const char* m : {"a", "b", "c"}) {
        // The mission's name is the file name without its extension, so "a.tie" is listed as "a".
        ASSERT_EQ(doc.addMission(std::string(m) + ".tie").error, "");
        // A description goes to the selected mission, so the new one has to be selected before it
        // is described.
        doc.selectMission(i++);
        ASSERT_TRUE(doc.setDescription({std::string(1, char(std::toupper(m[0])))}));
    }
    doc.selectMission(0);
}

TEST(BattleDocument, NewBattleShowsNothingAndAddingTheFirstMission)
{
    BattleDocument doc;
    doc.newBattle("Untitled1");
    EXPECT_EQ(getBattleTexts(doc.battle()), BattleTexts{});
    EXPECT_EQ(missionNames(doc.battle()), Lines{});
    EXPECT_EQ(doc.galaxySquare(), (GalaxySquareCorners{120, 120, 160, 150}));
    EXPECT_EQ(doc.battle().Directory[0].Name(), "untitled");
    EXPECT_EQ(doc.battle().PictureSize(), 7285);
    // Refused by the return value: with no mission selected there is no group to put the text in.
    EXPECT_FALSE(doc.setDescription({"typed before"}));   // no mission to describe

    EXPECT_EQ(doc.addMission("/missions/B1M1.TIE").error, "");
    // Folder and extension are dropped from the path, and the case is kept.
    EXPECT_EQ(missionNames(doc.battle()), Lines{"B1M1"});
    EXPECT_EQ(doc.selectedMission(), 0);
    EXPECT_EQ(missionDescription(doc.battle(), 0), Lines{});
    // Four groups of a new battle plus one for the description of the new mission. The count stays
    // 4 plus the number of missions.
    EXPECT_EQ(doc.battle().GroupCount(), 5);
    // The list of names closes with an empty string, and so does a description; an empty
    // description is therefore a group holding just "".
    EXPECT_EQ(doc.battle().TextGroups[3].Items, (Lines{"B1M1", ""}));
    EXPECT_EQ(doc.battle().TextGroups[4].Items, Lines{""});
}

TEST(BattleDocument, MovingKeepsDescriptionsWithTheirMissions)
{
    BattleDocument doc;
    threeMissions(doc);
    doc.selectMission(1);
    ASSERT_TRUE(doc.setDescription({"B edited"}));
    // A move exchanges two neighbours, names and description groups together, and the selection
    // ends on the mission that was moved.
    ASSERT_TRUE(doc.moveMission(1, 0));
    EXPECT_EQ(missionNames(doc.battle()), (Lines{"b", "a", "c"}));
    EXPECT_EQ(doc.selectedMission(), 0);
    EXPECT_EQ(missionDescription(doc.battle(), 0), Lines{"B edited"});
    EXPECT_FALSE(doc.moveMission(0, -1));   // the first cannot go up

    // Two single steps carry b from the top to the bottom: a, b, c and then a, c, b.
    ASSERT_TRUE(doc.moveMission(0, 1));
    ASSERT_TRUE(doc.moveMission(1, 2));
    EXPECT_EQ(missionNames(doc.battle()), (Lines{"a", "c", "b"}));
    EXPECT_EQ(doc.selectedMission(), 2);
    EXPECT_FALSE(doc.moveMission(2, 3));   // the last cannot go down
    // A jump over a mission is refused even though both places exist.
    EXPECT_FALSE(doc.moveMission(0, 2));   // only to a neighbour
    EXPECT_EQ(missionDescription(doc.battle(), 0), Lines{"A"});
    EXPECT_EQ(missionDescription(doc.battle(), 1), Lines{"C"});
    EXPECT_EQ(missionDescription(doc.battle(), 2), Lines{"B edited"});
}

TEST(BattleDocument, DescriptionsSurviveSwitchingAndSaving)
{
    testutil::ScratchDir dir;
    BattleDocument doc;
    threeMissions(doc);
    // Type for mission 0, choose mission 1 and type there.
    ASSERT_TRUE(doc.setDescription({"first line", "second line"}));
    // Selecting another mission must not lose what was typed for the first; the reload below
    // proves both are kept.
    doc.selectMission(1);
    BattleTexts texts;
    texts.Name = "Name";
    texts.Title1 = "Title";
    texts.System = "Sys";
    // The texts are set as a whole; the second argument names the edit for the undo stack.
    ASSERT_TRUE(doc.setTexts(texts, "Edit Battle Name"));
    ASSERT_TRUE(doc.setDescription({"B", "more"}));
    ASSERT_TRUE(doc.save(dir / "battle1.lfd").ok());
    EXPECT_FALSE(doc.isModified());

    BattleDocument back;
    ASSERT_TRUE(back.load(dir / "battle1.lfd", "battle1").ok());
    EXPECT_EQ(getBattleTexts(back.battle()), texts);
    EXPECT_EQ(missionNames(back.battle()), (Lines{"a", "b", "c"}));
    EXPECT_EQ(back.selectedMission(), 0);
    EXPECT_EQ(missionDescription(back.battle(), 0), (Lines{"first line", "second line"}));
    EXPECT_EQ(missionDescription(back.battle(), 1), (Lines{"B", "more"}));
    // Index 5 is the description of mission 1, after the four fixed groups and that of mission 0.
    // The closing "" is in the file but left out of what missionDescription returns.
    EXPECT_EQ(back.battle().TextGroups[5].Items, (Lines{"B", "more", ""}));
    EXPECT_EQ(back.picture().size(), QSize(91, 75));
}

TEST(BattleDocument, DeletingSelectsTheFirstRemainingMission)
{
    BattleDocument doc;
    threeMissions(doc);
    doc.selectMission(2);
    // The selection does not follow the mission that was selected: c moves from 2 to 1, but the
    // first one is selected.
    ASSERT_TRUE(doc.deleteMission(0));
    EXPECT_EQ(missionNames(doc.battle()), (Lines{"b", "c"}));
    EXPECT_EQ(doc.selectedMission(), 0);
    // The description group went with the deleted name; otherwise "A" would now stand beside b.
    EXPECT_EQ(missionDescription(doc.battle(), 0), Lines{"B"});
    EXPECT_EQ(doc.battle().GroupCount(), 6);
    EXPECT_FALSE(doc.deleteMission(-1));
    // With two missions left, 2 is one past the last index.
    EXPECT_FALSE(doc.deleteMission(2));
    ASSERT_TRUE(doc.deleteMission(1));
    ASSERT_TRUE(doc.deleteMission(0));
    EXPECT_EQ(missionNames(doc.battle()), Lines{});
    // The closing empty string stays when the last name is gone, as in a new battle.
    EXPECT_EQ(doc.battle().TextGroups[3].Items, Lines{""});
    EXPECT_EQ(doc.battle().GroupCount(), 4);
}

TEST(BattleDocument, ShortGroupsFromElsewhereReadAsEmptyAndArePaddedOnStore)
{
    BattleFile b;
    b.TextGroups = {TextGroup{0, {"only"}}};
    // Groups or items that are absent read as empty, so a file with fewer of them can be shown
    // without being changed.
    EXPECT_EQ(getBattleTexts(b).Name, "only");
    EXPECT_EQ(getBattleTexts(b).System, "");
    EXPECT_EQ(missionCount(b), 0);
    EXPECT_EQ(missionDescription(b, 0), Lines{});
    BattleTexts t;
    t.Cut2 = "c2";
    t.System = "s";
    setBattleTexts(b, t);
    // Cut2 is the fourth item of its group, so storing it puts three empty ones in front. Nothing
    // is added behind the last item in use, which is why the next group has two.
    EXPECT_EQ(b.TextGroups[1].Items, (Lines{"", "", "", "c2"}));
    EXPECT_EQ(b.TextGroups[2].Items, (Lines{"", "s"}));
    // A mission list without description groups: adding one gives every mission a group.
    b.TextGroups.push_back(TextGroup{0, {"m0", "m1", ""}});
    EXPECT_EQ(addMissionToBattle(b, "m2"), 2);
    // The two missions that had no description group get one as well: 3 text groups, the list of
    // names and 3 descriptions make 7. Without them the new group at index 4 would describe m0.
    EXPECT_EQ(b.GroupCount(), 7);
    EXPECT_EQ(b.TextGroups[6].Items, Lines{""});
    EXPECT_TRUE(moveMissionUp(b, 1));
    EXPECT_EQ(missionNames(b), (Lines{"m1", "m0", "m2"}));
}

TEST(BattleDocument, MissionLimitIsRefused)
{
    BattleFile b;
    makeNewBattle(b, "b");
    for (int i = 0; i < kMaxMissions; ++i)
        ASSERT_EQ(addMissionToBattle(b, "m" + std::to_string(i)), i);
    // The limit on missions follows from the groups: 256 less the 4 fixed ones leaves 252.
    EXPECT_EQ(b.GroupCount(), 256);
    EXPECT_FALSE(checkAddMission(b).empty());
    // addMissionToBattle checks the limit itself and returns -1, so a caller that skipped
    // checkAddMission cannot exceed it.
    EXPECT_EQ(addMissionToBattle(b, "extra"), -1);
    EXPECT_EQ(checkBattleLimits(b), "");
    // 255 lines and the closing empty string make 256 items, one more than a group may hold.
    storeMissionDescription(b, 3, Lines(255, "line"));
    EXPECT_NE(checkBattleLimits(b).find("at most 255"), std::string::npos);
}

} // namespace

namespace {

// Gives each history test a battle file on disk and a document that has just loaded it, with an
// empty undo stack to start from. The file's bytes are kept apart, so a test may overwrite the
// file and still compare with what was opened.
class BattleHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testutil::writeBytes(dir / "battle9.lfd", file);
        ASSERT_TRUE(doc.load(dir / "battle9.lfd", "battle9").ok());
    }
    // The bytes Save writes; the file's name is part of them, so it is always battle9.lfd.
    battlefix::Bytes saved()
    {
        // Saving is more than a look at the bytes: it overwrites the file in the scratch folder
        // and marks the document as unmodified.
        EXPECT_TRUE(doc.save(dir / "battle9.lfd").ok());
        return testutil::readBytes(dir / "battle9.lfd");
    }

    testutil::ScratchDir dir;
    // Constant, as it is the reference for a battle undone to its start; it also outlives changes
    // to the file on disk.
    const battlefix::Bytes file = battlefix::battleFile("battle9", "Tour Nine", {"B9M1", "B9M2", "B9M3"});
    BattleDocument doc;
};

} // namespace

// Every edit of the battle window, undone to the start, writes the file as it was opened, and
// redone writes the edited file.
TEST_F(BattleHistoryTest, UndoToTheStartGivesTheFileAndRedoGivesTheEditedFile)
{
    QImage made(91, 75, QImage::Format_RGB32);
    made.fill(QColor(0, 0, 0));   // index 220
    ASSERT_TRUE(made.save(QString::fromStdString((dir / "made.bmp").string()), "BMP"));
    // The steps run in this order on one document, and later ones rely on earlier ones. Move Down
    // leaves B9M1 selected at index 1, so the description lands on it; Move Up then puts B9M3 at
    // index 1, and that is the mission Delete Mission removes.
    const std::vector<testutil::EditStep> steps{
        {"Edit Battle Name", [&] { BattleTexts t = getBattleTexts(doc.battle()); t.Name = "Endor"; doc.setTexts(t, "Edit Battle Name"); }},
        {"Edit System Name", [&] { BattleTexts t = getBattleTexts(doc.battle()); t.System = "Moddell"; doc.setTexts(t, "Edit System Name"); }},
        {"Move Down", [&] { doc.moveMission(0, 1); }},
        {"Edit Description", [&] { doc.setDescription({"About B9M1", "and more"}); }},
        {"Move Up", [&] { doc.moveMission(2, 1); }},
        {"Add Mission", [&] { EXPECT_EQ(doc.addMission("/m/B9M4.tie").error, ""); }},
        {"Delete Mission", [&] { doc.deleteMission(1); }},
        {"Load Bitmap", [&] { EXPECT_EQ(doc.loadPicture(dir / "made.bmp").error, ""); }},
        {"Clear Bitmap", [&] { doc.clearPicture(); }},
        {"Move Square", [&] { doc.moveSquare(dragSquare(doc.galaxySquare(), kSquareWhole, 100, 100)); }},
    };
    testutil::expectEditsUndoAndRedo(
        *doc.undoStack(), steps, [this] { return serializeBattle(doc.battleToSave(), "battle9"); }, file);
    // The comparisons above use bytes serialized in memory; this shows that Save writes the same
    // ones.
    EXPECT_EQ(saved(), serializeBattle(doc.battleToSave(), "battle9"));
}

TEST_F(BattleHistoryTest, TypingInOneFieldIsOneStepAndNoChangeIsNone)
{
    BattleTexts t = getBattleTexts(doc.battle());
    // Steps with the same name that follow each other on the same field merge, so three keystrokes
    // leave one step. The cutscene title has another name and begins the second.
    for (const char* typed : {"B", "Ba", "Bat"}) {
        t.Name = typed;
        EXPECT_TRUE(doc.setTexts(t, "Edit Battle Name"));
    }
    t.Cut1 = "x";
    EXPECT_TRUE(doc.setTexts(t, "Edit Cutscene Title 1"));
    EXPECT_EQ(doc.undoStack()->count(), 2);
    EXPECT_FALSE(doc.setTexts(t, "Edit Cutscene Title 1"));   // the same texts again
    EXPECT_FALSE(doc.moveMission(0, -1));
    EXPECT_FALSE(doc.deleteMission(5));
    SquareDrag drag;
    // Dragged as a whole, a square is centred on the pointer; (140, 135) is the middle of
    // (120,120)-(160,150), so such a square stays where it is.
    drag.Press(doc.galaxySquare(), 140, 135);
    drag.Move(140, 135);
    EXPECT_FALSE(drag.Release());   // pressed and let go where it was
    EXPECT_FALSE(doc.moveSquare(doc.galaxySquare()));
    EXPECT_EQ(doc.undoStack()->count(), 2);

    doc.undoStack()->undo();
    doc.undoStack()->undo();
    EXPECT_EQ(getBattleTexts(doc.battle()).Name, "Battle");
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(saved(), file);

    // Descriptions of two missions are two steps, even typed one after the other.
    doc.selectMission(0);
    doc.setDescription({"one"});
    doc.selectMission(1);
    doc.setDescription({"two"});
    // Two, not four: the two steps undone above were dropped from the stack when the first
    // description was pushed.
    EXPECT_EQ(doc.undoStack()->count(), 2);
    doc.undoStack()->undo();
    // Undoing a description leaves its mission selected, so the text that came back is the one on
    // view.
    EXPECT_EQ(doc.selectedMission(), 1);
    EXPECT_EQ(missionDescription(doc.battle(), 0), Lines{"one"});
    // The text from the file returns, and the description of mission 0 is untouched because it is
    // a step of its own.
    EXPECT_EQ(missionDescription(doc.battle(), 1), Lines{"About B9M2"});
}

// Typing that comes back to where it started leaves the group as the file holds it, even where
// the keystrokes on the way filled it out, and no step; the file saves as read.
TEST(BattleDocument, TypingBackToTheStartInAShortGroupIsNoStep)
{
    testutil::ScratchDir dir;
    // The second group holds one item where the editor can store four, and there is no description
    // group for M1. Both are short of what the editor writes, and both must survive a save.
    const battlefix::Bytes file = battlefix::lfdFile(
        {{"TEXT", "battle9",
          battlefix::textData({{"Battle"}, {"Tour"}, {"batlbmp", "Sys", "60 60 80 75"}, {"M1", ""}})},
         {"DELT", "batlbmp", battlefix::runPicture(7)}});
    testutil::writeBytes(dir / "battle9.lfd", file);
    BattleDocument doc;
    ASSERT_TRUE(doc.load(dir / "battle9.lfd", "battle9").ok());
    BattleTexts t = getBattleTexts(doc.battle());
    // Typing "x" has to fill the group out to "Tour", "", "", "x". The return to empty must take
    // the filling away too, as "Tour" followed by empty strings reads the same but saves as other
    // bytes.
    for (const char* typed : {"x", "xy", "x", ""}) {
        t.Cut2 = typed;
        doc.setTexts(t, "Edit Cutscene Title 2");
    }
    // The merged step is removed once its end equals its start, which is also what makes the
    // document unmodified again.
    EXPECT_EQ(doc.undoStack()->count(), 0);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.battle().TextGroups[1].Items, Lines{"Tour"});
    // A missing description group is not made by looking at the description.
    EXPECT_FALSE(doc.setDescription(missionDescription(doc.battle(), 0)));
    // Still 4 groups for one mission; a description group would have made it 5.
    EXPECT_EQ(doc.battle().GroupCount(), 4);
    ASSERT_TRUE(doc.save(dir / "battle9.lfd").ok());
    EXPECT_EQ(testutil::readBytes(dir / "battle9.lfd"), file);

    t.Cut2 = "z";
    EXPECT_TRUE(doc.setTexts(t, "Edit Cutscene Title 2"));
    // A change that remains does fill the group out, since the text needs its place at index 3.
    EXPECT_EQ(doc.battle().TextGroups[1].Items, (Lines{"Tour", "", "", "z"}));
    EXPECT_TRUE(doc.isModified());
}

// Reloading the file another program changed is one step: after it the battle is the file and
// nothing is to save; undone it is the edited battle byte for byte, redone the file again. A file
// that cannot be read changes nothing.
TEST_F(BattleHistoryTest, AReloadIsOneStepThatUndoTakesBack)
{
    const auto bytes = [this] { return serializeBattle(doc.battleToSave(), "battle9"); };
    BattleTexts t = getBattleTexts(doc.battle());
    t.Name = "Endor";
    ASSERT_TRUE(doc.setTexts(t, "Edit Battle Name"));
    // Taken before the file changes, to have the exact bytes an undone reload must return to.
    const battlefix::Bytes edited = bytes();
    const battlefix::Bytes onDisk = battlefix::battleFile("battle9", "Tour Ten", {"B9M1", "B9M3"});
    testutil::writeBytes(dir / "battle9.lfd", onDisk);

    ASSERT_TRUE(doc.reload(dir / "battle9.lfd").ok());
    EXPECT_EQ(bytes(), onDisk);
    EXPECT_FALSE(doc.isModified());
    // The name edit and the reload: the reload goes on top of the history instead of clearing it.
    ASSERT_EQ(doc.undoStack()->count(), 2);
    EXPECT_EQ(doc.undoStack()->text(1), "Reload");
    doc.undoStack()->undo();
    EXPECT_EQ(bytes(), edited);
    // Undone, the battle differs from the file now on disk, so it counts as modified although it
    // was the state before the reload.
    EXPECT_TRUE(doc.isModified());
    doc.undoStack()->redo();
    EXPECT_EQ(bytes(), onDisk);
    EXPECT_FALSE(doc.isModified());

    // Goes back to the edited battle first, so that the failing reload is tried on a document with
    // unsaved changes.
    doc.undoStack()->undo();
    testutil::writeBytes(dir / "battle9.lfd", {1, 2, 3});
    EXPECT_FALSE(doc.reload(dir / "battle9.lfd").ok());
    EXPECT_EQ(bytes(), edited);
    // The failed reload neither added a step nor moved the position in the stack.
    EXPECT_EQ(doc.undoStack()->index(), 1);
}

// A step keeps the records it changed and no more: the group of a description, the two groups of
// an exchange of missions and the name list, the picture only when it changed.
TEST(BattleDocument, AStepKeepsOnlyTheGroupsItChanged)
{
    BattleDocument doc;
    doc.newBattle("battle1");
    for (int m = 0; m < 40; ++m) {
        ASSERT_EQ(doc.addMission("m" + std::to_string(m) + ".tie").error, "");
        doc.selectMission(m);
        // Large descriptions in all 40 missions make a careless step obvious: one copy of all of
        // them takes 40 * 41 * 201 = 329640 bytes, far above the limits below. The letter starts
        // again at 'a' for mission 26.
        ASSERT_TRUE(doc.setDescription(Lines(40, std::string(200, char('a' + m % 26)))));
    }
    doc.selectMission(20);
    // Drops the steps of the preparation, so the edits below start on an empty stack.
    doc.undoStack()->clear();
    // A line of 200 characters is counted as 201 bytes, which gives 16482 for both copies.
    const std::size_t description = 2 * 41 * 201;   // one group of 40 lines and its "", before and after
    const struct {
        const char* text;
        std::function<void()> edit;
        BattleParts parts;
        // The limit in bytes, with some room for names and bookkeeping: 18530 for one description,
        // and 37060 for a move, which changes two description groups. The edits without
        // descriptions get 2048.
        std::size_t atMost;
    } cases[] = {
        {"Edit Description", [&] { doc.setDescription(Lines(40, "edited")); }, BattlePart::Missions, description + 2048},
        {"Move Up", [&] { doc.moveMission(20, 19); }, BattlePart::Missions, 2 * description + 4096},
        {"Edit Battle Name", [&] { BattleTexts t = getBattleTexts(doc.battle()); t.Name = "Endor"; doc.setTexts(t, "Edit Battle Name"); },
         BattlePart::Texts, 2048},
        {"Move Square", [&] { doc.moveSquare({10, 10, 40, 40}); }, BattlePart::Texts | BattlePart::GalaxySquare, 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The count before the edit is also the index the new step will have.
        const int before = doc.undoStack()->count();
        c.edit();
        // Has to hold before the step is fetched: command() returns null for an index out of
        // range, and the static_cast after it checks nothing.
        ASSERT_EQ(doc.undoStack()->count(), before + 1);
        const auto* step = static_cast<const BattleEditCommand*>(doc.undoStack()->command(before));
        EXPECT_EQ(step->text(), c.text);
        // Moving the square reports Texts as well as GalaxySquare, because the square is stored as
        // text in one of the battle's text groups.
        EXPECT_EQ(step->parts(), c.parts);
        EXPECT_LE(step->retainedBytes(), c.atMost);
    }
}
