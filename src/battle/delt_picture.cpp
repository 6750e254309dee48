// SPDX-License-Identifier: MIT
#include "battle/delt_picture.h"

#include "base/file_io.h"
#include "base/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace vornak {

namespace {

// Components are 6-bit values from 0 to 0x3F, which battlePaletteColor multiplies by 4 for
// display. The number at the end of each row is the index of its first entry.
constexpr std::array<PaletteEntry, 256> kBattlePalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, // 0
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, // 4
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, // 8
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, // 12
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, // 16
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, // 20
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, // 24
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, // 28
    {0x12, 0x12, 0x14}, {0x10, 0x11, 0x12}, {0x10, 0x10, 0x11}, {0x0E, 0x0F, 0x10}, // 32
    {0x0D, 0x0E, 0x0E}, {0x0C, 0x0D, 0x0E}, {0x0C, 0x0C, 0x0D}, {0x0B, 0x0C, 0x0C}, // 36
    {0x0A, 0x0B, 0x0C}, {0x0A, 0x0A, 0x0B}, {0x09, 0x09, 0x0A}, {0x09, 0x0A, 0x09}, // 40
    {0x08, 0x08, 0x09}, {0x07, 0x07, 0x08}, {0x06, 0x06, 0x07}, {0x05, 0x05, 0x06}, // 44
    {0x04, 0x04, 0x05}, {0x03, 0x03, 0x04}, {0x02, 0x02, 0x03}, {0x01, 0x01, 0x02}, // 48
    {0x01, 0x01, 0x07}, {0x05, 0x05, 0x08}, {0x09, 0x04, 0x04}, {0x09, 0x02, 0x03}, // 52
    {0x0D, 0x04, 0x05}, {0x0C, 0x06, 0x07}, {0x0F, 0x07, 0x08}, {0x0D, 0x09, 0x0A}, // 56
    {0x10, 0x09, 0x0B}, {0x13, 0x0A, 0x0C}, {0x12, 0x0C, 0x0F}, {0x12, 0x0E, 0x11}, // 60
    {0x0E, 0x0F, 0x13}, {0x0F, 0x10, 0x14}, {0x10, 0x11, 0x14}, {0x10, 0x0F, 0x15}, // 64
    {0x11, 0x12, 0x16}, {0x12, 0x13, 0x18}, {0x13, 0x14, 0x18}, {0x14, 0x13, 0x18}, // 68
    {0x14, 0x13, 0x1A}, {0x14, 0x15, 0x1A}, {0x15, 0x16, 0x1B}, {0x16, 0x17, 0x1B}, // 72
    {0x15, 0x18, 0x1D}, {0x18, 0x1A, 0x1E}, {0x17, 0x18, 0x1C}, {0x18, 0x18, 0x1A}, // 76
    {0x18, 0x18, 0x17}, {0x1A, 0x18, 0x19}, {0x1A, 0x1A, 0x1B}, {0x1B, 0x1A, 0x18}, // 80
    {0x1C, 0x1B, 0x1B}, {0x1C, 0x1C, 0x1D}, {0x1E, 0x1E, 0x20}, {0x1C, 0x1D, 0x20}, // 84
    {0x1C, 0x1D, 0x22}, {0x19, 0x1B, 0x20}, {0x1E, 0x1D, 0x1D}, {0x20, 0x20, 0x1E}, // 88
    {0x21, 0x1E, 0x20}, {0x20, 0x20, 0x21}, {0x22, 0x22, 0x24}, {0x25, 0x22, 0x25}, // 92
    {0x24, 0x24, 0x26}, {0x22, 0x24, 0x25}, {0x24, 0x25, 0x28}, {0x26, 0x26, 0x28}, // 96
    {0x27, 0x28, 0x29}, {0x28, 0x29, 0x2B}, {0x28, 0x29, 0x2D}, {0x2A, 0x2A, 0x2B}, // 100
    {0x2C, 0x2B, 0x2C}, {0x2B, 0x2B, 0x2E}, {0x2C, 0x2D, 0x2E}, {0x2E, 0x2C, 0x2F}, // 104
    {0x2C, 0x2D, 0x31}, {0x2F, 0x2F, 0x30}, {0x31, 0x31, 0x32}, {0x34, 0x34, 0x34}, // 108
    {0x34, 0x35, 0x37}, {0x32, 0x33, 0x37}, {0x2F, 0x2F, 0x33}, {0x2F, 0x2B, 0x2C}, // 112
    {0x2B, 0x27, 0x28}, {0x29, 0x26, 0x26}, {0x26, 0x25, 0x24}, {0x26, 0x27, 0x2B}, // 116
    {0x1D, 0x1F, 0x24}, {0x22, 0x20, 0x1A}, {0x1E, 0x1D, 0x19}, {0x1F, 0x1D, 0x15}, // 120
    {0x18, 0x17, 0x13}, {0x16, 0x15, 0x16}, {0x16, 0x16, 0x18}, {0x17, 0x15, 0x1A}, // 124
    {0x18, 0x13, 0x17}, {0x16, 0x13, 0x14}, {0x14, 0x13, 0x14}, {0x14, 0x14, 0x16}, // 128
    {0x12, 0x11, 0x18}, {0x13, 0x12, 0x1D}, {0x15, 0x15, 0x1E}, {0x0E, 0x0D, 0x1F}, // 132
    {0x0C, 0x0C, 0x1E}, {0x0A, 0x09, 0x1E}, {0x0A, 0x09, 0x1A}, {0x0D, 0x0C, 0x19}, // 136
    {0x0D, 0x0D, 0x15}, {0x0C, 0x0B, 0x15}, {0x0C, 0x0B, 0x11}, {0x0C, 0x0D, 0x10}, // 140
    {0x0B, 0x0C, 0x0F}, {0x0B, 0x0B, 0x0E}, {0x0E, 0x0D, 0x10}, {0x0E, 0x0D, 0x12}, // 144
    {0x0D, 0x0E, 0x12}, {0x12, 0x11, 0x12}, {0x14, 0x11, 0x12}, {0x14, 0x14, 0x11}, // 148
    {0x11, 0x11, 0x0F}, {0x15, 0x0D, 0x0F}, {0x19, 0x0D, 0x0F}, {0x18, 0x0A, 0x0C}, // 152
    {0x17, 0x09, 0x0A}, {0x19, 0x07, 0x08}, {0x21, 0x0F, 0x11}, {0x1D, 0x10, 0x13}, // 156
    {0x1C, 0x12, 0x16}, {0x09, 0x09, 0x10}, {0x08, 0x08, 0x15}, {0x06, 0x06, 0x18}, // 160
    {0x05, 0x05, 0x1C}, {0x03, 0x03, 0x20}, {0x06, 0x06, 0x22}, {0x02, 0x02, 0x24}, // 164
    {0x00, 0x00, 0x24}, {0x09, 0x09, 0x0C}, {0x07, 0x07, 0x0A}, {0x0E, 0x00, 0x00}, // 168
    {0x14, 0x00, 0x00}, {0x1A, 0x00, 0x00}, {0x20, 0x00, 0x00}, {0x27, 0x00, 0x00}, // 172
    {0x2D, 0x00, 0x00}, {0x33, 0x00, 0x00}, {0x39, 0x00, 0x01}, {0x3F, 0x00, 0x01}, // 176
    {0x00, 0x00, 0x37}, {0x00, 0x00, 0x32}, {0x00, 0x1A, 0x00}, {0x08, 0x1D, 0x05}, // 180
    {0x10, 0x20, 0x0A}, {0x18, 0x22, 0x0F}, {0x20, 0x25, 0x14}, {0x00, 0x36, 0x00}, // 184
    {0x37, 0x3F, 0x35}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, // 188
    {0x0F, 0x04, 0x05}, {0x0C, 0x05, 0x05}, {0x07, 0x04, 0x05}, {0x05, 0x05, 0x08}, // 192
    {0x06, 0x06, 0x08}, {0x0B, 0x0A, 0x0C}, {0x0D, 0x0D, 0x12}, {0x13, 0x14, 0x1E}, // 196
    {0x1C, 0x1D, 0x29}, {0x20, 0x1A, 0x1B}, {0x20, 0x19, 0x18}, {0x21, 0x14, 0x13}, // 200
    {0x1C, 0x17, 0x16}, {0x16, 0x17, 0x1A}, {0x0D, 0x0C, 0x0E}, {0x0F, 0x0A, 0x0B}, // 204
    {0x1A, 0x14, 0x12}, {0x14, 0x0E, 0x10}, {0x13, 0x0D, 0x0E}, {0x15, 0x0A, 0x0B}, // 208
    {0x1A, 0x0C, 0x0E}, {0x26, 0x18, 0x1B}, {0x21, 0x1A, 0x1E}, {0x06, 0x04, 0x02}, // 212
    {0x04, 0x06, 0x06}, {0x02, 0x04, 0x04}, {0x04, 0x08, 0x0A}, {0x02, 0x04, 0x08}, // 216
    {0x02, 0x02, 0x00}, {0x04, 0x00, 0x02}, {0x0A, 0x08, 0x06}, {0x08, 0x0C, 0x0E}, // 220
    {0x02, 0x0A, 0x0C}, {0x04, 0x0C, 0x14}, {0x02, 0x0A, 0x10}, {0x06, 0x14, 0x1C}, // 224
    {0x02, 0x12, 0x1E}, {0x04, 0x10, 0x1A}, {0x00, 0x0A, 0x16}, {0x06, 0x0A, 0x10}, // 228
    {0x02, 0x06, 0x0C}, {0x0A, 0x0E, 0x12}, {0x0E, 0x12, 0x14}, {0x0A, 0x14, 0x18}, // 232
    {0x0A, 0x14, 0x1C}, {0x06, 0x16, 0x21}, {0x0C, 0x18, 0x21}, {0x10, 0x1E, 0x25}, // 236
    {0x0C, 0x1C, 0x25}, {0x14, 0x21, 0x25}, {0x18, 0x25, 0x29}, {0x1C, 0x25, 0x27}, // 240
    {0x1C, 0x29, 0x2B}, {0x27, 0x2B, 0x29}, {0x21, 0x29, 0x29}, {0x25, 0x2D, 0x2D}, // 244
    {0x2B, 0x2F, 0x2D}, {0x29, 0x29, 0x27}, {0x1E, 0x21, 0x23}, {0x1C, 0x21, 0x1E}, // 248
    {0x1C, 0x1C, 0x1C}, {0x10, 0x16, 0x1A}, {0x0E, 0x21, 0x29}, {0x3F, 0x3F, 0x3F}, // 252
}};

// Unlike the palette above, these components are full 8-bit values and go into the colour table
// unscaled.
struct GalaxyException {
    int index;
    std::uint8_t red, green, blue;
};

// The entries of the galaxy picture's colour table that are not simply battlePalette times 4.
constexpr GalaxyException kGalaxyExceptions[] = {
    {171, 0x39, 0x00, 0x00}, {172, 0x52, 0x00, 0x01}, {173, 0x6B, 0x00, 0x01}, {174, 0x83, 0x00, 0x02},
    {175, 0x9C, 0x00, 0x02}, {176, 0xB5, 0x00, 0x03}, {177, 0xCE, 0x00, 0x03}, {178, 0xE6, 0x00, 0x04},
    {179, 0xFF, 0x00, 0x04}, {180, 0x02, 0x02, 0xDD}, {181, 0x02, 0x02, 0xCB}, {182, 0x00, 0x69, 0x00},
    {183, 0x20, 0x74, 0x15}, {184, 0x40, 0x80, 0x29}, {185, 0x60, 0x8B, 0x3E}, {186, 0x80, 0x96, 0x52},
    {188, 0xDC, 0xFF, 0xD4}, {192, 0x3F, 0x13, 0x17}, {193, 0x33, 0x17, 0x17}, {194, 0x1F, 0x13, 0x17},
    {195, 0x17, 0x17, 0x23}, {196, 0x1B, 0x1B, 0x23}, {197, 0x2F, 0x2B, 0x33}, {198, 0x37, 0x37, 0x4B},
    {199, 0x4F, 0x53, 0x7B}, {200, 0x73, 0x77, 0xA7}, {201, 0x83, 0x6B, 0x6F}, {202, 0x83, 0x67, 0x63},
    {203, 0x87, 0x53, 0x4F}, {204, 0x73, 0x5F, 0x5B}, {205, 0x5B, 0x5F, 0x6B}, {206, 0x37, 0x33, 0x3B},
    {207, 0x3F, 0x2B, 0x2F}, {208, 0x6B, 0x53, 0x4B}, {209, 0x53, 0x3B, 0x43}, {210, 0x4F, 0x37, 0x3B},
    {211, 0x57, 0x2B, 0x2F}, {212, 0x6B, 0x33, 0x3B}, {213, 0x9B, 0x63, 0x6F}, {214, 0x87, 0x6B, 0x7B},
    {218, 0x10, 0x21, 0x29}, {219, 0x08, 0x10, 0x21}, {222, 0x29, 0x21, 0x18}, {223, 0x21, 0x31, 0x39},
    {224, 0x08, 0x29, 0x31}, {225, 0x10, 0x31, 0x52}, {226, 0x08, 0x29, 0x42}, {227, 0x18, 0x52, 0x73},
    {228, 0x08, 0x4A, 0x7B}, {229, 0x10, 0x42, 0x6B}, {230, 0x00, 0x29, 0x5A}, {231, 0x18, 0x29, 0x42},
    {232, 0x08, 0x18, 0x31}, {233, 0x29, 0x39, 0x4A}, {234, 0x39, 0x4A, 0x52}, {235, 0x29, 0x52, 0x63},
    {236, 0x29, 0x52, 0x73}, {237, 0x18, 0x5A, 0x84}, {238, 0x31, 0x63, 0x84}, {239, 0x42, 0x7B, 0x94},
    {240, 0x31, 0x73, 0x94}, {241, 0x52, 0x84, 0x94}, {242, 0x63, 0x94, 0xA5}, {243, 0x73, 0x94, 0x9C},
    {244, 0x73, 0xA5, 0xAD}, {245, 0x9C, 0xAD, 0xA5}, {246, 0x84, 0xA5, 0xA5}, {247, 0x94, 0xB5, 0xB5},
    {248, 0xAD, 0xBD, 0xB5}, {249, 0xA5, 0xA5, 0x9C}, {250, 0x7B, 0x84, 0x8C}, {251, 0x73, 0x84, 0x7B},
    {252, 0x73, 0x73, 0x73}, {253, 0x42, 0x5A, 0x6B}, {254, 0x39, 0x84, 0xA5}, {255, 0xFF, 0xFF, 0xFF},
};
// Stops the build when an entry is dropped or added by accident, which would otherwise show up as
// nothing more than a wrong colour.
static_assert(std::size(kGalaxyExceptions) == 76);

// The index of galaxyColors nearest to `c` (squared distance; the lowest index on a tie).
std::uint8_t nearestGalaxyIndex(QRgb c)
{
    const auto& table = galaxyColors();
    int best = 0;
    // -1 marks that nothing has been compared yet, so entry 0 is always taken first. After that
    // the strict comparison keeps the earlier of two equal entries: black matches indices 0 to 31
    // alike and gets 0.
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const long dr = qRed(c) - qRed(table[i]);
        const long dg = qGreen(c) - qGreen(table[i]);
        const long db = qBlue(c) - qBlue(table[i]);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return std::uint8_t(best);
}

// Gives `picture` the galaxy colour table, keeping its size and, as near as the table allows,
// its colours. An empty picture stays empty.
void prepareCanvas(QImage& picture)
{
    const auto& table = galaxyColors();
    if (picture.isNull())
        return;
    // A picture that already has this format and table is left untouched, so decoding into it
    // again costs no colour search.
    if (picture.format() == QImage::Format_Indexed8 && picture.colorTable() == table)
        return;
    QImage canvas(picture.size(), QImage::Format_Indexed8);
    canvas.setColorTable(table);
    // Each distinct colour is searched for once; without this a large picture would need 256
    // comparisons for each pixel.
    std::unordered_map<QRgb, std::uint8_t> cache;
    for (int y = 0; y < picture.height(); ++y) {
        uchar* line = canvas.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            // Setting the alpha byte makes pixels that differ only in transparency share one cache
            // entry.
            const QRgb c = picture.pixel(x, y) | 0xFF000000u;
            auto it = cache.find(c);
            if (it == cache.end())
                it = cache.emplace(c, nearestGalaxyIndex(c)).first;
            line[x] = it->second;
        }
    }
    // The old picture is replaced at the end because its pixels are read right up to the last row.
    picture = std::move(canvas);
}

// Draws one palette index at (x, y) when the picture has that pixel.
struct RowPainter {
    QImage& picture;
    uchar* line = nullptr;
    int x = 0;

    RowPainter(QImage& p, int y) : picture(p)
    {
        if (y >= 0 && y < p.height())
            line = p.scanLine(y);
    }
    // Work is bounded by the picture's width, whatever count a row asks for.
    void put(std::uint8_t index, int count = 1)
    {
        if (line && x < picture.width()) {
            // Clips the run at the right edge: in a picture 91 wide, x = 89 and count = 5 paint 2
            // pixels and leave x at 94, after which further calls paint none.
            const int n = std::min(count, picture.width() - x);
            std::fill(line + x, line + x + n, index);
        }
        x += count;
    }
    // Single pixels, one for each index.
    void put(std::span<const std::uint8_t> indices)
    {
        if (line && x < picture.width()) {
            // x is below the width here, so the subtraction is positive and the conversion to
            // std::size_t cannot wrap round.
            const std::size_t n = std::min(indices.size(), std::size_t(picture.width() - x));
            std::copy_n(indices.begin(), n, line + x);
        }
        x += int(indices.size());
    }
};

} // namespace

const std::array<PaletteEntry, 256>& battlePalette() { return kBattlePalette; }

QImage blankPicture()
{
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_Indexed8);
    picture.setColorTable(galaxyColors());
    picture.fill(kWhiteIndex);
    return picture;
}

QRgb battlePaletteColor(int index)
{
    // The mask keeps the lookup inside the table for any int: 256 reads entry 0 and -1 reads entry
    // 255.
    const PaletteEntry& e = kBattlePalette[std::size_t(index & 0xFF)];
    // The highest component 63 becomes 252, not 255.
    return qRgb(e[0] * 4, e[1] * 4, e[2] * 4);
}

// Built once, on the first call: first the battle palette times 4, then the exceptions over it, in
// that order. Entry 188 shows the difference: its green 0x3F times 4 is 0xFC, and the exception
// makes it 0xFF. The reference stays valid, and prepareCanvas compares pictures with this table to
// recognise its own.
const QList<QRgb>& galaxyColors()
{
    static const QList<QRgb> table = [] {
        QList<QRgb> t;
        for (int i = 0; i < 256; ++i)
            t.push_back(battlePaletteColor(i));
        for (const auto& e : kGalaxyExceptions)
            t[e.index] = qRgb(e.red, e.green, e.blue);
        return t;
    }();
    return table;
}

int paletteEntryNear(int red, int green, int blue)
{
    // The answer for every 6-bit colour: each entry in turn claims the cube of colours within 2
    // of it, so the highest qualifying index is the last to claim a colour; -1 where none does.
    static const std::vector<std::int16_t> table = [] {
        // One slot for each of the 64 x 64 x 64 = 262144 colours, found at (r * 64 + g) * 64 + b.
        // The type is signed and wider than a byte because -1 has to stay distinct from indices 0
        // to 255.
        std::vector<std::int16_t> t(64 * 64 * 64, -1);
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& e = kBattlePalette[std::size_t(i)];
            // Limits the cube to 0 to 63 in each component; without that, entries near black or
            // white would write into slots of other colours or outside the table.
            for (int r = std::max(0, e[0] - 2); r <= std::min(63, e[0] + 2); ++r)
                for (int g = std::max(0, e[1] - 2); g <= std::min(63, e[1] + 2); ++g)
                    for (int b = std::max(0, e[2] - 2); b <= std::min(63, e[2] + 2); ++b)
                        t[std::size_t((r * 64 + g) * 64 + b)] = std::int16_t(i);
        }
        return t;
    }();
    // Clamping before the division keeps each component at 0 to 63 and the lookup in bounds. The
    // result is the highest index within reach, not the closest colour: black gives 220, whose
    // entry is 2, 2, 0, although several lower entries are exactly black.
    const int r = std::clamp(red, 0, 255) / 4, g = std::clamp(green, 0, 255) / 4, b = std::clamp(blue, 0, 255) / 4;
    return table[std::size_t((r * 64 + g) * 64 + b)];
}

std::uint8_t quantizeColor(int red, int green, int blue)
{
    const int index = paletteEntryNear(red, green, blue);
    // A colour with no palette entry within reach becomes kWhiteIndex, so callers always get a
    // usable index.
    return index < 0 ? kWhiteIndex : std::uint8_t(index);
}

// Writes a complete picture as uncompressed rows, in the layout decodePicture reads. The indices
// are taken row by row, kPictureWidth to a row; what is missing at the end becomes kWhiteIndex and
// what is left over is ignored.
std::vector<std::uint8_t> encodePictureIndices(std::span<const std::uint8_t> indices)
{
    // The writes below are not checked against the end of the buffer, so its size has to match
    // them: 8 header bytes, 75 rows of 6 + 91 bytes and 2 closing bytes make 7285.
    std::vector<std::uint8_t> out(kEncodedPictureSize, kWhiteIndex);
    std::uint8_t* p = out.data();
    auto put16 = [&p](int v) {
        putU16(p, std::uint16_t(v));
        p += 2;
    };
    // Left and Top are 0; Right and Bottom are the last column and row, 90 and 74, not the width
    // and height.
    put16(0);
    put16(0);
    put16(kPictureWidth - 1);
    put16(kPictureHeight - 1);
    for (int y = 0; y < kPictureHeight; ++y) {
        // The count sits above the lowest bit, and that bit is clear for a raw row: 91 is stored
        // as 182. A 1 there would make the decoder read the pixels as operations.
        put16(kPictureWidth << 1);   // raw row of 91 pixels
        put16(0);
        put16(y);
        const std::size_t row = std::size_t(y) * kPictureWidth;
        // A short input ends within or before this row. The bytes not copied keep the buffer's
        // initial kWhiteIndex, and p still moves on by a whole row, so the layout is not
        // disturbed.
        if (row < indices.size())
            std::copy_n(indices.begin() + std::ptrdiff_t(row), std::min<std::size_t>(kPictureWidth, indices.size() - row), p);
        p += kPictureWidth;
    }
    // The closing zero word, which decodePicture reports as terminated.
    put16(0);
    return out;
}

// The result has the full battle picture size whatever the input. A larger picture is cropped to
// its upper left part and a smaller one padded with kWhiteIndex; nothing is scaled. An empty
// picture has no rows to copy and gives kWhiteIndex throughout.
std::vector<std::uint8_t> quantizePicture(const QImage& picture)
{
    std::vector<std::uint8_t> indices(std::size_t(kPictureWidth) * kPictureHeight, kWhiteIndex);
    // Each colour is quantized once: an indexed picture by its colour table, any other by the
    // colours it uses.
    std::array<std::uint8_t, 256> byIndex{};
    const bool indexed = picture.format() == QImage::Format_Indexed8;
    if (indexed) {
        byIndex.fill(quantizeColor(0, 0, 0));   // an index beyond the table reads as black
        // The table may have fewer than 256 colours; the entries after its end keep the value from
        // the fill above, so any byte in a scan line can be looked up.
        for (int i = 0; i < std::min(256, int(picture.colorCount())); ++i)
            byIndex[std::size_t(i)] = quantizeColor(picture.color(i));
    }
    std::unordered_map<QRgb, std::uint8_t> byColor;
    const int width = std::min(kPictureWidth, picture.width());
    for (int y = 0; y < std::min(kPictureHeight, picture.height()); ++y) {
        std::uint8_t* p = indices.data() + std::size_t(y) * kPictureWidth;
        if (indexed) {
            // Reads the stored bytes directly, which works because an Indexed8 pixel is one byte
            // holding its index.
            const uchar* line = picture.constScanLine(y);
            std::transform(line, line + width, p, [&byIndex](uchar i) { return byIndex[i]; });
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const QRgb c = picture.pixel(x, y);
            auto it = byColor.find(c);
            if (it == byColor.end())
                it = byColor.emplace(c, quantizeColor(c)).first;
            p[x] = it->second;
        }
    }
    return indices;
}

std::vector<std::uint8_t> encodePictureData(const QImage& picture) { return encodePictureIndices(quantizePicture(picture)); }

void encodePicture(const QImage& picture, BattleFile& battle) { battle.PictureData = encodePictureData(picture); }

// Clears the battle area of the picture, then reads the header, the rows and the closing word in
// that order. Malformed data stops it at once: rows painted so far stay in the picture, and the
// result carries the problem and the number of whole rows before it. Callers therefore have to
// look at complete before relying on the picture.
DeltDecodeResult decodePicture(std::span<const std::uint8_t> data, QImage& picture)
{
    prepareCanvas(picture);
    // Clears no more than the battle picture's area; in a larger picture the pixels beyond it stay
    // as they were.
    for (int y = 0; y < std::min(kPictureHeight, picture.height()); ++y) {
        uchar* line = picture.scanLine(y);
        std::fill(line, line + std::min(kPictureWidth, picture.width()), kWhiteIndex);
    }

    DeltDecodeResult result;
    // Returns the shared result, so the header and rowsDecoded keep what had been read before the
    // fault.
    auto malformed = [&](std::string what) {
        result.complete = false;
        result.problem = std::move(what);
        return result;
    };
    ByteReader in(data);
    std::uint16_t v[4];
    for (auto& x : v)
        if (!in.readU16(x))
            return malformed("the picture data is shorter than its header");
    // The words are signed: a stored 0xFFFF is -1, which lets a caller notice a picture placed
    // outside the screen.
    result.header = {std::int16_t(v[0]), std::int16_t(v[1]), std::int16_t(v[2]), std::int16_t(v[3])};

    // The header gives the picture's place on the screen; its rows are Top to Bottom, each drawn
    // from the picture's column 0, which is the screen's column Left.
    const int rows = std::max(0, int(result.header.Bottom) - int(result.header.Top) + 1);
    for (int y = 0; y < rows; ++y) {
        const auto where = [y] { return "row " + std::to_string(y); };
        // The column and row number are read to get past them, but the row is painted at y from
        // column 0 whatever they say.
        std::uint16_t rowHeader = 0, column = 0, rowNumber = 0;
        if (!in.readU16(rowHeader) || !in.readU16(column) || !in.readU16(rowNumber))
            return malformed("the picture data ends before " + where());
        // The lowest bit selects the kind of row and the rest is its pixel count: 182 is a raw row
        // of 91 pixels, 183 a row of 91 pixels built from operations.
        const int n = rowHeader >> 1;
        RowPainter row(picture, y);
        // Draws `count` literal indices, as many as the data still holds; false when it held fewer.
        const auto literal = [&](int count) {
            const std::size_t available = std::min(std::size_t(count), in.remaining());
            // Has to come before the skip, since position() must still point at the first index.
            // Indices that are present get painted even when the row turns out to be cut short.
            row.put(data.subspan(in.position(), available));
            in.skip(available);
            return available == std::size_t(count);
        };
        if ((rowHeader & 1) == 0) {
            if (!literal(n))
                return malformed("the picture data ends inside " + where());
        } else {
            int drawn = 0;
            while (drawn < n) {
                std::uint8_t b;
                if (!in.readU8(b))
                    return malformed("the picture data ends inside " + where());
                // The operation byte is split like the row header: 0x0B repeats the one index
                // after it 5 times, and 0x0A is followed by 5 separate indices. One operation
                // covers at most 127 pixels.
                const int count = b >> 1;
                // Operation bytes 0 and 1 would leave drawn unchanged, so they count as malformed
                // data instead of being passed over.
                if (count == 0)
                    return malformed("an operation in " + where() + " covers no pixels");
                if (b & 1) {
                    std::uint8_t index;
                    if (!in.readU8(index))
                        return malformed("the picture data ends inside " + where());
                    row.put(index, count);
                } else if (!literal(count)) {
                    return malformed("the picture data ends inside " + where());
                }
                // The last operation may take drawn beyond n. That ends the loop without an error,
                // and put clips the pixels at the picture's edge.
                drawn += count;
            }
        }
        // Reached only when a row was read to its end, so a row that breaks off is not counted.
        result.rowsDecoded = y + 1;
    }
    std::uint16_t end = 1;
    // A missing or non-zero closing word shows up here and nowhere else; the decode is not called
    // malformed because of it.
    result.terminated = in.readU16(end) && end == 0;
    return result;
}

namespace {

// Reads the picture into an image whose bytes all start as `fill`; nullopt when the reader fails.
std::optional<QImage> readPicture(const QByteArray& data, std::uint8_t fill, std::string& error)
{
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Qt counts this limit in megabytes, so the largest allowed picture at 4 bytes a pixel is
    // converted, with 1 added for the rounding down. The setting is static and so applies to other
    // image readers in the program as well.
    reader.setAllocationLimit(kMaxLoadedPictureSide * kMaxLoadedPictureSide * 4 / (1024 * 1024) + 1);
    // The size comes from the file's header, so an oversized picture is refused before memory is
    // set aside for it. When the format cannot tell its size, the size is invalid and passes this
    // test.
    const QSize size = reader.size();
    if (size.width() > kMaxLoadedPictureSide || size.height() > kMaxLoadedPictureSide) {
        error = "The picture is " + std::to_string(size.width()) + " x " + std::to_string(size.height())
            + " pixels; at most " + std::to_string(kMaxLoadedPictureSide) + " x "
            + std::to_string(kMaxLoadedPictureSide) + " can be loaded (a battle picture is "
            + std::to_string(kPictureWidth) + " x " + std::to_string(kPictureHeight) + ").";
        return std::nullopt;
    }
    QImage image;
    if (size.isValid() && reader.imageFormat() != QImage::Format_Invalid) {
        // The reader can decode into an image that already has the right size and format. Rows it
        // never reaches then keep the fill byte, which is what loadPictureFile compares.
        image = QImage(size, reader.imageFormat());
        if (!image.isNull())
            std::memset(image.bits(), fill, std::size_t(image.sizeInBytes()));
    }
    if (!reader.read(&image) || image.isNull()) {
        error = "Bitmap image is not valid";
        return std::nullopt;
    }
    return image;
}

} // namespace

// The caller's picture is assigned after the last check has passed, so any failure leaves it as it
// was.
Result loadPictureFile(const std::filesystem::path& path, QImage& picture)
{
    std::vector<std::uint8_t> bytes;
    if (std::string error = readWholeFile(path, bytes); !error.empty())
        return Result::failure(std::move(error));
    if (bytes.empty())
        return Result::failure("Bitmap image is not valid");
    // Wraps the bytes without copying them, so the vector has to outlive this array and stay
    // unchanged until both reads are done.
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    // A reader may stop early without saying so (a bitmap cut short) and leave the rows it never
    // read as they were: read twice, into bytes first all 0 and then all 255; any row that differs
    // was never read, and the picture is refused.
    std::string error;
    std::optional<QImage> zeros = readPicture(data, 0x00, error);
    if (!zeros)
        return Result::failure(std::move(error));
    std::optional<QImage> ones = readPicture(data, 0xFF, error);
    if (!ones)
        return Result::failure(std::move(error));
    if (*zeros != *ones)
        return Result::failure("The bitmap ends before all its rows (" + std::to_string(zeros->height())
                               + ") are read.");
    picture = std::move(*zeros);
    return {};
}

Result savePictureFile(const std::filesystem::path& path, const QImage& picture)
{
    // Refused before the file is touched, so an existing file is not replaced by an empty one.
    if (picture.isNull())
        return Result::failure("The bitmap is empty; there is nothing to save.");
    return writePictureFile(path, picture, "BMP");
}

void paintBattlePicture(QPainter& painter, const QImage& picture)
{
    if (picture.isNull())
        return;
    // Stretches the picture to the box whatever its own size. An empty picture has already
    // returned, leaving what lies beneath in view.
    painter.drawImage(QRect(0, 0, kBattlePicWidth, kBattlePicHeight), picture);
}

} // namespace vornak
