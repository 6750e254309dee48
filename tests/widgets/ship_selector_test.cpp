// SPDX-License-Identifier: MIT
// The map's "Selected" list: filling it and showing the current group never run its change
// handler, the user's pick does; the labels are the game's single-byte texts.
#include "widgets/ship_selector.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vornak;

TEST(ShipSelector, OnlyTheUsersPickRunsTheHandler)
{
    QWidget dialog;
    ShipSelector list(16, &dialog);
    int changes = 0;
    QObject::connect(&list, &QComboBox::currentIndexChanged, [&changes] { ++changes; });

    list.setLabels({"(1) Alpha", "(2) Beta \xE9", "(3) Gamma"});
    list.showCurrent(2);
    list.setLabels({"(1) Alpha", "(2) Beta \xE9", "(3) Gamma"});
    list.showCurrent(1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(list.labels(), QStringList({"(1) Alpha", QStringLiteral("(2) Beta \u00E9"), "(3) Gamma"}));

    list.setCurrentIndex(2);
    EXPECT_EQ(changes, 1);

    EXPECT_EQ(list.objectName(), "ShipSel");
    EXPECT_EQ(list.caption()->text(), "Selected");
    EXPECT_EQ(list.caption()->buddy(), &list);
}
