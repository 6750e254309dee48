// SPDX-License-Identifier: MIT
// The map readout writes a coordinate only into its own axis's label; the briefing map's has no Z.
#include "widgets/coordinate_readout.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace vornak;

namespace {

QString shown(const QWidget& w, const char* name)
{
    const auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("(none)");
}

} // namespace

TEST(CoordinateReadout, EachAxisHasItsOwnLabel)
{
    CoordinateReadout three(3, QStringLiteral("-00.00"), CoordinateReadout::Look::Sunken);
    three.showCoordinate(0, QStringLiteral("1.50"));
    three.showCoordinate(2, QStringLiteral("-3.25"));
    three.zoomValue()->setText(QStringLiteral("246"));
    EXPECT_EQ(shown(three, "XVal"), "1.50");
    EXPECT_EQ(shown(three, "YVal"), "");
    EXPECT_EQ(shown(three, "ZVal"), "-3.25");
    EXPECT_EQ(shown(three, "ZoomVal"), "246");
    // The X/Z plane after the Y/Z plane: X changes, Z is written over, Y keeps its last text.
    three.showCoordinate(1, QStringLiteral("7.00"));
    three.showCoordinate(0, QStringLiteral("2.00"));
    EXPECT_EQ(shown(three, "YVal"), "7.00");
    EXPECT_EQ(shown(three, "XVal"), "2.00");

    CoordinateReadout two(2, QStringLiteral("-000.00"), CoordinateReadout::Look::Plain);
    two.showCoordinate(2, QStringLiteral("9.00"));
    EXPECT_EQ(shown(two, "ZVal"), "(none)");
    for (const char* name : {"XVal", "YVal", "ZoomVal"}) {
        const auto* l = two.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(l, nullptr) << name;
        EXPECT_GE(l->minimumWidth(), l->fontMetrics().horizontalAdvance(QStringLiteral("-000.00"))) << name;
    }
}
