// SPDX-License-Identifier: MIT
#include "battle/battle_document.h"
#include "battle/delt_picture.h"
#include "battle/palette_mapping.h"
#include "support/testutil.h"

#include <QImage>
#include <gtest/gtest.h>
#include <set>

using namespace vornak;

namespace {

// A red-to-blue gradient from top to bottom: almost none of it lies near a palette entry.
QImage gradient()
{
    QImage img(91, 75, QImage::Format_RGB32);
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 91; ++x)
            img.setPixel(x, y, qRgb(255 - y * 255 / 74, 0, y * 255 / 74));
    return img;
}

QImage flat(QRgb c, int w = 91, int h = 75)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

TEST(PaletteMapping, UnmatchedShareCountsPixelsWithoutANearEntry)
{
    QImage half = flat(battlePaletteColor(100));
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 91; x += 2)
            half.setPixel(x, y, qRgb(0, 255, 0));   // pure green has no near entry
    const std::pair<QImage, double> cases[] = {
        {flat(battlePaletteColor(200)), 0.0},
        {flat(qRgb(0, 255, 0)), 1.0},
        {half, 46.0 / 91},
        {flat(qRgb(0, 255, 0), 200, 200), 1.0},   // only the stored 91 x 75 count
        {QImage(), 0.0},
    };
    for (const auto& [picture, share] : cases)
        EXPECT_DOUBLE_EQ(unmatchedPixelShare(picture), share) << picture.width();
    EXPECT_GT(unmatchedPixelShare(gradient()), 0.5);
}

TEST(PaletteMapping, NearestMappingKeepsPaletteColoursAndDithersTheRest)
{
    // A picture drawn in palette colours maps to exactly those colours (entries that share a
    // colour give the highest of them): there is no error to carry.
    QImage drawn(91, 75, QImage::Format_RGB32);
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 91; ++x)
            drawn.setPixel(x, y, battlePaletteColor(32 + (x + y) % 150));
    const auto same = mapToNearestPalette(drawn);
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 91; ++x)
            ASSERT_EQ(battlePaletteColor(same[std::size_t(y * 91 + x)]), battlePaletteColor(32 + (x + y) % 150))
                << x << "," << y;

    // A flat colour between entries becomes a mix of entries whose mean is that colour.
    const QRgb a = battlePaletteColor(175), b = battlePaletteColor(241);
    const QRgb between = qRgb((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2);
    const auto mixed = mapToNearestPalette(flat(between));
    std::set<int> used(mixed.begin(), mixed.end());
    EXPECT_GT(used.size(), 1u);
    double sum[3] = {0, 0, 0};
    for (std::uint8_t i : mixed) {
        sum[0] += qRed(battlePaletteColor(i));
        sum[1] += qGreen(battlePaletteColor(i));
        sum[2] += qBlue(battlePaletteColor(i));
    }
    EXPECT_NEAR(sum[0] / mixed.size(), qRed(between), 4);
    EXPECT_NEAR(sum[1] / mixed.size(), qGreen(between), 4);
    EXPECT_NEAR(sum[2] / mixed.size(), qBlue(between), 4);

    // Black takes a palette colour, never one of the all-black entries; missing pixels are white.
    const auto small = mapToNearestPalette(flat(qRgb(0, 0, 0), 10, 5));
    EXPECT_TRUE(small[0] > 31 && (small[0] < 189 || small[0] > 191)) << int(small[0]);
    EXPECT_LT(qRed(battlePaletteColor(small[0])) + qGreen(battlePaletteColor(small[0])), 20);
    EXPECT_EQ(small[10], 255);
    EXPECT_EQ(small[5 * 91], 255);
    // The gradient keeps its colours: its top row is red and its bottom row blue.
    const auto g = mapToNearestPalette(gradient());
    EXPECT_GT(qRed(battlePaletteColor(g[45])), 200);
    EXPECT_GT(qBlue(battlePaletteColor(g[74 * 91 + 45])), 200);
}

TEST(PaletteMapping, LoadAsksOnlyForPicturesOutsideThePalette)
{
    testutil::ScratchDir dir;
    ASSERT_TRUE(gradient().save(QString::fromStdString((dir / "g.bmp").string()), "BMP"));
    QImage drawn = flat(battlePaletteColor(120));
    ASSERT_TRUE(drawn.save(QString::fromStdString((dir / "d.bmp").string()), "BMP"));

    struct Case {
        const char* file;
        bool answer;
        int asked;
        std::vector<std::uint8_t> stored;
    } cases[] = {
        {"d.bmp", true, 0, encodePictureData(drawn)},
        {"g.bmp", false, 1, encodePictureData(gradient())},
        {"g.bmp", true, 1, encodePictureIndices(mapToNearestPalette(gradient()))},
    };
    for (const Case& c : cases) {
        BattleDocument doc;
        doc.newBattle("battle1");
        int asked = 0;
        ASSERT_EQ(doc.loadPicture(dir / c.file, [&] { return ++asked, c.answer; }).error, "");
        EXPECT_EQ(asked, c.asked) << c.file;
        EXPECT_EQ(doc.battle().PictureData, c.stored) << c.file << " " << c.answer;
        QImage shown = blankPicture();
        decodePicture(doc.battle(), shown);
        EXPECT_EQ(doc.picture().pixel(45, 74), shown.pixel(45, 74));
    }
    EXPECT_NE(encodePictureData(gradient()), encodePictureIndices(mapToNearestPalette(gradient())));
}

} // namespace
