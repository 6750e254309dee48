// SPDX-License-Identifier: MIT
#include "briefing/briefing_animation.h"

#include "base/file_io.h"

#include <gif_lib.h>

#include <QHash>

#include <algorithm>
#include <memory>
#include <optional>

namespace vornak {

namespace {

// Turns a stretch of a briefing into the bytes of an animated GIF and can write them to a file.
// encodeBriefingAnimation settles the ticks with briefingAnimationRange, then draws tick after
// tick and compares each picture with the last one kept. A difference becomes a GifFrame through
// changedRect and frameOf, which builds a Palette for that rectangle alone. The frame then waits
// until the next change gives its end, as a GIF stores the delay ahead of the pixels. giflib hands
// its output to GifWriter, which appends to the caller's vector, so the writer has to outlive the
// GIF handle.
constexpr int kMaxGifDelay = 65535;   // hundredths of a second, the field's 16 bits

// Hundredths of a second from the first tick to tick n, rounded.
int hundredthsAt(int n)
{
    // The product is taken in 64 bits so that a large tick count cannot overflow, and the 5 rounds
    // to the nearest: ticks 1, 2 and 3 give 8, 17 and 25.
    return int((std::int64_t(n) * kBriefingTickMs + 5) / 10);
}

// A palette built from the colours of one frame's rectangle: all of them when there are at most
// 256. Otherwise the 128 used most keep their exact colour (the map, the bands, the pure text
// colours), and the rest (the smoothed edges of the texts) share 128 colours cut by median.
struct Palette {
    // The position in colours is the pixel value stored in the GIF, so there may be at most 256
    // entries. The index starts with the exact colours and grows as of() meets others.
    std::vector<QRgb> colours;
    QHash<QRgb, std::uint8_t> index;

    explicit Palette(const QHash<QRgb, int>& counts)
    {
        std::vector<std::pair<int, QRgb>> byUse;
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            byUse.push_back({it.value(), it.key()});
        // Equal counts are ordered by colour value, because the hash gives its entries in no fixed
        // order and the same picture should give the same palette.
        std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        const std::size_t exact = byUse.size() <= 256 ? byUse.size() : 128;
        for (std::size_t i = 0; i < exact; ++i) {
            index.insert(byUse[i].second, std::uint8_t(i));
            colours.push_back(byUse[i].second);
        }
        // With 300 colours, 128 stay exact and the other 172 are shared among 256 - 128 = 128
        // boxes. A box adds at most one colour, so the total stays within a byte's range.
        if (exact < byUse.size())
            cutByMedian(std::vector<std::pair<int, QRgb>>(byUse.begin() + std::ptrdiff_t(exact), byUse.end()), 256 - exact);
    }

    // Starts with one box of all the remaining colours and keeps dividing the box with the widest
    // spread in red, green or blue. Each box that holds colours then adds their average to the
    // palette. These averages are not entered in index; of() finds them by distance.
    void cutByMedian(std::vector<std::pair<int, QRgb>> rest, std::size_t boxes)
    {
        using Box = std::vector<std::pair<int, QRgb>>;
        const auto channel = [](QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); };
        const auto widest = [&](const Box& b, int& span) {
            int best = 0;
            // Starting below zero lets a box of one colour, whose spread is 0, still report a
            // channel and a span.
            span = -1;
            for (int k = 0; k < 3; ++k) {
                int lo = 255, hi = 0;
                for (const auto& [n, c] : b) {
                    lo = std::min(lo, channel(c, k));
                    hi = std::max(hi, channel(c, k));
                }
                if (hi - lo > span) {
                    span = hi - lo;
                    best = k;
                }
            }
            return best;
        };
        std::vector<Box> cut{std::move(rest)};
        while (cut.size() < boxes) {
            int chosen = -1, chosenSpan = 0, chosenChannel = 0;
            for (std::size_t i = 0; i < cut.size(); ++i) {
                int span = 0;
                const int k = widest(cut[i], span);
                // A box of one colour cannot be divided. If no box qualifies, chosen stays -1 and
                // the cutting ends with fewer boxes than allowed.
                if (cut[i].size() > 1 && span > chosenSpan) {
                    chosen = int(i);
                    chosenSpan = span;
                    chosenChannel = k;
                }
            }
            if (chosen < 0)
                break;
            Box& b = cut[std::size_t(chosen)];
            std::sort(b.begin(), b.end(), [&](const auto& x, const auto& y) {
                return channel(x.second, chosenChannel) < channel(y.second, chosenChannel);
            });
            // The cut falls where half of the pixels, not half of the colours, have been passed.
            // Sorted counts of 2, 3 and 5 make a total of 10: after the second colour 5 pixels are
            // seen, 5 * 2 is no longer below 10, and the lower box keeps the first two colours.
            long total = 0;
            for (const auto& e : b)
                total += e.first;
            std::size_t at = 0;
            for (long seen = 0; at + 1 < b.size() && (seen += b[at].first) * 2 < total;)
                ++at;
            // b refers into cut, and push_back may move the boxes in memory. The upper part is
            // therefore copied out and b shortened before the new box is added.
            Box upper(b.begin() + std::ptrdiff_t(at + 1), b.end());
            b.resize(at + 1);
            cut.push_back(std::move(upper));
        }
        for (const Box& b : cut) {
            // An empty box has a pixel count of zero, by which the average below would divide, so
            // it adds no colour.
            if (b.empty())
                continue;
            long n = 0, r = 0, g = 0, bl = 0;
            for (const auto& [count, c] : b) {
                n += count;
                r += long(qRed(c)) * count;
                g += long(qGreen(c)) * count;
                bl += long(qBlue(c)) * count;
            }
            // The mean is weighted by pixel count, and adding n / 2 rounds it to the nearest: a
            // sum of 11 over 4 pixels gives 13 / 4 = 3.
            colours.push_back(qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((bl + n / 2) / n)));
        }
    }

    // Gives the palette position for a colour: straight from index if it is known, otherwise the
    // entry with the smallest squared distance in red, green and blue, the earlier one on a tie.
    // The answer is remembered, so the search runs once per colour.
    std::uint8_t of(QRgb c)
    {
        const auto it = index.constFind(c);
        if (it != index.constEnd())
            return *it;
        int best = 0;
        long bestDistance = -1;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const long dr = qRed(c) - qRed(colours[i]), dg = qGreen(c) - qGreen(colours[i]), db = qBlue(c) - qBlue(colours[i]);
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = int(i);
            }
        }
        index.insert(c, std::uint8_t(best));
        return std::uint8_t(best);
    }

    // The colour map the GIF stores: a power of two entries, at least two.
    std::vector<GifColorType> map() const
    {
        // Three colours give a map of four. The spare entries are black, and no pixel refers to
        // them.
        std::size_t size = 2;
        while (size < colours.size())
            size *= 2;
        std::vector<GifColorType> out(size, GifColorType{0, 0, 0});
        for (std::size_t i = 0; i < colours.size(); ++i)
            out[i] = {GifByteType(qRed(colours[i])), GifByteType(qGreen(colours[i])), GifByteType(qBlue(colours[i]))};
        return out;
    }
};

// One picture of the animation: the rectangle that changed, in the indices of its own palette.
struct GifFrame {
    // A tick of the briefing, not counted from the first tick drawn; flush subtracts that.
    int start = 0;
    QRect rect;
    std::vector<GifColorType> colours;
    std::vector<GifByteType> pixels;
};

// Goes over the rectangle twice, as the palette needs the count of every colour before a pixel can
// be given its index. The image must have 32 bits a pixel and contain the whole rectangle.
GifFrame frameOf(const QImage& image, const QRect& rect, int start)
{
    // The top byte of an RGB32 pixel carries no colour. Setting it to 0xFF keeps one colour from
    // being counted as two.
    const auto pixel = [&image](int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] | 0xFF000000u; };
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[pixel(x, y)];
    Palette palette(counts);
    GifFrame f{start, rect, palette.map(), {}};
    f.pixels.reserve(std::size_t(rect.width()) * std::size_t(rect.height()));
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            f.pixels.push_back(palette.of(pixel(x, y)));
    return f;
}

// The smallest rectangle holding every pixel in which the pictures differ; empty when none does.
QRect changedRect(const QImage& a, const QImage& b)
{
    // Both pictures must have the same size and 32-bit pixels. The edges start inverted, so right
    // stays -1 when nothing differs. Differences at (3, 5) and (7, 6) give a rectangle at (3, 5),
    // 5 wide and 2 high.
    int left = a.width(), top = a.height(), right = -1, bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        if (std::equal(ra, ra + a.width(), rb))
            continue;
        top = std::min(top, y);
        bottom = y;
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] != rb[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

struct GifWriter {
    std::vector<std::uint8_t>* out;
    // giflib takes a return value other than length as a write error.
    static int write(GifFileType* gif, const GifByteType* data, int length)
    {
        auto* self = static_cast<GifWriter*>(gif->UserData);
        self->out->insert(self->out->end(), data, data + length);
        return length;
    }
};

// Closes the handle on the early returns, where an earlier error is already being reported and one
// from closing is dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

Result gifFailure(int error)
{
    // GifErrorString returns null for a code it does not know.
    const char* text = GifErrorString(error);
    return Result::failure(std::string("The animation could not be encoded: ") + (text ? text : "unknown error"));
}

} // namespace

Result briefingAnimationRange(const MissionFile& mission, const BriefingAnimationOptions& options, int& first, int& last)
{
    const int resetTime = std::max<int>(0, mission.BriefingEvents.ResetTime);
    first = options.from;
    // Any negative end stands for the default. A reset time of 480 gives 479, and a reset time of
    // 0 still leaves tick 0 to draw.
    last = options.to >= 0 ? options.to : std::max(0, resetTime - 1);
    // A GIF stores its width and height in 16 bits.
    if (options.size.width() < 1 || options.size.height() < 1 || options.size.width() > 65535
        || options.size.height() > 65535)
        return Result::failure("The picture size must be between 1 and 65535 pixels each way.");
    if (first < 0 || last < first || last > std::max(resetTime, 0))
        return Result::failure("The ticks to draw must lie between 0 and the briefing's reset time (" + std::to_string(resetTime)
                               + "), the first not after the last.");
    return {};
}

std::vector<int> briefingFrameDelays(const std::vector<int>& startTicks, int endTick)
{
    std::vector<int> delays;
    for (std::size_t i = 0; i < startTicks.size(); ++i) {
        const int end = i + 1 < startTicks.size() ? startTicks[i + 1] : endTick;
        // Starts 0, 1, 2 with end 3 give 8, 9 and 8, together 25. Rounding each 8.3 by itself
        // would give 24.
        delays.push_back(hundredthsAt(end) - hundredthsAt(startTicks[i]));
    }
    return delays;
}

Result encodeBriefingAnimation(const MissionFile& mission, const BriefingAnimationOptions& options, std::vector<std::uint8_t>& gif)
{
    int first = 0, last = 0;
    if (const Result r = briefingAnimationRange(mission, options, first, last); !r.ok())
        return r;
    // Cleared only after the range is accepted, so a refused range leaves the caller's bytes
    // alone. A later failure can leave part of a GIF in them.
    gif.clear();
    GifWriter writer{&gif};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> file(EGifOpen(&writer, &GifWriter::write, &error));
    if (!file)
        return gifFailure(error);
    // The extensions for looping and delays belong to GIF89a, and the version has to be set before
    // the screen descriptor writes the header.
    EGifSetGifVersion(file.get(), true);
    // Every frame carries its own palette.
    if (EGifPutScreenDesc(file.get(), options.size.width(), options.size.height(), 8, 0, nullptr) == GIF_ERROR)
        return gifFailure(file->Error);
    // Played over and over, as the page plays it.
    static GifByteType loopName[] = "NETSCAPE2.0";
    static GifByteType loopForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(file.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR
        || EGifPutExtensionBlock(file.get(), 11, loopName) == GIF_ERROR
        || EGifPutExtensionBlock(file.get(), 3, loopForever) == GIF_ERROR || EGifPutExtensionTrailer(file.get()) == GIF_ERROR)
        return gifFailure(file->Error);

    bool ok = true;
    const auto put = [&](const GifFrame& f, int delay) {
        // Each picture stays on screen under the next one. Without this a frame holding only the
        // changed rectangle would lose its surroundings.
        GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&gcb, extension);
        std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
            GifMakeMapObject(int(f.colours.size()), f.colours.data()), GifFreeMapObject);
        ok = map && EGifPutExtension(file.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_ERROR
            && EGifPutImageDesc(file.get(), f.rect.x(), f.rect.y(), f.rect.width(), f.rect.height(), false, map.get())
                != GIF_ERROR;
        for (int y = 0; y < f.rect.height() && ok; ++y)
            ok = EGifPutLine(file.get(), const_cast<GifByteType*>(f.pixels.data()) + std::size_t(y) * std::size_t(f.rect.width()),
                             f.rect.width())
                != GIF_ERROR;
    };
    // A frame is written once its time on screen is known: when the next picture differs, or at
    // the end. A time longer than one frame can hold goes on in frames of one unchanged pixel.
    std::optional<GifFrame> pending;
    QImage image(options.size, QImage::Format_RGB32);
    QImage shown;
    const auto flush = [&](int end) {
        if (!pending || !ok)
            return;
        // Both times count from the first tick drawn, so the rounding errors do not add up over
        // the frames.
        int delay = hundredthsAt(end - first) - hundredthsAt(pending->start - first);
        put(*pending, std::min(delay, kMaxGifDelay));
        // Taken from shown, the picture on screen during this time. A first picture that stands
        // for 10000 ticks lasts 83000 hundredths: 65535 in its own frame and 17465 in a still one.
        const GifFrame still = frameOf(shown, QRect(0, 0, 1, 1), end);
        for (delay -= kMaxGifDelay; delay > 0 && ok; delay -= kMaxGifDelay)
            put(still, std::min(delay, kMaxGifDelay));
        pending.reset();
    };
    BriefingTextCache texts;
    for (int t = first; t <= last && ok; ++t) {
        drawBriefingFrame(image, computeBriefingFrame(mission, std::uint16_t(t)), mission, options.draw, &texts);
        // The first frame covers the whole picture, as there is nothing yet to compare with or to
        // draw over.
        const QRect changed = t == first ? image.rect() : changedRect(shown, image);
        if (changed.isEmpty())
            continue;   // the same picture: the frame before shows longer
        // The waiting frame has to go out before pending and shown are replaced, because flush
        // reads both.
        flush(t);
        pending = frameOf(image, changed, t);
        shown = image.copy();
    }
    // The last tick is also shown for its full length, so the end is one tick after it.
    flush(last + 1);
    if (!ok)
        return gifFailure(file->Error);
    // Closing writes the end of the GIF, so here its error counts. The handle is released first,
    // or GifCloser would close it a second time.
    GifFileType* done = file.release();
    if (EGifCloseFile(done, &error) == GIF_ERROR)
        return gifFailure(error);
    return {};
}

Result writeBriefingAnimation(const MissionFile& mission, const BriefingAnimationOptions& options,
                              const std::filesystem::path& file)
{
    // The whole GIF is gathered in memory, so a refusal or an encoding error returns before the
    // file is touched.
    std::vector<std::uint8_t> gif;
    if (const Result r = encodeBriefingAnimation(mission, options, gif); !r.ok())
        return r;
    if (const std::string error = writeFileSafely(file, gif); !error.empty())
        return Result::failure(error);
    return {};
}

} // namespace vornak
