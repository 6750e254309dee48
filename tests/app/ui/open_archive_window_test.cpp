// SPDX-License-Identifier: MIT
// File, Open of a downloaded archive: its missions, battles and pilots open as documents that were
// never saved, and nothing is unpacked beside the archive.
#include "widgets/document_window.h"
#include "app/ui/main_window.h"
#include "battle/archive_fixtures.h"
#include "battle/battle_fixtures.h"
#include "mission/mission.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vornak;
namespace fs = std::filesystem;

namespace {

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

TEST(OpenArchive, OpensEveryGameFileAsANeverSavedDocument)
{
    testutil::ScratchDir config, dir;
    const QByteArray oldConfig = qgetenv("VORNAK_CONFIG_DIR");
    qputenv("VORNAK_CONFIG_DIR", config.path().string().c_str());
    testutil::writeBytes(config / "vrk.ini", {'[', ']', '\n', 'V', 'e', 'r', 's', 'i', 'o', 'n', '=', '2', '4', '\n'});
    {
        testutil::ScriptedUi ui;
        MainWindow window;
        window.readSettings();

        MissionFile m;
        makeNewMission(m);
        appendFlightGroup(m, newFlightGroup());
        ASSERT_EQ(saveMission(dir / "m.tie", m).error, "");
        using archivefix::file;
        archivefix::writeArchive(dir / "pack.zip", "zip",
                                 {file("Pack/TOUR.LFD", battlefix::battleFile("tour", "Tour", {"m1"})),
                                  file("Pack/M1.TIE", testutil::readBytes(dir / "m.tie")),
                                  file("ACE.TFR", battlefix::Bytes(3856, 0)), file("readme.txt", "hi"),
                                  file("../evil.tie", "x")});
        fs::remove(dir / "m.tie");

        ui.fileNames.push_back(q(dir / "pack.zip"));
        window.OpenClick();
        EXPECT_TRUE(ui.shown.empty()) << ui.texts().join("|").toStdString();
        QStringList opened;
        for (DocumentWindow* doc : window.documents()) {
            opened << QString("%1 %2").arg(doc->windowTitle()).arg(doc->helpContext());
            EXPECT_FALSE(doc->hasFile());
            EXPECT_FALSE(doc->isModified());
        }
        EXPECT_EQ(opened, (QStringList{"TOUR.LFD 477", "M1.TIE 121", "ACE.TFR 377"}));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

        // Save asks for a name.
        window.SaveClick();
        EXPECT_EQ(ui.fileDialogOptions.size(), 2u);

        // An archive without a game file says so and opens nothing.
        archivefix::writeArchive(dir / "none.zip", "zip", {file("readme.txt", "hi")});
        ui.shown.clear();
        EXPECT_EQ(window.openFile(q(dir / "none.zip")), nullptr);
        EXPECT_EQ(ui.texts(), QStringList{"The archive holds no mission, battle or pilot file."});
        EXPECT_EQ(window.documents().size(), 3);
        // Open Recent offers the archive that opened, not the one that held nothing.
        EXPECT_EQ(window.recentFiles(), QStringList{q(dir / "pack.zip")});
    }
    qputenv("VORNAK_CONFIG_DIR", oldConfig);
}

} // namespace
