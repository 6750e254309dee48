// SPDX-License-Identifier: MIT
#include "battle/battle_document.h"
#include "battle/battle_fixtures.h"
#include "battle/delt_picture.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <set>

using namespace vornak;
using battlefix::Bytes;

namespace {

QImage white(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The picture's palette index at (x, y).
int indexAt(const QImage& img, int x, int y) { return img.pixelIndex(x, y); }

TEST(DeltPicture, BlankPictureEncodesTo7285Bytes)
{
    const Bytes d = encodePictureData(white(91, 75));
    ASSERT_EQ(d.size(), 7285u);
    EXPECT_EQ(Bytes(d.begin(), d.begin() + 8), (Bytes{0, 0, 0, 0, 0x5A, 0, 0x4A, 0}));
    for (int y = 0; y < 75; ++y) {
        const std::size_t at = 8 + std::size_t(y) * 97;
        EXPECT_EQ(Bytes(d.begin() + at, d.begin() + at + 6), (Bytes{0xB6, 0, 0, 0, std::uint8_t(y), 0})) << y;
        for (int x = 0; x < 91; ++x)
            ASSERT_EQ(d[at + 6 + x], 0xFF) << x << "," << y;
    }
    EXPECT_EQ(d[7283], 0);
    EXPECT_EQ(d[7284], 0);
    // No picture at all, or a smaller one, gives white where pixels are missing.
    EXPECT_EQ(encodePictureData(QImage()), d);
    QImage small(10, 5, QImage::Format_RGB32);
    small.fill(QColor(0, 0, 0));
    const Bytes s = encodePictureData(small);
    EXPECT_EQ(s[8 + 6 + 9], 220);    // (9, 0) is black
    EXPECT_EQ(s[8 + 6 + 10], 255);   // (10, 0) is missing
    EXPECT_EQ(s[8 + 5 * 97 + 6], 255);
}

// Every pixel is stored as quantizeColor of its colour, whatever the picture's format (an indexed
// picture's indices beyond its colour table read as black).
TEST(DeltPicture, EncodingQuantizesEveryPixelOfAnyFormat)
{
    QImage rgb(91, 75, QImage::Format_RGB32);
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 91; ++x)
            rgb.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) & 0xFF));
    QImage argb = rgb.convertToFormat(QImage::Format_ARGB32);
    argb.setPixel(3, 3, qRgba(200, 10, 10, 0));
    QImage indexed(60, 80, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0xFF, 0, 4), qRgb(40, 80, 120), qRgb(1, 2, 3)});
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x)
            indexed.setPixel(x, y, uint((x + y) % 5));   // 3 and 4 lie beyond the table
    for (const QImage& picture : {rgb, argb, indexed}) {
        const Bytes d = encodePictureData(picture);
        ASSERT_EQ(d.size(), 7285u);
        for (int y = 0; y < 75; ++y)
            for (int x = 0; x < 91; ++x) {
                const bool inside = x < picture.width() && y < picture.height();
                const QRgb c = !inside ? qRgb(255, 255, 255)
                    : picture.format() == QImage::Format_Indexed8 && picture.pixelIndex(x, y) >= 3
                    ? qRgb(0, 0, 0)
                    : picture.pixel(x, y);
                ASSERT_EQ(d[8 + std::size_t(y) * 97 + 6 + std::size_t(x)], quantizeColor(c))
                    << picture.format() << " " << x << "," << y;
            }
    }
}

TEST(DeltPicture, CompressedRowDrawsRunsAndLiterals)
{
    // Row 0 is the compressed example (stored row number 5), row 1 raw; Bottom 1.
    Bytes d = {0, 0, 0, 0, 90, 0, 1, 0};
    const Bytes row0 = {0x07, 0x00, 0x00, 0x00, 0x05, 0x00, 0x03, 0x0B, 0x04, 0x01, 0x02};
    d.insert(d.end(), row0.begin(), row0.end());
    const Bytes row1 = {0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x21, 0x22};
    d.insert(d.end(), row1.begin(), row1.end());
    d.push_back(0);
    d.push_back(0);
    QImage img = blankPicture();
    const DeltDecodeResult r = decodePicture(d, img);
    EXPECT_TRUE(r.complete) << r.problem;
    EXPECT_TRUE(r.terminated);
    EXPECT_EQ(r.rowsDecoded, 2);
    EXPECT_EQ(img.format(), QImage::Format_Indexed8);
    EXPECT_EQ(img.colorTable(), galaxyColors());
    EXPECT_EQ(indexAt(img, 0, 0), 11);
    EXPECT_EQ(indexAt(img, 1, 0), 1);
    EXPECT_EQ(indexAt(img, 2, 0), 2);
    EXPECT_EQ(indexAt(img, 3, 0), 255);
    EXPECT_EQ(indexAt(img, 0, 1), 0x21);
    EXPECT_EQ(indexAt(img, 1, 1), 0x22);
    EXPECT_EQ(indexAt(img, 0, 5), 255);   // the stored row number does not move the row
}

TEST(DeltPicture, MalformedDataDecodesWhatItCanAndLeavesTheRestWhite)
{
    struct Case {
        const char* what;
        Bytes data;
        int rows;
        std::vector<std::pair<int, int>> drawn;   // (x, index) on row 0
    };
    const Case cases[] = {
        {"shorter than the header", {0, 0, 0, 0, 90}, 0, {}},
        {"rows missing", {0, 0, 0, 0, 90, 0, 74, 0, 0x04, 0, 0, 0, 0, 0, 9, 8}, 1, {{0, 9}, {1, 8}}},
        {"raw row ends early", {0, 0, 0, 0, 90, 0, 0, 0, 0x08, 0, 0, 0, 0, 0, 5, 6}, 0, {{0, 5}, {1, 6}}},
        {"run covering no pixels", {0, 0, 0, 0, 90, 0, 0, 0, 0x0B, 0, 0, 0, 0, 0, 0x03, 4, 0x01, 7, 0x03, 5}, 0, {{0, 4}}},
        {"literal covering no pixels", {0, 0, 0, 0, 90, 0, 0, 0, 0x0B, 0, 0, 0, 0, 0, 0x00, 0x03, 5}, 0, {}},
        {"run without its index", {0, 0, 0, 0, 90, 0, 0, 0, 0x0B, 0, 0, 0, 0, 0, 0x05}, 0, {}},
        {"literal ends early", {0, 0, 0, 0, 90, 0, 0, 0, 0x0B, 0, 0, 0, 0, 0, 0x08, 1, 2}, 0, {{0, 1}, {1, 2}}},
    };
    for (const auto& c : cases) {
        QImage img = blankPicture();
        img.fill(3);   // whatever was there before
        const DeltDecodeResult r = decodePicture(c.data, img);
        EXPECT_FALSE(r.complete) << c.what;
        EXPECT_FALSE(r.problem.empty()) << c.what;
        EXPECT_EQ(r.rowsDecoded, c.rows) << c.what;
        std::set<int> drawnX;
        for (const auto& [x, index] : c.drawn) {
            EXPECT_EQ(indexAt(img, x, 0), index) << c.what << " x=" << x;
            drawnX.insert(x);
        }
        for (int y = 0; y < 75; ++y)
            for (int x = 0; x < 91; ++x)
                if (!(y == 0 && drawnX.count(x)) && !(c.rows == 1 && y == 0)) {
                    ASSERT_EQ(indexAt(img, x, y), 255) << c.what << " at " << x << "," << y;
                }
    }
}

TEST(DeltPicture, HugeRowsAndBottomsStopAtTheData)
{
    // Bottom 32767 and a raw row claiming 32767 pixels: clipped drawing, bounded reading.
    Bytes d = {0, 0, 0, 0, 0xFF, 0x7F, 0xFF, 0x7F, 0xFE, 0xFF, 0, 0, 0, 0};
    d.resize(d.size() + 200, 9);
    QImage img = blankPicture();
    const DeltDecodeResult r = decodePicture(d, img);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(indexAt(img, 90, 0), 9);
    EXPECT_EQ(indexAt(img, 0, 1), 255);
    // Negative Bottom: no rows at all.
    const Bytes none = {0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0};
    img = blankPicture();
    EXPECT_TRUE(decodePicture(none, img).complete);
}

// Other tools write the header with the picture's place on the screen (here Left 114, Top 62,
// Right 204, Bottom 136) and each row record with its screen column and row: the picture is its
// Bottom - Top + 1 rows, each drawn from column 0, exactly as one stored at (0, 0).
TEST(DeltPicture, PicturePlacedAwayFromTheOriginDecodesAsAtTheOrigin)
{
    std::vector<std::uint8_t> indices(std::size_t(kPictureWidth) * kPictureHeight);
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = std::uint8_t(i * 7 % 251);
    const Bytes atOrigin = encodePictureIndices(indices);
    Bytes placed = atOrigin;
    const auto set16 = [&placed](std::size_t at, int v) {
        placed[at] = std::uint8_t(v);
        placed[at + 1] = std::uint8_t(v >> 8);
    };
    set16(0, 114);
    set16(2, 62);
    set16(4, 204);
    set16(6, 136);
    for (int y = 0; y < kPictureHeight; ++y) {
        set16(8 + std::size_t(y) * 97 + 2, 114);
        set16(8 + std::size_t(y) * 97 + 4, 62 + y);
    }
    QImage expected = blankPicture();
    ASSERT_TRUE(decodePicture(atOrigin, expected).complete);
    QImage shown = blankPicture();
    const DeltDecodeResult r = decodePicture(placed, shown);
    EXPECT_TRUE(r.complete) << r.problem;
    EXPECT_TRUE(r.terminated);
    EXPECT_EQ(r.rowsDecoded, kPictureHeight);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(r.header.Left, 114);
    EXPECT_EQ(r.header.Bottom, 136);

    // A header whose Top lies below its Bottom has no rows.
    set16(2, 137);
    shown = blankPicture();
    const DeltDecodeResult none = decodePicture(placed, shown);
    EXPECT_TRUE(none.complete);
    EXPECT_EQ(none.rowsDecoded, 0);
    EXPECT_EQ(shown, blankPicture());
}

TEST(DeltPicture, QuantizeRoundTripTurnsBlackInto220)
{
    EXPECT_EQ(quantizeColor(0, 0, 0), 220);
    EXPECT_EQ(quantizeColor(255, 255, 255), 255);
    EXPECT_EQ(quantizeColor(qRgb(0xFF, 0x00, 0x00)), 179);   // the last of the red ramp
    EXPECT_EQ(quantizeColor(qRgb(0x00, 0xFF, 0x00)), 255);   // nothing lies within 2 of pure green
    // Decoding index 0 and encoding again stores 220; 255 stays 255; 171..179 (the red ramp,
    // whose galaxy colours differ from the palette) come back as themselves.
    Bytes d = {0, 0, 0, 0, 90, 0, 0, 0, 0x16, 0, 0, 0, 0, 0, 0, 255, 171, 175, 179, 100, 32, 253, 0, 0};
    d[8] = std::uint8_t(8 << 1);
    QImage img = blankPicture();
    ASSERT_TRUE(decodePicture(d, img).complete);
    const Bytes again = encodePictureData(img);
    const Bytes row(again.begin() + 14, again.begin() + 22);
    EXPECT_EQ(row[0], 220);
    EXPECT_EQ(row[1], 255);
    EXPECT_EQ(row[2], 171);
    EXPECT_EQ(row[3], 175);
    EXPECT_EQ(row[4], 179);
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = battlePalette()[std::size_t(i)];
        ASSERT_EQ(battlePaletteColor(i), qRgb(e[0] * 4, e[1] * 4, e[2] * 4));
    }
}

// The rule itself, entry by entry from the top, against every 6-bit colour.
TEST(DeltPicture, QuantizeTakesTheHighestEntryWithinTwoOfEveryComponent)
{
    auto rule = [](int r, int g, int b) {
        for (int i = 255; i >= 0; --i) {
            const PaletteEntry& e = battlePalette()[std::size_t(i)];
            if (std::abs(r - e[0]) <= 2 && std::abs(g - e[1]) <= 2 && std::abs(b - e[2]) <= 2)
                return i;
        }
        return 255;
    };
    for (int r = 0; r < 64; ++r)
        for (int g = 0; g < 64; ++g)
            for (int b = 0; b < 64; ++b)
                ASSERT_EQ(quantizeColor(r * 4 + (r + b) % 4, g * 4 + 3, b * 4), rule(r, g, b)) << r << "," << g << "," << b;
}

TEST(DeltPicture, GalaxyColorsTakeThePaletteExceptTheirOwnEntries)
{
    const auto& g = galaxyColors();
    ASSERT_EQ(g.size(), 256);
    EXPECT_EQ(g[0], qRgb(0, 0, 0));
    EXPECT_EQ(g[32], qRgb(0x12 * 4, 0x12 * 4, 0x14 * 4));
    EXPECT_EQ(g[171], qRgb(0x39, 0, 0));
    EXPECT_EQ(g[187], battlePaletteColor(187));   // between the exceptions
    EXPECT_EQ(g[188], qRgb(0xDC, 0xFF, 0xD4));
    EXPECT_EQ(g[254], qRgb(0x39, 0x84, 0xA5));
    EXPECT_EQ(g[255], qRgb(255, 255, 255));
    int differing = 0;
    for (int i = 0; i < 256; ++i)
        differing += g[i] != battlePaletteColor(i);
    EXPECT_EQ(differing, 76);
}

TEST(DeltPicture, LoadingABitmapBringsItToThePalette)
{
    testutil::ScratchDir dir;
    // A 40 x 30 bitmap: smaller than the battle picture.
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(QColor(0, 0, 0));
    small.setPixel(5, 5, qRgb(0x39, 0x84, 0xA5));   // galaxy colour 254
    ASSERT_TRUE(small.save(QString::fromStdString((dir / "small.bmp").string()), "BMP"));

    BattleDocument doc;
    doc.newBattle("battle1");
    ASSERT_EQ(doc.loadPicture(dir / "small.bmp").error, "");
    ASSERT_EQ(doc.battle().PictureSize(), 7285);
    EXPECT_EQ(doc.picture().size(), QSize(40, 30));   // the loaded size is kept
    EXPECT_EQ(doc.battle().PictureData[8 + 6 + 0], 220);
    EXPECT_EQ(doc.battle().PictureData[8 + 5 * 97 + 6 + 5], 254);
    EXPECT_EQ(doc.battle().PictureData[8 + 6 + 40], 255);   // missing pixels
    EXPECT_EQ(doc.battle().PictureData[8 + 30 * 97 + 6], 255);
    EXPECT_EQ(indexAt(doc.picture(), 0, 0), 220);

    // Saving writes 256 colours with the galaxy colour table, pixel for pixel; loading the saved
    // file encodes the same colours as the picture held.
    ASSERT_EQ(doc.savePicture(dir / "out.bmp").error, "");
    QImage saved(QString::fromStdString((dir / "out.bmp").string()));
    EXPECT_EQ(saved.format(), QImage::Format_Indexed8);
    EXPECT_EQ(saved.colorTable(), galaxyColors());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(saved.pixelIndex(x, y), doc.picture().pixelIndex(x, y));
    const Bytes before = doc.battle().PictureData;
    ASSERT_EQ(doc.loadPicture(dir / "out.bmp").error, "");
    EXPECT_EQ(doc.battle().PictureData, encodePictureData(saved));
    // Black came back as 220, whose colour in turn lies within reach of 221.
    EXPECT_EQ(doc.battle().PictureData[8 + 6], 221);
    const Bytes loaded = doc.battle().PictureData;

    // A file that is not a picture, and a missing file, change nothing.
    testutil::writeBytes(dir / "junk.bmp", Bytes{'B', 'M', 1, 2, 3});
    EXPECT_EQ(doc.loadPicture(dir / "junk.bmp").error, "Bitmap image is not valid");
    EXPECT_EQ(doc.loadPicture(dir / "none.bmp").error, "File not found");
    EXPECT_EQ(doc.battle().PictureData, loaded);

    // Clear: an empty picture, every stored pixel 255, nothing to paint or save.
    doc.clearPicture();
    EXPECT_TRUE(doc.picture().isNull());
    EXPECT_EQ(doc.battle().PictureData, encodePictureData(white(91, 75)));
    EXPECT_FALSE(doc.savePicture(dir / "empty.bmp").ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.bmp"));
}

Bytes bitmapBytes(const QImage& image)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return Bytes(encoded.begin(), encoded.end());
}

// A bitmap whose rows are not all in the file is a failed read, never a picture of whatever the
// memory held; a picture too large to be a battle picture is refused before it is decoded.
TEST(DeltPicture, LoadingRefusesCutBitmapsAndHugePictures)
{
    testutil::ScratchDir dir;
    QImage rgb(91, 75, QImage::Format_RGB32);
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 91; ++x)
            rgb.setPixel(x, y, qRgb(x, y, 100));
    const Bytes full24 = bitmapBytes(rgb);
    const Bytes full8 = bitmapBytes(rgb.convertToFormat(QImage::Format_Indexed8));

    // A bitmap header of 5000 x 5000 pixels of 24 bits, with no pixels behind it.
    Bytes huge = {'B', 'M'};
    battlefix::put32(huge, 54);
    battlefix::put32(huge, 0);
    battlefix::put32(huge, 54);
    battlefix::put32(huge, 40);
    battlefix::put32(huge, 5000);
    battlefix::put32(huge, 5000);
    battlefix::put16(huge, 1);
    battlefix::put16(huge, 24);
    for (int i = 0; i < 6; ++i)
        battlefix::put32(huge, 0);

    const std::pair<Bytes, std::string> refused[] = {
        {Bytes(full24.begin(), full24.begin() + 100), "The bitmap ends before all its rows (75) are read."},
        {Bytes(full24.begin(), full24.end() - 1), "The bitmap ends before all its rows (75) are read."},
        {Bytes(full8.begin(), full8.begin() + 2000), "The bitmap ends before all its rows (75) are read."},
        {huge, "The picture is 5000 x 5000 pixels; at most 4096 x 4096 can be loaded (a battle picture is 91 x 75)."},
    };
    const QImage kept = blankPicture();
    for (const auto& [bytes, why] : refused) {
        testutil::writeBytes(dir / "in.bmp", bytes);
        QImage picture = kept;
        EXPECT_EQ(loadPictureFile(dir / "in.bmp", picture).error, why) << bytes.size();
        EXPECT_EQ(picture, kept);
    }
    for (const Bytes& whole : {full24, full8}) {
        testutil::writeBytes(dir / "in.bmp", whole);
        QImage picture;
        ASSERT_EQ(loadPictureFile(dir / "in.bmp", picture).error, "");
        EXPECT_EQ(picture.pixel(90, 74), whole.size() == full24.size() ? rgb.pixel(90, 74)
                                                                        : rgb.convertToFormat(QImage::Format_Indexed8).pixel(90, 74));
    }
}

TEST(DeltPicture, GalaxyBoxIsThePictureAtTwiceItsSizeWithTheRedSquare)
{
    QImage galaxy(186, 77, QImage::Format_RGB32);
    for (int y = 0; y < galaxy.height(); ++y)
        for (int x = 0; x < galaxy.width(); ++x)
            galaxy.setPixel(x, y, qRgb(x, y, 40));
    QImage box(kGalaxyBoxWidth, kGalaxyBoxHeight, QImage::Format_RGB32);
    box.fill(Qt::black);
    {
        QPainter p(&box);
        paintGalaxyBox(p, galaxy, GalaxySquareCorners{120, 120, 160, 150});
    }
    EXPECT_EQ(box.pixel(140, 120), qRgb(255, 0, 0));
    EXPECT_EQ(box.pixel(120, 135), qRgb(255, 0, 0));
    EXPECT_EQ(box.pixel(140, 135), galaxy.pixel(70, 67));   // inside the square: not filled
    EXPECT_EQ(box.pixel(2, 2), galaxy.pixel(1, 1));
    EXPECT_EQ(box.pixel(371, 153), galaxy.pixel(185, 76));
}

} // namespace
