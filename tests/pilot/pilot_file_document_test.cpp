// SPDX-License-Identifier: MIT
// The pilot document's history: the window's edits, undone to the start, give back the file as
// opened byte for byte, and redone give the edited file; keystrokes in one field are one step.
#include "pilot/pilot_file_document.h"
#include "pilot/pilot_view.h"
#include "support/edit_history.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vornak;

namespace {

class PilotFileDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testutil::writeBytes(dir / "RUSTY.tfr", file);
        ASSERT_TRUE(doc.load(dir / "RUSTY.tfr").ok());
    }
    // The user changes values of the window, as one step named `text` for `field`.
    void change(const char* text, int field, const std::function<void(PilotWindowValues&)>& edit)
    {
        view.v.edit(doc, QString::fromLatin1(text), field, edit);
    }
    bool choose(int PilotPageItems::*item, int i) { return view.choose(item, i); }
    // The bytes Save writes now.
    std::vector<std::uint8_t> saved()
    {
        EXPECT_TRUE(doc.save(dir / "saved.tfr").ok());
        return testutil::readBytes(dir / "saved.tfr");
    }

    testutil::ScratchDir dir;
    const std::vector<std::uint8_t> file = testutil::readBytes(testutil::testData() / "pilots" / "RUSTY.tfr");
    pilotview::PilotView view;
    PilotFileDocument& doc = view.doc;
};

struct Step {
    const char* text;
    int field;
    std::function<void(PilotWindowValues&)> edit;
};

} // namespace

TEST_F(PilotFileDocumentTest, UndoToTheStartGivesTheFileAndRedoGivesTheEditedFile)
{
    const std::vector<testutil::EditStep> edits{
        {"Score", [&] { change("Score", 1, [](PilotWindowValues& f) { f.Score = "12345"; }); }},
        {"Rank", [&] { change("Rank", -1, [](PilotWindowValues& f) { f.Rank.pick(3); }); }},
        {"Training Score", [&] { change("Training Score", 16, [](PilotWindowValues& f) { f.TrainScore = "77"; }); }},
        {"Chamber Score", [&] {
             choose(&PilotPageItems::ChamberCraft, 1);
             change("Chamber Score", 40, [](PilotWindowValues& f) { f.ChamberGrid[0] = "9"; });
         }},
        {"Completed", [&] { change("Completed", -1, [](PilotWindowValues& f) { f.Msn[2] = !f.Msn[2]; }); }},
        {"Bonus Goal", [&] {
             choose(&PilotPageItems::Battle, 4);
             change("Bonus Goal", -1, [](PilotWindowValues& f) { f.Bon[1] = !f.Bon[1]; });
         }},
        {"Number Destroyed", [&] {
             choose(&PilotPageItems::ShipKills, 10);
             change("Number Destroyed", 330, [](PilotWindowValues& f) { f.NumKills = "42"; });
         }},
        {"Calculate Total Kills", [&] {
             change("Calculate Total Kills", -1, [&](PilotWindowValues& f) { f.CalculateTotalKills(doc.regular()); });
         }},
        {"Swap Regular and Backup Data", [&] { doc.swapRegularAndBackup(); }},
        {"Clear All Data", [&] { doc.clearAllData(); }},
    };
    testutil::expectEditsUndoAndRedo(*doc.undoStack(), edits, [this] { return doc.fileBytes(); }, file);
    EXPECT_EQ(saved(), doc.fileBytes());
}

TEST_F(PilotFileDocumentTest, KeystrokesInOneFieldAreOneStepAndTheSavedStateFollows)
{
    const std::string score = view.v.Score;
    for (const char* typed : {"1", "12", "123"})
        change("Score", 1, [typed](PilotWindowValues& f) { f.Score = typed; });
    change("Skill", 2, [](PilotWindowValues& f) { f.Skill = "5"; });
    change("Skill", 2, [](PilotWindowValues& f) { f.Skill = "05"; });   // the same bytes: no step
    EXPECT_EQ(doc.undoStack()->count(), 2);
    EXPECT_EQ(view.v.Skill, "05");   // but it shows what was typed
    EXPECT_TRUE(doc.isModified());

    ASSERT_TRUE(doc.save(dir / "RUSTY.tfr").ok());
    EXPECT_FALSE(doc.isModified());
    doc.undoStack()->undo();
    doc.undoStack()->undo();
    EXPECT_EQ(view.v.Score, score);
    EXPECT_TRUE(doc.isModified());   // the file now holds the edits
    doc.undoStack()->redo();
    doc.undoStack()->redo();
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(view.v.Score, "123");

    // Choosing another item is no step.
    EXPECT_TRUE(choose(&PilotPageItems::TrainingCraft, 3));
    EXPECT_EQ(doc.undoStack()->count(), 2);
    EXPECT_FALSE(doc.isModified());
}

TEST_F(PilotFileDocumentTest, ChangesSayWhichGroupsOfValuesTheyTouched)
{
    std::vector<PilotParts> said;
    QObject::connect(&doc, &PilotFileDocument::changed, [&said](PilotParts parts) { said.push_back(parts); });
    struct Case {
        Step step;
        PilotParts parts;
    };
    const std::vector<Case> cases{
        {{"Missile Shots", 9, [](PilotWindowValues& f) { f.MissileShots = "999"; }}, PilotPart::General},
        {{"Training Level", -1, [](PilotWindowValues& f) { f.TrainLevel.pick(f.TrainLevel.index() == 1 ? 2 : 1); }},
         PilotPart::Training},
        {{"Completed", -1, [](PilotWindowValues& f) { f.Msn[7] = !f.Msn[7]; }}, PilotPart::Chamber},
        {{"Battle Status", -1, [](PilotWindowValues& f) { f.BattleStatus.pick(f.BattleStatus.index() == 1 ? 2 : 1); }},
         PilotPart::Battles},
        // The total destroyed follows the counter.
        {{"Number Destroyed", 330, [](PilotWindowValues& f) { f.NumKills = "4321"; }}, PilotPart::Ships},
    };
    for (const Case& c : cases) {
        said.clear();
        change(c.step.text, c.step.field, c.step.edit);
        ASSERT_EQ(doc.undoStack()->count(), 1) << c.step.text;
        doc.undoStack()->undo();
        doc.undoStack()->redo();
        EXPECT_EQ(said, std::vector<PilotParts>(3, c.parts)) << c.step.text;
        doc.undoStack()->undo();
        doc.undoStack()->clear();
    }

    // Choosing another item changes what its page shows; choosing the item shown, nothing.
    said.clear();
    EXPECT_TRUE(choose(&PilotPageItems::Battle, 5));
    EXPECT_TRUE(choose(&PilotPageItems::Battle, 5));
    EXPECT_EQ(said, std::vector<PilotParts>{PilotPart::Battles});

    // New and load may change everything.
    said.clear();
    doc.newPilot();
    ASSERT_TRUE(doc.load(dir / "RUSTY.tfr").ok());
    EXPECT_EQ(said, std::vector<PilotParts>(2, kWholePilot));
}

// Reloading the file another program changed is one step: after it the pilot is the file and
// nothing is to save; undone it is the edited pilot byte for byte, redone the file again. A file
// that cannot be read changes nothing.
TEST_F(PilotFileDocumentTest, AReloadIsOneStepThatUndoTakesBack)
{
    change("Score", 1, [](PilotWindowValues& f) { f.Score = "12345"; });
    const std::vector<std::uint8_t> edited = doc.fileBytes();
    pilotview::PilotView other;
    ASSERT_TRUE(other.doc.load(dir / "RUSTY.tfr").ok());
    other.edit([](PilotWindowValues& f) { f.TrainScore = "77"; }, "Training Score", 16);
    ASSERT_TRUE(other.doc.save(dir / "RUSTY.tfr").ok());
    const std::vector<std::uint8_t> onDisk = testutil::readBytes(dir / "RUSTY.tfr");
    ASSERT_NE(onDisk, edited);

    ASSERT_TRUE(doc.reload(dir / "RUSTY.tfr").ok());
    EXPECT_EQ(doc.fileBytes(), onDisk);
    EXPECT_FALSE(doc.isModified());
    ASSERT_EQ(doc.undoStack()->count(), 2);
    EXPECT_EQ(doc.undoStack()->text(1), "Reload");
    doc.undoStack()->undo();
    EXPECT_EQ(doc.fileBytes(), edited);
    EXPECT_TRUE(doc.isModified());
    doc.undoStack()->redo();
    EXPECT_EQ(doc.fileBytes(), onDisk);
    EXPECT_FALSE(doc.isModified());

    doc.undoStack()->undo();
    testutil::writeBytes(dir / "RUSTY.tfr", {1, 2, 3});
    EXPECT_FALSE(doc.reload(dir / "RUSTY.tfr").ok());
    EXPECT_EQ(doc.fileBytes(), edited);
    EXPECT_EQ(doc.undoStack()->index(), 1);
}

// A step keeps the block of bytes it changed in each record, before and after, and no more: a
// field is its own bytes, a page's item its own block, only an exchange of the pilots both records.
TEST_F(PilotFileDocumentTest, AStepKeepsOnlyTheBytesItChanged)
{
    const struct {
        const char* text;
        std::function<void()> edit;
        std::size_t blockBytes;   // at most, before and after, in both records
    } cases[] = {
        {"Score", [&] { change("Score", 1, [](PilotWindowValues& f) { f.Score = "12345"; }); }, 2 * 4},
        {"Number Destroyed", [&] { change("Number Destroyed", 330, [](PilotWindowValues& f) { f.NumKills = "999"; }); }, 2 * 2},
        {"Bonus Goal", [&] { change("Bonus Goal", -1, [](PilotWindowValues& f) { f.Bon[1] = !f.Bon[1]; }); }, 2 * 1},
        {"Swap Regular and Backup Data", [&] { doc.swapRegularAndBackup(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        doc.undoStack()->clear();
        c.edit();
        ASSERT_EQ(doc.undoStack()->count(), 1);
        const auto* step = static_cast<const PilotEditCommand*>(doc.undoStack()->command(0));
        const std::size_t kept = step->retainedBytes() - sizeof(PilotEditCommand) - std::size_t(step->text().capacity()) * sizeof(QChar);
        if (c.blockBytes)
            EXPECT_LE(kept, c.blockBytes);
        else
            EXPECT_GT(kept, 2 * PilotRecord::kSize);   // both records, nearly whole
    }
}
