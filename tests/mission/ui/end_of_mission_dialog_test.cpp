// SPDX-License-Identifier: MIT
// The End of Mission Messages dialog: its controls, the fields' limit of 63 typed characters, and
// the entry point's copy back on OK only.
#include "mission/ui/end_of_mission_dialog.h"

#include "mission/mission.h"
#include "support/scripted_ui.h"
#include "support/typed_keys.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vornak;

using testutil::typeText;

namespace {

// Looks the field up by its object name, so these names are part of what the tests expect of the
// dialog. A missing field is reported under its name and comes back as null.
QLineEdit* field(QDialog& d, const char* name)
{
    auto* f = d.findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(f, nullptr) << name;
    return f;
}

// Compares the whole text, including the "&" that marks the shortcut key, so Help has to be asked
// for as "&Help".
QPushButton* button(QDialog& d, const QString& text)
{
    for (auto* b : d.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

} // namespace

TEST(EndOfMissionDialog, ControlsAndTexts)
{
    EndOfMissionTexts t;
    t[kPriSucc1] = "Well done, pilot.";
    t[kPriFail2] = "The Emperor is not pleased.";
    t[kSecSucc1] = std::string(64, 'S');   // a full line from a file opens whole
    EndOfMissionDialog d(t);
    EXPECT_EQ(d.windowTitle(), "End of Mission Messages");
    QStringList groups;
    for (auto* g : d.findChildren<QGroupBox*>())
        groups << g->title();
    EXPECT_EQ(groups, (QStringList{"Primary Mission Success", "Primary Mission Failure", "Secondary Mission Success"}));
    int message1 = 0, message2 = 0;
    for (auto* l : d.findChildren<QLabel*>()) {
        // Each comparison adds 0 or 1, which counts the labels: one "Message 1" and one "Message
        // 2" in each of the three groups.
        message1 += l->text() == "Message 1";
        message2 += l->text() == "Message 2";
    }
    EXPECT_EQ(message1, 3);
    EXPECT_EQ(message2, 3);
    for (const char* b : {"OK", "Cancel", "&Help"})
        EXPECT_NE(button(d, QString::fromLatin1(b)), nullptr);

    EXPECT_EQ(field(d, "PriSucc1")->text(), "Well done, pilot.");
    EXPECT_EQ(field(d, "PriFail2")->text(), "The Emperor is not pleased.");
    EXPECT_EQ(field(d, "SecSucc1")->text(), QString(64, u'S'));
    for (const char* n : {"PriSucc2", "PriFail1", "SecSucc2"})
        EXPECT_EQ(field(d, n)->text(), "");
    // Opening the dialog must not alter a text, not even the one of 64 characters that could not
    // be typed.
    EXPECT_EQ(d.texts(), t);
}

TEST(EndOfMissionDialog, TypedTextStopsAtSixtyThree)
{
    EndOfMissionTexts t;
    t[kSecSucc1] = std::string(64, 'S');
    EndOfMissionDialog d(t);
    QLineEdit* f = field(d, "PriSucc2");
    // 70 characters are typed, and those past the 63rd are dropped.
    typeText(f, QString(70, u'x'));
    EXPECT_EQ(f->text(), QString(63, u'x'));

    QLineEdit* full = field(d, "SecSucc1");
    // Puts the cursor at the end, so that the "z" would be appended if there were room.
    full->end(false);
    typeText(full, QStringLiteral("z"));
    EXPECT_EQ(full->text(), QString(64, u'S'));    // no room for more
    full->end(false);
    // Takes the text from 64 to 63 characters. The "z" typed next would restore the old length,
    // and it is refused.
    full->backspace();
    typeText(full, QStringLiteral("z"));
    EXPECT_EQ(full->text(), QString(63, u'S'));    // and once shortened, 63 is the limit
    EXPECT_EQ(d.texts()[kSecSucc1], std::string(63, 'S'));

    QLineEdit* other = field(d, "PriFail1");
    typeText(other, QString::fromUtf8("a\u20acb"));   // no byte for the euro sign
    // Only the character that cannot be stored is left out. The ones typed before and after it are
    // kept.
    EXPECT_EQ(other->text(), "ab");
}

TEST(EndOfMissionDialog, EditCopiesBackOnOkOnly)
{
    testutil::ScriptedUi ui;
    MissionFile m;
    makeNewMission(m);
    // A line of 64 characters shows below that pressing OK does not shorten it to the typing
    // limit.
    m.Header.setPriSucc1(std::string(64, 'P'));
    m.Header.setPriFail1("Failed");
    const MissionFile before = m;

    // The handler plays the user: it edits the open dialog and returns the code the dialog closes
    // with. Here the edit is cancelled.
    ui.onDialog = [](QDialog& d) {
        auto* f = d.findChild<QLineEdit*>("PriFail1");
        f->setText(QStringLiteral("You have failed."));
        return int(QDialog::Rejected);
    };
    // storeResult gives false when nothing in the mission changed, which holds both for Cancel and
    // for OK without an edit.
    EXPECT_FALSE(storeResult(m, headerPlace(), editEndOfMission(nullptr, m)));
    EXPECT_EQ(m, before);

    ui.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    EXPECT_FALSE(storeResult(m, headerPlace(), editEndOfMission(nullptr, m)));   // OK without an edit changes no byte
    EXPECT_EQ(m, before);

    ui.onDialog = [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("PriSucc1")->text(), QString(64, u'P'));
        d.findChild<QLineEdit*>("PriFail1")->setText(QStringLiteral("You have failed."));
        d.findChild<QLineEdit*>("SecSucc2")->setText(QStringLiteral("Bonus!"));
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(storeResult(m, headerPlace(), editEndOfMission(nullptr, m)));
    // The full line was shown but not edited, so it is still 64 characters long after a real
    // change has been stored.
    EXPECT_EQ(m.Header.PriSucc1(), std::string(64, 'P'));
    EXPECT_EQ(m.Header.PriFail1(), "You have failed.");
    EXPECT_EQ(m.Header.SecSucc2(), "Bonus!");
    // Confirms that each of the three calls did open a dialog. The first two expect no change, and
    // would also pass if none had appeared.
    EXPECT_EQ(ui.dialogsRun, 3);
}

TEST(EndOfMissionDialog, HelpOpensItsPage)
{
    testutil::ScriptedUi ui;
    EndOfMissionDialog d(EndOfMissionTexts{});
    // The dialog is never shown; clicking the button is enough to ask for the help page.
    button(d, QStringLiteral("&Help"))->click();
    EXPECT_EQ(ui.helpContexts, std::vector<int>{101});
}
