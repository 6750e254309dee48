#pragma once
// One mission file as the editor holds it: its records, its file name and its undo history.
// Windows, lists and dialogs read mission() and ask the document to change; every change is one
// command on the undo stack that holds the parts of the mission it changes, before and after.
#include "base/result.h"
#include "mission/mission.h"

#include <QFlags>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <filesystem>
#include <functional>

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
MissionParts MissionDifferences(const TMission& a, const TMission& b);
// Copies the given parts of `from` into `to`.
void CopyMissionParts(TMission& to, const TMission& from, MissionParts parts);

class TMissionDocument : public QObject {
    Q_OBJECT
public:
    explicit TMissionDocument(QObject* parent = nullptr);

    const TMission& mission() const { return mission_; }
    QUndoStack* undoStack() { return &stack_; }
    const QUndoStack* undoStack() const { return &stack_; }
    // The file last loaded or saved; empty for a new mission.
    const std::filesystem::path& fileName() const { return fileName_; }
    bool isModified() const { return !stack_.isClean(); }

    // A new mission, with no history.
    void newMission();
    // Takes `mission` as a mission just read: no history, not modified.
    void reset(TMission mission);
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
    // whether it made a change; when it returns false nothing is pushed.
    bool change(const QString& text, const std::function<bool(TMission&)>& edit);

signals:
    // After any change: a command done, undone or redone, a new or loaded mission.
    void changed(vornak::MissionParts what);

private:
    class EditCommand;
    void replaceParts(const TMission& from, MissionParts parts);
    void clearHistory();

    TMission mission_;
    QUndoStack stack_;
    std::filesystem::path fileName_;
};

} // namespace vornak
