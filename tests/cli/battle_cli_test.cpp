// SPDX-License-Identifier: MIT
#include "battle/archive_fixtures.h"
#include "battle/battle_fixtures.h"
#include "battle/battle_texts.h"
#include "battle/delt_picture.h"
#include "battle/lfd_file.h"
#include "battle/palette_mapping.h"
#include "support/testutil.h"

#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

using namespace vornak;
using battlefix::Bytes;
namespace fs = std::filesystem;

namespace {

// The code stays -1 unless the process ends by itself within the time limit. The tests compare it
// with 0, 1 or 2, so a hang or a crash fails whichever result they expect.
struct CliRun {
    int code = -1;
    std::string out, err;
};

// Runs the program and blocks until it ends. The arguments go over as a list without a shell, so
// spaces in the scratch paths need no quoting.
CliRun cli(const std::vector<std::string>& args)
{
    QStringList list;
    for (const auto& a : args)
        list << QString::fromStdString(a);
    QProcess p;
    p.start(QString::fromUtf8(VORNAK_CLI_PATH), list);
    CliRun r;
    // False means the program did not start or ran longer than 30 seconds. The result then keeps
    // -1 and empty texts, and the QProcess destructor kills a process that is still running.
    if (!p.waitForFinished(30000))
        return r;
    // After a crash exitCode() has no meaning, so -1 stands in for it.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(BattleCli, NewDumpCheckResaveAndPictureRoundTrip)
{
    testutil::ScratchDir dir;
    const std::string battle = (dir / "BATTLE1.LFD").string();
    ASSERT_EQ(cli({"new", "battle", battle}).code, 0);
    // The sum is 7403 bytes. The last term is the blank picture: 8 bytes, then 75 rows of 6 + 91 =
    // 97 bytes, then 2 more, which makes 7285.
    EXPECT_EQ(testutil::readBytes(battle).size(), 64u + 38 + 16 + 7285);

    const CliRun dump = cli({"dump", battle});
    ASSERT_EQ(dump.code, 0) << dump.err;
    EXPECT_TRUE(contains(dump.out, "\"format\": \"battle\"")) << dump.out;
    EXPECT_TRUE(contains(dump.out, "\"Type\": \"RMAP\""));
    EXPECT_TRUE(contains(dump.out, "\"Name\": \"battle1\""));
    EXPECT_TRUE(contains(dump.out, "\"GalaxySquare\": \"60 60 80 75\""));
    const auto pictureAt = dump.out.find("\"Picture\": \"");
    ASSERT_NE(pictureAt, std::string::npos);
    // The search text is 12 characters long, so the value starts at pictureAt + 12 and runs to the
    // next quote. Two hex digits a byte give 14570 characters.
    EXPECT_EQ(dump.out.find('"', pictureAt + 12) - (pictureAt + 12), 2u * 7285);   // the picture's bytes as hex

    const CliRun check = cli({"check", battle});
    EXPECT_EQ(check.code, 0) << check.out;
    EXPECT_EQ(check.out, "");

    // Export the picture, paint on it, import it back.
    const std::string bmp = (dir / "pic.bmp").string();
    ASSERT_EQ(cli({"picture", "export", battle, bmp}).code, 0);
    QImage picture(QString::fromStdString(bmp));
    ASSERT_EQ(picture.size(), QSize(91, 75));
    // The colour table has to survive the export in its exact order, because the indices painted
    // below are read back as palette indices.
    EXPECT_EQ(picture.colorTable(), galaxyColors());
    // On an indexed image setPixel takes a palette index, not a colour.
    picture.setPixel(3, 4, 254);
    ASSERT_TRUE(picture.save(QString::fromStdString(bmp), "BMP"));
    const CliRun import = cli({"picture", "import", battle, bmp});
    ASSERT_EQ(import.code, 0) << import.err;
    BattleFile b;
    ASSERT_TRUE(readBattleFile(battle, b).ok());
    ASSERT_EQ(b.PictureSize(), 7285);
    // Pixel (3, 4) lies after 8 leading bytes, 4 full rows of 97 and the 6 bytes that open its own
    // row: 8 + 388 + 6 + 3 = 405. The byte after it must still be 255, which shows that only the
    // painted pixel changed.
    EXPECT_EQ(b.PictureData[8 + 4 * 97 + 6 + 3], 254);
    EXPECT_EQ(b.PictureData[8 + 4 * 97 + 6 + 4], 255);
    // This failed import must leave the battle as it was: b was read before it, and the copy made
    // afterwards is compared with b.
    EXPECT_EQ(cli({"picture", "import", battle, (dir / "none.bmp").string()}).code, 2);

    // Resave under another name keeps texts and picture; the TEXT resource takes the new name.
    const std::string copy = (dir / "copy.lfd").string();
    ASSERT_EQ(cli({"resave", battle, copy}).code, 0);
    BattleFile c;
    // Reading looks for a TEXT resource named after the file, so this succeeds only if the resave
    // renamed the resource to "copy".
    ASSERT_TRUE(readBattleFile(copy, c).ok());
    EXPECT_EQ(c.TextGroups, b.TextGroups);
    EXPECT_EQ(c.PictureData, b.PictureData);
    EXPECT_EQ(cli({"dump", (dir / "missing.lfd").string()}).code, 2);
}

// picture import maps colours outside the palette to white, saying so, or with --nearest to the
// nearest battle colours; a picture too large is refused.
TEST(BattleCli, PictureImportNearestAndTooLarge)
{
    testutil::ScratchDir dir;
    const std::string battle = (dir / "battle1.lfd").string();
    ASSERT_EQ(cli({"new", "battle", battle}).code, 0);
    QImage green(91, 75, QImage::Format_RGB32);
    // Green runs from 150 to 240 and blue from 0 to 74, so no channel overflows and the 6825
    // pixels all differ in colour.
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 91; ++x)
            green.setPixel(x, y, qRgb(0, 150 + x, y));
    const std::string bmp = (dir / "green.bmp").string();
    ASSERT_TRUE(green.save(QString::fromStdString(bmp), "BMP"));

    const CliRun plain = cli({"picture", "import", battle, bmp});
    ASSERT_EQ(plain.code, 0) << plain.err;
    // Losing colours is a warning, not a failure: the exit code stays 0 and the hint goes to the
    // error stream.
    EXPECT_TRUE(contains(plain.err, "--nearest")) << plain.err;
    BattleFile b;
    ASSERT_TRUE(readBattleFile(battle, b).ok());
    // The expected bytes come from the library's own encoder, so this checks that the command uses
    // it, not what the encoder yields.
    EXPECT_EQ(b.PictureData, encodePictureData(green));

    const CliRun nearest = cli({"picture", "import", "--nearest", battle, bmp});
    ASSERT_EQ(nearest.code, 0) << nearest.err;
    EXPECT_EQ(nearest.err, "");
    ASSERT_TRUE(readBattleFile(battle, b).ok());
    EXPECT_EQ(b.PictureData, encodePictureIndices(mapToNearestPalette(green)));

    const std::string big = (dir / "big.png").string();
    // One pixel too wide but only one high, so the limit must apply to a side and not to the area.
    ASSERT_TRUE(QImage(4097, 1, QImage::Format_RGB32).save(QString::fromStdString(big), "PNG"));
    const CliRun refused = cli({"picture", "import", battle, big});
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(contains(refused.err, "at most 4096 x 4096")) << refused.err;
    // The option takes no value, so the single path is the battle and the picture is missing.
    EXPECT_EQ(cli({"picture", "import", "--nearest", battle}).code, 2);
}

TEST(BattleCli, CheckReportsProblems)
{
    testutil::ScratchDir dir;
    // Each change from here on plants one fault, and a single check run has to report all four, so
    // checking must go on after the first one.
    auto groups = battlefix::battleGroups("T", {"../../etc/x"});
    groups[2][2] = "1 2 three";
    battlefix::Resource text{"TEXT", "bad", battlefix::textData(groups)};
    text.headerLength = 3;
    Bytes pic = battlefix::runPicture(1);
    // Cuts the picture data off after 40 bytes.
    pic.resize(40);
    testutil::writeBytes(dir / "bad.lfd", battlefix::lfdFile({text, {"DELT", "batlbmp", pic}}));
    const CliRun r = cli({"check", (dir / "bad.lfd").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(contains(r.out, "differs from its directory entry")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"../../etc/x\" is not a plain file name")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"1 2 three\" is not four numbers")) << r.out;
    EXPECT_TRUE(contains(r.out, "picture is malformed")) << r.out;

    // The resource is called "battle1" but the file "other.lfd", so the lookup by file name finds
    // nothing. Exit code 2 marks a battle that cannot be read, 1 a readable one with problems.
    testutil::writeBytes(dir / "other.lfd", battlefix::battleFile("battle1", "T", {}));
    const CliRun named = cli({"check", (dir / "other.lfd").string()});
    EXPECT_EQ(named.code, 2);   // a battle that cannot be read fails the check, as a mission does
    EXPECT_TRUE(contains(named.err, "other.lfd: The battle cannot be read: there is no TEXT resource named \"other\""))
        << named.err;
}

TEST(BattleCli, BattlesManagesTheGameSlots)
{
    testutil::ScratchDir root;
    const fs::path res = root / "resource", msn = root / "mission", src = root / "download", out = root / "out";
    for (const auto& d : {res, msn, src, out})
        fs::create_directories(d);
    const std::vector<std::string> dirs = {"--resource", res.string(), "--mission", msn.string()};
    // Takes its arguments by value so that it can wrap them: {"list"} becomes battles list
    // --resource ... --mission ....
    auto battles = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "battles");
        args.insert(args.end(), dirs.begin(), dirs.end());
        return cli(args);
    };

    CliRun r = battles({"list"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "Battle 1 - Empty\n"));
    EXPECT_TRUE(contains(r.out, "Battle 20 - Empty\n"));

    // The case of the mission files differs on purpose from the battle's "t1" and "t2", and the
    // single byte in each file tells later which copy ended up where.
    testutil::writeBytes(src / "TOUR.LFD", battlefix::battleFile("TOUR", "My Tour", {"t1", "t2"}));
    testutil::writeBytes(src / "T1.TIE", Bytes{1});
    testutil::writeBytes(src / "t2.tie", Bytes{2});
    testutil::writeBytes(msn / "T2.TIE", Bytes{9});
    r = battles({"import", "2", (src / "TOUR.LFD").string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "already exists"));
    // The source was T1.TIE. Where the file system tells case apart, this passes only if the
    // installed file takes the battle's spelling plus ".tie".
    EXPECT_EQ(testutil::readBytes(msn / "t1.tie"), Bytes{1});
    EXPECT_EQ(testutil::readBytes(msn / "T2.TIE"), Bytes{9});   // kept without --overwrite
    EXPECT_TRUE(contains(battles({"list"}).out, "Battle 2 - My Tour\n"));
    // Slot 2 is taken now, so a second import without --overwrite is refused.
    EXPECT_EQ(battles({"import", "2", (src / "TOUR.LFD").string()}).code, 2);

    r = battles({"import", "3", (src / "TOUR.LFD").string(), "--overwrite"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The old file is replaced under its existing name T2.TIE, with no second t2.tie needed beside
    // it.
    EXPECT_EQ(testutil::readBytes(msn / "T2.TIE"), Bytes{2});

    const std::string target = (out / "EXPORT.LFD").string();
    EXPECT_EQ(battles({"export", "2", target}).code, 0);
    // The missions are written next to the exported battle.
    EXPECT_EQ(testutil::readBytes(out / "t1.tie"), Bytes{1});
    EXPECT_EQ(testutil::readBytes(out / "t2.tie"), Bytes{2});
    EXPECT_EQ(battles({"export", "2", target}).code, 2);   // the target exists
    EXPECT_EQ(battles({"export", "2", target, "--overwrite"}).code, 0);
    // Slot 5 is empty, and --overwrite does not help when there is nothing to export.
    EXPECT_EQ(battles({"export", "5", target, "--overwrite"}).code, 2);

    // Slot 3 holds the same battle: deleting slot 2 keeps the missions and says so.
    r = battles({"delete", "2"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "t1.tie (Battle 3)")) << r.err;
    EXPECT_FALSE(fs::exists(res / "battle2.lfd"));
    EXPECT_TRUE(fs::exists(msn / "t1.tie"));
    // No other slot uses the missions any more, so they go too, even T2.TIE, whose case differs
    // from the battle's "t2".
    EXPECT_EQ(battles({"delete", "3"}).code, 0);
    EXPECT_FALSE(fs::exists(res / "battle3.lfd"));
    EXPECT_FALSE(fs::exists(msn / "t1.tie"));
    EXPECT_FALSE(fs::exists(msn / "T2.TIE"));
    testutil::writeBytes(res / "battle3.lfd", battlefix::battleFile("battle3", "Again", {"t1"}));
    // The battle file is removed although the command fails, so exit code 2 from a delete does not
    // mean that nothing changed.
    EXPECT_EQ(battles({"delete", "3"}).code, 2);   // its mission is gone already
    EXPECT_FALSE(fs::exists(res / "battle3.lfd"));

    testutil::writeBytes(src / "EVIL.LFD", battlefix::battleFile("evil", "Evil", {"../../etc/x"}));
    r = battles({"import", "4", (src / "EVIL.LFD").string()});
    // The mission name would lead out of the folder. It is refused before the battle is written,
    // so slot 4 stays empty.
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(contains(r.err, "../../etc/x"));
    EXPECT_FALSE(fs::exists(res / "battle4.lfd"));
    EXPECT_EQ(battles({"delete", "21"}).code, 2);
    EXPECT_EQ(cli({"battles", "list"}).code, 2);   // the directories are required
}

TEST(BattleCli, BattlesInstallsFromArchivesAndInspectsThem)
{
    using archivefix::Entry;
    using archivefix::file;
    testutil::ScratchDir root;
    const fs::path res = root / "resource", msn = root / "mission";
    fs::create_directories(res);
    fs::create_directories(msn);
    auto battles = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "battles");
        // The literals are wrapped in std::string because all items of a braced list in a
        // range-for must have one type.
        for (const std::string& a : {std::string("--resource"), res.string(), std::string("--mission"), msn.string()})
            args.push_back(a);
        return cli(args);
    };
    const fs::path pack = root / "pack.zip", broken = root / "broken.tar";
    // Both battles share m1, and the missions lie in other folders or differ in case, so matching
    // must ignore both.
    archivefix::writeArchive(pack, "zip",
                             {file("Pack/ONE.LFD", battlefix::battleFile("one", "First", {"m1"})),
                              file("Pack/two.lfd", battlefix::battleFile("two", "Second", {"m1", "M2"})),
                              file("Pack/Missions/M1.TIE", "1"), file("m2.tie", "2"), file("ACE.TFR", "p")});
    // The mission t2 exists only as a symbolic link, which has to count as missing.
    archivefix::writeArchive(broken, "gnutar",
                             {file("TOUR.LFD", battlefix::battleFile("tour", "Tour", {"t1", "t2"})), file("t1.TIE", "1"),
                              {"t2.tie", {}, Entry::Kind::Symlink, "../secret.tie"}});

    // Called through cli() because inspecting needs no game directories.
    CliRun r = cli({"battles", "inspect", pack.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "battle Pack/ONE.LFD - First\n"
                     "  mission m1: Pack/Missions/M1.TIE\n"
                     "battle Pack/two.lfd - Second\n"
                     "  mission m1: Pack/Missions/M1.TIE\n"
                     "  mission M2: m2.tie\n"
                     "mission file Pack/Missions/M1.TIE\n"
                     "mission file m2.tie\n"
                     "pilot file ACE.TFR\n");
    r = cli({"battles", "inspect", broken.string()});
    // An archive that can be read but has a missing mission and a refused entry gives 1; one that
    // cannot be opened gives 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "battle TOUR.LFD - Tour\n"
                     "  mission t1: t1.TIE\n"
                     "  mission t2: missing\n"
                     "mission file t1.TIE\n"
                     "refused t2.tie: it is a link\n");
    EXPECT_EQ(cli({"battles", "inspect", (root / "none.zip").string()}).code, 2);

    // Two battles: --battle names one.
    r = battles({"import", "3", pack.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(contains(r.err, "several battles: Pack/ONE.LFD, Pack/two.lfd")) << r.err;
    EXPECT_TRUE(fs::is_empty(res));
    EXPECT_EQ(battles({"import", "3", pack.string(), "--battle", "three"}).code, 2);
    // --battle accepts the bare name or, further down, the path inside the archive, in both cases
    // without regard to case.
    r = battles({"import", "3", pack.string(), "--battle", "TWO"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(battles({"list"}).out, "Battle 3 - Second\n"));
    EXPECT_EQ(testutil::readBytes(msn / "m1.tie"), Bytes{'1'});
    EXPECT_EQ(testutil::readBytes(msn / "M2.tie"), Bytes{'2'});

    // An existing mission is kept without --overwrite, replaced with it.
    testutil::writeBytes(msn / "m1.tie", Bytes{'9'});
    r = battles({"import", "4", pack.string(), "--battle", "pack/one.lfd"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "already exists"));
    EXPECT_EQ(testutil::readBytes(msn / "m1.tie"), Bytes{'9'});
    // Frees slot 4 for the next import. Battle 3 still names m1, so that mission is not deleted
    // with it.
    EXPECT_EQ(battles({"delete", "4"}).code, 0);
    EXPECT_EQ(battles({"import", "4", pack.string(), "--battle", "one", "--overwrite"}).code, 0);
    EXPECT_EQ(testutil::readBytes(msn / "m1.tie"), Bytes{'1'});

    r = battles({"import", "5", broken.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(contains(r.err, "no mission file for t2 of TOUR.LFD")) << r.err;
    EXPECT_FALSE(fs::exists(res / "battle5.lfd"));
    // The archive does hold t1, but one missing mission stops the whole import before anything is
    // installed.
    EXPECT_FALSE(fs::exists(msn / "t1.tie"));
}

// Titles, names and file names read from files reach the terminal with their control characters
// (and bytes that are not UTF-8) shown as escapes; UTF-8 text is kept.
TEST(BattleCli, FileTextNeverReachesTheTerminalRaw)
{
    testutil::ScratchDir root;
    const fs::path res = root / "resource", msn = root / "mission";
    fs::create_directories(res);
    fs::create_directories(msn);
    // The title mixes the cases: ESC and BEL are control characters, \xc3\xa9 is a valid é, the
    // lone \x9b is not UTF-8, and \xc2\x9b is valid UTF-8 for the control character U+009B.
    testutil::writeBytes(res / "battle1.lfd",
                         battlefix::battleFile("battle1", "\x1b]0;owned\x07T\xc3\xa9r\x9b\xc2\x9b", {}));
    testutil::writeBytes(root / "evil.lfd", battlefix::battleFile("evil", "Evil", {"a\x1b[2J"}));
    const CliRun list = cli({"battles", "list", "--resource", res.string(), "--mission", msn.string()});
    EXPECT_EQ(list.code, 0) << list.err;
    // A doubled backslash stands for the printed escape, four plain characters such as \x1b, while
    // the é must come through as its two raw bytes.
    EXPECT_TRUE(contains(list.out, "Battle 1 - \\x1b]0;owned\\x07T\xc3\xa9r\\x9b\\xc2\\x9b\n")) << list.out;
    const CliRun import =
        cli({"battles", "import", "2", (root / "evil.lfd").string(), "--resource", res.string(), "--mission", msn.string()});
    EXPECT_EQ(import.code, 2);
    EXPECT_TRUE(contains(import.err, "\"a\\x1b[2J\"")) << import.err;
    const CliRun check = cli({"check", (root / "evil.lfd").string()});
    EXPECT_EQ(check.code, 1);
    EXPECT_TRUE(contains(check.out, "\"a\\x1b[2J\"")) << check.out;
    // Looks for any one of the three raw bytes in both streams. The kept é is made of other bytes,
    // so it cannot trip this.
    for (const CliRun* r : {&list, &import, &check})
        EXPECT_EQ((r->out + r->err).find_first_of("\x1b\x07\x9b"), std::string::npos);
}

} // namespace

// A mission that the battle names but its folder lacks is named in the failure.
TEST(BattleCli, ImportWithAMissingMissionNamesIt)
{
    testutil::ScratchDir root;
    const fs::path res = root / "resource", msn = root / "mission", src = root / "download";
    for (const auto& d : {res, msn, src})
        fs::create_directories(d);
    // The mission t1 is there and only "gone" is not, so the message must single out the right
    // one. Its full path shows that missions are looked for beside the battle.
    testutil::writeBytes(src / "TOUR.LFD", battlefix::battleFile("TOUR", "My Tour", {"t1", "gone"}));
    testutil::writeBytes(src / "T1.TIE", Bytes{1});
    const CliRun r = cli({"battles", "import", "2", (src / "TOUR.LFD").string(), "--resource", res.string(),
                          "--mission", msn.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(contains(r.err, (src / "gone.tie").string() + ": File not found")) << r.err;
    EXPECT_FALSE(fs::exists(res / "battle2.lfd"));
}
