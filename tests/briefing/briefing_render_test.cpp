// SPDX-License-Identifier: MIT
// The briefing view's transform and the pixels of drawn frames.
#include "briefing/briefing_renderer.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace vornak;
namespace T = BriefingEventType;

namespace {

// Text is drawn with fonts, which need the GUI application (offscreen under the tests).
class GuiEnvironment : public ::testing::Environment {
public:
    // Google Test calls this once before the first test of the program, so the application exists
    // before a test draws text.
    void SetUp() override { app_ = startOffscreenGui(); }
    // Destroying the application here ends it while the program is still running normally, rather
    // than during static destruction after main.
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};
// An environment must be registered before RUN_ALL_TESTS, which the initialiser of a
// namespace-scope constant ensures. Google Test takes ownership of the object, so nothing here may
// delete it.
[[maybe_unused]] const auto* const env = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// The arguments follow the order of the event's fields. The casts are needed because brace
// initialisation refuses to narrow an int to 16 bits; a value outside that range would be cut
// without notice.
BriefingEvent ev(int time, int type, int ref = 0, int x = 0, int y = 0, int color = 0)
{
    return {std::int16_t(time), std::int16_t(type), std::int16_t(ref), std::int16_t(x), std::int16_t(y), std::int16_t(color)};
}

// Position and enabled flag both go to point 14, the one these tests expect the briefing to draw.
// With that flag at 0 the group stays off the map.
FlightGroupRecord groupAt(int x, int y, int iff, const char* name = "Alpha")
{
    FlightGroupRecord fg = newFlightGroup();
    fg.setName(name);
    fg.setIFF(std::uint8_t(iff));
    fg.setX(14, std::int16_t(x));
    fg.setY(14, std::int16_t(y));
    fg.setPointEnabled(14, 1);
    return fg;
}

// The events go in before the table's last entry, so the entry that ends a new mission's list
// still ends it. The table must not be empty, or end() - 1 is invalid. Events keep the order
// given; nothing sorts them by time.
MissionFile missionWith(std::vector<BriefingEvent> events)
{
    MissionFile m;
    makeNewMission(m);
    auto& table = m.BriefingEvents.Events;
    table.insert(table.end() - 1, events.begin(), events.end());
    return m;
}

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

// QRect's bottom() and right() are the last row and column inside the area, hence the <= in both
// loops. The match is exact: a text edge blended with the background does not count, so a text is
// found only by a pixel in its full colour.
bool anyPixel(const QImage& image, QRect area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

TEST(BriefingViewTest, TheDefaultBriefingCentresTheMap)
{
    // Worked through: 292 / 48 = 6.0833 units across and 124 / 48 = 2.5833 down. The scales are
    // 386 / 6.0833 = 63.45 and (179 - 45) / 2.5833 = 51.87, the 45 rows being those of the bands.
    // The centre row is 15 + 134 / 2 = 82.
    const BriefingView v = BriefingView::Of(48, 48, 0, 0, QSize(386, 179));
    EXPECT_NEAR(v.ViewWidth, 6.0833, 1e-4);
    EXPECT_NEAR(v.ViewHeight, 2.5833, 1e-4);
    EXPECT_NEAR(v.ScaleX, 63.45, 1e-2);
    EXPECT_NEAR(v.ScaleY, 51.87, 1e-2);
    EXPECT_EQ(v.toPixel(0, 0), QPoint(193, 82));
    // One map unit to the right lies ScaleX (48 * W / 292) pixels to the right.
    EXPECT_EQ(v.toPixel(256, 0), QPoint(193 + 63, 82));
    EXPECT_EQ(v.toStored(QPoint(193, 82)), (BriefingView::Stored{0, 0}));
}

// The trip starts from a pixel because only that direction can be exact. A map unit is 256 stored
// steps, so at 63.45 pixels a unit about four stored values share one pixel, and a stored point
// would not always come back unchanged.
TEST(BriefingViewTest, PixelAndStoredPointRoundTrip)
{
    struct Case {
        std::int16_t zoomX, zoomY, moveX, moveY;
        QSize box;
    } cases[] = {
        {48, 48, 0, 0, {386, 179}}, {50, 50, 300, -700, {640, 400}}, {10, 8, -2000, 512, {1920, 1080}},
    };
    for (const Case& c : cases) {
        const BriefingView v = BriefingView::Of(c.zoomX, c.zoomY, c.moveX, c.moveY, c.box);
        // Row 15 is the first below the title band and height - 30 the row of the lower border, so
        // the points reach both ends of the map area.
        for (QPoint px : {QPoint(0, 15), QPoint(17, 40), QPoint(c.box.width() - 1, c.box.height() - 30)}) {
            const BriefingView::Stored s = v.toStored(px);
            EXPECT_EQ(v.toPixel(s.X, s.Y), px) << c.zoomX << " " << px.x() << "," << px.y();
        }
    }
    // A zero zoom is taken as 1.
    EXPECT_EQ(BriefingView::Of(0, 0, 0, 0, {386, 179}).ViewWidth, 292.0f);
    EXPECT_EQ(BriefingView::Of(0, 0, 0, 0, {386, 179}).ViewHeight, 124.0f);
}

TEST(BriefingViewTest, PointsFarOutsideStayWithinTheStoredRange)
{
    // A paint box with no map rows, and a pixel far beyond a zoomed-out map.
    const BriefingView flat = BriefingView::Of(48, 48, 0, 0, QSize(386, 45));
    // At a height of 45 the bands take every row and the vertical scale is 0, so no finite Y
    // belongs to row 100. The result has to be the top of the 16-bit range.
    const BriefingView::Stored s = flat.toStored(QPoint(10, 100));
    EXPECT_EQ(s.Y, 32767);
    // At zoom 1 the 100 pixels span 292 units, so pixel 100000 lies about 292000 units to the
    // right, some 75 million stored steps. Both coordinates must stop at 32767 instead of
    // wrapping.
    const BriefingView wide = BriefingView::Of(1, 1, 32767, 32767, QSize(100, 100));
    EXPECT_EQ(wide.toStored(QPoint(100000, 100000)), (BriefingView::Stored{32767, 32767}));
}

TEST(BriefingRenderTest, AnImageForAScaledScreenHoldsTheSameFrameAtTwiceThePixels)
{
    // A frame of 386 x 179 in an image of twice the pixels each way: the bands and the border lie
    // where they lie in the plain image, at twice the coordinates.
    MissionFile m = missionWith({});
    QImage sharp(QSize(386, 179) * 2, QImage::Format_RGB32);
    // The ratio has to be set before drawing starts, since the painter takes its scaling from the
    // image. The frame is then still laid out as 386 x 179.
    sharp.setDevicePixelRatio(2);
    drawBriefingFrame(sharp, computeBriefingFrame(m, 0), m, {});
    const QImage plain = renderBriefing(m, 0, QSize(386, 179), {});
    for (const QPoint at : {QPoint(100, 0), QPoint(380, 178), QPoint(100, 15), QPoint(385, 100), QPoint(100, 149)})
        EXPECT_EQ(sharp.pixel(at * 2), plain.pixel(at)) << at.x() << "," << at.y();
}

TEST(BriefingRenderTest, BandsBorderAndGrid)
{
    MissionFile m = missionWith({});
    const QImage image = renderBriefing(m, 0, QSize(386, 179), {});
    EXPECT_EQ(image.size(), QSize(386, 179));
    EXPECT_EQ(image.pixel(100, 0), rgb(0, 0, 64));     // title band
    EXPECT_EQ(image.pixel(100, 14), rgb(0, 0, 64));
    EXPECT_EQ(image.pixel(380, 178), rgb(0, 0, 64));   // caption band
    EXPECT_EQ(image.pixel(380, 179 - 29), rgb(0, 0, 64));
    EXPECT_EQ(image.pixel(100, 15), rgb(128, 0, 0));   // border
    EXPECT_EQ(image.pixel(0, 100), rgb(128, 0, 0));
    EXPECT_EQ(image.pixel(385, 100), rgb(128, 0, 0));
    EXPECT_EQ(image.pixel(100, 179 - 30), rgb(128, 0, 0));
    // Zoom 48, move 0: the map's x = -3..3 lie 0.0417 units in, so a line at x = round(63.45 * 0.0417) + k * 63.45.
    const BriefingView v = BriefingView::Of(48, 48, 0, 0, QSize(386, 179));
    // The offset is half the view less three units: 6.0833 / 2 - 3 = 0.041667, which gives column
    // 3. Three units further on is the map's centre line, at column 193.
    const int first = roundPixel(v.ScaleX * 0.041667f);
    EXPECT_EQ(image.pixel(first, 60), rgb(128, 0, 0));
    EXPECT_EQ(image.pixel(roundPixel(v.ScaleX * (0.041667f + 3)), 60), rgb(128, 0, 0));
    EXPECT_EQ(image.pixel(first + 30, 60 + 1), rgb(0, 0, 0));
}

TEST(BriefingRenderTest, FlightGroupMarkerAndClosingTagBox)
{
    MissionFile m = missionWith({ev(100, T::FlightGroupTag1, 1)});
    // The hidden group is added first and so has index 0, which makes the tagged group number 1,
    // as the event's reference says. Its IFF of 1 would draw red, so a trace of it could be told
    // from the green group.
    appendFlightGroup(m, groupAt(0, 0, 1, "Hidden"));
    m.FlightGroups[0].setPointEnabled(14, 0);
    appendFlightGroup(m, groupAt(0, 0, 0));   // IFF 0: green, at pixel (193, 82)
    const QRgb green = rgb(0, 255, 0);
    for (int age : {0, 5, 9}) {
        SCOPED_TRACE(age);
        // Labels are off because their text is green too and could colour the pixels sampled
        // beside the marker.
        const QImage image = renderBriefing(m, std::uint16_t(100 + age), QSize(386, 179), {false, false});
        // The box closes by one pixel per tick: margins 12, 7 and 3 for the three ages. At age 0
        // its left edge is column 179 and its right edge column 206, so 178 and 207 must not be
        // green.
        const int margin = 12 - age;
        // The 4 x 4 marker from (191, 80) to (194, 83).
        EXPECT_EQ(image.pixel(191, 80), green);
        EXPECT_EQ(image.pixel(194, 83), green);
        EXPECT_NE(image.pixel(195, 84), green);
        // The box from rx - 2 - m to rx + 2 + m, its right and bottom edges exclusive.
        EXPECT_EQ(image.pixel(191 - margin, 82), green);
        EXPECT_EQ(image.pixel(194 + margin, 82), green);
        EXPECT_EQ(image.pixel(193, 80 - margin), green);
        EXPECT_EQ(image.pixel(193, 83 + margin), green);
        EXPECT_NE(image.pixel(195 + margin, 82), green);
        EXPECT_NE(image.pixel(190 - margin, 82), green);
        // Inside the box is only the marker and the map.
        EXPECT_NE(image.pixel(191 - margin + 1, 82), green);
    }
    // No red: the hidden group at the same point is not drawn, nor is its label.
    EXPECT_FALSE(anyPixel(renderBriefing(m, 100, QSize(386, 179), {true, true}), QRect(150, 40, 120, 80), rgb(255, 0, 0)));
}

TEST(BriefingRenderTest, LabelsFollowTheNameAndTypeSettings)
{
    FlightGroupRecord fg = groupAt(0, 0, 0, "Alpha");
    fg.setShipType(1);
    struct Case {
        bool names, types;
        const char* label;
    } cases[] = {{true, true, "X-W Alpha"}, {true, false, "Alpha"}, {false, true, "X-W"}, {false, false, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(flightGroupBriefingLabel(fg, {c.names, c.types}), c.label);

    MissionFile m = missionWith({});
    appendFlightGroup(m, fg);
    // The area starts at column 197, past the marker's last column 194, so green found here can
    // only come from the label.
    const QRect labelArea(193 + 4, 60, 80, 30);
    EXPECT_TRUE(anyPixel(renderBriefing(m, 0, QSize(386, 179), {true, false}), labelArea, rgb(0, 255, 0)));
    EXPECT_FALSE(anyPixel(renderBriefing(m, 0, QSize(386, 179), {false, false}), labelArea, rgb(0, 255, 0)));
}

TEST(BriefingRenderTest, TextTagInItsColourAtItsPoint)
{
    // The slot, given by the event type, and the text, given by the reference, are independent:
    // the third slot shows text 0 and the fifth text 1. The second tag's X of 512 is two map
    // units.
    MissionFile m = missionWith({ev(0, T::TextTag1 + 2, 0, 0, 0, 5), ev(0, T::TextTag1 + 4, 1, 512, 0, 99)});
    m.Tags[0].setText("MMMM");
    m.Tags[1].setText("MMMM");
    const QImage image = renderBriefing(m, 0, QSize(386, 179), {});
    // Colour 5, light red, with its top left at (193, 82).
    EXPECT_TRUE(anyPixel(image, QRect(193, 82, 30, 14), rgb(255, 0, 0)));
    // Nothing above and to the left shows that the text is not centred on its point. The grid does
    // not disturb the search, as its red is 128 and not 255.
    EXPECT_FALSE(anyPixel(image, QRect(150, 40, 42, 40), rgb(255, 0, 0)));
    // A code outside 0..7 keeps the colour drawn before it.
    const int x2 = 193 + roundPixel(BriefingView::Of(48, 48, 0, 0, {386, 179}).ScaleX * 2);
    EXPECT_TRUE(anyPixel(image, QRect(x2, 82, 30, 14), rgb(255, 0, 0)));
}

TEST(BriefingRenderTest, TitleBandTextCentredInYellowOrLeftInWhite)
{
    // The caption event has time 0 but follows one of time 10, so the frame at time 0 must not
    // stop reading at the first later event.
    MissionFile m = missionWith({ev(0, T::TitleText, 0), ev(10, T::TitleText, 1), ev(0, T::CaptionText, 1)});
    m.Strings[0].setText(">[MMM]");
    m.Strings[1].setText("MMM");
    const QImage centred = renderBriefing(m, 0, QSize(386, 179), {});
    const QRgb yellow = rgb(255, 255, 0), white = rgb(255, 255, 255);
    EXPECT_TRUE(anyPixel(centred, QRect(160, 0, 66, 15), yellow));
    // No white in the band also means that the leading ">" is taken as the centring mark and not
    // drawn as a character.
    EXPECT_FALSE(anyPixel(centred, QRect(0, 0, 386, 15), white));
    EXPECT_FALSE(anyPixel(centred, QRect(0, 0, 140, 15), yellow));
    EXPECT_TRUE(anyPixel(centred, QRect(5, 179 - 30, 40, 29), white));   // the caption

    const QImage left = renderBriefing(m, 10, QSize(386, 179), {});
    EXPECT_TRUE(anyPixel(left, QRect(5, 0, 40, 15), white));
    EXPECT_FALSE(anyPixel(left, QRect(0, 0, 5, 15), white));
    EXPECT_FALSE(anyPixel(left, QRect(0, 0, 386, 15), yellow));
}

TEST(BriefingRenderTest, LegendsKeepTheirPlacesAlongTheTitleBand)
{
    const QRgb cyan = rgb(0, 255, 255), yellow = rgb(255, 255, 0), magenta = rgb(255, 0, 255);
    MissionFile all = missionWith({ev(7, T::StopPoint), ev(7, T::ClearBoxes), ev(7, T::ClearTextTags)});
    const QImage image = renderBriefing(all, 7, QSize(386, 179), {});
    EXPECT_TRUE(anyPixel(image, QRect(300, 0, 86, 15), cyan));
    EXPECT_TRUE(anyPixel(image, QRect(150, 0, 236, 15), yellow));
    EXPECT_TRUE(anyPixel(image, QRect(100, 0, 286, 15), magenta));
    EXPECT_FALSE(anyPixel(renderBriefing(all, 8, QSize(386, 179), {}), QRect(0, 0, 386, 15), cyan));

    // The clear-text legend alone lies where it lies beside the other two.
    MissionFile one = missionWith({ev(7, T::ClearTextTags)});
    const QImage alone = renderBriefing(one, 7, QSize(386, 179), {});
    // Only whether a pixel is magenta is compared, so the other two legends' colours do not
    // matter. FAIL() leaves the test at the first difference instead of reporting each pixel.
    for (int x = 0; x < 386; ++x)
        for (int y = 0; y < 15; ++y)
            if ((alone.pixel(x, y) == magenta) != (image.pixel(x, y) == magenta))
                FAIL() << x << "," << y;
}

TEST(BriefingRenderTest, ZeroZoomDrawsAsOneAndWarnsOncePerEvent)
{
    MissionFile m = missionWith({ev(10, T::ZoomMap, 0, 0, 48), ev(20, T::ZoomMap, 0, 48, 48), ev(30, T::ZoomMap, 0, 0, 0)});
    const QImage image = renderBriefing(m, 10, QSize(386, 179), {});
    EXPECT_EQ(image.size(), QSize(386, 179));
    // This object remembers the events already warned about, so the calls below depend on their
    // order. Going back to time 10 after the warning at 30 stays silent, which shows that more
    // than the latest event is remembered.
    ZeroZoomWarnings warnings;
    const auto warn = [&](int t) { return warnings.shouldWarn(computeBriefingFrame(m, std::uint16_t(t)), m.BriefingEvents); };
    EXPECT_FALSE(warn(5));
    EXPECT_TRUE(warn(10));
    EXPECT_FALSE(warn(11));
    EXPECT_FALSE(warn(25));
    EXPECT_TRUE(warn(30));
    EXPECT_FALSE(warn(31));
    EXPECT_FALSE(warn(10));
    // X is still 0 after this change, so the zoom still calls for a warning. The index relies on a
    // new mission having two entries ahead of the inserted events.
    m.BriefingEvents.Events[2].Y = 47;   // the event changed: it warns again
    EXPECT_TRUE(warn(10));
}

} // namespace
