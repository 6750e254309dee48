// SPDX-License-Identifier: MIT
#pragma once
// The battle picture: the game's DELT image format, its palette, and the conversions between a
// picture (a QImage) and the DELT bytes a battle file stores.
//
// DELT data: an 8-byte header (Left, Top, Right, Bottom; 16-bit signed), then one row record per
// row, top row first: a 16-bit RowHeader (bit 0: compressed; bits 1..15: n pixels), the 16-bit
// column and row numbers, then either n palette indices (raw) or operations covering n pixels
// (compressed: a byte b; b odd: a run of b >> 1 pixels of the next byte's index; b even: b >> 1
// literal indices follow). A 16-bit 0 follows the last row.
#include "battle/lfd_file.h"

#include <QColor>
#include <QList>
#include <QRgb>
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

class QImage;
class QPainter;

namespace vornak {

inline constexpr int kPictureWidth = 91;
inline constexpr int kPictureHeight = 75;
inline constexpr int kEncodedPictureSize = 8 + kPictureHeight * (6 + kPictureWidth) + 2;   // 7285
inline constexpr std::uint8_t kWhiteIndex = 255;

struct DeltHeader {
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Right = 0;
    std::int16_t Bottom = 0;
};

// The game's palette: 256 entries of 6-bit red, green and blue (0..63).
using PaletteEntry = std::array<std::uint8_t, 3>;
const std::array<PaletteEntry, 256>& battlePalette();
// The colour of a palette index: each component of battlePalette times 4.
QRgb battlePaletteColor(int index);

// The galaxy picture's colour table, which every decoded battle picture takes.
const QList<QRgb>& galaxyColors();

// The highest palette index whose 6-bit components all lie within 2 of red/4, green/4 and
// blue/4; -1 when none does.
int paletteEntryNear(int red, int green, int blue);
// paletteEntryNear, 255 when no entry is near.
std::uint8_t quantizeColor(int red, int green, int blue);
inline std::uint8_t quantizeColor(QRgb c) { return quantizeColor(qRed(c), qGreen(c), qBlue(c)); }

// The picture's top-left 91 x 75 pixels as palette indices, row by row: quantizeColor of each
// pixel; a pixel that the picture does not have counts as white and becomes index 255.
std::vector<std::uint8_t> quantizePicture(const QImage& picture);
// 91 x 75 palette indices, row by row, as raw DELT rows (never compressed), always 7285 bytes;
// indices missing at the end are stored as 255.
std::vector<std::uint8_t> encodePictureIndices(std::span<const std::uint8_t> indices);
// encodePictureIndices of quantizePicture.
std::vector<std::uint8_t> encodePictureData(const QImage& picture);
// encodePictureData into the battle's PictureData (PictureSize becomes 7285).
void encodePicture(const QImage& picture, BattleFile& battle);

// How decoding went. Malformed data (a row that ends early, an operation covering no pixels, data
// shorter than its rows need) stops decoding where it is found; `problem` then says what and where.
struct DeltDecodeResult {
    bool complete = true;
    std::string problem;
    DeltHeader header;     // as stored (zeros when the data is shorter than a header)
    int rowsDecoded = 0;
    bool terminated = false;   // the 16-bit 0 follows the last row (decoding does not need it)
};

// A white 91 x 75 picture (index 255) with galaxyColors, ready for decodePicture.
QImage blankPicture();

// Draws DELT data onto `picture`: the picture becomes Format_Indexed8 with galaxyColors, keeping
// its size and its colours (brought to the nearest galaxyColors entry). Its top-left 91 x 75
// pixels are first made white (index 255); then the header's Bottom - Top + 1 rows are drawn in
// order from row 0, each from column 0 (the header's Left) rightwards, clipped to the picture.
// The stored column and row numbers and Right are not used, so a picture the header places away
// from (0, 0) shows as one at (0, 0). An empty picture has nothing to draw on and stays empty (the
// data is still checked).
// Never reads beyond `data` and never loops.
DeltDecodeResult decodePicture(std::span<const std::uint8_t> data, QImage& picture);
inline DeltDecodeResult decodePicture(const BattleFile& battle, QImage& picture)
{
    return decodePicture(battle.PictureData, picture);
}

// The largest picture side Load accepts; a larger picture is refused before it is decoded.
inline constexpr int kMaxLoadedPictureSide = 4096;

// Reads a Windows bitmap (or any picture Qt reads) into `picture`. A picture wider or higher than
// kMaxLoadedPictureSide, and one that does not decode completely (a bitmap cut short), is
// refused. On failure `picture` is left as it was.
[[nodiscard]] Result loadPictureFile(const std::filesystem::path& path, QImage& picture);
// Writes `picture` as a Windows bitmap through a temporary file and a rename; an indexed picture
// is written with 256 colours and its colour table.
[[nodiscard]] Result savePictureFile(const std::filesystem::path& path, const QImage& picture);

// The battle picture panel: `picture` drawn stretched into (0, 0)-(182, 150), each pixel as 2 x 2.
// Draws nothing for an empty picture.
inline constexpr int kBattlePicWidth = 182;
inline constexpr int kBattlePicHeight = 150;
void paintBattlePicture(QPainter& painter, const QImage& picture);

} // namespace vornak
