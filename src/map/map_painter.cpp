// SPDX-License-Identifier: MIT
#include "map/map_painter.h"

#include "base/bytes.h"
#include "base/qt_text.h"
#include "map/map_paths.h"
#include "mission/vocabulary.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VORNAK_MAP_SSE2 1
#endif

namespace vornak {

namespace voc = MissionVocabulary;

bool groupDrawn(const MapView& view, const FlightGroupRecord& fg, int group)
{
    const int iff = fg.IFF();
    if (iff >= kMapIffs)
        return false;
    const bool current = group == view.Current;
    return (view.IffVisible[std::size_t(iff)] && !view.ShowOnlyCurrent) || (view.ShowOnlyCurrent && current) ||
           (view.ShowAllForCurrent && current);
}

bool pointShown(const MapView& view, const FlightGroupRecord& fg, int group, int point)
{
    if (point < 0 || point >= kMapPoints || (fg.PointEnabled(point) != 1 && !view.ShowDisabled))
        return false;
    return view.VisiblePoints[std::size_t(point)] || (view.ShowAllForCurrent && group == view.Current);
}

bool pointGhosted(const MapView& view, const FlightGroupRecord& fg, int point)
{
    return view.ShowDisabled && fg.PointEnabled(point) != 1;
}

QRgb ghostColour(QRgb colour)
{
    auto dim = [](int c) { return c * 3 / 8 + 48; };
    return qRgb(dim(qRed(colour)), dim(qGreen(colour)), dim(qBlue(colour)));
}

bool pointDrawn(const MapView& view, const FlightGroupRecord& fg, int group, int point)
{
    return pointShown(view, fg, group, point) && view.InView(fg, point);
}

namespace {

// Where FlightGroupRecord keeps the points' coordinates (X, then Y, then Z, 15 words each) and
// their use flags.
constexpr std::size_t kPointCoords = 168, kCoordAxisBytes = 30, kPointsEnabled = 258;

} // namespace

void drawnPoints(const MapView& view, std::span<const FlightGroupRecord> groups, std::vector<DrawnPoint>& out)
{
    out.clear();
    const int axisH = view.HorizAxis(), axisV = view.VertAxis();
    const double unit = view.Geometry.Unit;
    // The view's edges in stored units, and the shown plane's offsets, as InView and MapToScreen
    // work them out.
    const double offH = view.OffH(), offV = view.OffV();
    const double loH = offH * view.Geometry.Unit, hiH = (offH + view.Span) * view.Geometry.Unit;
    const double loV = offV * view.Geometry.Unit, hiV = (offV + view.Span) * view.Geometry.Unit;
    forEachDrawnGroup(view, groups, [&](bool ghosts, int g, const FlightGroupRecord& fg) {
        const bool allShown = view.ShowAllForCurrent && g == view.Current;
        // The record's bytes read straight: the use flags and the coordinates of the shown axes,
        // 15 words each, as FlightGroupRecord keeps them.
        const std::uint8_t* const bytes = fg.bytes.data();
        const std::uint8_t* const rawH = bytes + kPointCoords + kCoordAxisBytes * std::size_t(axisH);
        const std::uint8_t* const rawV = bytes + kPointCoords + kCoordAxisBytes * std::size_t(axisV);
        for (int p = 0; p < kMapPoints; ++p) {
            const bool used = getU16(bytes + kPointsEnabled + 2 * p) == 1;
            // Out of use, a point is drawn only ghosted, with the ghosts; in use, with the rest.
            if (view.ShowDisabled ? used == ghosts : !used)
                continue;
            if (!view.VisiblePoints[std::size_t(p)] && !allShown)
                continue;
            const int h = getI16(rawH + 2 * p), v = getI16(rawV + 2 * p);
            if (!(loH < h && h < hiH && loV < v && v < hiV))
                continue;
            out.push_back({{g, p},
                           {roundPixel((h / unit - offH) * view.ScaleH), roundPixel((v / unit - offV) * view.ScaleV)},
                           ghosts});
        }
    });
}

std::optional<CraftShape> startPointShape(const MapView& view, const FlightGroupRecord& fg, int point)
{
    const std::size_t type = fg.ShipType();
    if (type >= voc::CraftTypes.size())
        return std::nullopt;
    const int axisH = view.HorizAxis();
    const int axisV = view.VertAxis();
    const double sh = fg.Coord(axisH, point);
    const double sv = fg.Coord(axisV, point);
    // The heading point: waypoint 1, or ten units up the view when it is not in use.
    constexpr int kWaypoint1 = 4;
    double hh = sh;
    double hv = sv - 10.0 * kCoordUnit;
    if (fg.PointEnabled(kWaypoint1) == 1) {
        hh = fg.Coord(axisH, kWaypoint1);
        hv = fg.Coord(axisV, kWaypoint1);
    }
    if (hh == sh && hv == sv)
        hv -= kCoordUnit;
    const double dh = (hh - sh) / kCoordUnit;
    const double dv = (hv - sv) / kCoordUnit;
    const double length = std::hypot(dh, dv);

    const voc::CraftType& craft = voc::CraftTypes[type];
    double front = craft.lengthFront / 1000.0;
    double back = craft.lengthBack / 1000.0;
    double half = craft.width / 2000.0;
    if (view.Axis == kPlaneXZ) {
        half = craft.height / 2000.0;
    } else if (view.Axis == kPlaneYZ) {
        front = back = craft.width / 2000.0;
        half = craft.height / 2000.0;
    }
    auto screen = [&view](double h, double v) {
        return QPoint(roundPixel((h - view.OffH()) * view.ScaleH), roundPixel((v - view.OffV()) * view.ScaleV));
    };
    const double s0h = sh / kCoordUnit;
    const double s0v = sv / kCoordUnit;
    const QPoint nose = screen(s0h + front * dh / length, s0v + front * dv / length);
    const QPoint tail = screen(s0h - back * dh / length, s0v - back * dv / length);
    if (std::abs(nose.x() - tail.x()) < 2 && std::abs(nose.y() - tail.y()) < 2)
        return std::nullopt;

    const double a = half * (dv / length * view.ScaleH);
    const double b = half * (dh / length * view.ScaleV);
    auto corner = [](QPoint p, double x, double y) { return QPoint(roundPixel(p.x() + x), roundPixel(p.y() + y)); };
    CraftShape s;
    s.Nose = nose;
    s.Tail = tail;
    s.Body << corner(tail, a, -b) << corner(tail, -a, b) << corner(nose, -a, b) << corner(nose, a, -b);
    s.Heading << corner(tail, a, -b) << nose << corner(tail, -a, b);
    const QPoint lo(std::min(tail.x(), nose.x()), std::min(tail.y(), nose.y()));
    const QPoint hi(std::max(tail.x(), nose.x()), std::max(tail.y(), nose.y()));
    const double w = hi.x() - lo.x();
    const double h = hi.y() - lo.y();
    s.LabelAt = QPoint(roundPixel(hi.x() + w / 2), roundPixel(hi.y() - h / 2));
    s.LeaderFrom = QPoint(roundPixel(lo.x() + w / 2), roundPixel(lo.y() + h / 2));
    s.LeaderTo = QPoint(roundPixel(hi.x() + w / 2), roundPixel(hi.y() - h / 2));
    return s;
}

std::string pointLabel(const FlightGroupRecord& fg, int point)
{
    return fg.Name() + " - " + std::string(voc::PointAbbrevs[std::size_t(point)]);
}

std::string pointName(int point)
{
    if (point < 4)
        return "Start Point " + std::to_string(point + 1);
    if (point < 12)
        return "Waypoint " + std::to_string(point - 3);
    static constexpr const char* kOthers[] = {"Rendezvous Point", "Hyperspace Point", "Breifing Point"};
    return kOthers[std::clamp(point - 12, 0, 2)];
}

std::string pointTooltip(const MapView& view, const FlightGroupRecord& fg, int point)
{
    return fg.Name() + ": " + pointName(point) + " (" + coordToText(fg.Coord(view.HorizAxis(), point)) + ", " +
           coordToText(fg.Coord(view.VertAxis(), point)) + ")" + (pointGhosted(view, fg, point) ? ", not in use" : "");
}

void useMapFont(QPainter& p)
{
    QFont font = p.font();
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
}

namespace {

// Dots and craft bodies, in the given colour: what the map draws and what colour picking draws.
void fillDot(QPainter& p, QPoint at, const QColor& colour)
{
    p.fillRect(QRect(at.x() - 2, at.y() - 2, 4, 4), colour);
}

void fillBody(QPainter& p, const CraftShape& s, const QColor& colour)
{
    p.setPen(colour);
    p.setBrush(colour);
    p.drawPolygon(s.Body);
}

QRgb pointColour(const MapView& view, const FlightGroupRecord& fg, int point)
{
    const QRgb colour = view.IffColors[fg.IFF()];
    return pointGhosted(view, fg, point) ? ghostColour(colour) : colour;
}

QPoint roundedScreen(const MapView& view, const FlightGroupRecord& fg, int point)
{
    const QPointF s = view.PointToScreen(fg, point);
    return {roundPixel(s.x()), roundPixel(s.y())};
}

} // namespace

void drawGridPicture(const MapView& view, QImage& grid)
{
    const QSize size(view.Width, view.Height);
    const QSize pixels(roundPixel(size.width() * view.PixelRatio), roundPixel(size.height() * view.PixelRatio));
    if (grid.size() != pixels || grid.format() != QImage::Format_RGB32)
        grid = QImage(pixels, QImage::Format_RGB32);
    grid.setDevicePixelRatio(view.PixelRatio);
    grid.fill(Qt::black);
    if (!view.GridOn)
        return;
    QPainter p(&grid);
    useMapFont(p);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(Qt::black);
    const int ascent = p.fontMetrics().ascent();
    const QColor major(128, 0, 0);
    const QColor minor(64, 0, 0);
    const MapGeometry& g = view.Geometry;
    if (view.Zoom < 0) {
        // Zoomed out past zoom 0 (the whole range in view): lines on round values at least 24 pixels
        // apart, each labelled unless its label would touch the one before.
        const double step = gridStep(view);
        const QFontMetrics fm = p.fontMetrics();
        auto wide = [&](double off, double scale, bool vertical) {
            int lastEnd = std::numeric_limits<int>::min();
            for (double value = std::ceil(off / step) * step; (value - off) < view.Span; value += step) {
                const int at = roundPixel(scale * (value - off));
                p.setPen(major);
                if (vertical)
                    p.drawLine(at, 0, at, view.Height - 1);
                else
                    p.drawLine(0, at, view.Width - 1, at);
                const QString text = QString::fromStdString(fixedText(value, 4, 2));
                const QRect box = vertical ? QRect(at - 10, 1, fm.horizontalAdvance(text), fm.height())
                                           : QRect(1, at - 5, fm.horizontalAdvance(text), fm.height());
                const int from = vertical ? box.left() : box.top();
                if (from <= lastEnd + 2)
                    continue;
                lastEnd = vertical ? box.right() : box.bottom();
                p.drawText(box.topLeft() + QPoint(0, ascent), text);
            }
        };
        wide(view.OffH(), view.ScaleH, true);
        wide(view.OffV(), view.ScaleV, false);
        return;
    }
    const double step = gridStep(view);
    auto lines = [&](double off, double scale, bool vertical) {
        // The lines stand on half units counted from the first half unit at or right of the
        // edge; where the offset is itself a half unit, as the scroll bars set it, that is the
        // offset plus its own fraction, and every line lands where it always has.
        const double first = std::ceil(off * 2) / 2;
        for (double value = first + (first - std::trunc(first));; value += step) {
            const double t = value - off;
            if (!(t < view.Span))
                break;
            const bool isMajor = value == std::trunc(value);
            const int at = roundPixel(scale * t);
            if (isMajor || view.Zoom > g.MinorLinesAbove) {
                p.setPen(isMajor ? major : minor);
                if (vertical)
                    p.drawLine(at, 0, at, view.Height - 1);
                else
                    p.drawLine(0, at, view.Width - 1, at);
            }
            if (view.Zoom > g.LabelsAbove && isMajor) {
                p.setPen(major);
                const QPoint topLeft = vertical ? QPoint(at - 10, 1) : QPoint(1, at - 5);
                p.drawText(topLeft + QPoint(0, ascent), QString::fromStdString(fixedText(value, 4, 2)));
            }
        }
    };
    lines(view.OffH(), view.ScaleH, true);
    lines(view.OffV(), view.ScaleV, false);
}

MapCanvas::LabelMask& MapCanvas::label(const QPainter& p, int group, const FlightGroupRecord& fg, int point)
{
    // Kept by group while the group's name stays: no text is built for a label drawn before.
    if (std::size_t(group) >= labels_.size())
        labels_.resize(std::size_t(group) + 1);
    GroupLabels& kept = labels_[std::size_t(group)];
    // The name cannot change during a paint: it is looked at once a paint.
    if (kept.checked != paints_ && !std::equal(kept.name.begin(), kept.name.end(), fg.bytes.begin())) {
        std::copy_n(fg.bytes.begin(), kept.name.size(), kept.name.begin());
        for (const std::optional<LabelMask>& m : kept.masks)
            if (m)
                labelBitsLive_ -= m->rowWords();
        kept.masks = {};
    }
    kept.checked = paints_;
    std::optional<LabelMask>& keptMask = kept.masks[std::size_t(point)];
    if (keptMask)
        return *keptMask;
    const QString text = fromGameText(pointLabel(fg, point));
    const QFontMetrics fm = p.fontMetrics();
    const double ratio = labelRatio_;
    const int spriteWidth = roundPixel((fm.horizontalAdvance(text) + 2 * kLabelMargin) * ratio);
    const int spriteHeight = roundPixel(fm.height() * ratio);
    // Drawn on the paint's one picture for new labels, cleared first, and read as far as this
    // label's own box reaches: what a picture of just that box would show.
    if (!labelPainter_->isActive() || labelSprite_.width() < spriteWidth || labelSprite_.height() != spriteHeight ||
        labelSprite_.devicePixelRatio() != ratio) {
        if (labelPainter_->isActive())
            labelPainter_->end();
        labelSprite_ = QImage(std::max(spriteWidth, labelSprite_.width()), spriteHeight, QImage::Format_RGB32);
        labelSprite_.setDevicePixelRatio(ratio);
        labelPainter_->begin(&labelSprite_);
        labelPainter_->setFont(p.font());
        labelPainter_->setPen(Qt::white);
    }
    labelPainter_->fillRect(QRectF(0, 0, labelSprite_.width() / ratio + 1, spriteHeight / ratio + 1), Qt::black);
    labelPainter_->drawText(QPoint(kLabelMargin, fm.ascent()), text);
    LabelMask mask;
    mask.width = spriteWidth;
    mask.height = spriteHeight;
    mask.words = (mask.width + 63) / 64;
    // The text's pixels, a bit each (red of 128 or more, bit 23 of the pixel), row by row; then
    // its runs from the bits.
    const std::size_t words = std::size_t(mask.words);
    spriteBits_.assign(words * std::size_t(spriteHeight), 0);
    spriteRuns_.clear();
    for (int y = 0; y < spriteHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(labelSprite_.constScanLine(y));
        std::uint64_t* const bits = spriteBits_.data() + std::size_t(y) * words;
        for (int x = 0; x < spriteWidth; ++x)
            bits[x / 64] |= std::uint64_t((line[x] >> 23) & 1) << (x % 64);
        // The first column from x on whose bit is `set`, or the width.
        auto next = [&](int x, bool set) {
            std::size_t k = std::size_t(x / 64);
            std::uint64_t b = (set ? bits[k] : ~bits[k]) & (~std::uint64_t(0) << (x % 64));
            while (!b) {
                if (++k == words)
                    return spriteWidth;
                b = set ? bits[k] : ~bits[k];
            }
            return std::min(spriteWidth, int(k * 64) + std::countr_zero(b));
        };
        for (int x = next(0, true); x < spriteWidth;) {
            const int end = next(x, false);
            spriteRuns_.push_back({y, x - labelMargin_, end - x});
            x = end < spriteWidth ? next(end, true) : spriteWidth;
        }
    }
    mask.runs.assign(spriteRuns_.begin(), spriteRuns_.end());   // in one allocation
    if (!mask.runs.empty()) {
        mask.firstRow = mask.runs.front().y;
        mask.endRow = mask.runs.back().y + 1;
    }
    // The rows that hold any pixels, at the end of the pool.
    mask.bitsAt = labelBits_.size();
    const auto from = spriteBits_.begin() + std::ptrdiff_t(std::size_t(mask.firstRow) * words);
    labelBits_.insert(labelBits_.end(), from, from + std::ptrdiff_t(mask.rowWords()));
    labelBitsLive_ += mask.rowWords();
    keptMask = std::move(mask);
    return *keptMask;
}

void MapCanvas::compactLabelBits()
{
    std::vector<std::uint64_t> live;
    live.reserve(labelBitsLive_);
    for (GroupLabels& kept : labels_)
        for (std::optional<LabelMask>& m : kept.masks)
            if (m) {
                const auto from = labelBits_.begin() + std::ptrdiff_t(m->bitsAt);
                m->bitsAt = live.size();
                live.insert(live.end(), from, from + std::ptrdiff_t(m->rowWords()));
            }
    labelBits_ = std::move(live);
}

void MapCanvas::drawLabel(LabelMask& mask, QPoint topLeft, QRgb colour)
{
    const int w = picture_.width(), h = picture_.height();
    if (labelRatio_ != 1.0)
        topLeft = QPoint(roundPixel(topLeft.x() * labelRatio_), roundPixel(topLeft.y() * labelRatio_));
    const QRect inside(topLeft - QPoint(labelMargin_, 0), QSize(mask.width, mask.height));
    if (picture_.rect().contains(inside)) {
        // Wholly inside: every pixel of the text lies a fixed distance from its corner.
        if (mask.stride != w) {
            mask.pixels.clear();
            for (const LabelMask::Run& r : mask.runs)
                for (int i = 0; i < r.length; ++i)
                    mask.pixels.push_back(r.y * w + r.x + i);
            mask.stride = w;
        }
        QRgb* const origin = pixels_ + std::ptrdiff_t(topLeft.y()) * w + topLeft.x();
        for (const int at : mask.pixels)
            origin[at] = colour;
        return;
    }
    for (const LabelMask::Run& r : mask.runs) {
        const int y = topLeft.y() + r.y;
        if (y < 0 || y >= h)
            continue;
        const int x0 = std::max(0, topLeft.x() + r.x);
        const int x1 = std::min(w, topLeft.x() + r.x + r.length);
        if (x0 < x1)
            std::fill(pixels_ + std::ptrdiff_t(y) * w + x0, pixels_ + std::ptrdiff_t(y) * w + x1, colour);
    }
}

void MapCanvas::drawPoints(QPainter& p, const MapView& view, std::span<const FlightGroupRecord> groups)
{
    const int halfText = p.fontMetrics().height() / 2;
    forEachDrawnPoint(view, groups, [&](int g, int point) {
        const FlightGroupRecord& fg = groups[std::size_t(g)];
        const QColor colour = QColor::fromRgb(pointColour(view, fg, point));
        if (view.RelativeDots && point < 4) {
            if (const auto shape = startPointShape(view, fg, point)) {
                drawnAt_[std::size_t(g) * kMapPoints + std::size_t(point)] = roundedScreen(view, fg, point);
                fillBody(p, *shape, colour);
                p.setPen(fg.IFF() != 0 ? QColor(255, 255, 255) : QColor(0, 0, 255));
                p.drawPolyline(shape->Heading);
                p.setPen(colour);
                drawLabel(label(p, g, fg, point), shape->LabelAt - QPoint(0, halfText), colour.rgb());
                p.drawLine(shape->LeaderFrom, shape->LeaderTo);
                return;
            }
        }
        const QPoint at = roundedScreen(view, fg, point);
        drawnAt_[std::size_t(g) * kMapPoints + std::size_t(point)] = at;
        p.setPen(colour);
        drawLabel(label(p, g, fg, point), QPoint(at.x() + 4, at.y() - halfText - 2), colour.rgb());
        fillDot(p, at, colour);
    });
}

std::optional<MapCanvas::SteppedLine> MapCanvas::StepLine(QPointF a, QPointF b, int w, int h, QRgb colour)
{
    // Cut to the picture (Liang-Barsky) before rounding, so far ends stay exact. A line whose
    // ends lie a pixel or more inside keeps t0 = 0 and t1 = 1, as the cut would find.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double edges[4][2] = {{-dx, a.x() + 0.5}, {dx, w - 0.5 - a.x()}, {-dy, a.y() + 0.5}, {dy, h - 0.5 - a.y()}};
    const bool inside = std::min(a.x(), b.x()) >= 0 && std::max(a.x(), b.x()) <= w - 1 && std::min(a.y(), b.y()) >= 0 &&
                        std::max(a.y(), b.y()) <= h - 1;
    for (const auto& [q, r] : edges) {
        if (inside)
            break;
        if (q == 0) {
            if (r < 0)
                return std::nullopt;
            continue;
        }
        const double t = r / q;
        if (q < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    SteppedLine l;
    l.colour = colour;
    l.x0 = std::clamp(roundPixel(a.x() + t0 * dx), 0, w - 1);
    l.y0 = std::clamp(roundPixel(a.y() + t0 * dy), 0, h - 1);
    const int x1 = std::clamp(roundPixel(a.x() + t1 * dx), 0, w - 1), y1 = std::clamp(roundPixel(a.y() + t1 * dy), 0, h - 1);
    l.top = std::min(l.y0, y1);
    l.bottom = std::max(l.y0, y1);
    // One pixel a step along the longer axis; the other moves in 16.16 fixed point.
    const int ex = x1 - l.x0, ey = y1 - l.y0;
    l.steps = std::max(std::abs(ex), std::abs(ey));
    l.xMajor = std::abs(ex) >= std::abs(ey);
    if (l.steps == 0)
        return l;
    if (l.xMajor) {
        l.step = ex > 0 ? 1 : -1;
        l.slope = (std::int64_t(ey) << 16) / l.steps;
    } else {
        l.step = ey > 0 ? 1 : -1;
        l.slope = (std::int64_t(ex) << 16) / l.steps;
    }
    return l;
}

namespace {

// The first n >= 0 with y + n * d >= limit, for d > 0.
std::int64_t firstReaching(std::int64_t y, std::int64_t d, std::int64_t limit)
{
    const std::int64_t a = limit - y;
    return a <= 0 ? 0 : (a + d - 1) / d;
}

} // namespace

void MapCanvas::DrawStepped(QRgb* pixels, int w, const SteppedLine& l, int fromY, int toY)
{
    // The steps whose line lies in fromY..toY (less one): the same pixels as the whole line has there.
    std::int64_t first = 0, end = std::int64_t(l.steps) + 1;
    auto within = [&](std::int64_t y, std::int64_t d, std::int64_t from, std::int64_t to) {
        // Steps with y + n * d in from..to (less one).
        if (d < 0) {
            y = -y;
            d = -d;
            std::swap(from, to);
            from = -from + 1;
            to = -to + 1;
        }
        if (d == 0) {
            if (y < from || y >= to)
                end = 0;
            return;
        }
        first = std::max(first, firstReaching(y, d, from));
        end = std::min(end, firstReaching(y, d, to));
    };
    if (l.xMajor) {
        const std::int64_t y = (std::int64_t(l.y0) << 16) + 0x8000;
        within(y, l.slope, std::int64_t(fromY) << 16, std::int64_t(toY) << 16);
        for (std::int64_t n = first; n < end; ++n)
            pixels[std::ptrdiff_t((y + n * l.slope) >> 16) * w + l.x0 + n * l.step] = l.colour;
    } else {
        within(l.y0, l.step, fromY, toY);
        const std::int64_t x = (std::int64_t(l.x0) << 16) + 0x8000;
        for (std::int64_t n = first; n < end; ++n)
            pixels[std::ptrdiff_t(l.y0 + n * l.step) * w + std::ptrdiff_t((x + n * l.slope) >> 16)] = l.colour;
    }
}

namespace {

// Lines one pixel wide (in the box's units), both ends drawn, cut at the picture's edges:
// thousands of long route legs are written straight into the picture.
void thinLines(QImage& picture, double ratio, std::span<const QLineF> lines, QRgb colour)
{
    const int w = picture.width(), h = picture.height();
    auto* const pixels = reinterpret_cast<QRgb*>(picture.bits());
    for (const QLineF& l : lines)
        if (const auto stepped = MapCanvas::StepLine(l.p1() * ratio, l.p2() * ratio, w, h, colour))
            MapCanvas::DrawStepped(pixels, w, *stepped, 0, h);
}

// The lines of every drawn group's route, each leg with an arrow head at three fifths of its way,
// in drawing order, IFF by IFF.
std::vector<MapCanvas::SteppedLine> routeLines(const QImage& picture, const MapView& view,
                                              std::span<const FlightGroupRecord> groups)
{
    std::array<std::vector<QLineF>, kMapIffs> lines;
    for (int g = 0; g < int(groups.size()); ++g) {
        const FlightGroupRecord& fg = groups[std::size_t(g)];
        if (!groupDrawn(view, fg, g))
            continue;
        std::vector<QLineF>& out = lines[fg.IFF()];
        for (const PathLeg& leg : groupPath(fg)) {
            const QPointF a = view.PointToScreen(fg, leg.from), b = view.PointToScreen(fg, leg.to);
            const QRectF reach = QRectF(a, b).normalized().adjusted(-8, -8, 8, 8);
            if (!reach.intersects(QRectF(0, 0, view.Width, view.Height)))
                continue;
            out.emplace_back(a, b);
            const QPointF d = b - a;
            const double length = std::hypot(d.x(), d.y());
            if (length < 16)
                continue;
            const QPointF tip = a + d * 0.6, back = d / length * 6.0, side(-back.y() / 2, back.x() / 2);
            out.emplace_back(tip, tip - back + side);
            out.emplace_back(tip, tip - back - side);
        }
    }
    std::vector<MapCanvas::SteppedLine> stepped;
    for (int iff = 0; iff < kMapIffs; ++iff)
        for (const QLineF& l : lines[std::size_t(iff)])
            if (const auto s = MapCanvas::StepLine(l.p1() * view.PixelRatio, l.p2() * view.PixelRatio, picture.width(),
                                                   picture.height(), view.IffColors[std::size_t(iff)]))
                stepped.push_back(*s);
    return stepped;
}

// The marks of the point kinds over the dots (a square round a start point, a diamond round the
// rendezvous, a cross over the hyperspace point, a triangle for the briefing point, which only
// this drawing shows), and the altitude ticks in grey.
void drawPointKinds(QPainter& p, QImage& picture, const MapView& view, std::span<const FlightGroupRecord> groups)
{
    std::array<std::vector<QLineF>, kMapIffs> marks;
    std::vector<QLineF> ticks;
    auto mark = [](std::vector<QLineF>& out, PointKind kind, QPoint c) {
        const int x = c.x(), y = c.y();
        switch (kind) {
        case PointKind::Start:
            out.insert(out.end(), {QLineF(x - 4, y - 4, x + 3, y - 4), QLineF(x + 3, y - 4, x + 3, y + 3),
                                   QLineF(x + 3, y + 3, x - 4, y + 3), QLineF(x - 4, y + 3, x - 4, y - 4)});
            break;
        case PointKind::Rendezvous:
            out.insert(out.end(), {QLineF(x, y - 5, x + 5, y), QLineF(x + 5, y, x, y + 5), QLineF(x, y + 5, x - 5, y),
                                   QLineF(x - 5, y, x, y - 5)});
            break;
        case PointKind::Hyperspace:
            out.insert(out.end(), {QLineF(x - 5, y - 5, x + 5, y + 5), QLineF(x - 5, y + 5, x + 5, y - 5)});
            break;
        case PointKind::Briefing:
            out.insert(out.end(), {QLineF(x, y - 5, x + 5, y + 4), QLineF(x + 5, y + 4, x - 5, y + 4),
                                   QLineF(x - 5, y + 4, x, y - 5)});
            break;
        case PointKind::Waypoint:
            break;
        }
    };
    constexpr int kBriefingPoint = 14;
    for (int g = 0; g < int(groups.size()); ++g) {
        const FlightGroupRecord& fg = groups[std::size_t(g)];
        if (!groupDrawn(view, fg, g))
            continue;
        for (int point = 0; point < kMapPoints; ++point) {
            if (!pointDrawn(view, fg, g, point) || pointGhosted(view, fg, point))
                continue;
            const QPoint at = roundedScreen(view, fg, point);
            mark(marks[fg.IFF()], kindOfPoint(point), at);
            if (const int tick = altitudeTick(view, fg, point))
                ticks.emplace_back(at.x() + 3, at.y(), at.x() + 3, at.y() - tick);
        }
        if (fg.PointEnabled(kBriefingPoint) == 1 && view.InView(fg, kBriefingPoint))
            mark(marks[fg.IFF()], PointKind::Briefing, roundedScreen(view, fg, kBriefingPoint));
    }
    for (int iff = 0; iff < kMapIffs; ++iff)
        thinLines(picture, view.PixelRatio, marks[std::size_t(iff)], view.IffColors[std::size_t(iff)]);
    thinLines(picture, view.PixelRatio, ticks, qRgb(160, 160, 160));

    // The legend, at the bottom left.
    const QFontMetrics fm = p.fontMetrics();
    const int rowHeight = std::max(12, fm.height());
    const int width = 20 + fm.horizontalAdvance(QStringLiteral("Hyperspace")) + 6;
    const int rows = int(std::size(kPointKindNames));
    const QRect box(4, view.Height - 4 - rows * rowHeight - 4, width, rows * rowHeight + 4);
    p.fillRect(box, QColor(24, 24, 24));
    p.setPen(QColor(160, 160, 160));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    std::vector<QLineF> legend;
    for (int i = 0; i < rows; ++i) {
        const QPoint c(box.left() + 10, box.top() + 2 + i * rowHeight + rowHeight / 2);
        if (PointKind(i) == PointKind::Waypoint || PointKind(i) == PointKind::Start)
            p.fillRect(QRect(c.x() - 2, c.y() - 2, 4, 4), QColor(220, 220, 220));
        mark(legend, PointKind(i), c);
        p.setPen(QColor(220, 220, 220));
        p.drawText(QPoint(c.x() + 10, c.y() - fm.height() / 2 + fm.ascent()), QString::fromLatin1(kPointKindNames[i]));
    }
    p.drawLines(legend.data(), int(legend.size()));
}

} // namespace

bool MapCanvas::layDownBackwards(const MapView& view) const
{
    // Craft shapes are polygons QPainter fills; dots at whole pixel ratios are plain squares.
    const double r = view.PixelRatio;
    return !view.RelativeDots && r >= 1 && r <= 8 && r == std::floor(r);
}

namespace {

// Takes the pixels of `bits` that `taken` does not hold yet, and marks them in the colour's `ink`.
// No pixel is written here and no branch depends on the bits: the band's pixels are written
// afterwards, colour by colour, from the ink.
inline void takeBits(std::uint64_t& taken, std::uint64_t& ink, std::uint64_t bits)
{
    ink |= bits & ~taken;
    taken |= bits;
}

#if VORNAK_MAP_SSE2
// For each byte of ink, the masks of its eight pixels: all ones where its bit is set.
struct ByteMasks {
    alignas(16) std::uint32_t masks[256][8];
    constexpr ByteMasks() : masks{}
    {
        for (int b = 0; b < 256; ++b)
            for (int i = 0; i < 8; ++i)
                masks[b][i] = (b >> i) & 1 ? 0xFFFFFFFFu : 0u;
    }
};
constexpr ByteMasks kByteMasks;
#endif

// Writes `colour` to the pixels at[i] whose bit i is set; all 64 lie in the picture when `whole`.
inline void writeInk(QRgb* at, std::uint64_t bits, QRgb colour, bool whole)
{
#if VORNAK_MAP_SSE2
    if (whole) {
        // Eight pixels at a time, byte by byte of the ink, those without any passed over.
        const __m128i ink = _mm_set1_epi32(int(colour));
        while (bits) {
            const int first = std::countr_zero(bits) & ~7;
            const std::uint32_t* const m = kByteMasks.masks[(bits >> first) & 0xFF];
            bits &= ~(std::uint64_t(0xFF) << first);
            auto* const px = reinterpret_cast<__m128i*>(at + first);
            const __m128i m0 = _mm_load_si128(reinterpret_cast<const __m128i*>(m));
            const __m128i m1 = _mm_load_si128(reinterpret_cast<const __m128i*>(m + 4));
            _mm_storeu_si128(px, _mm_or_si128(_mm_andnot_si128(m0, _mm_loadu_si128(px)), _mm_and_si128(m0, ink)));
            _mm_storeu_si128(px + 1,
                             _mm_or_si128(_mm_andnot_si128(m1, _mm_loadu_si128(px + 1)), _mm_and_si128(m1, ink)));
        }
        return;
    }
#else
    (void)whole;
#endif
    for (; bits; bits &= bits - 1)
        at[std::countr_zero(bits)] = colour;
}

} // namespace

inline void MapCanvas::layWord(int y, int word, std::uint64_t bits, int slot)
{
    takeBits(taken_[std::size_t(y) * std::size_t(takenWords_) + std::size_t(word)], inkLine(slot, y)[word], bits);
}

void MapCanvas::layRow(const std::uint64_t* row, int words, int x, int y, int slot)
{
    const int w = width_;
    if (y < 0 || y >= height_)
        return;
    for (int k = 0; k < words; ++k) {
        std::uint64_t bits = row[k];
        int column = x + 64 * k;
        if (!bits || column + 64 <= 0)
            continue;
        if (column >= w)
            break;
        if (column < 0) {
            bits >>= -column;
            column = 0;
        }
        if (w - column < 64)
            bits &= (std::uint64_t(1) << (w - column)) - 1;
        const int word = column / 64, shift = column % 64;
        if (bits << shift)
            layWord(y, word, bits << shift, slot);
        if (shift && (bits >> (64 - shift)))
            layWord(y, word + 1, bits >> (64 - shift), slot);
    }
}

void MapCanvas::layLabel(const LabelMask& mask, QPoint topLeft, int fromRow, int toRow, int slot)
{
    fromRow = std::max(fromRow, mask.firstRow);
    toRow = std::min(toRow, mask.endRow);
    if (topLeft.x() >= 0 && topLeft.x() + mask.width <= width_) {
        // Not cut at the sides, as most labels are: no word needs cutting.
        // Everything the loop needs in locals, which the writes of bits cannot touch.
        const int word0 = topLeft.x() / 64, shift = topLeft.x() % 64, words = mask.words;
        const std::ptrdiff_t takenWords = takenWords_;
        std::uint64_t* taken = taken_.data() + std::ptrdiff_t(topLeft.y() + fromRow) * takenWords + word0;
        std::uint64_t* ink = inkLine(slot, topLeft.y() + fromRow) + word0;
        const std::uint64_t* row = labelRow(mask, fromRow);
        if (words <= 2) {
            // The labels of the plain pixels: a line of them is three words of the picture, the
            // third (or the second and third) left untouched where the label does not reach it.
            // Each line's words have two words more after them, so the third is always there.
#if VORNAK_MAP_SSE2
            // The first two words at once. A shift by 64 gives nothing, so `carry` holds what
            // the shift left carries out of each word, none for a shift of 0.
            const __m128i left = _mm_cvtsi32_si128(shift), right = _mm_cvtsi32_si128(64 - shift);
            auto take = [left](std::uint64_t* taken, std::uint64_t* ink, __m128i bits, __m128i carry) {
                const __m128i t01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(taken));
                const __m128i i01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ink));
                const __m128i t2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(taken + 2));
                const __m128i i2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(ink + 2));
                const __m128i b01 = _mm_or_si128(_mm_sll_epi64(bits, left), _mm_slli_si128(carry, 8));
                const __m128i b2 = _mm_srli_si128(carry, 8);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(ink), _mm_or_si128(i01, _mm_andnot_si128(t01, b01)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(taken), _mm_or_si128(t01, b01));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(ink + 2), _mm_or_si128(i2, _mm_andnot_si128(t2, b2)));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(taken + 2), _mm_or_si128(t2, b2));
            };
            if (words == 2) {
                for (int y = fromRow; y < toRow; ++y, row += 2, taken += takenWords, ink += takenWords) {
                    const __m128i bits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
                    take(taken, ink, bits, _mm_srl_epi64(bits, right));
                }
            } else {
                for (int y = fromRow; y < toRow; ++y, ++row, taken += takenWords, ink += takenWords) {
                    const __m128i bits = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row));
                    take(taken, ink, bits, _mm_srl_epi64(bits, right));
                }
            }
#else
            const int back = 63 - shift;   // b >> back >> 1 is what a shift left by `shift` carries out
            for (int y = fromRow; y < toRow; ++y, row += words, taken += takenWords, ink += takenWords) {
                const std::uint64_t b0 = row[0], b1 = words == 2 ? row[1] : 0;
                takeBits(taken[0], ink[0], b0 << shift);
                takeBits(taken[1], ink[1], (b1 << shift) | (b0 >> back >> 1));
                takeBits(taken[2], ink[2], b1 >> back >> 1);
            }
#endif
            return;
        }
        for (int y = fromRow; y < toRow; ++y, row += words, taken += takenWords, ink += takenWords) {
            std::uint64_t carry = 0;
            for (int k = 0; k < words; ++k) {
                const std::uint64_t bits = row[k];
                takeBits(taken[k], ink[k], (bits << shift) | carry);
                carry = shift ? bits >> (64 - shift) : 0;
            }
            if (carry)
                takeBits(taken[words], ink[words], carry);
        }
        return;
    }
    if (topLeft.x() >= 0 && topLeft.x() < width_) {
        // Cut at the right edge only, as the labels of points near it are: the words of the
        // line from the label's first on, the last one cut at the edge. The label reaches past
        // the edge, so they are its words and the one its last word carries into at most.
        const int word0 = topLeft.x() / 64, shift = topLeft.x() % 64;
        const int words = (width_ + 63) / 64 - word0;
        const std::uint64_t edge = width_ % 64 ? (std::uint64_t(1) << (width_ % 64)) - 1 : ~std::uint64_t(0);
        for (int y = fromRow; y < toRow; ++y) {
            const std::uint64_t* row = labelRow(mask, y);
            const int line = topLeft.y() + y;
            std::uint64_t carry = 0;
            for (int k = 0; k < words; ++k) {
                const std::uint64_t bits = k < mask.words ? row[k] : 0;
                const std::uint64_t lay = (bits << shift) | carry;
                layWord(line, word0 + k, k == words - 1 ? lay & edge : lay, slot);
                carry = shift ? bits >> (64 - shift) : 0;
            }
        }
        return;
    }
    for (int y = fromRow; y < toRow; ++y)
        layRow(labelRow(mask, y), mask.words, topLeft.x(), topLeft.y() + y, slot);
}

void MapCanvas::drawPointsBackwards(QPainter& p, const MapView& view, std::span<const FlightGroupRecord> groups)
{
    const int halfText = p.fontMetrics().height() / 2;
    const int ratio = int(view.PixelRatio);
    drawnPoints(view, groups, order_);
    for (const DrawnPoint& d : order_)
        drawnAt_[std::size_t(d.ref.group) * kMapPoints + std::size_t(d.ref.point)] = d.at;
    // Two words more than the picture's width needs, so that a label can always write three.
    takenWords_ = (width_ + 63) / 64 + 2;
    taken_.assign(std::size_t(takenWords_) * std::size_t(height_), 0);

    // Each object's dot and label, last object first.
    placed_.clear();
    // Each colour a point can have (its IFF's, or the dimmed one) gets a slot of ink as first used;
    // IFFs of one colour share it.
    std::array<int, 2 * kMapIffs> slotOf;
    slotOf.fill(-1);
    int slotCount = 0;
    std::vector<std::pair<int, int>>& spans = placedLines_;   // each placed object's lines
    spans.clear();
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const DrawnPoint& d = *it;
        const FlightGroupRecord& fg = groups[std::size_t(d.ref.group)];
        Placed o;
        int& slot = slotOf[std::size_t(fg.IFF() + (d.ghosted ? kMapIffs : 0))];
        if (slot < 0) {
            const QRgb colour = pointColour(view, fg, d.ref.point);
            slot = int(std::find(slotColours_.begin(), slotColours_.begin() + slotCount, colour) - slotColours_.begin());
            if (slot == slotCount)
                slotColours_[std::size_t(slotCount++)] = colour;
        }
        o.slot = slot;
        o.dot = QRect((d.at.x() - 2) * ratio, (d.at.y() - 2) * ratio, 4 * ratio, 4 * ratio);
        o.mask = &label(p, d.ref.group, fg, d.ref.point);
        o.labelAt = QPoint((d.at.x() + 4) * ratio - labelMargin_, (d.at.y() - halfText - 2) * ratio);
        int top = o.dot.top(), bottom = o.dot.bottom();
        if (o.labelAt.x() < width_ && o.labelAt.x() + o.mask->width > 0 && o.mask->firstRow < o.mask->endRow) {
            top = std::min(top, o.labelAt.y() + o.mask->firstRow);
            bottom = std::max(bottom, o.labelAt.y() + o.mask->endRow - 1);
        }
        top = std::max(top, 0);
        bottom = std::min(bottom, height_ - 1);
        if (top > bottom)
            continue;
        placed_.push_back(o);
        spans.push_back({top, bottom});
    }

    // Sorted into bands of lines: the band's ink stays in the cache while every object over it
    // is laid down.
    const std::size_t lineInk = std::size_t(std::max(slotCount, 1)) * std::size_t(takenWords_) * sizeof(std::uint64_t);
    bandLines_ = int(std::min(std::max(kBandInk / lineInk, std::size_t(kBandLines)), std::size_t(std::max(height_, 1))));
    const int bands = (height_ + bandLines_ - 1) / bandLines_;
    if (int(bandObjects_.size()) < bands)
        bandObjects_.resize(std::size_t(bands));
    for (auto& b : bandObjects_)
        b.clear();
    if (int(bandRoutes_.size()) < bands)
        bandRoutes_.resize(std::size_t(bands));
    for (auto& b : bandRoutes_)
        b.clear();
    for (int i = 0; i < int(routes_.size()); ++i)
        for (int b = routes_[std::size_t(i)].top / bandLines_; b <= routes_[std::size_t(i)].bottom / bandLines_; ++b)
            bandRoutes_[std::size_t(b)].push_back(i);
    if (bands > 1)
        for (int i = 0; i < int(placed_.size()); ++i)
            for (int b = spans[std::size_t(i)].first / bandLines_; b <= spans[std::size_t(i)].second / bandLines_; ++b)
                bandObjects_[std::size_t(b)].push_back(i);

    auto layObject = [&](const Placed& o, int from, int to) {
        // The dot lies over its own label.
        const int dotTop = std::max(o.dot.top(), from), dotEnd = std::min(o.dot.bottom() + 1, to);
        const std::uint64_t dotBits = (std::uint64_t(1) << o.dot.width()) - 1;
        if (o.dot.left() >= 0 && o.dot.right() < width_) {
            // Not cut at the sides: the same one or two words on every line.
            const int word = o.dot.left() / 64, shift = o.dot.left() % 64;
            const std::uint64_t low = dotBits << shift;
            const std::uint64_t high = shift + o.dot.width() > 64 ? dotBits >> (64 - shift) : 0;
            for (int y = dotTop; y < dotEnd; ++y) {
                layWord(y, word, low, o.slot);
                if (high)
                    layWord(y, word + 1, high, o.slot);
            }
        } else {
            for (int y = dotTop; y < dotEnd; ++y)
                layRow(&dotBits, 1, o.dot.left(), y, o.slot);
        }
        layLabel(*o.mask, o.labelAt, from - o.labelAt.y(), to - o.labelAt.y(), o.slot);
    };
    for (int b = 0; b < bands; ++b) {
        const int from = b * bandLines_, to = std::min(height_, from + bandLines_);
        bandTop_ = from;
        ink_.assign(std::size_t(slotCount) * std::size_t(bandLines_) * std::size_t(takenWords_), 0);
        if (bands > 1) {
            for (const int i : bandObjects_[std::size_t(b)])
                layObject(placed_[std::size_t(i)], from, to);
        } else {
            for (const Placed& o : placed_)
                layObject(o, from, to);
        }
        // The routes under the objects, as far as they cross the band.
        for (const int i : bandRoutes_[std::size_t(b)])
            DrawStepped(pixels_, width_, routes_[std::size_t(i)], from, to);
        // The band's pixels, each in the colour of the object that took it; words no object
        // touched are passed over.
        if (slotCount == 0)
            continue;
        // In locals, which the writes of pixels cannot touch.
        const int words = takenWords_, pictureWords = (width_ + 63) / 64;
        const std::ptrdiff_t inkStride = std::ptrdiff_t(bandLines_) * words;
        const std::array<QRgb, 2 * kMapIffs> colours = slotColours_;
        for (int y = from; y < to; ++y) {
            QRgb* const line = pixels_ + std::ptrdiff_t(y) * width_;
            const std::uint64_t* const taken = taken_.data() + std::ptrdiff_t(y) * words;
            const std::uint64_t* const ink = inkLine(0, y);
            for (int k = 0; k < pictureWords; ++k) {
                if (!taken[k])
                    continue;
                QRgb* const at = line + std::ptrdiff_t(k) * 64;
                const bool whole = (k + 1) * 64 <= width_;
                for (int c = 0; c < slotCount; ++c)
                    if (const std::uint64_t bits = ink[c * inkStride + k])
                        writeInk(at, bits, colours[std::size_t(c)], whole);
            }
        }
    }
}

const QImage& MapCanvas::GridFor(const MapView& view)
{
    const GridKey key{view.Geometry, view.Axis,       view.Zoom,      view.Width, view.Height,
                      view.OffH(),   view.OffV(),     view.PixelRatio, view.GridOn};
    if (!gridKey_ || *gridKey_ != key) {
        drawGridPicture(view, grid_);
        gridKey_ = key;
        // A grid of a few lines is kept as its lit pixels too: a paint then clears the picture
        // and puts them back, cheaper than copying the whole grid picture.
        gridInk_.clear();
        const auto* bits = reinterpret_cast<const QRgb*>(grid_.constBits());
        const std::size_t n = std::size_t(grid_.width()) * std::size_t(grid_.height());
        gridSparse_ = true;
        for (std::size_t i = 0; i < n && gridSparse_; ++i)
            if (bits[i] != kBlack) {
                gridInk_.push_back({std::uint32_t(i), bits[i]});
                gridSparse_ = gridInk_.size() * 8 < n;
            }
    }
    return grid_;
}

bool MapCanvas::showsMap(const MapView& view, std::span<const FlightGroupRecord> groups) const
{
    if (!pictureKept_)
        return false;
    // The pointer's display values are the one part of the view no pixel depends on.
    MapView seen = paintedFrom_.view;
    seen.CursorH = view.CursorH;
    seen.CursorV = view.CursorV;
    return seen == view && std::ranges::equal(paintedFrom_.groups, groups);
}

bool MapCanvas::showsMarks(std::span<const MapPointRef> selected, const std::optional<QRect>& band,
                           const std::optional<QLineF>& ruler) const
{
    // The ruler's ends to the last bit: QLineF's own comparison lets tiny moves pass.
    auto sameLine = [](const std::optional<QLineF>& a, const std::optional<QLineF>& b) {
        return a.has_value() == b.has_value() &&
               (!a || (a->x1() == b->x1() && a->y1() == b->y1() && a->x2() == b->x2() && a->y2() == b->y2()));
    };
    return std::ranges::equal(paintedFrom_.selected, selected) && paintedFrom_.band == band &&
           sameLine(paintedFrom_.ruler, ruler);
}

const QImage& MapCanvas::PaintMap(const MapView& view, std::span<const FlightGroupRecord> groups,
                                  std::span<const MapPointRef> selected, std::optional<QRect> band,
                                  std::optional<QLineF> ruler)
{
    const bool sameMap = showsMap(view, groups);
    if (sameMap && showsMarks(selected, band, ruler))
        return picture_;
    // Forgotten while the picture is redrawn: a paint cut short leaves none kept.
    pictureKept_ = false;
    if (sameMap && mapKept_) {
        // Only the marks over the map changed: they are drawn again over the map's own picture.
        pixels_ = reinterpret_cast<QRgb*>(picture_.bits());
        std::memcpy(pixels_, map_.constBits(), std::size_t(map_.sizeInBytes()));
        QPainter p(&picture_);
        useMapFont(p);
        drawMarks(p, view, groups, selected, band, ruler);
    } else {
        mapKept_ = false;
        paintPoints(view, groups);
        if (sameMap) {
            // The marks change while the map stays, as while a band or a ruler is drawn: the
            // map's own picture is kept for the next of them.
            if (map_.size() != picture_.size() || map_.format() != picture_.format())
                map_ = QImage(picture_.size(), picture_.format());
            std::memcpy(map_.bits(), picture_.constBits(), std::size_t(picture_.sizeInBytes()));
            mapKept_ = true;
        }
        QPainter p(&picture_);
        useMapFont(p);
        drawMarks(p, view, groups, selected, band, ruler);
        paintedFrom_.view = view;
        paintedFrom_.groups.assign(groups.begin(), groups.end());
    }
    paintedFrom_.selected.assign(selected.begin(), selected.end());
    paintedFrom_.band = band;
    paintedFrom_.ruler = ruler;
    pictureKept_ = true;
    return picture_;
}

void MapCanvas::paintPoints(const MapView& view, std::span<const FlightGroupRecord> groups)
{
    GridFor(view);
    if (picture_.size() != grid_.size() || picture_.format() != grid_.format())
        picture_ = QImage(grid_.size(), grid_.format());
    picture_.setDevicePixelRatio(view.PixelRatio);
    if (labelRatio_ != view.PixelRatio) {
        // Masks made for other pixels: every label is drawn again at the new ratio.
        labels_.clear();
        labelBits_.clear();
        labelBitsLive_ = 0;
        labelRatio_ = view.PixelRatio;
        labelMargin_ = roundPixel(kLabelMargin * labelRatio_);
    }
    if (labelBits_.size() > 2 * labelBitsLive_ + 4096)
        compactLabelBits();
    pixels_ = reinterpret_cast<QRgb*>(picture_.bits());
    width_ = picture_.width();
    height_ = picture_.height();
    if (gridSparse_) {
        picture_.fill(kBlack);
        for (const auto& [at, colour] : gridInk_)
            pixels_[at] = colour;
    } else {
        std::memcpy(pixels_, grid_.constBits(), std::size_t(grid_.sizeInBytes()));
    }
    QPainter p(&picture_);
    useMapFont(p);
    QPainter sprites;   // the texts of new labels, begun on the first
    labelPainter_ = &sprites;
    ++paints_;
    drawnAt_.assign(groups.size() * kMapPoints, kNotDrawn);
    routes_.clear();
    if (view.ShowPaths)
        routes_ = routeLines(picture_, view, groups);
    if (layDownBackwards(view)) {
        drawPointsBackwards(p, view, groups);
    } else {
        for (const SteppedLine& l : routes_)
            DrawStepped(pixels_, width_, l, 0, height_);
        drawPoints(p, view, groups);
    }
    labelPainter_ = nullptr;
    if (view.ShowPaths)
        drawPointKinds(p, picture_, view, groups);
}

void MapCanvas::drawMarks(QPainter& p, const MapView& view, std::span<const FlightGroupRecord> groups,
                          std::span<const MapPointRef> selected, const std::optional<QRect>& band,
                          const std::optional<QLineF>& ruler)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::white);
    const QRect inside = picture_.rect();
    for (const MapPointRef& ref : selected) {
        if (ref.group < 0 || ref.group >= int(groups.size()))
            continue;
        // Where the paint drew it; a point of a group the filters hide is framed all the same.
        QPoint at = ref.point >= 0 && ref.point < kMapPoints
                        ? drawnAt_[std::size_t(ref.group) * kMapPoints + std::size_t(ref.point)]
                        : kNotDrawn;
        if (at == kNotDrawn) {
            const FlightGroupRecord& fg = groups[std::size_t(ref.group)];
            if (!pointDrawn(view, fg, ref.group, ref.point))
                continue;
            at = roundedScreen(view, fg, ref.point);
        }
        const QRect frame(at.x() - 4, at.y() - 4, 8, 8);   // the outline of drawRect(x, y, 7, 7)
        if (view.PixelRatio != 1.0 || !inside.contains(frame)) {
            p.drawRect(at.x() - 4, at.y() - 4, 7, 7);
            continue;
        }
        // Written straight into the picture: thousands of frames follow a drag.
        const QRgb white = qRgb(255, 255, 255);
        const std::ptrdiff_t w = picture_.width();
        QRgb* const top = pixels_ + frame.top() * w + frame.left();
        QRgb* const bottom = top + 7 * w;
        std::fill(top, top + 8, white);
        std::fill(bottom, bottom + 8, white);
        for (QRgb* line = top + w; line < bottom; line += w)
            line[0] = line[7] = white;
    }
    if (band) {
        p.setPen(QPen(Qt::white, 0, Qt::DotLine));
        p.drawRect(*band);
    }
    if (ruler) {
        const QPointF d = ruler->p2() - ruler->p1();
        const double length = planeDistance({}, {d.x() / view.ScaleH, d.y() / view.ScaleV});
        p.setPen(QColor(255, 255, 0));
        p.drawLine(*ruler);
        p.drawText(ruler->p2() + QPointF(6, -4), QString::fromStdString(fixedText(length, 15, 2) + " units"));
    }
}

PickResult pickPointByColour(const MapView& view, std::span<const FlightGroupRecord> groups, QPoint pixel)
{
    QImage picture(view.Width, view.Height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Colours are the 24-bit values red + 256 x green + 65536 x blue.
    auto colourOf = [](unsigned c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); };
    std::vector<std::pair<MapPointRef, QRgb>> colours;
    unsigned c = 0;
    bool tooMany = false;
    {
        QPainter p(&picture);
        forEachDrawnPoint(view, groups, [&](int g, int point) {
            if (tooMany)
                return;
            const QRgb keep0 = picture.pixel(0, 0);
            const QRgb keep1 = picture.pixel(1, 0);
            // The next colour the picture holds exactly.
            do {
                if (++c > 0xFFFFFF) {
                    tooMany = true;
                    return;
                }
                p.setPen(QColor::fromRgb(colourOf(c)));
                p.drawPoint(0, 0);
            } while (picture.pixel(0, 0) != colourOf(c));
            const QRgb own = picture.pixel(0, 0);
            p.setPen(QColor::fromRgb(keep0));
            p.drawPoint(0, 0);
            p.setPen(QColor::fromRgb(keep1));
            p.drawPoint(1, 0);
            colours.push_back({{g, point}, own});

            const FlightGroupRecord& fg = groups[std::size_t(g)];
            const QColor colour = QColor::fromRgb(own);
            if (view.RelativeDots && point < 4)
                if (const auto shape = startPointShape(view, fg, point)) {
                    fillBody(p, *shape, colour);
                    return;
                }
            fillDot(p, roundedScreen(view, fg, point), colour);
        });
    }
    PickResult r;
    if (tooMany) {
        r.tooManyObjects = true;
        return r;
    }
    if (!picture.rect().contains(pixel))
        return r;
    const QRgb under = picture.pixel(pixel);
    for (const auto& [ref, colour] : colours)
        if (colour == under)
            r.hit = ref;
    return r;
}

std::optional<MapPointRef> pickByShape(const MapView& view, std::span<const FlightGroupRecord> groups, QPoint pixel)
{
    std::optional<MapPointRef> hit;
    if (!QRect(0, 0, view.Width, view.Height).contains(pixel))
        return hit;
    forEachDrawnPoint(view, groups, [&](int g, int point) {
        const FlightGroupRecord& fg = groups[std::size_t(g)];
        if (view.RelativeDots && point < 4)
            if (const auto shape = startPointShape(view, fg, point)) {
                const QRect box = shape->Body.boundingRect().adjusted(-1, -1, 1, 1);
                if (!box.contains(pixel))
                    return;
                QImage one(box.size(), QImage::Format_RGB32);
                one.fill(Qt::black);
                {
                    QPainter p(&one);
                    p.translate(-box.topLeft());
                    fillBody(p, *shape, Qt::white);
                }
                if (one.pixel(pixel - box.topLeft()) == qRgb(255, 255, 255))
                    hit = MapPointRef{g, point};
                return;
            }
        const QPoint at = roundedScreen(view, fg, point);
        if (pixel.x() >= at.x() - 2 && pixel.x() < at.x() + 2 && pixel.y() >= at.y() - 2 && pixel.y() < at.y() + 2)
            hit = MapPointRef{g, point};
    });
    return hit;
}

std::optional<MapPointRef> pickByDistance(const MapView& view, std::span<const FlightGroupRecord> groups)
{
    const double e = 2.0 / view.Span;
    std::optional<MapPointRef> hit;
    forEachDrawnPoint(view, groups, [&](int g, int point) {
        const FlightGroupRecord& fg = groups[std::size_t(g)];
        const double h = double(fg.Coord(view.HorizAxis(), point)) / view.Geometry.Unit;
        const double v = double(fg.Coord(view.VertAxis(), point)) / view.Geometry.Unit;
        if (std::abs(h - view.CursorH) <= e && std::abs(v - view.CursorV) <= e)
            hit = MapPointRef{g, point};
    });
    return hit;
}

std::optional<MapPointRef> pointUnder(const MapView& view, std::span<const FlightGroupRecord> groups, QPoint pixel)
{
    std::optional<MapPointRef> hit;
    forEachDrawnPoint(view, groups, [&](int g, int point) {
        const QPoint at = roundedScreen(view, groups[std::size_t(g)], point);
        if (std::abs(at.x() - pixel.x()) <= 3 && std::abs(at.y() - pixel.y()) <= 3)
            hit = MapPointRef{g, point};
    });
    return hit;
}

std::vector<MapPointRef> pointsInBox(const MapView& view, std::span<const FlightGroupRecord> groups, const QRect& box)
{
    const QRect r = box.normalized();
    std::vector<MapPointRef> inside;
    forEachDrawnPoint(view, groups, [&](int g, int point) {
        if (r.contains(roundedScreen(view, groups[std::size_t(g)], point)))
            inside.push_back({g, point});
    });
    return inside;
}

} // namespace vornak
