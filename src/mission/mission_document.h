// SPDX-License-Identifier: MIT
#pragma once
// One mission file as the editor holds it: its records and its rules, on the document base (its
// file name, undo history and revision).
// Windows, lists and dialogs read mission() and ask the document to change; every change is one
// command on the undo stack that holds the records of the mission it changes, before and after,
// and nothing else: one flight group, one message, the header, one tag ...
#include "base/document.h"
#include "base/result.h"
#include "mission/mission.h"

#include <QFlags>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <filesystem>
#include <functional>
#include <memory>

namespace vornak {

// The parts of a mission a change touches; views rebuild only what shows them.
enum class MissionPart {
    FlightGroups = 0x01,
    Messages = 0x02,
    Header = 0x04,
    GlobalGoals = 0x08,
    Briefing = 0x10,   // the briefing block and events, tags, strings and questions
};
Q_DECLARE_FLAGS(MissionParts, MissionPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(MissionParts)

inline constexpr MissionParts kWholeMission =
    MissionPart::FlightGroups | MissionPart::Messages | MissionPart::Header | MissionPart::GlobalGoals
    | MissionPart::Briefing;

// The parts in which `a` and `b` differ.
MissionParts missionDifferences(const MissionFile& a, const MissionFile& b);

class MissionDocument;

// Told when a dialog closes with OK after the mission was replaced while it was open (the file
// was reloaded): what the dialog made from the old mission is not applied to the new one.
inline constexpr const char* kReloadedWhileDialogOpen =
    "The file was reloaded while the dialog was open; its changes were not applied.";
// Asked instead where what the dialog made applies to the reloaded mission as it would have to
// the old one (the reloaded file holds what the dialog was opened on unchanged).
inline constexpr const char* kApplyToReloadedFile =
    "The file was reloaded while the dialog was open. Apply its changes to the reloaded file?";

// One change of a mission: the records that differ between the mission before and after it, each
// run of changed records of a list held once before and once after, every other record not at all.
class MissionEditCommand : public QUndoCommand {
public:
    // `mergeKey`, when not empty, names the field being typed in: consecutive edits with the same
    // key that change the same records merge into one command.
    // Undone and redone on `document`'s mission; with no document, apply() alone moves a mission.
    MissionEditCommand(MissionDocument* document, const QString& text, const MissionFile& before, const MissionFile& after,
                 QString mergeKey = {});
    ~MissionEditCommand() override;

    MissionParts parts() const;
    bool isEmpty() const { return !parts(); }
    // Bytes the command keeps: itself, the records it holds and what their containers allocate.
    std::size_t retainedBytes() const;
    // Brings `mission` from the state before the change to the state after it, or back.
    void apply(MissionFile& mission, bool forward) const;

    int id() const override { return mergeKey_.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

private:
    struct Records;
    MissionDocument* document_;
    std::unique_ptr<Records> records_;
    QString mergeKey_;
};

class MissionDocument : public DocumentBase {
    Q_OBJECT
public:
    explicit MissionDocument(QObject* parent = nullptr);

    const MissionFile& mission() const { return mission_; }
    // True while the edit of a change() runs.
    bool isChanging() const { return changing_; }

    // A new mission, with no history.
    void newMission();
    // Takes `mission` as a mission just read: no history, not modified.
    void reset(MissionFile mission);
    // Reads `file`; a failed read leaves a new, empty mission. Either way the history is empty.
    [[nodiscard]] Result load(const std::filesystem::path& file);
    // Writes the mission; on success the document takes `file` as its name and the present state
    // of the history as the saved one. Writing never changes the mission.
    [[nodiscard]] Result save(const std::filesystem::path& file);
    // Writes the mission to `file` as save does, leaving the document as it is: its name, its
    // history and its saved state (a recovery copy).
    [[nodiscard]] Result writeCopy(const std::filesystem::path& file) const;

    // Applies `edit` to a copy of the mission. When the copy then differs from the mission, one
    // command named `text` ("Delete Ship") is pushed that makes the change and takes it back; it
    // holds only the parts that differ. Returns whether a command was pushed. `edit` returns
    // whether it made a change; when it returns false nothing is pushed. `edit` must not wait for
    // the user: a dialog runs first, on a copy, and its result is applied.
    bool change(const QString& text, const std::function<bool(MissionFile&)>& edit, const QString& mergeKey = {});
    // Makes the mission `after` as one command named `text`, holding only the records that differ.
    // Returns whether a command was pushed.
    bool apply(const QString& text, const MissionFile& after, const QString& mergeKey = {});

signals:
    // After any change: a command done, undone or redone, a new or loaded mission.
    void changed(vornak::MissionParts what);

protected:
    [[nodiscard]] Result replaceFromBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) override;

private:
    friend class MissionEditCommand;
    void applyEdit(const MissionEditCommand& edit, bool forward);
    void clearHistory();

    MissionFile mission_;
    bool changing_ = false;
};

} // namespace vornak
