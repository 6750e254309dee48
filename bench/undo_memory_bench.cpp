// SPDX-License-Identifier: MIT
// What the undo history keeps per edit, one case per kind of edit: on the largest mission a file
// can hold (256 flight groups, 256 messages, every text and question filled), on a battle with
// the most missions, each described at length, and on a pilot file. Each case makes 1,000 edits
// of its kind and reports the bytes the commands keep: per edit as `bytes_per_edit`, for all of
// them as `bytes_1000_edits`; `ratio` is bytes_per_edit against a command that holds the whole
// mission (battle, pilot file) once, as every edit once copied it.
#include "battle/battle_document.h"
#include "battle/battle_texts.h"
#include "mission/mission.h"
#include "mission/mission_document.h"
#include "pilot/pilot_file_document.h"
#include "support/mission_builder.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

using namespace vornak;

constexpr int kEdits = 1000;

// The `i`th edit of one kind; every one changes the mission.
using Edit = std::function<void(MissionFile&, int i)>;

const MissionFile& largest()
{
    static const MissionFile m = [] {
        MissionFile l;
        (void)parseMission(testutil::buildLargestMission(), l);
        return l;
    }();
    return m;
}

std::string numbered(const char* text, int i)
{
    return text + std::to_string(i);
}

// Sums what the commands of `history` keep into `total`; false, with the benchmark stopped, when an
// edit pushed no command.
template <class Command>
bool retained(benchmark::State& state, const QUndoStack& history, std::size_t& total)
{
    if (history.count() != kEdits) {
        state.SkipWithError("an edit pushed no command");
        return false;
    }
    total = 0;
    for (int i = 0; i < history.count(); ++i)
        total += static_cast<const Command*>(history.command(i))->retainedBytes();
    return true;
}

void report(benchmark::State& state, std::size_t total, std::size_t whole)
{
    state.counters["bytes_per_edit"] = double(total) / kEdits;
    state.counters["bytes_1000_edits"] = double(total);
    state.counters["ratio"] = double(total) / kEdits / double(whole);
}

void UndoMemory(benchmark::State& state, const Edit& edit)
{
    const std::size_t whole = MissionEditCommand(nullptr, QString(), MissionFile{}, largest()).retainedBytes();
    std::size_t total = 0;
    for (auto _ : state) {
        MissionDocument doc;
        doc.reset(largest());
        for (int i = 0; i < kEdits; ++i)
            doc.change(QStringLiteral("Edit"), [&](MissionFile& m) {
                edit(m, i);
                return true;
            });
        if (!retained<MissionEditCommand>(state, *doc.undoStack(), total))
            return;
    }
    report(state, total, whole);
}

const Edit kEditShip = [](MissionFile& m, int i) { m.FlightGroups[i % m.NumFGs()].setName(numbered("Ship", i)); };
// Deletes a group from the middle of the list, then adds one at its end, by turns.
const Edit kNewAndDeleteShip = [](MissionFile& m, int i) {
    if (i % 2 == 0)
        deleteFlightGroup(m, m.NumFGs() / 2);
    else
        appendFlightGroup(m, newFlightGroup());
};
const Edit kEditMessage = [](MissionFile& m, int i) { m.Messages[i % m.NumMessages()].setText(numbered("1Go ", i)); };
const Edit kEditHeader = [](MissionFile& m, int i) { m.Header.setIFF3Name(numbered("Iff", i)); };
const Edit kEditGlobalGoals = [](MissionFile& m, int i) { m.GlobalGoals.bytes[i % 84] ^= 1; };
const Edit kEditBriefingEvent = [](MissionFile& m, int i) {
    auto& events = m.BriefingEvents.Events;
    events[i % (events.size() - 1)].X += 1;
};
const Edit kEditBriefingOptions = [](MissionFile& m, int) { m.BriefingEvents.ResetTime += 1; };
const Edit kEditTag = [](MissionFile& m, int i) { m.Tags[i % 32].setText(numbered("Tag ", i)); };
const Edit kEditString = [](MissionFile& m, int i) { m.Strings[i % 32].setText(numbered("String ", i)); };
const Edit kEditQuestion = [](MissionFile& m, int i) { m.PostOfficerQuestions[i % 5].setText(numbered("Why ", i), true); };

// A battle with every mission it can hold, each described in 40 lines of 200 characters.
const BattleState& largestBattle()
{
    static const BattleState b = [] {
        BattleState s;
        makeNewBattle(s.Battle, "battle1");
        for (int m = 0; m < kMaxMissions; ++m) {
            addMissionToBattle(s.Battle, numbered("B1M", m));
            storeMissionDescription(s.Battle, m, std::vector<std::string>(40, std::string(200, 'd')));
        }
        s.Picture = blankPicture();
        decodePicture(s.Battle, s.Picture);
        s.GalaxySquare = parseGalaxySquare(galaxyText(s.Battle));
        return s;
    }();
    return b;
}

using BattleEdit = std::function<void(BattleState&, int i)>;

void BattleUndoMemory(benchmark::State& state, const BattleEdit& edit)
{
    const std::size_t whole = BattleEditCommand(nullptr, QString(), BattleState{}, largestBattle()).retainedBytes();
    std::size_t total = 0;
    for (auto _ : state) {
        BattleDocument doc;
        // The largest battle as the document's present state, then the edits.
        doc.change(QStringLiteral("Start"), [](BattleState& s) {
            s = largestBattle();
            return true;
        });
        doc.undoStack()->clear();
        for (int i = 0; i < kEdits; ++i)
            doc.change(QStringLiteral("Edit"), [&](BattleState& s) {
                edit(s, i);
                return true;
            });
        if (!retained<BattleEditCommand>(state, *doc.undoStack(), total))
            return;
    }
    report(state, total, whole);
}

// One line of one mission's description.
const BattleEdit kEditBattleDescription = [](BattleState& s, int i) {
    const int m = i % kMaxMissions;
    std::vector<std::string> lines = missionDescription(s.Battle, m);
    lines[0] = numbered("Line ", i);
    storeMissionDescription(s.Battle, m, lines);
};
const BattleEdit kEditBattleName = [](BattleState& s, int i) {
    BattleTexts t = getBattleTexts(s.Battle);
    t.Name = numbered("Battle ", i);
    setBattleTexts(s.Battle, t);
};

using PilotEdit = std::function<void(PilotFile&, int i)>;

void PilotUndoMemory(benchmark::State& state, const PilotEdit& edit)
{
    // Two records with every byte set, so that no edit leaves one as it was.
    PilotFile full;
    for (std::size_t b = 0; b < PilotRecord::kSize; ++b) {
        full.Regular.bytes[b] = std::uint8_t(b * 7 + 1);
        full.Backup.bytes[b] = std::uint8_t(b * 5 + 3);
    }
    const std::size_t whole = PilotEditCommand(nullptr, QString(), -1, PilotFile{}, full, {}, {}).retainedBytes();
    std::size_t total = 0;
    for (auto _ : state) {
        PilotFileDocument doc;
        doc.change(QStringLiteral("Start"), -1, [&full](PilotFile& d) { d = full; });
        doc.undoStack()->clear();
        for (int i = 0; i < kEdits; ++i)
            doc.change(QStringLiteral("Edit"), -1, [&](PilotFile& d) { edit(d, i); });
        if (!retained<PilotEditCommand>(state, *doc.undoStack(), total))
            return;
    }
    report(state, total, whole);
}

// The score of one battle mission, as the Battles page's grid stores it.
const PilotEdit kEditPilotBattleScore = [](PilotFile& d, int i) {
    d.Regular.setBattleScores(i % PilotRecord::kBattles, i / PilotRecord::kBattles % PilotRecord::kBattleMissions,
                              100000 + i);
};

} // namespace

BENCHMARK_CAPTURE(PilotUndoMemory, EditPilotBattleScore, kEditPilotBattleScore)->Name("UndoMemory/EditPilotBattleScore")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BattleUndoMemory, EditBattleName, kEditBattleName)->Name("UndoMemory/EditBattleName")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BattleUndoMemory, EditBattleDescription, kEditBattleDescription)->Name("UndoMemory/EditBattleDescription")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoMemory, EditShip, kEditShip)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoMemory, NewAndDeleteShip, kNewAndDeleteShip)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoMemory, EditMessage, kEditMessage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoMemory, EditHeader, kEditHeader)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoMemory, EditGlobalGoals, kEditGlobalGoals)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoMemory, EditBriefingEvent, kEditBriefingEvent)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoMemory, EditBriefingOptions, kEditBriefingOptions)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoMemory, EditTag, kEditTag)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoMemory, EditString, kEditString)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoMemory, EditQuestion, kEditQuestion)->Unit(benchmark::kMillisecond);
