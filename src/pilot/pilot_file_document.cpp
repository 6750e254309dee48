// SPDX-License-Identifier: MIT
#include "pilot/pilot_file_document.h"

#include "pilot/pilot_rules.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

namespace vornak {

namespace {

// The bytes of the regular record each page shows; the rest are shown nowhere.
struct PageBytes {
    // Half-open range: from belongs to the page, to is the first byte past it.
    std::size_t from;
    std::size_t to;
    PilotPart page;
};
// General appears three times because its bytes lie in separate stretches of the record. Ranges
// that meet share a constant, as Battles ends at kKillsAt where the next one starts, so no byte
// there counts for both pages.
constexpr std::array<PageBytes, 7> kPageBytes{{
    {PilotRecord::kStatusAt, PilotRecord::kSecretOrderAt + 1, PilotPart::General},
    {PilotRecord::kTrainingScoresAt, PilotRecord::kTrainingLevelsAt + PilotRecord::kTrainingCraft, PilotPart::Training},
    {PilotRecord::kChamberScoresAt, PilotRecord::kChamberCompleteAt + PilotRecord::kTrainingCraft * PilotRecord::kChamberMissions, PilotPart::Chamber},
    {PilotRecord::kBattleStatusAt, PilotRecord::kKillsAt, PilotPart::Battles},
    {PilotRecord::kKillsAt, PilotRecord::kCapturesAt + 2, PilotPart::General},
    {PilotRecord::kShipKillsAt, PilotRecord::kShipKillsAt + 2 * PilotRecord::kShipKillCounters, PilotPart::Ships},
    {PilotRecord::kLaserShotsAt, PilotRecord::kSize, PilotPart::General},
}};

} // namespace

// Both craft choices share the bound kTrainingCraft. ShipKills is tested for being negative before
// the cast, which would otherwise turn -1 into a huge index.
bool PilotPageItems::isValid() const
{
    return TrainingCraft >= 0 && TrainingCraft < PilotRecord::kTrainingCraft && ChamberCraft >= 0
        && ChamberCraft < PilotRecord::kTrainingCraft && Battle >= 0 && Battle < PilotRecord::kBattles
        && ShipKills >= 0 && std::size_t(ShipKills) < kShipKillNames.size();
}

// A page is included when its range overlaps [offset, offset + size), so a block spanning several
// ranges reports all their pages, and one lying wholly between ranges reports none.
PilotParts pilotPartsOfRegular(std::size_t offset, std::size_t size)
{
    PilotParts parts;
    for (const PageBytes& p : kPageBytes)
        if (offset < p.to && p.from < offset + size)
            parts |= p.page;
    return parts;
}

PilotParts pilotItemDifferences(const PilotPageItems& a, const PilotPageItems& b)
{
    PilotParts parts;
    parts.setFlag(PilotPart::Training, a.TrainingCraft != b.TrainingCraft);
    parts.setFlag(PilotPart::Chamber, a.ChamberCraft != b.ChamberCraft);
    parts.setFlag(PilotPart::Battles, a.Battle != b.Battle);
    parts.setFlag(PilotPart::Ships, a.ShipKills != b.ShipKills);
    return parts;
}

// ---- the command ----

std::optional<PilotEditCommand::Block> PilotEditCommand::changedBlock(const PilotRecord& a, const PilotRecord& b)
{
    // Finds the single span that covers all differences by comparing from both ends. In a 10-byte
    // record differing at bytes 5 and 8, from is 5, the reverse scan stops 1 byte from the end and
    // to is 9; the unchanged bytes 6 and 7 are stored too. Equal records give no block.
    const auto first = std::mismatch(a.bytes.begin(), a.bytes.end(), b.bytes.begin());
    if (first.first == a.bytes.end())
        return std::nullopt;
    const auto last = std::mismatch(a.bytes.rbegin(), a.bytes.rend(), b.bytes.rbegin());
    const std::size_t from = std::size_t(first.first - a.bytes.begin());
    const std::size_t to = a.bytes.size() - std::size_t(last.first - a.bytes.rbegin());
    return Block{from, {a.bytes.begin() + std::ptrdiff_t(from), a.bytes.begin() + std::ptrdiff_t(to)},
                 {b.bytes.begin() + std::ptrdiff_t(from), b.bytes.begin() + std::ptrdiff_t(to)}};
}

// Keeps just the changed span of each record, not whole pilots. The bytes are copied here, so
// before and after need not outlive the call.
PilotEditCommand::PilotEditCommand(PilotFileDocument* document, const QString& text, int field, const PilotFile& before,
                       const PilotFile& after, const PilotPageItems& itemsBefore, const PilotPageItems& itemsAfter)
    : QUndoCommand(text), document_(document), field_(field), regular_(changedBlock(before.Regular, after.Regular)),
      backup_(changedBlock(before.Backup, after.Backup)), itemsBefore_(itemsBefore), itemsAfter_(itemsAfter)
{
}

// Covers page choices and the regular record; a change to the backup alone adds no page, since the
// pages show regular bytes.
PilotParts PilotEditCommand::parts() const
{
    PilotParts parts = pilotItemDifferences(itemsBefore_, itemsAfter_);
    if (regular_)
        parts |= pilotPartsOfRegular(regular_->Offset, regular_->Before.size());
    return parts;
}

bool PilotEditCommand::isEmpty() const
{
    const auto same = [](const std::optional<Block>& b) { return !b || b->Before == b->After; };
    return same(regular_) && same(backup_) && itemsBefore_ == itemsAfter_;
}

// Counts capacity rather than size, as that is what the vectors and the text really hold on to.
std::size_t PilotEditCommand::retainedBytes() const
{
    std::size_t n = sizeof(PilotEditCommand) + std::size_t(text().capacity()) * sizeof(QChar);
    for (const std::optional<Block>* b : {&regular_, &backup_})
        if (*b)
            n += (*b)->Before.capacity() + (*b)->After.capacity();
    return n;
}

// Writes only the stored span, so the records must already be in the state on the other side of
// this command; bytes outside the span stay as they are.
void PilotEditCommand::apply(PilotFile& records, PilotPageItems& items, bool forward) const
{
    const auto put = [forward](const std::optional<Block>& b, PilotRecord& r) {
        if (b) {
            const auto& bytes = forward ? b->After : b->Before;
            std::copy(bytes.begin(), bytes.end(), r.bytes.begin() + std::ptrdiff_t(b->Offset));
        }
    };
    put(regular_, records.Regular);
    put(backup_, records.Backup);
    items = forward ? itemsAfter_ : itemsBefore_;
}

bool PilotEditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const PilotEditCommand*>(other);
    if (!next || !document_ || next->document_ != document_)
        return false;
    // The records before the first edit, from the document's (which holds the later one).
    PilotFile before = document_->records_;
    PilotPageItems items = document_->items_;
    // The later edit must be taken back first, because the blocks can overlap. If one byte went
    // from 1 to 2 and then to 3, next restores 2 and this command restores 1, and the new block
    // then holds 1 and 3. Edits at bytes 10 and 12 merge into one block of three bytes.
    next->apply(before, items, false);
    apply(before, items, false);
    regular_ = changedBlock(before.Regular, document_->records_.Regular);
    backup_ = changedBlock(before.Backup, document_->records_.Backup);
    itemsAfter_ = next->itemsAfter_;
    // Typing that ends where it started (a digit, then Backspace) is no step at all.
    setObsolete(isEmpty());
    return true;
}

void PilotEditCommand::undo()
{
    if (!document_)
        return;
    apply(document_->records_, document_->items_, false);
    document_->showChange(parts());
}

void PilotEditCommand::redo()
{
    // The first redo is the push: the document already holds the edit.
    if (!document_ || !std::exchange(pushed_, true))
        return;
    apply(document_->records_, document_->items_, true);
    document_->showChange(parts());
}

// ---- the document ----

PilotFileDocument::PilotFileDocument(QObject* parent) : DocumentBase(parent) {}

// The signal comes last, so listeners find the default page choices and the fresh history already
// in place.
void PilotFileDocument::clearHistory()
{
    items_ = {};
    startHistory();
    emit changed(kWholePilot);
}

void PilotFileDocument::newPilot()
{
    makeNewPilot(records_);
    unreadable_.clear();
    forgetFile();
    clearHistory();
}

Result PilotFileDocument::load(const std::filesystem::path& file)
{
    // As loadPilot reads, keeping the bytes read for the file's fingerprint.
    std::vector<std::uint8_t> bytes;
    Result r = readFile(file, bytes);
    if (r.ok())
        r = parsePilotFile(bytes, records_);
    // Remembers the path of a failed load for refusalToReplace(); a successful load clears an
    // earlier one.
    unreadable_ = r.ok() ? std::filesystem::path() : file;
    if (r.ok()) {
        markLoaded(file, bytes);
    } else {
        // A failed read or parse leaves an empty pilot with no file attached, never the previous
        // one or a half-parsed record.
        makeNewPilot(records_);
        forgetFile();
    }
    clearHistory();
    return r;
}

Result PilotFileDocument::replaceFromBytes(const std::filesystem::path&, std::span<const std::uint8_t> bytes)
{
    // Parsed into a local first, so bytes that fail to parse leave the document and its history as
    // they were.
    PilotFile read;
    Result r = parsePilotFile(bytes, read);
    if (!r.ok())
        return r;
    // A step of its own, never merged with the edit before it.
    change(QStringLiteral("Reload"), -1, [&read](PilotFile& d) { d = read; }, PilotPageItems{});
    unreadable_.clear();
    return r;
}

Result PilotFileDocument::refusalToReplace(const std::filesystem::path& file) const
{
    // A file that exists but could not be read (too short, say) holds what is left of a pilot;
    // the empty pilot shown instead must not replace it. Once it is gone there is nothing to keep.
    if (!unreadable_.empty()) {
        std::error_code ec;
        // equivalent() compares the files themselves, so another spelling of the same path is
        // refused as well. It reports an error when a file is missing, which lets the write go
        // ahead.
        if (std::filesystem::equivalent(file, unreadable_, ec) && !ec)
            return Result::failure(kUnreadablePilotRefusal);
    }
    return {};
}

Result PilotFileDocument::writeCopy(const std::filesystem::path& file) const
{
    if (Result r = refusalToReplace(file); !r.ok())
        return r;
    return savePilot(file, records_);
}

Result PilotFileDocument::save(const std::filesystem::path& file)
{
    if (Result r = refusalToReplace(file); !r.ok())
        return r;
    Result r = saveBytes(file, fileBytes());
    if (r.ok())
        unreadable_.clear();
    return r;
}

bool PilotFileDocument::change(const QString& text, int field, const std::function<void(PilotFile&)>& edit)
{
    return change(text, field, edit, items_);
}

bool PilotFileDocument::change(const QString& text, int field, const std::function<void(PilotFile&)>& edit,
                                const PilotPageItems& items)
{
    // The edit runs on a copy so the result can be compared with the current records. When nothing
    // differs no undo step is made, but the page choices are still applied through choose().
    PilotFile after = records_;
    edit(after);
    if (after == records_) {
        choose(items);
        return false;
    }
    // Built before records_ and items_ are overwritten, since it takes its "before" side from
    // them.
    auto* command = new PilotEditCommand(this, text, field, records_, after, items_, items);
    records_ = std::move(after);
    items_ = items;
    showChange(command->parts());
    // Must come after the records are updated: push() calls redo(), whose first call applies
    // nothing, and a merge reads the document as the later state. The command is not touched
    // afterwards, because the stack deletes it when it merges into the previous one.
    undoStack()->push(command);
    return true;
}

// Changes which items the pages show without an undo step. Invalid choices are rejected before
// anything is altered.
bool PilotFileDocument::choose(const PilotPageItems& items)
{
    if (!items.isValid())
        return false;
    const PilotParts parts = pilotItemDifferences(items_, items);
    items_ = items;
    showChange(parts);
    return true;
}

// The page choices return to their defaults within the same step, so undo brings back both the
// records and the former choices.
void PilotFileDocument::swapRegularAndBackup()
{
    change(QStringLiteral("Swap Regular and Backup Data"), -1, swapPilots, PilotPageItems{});
}

void PilotFileDocument::clearAllData()
{
    change(QStringLiteral("Clear All Data"), -1, clearRegularPilot, PilotPageItems{});
}

} // namespace vornak
