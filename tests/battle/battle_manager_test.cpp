#include "base/settings.h"
#include "battle/battle_fixtures.h"
#include "battle/battle_manager.h"
#include "battle/battle_texts.h"
#include "battle/lfd_file.h"
#include "support/testutil.h"

#include <deque>
#include <gtest/gtest.h>

using namespace vornak;
using battlefix::Bytes;
namespace fs = std::filesystem;

namespace {

struct ScriptedUi : TBattleManagerUi {
    std::vector<std::string> errors, confirmations, questions;
    std::deque<bool> answers;            // to confirmations and questions, in order
    std::optional<fs::path> file;        // what the file dialogs return

    void ShowError(const std::string& t) override { errors.push_back(t); }
    bool AskConfirmation(const std::string& t) override { confirmations.push_back(t); return next(); }
    bool AskQuestion(const std::string& t) override { questions.push_back(t); return next(); }
    std::optional<fs::path> ChooseImportFile() override { return file; }
    std::optional<fs::path> ChooseExportFile() override { return file; }

    bool next()
    {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question";
            return false;
        }
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

// A game tree: resource and mission directories, and a folder outside them.
struct Game {
    testutil::ScratchDir root;
    fs::path res = root / "RESOURCE";
    fs::path msn = root / "MISSION";
    fs::path other = root / "new";
    std::string resourceDir = res.string();   // no trailing separator: listing adds it
    std::string missionDir = msn.string() + "/";
    TBattleManager manager{resourceDir, missionDir};

    Game()
    {
        fs::create_directories(res);
        fs::create_directories(msn);
        fs::create_directories(other);
    }
    void file(const fs::path& p, const std::string& text) { testutil::writeBytes(p, Bytes(text.begin(), text.end())); }
    std::string text(const fs::path& p)
    {
        const Bytes b = testutil::readBytes(p);
        return std::string(b.begin(), b.end());
    }
};

TEST(BattleManager, ListsTwentySlotsFindingFilesInAnyCase)
{
    Game g;
    ScriptedUi ui;
    g.manager.ListBattles(ui);
    ASSERT_EQ(g.manager.Lines().size(), 20u);
    EXPECT_EQ(g.manager.Lines()[0], "Battle 1 - Empty");
    EXPECT_EQ(g.manager.Lines()[19], "Battle 20 - Empty");
    EXPECT_EQ(g.manager.ResourceDir(), g.res.string() + "/");
    EXPECT_EQ(g.manager.MissionDir(), g.msn.string() + "/");   // already had one

    testutil::writeBytes(g.res / "BATTLE2.LFD", battlefix::battleFile("BATTLE2", "Second Tour", {"B2M1"}));
    testutil::writeBytes(g.res / "battle3.lfd", Bytes{1, 2, 3});
    g.manager.ListBattles(ui);
    EXPECT_EQ(g.manager.Lines()[1], "Battle 2 - Second Tour");
    EXPECT_EQ(g.manager.Lines()[2], "Battle 3 - unreadable");
    EXPECT_EQ(g.manager.Slot(2).File, g.res / "BATTLE2.LFD");
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(WithDirectorySeparator(""), "/");

    // Held by the settings: listing adds the separator there, in memory.
    TAppSettings settings;
    settings.ResourceDir = QString::fromStdString(g.res.string());
    settings.MissionDir = QString::fromStdString(g.msn.string());
    TBattleManager held(settings);
    held.ListBattles(ui);
    EXPECT_EQ(settings.ResourceDir.toStdString(), g.res.string() + "/");
    EXPECT_EQ(settings.MissionDir.toStdString(), g.msn.string() + "/");
    EXPECT_EQ(held.Lines()[1], "Battle 2 - Second Tour");
}

TEST(BattleManager, ImportWritesTheSlotAndCopiesMissions)
{
    Game g;
    ScriptedUi ui;
    testutil::writeBytes(g.other / "MYBATTLE.LFD", battlefix::battleFile("MYBATTLE", "Mine", {"m1", "M2", "m3"}));
    g.file(g.other / "M1.TIE", "one");    // stored in upper case
    g.file(g.other / "M2.tie", "two");
    g.file(g.other / "m3.tie", "three");
    g.file(g.msn / "M3.TIE", "old three");   // already in the game, in another case
    g.manager.ListBattles(ui);

    ui.file = g.other / "MYBATTLE.LFD";
    ui.answers = {false};
    EXPECT_TRUE(g.manager.ImportBtnClick(3, ui));
    EXPECT_EQ(ui.questions, std::vector<std::string>{OverwriteQuestion((g.msn / "M3.TIE").string())});
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(g.text(g.msn / "m1.tie"), "one");   // new files get the battle's names
    EXPECT_EQ(g.text(g.msn / "M2.tie"), "two");
    EXPECT_EQ(g.text(g.msn / "M3.TIE"), "old three");
    EXPECT_FALSE(fs::exists(g.msn / "m3.tie"));
    EXPECT_EQ(g.manager.Lines()[3], "Battle 4 - Mine");

    TBattle written;
    ASSERT_TRUE(ReadBattleFile(g.res / "battle4.lfd", written).ok());
    const Bytes bytes = testutil::readBytes(g.res / "battle4.lfd");
    EXPECT_EQ(std::string(bytes.begin() + 20, bytes.begin() + 28), std::string("battle4\0", 8));

    // The slot now holds a battle; an unreadable slot counts as one too.
    ui.errors.clear();
    EXPECT_FALSE(g.manager.ImportBtnClick(3, ui));
    testutil::writeBytes(g.res / "Battle5.lfd", Bytes{9});
    g.manager.ListBattles(ui);
    EXPECT_FALSE(g.manager.ImportBtnClick(4, ui));
    EXPECT_EQ(ui.errors, std::vector<std::string>(2, kImportOverExisting));

    // Yes replaces an existing mission file under its own name.
    ui.errors.clear();
    ui.answers = {true, true, true};
    EXPECT_TRUE(g.manager.ImportBtnClick(5, ui));
    EXPECT_EQ(g.text(g.msn / "M3.TIE"), "three");
    EXPECT_FALSE(fs::exists(g.msn / "m3.tie"));

    // A missing chosen file, and a missing mission file.
    ui.file = g.other / "nothing.lfd";
    EXPECT_FALSE(g.manager.ImportBtnClick(6, ui));
    EXPECT_EQ(ui.errors.back(), kImportFileNotFound);
    fs::remove(g.other / "M2.tie");
    ui.file = g.other / "MYBATTLE.LFD";
    ui.answers = {true, true};   // m1 and M2 are in the game already
    EXPECT_FALSE(g.manager.ImportBtnClick(6, ui));
    EXPECT_TRUE(ui.answers.empty());
    EXPECT_EQ(ui.errors.back(), "File not found");
    EXPECT_EQ(g.manager.Lines()[6], "Battle 7 - Mine");   // what was written is listed
}

TEST(BattleManager, ExportAsksOnceForAnExistingFileAndKeepsItOnNo)
{
    Game g;
    ScriptedUi ui;
    testutil::writeBytes(g.res / "battle2.lfd", battlefix::battleFile("battle2", "Two", {"b2m1", "b2m2"}));
    g.file(g.msn / "B2M1.TIE", "first");
    g.file(g.msn / "b2m2.tie", "second");
    g.file(g.other / "b2m1.tie", "keep me");
    g.manager.ListBattles(ui);

    ui.file = g.other / "OUT.LFD";
    ui.answers = {false};
    EXPECT_TRUE(g.manager.ExportBtnClick(1, ui));
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(g.text(g.other / "b2m1.tie"), "keep me");
    EXPECT_EQ(g.text(g.other / "b2m2.tie"), "second");
    TBattle exported;
    ASSERT_TRUE(ReadBattleFile(g.other / "OUT.LFD", exported).ok());
    EXPECT_EQ(exported.Directory[0].Name(), "out");

    EXPECT_FALSE(g.manager.ExportBtnClick(0, ui));
    EXPECT_EQ(ui.errors, std::vector<std::string>{kNoBattleInSlot});
    testutil::writeBytes(g.res / "battle9.lfd", Bytes{});
    g.manager.ListBattles(ui);
    EXPECT_FALSE(g.manager.ExportBtnClick(8, ui));
    EXPECT_EQ(ui.errors.back(), kUnreadableBattle);

    // Exporting into the mission directory itself copies nothing onto itself.
    ui.file = g.msn / "copy.lfd";
    EXPECT_TRUE(g.manager.ExportBtnClick(1, ui));
    EXPECT_EQ(g.text(g.msn / "B2M1.TIE"), "first");
    EXPECT_EQ(g.text(g.msn / "b2m2.tie"), "second");
}

TEST(BattleManager, DeleteGoesOnPastAMissingMissionFile)
{
    Game g;
    ScriptedUi ui;
    testutil::writeBytes(g.res / "BATTLE1.LFD", battlefix::battleFile("battle1", "One", {"gone", "here"}));
    g.file(g.msn / "HERE.TIE", "x");
    g.file(g.msn / "other.tie", "y");
    testutil::writeBytes(g.res / "battle2.lfd", Bytes{0});   // unreadable
    g.manager.ListBattles(ui);

    ui.answers = {false};
    EXPECT_TRUE(g.manager.DelBtnClick(0, ui));
    EXPECT_TRUE(fs::exists(g.res / "BATTLE1.LFD"));
    EXPECT_EQ(ui.confirmations, std::vector<std::string>{kDeleteQuestion});

    ui.answers = {true};
    EXPECT_FALSE(g.manager.DelBtnClick(0, ui));
    EXPECT_EQ(ui.errors, std::vector<std::string>{kErrorDeletingFile});
    EXPECT_FALSE(fs::exists(g.msn / "HERE.TIE"));
    EXPECT_FALSE(fs::exists(g.res / "BATTLE1.LFD"));
    EXPECT_TRUE(fs::exists(g.msn / "other.tie"));
    EXPECT_EQ(g.manager.Lines()[0], "Battle 1 - Empty");

    // An unreadable battle: its battle file alone goes.
    ui.errors.clear();
    ui.answers = {true};
    EXPECT_TRUE(g.manager.DelBtnClick(1, ui));
    EXPECT_FALSE(fs::exists(g.res / "battle2.lfd"));
    EXPECT_TRUE(fs::exists(g.msn / "other.tie"));
    EXPECT_FALSE(g.manager.DelBtnClick(1, ui));
    EXPECT_EQ(ui.errors, std::vector<std::string>{kNoBattleToDelete});
}

TEST(BattleManager, HostileMissionNamesTouchNothing)
{
    Game g;
    ScriptedUi ui;
    // A victim outside the game's directories, reachable by the name "../victim".
    g.file(g.root / "victim.tie", "precious");
    g.file(g.res / "victim.tie", "precious too");
    const std::vector<std::string> hostile = {"../victim", "..\\victim", "C:victim", "", "../../etc/x", "a\x01"};
    for (const auto& name : hostile)
        EXPECT_FALSE(CheckMissionName(name).empty()) << name;
    EXPECT_NE(CheckMissionName("../../etc/x").find("\"../../etc/x\""), std::string::npos);
    EXPECT_EQ(CheckMissionName("B1M1"), "");
    EXPECT_EQ(CheckMissionName("my mission.v2"), "");

    testutil::writeBytes(g.other / "evil.lfd", battlefix::battleFile("evil", "Evil", {"ok", "../victim"}));
    g.file(g.other / "ok.tie", "fine");
    g.manager.ListBattles(ui);
    ui.file = g.other / "evil.lfd";
    EXPECT_FALSE(g.manager.ImportBtnClick(0, ui));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("../victim"), std::string::npos);
    EXPECT_FALSE(fs::exists(g.res / "battle1.lfd"));   // not even the battle file
    EXPECT_FALSE(fs::exists(g.msn / "ok.tie"));

    // The same battle placed in a slot by other means can be neither exported nor deleted.
    testutil::writeBytes(g.res / "battle1.lfd", battlefix::battleFile("battle1", "Evil", {"ok", "../victim"}));
    g.file(g.msn / "ok.tie", "fine");
    g.manager.ListBattles(ui);
    ui.errors.clear();
    ui.file = g.other / "out.lfd";
    EXPECT_FALSE(g.manager.ExportBtnClick(0, ui));
    EXPECT_FALSE(g.manager.DelBtnClick(0, ui));
    EXPECT_EQ(ui.errors.size(), 2u);
    EXPECT_TRUE(ui.confirmations.empty());
    EXPECT_FALSE(fs::exists(g.other / "out.lfd"));
    EXPECT_TRUE(fs::exists(g.msn / "ok.tie"));
    EXPECT_TRUE(fs::exists(g.res / "battle1.lfd"));
    EXPECT_EQ(g.text(g.root / "victim.tie"), "precious");
    EXPECT_EQ(g.text(g.res / "victim.tie"), "precious too");
}

TEST(BattleManager, CopyFileCopiesWholeFilesAndNeverOntoItself)
{
    testutil::ScratchDir dir;
    Bytes big(20000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = std::uint8_t(i * 7);
    testutil::writeBytes(dir / "a", big);
    testutil::writeBytes(dir / "empty", {});
    testutil::writeBytes(dir / "b", Bytes{1});
    EXPECT_EQ(CopyFile(dir / "a", dir / "b"), "");
    EXPECT_EQ(testutil::readBytes(dir / "b"), big);
    EXPECT_EQ(CopyFile(dir / "empty", dir / "b"), "");
    EXPECT_TRUE(testutil::readBytes(dir / "b").empty());
    EXPECT_EQ(CopyFile(dir / "a", dir / "." / "a"), "");
    EXPECT_EQ(testutil::readBytes(dir / "a"), big);
    EXPECT_EQ(CopyFile(dir / "missing", dir / "c"), "File not found");
    EXPECT_FALSE(fs::exists(dir / "c"));
}

} // namespace
