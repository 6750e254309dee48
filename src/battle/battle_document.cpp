// SPDX-License-Identifier: MIT
#include "battle/battle_document.h"

#include "base/file_io.h"

#include <algorithm>
#include <utility>

namespace vornak {

namespace {

// Holds the open battle as one BattleState and makes each edit an undoable step. `change` lets the
// edit work on a copy; if the content differs, a BattleEditCommand records only the differing
// parts, the copy becomes the state, `changed` is emitted and the command is pushed. Undo and redo
// write the recorded parts back into the state and announce them. Typing commands also carry a
// BattleTyping, through which mergeWith folds keystrokes into one step. A new or loaded battle
// starts the history over, whereas a reload is itself a step.
std::size_t stringBytes(const std::string& s)
{
    // A string within its small buffer allocates nothing.
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

// Capacities are counted rather than sizes, since reserved room is held in memory as well.
std::size_t groupBytes(const std::vector<TextGroup>& groups)
{
    std::size_t n = groups.capacity() * sizeof(TextGroup);
    for (const TextGroup& g : groups) {
        n += g.Items.capacity() * sizeof(std::string);
        for (const std::string& item : g.Items)
            n += stringBytes(item);
    }
    return n;
}

// Whether a change touched what the file stores or the window shows of it.
bool sameContent(const BattleState& a, const BattleState& b)
{
    // SelectedMission is left out, so an edit that moves nothing but the selection makes no step.
    return a.Battle == b.Battle && a.Picture == b.Picture && a.GalaxySquare == b.GalaxySquare;
}

// The battle without its text groups and picture data: what only a reload changes.
BattleFile battleRest(const BattleFile& b)
{
    // Copied field by field so that the text groups and picture data, which have records of their
    // own, are not duplicated with it.
    BattleFile rest;
    rest.RmapHeader = b.RmapHeader;
    rest.Directory = b.Directory;
    rest.OtherResources = b.OtherResources;
    rest.RmapTail = b.RmapTail;
    rest.Trailer = b.Trailer;
    rest.TextAsRead = b.TextAsRead;
    rest.TextGroupsAsRead = b.TextGroupsAsRead;
    rest.PictureAsRead = b.PictureAsRead;
    return rest;
}

// Compares the same fields that battleRest copies. A field added to one must be added to the other
// and to the copy, or a reload that changes only that field would not be recorded for undo.
bool sameRest(const BattleFile& a, const BattleFile& b)
{
    return a.RmapHeader == b.RmapHeader && a.Directory == b.Directory && a.OtherResources == b.OtherResources
        && a.RmapTail == b.RmapTail && a.Trailer == b.Trailer && a.TextAsRead == b.TextAsRead
        && a.TextGroupsAsRead == b.TextGroupsAsRead && a.PictureAsRead == b.PictureAsRead;
}

void setBattleRest(BattleFile& b, const BattleFile& rest)
{
    // `rest` carries no text groups or picture data, so the live ones are moved into the copy
    // before `b` is overwritten; a plain assignment would empty them.
    BattleFile whole = rest;
    whole.TextGroups = std::move(b.TextGroups);
    whole.PictureData = std::move(b.PictureData);
    b = std::move(whole);
}

std::size_t restBytes(const BattleFile& rest)
{
    // Includes the BattleFile object itself, which Records::bytes has to allow for.
    std::size_t n = sizeof(BattleFile) + rest.Directory.capacity() * sizeof(LfdEntryHeader)
        + rest.RmapTail.capacity() + rest.Trailer.capacity() + rest.TextAsRead.Data.capacity()
        + rest.PictureAsRead.Data.capacity() + groupBytes(rest.TextGroupsAsRead);
    for (const LfdResource& r : rest.OtherResources)
        n += sizeof(LfdResource) + r.Data.capacity();
    return n;
}

} // namespace

bool asksForNearestColors(const QImage& picture)
{
    // A share exactly at the limit does not ask yet.
    return unmatchedPixelShare(picture) > kUnmatchedShareToAsk;
}

void storeLoadedPicture(const QImage& picture, bool nearest, BattleFile& battle)
{
    if (nearest)
        battle.PictureData = encodePictureIndices(mapToNearestPalette(picture));
    else
        encodePicture(picture, battle);
}

// Sets the whole typed value rather than a difference, which is what lets mergeWith run a later
// keystroke on the state before an earlier one. Returns false when it left the state alone; when
// Texts is set, Description is not looked at.
bool BattleTyping::apply(BattleState& s) const
{
    if (Texts) {
        setBattleTexts(s.Battle, *Texts);
        return true;
    }
    // Lines as shown are no edit: a group the file stores otherwise keeps its form.
    if (!Description || !isMissionIndex(s.Battle, s.SelectedMission)
        || missionDescription(s.Battle, s.SelectedMission) == *Description)
        return false;
    storeMissionDescription(s.Battle, s.SelectedMission, *Description);
    return true;
}

std::size_t BattleTyping::retainedBytes() const
{
    // Counts only the heap memory behind the strings and lines, not the object itself.
    std::size_t n = 0;
    if (Texts)
        for (const std::string* t : {&Texts->Name, &Texts->CutName, &Texts->Title1, &Texts->Title2, &Texts->Cut1,
                                     &Texts->Cut2, &Texts->System})
            n += stringBytes(*t);
    if (Description) {
        n += Description->capacity() * sizeof(std::string);
        for (const std::string& line : *Description)
            n += stringBytes(line);
    }
    return n;
}

// ---- the command ----

// (TGroupRun) A run of text groups: at `At` the groups `Before` are replaced by the groups `After`.
struct TextGroupRun {
    int At = 0;
    std::vector<TextGroup> Before;
    std::vector<TextGroup> After;
};

// What one step changed. In each pair `first` is the value before and `second` the value after.
// Groups, PictureData, Picture and Rest stay empty when they did not change; the square and the
// selection are small and are stored regardless.
struct BattleEditCommand::Records {
    // In order of At; every run but the last replaces as many groups as it puts.
    std::vector<TextGroupRun> Groups;
    std::optional<std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>> PictureData;
    std::optional<std::pair<QImage, QImage>> Picture;
    std::unique_ptr<std::pair<BattleFile, BattleFile>> Rest;   // only a reload changes it
    std::pair<GalaxySquareCorners, GalaxySquareCorners> Square;
    std::pair<int, int> Selected;

    // Compares the two states part by part and copies only what differs, so a keystroke in one
    // description does not keep the picture or the other groups alive.
    Records(const BattleState& a, const BattleState& b)
        : Square(a.GalaxySquare, b.GalaxySquare), Selected(a.SelectedMission, b.SelectedMission)
    {
        const auto& ga = a.Battle.TextGroups;
        const auto& gb = b.Battle.TextGroups;
        // The groups both keep at the front and at the back, then the rest pairwise; what one has
        // beyond the other is one run at the end.
        std::size_t front = 0;
        while (front < ga.size() && front < gb.size() && ga[front] == gb[front])
            ++front;
        // Limited to what the front match left over, so that no group is counted at both ends.
        // From [x, x] to [x, x, x] the front takes two and the back none, which leaves one run at
        // 2 that inserts a single x.
        std::size_t back = 0;
        while (back < ga.size() - front && back < gb.size() - front
               && ga[ga.size() - 1 - back] == gb[gb.size() - 1 - back])
            ++back;
        const std::size_t endA = ga.size() - back;
        const std::size_t endB = gb.size() - back;
        std::size_t i = front;
        for (; i < endA && i < endB; ++i)
            if (ga[i] != gb[i]) {
                // Neighbouring differences extend one run, and an equal group in between starts a
                // new one: [a, b, c, d] against [a, p, c, q] gives a run at 1 and another at 3.
                if (!Groups.empty() && std::size_t(Groups.back().At) + Groups.back().Before.size() == i) {
                    Groups.back().Before.push_back(ga[i]);
                    Groups.back().After.push_back(gb[i]);
                } else {
                    Groups.push_back({int(i), {ga[i]}, {gb[i]}});
                }
            }
        // Left over when the group counts differ. Deleting b from [a, b, c] matches one group at
        // each end, so endA is 2 and endB is 1, the pairwise loop does not run, and this adds a
        // run at 1 with Before {b} and an empty After.
        if (i < endA || i < endB)
            Groups.push_back({int(i), {ga.begin() + std::ptrdiff_t(i), ga.begin() + std::ptrdiff_t(endA)},
                              {gb.begin() + std::ptrdiff_t(i), gb.begin() + std::ptrdiff_t(endB)}});
        if (a.Battle.PictureData != b.Battle.PictureData)
            PictureData.emplace(a.Battle.PictureData, b.Battle.PictureData);
        if (a.Picture != b.Picture)
            Picture.emplace(a.Picture, b.Picture);
        // Held through a pointer, so a step without a reload pays only for that pointer.
        if (!sameRest(a.Battle, b.Battle))
            Rest = std::make_unique<std::pair<BattleFile, BattleFile>>(battleRest(a.Battle), battleRest(b.Battle));
    }

    // `s` must be in the state the step starts from: before it when going forward, after it when
    // going back. Groups are replaced by position and count without comparing their contents, so
    // any other state would be corrupted or indexed out of range.
    void apply(BattleState& s, bool forward) const
    {
        auto& groups = s.Battle.TextGroups;
        // Front to back works in both directions, because only the last run can change the number
        // of groups and so no later At is shifted.
        for (const TextGroupRun& run : Groups) {
            const auto& from = forward ? run.Before : run.After;
            const auto& to = forward ? run.After : run.Before;
            const auto at = groups.begin() + run.At;
            groups.erase(at, at + std::ptrdiff_t(from.size()));
            // The position is worked out again because erase invalidated `at`.
            groups.insert(groups.begin() + run.At, to.begin(), to.end());
        }
        // Returns a reference to the chosen side, so that images and vectors are not copied just
        // to be picked.
        const auto pick = [forward](const auto& pair) -> const auto& { return forward ? pair.second : pair.first; };
        // setBattleRest carries over the text groups rebuilt above, so they survive the exchange.
        if (Rest)
            setBattleRest(s.Battle, pick(*Rest));
        if (PictureData)
            s.Battle.PictureData = pick(*PictureData);
        if (Picture)
            s.Picture = pick(*Picture);
        s.GalaxySquare = pick(Square);
        s.SelectedMission = pick(Selected);
    }

    BattleParts parts() const
    {
        BattleParts p;
        for (const TextGroupRun& run : Groups) {
            // Groups 0 to 2 are the battle's texts; from 3 on come the mission list and the
            // descriptions. A run at 2 over two groups ends at 4 and marks both parts. Taking the
            // longer side makes removed groups count like added ones.
            const std::size_t end = std::size_t(run.At) + std::max(run.Before.size(), run.After.size());
            if (run.At < 3)
                p |= BattlePart::Texts;
            if (end > 3)
                p |= BattlePart::Missions;
        }
        // A changed selection has to be shown, although isEmpty does not regard it as an edit.
        if (Selected.first != Selected.second)
            p |= BattlePart::Missions;
        if (PictureData || Picture)
            p |= BattlePart::Picture;
        if (Square.first != Square.second)
            p |= BattlePart::GalaxySquare;
        if (Rest)
            p |= kWholeBattle;
        return p;
    }

    std::size_t bytes() const
    {
        std::size_t n = sizeof(Records) + Groups.capacity() * sizeof(TextGroupRun);
        for (const TextGroupRun& run : Groups)
            n += groupBytes(run.Before) + groupBytes(run.After);
        if (PictureData)
            n += PictureData->first.capacity() + PictureData->second.capacity();
        // QImage shares pixels between copies, so this may include memory the document's own
        // picture also uses.
        if (Picture)
            n += std::size_t(Picture->first.sizeInBytes() + Picture->second.sizeInBytes());
        // sizeof(*Rest) already covers both BattleFile objects and restBytes counts each of them
        // again, so they are taken off once.
        if (Rest)
            n += sizeof(*Rest) + restBytes(Rest->first) + restBytes(Rest->second) - 2 * sizeof(BattleFile);
        return n;
    }
};

// Both states are only compared here; the command keeps the differences, not the states, so the
// caller may move `after` away afterwards.
BattleEditCommand::BattleEditCommand(BattleDocument* document, const QString& text, const BattleState& before,
                         const BattleState& after, std::optional<BattleTyping> typing)
    : QUndoCommand(text), document_(document), records_(std::make_unique<Records>(before, after)),
      typing_(std::move(typing))
{
}

// Defined here because destroying records_ needs the complete Records type.
BattleEditCommand::~BattleEditCommand() = default;

BattleParts BattleEditCommand::parts() const
{
    return records_->parts();
}

// The selection is ignored, in line with sameContent.
bool BattleEditCommand::isEmpty() const
{
    return records_->Groups.empty() && !records_->PictureData && !records_->Picture && !records_->Rest
        && records_->Square.first == records_->Square.second;
}

std::size_t BattleEditCommand::retainedBytes() const
{
    return sizeof(BattleEditCommand) + records_->bytes() + std::size_t(text().capacity()) * sizeof(QChar)
        + (typing_ ? typing_->retainedBytes() : 0);
}

void BattleEditCommand::apply(BattleState& s, bool forward) const
{
    records_->apply(s, forward);
}

bool BattleEditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const BattleEditCommand*>(other);
    // Merges only typing on the same document with the same step text, and only if it began with
    // the mission selected where this step ended; typing in another mission's description
    // therefore starts a new step. Returning false leaves both commands on the stack.
    if (!next || !document_ || next->document_ != document_ || next->text() != text() || !next->typing_
        || next->records_->Selected.first != records_->Selected.second)
        return false;
    // The state before the first keystroke, from the document's (which holds the later one).
    BattleState before = document_->state_;
    // The later step is taken back first, since its records fit the state this step ended in. In
    // the other order the runs could replace the wrong groups.
    next->apply(before, false);
    apply(before, false);
    BattleState merged = before;
    // The typing refuses when its lines equal what `before` already shows. The merged step then
    // changes nothing, even where the earlier keystroke had altered how the group is stored.
    if (!next->typing_->apply(merged))
        merged = before;
    // Built afresh from the two end states, so a long run of typing holds one difference rather
    // than one for each key.
    records_ = std::make_unique<Records>(before, merged);
    // The document shows the merged step (the later keystroke alone may have filled out a group
    // that the merged step leaves as it was).
    if (!sameContent(document_->state_, merged)) {
        // These records serve only to learn which parts differ, and must be made before `merged`
        // is moved away.
        const BattleParts shown = Records(document_->state_, merged).parts();
        document_->state_ = std::move(merged);
        document_->showChange(shown);
    }
    // Typing that ends where it started (a character, then Backspace) is no step at all.
    setObsolete(isEmpty());
    // On true the stack deletes the absorbed command. If this one was marked obsolete it is
    // removed too and the index drops by one, which `change` allows for.
    return true;
}

void BattleEditCommand::undo()
{
    if (!document_)
        return;
    // The state is put back before showChange, so whoever is told of the change reads the restored
    // battle.
    apply(document_->state_, false);
    document_->showChange(parts());
}

void BattleEditCommand::redo()
{
    // The first redo is the push: the document already holds the change.
    if (!document_ || !std::exchange(pushed_, true))
        return;
    // Reached from the second call on: std::exchange returned the old false on the first call and
    // has left pushed_ true since.
    apply(document_->state_, true);
    document_->showChange(parts());
}

// ---- the document ----

BattleDocument::BattleDocument(QObject* parent) : DocumentBase(parent)
{
    // Gives the document a blank battle, so that the state is usable from the start.
    newBattle({});
}

void BattleDocument::clearHistory()
{
    // Callers replace the state before calling this, since the signal that follows makes listeners
    // read the whole of it.
    startHistory();
    emit changed(kWholeBattle);
}

void BattleDocument::newBattle(std::string_view caption)
{
    state_ = {};
    // makeNewBattle must come first, because the galaxy square is then parsed from the text it put
    // into the battle.
    makeNewBattle(state_.Battle, caption);
    state_.Picture = QImage(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    state_.Picture.fill(Qt::white);
    state_.GalaxySquare = parseGalaxySquare(galaxyText(state_.Battle));
    forgetFile();
    clearHistory();
}

namespace {

// The battle in `bytes`, read from `file` (as readBattleFile reads it), then the picture and the
// galaxy square it holds; the first mission selected. `read` is a state just made.
Result readBattleState(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, BattleState& read)
{
    // On failure `read` may be partly filled; both callers leave it unused.
    Result report = parseBattle(bytes, baseNameOf(file), read.Battle, pathText(file.filename()));
    if (!report.ok())
        return report;
    // decodePicture draws over a blank picture and its result is not looked at, so malformed
    // picture data does not keep the battle from opening.
    read.Picture = blankPicture();
    decodePicture(read.Battle, read.Picture);
    read.GalaxySquare = parseGalaxySquare(galaxyText(read.Battle));
    return report;
}

} // namespace

Result BattleDocument::load(const std::filesystem::path& file, std::string_view caption)
{
    std::vector<std::uint8_t> bytes;
    BattleState read;
    // The bytes are kept beside the parsed battle because markLoaded takes the same ones that were
    // parsed, without reading the file a second time.
    Result report = readFile(file, bytes);
    if (report.ok())
        report = readBattleState(file, bytes, read);
    if (!report.ok()) {
        // What could be read is not kept.
        newBattle(caption);
        return report;
    }
    // The open battle is replaced only once everything has been read.
    state_ = std::move(read);
    markLoaded(file, bytes);
    clearHistory();
    return report;
}

Result BattleDocument::replaceFromBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    BattleState read;
    Result report = readBattleState(file, bytes, read);
    if (!report.ok())
        return report;
    // Going through `change` makes the reload undoable. If the file holds the same content, no
    // step is made, the selection stays where it was, and the result is still a success.
    change(QStringLiteral("Reload"), [&read](BattleState& s) {
        s = std::move(read);
        return true;
    });
    return report;
}

BattleFile BattleDocument::battleToSave() const
{
    // Every edit stores itself into the battle's groups at once (the galaxy square its text when
    // a drag ends), so the battle is written as it is held: an unedited battle as it was read,
    // with groups shorter than the usual arrangement kept as they are.
    return state_.Battle;
}

Result BattleDocument::writeCopy(const std::filesystem::path& file) const
{
    // Being const, this leaves the document's own file and history as they are.
    return writeBattleFile(file, battleToSave());
}

Result BattleDocument::save(const std::filesystem::path& file)
{
    // As writeBattleFile writes, keeping the bytes written for the file's fingerprint.
    const BattleFile battle = battleToSave();
    // Tested before anything is serialized, so a battle over the limits fails with its reason and
    // the file is not written.
    if (std::string refusal = checkBattleLimits(battle); !refusal.empty())
        return Result::failure(std::move(refusal));
    // A battle is found by a TEXT resource bearing the file's own name, so the target's base name
    // goes into serializing.
    return saveBytes(file, serializeBattle(battle, baseNameOf(file)));
}

// Runs one edit and returns whether it made a step. The edit gets a copy, so it may return false
// halfway through without harm to the document.
bool BattleDocument::change(const QString& text, const std::function<bool(BattleState&)>& edit,
                             std::optional<BattleTyping> typing)
{
    BattleState after = state_;
    if (!edit(after) || sameContent(state_, after))
        return false;
    // Must be built while state_ still holds the old battle, as the command compares the two.
    auto* command = new BattleEditCommand(this, text, state_, after, std::move(typing));
    // Read before the push, because a merge deletes the command.
    const BattleParts parts = command->parts();
    state_ = std::move(after);
    emit changed(parts);
    // From index 3, a kept command gives 4, a merge leaves 3, and a merged step that cancels
    // itself out gives 2. In the last two cases `command` has been deleted and must not be
    // touched.
    const int at = undoStack()->index();
    undoStack()->push(command);
    // Only a push that merged nothing (and dropped no step) leaves the command on top.
    if (undoStack()->index() == at + 1)
        command->forgetTyping();
    return true;
}

bool BattleDocument::setTexts(const BattleTexts& texts, const QString& text)
{
    BattleTyping typing;
    typing.Texts = texts;
    // The command gets a copy of the same typing that the edit applies, so a merge repeats exactly
    // this input. `text` also decides merging: only steps with equal text are joined.
    return change(text, [&typing](BattleState& s) { return typing.apply(s); }, typing);
}

bool BattleDocument::setDescription(const std::vector<std::string>& lines)
{
    BattleTyping typing;
    typing.Description = lines;
    // Applies to the selected mission; with no valid selection the typing refuses and no step is
    // made.
    return change(QStringLiteral("Edit Description"), [&typing](BattleState& s) { return typing.apply(s); }, typing);
}

void BattleDocument::selectMission(int index)
{
    if (index == state_.SelectedMission)
        return;
    // Selecting makes no undo step, but the next edit records the new selection as its starting
    // point, which also stops typing from merging across missions.
    state_.SelectedMission = index;
    emit changed(BattlePart::Missions);
}

bool BattleDocument::moveMission(int from, int to)
{
    // Only a move to a neighbouring place is accepted, as the step is carried out by a single move
    // up or down.
    if (to != from - 1 && to != from + 1)
        return false;
    return change(to < from ? QStringLiteral("Move Up") : QStringLiteral("Move Down"), [from, to](BattleState& s) {
        if (!(to < from ? moveMissionUp(s.Battle, from) : moveMissionDown(s.Battle, from)))
            return false;
        // The selection follows the moved mission, and undo brings it back to `from`.
        s.SelectedMission = to;
        return true;
    });
}

Result BattleDocument::addMission(const std::string& chosenFile)
{
    // Asked before the edit because `change` returns only a bool and could not pass on the reason.
    if (std::string refusal = checkAddMission(state_.Battle); !refusal.empty())
        return Result::failure(std::move(refusal));
    change(QStringLiteral("Add Mission"), [&chosenFile](BattleState& s) {
        addMissionToBattle(s.Battle, missionNameFromFile(chosenFile));
        s.SelectedMission = 0;
        return true;
    });
    return {};
}

bool BattleDocument::deleteMission(int index)
{
    return change(QStringLiteral("Delete Mission"), [index](BattleState& s) {
        if (!deleteMissionFromBattle(s.Battle, index))
            return false;
        // The old index may no longer exist after the deletion, so the selection returns to the
        // first mission; undo restores the earlier one.
        s.SelectedMission = 0;
        return true;
    });
}

Result BattleDocument::loadPicture(const std::filesystem::path& file, const std::function<bool()>& mapToNearest)
{
    QImage loaded;
    // A picture that cannot be loaded leaves the battle as it was.
    if (Result r = loadPictureFile(file, loaded); !r.ok())
        return r;
    // The callback is run only if there is one and enough pixels lack a palette match. Without a
    // callback the picture is stored with no mapping to the nearest colors.
    const bool nearest = mapToNearest && asksForNearestColors(loaded) && mapToNearest();
    change(QStringLiteral("Load Bitmap"), [&loaded, nearest](BattleState& s) {
        storeLoadedPicture(loaded, nearest, s.Battle);
        // Decoded back from what was just stored, so the window shows the picture as the file will
        // hold it rather than as it was loaded.
        decodePicture(s.Battle, loaded);
        s.Picture = loaded;
        return true;
    });
    return {};
}

void BattleDocument::clearPicture()
{
    change(QStringLiteral("Clear Bitmap"), [](BattleState& s) {
        // A cleared picture is a null image, unlike the white one of a new battle; the stored data
        // is encoded from it so that the two agree.
        s.Picture = QImage();
        encodePicture(s.Picture, s.Battle);
        return true;
    });
}

Result BattleDocument::savePicture(const std::filesystem::path& file) const
{
    return savePictureFile(file, state_.Picture);
}

bool BattleDocument::moveSquare(const GalaxySquareCorners& square)
{
    return change(QStringLiteral("Move Square"), [&square](BattleState& s) {
        s.GalaxySquare = square;
        // The file holds the square only as text, so the text is set in the same step; undo then
        // restores both together.
        setGalaxyText(s.Battle, formatGalaxySquare(square));
        return true;
    });
}

} // namespace vornak
