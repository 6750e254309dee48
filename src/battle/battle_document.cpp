// SPDX-License-Identifier: MIT
#include "battle/battle_document.h"

#include <algorithm>
#include <utility>

namespace vornak {

namespace {

std::size_t stringBytes(const std::string& s)
{
    // A string within its small buffer allocates nothing.
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

std::size_t groupBytes(const std::vector<TTextGroup>& groups)
{
    std::size_t n = groups.capacity() * sizeof(TTextGroup);
    for (const TTextGroup& g : groups) {
        n += g.Items.capacity() * sizeof(std::string);
        for (const std::string& item : g.Items)
            n += stringBytes(item);
    }
    return n;
}

// Whether a change touched what the file stores or the window shows of it.
bool sameContent(const TBattleState& a, const TBattleState& b)
{
    return a.Battle == b.Battle && a.Picture == b.Picture && a.GalaxySquare == b.GalaxySquare;
}

// The battle without its text groups and picture data: what only a reload changes.
TBattle battleRest(const TBattle& b)
{
    TBattle rest;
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

bool sameRest(const TBattle& a, const TBattle& b)
{
    return a.RmapHeader == b.RmapHeader && a.Directory == b.Directory && a.OtherResources == b.OtherResources
        && a.RmapTail == b.RmapTail && a.Trailer == b.Trailer && a.TextAsRead == b.TextAsRead
        && a.TextGroupsAsRead == b.TextGroupsAsRead && a.PictureAsRead == b.PictureAsRead;
}

void setBattleRest(TBattle& b, const TBattle& rest)
{
    TBattle whole = rest;
    whole.TextGroups = std::move(b.TextGroups);
    whole.PictureData = std::move(b.PictureData);
    b = std::move(whole);
}

std::size_t restBytes(const TBattle& rest)
{
    std::size_t n = sizeof(TBattle) + rest.Directory.capacity() * sizeof(TLfdEntryHeader)
        + rest.RmapTail.capacity() + rest.Trailer.capacity() + rest.TextAsRead.Data.capacity()
        + rest.PictureAsRead.Data.capacity() + groupBytes(rest.TextGroupsAsRead);
    for (const TLfdResource& r : rest.OtherResources)
        n += sizeof(TLfdResource) + r.Data.capacity();
    return n;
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

bool TBattleTyping::apply(TBattleState& s) const
{
    if (Texts) {
        SetBattleTexts(s.Battle, *Texts);
        return true;
    }
    // Lines as shown are no edit: a group the file stores otherwise keeps its form.
    if (!Description || !IsMissionIndex(s.Battle, s.SelectedMission)
        || MissionDescription(s.Battle, s.SelectedMission) == *Description)
        return false;
    StoreMissionDescription(s.Battle, s.SelectedMission, *Description);
    return true;
}

std::size_t TBattleTyping::retainedBytes() const
{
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

// A run of text groups: at `At` the groups `Before` are replaced by the groups `After`.
struct TGroupRun {
    int At = 0;
    std::vector<TTextGroup> Before;
    std::vector<TTextGroup> After;
};

struct TBattleEdit::Records {
    // In order of At; every run but the last replaces as many groups as it puts.
    std::vector<TGroupRun> Groups;
    std::optional<std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>> PictureData;
    std::optional<std::pair<QImage, QImage>> Picture;
    std::unique_ptr<std::pair<TBattle, TBattle>> Rest;   // only a reload changes it
    std::pair<TGalaxySquare, TGalaxySquare> Square;
    std::pair<int, int> Selected;

    Records(const TBattleState& a, const TBattleState& b)
        : Square(a.GalaxySquare, b.GalaxySquare), Selected(a.SelectedMission, b.SelectedMission)
    {
        const auto& ga = a.Battle.TextGroups;
        const auto& gb = b.Battle.TextGroups;
        // The groups both keep at the front and at the back, then the rest pairwise; what one has
        // beyond the other is one run at the end.
        std::size_t front = 0;
        while (front < ga.size() && front < gb.size() && ga[front] == gb[front])
            ++front;
        std::size_t back = 0;
        while (back < ga.size() - front && back < gb.size() - front
               && ga[ga.size() - 1 - back] == gb[gb.size() - 1 - back])
            ++back;
        const std::size_t endA = ga.size() - back;
        const std::size_t endB = gb.size() - back;
        std::size_t i = front;
        for (; i < endA && i < endB; ++i)
            if (ga[i] != gb[i]) {
                if (!Groups.empty() && std::size_t(Groups.back().At) + Groups.back().Before.size() == i) {
                    Groups.back().Before.push_back(ga[i]);
                    Groups.back().After.push_back(gb[i]);
                } else {
                    Groups.push_back({int(i), {ga[i]}, {gb[i]}});
                }
            }
        if (i < endA || i < endB)
            Groups.push_back({int(i), {ga.begin() + std::ptrdiff_t(i), ga.begin() + std::ptrdiff_t(endA)},
                              {gb.begin() + std::ptrdiff_t(i), gb.begin() + std::ptrdiff_t(endB)}});
        if (a.Battle.PictureData != b.Battle.PictureData)
            PictureData.emplace(a.Battle.PictureData, b.Battle.PictureData);
        if (a.Picture != b.Picture)
            Picture.emplace(a.Picture, b.Picture);
        if (!sameRest(a.Battle, b.Battle))
            Rest = std::make_unique<std::pair<TBattle, TBattle>>(battleRest(a.Battle), battleRest(b.Battle));
    }

    void apply(TBattleState& s, bool forward) const
    {
        auto& groups = s.Battle.TextGroups;
        for (const TGroupRun& run : Groups) {
            const auto& from = forward ? run.Before : run.After;
            const auto& to = forward ? run.After : run.Before;
            const auto at = groups.begin() + run.At;
            groups.erase(at, at + std::ptrdiff_t(from.size()));
            groups.insert(groups.begin() + run.At, to.begin(), to.end());
        }
        const auto pick = [forward](const auto& pair) -> const auto& { return forward ? pair.second : pair.first; };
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
        for (const TGroupRun& run : Groups) {
            const std::size_t end = std::size_t(run.At) + std::max(run.Before.size(), run.After.size());
            if (run.At < 3)
                p |= BattlePart::Texts;
            if (end > 3)
                p |= BattlePart::Missions;
        }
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
        std::size_t n = sizeof(Records) + Groups.capacity() * sizeof(TGroupRun);
        for (const TGroupRun& run : Groups)
            n += groupBytes(run.Before) + groupBytes(run.After);
        if (PictureData)
            n += PictureData->first.capacity() + PictureData->second.capacity();
        if (Picture)
            n += std::size_t(Picture->first.sizeInBytes() + Picture->second.sizeInBytes());
        if (Rest)
            n += sizeof(*Rest) + restBytes(Rest->first) + restBytes(Rest->second) - 2 * sizeof(TBattle);
        return n;
    }
};

TBattleEdit::TBattleEdit(TBattleDocument* document, const QString& text, const TBattleState& before,
                         const TBattleState& after, std::optional<TBattleTyping> typing)
    : QUndoCommand(text), document_(document), records_(std::make_unique<Records>(before, after)),
      typing_(std::move(typing))
{
}

TBattleEdit::~TBattleEdit() = default;

BattleParts TBattleEdit::parts() const
{
    return records_->parts();
}

bool TBattleEdit::isEmpty() const
{
    return records_->Groups.empty() && !records_->PictureData && !records_->Picture && !records_->Rest
        && records_->Square.first == records_->Square.second;
}

std::size_t TBattleEdit::retainedBytes() const
{
    return sizeof(TBattleEdit) + records_->bytes() + std::size_t(text().capacity()) * sizeof(QChar)
        + (typing_ ? typing_->retainedBytes() : 0);
}

void TBattleEdit::apply(TBattleState& s, bool forward) const
{
    records_->apply(s, forward);
}

bool TBattleEdit::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const TBattleEdit*>(other);
    if (!next || !document_ || next->document_ != document_ || next->text() != text() || !next->typing_
        || next->records_->Selected.first != records_->Selected.second)
        return false;
    // The state before the first keystroke, from the document's (which holds the later one).
    TBattleState before = document_->state_;
    next->apply(before, false);
    apply(before, false);
    TBattleState merged = before;
    if (!next->typing_->apply(merged))
        merged = before;
    records_ = std::make_unique<Records>(before, merged);
    typing_ = next->typing_;
    // The document shows the merged step (the later keystroke alone may have filled out a group
    // that the merged step leaves as it was).
    if (!sameContent(document_->state_, merged)) {
        const BattleParts shown = Records(document_->state_, merged).parts();
        document_->state_ = std::move(merged);
        document_->showChange(shown);
    }
    // Typing that ends where it started (a character, then Backspace) is no step at all.
    setObsolete(isEmpty());
    return true;
}

void TBattleEdit::undo()
{
    if (!document_)
        return;
    apply(document_->state_, false);
    document_->showChange(parts());
}

void TBattleEdit::redo()
{
    // The first redo is the push: the document already holds the change.
    if (!document_ || !std::exchange(pushed_, true))
        return;
    apply(document_->state_, true);
    document_->showChange(parts());
}

// ---- the document ----

TBattleDocument::TBattleDocument(QObject* parent) : TDocument(parent)
{
    newBattle({});
}

void TBattleDocument::clearHistory()
{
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

bool TBattleDocument::change(const QString& text, const std::function<bool(TBattleState&)>& edit,
                             std::optional<TBattleTyping> typing)
{
    TBattleState after = state_;
    if (!edit(after) || sameContent(state_, after))
        return false;
    auto* command = new TBattleEdit(this, text, state_, after, std::move(typing));
    const BattleParts parts = command->parts();
    state_ = std::move(after);
    emit changed(parts);
    undoStack()->push(command);
    return true;
}

bool TBattleDocument::setTexts(const TBattleTexts& texts, const QString& text)
{
    TBattleTyping typing;
    typing.Texts = texts;
    return change(text, [&typing](TBattleState& s) { return typing.apply(s); }, typing);
}

bool TBattleDocument::setDescription(const std::vector<std::string>& lines)
{
    TBattleTyping typing;
    typing.Description = lines;
    return change(QStringLiteral("Edit Description"), [&typing](TBattleState& s) { return typing.apply(s); }, typing);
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

bool TBattleDocument::moveSquare(const TGalaxySquare& square)
{
    return change(QStringLiteral("Move Square"), [&square](TBattleState& s) {
        s.GalaxySquare = square;
        SetGalaxyText(s.Battle, FormatGalaxySquare(square));
        return true;
    });
}

} // namespace vornak
