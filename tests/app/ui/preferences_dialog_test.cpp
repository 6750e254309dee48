// SPDX-License-Identifier: MIT
// Preferences: the "Browse..." button beside each field fills it from a file or folder dialog.
#include "app/ui/preferences_dialog.h"
#include "base/settings.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vornak;

TEST(PrefDialog, BrowseFillsEachFieldFromItsDialog)
{
    testutil::ScratchDir dir;
    std::filesystem::create_directory(dir / "tie");
    const QString folder = QString::fromStdString((dir / "tie").string());
    testutil::ScriptedUi ui;
    PreferencesDialog dialog;
    AppSettings settings;
    settings.TIEExe = folder + "/tie.exe";   // a program that is not there yet opens its folder
    settings.TIEDir = folder;
    settings.ResourceDir = "/no/such/folder";
    dialog.load(settings);

    struct Case {
        const char* field;
        QString startsIn;
        bool folderDialog;
    };
    const std::vector<Case> cases{
        {"TIEExe", folder, false},
        {"TIEDir", folder, true},
        {"ResourceDir", "", true},
        {"MissionDir", "", true},
    };
    for (const Case& c : cases) {
        auto* field = dialog.findChild<QLineEdit*>(c.field);
        auto* browse = dialog.findChild<QPushButton*>(QString(c.field) + "Browse");
        ASSERT_NE(browse, nullptr) << c.field;
        EXPECT_EQ(browse->text(), "Browse...");
        const size_t fileDialogs = ui.fileDialogOptions.size();
        ui.fileNames = {"/games/" + QString(c.field)};
        browse->click();
        EXPECT_EQ(ui.fileDialogDirs.back(), c.startsIn) << c.field;
        // Folder dialogs record no file dialog options; file dialogs do.
        EXPECT_EQ(ui.fileDialogOptions.size(), fileDialogs + (c.folderDialog ? 0 : 1)) << c.field;
        EXPECT_EQ(field->text(), "/games/" + QString(c.field));
        // A cancelled dialog leaves the field as it was.
        browse->click();
        EXPECT_EQ(field->text(), "/games/" + QString(c.field));
    }
    dialog.store(settings);
    EXPECT_EQ(settings.TIEExe, "/games/TIEExe");
    EXPECT_EQ(settings.MissionDir, "/games/MissionDir");
}
