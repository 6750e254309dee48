// SPDX-License-Identifier: MIT
#include "pilot/pilot_file_document.h"

#include <tuple>

namespace vornak {

namespace {

auto shown(const TPilotListValue& list)
{
    return std::make_tuple(std::cref(list.items()), list.index());
}

// The values each page shows, derived labels included, ready to compare.
auto generalValues(const TPilotForm& f)
{
    return std::make_tuple(shown(f.Status), shown(f.Rank), shown(f.Difficulty), shown(f.Order),
                           std::tie(f.Score, f.Skill, f.Kills, f.Captures, f.CraftLost),
                           std::tie(f.LaserHits, f.LaserShots, f.MissileHits, f.MissileShots));
}

auto trainingValues(const TPilotForm& f)
{
    return std::make_tuple(f.TrainShipSel(), std::cref(f.TrainScore), shown(f.TrainLevel), f.TrainPatch());
}

auto chamberValues(const TPilotForm& f)
{
    return std::make_tuple(f.ChamberShipSel(), std::cref(f.ChamberGrid), std::cref(f.Msn));
}

auto battleValues(const TPilotForm& f)
{
    return std::make_tuple(f.BattleSel(), shown(f.BattleStatus), shown(f.LastMsnComplete), std::cref(f.BattleGrid),
                           std::cref(f.Sec), std::cref(f.Bon));
}

auto shipValues(const TPilotForm& f)
{
    return std::make_tuple(f.ShipKillsSel(), std::cref(f.NumKills()), f.TotalShipsDestroyed());
}

} // namespace

PilotParts PilotDifferences(const TPilotForm& a, const TPilotForm& b)
{
    PilotParts parts;
    parts.setFlag(PilotPart::General, generalValues(a) != generalValues(b));
    parts.setFlag(PilotPart::Training, trainingValues(a) != trainingValues(b));
    parts.setFlag(PilotPart::Chamber, chamberValues(a) != chamberValues(b));
    parts.setFlag(PilotPart::Battles, battleValues(a) != battleValues(b));
    parts.setFlag(PilotPart::Ships, shipValues(a) != shipValues(b));
    return parts;
}

std::vector<std::uint8_t> TPilotFileDocument::FileBytes(const TPilotForm& form)
{
    TPilotForm gathered = form;
    return gathered.SavePilotBytes();
}

class TPilotFileDocument::EditCommand : public QUndoCommand {
public:
    EditCommand(TPilotFileDocument& document, const QString& text, int field, TPilotForm before, TPilotForm after)
        : QUndoCommand(text), document_(document), field_(field), before_(std::move(before)), after_(std::move(after))
    {
    }
    void undo() override { document_.replaceForm(before_); }
    void redo() override
    {
        // The first redo is the push: the document already holds the edit.
        if (pushed_)
            document_.replaceForm(after_);
        pushed_ = true;
    }
    int id() const override { return field_; }
    bool mergeWith(const QUndoCommand* other) override
    {
        after_ = static_cast<const EditCommand*>(other)->after_;
        // Typing that ends where it started (a digit, then Backspace) is no step at all.
        setObsolete(FileBytes(before_) == FileBytes(after_));
        return true;
    }

private:
    TPilotFileDocument& document_;
    int field_;
    TPilotForm before_;
    TPilotForm after_;
    bool pushed_ = false;
};

TPilotFileDocument::TPilotFileDocument(QObject* parent) : TDocument(parent) {}

void TPilotFileDocument::clearHistory()
{
    startHistory();
    emit changed(kWholePilot);
}

void TPilotFileDocument::newPilot()
{
    form_.NewPilot();
    forgetFile();
    clearHistory();
}

Result TPilotFileDocument::load(const std::filesystem::path& file)
{
    Result r = form_.LoadPilot(file);
    if (r.ok())
        markLoaded(file);
    else
        forgetFile();
    clearHistory();
    return r;
}

Result TPilotFileDocument::replaceFromFile(const std::filesystem::path& file)
{
    TPilotForm read = form_;
    Result r = read.LoadPilot(file);
    if (!r.ok())
        return r;
    // A step of its own, never merged with the edit before it.
    change(QStringLiteral("Reload"), -1, [&read](TPilotForm& f) { f = std::move(read); });
    return r;
}

Result TPilotFileDocument::writeCopy(const std::filesystem::path& file) const
{
    TPilotForm written = form_;
    return written.SavePilot(file);
}

Result TPilotFileDocument::save(const std::filesystem::path& file)
{
    TPilotForm written = form_;
    if (Result r = written.SavePilot(file); !r.ok())
        return r;
    // The form keeps what saving stored: the current items' values count as stored from now on,
    // as a save has always made them. What it shows and what the file holds do not change.
    form_ = std::move(written);
    markSaved(file);
    return {};
}

void TPilotFileDocument::change(const QString& text, int field, const std::function<void(TPilotForm&)>& edit)
{
    TPilotForm before = form_;
    TPilotForm after = form_;
    edit(after);
    const bool bytesChanged = FileBytes(before) != FileBytes(after);
    replaceForm(std::move(after));
    if (bytesChanged)
        undoStack()->push(new EditCommand(*this, text, field, std::move(before), form_));
}

bool TPilotFileDocument::choose(const std::function<bool(TPilotForm&)>& pick)
{
    TPilotForm after = form_;
    const bool picked = pick(after);
    replaceForm(std::move(after));
    return picked;
}

void TPilotFileDocument::replaceForm(TPilotForm form)
{
    const PilotParts parts = PilotDifferences(form_, form);
    form_ = std::move(form);
    if (parts)
        emit changed(parts);
}

} // namespace vornak
