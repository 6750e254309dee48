// SPDX-License-Identifier: MIT
#include "base/settings.h"
#include "base/settings.h"
#include "battle/archive_fixtures.h"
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

struct ScriptedUi : BattleManagerUi {
    std::vector<std::string> errors, messages, confirmations, questions;
    std::deque<bool> answers;            // to confirmations and questions, in order
    std::optional<fs::path> file;        // what the file dialogs return

    void ShowError(const std::string& t) override { errors.push_back(t); }
    void ShowMessage(const std::string& t) override { messages.push_back(t); }
    bool AskConfirmation(const std::string& t) override { confirmations.push_back(t); return next(); }
    bool AskQuestion(const std::string& t) override { questions.push_back(t); return next(); }
    std::optional<fs::path> ChooseImportFile() override { return file; }
    std::optional<fs::path> ChooseExportFile() override { return file; }
    std::optional<fs::path> ChooseArchiveFile() override { return file; }
    std::vector<std::vector<BattleChoice>> offered;   // every choice of battles, in order
    std::optional<int> pick;                           // the answer to them
    std::optional<int> ChooseBattle(const std::vector<BattleChoice>& battles) override
    {
        offered.push_back(battles);
        return pick;
    }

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
    BattleManager manager{resourceDir, missionDir};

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
    EXPECT_EQ(withDirectorySeparator(""), "/");

    // Held by the settings: listing adds the separator there, in memory.
    AppSettings settings;
    settings.ResourceDir = QString::fromStdString(g.res.string());
    settings.MissionDir = QString::fromStdString(g.msn.string());
    BattleManager held(settings);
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
    EXPECT_TRUE(g.manager.importBattle(3, ui));
    EXPECT_EQ(ui.questions, std::vector<std::string>{overwriteQuestion((g.msn / "M3.TIE").string())});
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(g.text(g.msn / "m1.tie"), "one");   // new files get the battle's names
    EXPECT_EQ(g.text(g.msn / "M2.tie"), "two");
    EXPECT_EQ(g.text(g.msn / "M3.TIE"), "old three");
    EXPECT_FALSE(fs::exists(g.msn / "m3.tie"));
    EXPECT_EQ(g.manager.Lines()[3], "Battle 4 - Mine");

    BattleFile written;
    ASSERT_TRUE(readBattleFile(g.res / "battle4.lfd", written).ok());
    const Bytes bytes = testutil::readBytes(g.res / "battle4.lfd");
    EXPECT_EQ(std::string(bytes.begin() + 20, bytes.begin() + 28), std::string("battle4\0", 8));

    // The slot now holds a battle; an unreadable slot counts as one too.
    ui.errors.clear();
    EXPECT_FALSE(g.manager.importBattle(3, ui));
    testutil::writeBytes(g.res / "Battle5.lfd", Bytes{9});
    g.manager.ListBattles(ui);
    EXPECT_FALSE(g.manager.importBattle(4, ui));
    EXPECT_EQ(ui.errors, std::vector<std::string>(2, kImportOverExisting));

    // Yes replaces an existing mission file under its own name.
    ui.errors.clear();
    ui.answers = {true, true, true};
    EXPECT_TRUE(g.manager.importBattle(5, ui));
    EXPECT_EQ(g.text(g.msn / "M3.TIE"), "three");
    EXPECT_FALSE(fs::exists(g.msn / "m3.tie"));

    // A missing chosen file, and a missing mission file.
    ui.file = g.other / "nothing.lfd";
    EXPECT_FALSE(g.manager.importBattle(6, ui));
    EXPECT_EQ(ui.errors.back(), kImportFileNotFound);
    fs::remove(g.other / "M2.tie");
    ui.file = g.other / "MYBATTLE.LFD";
    ui.questions.clear();
    EXPECT_FALSE(g.manager.importBattle(6, ui));
    EXPECT_EQ(ui.errors.back(), "File not found");
    EXPECT_TRUE(ui.questions.empty());   // every mission is checked before anything is asked or written
    EXPECT_EQ(g.manager.Lines()[6], "Battle 7 - Empty");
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
    EXPECT_TRUE(g.manager.exportBattle(1, ui));
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(g.text(g.other / "b2m1.tie"), "keep me");
    EXPECT_EQ(g.text(g.other / "b2m2.tie"), "second");
    BattleFile exported;
    ASSERT_TRUE(readBattleFile(g.other / "OUT.LFD", exported).ok());
    EXPECT_EQ(exported.Directory[0].Name(), "out");

    EXPECT_FALSE(g.manager.exportBattle(0, ui));
    EXPECT_EQ(ui.errors, std::vector<std::string>{kNoBattleInSlot});
    testutil::writeBytes(g.res / "battle9.lfd", Bytes{});
    g.manager.ListBattles(ui);
    EXPECT_FALSE(g.manager.exportBattle(8, ui));
    EXPECT_EQ(ui.errors.back(), kUnreadableBattle);

    // Exporting into the mission directory itself copies nothing onto itself.
    ui.file = g.msn / "copy.lfd";
    EXPECT_TRUE(g.manager.exportBattle(1, ui));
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
    EXPECT_TRUE(g.manager.deleteBattle(0, ui));
    EXPECT_TRUE(fs::exists(g.res / "BATTLE1.LFD"));
    EXPECT_EQ(ui.confirmations, std::vector<std::string>{kDeleteQuestion});

    ui.answers = {true};
    EXPECT_FALSE(g.manager.deleteBattle(0, ui));
    EXPECT_EQ(ui.errors, std::vector<std::string>{kErrorDeletingFile});
    EXPECT_FALSE(fs::exists(g.msn / "HERE.TIE"));
    EXPECT_FALSE(fs::exists(g.res / "BATTLE1.LFD"));
    EXPECT_TRUE(fs::exists(g.msn / "other.tie"));
    EXPECT_EQ(g.manager.Lines()[0], "Battle 1 - Empty");

    // An unreadable battle: its battle file alone goes.
    ui.errors.clear();
    ui.answers = {true};
    EXPECT_TRUE(g.manager.deleteBattle(1, ui));
    EXPECT_FALSE(fs::exists(g.res / "battle2.lfd"));
    EXPECT_TRUE(fs::exists(g.msn / "other.tie"));
    EXPECT_FALSE(g.manager.deleteBattle(1, ui));
    EXPECT_EQ(ui.errors, std::vector<std::string>{kNoBattleToDelete});
}

TEST(BattleManager, HostileMissionNamesTouchNothing)
{
    Game g;
    ScriptedUi ui;
    // A victim outside the game's directories, reachable by the name "../victim".
    g.file(g.root / "victim.tie", "precious");
    g.file(g.res / "victim.tie", "precious too");
    // Also refused: names Windows cannot hold, so a battle installed here also installs there.
    const std::vector<std::string> hostile = {"../victim", "..\\victim", "C:victim", "", "../../etc/x", "a\x01",
                                              "CON", "nul", "Aux.tie", "com1", "LPT9.old", "prn .x", "name ",
                                              "name.", "a?b", "a*b", "a<b", "a|b", "a\"b"};
    for (const auto& name : hostile)
        EXPECT_FALSE(checkMissionName(name).empty()) << name;
    for (const char* name : {"COM10", "console", "LPT0", "com", "nullify", "b1m1.v2", " lead"})
        EXPECT_EQ(checkMissionName(name), "") << name;
    EXPECT_NE(checkMissionName("../../etc/x").find("\"../../etc/x\""), std::string::npos);
    EXPECT_EQ(checkMissionName("B1M1"), "");
    EXPECT_EQ(checkMissionName("my mission.v2"), "");

    testutil::writeBytes(g.other / "evil.lfd", battlefix::battleFile("evil", "Evil", {"ok", "../victim"}));
    g.file(g.other / "ok.tie", "fine");
    g.manager.ListBattles(ui);
    ui.file = g.other / "evil.lfd";
    EXPECT_FALSE(g.manager.importBattle(0, ui));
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
    EXPECT_FALSE(g.manager.exportBattle(0, ui));
    EXPECT_FALSE(g.manager.deleteBattle(0, ui));
    EXPECT_EQ(ui.errors.size(), 2u);
    EXPECT_TRUE(ui.confirmations.empty());
    EXPECT_FALSE(fs::exists(g.other / "out.lfd"));
    EXPECT_TRUE(fs::exists(g.msn / "ok.tie"));
    EXPECT_TRUE(fs::exists(g.res / "battle1.lfd"));
    EXPECT_EQ(g.text(g.root / "victim.tie"), "precious");
    EXPECT_EQ(g.text(g.res / "victim.tie"), "precious too");
}

// A battle without missions stores its mission list as the two NULs of an empty group, which
// reads as one mission with an empty name: it names no file.
TEST(BattleManager, AnEmptyMissionNameNamesNoFile)
{
    Game g;
    ScriptedUi ui;
    testutil::writeBytes(g.other / "EMPTY.LFD", battlefix::battleFile("EMPTY", "No Missions", {""}));
    g.manager.ListBattles(ui);
    ui.file = g.other / "EMPTY.LFD";
    EXPECT_TRUE(g.manager.importBattle(0, ui));
    EXPECT_EQ(g.manager.Lines()[0], "Battle 1 - No Missions");
    ASSERT_EQ(missionNames(g.manager.Slot(1).Battle), std::vector<std::string>{""});

    ui.file = g.other / "OUT.LFD";
    EXPECT_TRUE(g.manager.exportBattle(0, ui));
    EXPECT_TRUE(ui.errors.empty()) << ui.errors.front();
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(g.msn), fs::directory_iterator()), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(g.other), fs::directory_iterator()), 2);   // EMPTY, OUT

    ui.answers = {true};
    EXPECT_FALSE(g.manager.deleteBattle(0, ui));
    EXPECT_EQ(ui.errors, std::vector<std::string>{kErrorDeletingFile});
    EXPECT_FALSE(fs::exists(g.res / "battle1.lfd"));
}

TEST(BattleManager, DeleteKeepsMissionsAnotherSlotNames)
{
    Game g;
    ScriptedUi ui;
    testutil::writeBytes(g.res / "battle1.lfd", battlefix::battleFile("battle1", "One", {"own", "shared"}));
    testutil::writeBytes(g.res / "battle5.lfd", battlefix::battleFile("battle5", "Five", {"SHARED"}));
    g.file(g.msn / "own.tie", "o");
    g.file(g.msn / "Shared.TIE", "s");
    g.manager.ListBattles(ui);

    ui.answers = {true};
    EXPECT_TRUE(g.manager.deleteBattle(0, ui));
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(ui.messages, std::vector<std::string>{keptMissionsMessage({"Shared.TIE (Battle 5)"})});
    EXPECT_FALSE(fs::exists(g.msn / "own.tie"));
    EXPECT_FALSE(fs::exists(g.res / "battle1.lfd"));
    EXPECT_EQ(g.text(g.msn / "Shared.TIE"), "s");

    // The last battle naming it takes it.
    ui.answers = {true};
    ui.messages.clear();
    EXPECT_TRUE(g.manager.deleteBattle(4, ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(fs::exists(g.msn / "Shared.TIE"));
}

// Import writes the missions first and the slot file last; a failure on the way leaves the game
// as it was: new mission files removed, replaced ones restored, no slot file.
TEST(BattleManager, FailedImportLeavesNothingBehind)
{
    struct Case {
        const char* what;
        std::size_t lastMissionSize;   // bytes of m3.tie
        unsigned long limit;           // bytes a written file may have
        std::string error;
    };
    const Case cases[] = {
        {"a mission's copy fails", 5000, 2000, "Disk full"},
        {"the slot file's write fails", 3, 200, "Disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        ScriptedUi ui;
        testutil::writeBytes(g.other / "TOUR.LFD", battlefix::battleFile("TOUR", "Tour", {"m1", "m2", "m3"}));
        g.file(g.other / "m1.tie", "one");
        g.file(g.other / "m2.tie", "two");
        g.file(g.other / "m3.tie", std::string(c.lastMissionSize, 'x'));
        g.file(g.msn / "M2.TIE", "old two");
        g.manager.ListBattles(ui);
        ui.file = g.other / "TOUR.LFD";
        ui.answers = {true};   // replace M2.TIE
        {
#ifndef _WIN32
            testutil::FileSizeLimit limit(c.limit);
#endif
            EXPECT_FALSE(g.manager.importBattle(0, ui));
        }
        ASSERT_FALSE(ui.errors.empty());
        EXPECT_EQ(ui.errors.back(), c.error);
        EXPECT_TRUE(ui.answers.empty());
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(g.msn))
            left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"M2.TIE"});
        EXPECT_EQ(g.text(g.msn / "M2.TIE"), "old two");
        EXPECT_TRUE(fs::is_empty(g.res));
        EXPECT_EQ(g.manager.Lines()[0], "Battle 1 - Empty");
    }
}

// Nothing outside the game's directories and the chosen folder is read or written, even through
// a symbolic link that lives inside them.
TEST(BattleManager, LinksOutOfTheFoldersAreRefused)
{
    enum class Act { List, Import, Export };
    struct Case {
        const char* what;
        Act act;
        const char* link;     // relative to the game tree; leads to root/outside/<name>
        const char* target;
    };
    const Case cases[] = {
        {"a slot file", Act::List, "RESOURCE/battle3.lfd", "battle.lfd"},
        {"a mission to export", Act::Export, "MISSION/evil.tie", "secret.tie"},
        {"an export target", Act::Export, "new/evil.tie", "victim.tie"},
        {"a mission to import", Act::Import, "new/evil.tie", "secret.tie"},
        {"an import target", Act::Import, "MISSION/evil.tie", "victim.tie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        ScriptedUi ui;
        const fs::path outside = g.root / "outside";
        fs::create_directories(outside);
        testutil::writeBytes(outside / "battle.lfd", battlefix::battleFile("battle3", "Outside", {}));
        g.file(outside / "secret.tie", "secret");
        g.file(outside / "victim.tie", "precious");
        fs::create_symlink(outside / c.target, g.root / c.link);
        // A link inside a folder to a file in that folder is followed as usual.
        g.file(g.msn / "real.tie", "real");
        fs::create_symlink("real.tie", g.msn / "alias.tie");

        if (c.act == Act::List) {
            g.manager.ListBattles(ui);
            EXPECT_EQ(g.manager.Lines()[2], "Battle 3 - unreadable");
            EXPECT_EQ(g.manager.Slot(3).Reason, outsideFolderMessage(g.root / c.link, g.res.string() + "/"));
            continue;
        }
        if (c.act == Act::Export) {
            testutil::writeBytes(g.res / "battle1.lfd", battlefix::battleFile("battle1", "One", {"alias", "evil"}));
            g.manager.ListBattles(ui);
            ui.file = g.other / "out.lfd";
            ui.answers = {true};
            EXPECT_FALSE(g.manager.exportBattle(0, ui));
            EXPECT_FALSE(fs::exists(g.other / "out.lfd"));
            EXPECT_FALSE(fs::exists(g.other / "alias.tie"));
        } else {
            testutil::writeBytes(g.other / "IN.LFD", battlefix::battleFile("IN", "In", {"evil"}));
            g.file(g.other / "ok.tie", "ok");
            g.manager.ListBattles(ui);
            ui.file = g.other / "IN.LFD";
            ui.answers = {true};
            EXPECT_FALSE(g.manager.importBattle(0, ui));
            EXPECT_FALSE(fs::exists(g.res / "battle1.lfd"));
        }
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_NE(ui.errors[0].find("evil.tie leads outside"), std::string::npos) << ui.errors[0];
        EXPECT_EQ(g.text(outside / "victim.tie"), "precious");
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 3);
    }

    // Inside links are fine: alias.tie exports as a copy of real.tie.
    Game g;
    ScriptedUi ui;
    g.file(g.msn / "real.tie", "real");
    fs::create_symlink("real.tie", g.msn / "alias.tie");
    testutil::writeBytes(g.res / "battle1.lfd", battlefix::battleFile("battle1", "One", {"alias"}));
    g.manager.ListBattles(ui);
    ui.file = g.other / "out.lfd";
    EXPECT_TRUE(g.manager.exportBattle(0, ui));
    EXPECT_EQ(g.text(g.other / "alias.tie"), "real");
    EXPECT_FALSE(fs::is_symlink(g.other / "alias.tie"));
}

TEST(BattleManager, SeveralSpellingsOfOneFile)
{
    Game g;
    ScriptedUi ui;
    testutil::writeBytes(g.res / "battle2.lfd", battlefix::battleFile("battle2", "Lower", {"m1"}));
    testutil::writeBytes(g.res / "Battle2.LFD", battlefix::battleFile("battle2", "Upper", {"m1"}));
    testutil::writeBytes(g.res / "BATTLE3.LFD", battlefix::battleFile("battle3", "Three", {"m3"}));
    g.file(g.msn / "m1.tie", "a");
    g.file(g.msn / "M3.TIE", "b");
    g.file(g.msn / "m3.tie", "c");
    g.manager.ListBattles(ui);

    // A slot held by two files is refused, naming them, before the question.
    EXPECT_FALSE(g.manager.deleteBattle(1, ui));
    EXPECT_EQ(ui.errors, std::vector<std::string>{severalSlotFilesMessage(
                             2, {g.res / "Battle2.LFD", g.res / "battle2.lfd"})});
    EXPECT_NE(ui.errors[0].find("(Battle2.LFD, battle2.lfd)"), std::string::npos);
    EXPECT_TRUE(ui.confirmations.empty());
    EXPECT_TRUE(fs::exists(g.res / "battle2.lfd"));
    EXPECT_TRUE(fs::exists(g.res / "Battle2.LFD"));
    EXPECT_TRUE(fs::exists(g.msn / "m1.tie"));

    // Every spelling of a mission goes with its battle.
    ui.errors.clear();
    ui.answers = {true};
    EXPECT_TRUE(g.manager.deleteBattle(2, ui));
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_FALSE(fs::exists(g.msn / "M3.TIE"));
    EXPECT_FALSE(fs::exists(g.msn / "m3.tie"));
    EXPECT_EQ(g.manager.Lines()[2], "Battle 3 - Empty");
}

// Every file under `dir`, relative to it, in name order.
std::vector<std::string> tree(const fs::path& dir)
{
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (!e.is_directory())
            files.push_back(fs::relative(e.path(), dir).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(BattleManager, ImportFromArchiveInstallsTheBattleWithItsMissions)
{
    using archivefix::file;
    Game g;
    ScriptedUi ui;
    archivefix::writeArchive(g.other / "tour.zip", "zip",
                             {file("Tour/TOUR.LFD", battlefix::battleFile("tour", "My Tour", {"t1", "T2", "t3"})),
                              file("Tour/Missions/T1.TIE", "one"), file("t2.Tie", "two"), file("Tour/t3.tie", "three"),
                              file("readme.txt", "hello")});
    g.file(g.msn / "T3.TIE", "old three");
    g.manager.ListBattles(ui);
    ui.file = g.other / "tour.zip";
    ui.answers = {false};   // keep T3.TIE
    EXPECT_TRUE(g.manager.importArchive(4, ui));
    EXPECT_TRUE(ui.errors.empty()) << ui.errors.front();
    EXPECT_EQ(ui.questions, std::vector<std::string>{overwriteQuestion((g.msn / "T3.TIE").string())});
    EXPECT_TRUE(ui.offered.empty());
    EXPECT_EQ(g.manager.Lines()[4], "Battle 5 - My Tour");
    EXPECT_EQ(tree(g.msn), (std::vector<std::string>{"T2.tie", "T3.TIE", "t1.tie"}));
    EXPECT_EQ(g.text(g.msn / "t1.tie"), "one");
    EXPECT_EQ(g.text(g.msn / "T2.tie"), "two");
    EXPECT_EQ(g.text(g.msn / "T3.TIE"), "old three");
    const Bytes slot = testutil::readBytes(g.res / "battle5.lfd");
    EXPECT_EQ(std::string(slot.begin() + 20, slot.begin() + 28), std::string("battle5\0", 8));
    EXPECT_EQ(tree(g.other), std::vector<std::string>{"tour.zip"});   // nothing unpacked beside it

    // Not over a battle.
    ui.errors.clear();
    EXPECT_FALSE(g.manager.importArchive(4, ui));
    EXPECT_EQ(ui.errors, std::vector<std::string>{kImportOverExisting});
}

TEST(BattleManager, ImportFromArchiveOffersItsBattlesToChooseFrom)
{
    using archivefix::file;
    Game g;
    ScriptedUi ui;
    archivefix::writeArchive(g.other / "two.7z", "7zip",
                             {file("a/ONE.LFD", battlefix::battleFile("one", "First", {"m1"})),
                              file("b/two.lfd", battlefix::battleFile("two", "Second", {"m2"})),
                              file("a/m1.tie", "1"), file("b/M2.TIE", "2")});
    g.manager.ListBattles(ui);
    ui.file = g.other / "two.7z";
    EXPECT_TRUE(g.manager.importArchive(0, ui));   // cancelled
    ASSERT_EQ(ui.offered.size(), 1u);
    ASSERT_EQ(ui.offered[0].size(), 2u);
    EXPECT_EQ(ui.offered[0][0].File, "a/ONE.LFD");
    EXPECT_EQ(ui.offered[0][1].Title, "Second");
    EXPECT_TRUE(fs::is_empty(g.res));
    EXPECT_TRUE(fs::is_empty(g.msn));

    ui.pick = 1;
    EXPECT_TRUE(g.manager.importArchive(0, ui));
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(g.manager.Lines()[0], "Battle 1 - Second");
    EXPECT_EQ(tree(g.msn), std::vector<std::string>{"m2.tie"});
}

// A hostile or incomplete archive is refused with its reason and nothing is written anywhere.
TEST(BattleManager, ImportFromArchiveRefusesWhatItCannotInstallWhole)
{
    using archivefix::Entry;
    using archivefix::file;
    struct Case {
        const char* what;
        const char* format;
        std::vector<Entry> entries;
        std::string error;   // the refusal, or a part of it
    };
    const Bytes tour = battlefix::battleFile("tour", "Tour", {"t1", "t2"});
    const Case cases[] = {
        {"a missing mission", "zip", {file("TOUR.LFD", tour), file("T1.TIE", "1")},
         missingInArchiveMessage("TOUR.LFD", {"t2"})},
        {"a mission behind ..", "gnutar", {file("TOUR.LFD", tour), file("T1.TIE", "1"), file("../t2.tie", "2")},
         missingInArchiveMessage("TOUR.LFD", {"t2"})},
        {"a mission that is a link", "gnutar",
         {file("TOUR.LFD", tour), file("T1.TIE", "1"), {"t2.tie", {}, Entry::Kind::Symlink, "../secret.tie"}},
         missingInArchiveMessage("TOUR.LFD", {"t2"})},
        {"a hostile mission name", "zip",
         {file("EVIL.LFD", battlefix::battleFile("evil", "Evil", {"t1", "../t1"})), file("T1.TIE", "1")},
         checkMissionName("../t1")},
        {"no battle", "zip", {file("T1.TIE", "1"), file("readme.txt", "x")}, kNoBattleInArchive},
        {"a bomb", "zip", {file("TOUR.LFD", tour), file("T1.TIE", Bytes(20u << 20, 0)), file("T2.TIE", "2")},
         "as a decompression bomb does; it is refused."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        ScriptedUi ui;
        archivefix::writeArchive(g.other / "download", c.format, c.entries);
        g.manager.ListBattles(ui);
        ui.file = g.other / "download";
        EXPECT_FALSE(g.manager.importArchive(0, ui));
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_NE(ui.errors[0].find(c.error), std::string::npos) << ui.errors[0];
        EXPECT_TRUE(fs::is_empty(g.res));
        EXPECT_TRUE(fs::is_empty(g.msn));
        EXPECT_EQ(tree(g.root.path()), std::vector<std::string>{"new/download"});
    }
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
    EXPECT_EQ(copyBattleFile(dir / "a", dir / "b"), "");
    EXPECT_EQ(testutil::readBytes(dir / "b"), big);
    EXPECT_EQ(copyBattleFile(dir / "empty", dir / "b"), "");
    EXPECT_TRUE(testutil::readBytes(dir / "b").empty());
    EXPECT_EQ(copyBattleFile(dir / "a", dir / "." / "a"), "");
    EXPECT_EQ(testutil::readBytes(dir / "a"), big);
    EXPECT_EQ(copyBattleFile(dir / "missing", dir / "c"), "File not found");
    EXPECT_FALSE(fs::exists(dir / "c"));
}

} // namespace
