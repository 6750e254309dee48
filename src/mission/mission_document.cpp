#include "mission/mission_document.h"

namespace vornak {

namespace {

bool sameBriefing(const TMission& a, const TMission& b)
{
    return a.Briefing == b.Briefing && a.BriefingEvents == b.BriefingEvents && a.Tags == b.Tags
           && a.Strings == b.Strings && a.PreOfficerQuestions == b.PreOfficerQuestions
           && a.PreSecretQuestions == b.PreSecretQuestions && a.PostOfficerQuestions == b.PostOfficerQuestions
           && a.PostSecretQuestions == b.PostSecretQuestions;
}

} // namespace

MissionParts MissionDifferences(const TMission& a, const TMission& b)
{
    MissionParts parts;
    if (a.FlightGroups != b.FlightGroups)
        parts |= MissionPart::FlightGroups;
    if (a.Messages != b.Messages)
        parts |= MissionPart::Messages;
    if (a.Header != b.Header)
        parts |= MissionPart::Header;
    if (a.GlobalGoals != b.GlobalGoals)
        parts |= MissionPart::GlobalGoals;
    if (!sameBriefing(a, b))
        parts |= MissionPart::Briefing;
    return parts;
}

void CopyMissionParts(TMission& to, const TMission& from, MissionParts parts)
{
    if (parts & MissionPart::FlightGroups)
        to.FlightGroups = from.FlightGroups;
    if (parts & MissionPart::Messages)
        to.Messages = from.Messages;
    if (parts & MissionPart::Header)
        to.Header = from.Header;
    if (parts & MissionPart::GlobalGoals)
        to.GlobalGoals = from.GlobalGoals;
    if (parts & MissionPart::Briefing) {
        to.Briefing = from.Briefing;
        to.BriefingEvents = from.BriefingEvents;
        to.Tags = from.Tags;
        to.Strings = from.Strings;
        to.PreOfficerQuestions = from.PreOfficerQuestions;
        to.PreSecretQuestions = from.PreSecretQuestions;
        to.PostOfficerQuestions = from.PostOfficerQuestions;
        to.PostSecretQuestions = from.PostSecretQuestions;
    }
}

// Holds the changed parts of the mission before and after; the other parts of both copies stay
// empty.
class TMissionDocument::EditCommand : public QUndoCommand {
public:
    EditCommand(TMissionDocument& document, const QString& text, const TMission& before, const TMission& after,
                MissionParts parts)
        : QUndoCommand(text), document_(document), parts_(parts)
    {
        CopyMissionParts(before_, before, parts);
        CopyMissionParts(after_, after, parts);
    }
    void undo() override { document_.replaceParts(before_, parts_); }
    void redo() override { document_.replaceParts(after_, parts_); }

private:
    TMissionDocument& document_;
    MissionParts parts_;
    TMission before_;
    TMission after_;
};

TMissionDocument::TMissionDocument(QObject* parent) : QObject(parent)
{
    NewMission(mission_);
}

void TMissionDocument::clearHistory()
{
    stack_.clear();
    stack_.setClean();
    emit changed(kWholeMission);
}

void TMissionDocument::newMission()
{
    NewMission(mission_);
    fileName_.clear();
    clearHistory();
}

void TMissionDocument::reset(TMission mission)
{
    mission_ = std::move(mission);
    clearHistory();
}

Result TMissionDocument::load(const std::filesystem::path& file)
{
    Result r = LoadMission(file, mission_);
    if (r.ok()) {
        fileName_ = file;
    } else {
        // What could not be read is not kept.
        NewMission(mission_);
        fileName_.clear();
    }
    clearHistory();
    return r;
}

Result TMissionDocument::writeCopy(const std::filesystem::path& file) const
{
    return SaveMission(file, mission_);
}

Result TMissionDocument::save(const std::filesystem::path& file)
{
    if (Result r = writeCopy(file); !r.ok())
        return r;
    fileName_ = file;
    stack_.setClean();
    return {};
}

bool TMissionDocument::change(const QString& text, const std::function<bool(TMission&)>& edit)
{
    TMission after = mission_;
    if (!edit(after))
        return false;
    const MissionParts parts = MissionDifferences(mission_, after);
    if (!parts)
        return false;
    stack_.push(new EditCommand(*this, text, mission_, after, parts));
    return true;
}

void TMissionDocument::replaceParts(const TMission& from, MissionParts parts)
{
    CopyMissionParts(mission_, from, parts);
    emit changed(parts);
}

} // namespace vornak
