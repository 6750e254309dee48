#include "battle/battle_document.h"
#include "battle/battle_fixtures.h"
#include "battle/battle_texts.h"
#include "battle/galaxy_square.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace vornak;
using Lines = std::vector<std::string>;

namespace {

TEST(GalaxySquare, ParsingTakesDefaultsFromTheFirstUnreadableNumber)
{
    const std::pair<std::string, TGalaxySquare> cases[] = {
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
        EXPECT_EQ(ParseGalaxySquare(text), square) << text;
    EXPECT_EQ(FormatGalaxySquare({120, 120, 160, 150}), "60 60 80 75");
    EXPECT_EQ(FormatGalaxySquare({-3, 7, 11, 154}), "-1 3 5 77");   // truncating toward zero
}

TEST(GalaxySquare, PressModesFollowTheRegionOrder)
{
    const TGalaxySquare s{100, 50, 160, 100};
    struct Case {
        int x, y, mode;
        Qt::CursorShape cursor;
    };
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
        EXPECT_EQ(SquareHitMode(s, c.x, c.y), c.mode) << c.x << "," << c.y;
        EXPECT_EQ(SquareCursor(s, c.x, c.y), c.cursor) << c.x << "," << c.y;
    }
    // On a small square the regions overlap and the later test wins.
    const TGalaxySquare small{100, 50, 108, 58};
    EXPECT_EQ(SquareHitMode(small, 104, 52), kSquareTopRight);
    EXPECT_EQ(SquareCursor(small, 104, 52), Qt::SizeBDiagCursor);
    EXPECT_EQ(SquareHitMode(small, 104, 56), kSquareBottomRight);
}

TEST(GalaxySquare, DraggingKeepsTheLimits)
{
    const TGalaxySquare s{100, 50, 160, 100};
    EXPECT_EQ(DragSquare(s, kSquareBottomEdge, 130, 400), (TGalaxySquare{100, 50, 160, 154}));
    EXPECT_EQ(DragSquare(s, kSquareRightEdge, 2, 75), (TGalaxySquare{-3, 50, 2, 100}));
    EXPECT_EQ(DragSquare(s, kSquareTopLeft, -20, -9), (TGalaxySquare{0, 0, 160, 100}));
    EXPECT_EQ(DragSquare(s, kSquareTopRight, 500, 98), (TGalaxySquare{100, 95, 372, 100}));
    EXPECT_EQ(DragSquare(s, kSquareLeftEdge, 159, 75), (TGalaxySquare{155, 50, 160, 100}));
    // Moved as a whole, a square of width 11 becomes 10 wide; against the right edge it is cut.
    EXPECT_EQ(DragSquare({100, 50, 111, 60}, kSquareWhole, 200, 70), (TGalaxySquare{195, 65, 205, 75}));
    EXPECT_EQ(DragSquare({100, 50, 110, 60}, kSquareWhole, 370, 70), (TGalaxySquare{365, 65, 372, 75}));

    TBattleDocument doc;
    doc.NewBattle("b");
    Qt::CursorShape cursor = Qt::WaitCursor;
    EXPECT_FALSE(doc.GBoxMMove(121, 135, cursor));
    EXPECT_EQ(cursor, Qt::SizeHorCursor);
    ASSERT_TRUE(doc.GBoxMDown(140, 150));   // the bottom edge of (120,120)-(160,150)
    EXPECT_TRUE(doc.GBoxMMove(140, 300, cursor));
    EXPECT_EQ(doc.GalaxySquare, (TGalaxySquare{120, 120, 160, 154}));
    doc.GBoxMUp();
    EXPECT_FALSE(doc.GBoxMMove(10, 10, cursor));
    EXPECT_EQ(doc.GalaxySquare.y2, 154);
    ASSERT_EQ(doc.Write(testutil::ScratchDir().path() / "none" / "x.lfd", {}, -1, {}), "File not found");
    EXPECT_EQ(GalaxyText(doc.Battle), "60 60 80 77");
}

// A battle with missions a, b, c described "A", "B", "C".
TBattleDocument threeMissions()
{
    TBattleDocument doc;
    doc.NewBattle("battle1");
    for (const char* m : {"a", "b", "c"}) {
        const int i = AddMission(doc.Battle, m);
        StoreMissionDescription(doc.Battle, i, {std::string(1, char(std::toupper(m[0])))});
    }
    doc.ShowTexts();
    return doc;
}

TEST(BattleDocument, NewBattleShowsNothingAndAddingTheFirstMission)
{
    TBattleDocument doc;
    const TBattleShown shown = doc.NewBattle("Untitled1");
    EXPECT_EQ(shown.Texts, TBattleTexts{});
    EXPECT_EQ(shown.Missions, TMissionListView{});
    EXPECT_EQ(doc.GalaxySquare, (TGalaxySquare{120, 120, 160, 150}));
    EXPECT_EQ(doc.Battle.Directory[0].Name(), "untitled");
    EXPECT_EQ(doc.Battle.PictureSize(), 7285);

    const auto view = doc.AddBtnClick(-1, {"typed before"}, "/missions/B1M1.TIE");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Items, Lines{"B1M1"});
    EXPECT_EQ(view->ItemIndex, 0);
    EXPECT_EQ(view->Memo, Lines{});
    EXPECT_EQ(doc.Battle.GroupCount(), 5);
    EXPECT_EQ(doc.Battle.TextGroups[3].Items, (Lines{"B1M1", ""}));
    EXPECT_EQ(doc.Battle.TextGroups[4].Items, Lines{""});
}

TEST(BattleDocument, MovingKeepsDescriptionsWithTheirMissions)
{
    TBattleDocument doc = threeMissions();
    ASSERT_EQ(doc.MsnChange(1, {"A"}), (Lines{"B"}));
    auto up = doc.UpBtnClick(1, {"B edited"});
    ASSERT_TRUE(up);
    EXPECT_EQ(up->Items, (Lines{"b", "a", "c"}));
    EXPECT_EQ(up->ItemIndex, 0);
    EXPECT_EQ(up->Memo, Lines{"B edited"});
    EXPECT_EQ(doc.SelectedMission, 0);
    EXPECT_FALSE(doc.UpBtnClick(0, {"B edited"}));   // the first cannot go up

    auto down = doc.DnBtnClick(0, {"B edited"});
    ASSERT_TRUE(down);
    down = doc.DnBtnClick(1, {"B edited"});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->Items, (Lines{"a", "c", "b"}));
    EXPECT_EQ(down->ItemIndex, 2);
    EXPECT_FALSE(doc.DnBtnClick(2, {"B edited"}));   // the last cannot go down
    EXPECT_EQ(MissionDescription(doc.Battle, 0), Lines{"A"});
    EXPECT_EQ(MissionDescription(doc.Battle, 1), Lines{"C"});
    EXPECT_EQ(MissionDescription(doc.Battle, 2), Lines{"B edited"});
}

TEST(BattleDocument, DescriptionsSurviveSwitchingAndSaving)
{
    testutil::ScratchDir dir;
    TBattleDocument doc = threeMissions();
    // Type for mission 0, click mission 1, save with its memo unchanged.
    ASSERT_EQ(doc.MsnChange(1, {"first line", "second line"}), Lines{"B"});
    EXPECT_FALSE(doc.MsnChange(1, {"B"}));   // same mission: nothing to do
    TBattleTexts texts;
    texts.Name = "Name";
    texts.Title1 = "Title";
    texts.System = "Sys";
    ASSERT_EQ(doc.Write(dir / "battle1.lfd", texts, 1, {"B", "more"}), "");

    TBattleDocument back;
    TBattleShown shown;
    ASSERT_TRUE(back.Read(dir / "battle1.lfd", shown).ok());
    EXPECT_EQ(shown.Texts, texts);
    EXPECT_EQ(shown.Missions.Items, (Lines{"a", "b", "c"}));
    EXPECT_EQ(shown.Missions.ItemIndex, 0);
    EXPECT_EQ(shown.Missions.Memo, (Lines{"first line", "second line"}));
    EXPECT_EQ(MissionDescription(back.Battle, 1), (Lines{"B", "more"}));
    EXPECT_EQ(back.Battle.TextGroups[5].Items, (Lines{"B", "more", ""}));
    EXPECT_EQ(back.Picture.size(), QSize(91, 75));
}

TEST(BattleDocument, DeletingSelectsTheFirstRemainingMission)
{
    TBattleDocument doc = threeMissions();
    ASSERT_TRUE(doc.MsnChange(2, {"A"}));
    const auto view = doc.DelBtnClick(0);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Items, (Lines{"b", "c"}));
    EXPECT_EQ(view->ItemIndex, 0);
    EXPECT_EQ(view->Memo, Lines{"B"});
    EXPECT_EQ(doc.Battle.GroupCount(), 6);
    EXPECT_FALSE(doc.DelBtnClick(-1));
    EXPECT_FALSE(doc.DelBtnClick(2));
    ASSERT_TRUE(doc.DelBtnClick(1));
    ASSERT_TRUE(doc.DelBtnClick(0));
    EXPECT_EQ(doc.MissionView(0), TMissionListView{});
    EXPECT_EQ(doc.Battle.TextGroups[3].Items, Lines{""});
    EXPECT_EQ(doc.Battle.GroupCount(), 4);
}

TEST(BattleDocument, ShortGroupsFromElsewhereReadAsEmptyAndArePaddedOnStore)
{
    TBattle b;
    b.TextGroups = {TTextGroup{0, {"only"}}};
    EXPECT_EQ(GetBattleTexts(b).Name, "only");
    EXPECT_EQ(GetBattleTexts(b).System, "");
    EXPECT_EQ(MissionCount(b), 0);
    EXPECT_EQ(MissionDescription(b, 0), Lines{});
    TBattleTexts t;
    t.Cut2 = "c2";
    t.System = "s";
    SetBattleTexts(b, t);
    EXPECT_EQ(b.TextGroups[1].Items, (Lines{"", "", "", "c2"}));
    EXPECT_EQ(b.TextGroups[2].Items, (Lines{"", "s"}));
    // A mission list without description groups: adding one gives every mission a group.
    b.TextGroups.push_back(TTextGroup{0, {"m0", "m1", ""}});
    EXPECT_EQ(AddMission(b, "m2"), 2);
    EXPECT_EQ(b.GroupCount(), 7);
    EXPECT_EQ(b.TextGroups[6].Items, Lines{""});
    EXPECT_TRUE(MoveMissionUp(b, 1));
    EXPECT_EQ(MissionNames(b), (Lines{"m1", "m0", "m2"}));
}

TEST(BattleDocument, MissionLimitIsRefused)
{
    TBattle b;
    NewBattle(b, "b");
    for (int i = 0; i < kMaxMissions; ++i)
        ASSERT_EQ(AddMission(b, "m" + std::to_string(i)), i);
    EXPECT_EQ(b.GroupCount(), 256);
    EXPECT_FALSE(CheckAddMission(b).empty());
    EXPECT_EQ(AddMission(b, "extra"), -1);
    EXPECT_EQ(CheckBattleLimits(b), "");
    StoreMissionDescription(b, 3, Lines(255, "line"));
    EXPECT_NE(CheckBattleLimits(b).find("at most 255"), std::string::npos);
}

} // namespace
