// SPDX-License-Identifier: MIT
// Pictures written by the name's extension through the safe writer.
#include "base/picture_file.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace vornak;
namespace fs = std::filesystem;

namespace {

// The factors keep the colours within a byte, at most 39 * 6 = 234 red and 29 * 8 = 232 green. No
// two pixels are alike, so a flipped or shifted picture would not compare equal.
QImage testPicture()
{
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, 90));
    return image;
}

// The format Qt finds in the file's bytes, whatever its name says.
QByteArray formatOf(const fs::path& file)
{
    const auto bytes = testutil::readBytes(file);
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    // The buffer refers to the array without copying it, so the array must outlive it. It carries
    // no file name, which leaves Qt only the bytes to judge by.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

} // namespace

TEST(PictureFile, TheExtensionChoosesTheFormat)
{
    testutil::ScratchDir dir;
    const std::pair<const char*, QByteArray> cases[] = {
        {"a.png", "png"}, {"a.bmp", "bmp"}, {"a.jpg", "jpeg"}, {"a.jpeg", "jpeg"}, {"B.PNG", "png"}, {"c.Bmp", "bmp"}};
    for (const auto& [name, format] : cases) {
        ASSERT_TRUE(writePictureFile(dir / name, testPicture()).ok()) << name;
        EXPECT_EQ(formatOf(dir / name), format) << name;
    }
    // Lossless formats keep every pixel.
    EXPECT_EQ(QImage(QString::fromStdString((dir / "a.png").string())).convertToFormat(QImage::Format_RGB32), testPicture());
    // Image comparison also looks at the pixel format, and a reader may choose another one, hence
    // the conversion first. The JPEG files are left out because their compression loses detail.
    EXPECT_EQ(QImage(QString::fromStdString((dir / "a.bmp").string())).convertToFormat(QImage::Format_RGB32), testPicture());
}

TEST(PictureFile, OtherNamesAreRefusedBeforeAnythingIsWritten)
{
    testutil::ScratchDir dir;
    // Only the last extension counts, so "a.png.txt" is refused. So is ".png", which has nothing
    // before its extension.
    for (const char* name : {"a.gif", "a", "a.png.txt", "a.tie", ".png"}) {
        const Result r = writePictureFile(dir / name, testPicture());
        EXPECT_EQ(r.error, kUnknownPictureType) << name;
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    }
    // The whole folder is checked, so a temporary file left by a refusal would fail here too.
    EXPECT_TRUE(fs::is_empty(dir.path()));
    // A good name is not enough: an image without pixels fails as well and leaves no file.
    EXPECT_FALSE(writePictureFile(dir / "empty.png", QImage()).ok());
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
}

#ifndef _WIN32
// On a full disk the write fails with the safe writer's text and the old picture stays.
TEST(PictureFile, AFullDiskFailsTheWriteAndKeepsTheOldFile)
{
    testutil::ScratchDir dir;
    // Twenty bytes, well under the limit of 100 set below, and written before that limit applies.
    const std::vector<std::uint8_t> old(20, 'o');
    testutil::writeBytes(dir / "keep.png", old);
    Result r;
    {
        // The limit lasts only for this block, so the checks after it run without it; the result
        // is declared outside to survive the block.
        testutil::FileSizeLimit limit(100);
        r = writePictureFile(dir / "keep.png", testPicture());
    }
    EXPECT_EQ(r.error, "Disk full");
    EXPECT_EQ(testutil::readBytes(dir / "keep.png"), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}
#endif
