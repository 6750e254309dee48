// SPDX-License-Identifier: MIT
// The pilot document's history: the window's edits, undone to the start, give back the file as
// opened byte for byte, and redone give the edited file; keystrokes in one field are one step.
#include "pilot/pilot_file_document.h"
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
    // The bytes Save writes now.
    std::vector<std::uint8_t> saved()
    {
        EXPECT_TRUE(doc.save(dir / "saved.tfr").ok());
        return testutil::readBytes(dir / "saved.tfr");
    }

    testutil::ScratchDir dir;
    const std::vector<std::uint8_t> file = testutil::readBytes(testutil::testData() / "pilots" / "RUSTY.tfr");
    TPilotFileDocument doc;
};

struct Step {
    const char* text;
    int field;
    std::function<void(TPilotForm&)> edit;
};

} // namespace

TEST_F(PilotFileDocumentTest, UndoToTheStartGivesTheFileAndRedoGivesTheEditedFile)
{
    const std::vector<Step> steps{
        {"Score", 1, [](TPilotForm& f) { f.Score = "12345"; }},
        {"Rank", -1, [](TPilotForm& f) { f.Rank.pick(3); }},
        {"Training Score", 16, [](TPilotForm& f) { f.TrainScore = "77"; }},
        {"Chamber Score", 40, [](TPilotForm& f) { f.chooseChamberCraft(1); f.ChamberGrid[0] = "9"; }},
        {"Completed", -1, [](TPilotForm& f) { f.Msn[2] = !f.Msn[2]; }},
        {"Bonus Goal", -1, [](TPilotForm& f) { f.chooseBattle(4); f.Bon[1] = !f.Bon[1]; }},
        {"Number Destroyed", 330, [](TPilotForm& f) { f.chooseShipKills(10); f.setNumKills("42"); }},
        {"Calculate Total Kills", -1, [](TPilotForm& f) { f.CalculateTotalKills(); }},
        {"Swap Regular and Backup Data", -1, [](TPilotForm& f) { f.SwapRegularAndBackup(); }},
        {"Clear All Data", -1, [](TPilotForm& f) { f.ClearAllData(); }},
    };
    std::vector<testutil::EditStep> edits;
    for (const Step& step : steps)
        edits.push_back({step.text, [&] { doc.change(QString::fromLatin1(step.text), step.field, step.edit); }});
    testutil::expectEditsUndoAndRedo(*doc.undoStack(), edits, [this] { return doc.fileBytes(); }, file);
    EXPECT_EQ(saved(), doc.fileBytes());
}

TEST_F(PilotFileDocumentTest, KeystrokesInOneFieldAreOneStepAndTheSavedStateFollows)
{
    const std::string score = doc.form().Score;
    for (const char* typed : {"1", "12", "123"})
        doc.change("Score", 1, [typed](TPilotForm& f) { f.Score = typed; });
    doc.change("Skill", 2, [](TPilotForm& f) { f.Skill = "5"; });
    doc.change("Skill", 2, [](TPilotForm& f) { f.Skill = "05"; });   // the same bytes: no step
    EXPECT_EQ(doc.undoStack()->count(), 2);
    EXPECT_EQ(doc.form().Skill, "05");   // but it shows what was typed
    EXPECT_TRUE(doc.isModified());

    ASSERT_TRUE(doc.save(dir / "RUSTY.tfr").ok());
    EXPECT_FALSE(doc.isModified());
    doc.undoStack()->undo();
    doc.undoStack()->undo();
    EXPECT_EQ(doc.form().Score, score);
    EXPECT_TRUE(doc.isModified());   // the file now holds the edits
    doc.undoStack()->redo();
    doc.undoStack()->redo();
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.form().Score, "123");

    // Choosing another item is no step.
    EXPECT_TRUE(doc.choose([](TPilotForm& f) { return f.chooseTrainingCraft(3); }));
    EXPECT_EQ(doc.undoStack()->count(), 2);
    EXPECT_FALSE(doc.isModified());
}

TEST_F(PilotFileDocumentTest, ChangesSayWhichGroupsOfValuesTheyTouched)
{
    std::vector<PilotParts> said;
    QObject::connect(&doc, &TPilotFileDocument::changed, [&said](PilotParts parts) { said.push_back(parts); });
    struct Case {
        Step step;
        PilotParts parts;
    };
    const std::vector<Case> cases{
        {{"Missile Shots", 9, [](TPilotForm& f) { f.MissileShots = "999"; }}, PilotPart::General},
        {{"Training Level", -1, [](TPilotForm& f) { f.TrainLevel.pick(f.TrainLevel.index() == 1 ? 2 : 1); }},
         PilotPart::Training},
        {{"Completed", -1, [](TPilotForm& f) { f.Msn[7] = !f.Msn[7]; }}, PilotPart::Chamber},
        {{"Battle Status", -1, [](TPilotForm& f) { f.BattleStatus.pick(f.BattleStatus.index() == 1 ? 2 : 1); }},
         PilotPart::Battles},
        // The total destroyed follows the counter.
        {{"Number Destroyed", 330, [](TPilotForm& f) { f.setNumKills("4321"); }}, PilotPart::Ships},
    };
    for (const Case& c : cases) {
        said.clear();
        doc.change(QString::fromLatin1(c.step.text), c.step.field, c.step.edit);
        ASSERT_EQ(doc.undoStack()->count(), 1) << c.step.text;
        doc.undoStack()->undo();
        doc.undoStack()->redo();
        EXPECT_EQ(said, std::vector<PilotParts>(3, c.parts)) << c.step.text;
        doc.undoStack()->undo();
        doc.undoStack()->clear();
    }

    // Choosing another item changes what its page shows; choosing the item shown, nothing.
    said.clear();
    EXPECT_TRUE(doc.choose([](TPilotForm& f) { return f.chooseBattle(5); }));
    EXPECT_TRUE(doc.choose([](TPilotForm& f) { return f.chooseBattle(5); }));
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
    doc.change("Score", 1, [](TPilotForm& f) { f.Score = "12345"; });
    const std::vector<std::uint8_t> edited = doc.fileBytes();
    TPilotFileDocument other;
    ASSERT_TRUE(other.load(dir / "RUSTY.tfr").ok());
    other.change("Training Score", 16, [](TPilotForm& f) { f.TrainScore = "77"; });
    ASSERT_TRUE(other.save(dir / "RUSTY.tfr").ok());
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
