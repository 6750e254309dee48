// SPDX-License-Identifier: MIT
// File, Export as Text... and Import from Text...: a document written as its text form, and a
// text form opened as the new, unsaved document it describes.
#include "app/ui/main_window.h"
#include "mission/ui/mission_window.h"
#include "mission/mission.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"
#include "widgets/document_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace vornak;

namespace {

QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

class TextMenuTest : public ::testing::Test {
protected:
    // The old value is read in the initializer list, before the body overwrites the variable.
    TextMenuTest() : oldConfig_(qgetenv("VORNAK_CONFIG_DIR"))
    {
        qputenv("VORNAK_CONFIG_DIR", config_.path().string().c_str());
        // Built here rather than as a plain member, which would be constructed before the body had
        // pointed the variable at the scratch folder.
        window_ = std::make_unique<MainWindow>();
    }
    ~TextMenuTest() override
    {
        // The window goes first, so that whatever it does while closing still sees the scratch
        // folder and not the restored one.
        window_.reset();
        qputenv("VORNAK_CONFIG_DIR", oldConfig_);
    }
    // Null when no action has that object name, so the test asserts both items before using them.
    QAction* item(const char* name) { return window_->findChild<QAction*>(QString::fromLatin1(name)); }

    testutil::ScratchDir config_;
    QByteArray oldConfig_;
    testutil::ScratchDir dir;
    testutil::ScriptedUi ui;
    std::unique_ptr<MainWindow> window_;
};

} // namespace

TEST_F(TextMenuTest, ExportWritesTheTextFormAndImportOpensItAsANewUnsavedDocument)
{
    ASSERT_NE(item("ExportText1"), nullptr);
    ASSERT_NE(item("ImportText1"), nullptr);
    EXPECT_EQ(item("ExportText1")->text(), "&Export as Text...");
    EXPECT_EQ(item("ImportText1")->text(), "&Import from Text...");
    EXPECT_FALSE(item("ExportText1")->isEnabled());

    MissionFile m;
    makeNewMission(m);
    FlightGroupRecord fg = newFlightGroup();
    fg.setName("Alpha");
    appendFlightGroup(m, fg);
    ASSERT_TRUE(saveMission(dir / "m.tie", m).ok());
    // The scripted answer must be queued before the call that opens the file dialog.
    ui.fileNames.push_back(q(dir / "m.tie"));
    window_->OpenClick();
    ASSERT_TRUE(item("ExportText1")->isEnabled());
    ui.fileNames.push_back(q(dir / "m.json"));
    item("ExportText1")->trigger();
    EXPECT_TRUE(ui.shown.empty());
    const auto text = testutil::readBytes(dir / "m.json");
    EXPECT_NE(std::string(text.begin(), text.end()).find("\"Name\": \"Alpha\""), std::string::npos);

    ui.fileNames.push_back(q(dir / "m.json"));
    item("ImportText1")->trigger();
    auto* imported = qobject_cast<MissionWindow*>(window_->activeDocument());
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(window_->documents().size(), 2);
    // Entry 0 is still the mission opened from m.tie, so equality here shows that nothing compared
    // was lost on the way through the text.
    EXPECT_EQ(imported->mission(), qobject_cast<MissionWindow*>(window_->documents()[0])->mission());
    EXPECT_FALSE(imported->hasFile());
    EXPECT_TRUE(imported->isModified());

    // Opening a .json file does the same; a refused text says which file and why, and opens
    // nothing.
    testutil::writeBytes(dir / "bad.json", {'{', '"', 'T', 'a', 'g', 's', '"', ':', '1', '}'});
    // The bytes spell {"Tags":1}, which is well-formed JSON but has no "format" entry, so the
    // refusal concerns the missing kind and not the syntax.
    EXPECT_EQ(window_->openFile(q(dir / "bad.json")), nullptr);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, QDir::toNativeSeparators(q(dir / "bad.json")) +
                                    ": format: expected \"mission\", \"battle\" or \"pilot\"");
    EXPECT_EQ(window_->documents().size(), 2);
    // The same text was imported above, yet opening it again adds another document instead of
    // returning the earlier one: 2 becomes 3.
    EXPECT_NE(window_->openFile(q(dir / "m.json")), nullptr);
    EXPECT_EQ(window_->documents().size(), 3);
}
