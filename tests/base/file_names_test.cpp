// SPDX-License-Identifier: MIT
// Extensions are taken after the last "/", "\" or ":", and Save As adds the document's own.
#include "base/document_kinds.h"
#include "base/file_names.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace vornak;

// The "/", "\" and ":" separators all count here, whatever platform the test runs on. A dot before
// the last of them belongs to a folder, so "/dir.tie/file" has no extension. A name that is all
// extension, ".tie", still yields ".tie", and "name." yields "." rather than the empty text that
// means no extension.
TEST(FileNames, ExtensionAfterTheLastFolderSeparator)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"a.tie", ".tie"},          {"/home/u/M1.TIE", ".TIE"},  {"C:\\TIE\\MISSION\\B1M1.Tie", ".Tie"},
        {"C:b1m1.tie", ".tie"},     {"archive.tar.lfd", ".lfd"}, {"noext", ""},
        {"/dir.tie/file", ""},      {"dir.tie\\file", ""},       {"C.tie:file", ""},
        {".tie", ".tie"},           {"name.", "."},              {"", ""},
    };
    for (const auto& [name, ext] : cases)
        EXPECT_EQ(fileExtension(name), ext) << name.toStdString();
}

TEST(FileNames, ExtensionComparedWithoutCase)
{
    EXPECT_TRUE(hasFileExtension("x.TIE", ".tie"));
    EXPECT_TRUE(hasFileExtension("x.tFr", ".TFR"));
    EXPECT_FALSE(hasFileExtension("x.tie.bak", ".tie"));
    // The bare name "tie" spells the extension without its dot, and the dot is part of what is
    // compared.
    EXPECT_FALSE(hasFileExtension("tie", ".tie"));
}

// What counts is whether the name has an extension, not which one: "mission.bak" keeps its own
// even though ".tie" is offered. The dot in "/m.d/pilot" lies in the folder, so ".tfr" is still
// added. An empty name stays empty and does not become ".tie".
TEST(FileNames, DefaultExtensionOnlyWhenNoneTyped)
{
    EXPECT_EQ(withDefaultExtension("/m/pilot", ".tfr"), "/m/pilot.tfr");
    EXPECT_EQ(withDefaultExtension("/m.d/pilot", ".tfr"), "/m.d/pilot.tfr");
    EXPECT_EQ(withDefaultExtension("/m/pilot.TFR", ".tfr"), "/m/pilot.TFR");
    EXPECT_EQ(withDefaultExtension("/m/mission.bak", ".tie"), "/m/mission.bak");
    EXPECT_EQ(withDefaultExtension("", ".tie"), "");
}

TEST(FileNames, OpenDialogAddsTheDefaultExtensionOnlyToANameThatDoesNotExist)
{
    testutil::ScratchDir dir;
    testutil::writeBytes(dir / "victim.tie", {1});
    testutil::writeBytes(dir / "noext", {1});
    // Full paths into the scratch folder, because the result depends on which files exist there.
    const auto at = [&dir](const char* name) { return QString::fromStdString((dir / name).string()); };
    // "victim" does not exist under that exact name, so it becomes "victim.tie". "noext" does
    // exist and is opened as typed, while "fresh" gains the extension although neither form of it
    // exists.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"victim", "victim.tie"}, {"fresh", "fresh.tie"}, {"noext", "noext"},
        {"fresh.lfd", "fresh.lfd"}, {"victim.tie", "victim.tie"},
    };
    for (const auto& [typed, opened] : cases)
        EXPECT_EQ(openDialogFileName(at(typed), ".tie"), at(opened)) << typed;
    EXPECT_EQ(openDialogFileName("", ".tie"), "");
}

// One table of kinds serves the editor and vornak-cli: a file's kind by its extension in any
// letter case, the extension taken after the last folder separator of either world.
TEST(DocumentKinds, AFileIsOfTheKindItsExtensionNames)
{
    // Kinds are compared by address, so the lookup has to return the shared kind objects
    // themselves and not copies; a null pointer means the name belongs to no kind.
    const std::pair<const char*, const vornak::DocumentKindInfo*> cases[] = {
        {"b1m1.tie", &vornak::kMissionKind},    {"C:\\TIE\\RESOURCE\\BATTLE1.LFD", &vornak::kBattleKind},
        {"pilots/Rusty.Tfr", &vornak::kPilotKind}, {"a.tie/readme", nullptr},
        {"archive.tie.bak", nullptr},             {"D:noextension", nullptr},
        {"mission.ti", nullptr},                  {"", nullptr},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(vornak::documentKindOfFile(name), kind) << name;
}
