// SPDX-License-Identifier: MIT
#include "battle/battle_document.h"

#include <QPainter>

#include <algorithm>

namespace vornak {

namespace {

constexpr int kMergeId = 1;

bool sameGroups(const TBattle& a, const TBattle& b, std::size_t from, std::size_t to)
{
    for (std::size_t g = from; g < to; ++g) {
        const bool inA = g < a.TextGroups.size();
        const bool inB = g < b.TextGroups.size();
        if (inA != inB || (inA && a.TextGroups[g].Items != b.TextGroups[g].Items))
            return false;
    }
    return true;
}

// Whether a change touched what the file stores or the window shows of it.
bool sameContent(const TBattleState& a, const TBattleState& b)
{
    return a.Battle == b.Battle && a.Picture == b.Picture && a.GalaxySquare == b.GalaxySquare;
}

} // namespace

bool AsksForNearestColors(const QImage& picture)
{
    return UnmatchedPixelShare(picture) > kUnmatchedShareToAsk;
}

void StoreLoadedPicture(const QImage& picture, bool nearest, TBattle& battle)
{
    if (nearest)
        battle.PictureData = EncodePictureIndices(MapToNearestPalette(picture));
    else
        EncodePicture(picture, battle);
}

BattleParts BattleDifferences(const TBattleState& a, const TBattleState& b)
{
    BattleParts parts;
    const std::size_t groups = std::max(a.Battle.TextGroups.size(), b.Battle.TextGroups.size());
    if (!sameGroups(a.Battle, b.Battle, 0, 3))
        parts |= BattlePart::Texts;
    if (!sameGroups(a.Battle, b.Battle, 3, groups) || a.SelectedMission != b.SelectedMission)
        parts |= BattlePart::Missions;
    if (a.Battle.PictureData != b.Battle.PictureData || a.Picture != b.Picture)
        parts |= BattlePart::Picture;
    if (a.GalaxySquare != b.GalaxySquare)
        parts |= BattlePart::GalaxySquare;
    return parts;
}

class TBattleDocument::EditCommand : public QUndoCommand {
public:
    // A command that merges keeps its edit: merged typing is that edit applied to the state before
    // the first keystroke.
    EditCommand(TBattleDocument& document, const QString& text, TBattleState before, TBattleState after,
                std::function<bool(TBattleState&)> mergingEdit)
        : QUndoCommand(text), document_(document), before_(std::move(before)), after_(std::move(after)),
          mergingEdit_(std::move(mergingEdit))
    {
    }
    void undo() override { document_.replaceState(before_, BattleDifferences(after_, before_)); }
    void redo() override { document_.replaceState(after_, BattleDifferences(before_, after_)); }
    int id() const override { return mergingEdit_ ? kMergeId : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const EditCommand*>(other);
        if (next->text() != text() || next->before_.SelectedMission != after_.SelectedMission)
            return false;
        TBattleState merged = before_;
        if (!next->mergingEdit_(merged))
            merged = before_;
        after_ = std::move(merged);
        // The document shows the merged step (the later keystroke alone may have filled out a
        // group that the merged step leaves as it was).
        if (const BattleParts parts = BattleDifferences(document_.state_, after_))
            document_.replaceState(after_, parts);
        // Typing that ends where it started (a character, then Backspace) is no step at all.
        setObsolete(sameContent(before_, after_));
        return true;
    }

private:
    TBattleDocument& document_;
    TBattleState before_;
    TBattleState after_;
    std::function<bool(TBattleState&)> mergingEdit_;
};

TBattleDocument::TBattleDocument(QObject* parent) : TDocument(parent)
{
    newBattle({});
}

void TBattleDocument::clearHistory()
{
    drag_ = {};
    startHistory();
    emit changed(kWholeBattle);
}

void TBattleDocument::newBattle(std::string_view caption)
{
    state_ = {};
    NewBattle(state_.Battle, caption);
    state_.Picture = QImage(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    state_.Picture.fill(Qt::white);
    state_.GalaxySquare = ParseGalaxySquare(GalaxyText(state_.Battle));
    forgetFile();
    clearHistory();
}

namespace {

// ReadBattleFile, then the picture and the galaxy square the battle holds; the first mission selected.
Result ReadBattleState(const std::filesystem::path& file, TBattleState& read)
{
    Result report = ReadBattleFile(file, read.Battle);
    if (!report.ok())
        return report;
    read.Picture = BlankPicture();
    DecodePicture(read.Battle, read.Picture);
    read.GalaxySquare = ParseGalaxySquare(GalaxyText(read.Battle));
    return report;
}

} // namespace

Result TBattleDocument::load(const std::filesystem::path& file, std::string_view caption)
{
    TBattleState read;
    Result report = ReadBattleState(file, read);
    if (!report.ok()) {
        // What could be read is not kept.
        newBattle(caption);
        return report;
    }
    state_ = std::move(read);
    markLoaded(file);
    clearHistory();
    return report;
}

Result TBattleDocument::replaceFromFile(const std::filesystem::path& file)
{
    TBattleState read;
    Result report = ReadBattleState(file, read);
    if (!report.ok())
        return report;
    change(QStringLiteral("Reload"), [&read](TBattleState& s) {
        s = std::move(read);
        return true;
    });
    return report;
}

TBattle TBattleDocument::battleToSave() const
{
    // Every edit stores itself into the battle's groups at once (the galaxy square its text when
    // a drag ends), so the battle is written as it is held: an unedited battle as it was read,
    // with groups shorter than the usual arrangement kept as they are.
    return state_.Battle;
}

Result TBattleDocument::writeCopy(const std::filesystem::path& file) const
{
    return WriteBattleFile(file, battleToSave());
}

Result TBattleDocument::save(const std::filesystem::path& file)
{
    if (Result r = writeCopy(file); !r.ok())
        return r;
    markSaved(file);
    return {};
}

bool TBattleDocument::change(const QString& text, const std::function<bool(TBattleState&)>& edit, bool merge)
{
    TBattleState after = state_;
    if (!edit(after) || sameContent(state_, after))
        return false;
    undoStack()->push(new EditCommand(*this, text, state_, std::move(after), merge ? edit : std::function<bool(TBattleState&)>()));
    return true;
}

void TBattleDocument::replaceState(const TBattleState& state, BattleParts parts)
{
    state_ = state;
    emit changed(parts);
}

bool TBattleDocument::setTexts(const TBattleTexts& texts, const QString& text)
{
    return change(text, [texts](TBattleState& s) {
        SetBattleTexts(s.Battle, texts);
        return true;
    }, true);
}

bool TBattleDocument::setDescription(const std::vector<std::string>& lines)
{
    return change(QStringLiteral("Edit Description"), [lines](TBattleState& s) {
        // Lines as shown are no edit: a group the file stores otherwise keeps its form.
        if (!IsMissionIndex(s.Battle, s.SelectedMission) || MissionDescription(s.Battle, s.SelectedMission) == lines)
            return false;
        StoreMissionDescription(s.Battle, s.SelectedMission, lines);
        return true;
    }, true);
}

void TBattleDocument::selectMission(int index)
{
    if (index == state_.SelectedMission)
        return;
    state_.SelectedMission = index;
    emit changed(BattlePart::Missions);
}

bool TBattleDocument::moveMission(int from, int to)
{
    if (to != from - 1 && to != from + 1)
        return false;
    return change(to < from ? QStringLiteral("Move Up") : QStringLiteral("Move Down"), [from, to](TBattleState& s) {
        if (!(to < from ? MoveMissionUp(s.Battle, from) : MoveMissionDown(s.Battle, from)))
            return false;
        s.SelectedMission = to;
        return true;
    });
}

Result TBattleDocument::addMission(const std::string& chosenFile)
{
    if (std::string refusal = CheckAddMission(state_.Battle); !refusal.empty())
        return Result::failure(std::move(refusal));
    change(QStringLiteral("Add Mission"), [&chosenFile](TBattleState& s) {
        AddMission(s.Battle, MissionNameFromFile(chosenFile));
        s.SelectedMission = 0;
        return true;
    });
    return {};
}

bool TBattleDocument::deleteMission(int index)
{
    return change(QStringLiteral("Delete Mission"), [index](TBattleState& s) {
        if (!DeleteMission(s.Battle, index))
            return false;
        s.SelectedMission = 0;
        return true;
    });
}

Result TBattleDocument::loadPicture(const std::filesystem::path& file, const std::function<bool()>& mapToNearest)
{
    QImage loaded;
    if (Result r = LoadPictureFile(file, loaded); !r.ok())
        return r;
    const bool nearest = mapToNearest && AsksForNearestColors(loaded) && mapToNearest();
    change(QStringLiteral("Load Bitmap"), [&loaded, nearest](TBattleState& s) {
        StoreLoadedPicture(loaded, nearest, s.Battle);
        DecodePicture(s.Battle, loaded);
        s.Picture = loaded;
        return true;
    });
    return {};
}

void TBattleDocument::clearPicture()
{
    change(QStringLiteral("Clear Bitmap"), [](TBattleState& s) {
        s.Picture = QImage();
        EncodePicture(s.Picture, s.Battle);
        return true;
    });
}

Result TBattleDocument::savePicture(const std::filesystem::path& file) const
{
    return SavePictureFile(file, state_.Picture);
}

bool TBattleDocument::pressSquare(int x, int y)
{
    dragStart_ = state_.GalaxySquare;
    return drag_.Press(state_.GalaxySquare, x, y);
}

bool TBattleDocument::dragSquare(int x, int y, Qt::CursorShape& cursor)
{
    if (drag_.Move(state_.GalaxySquare, x, y)) {
        emit changed(BattlePart::GalaxySquare);
        return true;
    }
    cursor = SquareCursor(state_.GalaxySquare, x, y);
    return false;
}

void TBattleDocument::releaseSquare()
{
    if (!drag_.Dragging)
        return;
    drag_.Release();
    const TGalaxySquare moved = state_.GalaxySquare;
    if (moved == dragStart_)
        return;
    // The drag showed the square on its way; the history holds it as one step from where it was.
    state_.GalaxySquare = dragStart_;
    change(QStringLiteral("Move Square"), [&moved](TBattleState& s) {
        s.GalaxySquare = moved;
        SetGalaxyText(s.Battle, FormatGalaxySquare(moved));
        return true;
    });
}

} // namespace vornak
