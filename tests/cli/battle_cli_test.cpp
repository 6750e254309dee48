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

struct CliRun {
    int code = -1;
    std::string out, err;
};

CliRun cli(const std::vector<std::string>& args)
{
    QStringList list;
    for (const auto& a : args)
        list << QString::fromStdString(a);
    QProcess p;
    p.start(QString::fromUtf8(VORNAK_CLI_PATH), list);
    CliRun r;
    if (!p.waitForFinished(30000))
        return r;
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
    EXPECT_EQ(testutil::readBytes(battle).size(), 64u + 38 + 16 + 7285);

    const CliRun dump = cli({"dump", battle});
    ASSERT_EQ(dump.code, 0) << dump.err;
    EXPECT_TRUE(contains(dump.out, "\"type\": \"RMAP\"")) << dump.out;
    EXPECT_TRUE(contains(dump.out, "\"name\": \"battle1\""));
    EXPECT_TRUE(contains(dump.out, "\"length\": 38"));
    EXPECT_TRUE(contains(dump.out, "\"60 60 80 75\""));
    EXPECT_TRUE(contains(dump.out, "\"pictureSize\": 7285"));

    const CliRun check = cli({"check", battle});
    EXPECT_EQ(check.code, 0) << check.out;
    EXPECT_EQ(check.out, "");

    // Export the picture, paint on it, import it back.
    const std::string bmp = (dir / "pic.bmp").string();
    ASSERT_EQ(cli({"picture", "export", battle, bmp}).code, 0);
    QImage picture(QString::fromStdString(bmp));
    ASSERT_EQ(picture.size(), QSize(91, 75));
    EXPECT_EQ(picture.colorTable(), GalaxyColors());
    picture.setPixel(3, 4, 254);
    ASSERT_TRUE(picture.save(QString::fromStdString(bmp), "BMP"));
    const CliRun import = cli({"picture", "import", battle, bmp});
    ASSERT_EQ(import.code, 0) << import.err;
    TBattle b;
    ASSERT_TRUE(ReadBattleFile(battle, b).ok());
    ASSERT_EQ(b.PictureSize(), 7285);
    EXPECT_EQ(b.PictureData[8 + 4 * 97 + 6 + 3], 254);
    EXPECT_EQ(b.PictureData[8 + 4 * 97 + 6 + 4], 255);
    EXPECT_EQ(cli({"picture", "import", battle, (dir / "none.bmp").string()}).code, 2);

    // Resave under another name keeps texts and picture; the TEXT resource takes the new name.
    const std::string copy = (dir / "copy.lfd").string();
    ASSERT_EQ(cli({"resave", battle, copy}).code, 0);
    TBattle c;
    ASSERT_TRUE(ReadBattleFile(copy, c).ok());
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
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 91; ++x)
            green.setPixel(x, y, qRgb(0, 150 + x, y));
    const std::string bmp = (dir / "green.bmp").string();
    ASSERT_TRUE(green.save(QString::fromStdString(bmp), "BMP"));

    const CliRun plain = cli({"picture", "import", battle, bmp});
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_TRUE(contains(plain.err, "--nearest")) << plain.err;
    TBattle b;
    ASSERT_TRUE(ReadBattleFile(battle, b).ok());
    EXPECT_EQ(b.PictureData, EncodePictureData(green));

    const CliRun nearest = cli({"picture", "import", "--nearest", battle, bmp});
    ASSERT_EQ(nearest.code, 0) << nearest.err;
    EXPECT_EQ(nearest.err, "");
    ASSERT_TRUE(ReadBattleFile(battle, b).ok());
    EXPECT_EQ(b.PictureData, EncodePictureIndices(MapToNearestPalette(green)));

    const std::string big = (dir / "big.png").string();
    ASSERT_TRUE(QImage(4097, 1, QImage::Format_RGB32).save(QString::fromStdString(big), "PNG"));
    const CliRun refused = cli({"picture", "import", battle, big});
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(contains(refused.err, "at most 4096 x 4096")) << refused.err;
    EXPECT_EQ(cli({"picture", "import", "--nearest", battle}).code, 2);
}

TEST(BattleCli, CheckReportsProblems)
{
    testutil::ScratchDir dir;
    auto groups = battlefix::battleGroups("T", {"../../etc/x"});
    groups[2][2] = "1 2 three";
    battlefix::Resource text{"TEXT", "bad", battlefix::textData(groups)};
    text.headerLength = 3;
    Bytes pic = battlefix::runPicture(1);
    pic.resize(40);
    testutil::writeBytes(dir / "bad.lfd", battlefix::lfdFile({text, {"DELT", "batlbmp", pic}}));
    const CliRun r = cli({"check", (dir / "bad.lfd").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(contains(r.out, "differs from its directory entry")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"../../etc/x\" is not a plain file name")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"1 2 three\" is not four numbers")) << r.out;
    EXPECT_TRUE(contains(r.out, "picture is malformed")) << r.out;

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
    auto battles = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "battles");
        args.insert(args.end(), dirs.begin(), dirs.end());
        return cli(args);
    };

    CliRun r = battles({"list"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "Battle 1 - Empty\n"));
    EXPECT_TRUE(contains(r.out, "Battle 20 - Empty\n"));

    testutil::writeBytes(src / "TOUR.LFD", battlefix::battleFile("TOUR", "My Tour", {"t1", "t2"}));
    testutil::writeBytes(src / "T1.TIE", Bytes{1});
    testutil::writeBytes(src / "t2.tie", Bytes{2});
    testutil::writeBytes(msn / "T2.TIE", Bytes{9});
    r = battles({"import", "2", (src / "TOUR.LFD").string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "already exists"));
    EXPECT_EQ(testutil::readBytes(msn / "t1.tie"), Bytes{1});
    EXPECT_EQ(testutil::readBytes(msn / "T2.TIE"), Bytes{9});   // kept without --overwrite
    EXPECT_TRUE(contains(battles({"list"}).out, "Battle 2 - My Tour\n"));
    EXPECT_EQ(battles({"import", "2", (src / "TOUR.LFD").string()}).code, 2);

    r = battles({"import", "3", (src / "TOUR.LFD").string(), "--overwrite"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(testutil::readBytes(msn / "T2.TIE"), Bytes{2});

    const std::string target = (out / "EXPORT.LFD").string();
    EXPECT_EQ(battles({"export", "2", target}).code, 0);
    EXPECT_EQ(testutil::readBytes(out / "t1.tie"), Bytes{1});
    EXPECT_EQ(testutil::readBytes(out / "t2.tie"), Bytes{2});
    EXPECT_EQ(battles({"export", "2", target}).code, 2);   // the target exists
    EXPECT_EQ(battles({"export", "2", target, "--overwrite"}).code, 0);
    EXPECT_EQ(battles({"export", "5", target, "--overwrite"}).code, 2);

    EXPECT_EQ(battles({"delete", "2"}).code, 0);
    EXPECT_FALSE(fs::exists(res / "battle2.lfd"));
    EXPECT_FALSE(fs::exists(msn / "t1.tie"));
    EXPECT_FALSE(fs::exists(msn / "T2.TIE"));
    EXPECT_EQ(battles({"delete", "3"}).code, 2);   // its missions are gone already
    EXPECT_FALSE(fs::exists(res / "battle3.lfd"));

    testutil::writeBytes(src / "EVIL.LFD", battlefix::battleFile("evil", "Evil", {"../../etc/x"}));
    r = battles({"import", "4", (src / "EVIL.LFD").string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(contains(r.err, "../../etc/x"));
    EXPECT_FALSE(fs::exists(res / "battle4.lfd"));
    EXPECT_EQ(battles({"delete", "21"}).code, 2);
    EXPECT_EQ(cli({"battles", "list"}).code, 2);   // the directories are required
}

} // namespace
