// SPDX-License-Identifier: MIT
// The mission document's history: every command of the mission window, undone to the start, gives
// back the file as opened byte for byte, and redone gives the edited file; the saved state follows
// Save, Undo and Redo.
#include "mission/mission_document.h"
#include "mission/mission_clipboard.h"
#include "mission/mission_dialogs_values.h"
#include "mission/mission_lists.h"
#include "support/mission_builder.h"
#include "support/edit_history.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vornak;
using Kind = MissionClipboard::Kind;

namespace {

// The edit's result says whether the change is wanted. After false, whatever the function did to
// the mission is dropped, as when a dialog is cancelled.
struct Step {
    const char* text;   // the command's name, as Undo shows it
    std::function<bool(MissionFile&)> edit;
};

// Every test begins with a document loaded from a small file of three flight groups and two
// messages, with the file's bytes kept for comparison. Steps that cut and paste share the one
// clipboard, so a paste depends on what an earlier step put there.
class MissionDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = testutil::buildRawMission({.flightGroups = 3, .messages = 2});
        testutil::writeBytes(dir / "m.tie", file);
        ASSERT_TRUE(doc.load(dir / "m.tie").ok());
        // Loading and writing back must give the same bytes before any edit. Otherwise the
        // comparisons after undo would fail for a reason that has nothing to do with the history.
        // A fatal failure here also keeps the test body from running.
        ASSERT_EQ(serializeMission(doc.mission()), file);
    }

    testutil::ScratchDir dir;
    std::vector<std::uint8_t> file;
    MissionDocument doc;
    MissionClipboard clipboard;
};

// The first event that moves the map: one whose X the file stores.
BriefingEvent& moveMapEvent(MissionFile& m)
{
    // Needs a mission with at least one event, since the fallback below returns the first one.
    auto& events = m.BriefingEvents.Events;
    auto it = std::find_if(events.begin(), events.end(),
                           [](const BriefingEvent& e) { return e.Type == BriefingEventType::MoveMap; });
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return a reference. When no event matches, the failure is recorded and the first event
    // stands in.
    EXPECT_NE(it, events.end());
    return it == events.end() ? events.front() : *it;
}

} // namespace

TEST_F(MissionDocumentTest, UndoToTheStartGivesTheFileAndRedoGivesTheEditedFile)
{
    // The steps run in this order on one mission, so each index refers to what the steps before it
    // left. The groups go from three to four, five and back to four; Cut then takes two away and
    // Paste brings the same two back from the clipboard.
    const std::vector<Step> steps{
        {"New Ship", [](MissionFile& m) { return appendNewShip(m).ok(); }},
        {"Duplicate Ship", [](MissionFile& m) { return duplicateCurrentShip(m, 1).ok(); }},
        {"Edit Ship", [](MissionFile& m) { m.FlightGroups[0].setName("Beta"); return true; }},
        {"Delete Ship", [](MissionFile& m) { return deleteCurrentShip(m, 2).ok(); }},
        {"New Message", [](MissionFile& m) { return newMessageRecord(m).ok(); }},
        {"Duplicate Message", [](MissionFile& m) { return duplicateMessage(m, 0).ok(); }},
        {"Edit Message", [](MissionFile& m) { m.Messages[1].setText("1Break off"); return true; }},
        {"Delete Message", [](MissionFile& m) { return deleteMessageRecord(m, 0).ok(); }},
        {"Cut", [this](MissionFile& m) { return clipboard.cut(m, Kind::Ships, {0, 2}); }},
        {"Paste", [this](MissionFile& m) { return clipboard.paste(m, Kind::Ships).ok(); }},
        {"End of Mission Messages",
         [](MissionFile& m) {
             EndOfMissionTexts texts = loadEndOfMission(m.Header);
             texts[kSecSucc2] = "Well flown";
             return storeEndOfMission(m.Header, texts);
         }},
        {"IFF Codes",
         [](MissionFile& m) {
             IffCodes codes = loadIffCodes(m.Header);
             codes[1] = {"Pirates", true};
             return storeIffCodes(m.Header, codes);
         }},
        {"Global Goals",
         [](MissionFile& m) {
             GlobalGoalSet bonus = m.GlobalGoals.Bonus();
             // Flipping the bit changes the bytes whatever the file held. Setting a fixed value
             // could match the old one and push no command.
             bonus.setTriggersOr(bonus.TriggersOr() ^ 1);
             m.GlobalGoals.setBonus(bonus);
             return true;
         }},
        // Two flight groups and the header in one step.
        {"Player's Flight Group",
         [](MissionFile& m) {
             // The next group, going round to 0 after the last, differs from the starting one as
             // long as there are two or more. With four groups, 3 leads to 0.
             const int starting = startingPlayerGroup(m);
             return storePlayerFlightGroup(m, starting, {(starting + 1) % m.NumFGs(), "1", true});
         }},
    };

    // The functions in edits refer to the elements of steps, so steps has to stay alive and
    // unchanged until they have run.
    std::vector<testutil::EditStep> edits;
    for (const Step& step : steps)
        edits.push_back({step.text, [&] { doc.change(QString::fromLatin1(step.text), step.edit); }});
    // The comparison is made on serialized bytes, so a difference in any stored part of the
    // mission counts, including those without a getter.
    testutil::expectEditsUndoAndRedo(*doc.undoStack(), edits, [this] { return serializeMission(doc.mission()); },
                                     file);

    // Saving writes the edited file and leaves the history as it was.
    const std::vector<std::uint8_t> edited = serializeMission(doc.mission());
    ASSERT_TRUE(doc.save(dir / "edited.tie").ok());
    EXPECT_EQ(testutil::readBytes(dir / "edited.tie"), edited);
    // One command for each step: none was dropped as empty and no two were merged.
    EXPECT_EQ(doc.undoStack()->count(), int(steps.size()));
    EXPECT_EQ(serializeMission(doc.mission()), edited);
}

TEST_F(MissionDocumentTest, AChangeThatChangesNoBytePushesNothing)
{
    // Several roads to no change: an index that names no record, an empty selection, a clipboard
    // with nothing to paste, a record replaced by its own copy, and an edit that was called off.
    // The copy case returns true, so the document has to compare the contents and not rely on the
    // result alone. The cancelled case does alter the name, and that must not reach the mission.
    const std::vector<Step> steps{
        {"Delete Ship", [](MissionFile& m) { return deleteCurrentShip(m, -1).ok(); }},
        {"Duplicate Message", [](MissionFile& m) { return duplicateMessage(m, 9).ok(); }},
        {"Cut", [this](MissionFile& m) { return clipboard.cut(m, Kind::Ships, {}); }},
        {"Paste", [this](MissionFile& m) { return clipboard.paste(m, Kind::Messages).ok(); }},
        {"Edit Ship", [](MissionFile& m) { m.FlightGroups[0] = FlightGroupRecord(m.FlightGroups[0]); return true; }},
        {"Edit Ship", [](MissionFile& m) { m.FlightGroups[0].setName("Changed"); return false; }},   // Cancel
    };
    for (const Step& step : steps)
        EXPECT_FALSE(doc.change(QString::fromLatin1(step.text), step.edit)) << step.text;
    // An empty command would be worse than useless here: it would add an Undo entry that does
    // nothing and mark the document as modified.
    EXPECT_EQ(doc.undoStack()->count(), 0);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(serializeMission(doc.mission()), file);
}

TEST_F(MissionDocumentTest, ChangesSayWhatTheyTouched)
{
    std::vector<MissionParts> said;
    // Each signal adds one entry, so the list records how often the document spoke as well as what
    // it said.
    QObject::connect(&doc, &MissionDocument::changed, [&said](MissionParts parts) { said.push_back(parts); });
    struct Case {
        Step step;
        MissionParts parts;
    };
    // Adding a message touches the header too, while renaming a ship leaves it alone. The expected
    // parts must match exactly, so naming too many is a failure as well.
    const std::vector<Case> cases{
        {{"Edit Ship", [](MissionFile& m) { m.FlightGroups[1].setName("X"); return true; }}, MissionPart::FlightGroups},
        {{"New Message", [](MissionFile& m) { return newMessageRecord(m).ok(); }},
         MissionPart::Messages | MissionPart::Header},
        {{"Global Goals", [](MissionFile& m) { m.GlobalGoals.bytes[25] ^= 1; return true; }}, MissionPart::GlobalGoals},
    };
    for (const Case& c : cases) {
        said.clear();
        ASSERT_TRUE(doc.change(QString::fromLatin1(c.step.text), c.step.edit));
        doc.undoStack()->undo();
        // Two entries, one from the change and one from its undo, and both must name the same
        // parts.
        EXPECT_EQ(said, std::vector<MissionParts>(2, c.parts)) << c.step.text;
    }
}

TEST_F(MissionDocumentTest, TheSavedStateFollowsSaveUndoAndRedo)
{
    int cleanChanges = 0;
    // QUndoStack sends this signal when its clean state flips, not on every command.
    QObject::connect(doc.undoStack(), &QUndoStack::cleanChanged, [&cleanChanges] { ++cleanChanges; });
    auto newShip = [](MissionFile& m) { return appendNewShip(m).ok(); };
    struct Action {
        const char* what;
        std::function<void()> run;
        bool modified;
    };
    // Saving moves the clean point to just after the first edit. Undoing that edit therefore makes
    // the document modified, although it then equals the file first loaded, and redoing it makes
    // it clean again. The last two undos pass over the clean point in the same way.
    const std::vector<Action> actions{
        {"edit", [&] { doc.change("New Ship", newShip); }, true},
        {"save", [&] { ASSERT_TRUE(doc.save(dir / "m.tie").ok()); }, false},
        {"undo", [&] { doc.undoStack()->undo(); }, true},
        {"redo", [&] { doc.undoStack()->redo(); }, false},
        {"edit", [&] { doc.change("New Ship", newShip); }, true},
        {"undo", [&] { doc.undoStack()->undo(); }, false},
        {"undo", [&] { doc.undoStack()->undo(); }, true},
    };
    for (const Action& a : actions) {
        // An ASSERT that fails inside an action leaves just that function, so the checks below
        // still run.
        a.run();
        EXPECT_EQ(doc.isModified(), a.modified) << a.what;
        // Modified exactly when the mission differs from what the file holds.
        EXPECT_EQ(doc.isModified(), serializeMission(doc.mission()) != testutil::readBytes(dir / "m.tie")) << a.what;
    }
    // The document starts clean and each of the seven actions flips the state once, so a missing
    // or doubled signal would change the count.
    EXPECT_EQ(cleanChanges, 7);
}

TEST_F(MissionDocumentTest, NewAndLoadStartAFreshHistory)
{
    // This edit gives the new mission a history and a modified state to clear away.
    ASSERT_TRUE(doc.change("New Ship", [](MissionFile& m) { return appendNewShip(m).ok(); }));
    doc.newMission();
    MissionFile empty;
    makeNewMission(empty);
    EXPECT_EQ(doc.mission(), empty);
    EXPECT_EQ(doc.undoStack()->count(), 0);
    EXPECT_FALSE(doc.isModified());
    EXPECT_TRUE(doc.fileName().isEmpty());

    ASSERT_TRUE(doc.change("New Ship", [](MissionFile& m) { return appendNewShip(m).ok(); }));
    // Ten bytes are too few for a mission, so the load must fail partway.
    testutil::writeBytes(dir / "short.tie", std::vector<std::uint8_t>(10, 0));
    EXPECT_EQ(doc.load(dir / "short.tie").error, "Read beyond end of file");
    // A failed load does not bring back the mission that was open. The ship added just before is
    // gone, and the document holds an empty new mission with no history.
    EXPECT_EQ(doc.mission(), empty);
    EXPECT_EQ(doc.undoStack()->count(), 0);
    EXPECT_FALSE(doc.isModified());
}

// Each kind of record a command can hold, alone or together: undone, the file's bytes as opened;
// redone, the edited bytes, also for the briefing's tables and the bytes after the questions.
TEST_F(MissionDocumentTest, EveryRecordKindRoundTripsThroughUndoAndRedo)
{
    // As in the first history test, the steps build on one another, and flipped bits make sure
    // that bytes differ whatever the file held.
    const std::vector<Step> steps{
        {"Briefing Block", [](MissionFile& m) { m.Briefing.bytes[800] ^= 0xff; return true; }},
        {"New Event",
         [](MissionFile& m) {
             // Besides testing insertion, this leaves at least one MoveMap event for the next step
             // to find.
             return insertBriefingEvent(m.BriefingEvents, {.Time = 30, .Type = BriefingEventType::MoveMap, .X = 5}).ok();
         }},
        {"Move Event", [](MissionFile& m) { moveMapEvent(m).X += 7; return true; }},
        {"Briefing Options", [](MissionFile& m) { m.BriefingEvents.Option3 ^= 1; return true; }},
        {"Delete Event", [](MissionFile& m) { m.BriefingEvents.Events.erase(m.BriefingEvents.Events.begin() + 1); return true; }},
        {"Briefing Tags", [](MissionFile& m) { m.Tags[4].setText("Convoy"); return true; }},
        {"Briefing Strings", [](MissionFile& m) { m.Strings[31].setText(""); m.Strings[0].setText("Title"); return true; }},
        {"Briefing Questions",
         [](MissionFile& m) {
             // The two questions sit in different tables and use both values of the second
             // argument.
             m.PreOfficerQuestions[2].setText("Why?", false);
             m.PostSecretQuestions[4].setText("What then?", true);
             return true;
         }},
        {"Trailer", [](MissionFile& m) { m.Trailer.push_back(0x42); return true; }},
        {"Edit Everything",
         [](MissionFile& m) {
             // Five kinds of record change in one command, so a single undo has to put all of them
             // back.
             m.FlightGroups[2].setName("Last");
             m.Messages[0].setText("1Hold");
             m.Header.bytes[1] ^= 1;
             m.GlobalGoals.bytes[3] ^= 1;
             m.Tags[0].setText("T");
             return true;
         }},
    };
    std::vector<testutil::EditStep> edits;
    for (const Step& step : steps)
        edits.push_back({step.text, [&] { doc.change(QString::fromLatin1(step.text), step.edit); }});
    testutil::expectEditsUndoAndRedo(*doc.undoStack(), edits, [this] { return serializeMission(doc.mission()); },
                                     file);
}

// What a command keeps is what it changed: the same edit costs the same on the largest mission,
// every text filled, as on a small one.
TEST_F(MissionDocumentTest, ACommandKeepsOnlyTheRecordsItChanged)
{
    MissionFile largest;
    ASSERT_TRUE(parseMission(testutil::buildLargestMission(), largest).ok());
    // The same records to change, with few others and no texts besides.
    MissionFile small = largest;
    // Deleting at index 3 until three are left keeps records 0 to 2 as they are in the large
    // mission, so both documents are given the same records to edit.
    while (small.NumFGs() > 3)
        deleteFlightGroup(small, 3);
    while (small.NumMessages() > 3)
        deleteMessage(small, 3);
    // Keeps the first three events and the last one, which needs at least four to begin with.
    small.BriefingEvents.Events.erase(small.BriefingEvents.Events.begin() + 3, small.BriefingEvents.Events.end() - 1);
    // With the questions and strings emptied, a command that kept them by mistake would cost
    // visibly more in the large mission.
    for (auto* questions : {&small.PreOfficerQuestions, &small.PreSecretQuestions, &small.PostOfficerQuestions,
                            &small.PostSecretQuestions})
        questions->fill({});
    small.Strings.fill({});
    MissionDocument large;
    large.reset(largest);
    doc.reset(small);
    // Each of these steps works on index 1, which holds the same content in both missions.
    const std::vector<Step> steps{
        {"Edit Ship", [](MissionFile& m) { m.FlightGroups[1].setName("Gamma"); return true; }},
        {"Delete Ship", [](MissionFile& m) { return deleteCurrentShip(m, 1).ok(); }},
        {"Edit Message", [](MissionFile& m) { m.Messages[1].setText("1Break off"); return true; }},
        {"Move Event", [](MissionFile& m) { m.BriefingEvents.Events[1].Time += 1; return true; }},
        {"Briefing Tags", [](MissionFile& m) { m.Tags[1].setText("Convoy"); return true; }},
    };
    for (const Step& step : steps) {
        for (MissionDocument* d : {&doc, &large})
            ASSERT_TRUE(d->change(QString::fromLatin1(step.text), step.edit)) << step.text;
        // Reads the newest command, which is at count() - 1 as nothing has been undone. The cast
        // is unchecked and relies on the document pushing no other type of command.
        auto cost = [](MissionDocument& d) {
            return static_cast<const MissionEditCommand*>(d.undoStack()->command(d.undoStack()->count() - 1))->retainedBytes();
        };
        // Equal cost shows that the size of the rest of the mission plays no part. A command
        // holding a whole list would differ, even for the deletion.
        EXPECT_EQ(cost(large), cost(doc)) << step.text;
        // Equality alone would also hold if both commands kept the same needless data, so there is
        // an upper bound as well.
        EXPECT_LT(cost(large), 2048u) << step.text;
    }
}

// Typing in one field is one command however many keys it took; another field, or another
// record, is a command of its own; typed back to what it was, no command is left.
TEST_F(MissionDocumentTest, TypingInOneFieldMergesIntoOneCommand)
{
    // The last argument is the key by which changes are merged. The function sets the name
    // whatever the key says, so the key decides together with the record touched.
    auto type = [this](int group, const std::string& name, const QString& field) {
        return doc.change("Edit Name", [&](MissionFile& m) { m.FlightGroups[group].setName(name); return true; }, field);
    };
    // A copy, because the name is needed again after the edits below have replaced it.
    const std::string was = doc.mission().FlightGroups[0].Name();
    ASSERT_TRUE(type(0, "A", "name"));
    ASSERT_TRUE(type(0, "Al", "name"));
    ASSERT_TRUE(type(0, "Alp", "name"));
    EXPECT_EQ(doc.undoStack()->count(), 1);
    ASSERT_TRUE(type(1, "B", "name"));
    ASSERT_TRUE(type(1, "Be", "cargo"));
    // "Al" and "Alp" joined the first command. The second group made another, and the key "cargo"
    // a third, although the record was the same.
    EXPECT_EQ(doc.undoStack()->count(), 3);
    doc.undoStack()->undo();
    doc.undoStack()->undo();
    doc.undoStack()->undo();
    EXPECT_EQ(serializeMission(doc.mission()), file);
    // One redo brings back all three keystrokes, not just the first letter. The two commands for
    // the other group remain undone.
    doc.undoStack()->redo();
    EXPECT_EQ(doc.mission().FlightGroups[0].Name(), "Alp");
    // A new change after an undo discards the commands that could still be redone. This one then
    // merges into the remaining command, which now ends where it began and is removed, leaving an
    // empty stack.
    ASSERT_TRUE(type(0, was, "name"));
    EXPECT_EQ(doc.undoStack()->count(), 0);
    EXPECT_EQ(serializeMission(doc.mission()), file);
}

TEST_F(MissionDocumentTest, TheRevisionMovesWithEveryChangeOfTheMissionOnly)
{
    struct Action {
        const char* what;
        std::function<void()> run;
        bool moves;
    };
    // The actions run in order on one document, so undo and redo act on the ship added first.
    // Reset moves the revision even though it is handed the mission already open, while writing a
    // file does not.
    const std::vector<Action> actions{
        {"edit", [&] { doc.change("New Ship", [](MissionFile& m) { return appendNewShip(m).ok(); }); }, true},
        {"undo", [&] { doc.undoStack()->undo(); }, true},
        {"redo", [&] { doc.undoStack()->redo(); }, true},
        {"no change", [&] { doc.change("Edit Ship", [](MissionFile&) { return true; }); }, false},
        {"save", [&] { ASSERT_TRUE(doc.save(dir / "saved.tie").ok()); }, false},
        {"copy", [&] { ASSERT_TRUE(doc.writeCopy(dir / "copy.tie").ok()); }, false},
        {"reload", [&] { ASSERT_TRUE(doc.load(dir / "m.tie").ok()); }, true},
        {"reset", [&] { doc.reset(doc.mission()); }, true},
        {"new", [&] { doc.newMission(); }, true},
    };
    for (const Action& a : actions) {
        const quint64 before = doc.revision();
        a.run();
        // Tests for a different number, not a larger one. Undo is not expected to return to an
        // earlier revision either, so a reader may take an equal revision to mean an unchanged
        // mission.
        EXPECT_EQ(doc.revision() != before, a.moves) << a.what;
    }
}
