// SPDX-License-Identifier: MIT
// The battle verifier: missions in the mission folder, the picture and the galaxy square, each
// against a battle that breaks the rule and one that keeps it.
#include "battle/battle_verify.h"

#include "battle/battle_texts.h"
#include "battle/delt_picture.h"
#include "battle/lfd_file.h"
#include "support/testutil.h"
#include "support/verify_fixtures.h"

#include <gtest/gtest.h>

using namespace vornak;

namespace {

// A new battle naming two missions, both present in the folder (one in upper case).
struct Fixture {
    testutil::ScratchDir folder;
    BattleFile battle;
    // The baseline has to satisfy every rule the verifier checks, because cases with an empty
    // keeping step expect no findings from this fixture as built.
    Fixture()
    {
        makeNewBattle(battle, "battle1");
        setGroupText(battle, 3, 0, "b1m1");
        setGroupText(battle, 3, 1, "b1m2");
        setGroupText(battle, 3, 2, "");
        // One byte is enough content: the quiet runs pass although neither file holds a real
        // mission.
        testutil::writeBytes(folder / "b1m1.tie", {1});
        // The battle says b1m2, so the quiet runs pass only if the lookup ignores case, even on a
        // case-sensitive file system.
        testutil::writeBytes(folder / "B1M2.TIE", {1});
    }
};

// Overwrites two bytes, low byte first; at + 1 must lie inside PictureData. Writing 120 at offset
// 4 stores 0x78, 0x00 and makes the header's Right 120 instead of 90.
void setPictureWord(BattleFile& b, std::size_t at, std::uint16_t v)
{
    b.PictureData[at] = std::uint8_t(v);
    b.PictureData[at + 1] = std::uint8_t(v >> 8);
}

} // namespace

TEST(BattleVerify, EachRuleFiresWhenBrokenAndStaysQuietOtherwise)
{
    using Case = testutil::VerifyCase<Fixture>;
    // The inner lambda keeps only the pointer, so the text must outlive the case table, as string
    // literals do.
    const auto galaxy = [](const char* text) { return [text](Fixture& f) { setGalaxyText(f.battle, text); }; };
    // Mission indices count from 0, so b1m2 is reported at 1. The galaxy limits are inclusive: 186
    // passes as the right edge and 187 does not. Equal left and right edges (80, 80) count as
    // empty, while 79 to 80 does not.
    const Case cases[] = {
        {"missing mission", [](Fixture& f) { std::filesystem::remove(f.folder / "B1M2.TIE"); },
         [](Fixture&) {}, Severity::Error, Subject::BattleMission, 1, "There is no b1m2.tie in the mission folder"},
        {"unsafe mission name", [](Fixture& f) { setGroupText(f.battle, 3, 0, "../b1m1"); },
         [](Fixture& f) { setGroupText(f.battle, 3, 0, "B1M1"); }, Severity::Error, Subject::BattleMission, 0,
         "not a plain file name"},
        {"picture wider than the game shows", [](Fixture& f) { setPictureWord(f.battle, 4, 120); },
         [](Fixture& f) { setPictureWord(f.battle, 6, 60); },   // fewer rows: inside the limits
         Severity::Warning, Subject::BattlePicture, 0, "columns 0 to 120"},
        {"picture data cut short", [](Fixture& f) { f.battle.PictureData.resize(200); }, [](Fixture&) {},
         Severity::Error, Subject::BattlePicture, 0, "malformed"},
        {"galaxy square outside", galaxy("60 60 187 75"), galaxy("0 0 186 77"), Severity::Warning,
         Subject::GalaxySquare, 0, "reaches outside"},
        {"galaxy square empty", galaxy("80 60 80 75"), galaxy("79 60 80 75"), Severity::Warning,
         Subject::GalaxySquare, 0, "is empty"},
        {"galaxy square above", galaxy("60 -1 80 75"), galaxy("60 0 80 75"), Severity::Warning,
         Subject::GalaxySquare, 0, "reaches outside"},
        {"galaxy text not numbers", galaxy("60 60 80"), galaxy(" 60\t60 80 75 "), Severity::Warning,
         Subject::GalaxySquare, 0, "not four numbers, so the square falls back to \"60 60 80 60\""},
    };
    for (const auto& c : cases) {
        Fixture broken;
        c.breaks(broken);
        const auto found = verifyBattle(broken.battle, broken.folder.path());
        EXPECT_TRUE(testutil::hasFinding(found, c)) << c.what << ":" << testutil::describeFindings(found);

        // A second fixture keeps the breaking edit out of the quiet run.
        Fixture kept;
        c.keeps(kept);
        const auto quiet = verifyBattle(kept.battle, kept.folder.path());
        // No finding at all is allowed here, so a keeping step must not trip another rule either.
        EXPECT_TRUE(quiet.empty()) << c.what << ":" << testutil::describeFindings(quiet);
    }
}
