// SPDX-License-Identifier: MIT
// The IFF Codes dialog: the hostile "1" shown as a ticked box, the name fields' limits, and the
// entry point's copy back on OK only.
#include "mission/ui/iff_codes_dialog.h"

#include "mission/mission.h"
#include "support/scripted_ui.h"
#include "support/typed_keys.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vornak;

using testutil::typeText;

namespace {

// The fields go by the number of the IFF code, 3 to 6, in their object names. Another number gives
// null.
QLineEdit* name(QDialog& d, int n)
{
    return d.findChild<QLineEdit*>(QStringLiteral("IFF%1Name").arg(n));
}

QCheckBox* enemy(QDialog& d, int n)
{
    return d.findChild<QCheckBox*>(QStringLiteral("IFF%1Enemy").arg(n));
}

// Takes the names in their stored form, where a leading "1" marks the code as hostile. The rest of
// the header keeps its defaults.
MissionHeader headerWith(const char* iff3, const char* iff4, const char* iff5, const char* iff6)
{
    MissionHeader h;
    h.setIFF3Name(iff3);
    h.setIFF4Name(iff4);
    h.setIFF5Name(iff5);
    h.setIFF6Name(iff6);
    return h;
}

} // namespace

TEST(IffCodesDialog, OpensWithTheMarkerAsTheBox)
{
    // Covers the stored forms: the marker alone, the marker with a name, a plain name, and
    // nothing.
    IffCodesDialog d(loadIffCodes(headerWith("1", "1Pirates", "Traders", "")));
    EXPECT_EQ(d.windowTitle(), "IFF Codes");
    QStringList groups;
    for (auto* g : d.findChildren<QGroupBox*>())
        groups << g->title();
    EXPECT_EQ(groups, (QStringList{"IFF Code 3 - Blue", "IFF Code 4 - Purple", "IFF Code 5 - Red", "IFF Code 6 - Purple"}));
    QStringList buttons;
    for (auto* b : d.findChildren<QPushButton*>())
        buttons << b->text();
    EXPECT_EQ(buttons, (QStringList{"OK", "Cancel", "&Help"}));

    // In the order of codes 3 to 6, hence the n - 3 below. The marker appears only as the tick, so
    // "1Pirates" shows as "Pirates", and a lone "1" as an empty name with the box ticked.
    const std::pair<const char*, bool> expected[] = {{"", true}, {"Pirates", true}, {"Traders", false}, {"", false}};
    for (int n = 3; n <= 6; ++n) {
        ASSERT_NE(name(d, n), nullptr);
        ASSERT_NE(enemy(d, n), nullptr);
        EXPECT_EQ(enemy(d, n)->text(), "Enemy/Hostile IFF");
        EXPECT_EQ(name(d, n)->text(), expected[n - 3].first) << n;
        EXPECT_EQ(enemy(d, n)->isChecked(), expected[n - 3].second) << n;
    }
}

TEST(IffCodesDialog, NameFieldsLimitTheirInput)
{
    IffCodesDialog d(loadIffCodes(headerWith("", "", "", "ABCDEFGHIJKL")));
    typeText(name(d, 3), QStringLiteral("Outer Rim Pirates"));
    EXPECT_EQ(name(d, 3)->text(), "Outer Rim P");   // 11 and a terminator

    // The box is ticked before typing, because the limit depends on it: the marker takes one of
    // the 11 characters.
    enemy(d, 4)->setChecked(true);
    typeText(name(d, 4), QStringLiteral("Outer Rim Pirates"));
    EXPECT_EQ(name(d, 4)->text(), "Outer Rim ");    // 10 behind the "1"

    // Ticking the box cuts a name that no longer fits with its "1".
    enemy(d, 3)->setChecked(true);
    EXPECT_EQ(name(d, 3)->text(), "Outer Rim ");

    // A name that is not hostile cannot begin with "1"; clearing the box drops a leading "1".
    typeText(name(d, 5), QStringLiteral("1st Fleet"));
    // Only the "1" is refused, and the rest of the typed text goes in.
    EXPECT_EQ(name(d, 5)->text(), "st Fleet");
    // While the box is ticked a name may begin with "1". Once it is cleared, that "1" would read
    // as the hostile marker, so it is removed.
    name(d, 4)->setText(QStringLiteral("1st"));
    enemy(d, 4)->setChecked(false);
    EXPECT_EQ(name(d, 4)->text(), "st");

    // The full name read from the file stays until it is edited.
    EXPECT_EQ(name(d, 6)->text(), "ABCDEFGHIJKL");
    // Entry 3 is code 6. Its 12 characters are one more than can be typed, and they come back
    // uncut.
    EXPECT_EQ(d.codes()[3], (IffCodeEntry{"ABCDEFGHIJKL", false}));
}

TEST(IffCodesDialog, EditStoresOnOkOnly)
{
    testutil::ScriptedUi ui;
    MissionFile m;
    makeNewMission(m);
    m.Header = headerWith("1", "1Pirates", "Traders", "");
    // Has to follow the line above, which replaces the whole header.
    m.Header.setMarker(-1);
    const MissionFile before = m;

    ui.onDialog = [](QDialog& d) {
        enemy(d, 5)->setChecked(true);
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(storeResult(m, headerPlace(), editIffCodes(nullptr, m)));
    EXPECT_EQ(m, before);
    ui.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    EXPECT_FALSE(storeResult(m, headerPlace(), editIffCodes(nullptr, m)));   // "1" alone opens empty and ticked, and stays "1"
    EXPECT_EQ(m, before);

    // One change of each kind: a marker taken off, a marker put on, and a name entered where there
    // was none. Code 3 is left alone and must keep its lone "1".
    ui.onDialog = [](QDialog& d) {
        enemy(d, 4)->setChecked(false);
        enemy(d, 5)->setChecked(true);
        name(d, 6)->setText(QStringLiteral("Smugglers"));
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(storeResult(m, headerPlace(), editIffCodes(nullptr, m)));
    EXPECT_EQ(m.Header.IFF3Name(), "1");
    EXPECT_EQ(m.Header.IFF4Name(), "Pirates");
    EXPECT_EQ(m.Header.IFF5Name(), "1Traders");
    EXPECT_EQ(m.Header.IFF6Name(), "Smugglers");
    // The index counts from 0, so 2 is code 3. Its stored "1" holds no name, and the display falls
    // back to the code's number.
    EXPECT_EQ(iffDisplayName(m, 2), "IFF 3");
}

TEST(IffCodesDialog, HelpOpensItsPage)
{
    testutil::ScriptedUi ui;
    IffCodesDialog d(IffCodes{});
    // Opening help goes through the button's click and needs neither a mission nor a running
    // dialog.
    for (auto* b : d.findChildren<QPushButton*>())
        if (b->text() == "&Help")
            b->click();
    EXPECT_EQ(ui.helpContexts, std::vector<int>{102});
}
