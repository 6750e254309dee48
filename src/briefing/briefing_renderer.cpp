// SPDX-License-Identifier: MIT
#include "briefing/briefing_renderer.h"

#include "mission/vocabulary.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace vornak {

namespace {

// Paints one briefing frame into an image. renderBriefing computes the frame for a tick and hands
// it to drawBriefingFrame, which lays it out through a BriefingView and passes one painter through
// the drawing helpers from back to front. Texts go through a TextPen, which only borrows the
// painter and the text cache, so both must outlive it. Colours come from fixed tables with a
// fallback for codes outside them, and ZeroZoomWarnings separately keeps what it has reported
// between calls.
const QColor kGrid(128, 0, 0);
const QColor kBand(0, 0, 64);

// Draws `text` with its top left corner at (x, y).
struct TextPen {
    QPainter& p;
    BriefingTextCache& cache;
    void draw(int x, int y, const QString& text) { p.drawStaticText(x, y, cache.text(text)); }
};

// The fraction of v, keeping its sign, taken positive: where the first grid line lies.
float firstLine(float v)
{
    float whole;
    return std::fabs(std::modf(v, &whole));
}

void drawGrid(QPainter& p, const BriefingView& v)
{
    const int bottom = v.H - 30;
    p.setPen(kGrid);
    float f = firstLine(v.ViewLeft);
    // Each line is scaled from its own f, so rounding does not add up across the map. The test
    // comes last, so one line is drawn even when f already reaches the view's width.
    do {
        const int x = roundPixel(v.ScaleX * f);
        p.drawLine(x, kTitleBandRows, x, bottom);
        f += 1;
    } while (f < v.ViewWidth);
    f = firstLine(v.ViewTop);
    do {
        const int y = roundPixel(v.ScaleY * f) + kTitleBandRows;
        p.drawLine(0, y, v.W, y);
        f += 1;
    } while (f < v.ViewHeight);
    // The polyline below is open on its left side, which this line closes.
    p.drawLine(0, kTitleBandRows, 0, bottom);
    const QPoint border[] = {{0, kTitleBandRows}, {v.W - 1, kTitleBandRows}, {v.W - 1, bottom}, {0, bottom}};
    p.drawPolyline(border, 4);
}

void drawFlightGroups(QPainter& p, TextPen& pen, const QFontMetrics& fm, const BriefingView& v, const BriefingFrame& frame,
                      const MissionFile& mission, const BriefingDrawOptions& options)
{
    constexpr int kBriefingPoint = 14;
    const int labelRise = fm.height() / 2 + 2;
    for (int i = 0; i < mission.NumFGs(); ++i) {
        const FlightGroupRecord& fg = mission.FlightGroups[std::size_t(i)];
        if (fg.PointEnabled(kBriefingPoint) != 1)
            continue;
        const int rx = roundPixel(v.mapX(fg.X(kBriefingPoint)));
        const int ry = roundPixel(v.mapY(fg.Y(kBriefingPoint))) + kTitleBandRows;
        const QColor colour = flightGroupColor(fg.IFF());
        const std::string label = flightGroupBriefingLabel(fg, options);
        if (!label.empty()) {
            p.setPen(colour);
            pen.draw(rx + 4, ry - labelRise, QString::fromLatin1(label.data(), qsizetype(label.size())));
        }
        p.fillRect(rx - 2, ry - 2, 4, 4, colour);
        for (const auto& tag : frame.FlightGroupTags) {
            if (tag.FlightGroup != i)
                continue;
            // Age 0 gives m = 12 and a box covering rx - 14 to rx + 13; each further step takes
            // one pixel off every side, and at 12 the box lies on the marker's own edge.
            const int m = 12 - tag.Age;
            // The box's right and bottom edges are those of a rectangle ending before rx + 2 + m.
            p.setPen(colour);
            p.setBrush(Qt::NoBrush);
            p.drawRect(rx - 2 - m, ry - 2 - m, 3 + 2 * m, 3 + 2 * m);
        }
    }
}

// A title or caption: ">" centres it in yellow without the ">", otherwise white at x = 5.
QColor drawBandText(QPainter& p, TextPen& pen, const QFontMetrics& fm, int w, int y, const std::string& text)
{
    const bool centred = !text.empty() && text[0] == '>';
    // The text is measured without its ">", so that the sign does not shift the centring: with w =
    // 200, a text 60 wide starts at x = 70.
    const QString shown = QString::fromLatin1(text.data() + (centred ? 1 : 0), qsizetype(text.size()) - (centred ? 1 : 0));
    const QColor colour = centred ? QColor(255, 255, 0) : QColor(255, 255, 255);
    p.setPen(colour);
    pen.draw(centred ? w / 2 - fm.horizontalAdvance(shown) / 2 : 5, y, shown);
    return colour;
}

void drawLegends(QPainter& p, TextPen& pen, const QFontMetrics& fm, int w, const BriefingFrame& frame)
{
    struct Legend {
        bool shown;
        const char* text;
        const char* placedBy;   // the legends' line up to and including this one
        QColor colour;
    };
    const Legend legends[] = {
        {frame.StopHere, "Stop Point", "Stop Point", QColor(0, 255, 255)},
        {frame.ClearBoxesHere, "Clr FG Boxes", "Stop Point  Clr FG Boxes", QColor(255, 255, 0)},
        {frame.ClearTextHere, "Clr Strs", "Stop Point  Clr FG Boxes  Clr Strs", QColor(255, 0, 255)},
    };
    for (const Legend& l : legends) {
        if (!l.shown)
            continue;
        p.setPen(l.colour);
        // Each legend starts where its placedBy line would start if that line ended at the right
        // edge, so its place is the same whether or not the others are shown. A changed text must
        // also change in the placedBy of the later rows.
        pen.draw(w - fm.horizontalAdvance(QString::fromLatin1(l.placedBy)), 2, QString::fromLatin1(l.text));
    }
}

} // namespace

QFont briefingFont()
{
    QFont font;
    font.setPixelSize(13);
    return font;
}

QColor flightGroupColor(int iff)
{
    static const QColor colours[] = {{0, 255, 0}, {255, 0, 0}, {0, 0, 255}, {255, 0, 255}, {255, 0, 0}, {255, 0, 255}};
    // The game knows six IFF codes; a flight group beyond them is drawn in white.
    return iff >= 0 && iff < 6 ? colours[iff] : QColor(255, 255, 255);
}

QColor textTagColor(int code)
{
    static const QColor colours[] = {{0, 255, 0},   {192, 0, 0}, {255, 0, 255},   {0, 0, 255},
                                     {192, 0, 0},   {255, 0, 0}, {128, 128, 128}, {255, 255, 255}};
    return code >= 0 && code < 8 ? colours[code] : QColor();
}

std::string flightGroupBriefingLabel(const FlightGroupRecord& fg, const BriefingDrawOptions& options)
{
    const std::string name = fg.Name();
    // A ship type beyond the vocabulary's table gives an empty name instead of an index past its
    // end.
    const std::string type = fg.ShipType() < MissionVocabulary::CraftTypes.size() ? std::string(MissionVocabulary::CraftTypes[fg.ShipType()].mapLabel) : std::string();
    if (options.ShowFGNames && options.ShowFGTypes)
        return type + " " + name;
    if (options.ShowFGNames)
        return name;
    if (options.ShowFGTypes)
        return type;
    return {};
}

const QStaticText& BriefingTextCache::text(const QString& s)
{
    // The returned reference points into the hash, and a later call may clear or regrow it, so use
    // it before asking for another text, as TextPen::draw does.
    auto it = texts_.find(s);
    if (it != texts_.end())
        return *it;
    // A briefing shows a few hundred texts; one that edits its texts for long starts afresh.
    if (texts_.size() >= 4096)
        texts_.clear();
    QStaticText t(s);
    // Without this Qt would guess the format, and a text that looks like markup would be drawn as
    // rich text.
    t.setTextFormat(Qt::PlainText);
    t.setPerformanceHint(QStaticText::AggressiveCaching);
    t.prepare(QTransform(), briefingFont());
    return *texts_.insert(s, t);
}

void drawBriefingFrame(QImage& image, const BriefingFrame& frame, const MissionFile& mission,
                       const BriefingDrawOptions& options, BriefingTextCache* cache)
{
    // Laid out in the picture's own units: an image for a scaled screen has more pixels to each.
    const QSize size = image.deviceIndependentSize().toSize();
    const BriefingView v = BriefingView::Of(frame, size);
    QPainter p(&image);
    p.setFont(briefingFont());
    const QFontMetrics fm = p.fontMetrics();
    BriefingTextCache once;
    TextPen pen{p, cache ? *cache : once};
    p.fillRect(QRect(QPoint(), size), Qt::black);

    drawGrid(p, v);
    drawFlightGroups(p, pen, fm, v, frame, mission, options);

    // The bands are filled after the map, so grid lines, labels and boxes that reach into them are
    // covered. The title and caption must follow this fill.
    p.fillRect(0, 0, v.W, kTitleBandRows, kBand);
    p.fillRect(0, v.H - kCaptionBandRows, v.W, kCaptionBandRows, kBand);
    drawBandText(p, pen, fm, v.W, 0, frame.Title);
    // The caption's colour is where the text tags start from: a first active tag with code 9 is
    // yellow after a caption starting with ">", otherwise white. The caption must therefore be
    // drawn before the tags.
    QColor textColour = drawBandText(p, pen, fm, v.W, v.H - 30, frame.Caption);

    for (const auto& tag : frame.TextTags) {
        if (!tag.Active)
            continue;
        // A colour code outside the table keeps the colour of the text drawn before.
        if (const QColor c = textTagColor(tag.Color); c.isValid())
            textColour = c;
        p.setPen(textColour);
        const QPoint at = v.toPixel(tag.X, tag.Y);
        pen.draw(at.x(), at.y(), QString::fromLatin1(tag.Text.data(), qsizetype(tag.Text.size())));
    }
    drawLegends(p, pen, fm, v.W, frame);
}

QImage renderBriefing(const MissionFile& mission, std::uint16_t t, QSize size, const BriefingDrawOptions& options)
{
    // A new QImage has undefined pixels; drawBriefingFrame fills them with black before it draws.
    QImage image(size, QImage::Format_RGB32);
    drawBriefingFrame(image, computeBriefingFrame(mission, t), mission, options);
    return image;
}

bool ZeroZoomWarnings::shouldWarn(const BriefingFrame& frame, const BriefingEvents& table)
{
    if ((frame.ZoomX != 0 && frame.ZoomY != 0) || frame.ZoomEvent < 0 || frame.ZoomEvent >= table.EventCount())
        return false;
    const BriefingEvent& e = table.Events[std::size_t(frame.ZoomEvent)];
    // The insertion succeeds only for a key not yet in the set, so asking also marks the event as
    // reported. Two events with equal time, X and Y share one warning.
    return reported_.insert({e.time(), e.X, e.Y}).second;
}

} // namespace vornak
