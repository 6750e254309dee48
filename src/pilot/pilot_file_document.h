// SPDX-License-Identifier: MIT
#pragma once
// One pilot file as the editor holds it: the two pilot records (regular and backup) as the bytes
// the file stores, and the item each page of the pilot window shows, on the document base (its
// file name, undo history and revision). The pilot window's values (pilot_window_values.h) are
// shown from the records and stored back into them; every change is one command holding only the
// block of bytes it changed in each record.
#include "base/document.h"
#include "base/result.h"
#include "pilot/pilot_record.h"

#include <QFlags>
#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace vornak {

// The groups of values on display a change touches, one per page of the pilot window; views
// rebuild only what shows them. Each holds the page's values and the labels derived from them.
enum class PilotPart {
    General = 0x01,    // the four lists, the nine numbers and the accuracy
    Training = 0x02,   // the craft chosen, its score and level, the patch
    Chamber = 0x04,    // the craft chosen, its grid and boxes, the medallion
    Battles = 0x08,    // the battle chosen, its two lists, its grid and boxes
    Ships = 0x10,      // the counter chosen, its number, the total destroyed
};
Q_DECLARE_FLAGS(PilotParts, PilotPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(PilotParts)

inline constexpr PilotParts kWholePilot =
    PilotPart::General | PilotPart::Training | PilotPart::Chamber | PilotPart::Battles | PilotPart::Ships;

// The item each page shows: its list's current entry (training craft 0..11, chamber craft 0..11,
// battle 0..19, kill counter 0..68).
struct PilotPageItems {
    int TrainingCraft = 0;
    int ChamberCraft = 0;
    int Battle = 0;
    int ShipKills = 0;
    bool operator==(const PilotPageItems&) const = default;
    bool isValid() const;
};

// The pages that show bytes [offset, offset + size) of the regular record.
PilotParts pilotPartsOfRegular(std::size_t offset, std::size_t size);
// The pages whose items differ between `a` and `b`.
PilotParts pilotItemDifferences(const PilotPageItems& a, const PilotPageItems& b);

class PilotFileDocument;

// One change of a pilot file: in each record the block from its first to its last changed byte,
// before and after, and the items the pages showed before and after.
class PilotEditCommand : public QUndoCommand {
public:
    // Edits of the same `field` (0 or more) one after another merge into one command. With no
    // document, apply() alone moves the records.
    PilotEditCommand(PilotFileDocument* document, const QString& text, int field, const PilotFile& before,
               const PilotFile& after, const PilotPageItems& itemsBefore, const PilotPageItems& itemsAfter);

    PilotParts parts() const;
    bool isEmpty() const;
    // Bytes the command keeps: itself and the blocks it holds.
    std::size_t retainedBytes() const;
    void apply(PilotFile& records, PilotPageItems& items, bool forward) const;

    int id() const override { return field_; }
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

private:
    struct Block {
        std::size_t Offset = 0;
        std::vector<std::uint8_t> Before;
        std::vector<std::uint8_t> After;
    };
    static std::optional<Block> changedBlock(const PilotRecord& a, const PilotRecord& b);

    PilotFileDocument* document_;
    int field_;
    std::optional<Block> regular_;
    std::optional<Block> backup_;
    PilotPageItems itemsBefore_;
    PilotPageItems itemsAfter_;
    bool pushed_ = false;
};

class PilotFileDocument : public DocumentBase {
    Q_OBJECT
public:
    explicit PilotFileDocument(QObject* parent = nullptr);

    const PilotFile& records() const { return records_; }
    const PilotRecord& regular() const { return records_.Regular; }
    const PilotRecord& backup() const { return records_.Backup; }
    const PilotPageItems& items() const { return items_; }

    // makeNewPilot and loadPilot of pilot_record.h; both start an empty history with the first item of
    // every page shown. A failed load leaves an empty pilot, and save refuses to write that pilot
    // over the file that could not be read (kUnreadablePilotRefusal) until a load, a save
    // elsewhere or a new pilot succeeds; its warning is in the result either way.
    void newPilot();
    [[nodiscard]] Result load(const std::filesystem::path& file);
    // Writes the two records; on success the present state of the history is the saved one.
    [[nodiscard]] Result save(const std::filesystem::path& file);
    // Writes the bytes save writes to `file`, leaving the document as it is: its name, its
    // history, its saved state and its refusal to replace a file it could not read (a recovery
    // copy).
    [[nodiscard]] Result writeCopy(const std::filesystem::path& file) const;
    // The file the last load failed to read, while saving over it is refused; empty otherwise.
    const std::filesystem::path& unreadableFile() const { return unreadable_; }
    // The bytes save writes.
    std::vector<std::uint8_t> fileBytes() const { return pilotFileBytes(records_); }

    // An edit: `edit` changes the records. When their bytes then differ, one command named `text`
    // is pushed; edits of the same `field` (0 or more) one after another merge into one step.
    // The pages then show `items`. Returns whether the bytes changed.
    bool change(const QString& text, int field, const std::function<void(PilotFile&)>& edit);
    bool change(const QString& text, int field, const std::function<void(PilotFile&)>& edit,
                const PilotPageItems& items);
    // Choosing the item a page shows (a craft, a battle, a counter): no step of the history.
    // False (nothing changes) for an item out of range.
    bool choose(const PilotPageItems& items);
    // "&Swap Regular and Backup Data...": the records exchange places. "Clear All Data...": the
    // regular record becomes zero bytes. One step each; the pages show their first items.
    void swapRegularAndBackup();
    void clearAllData();

signals:
    // After every change of the records or the items shown: an edit, a choice, an undo or redo
    // (the pages showing what changed), a new or loaded pilot (all of them).
    void changed(vornak::PilotParts what);

protected:
    [[nodiscard]] Result replaceFromBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) override;

private:
    friend class PilotEditCommand;
    // kUnreadablePilotRefusal while `file` is the file the last load could not read.
    [[nodiscard]] Result refusalToReplace(const std::filesystem::path& file) const;
    void showChange(PilotParts parts)
    {
        if (parts)
            emit changed(parts);
    }
    void clearHistory();

    PilotFile records_;
    PilotPageItems items_;
    std::filesystem::path unreadable_;
};

} // namespace vornak
