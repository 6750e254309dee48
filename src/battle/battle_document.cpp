#include "battle/battle_document.h"

#include <QPainter>

namespace vornak {

TBattleShown TBattleDocument::NewBattle(std::string_view caption)
{
    vornak::NewBattle(Battle, caption);
    Picture = QImage(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    Picture.fill(Qt::white);
    SelectedMission = 0;
    SquareDrag = {};
    return ShowTexts();
}

BattleReadReport TBattleDocument::Read(const std::filesystem::path& path, TBattleShown& shown)
{
    BattleReadReport report = ReadBattleFile(path, Battle);
    if (!report.ok())
        return report;
    Picture = BlankPicture();
    DecodePicture(Battle, Picture);
    shown = ShowTexts();
    return report;
}

std::string TBattleDocument::Write(const std::filesystem::path& path, const TBattleTexts& texts, int listIndex,
                                   const std::vector<std::string>& memo)
{
    StoreControls(texts, listIndex, memo);
    return WriteBattleFile(path, Battle);
}

TMissionListView TBattleDocument::MissionView(int listIndex) const
{
    TMissionListView v;
    v.Items = MissionNames(Battle);
    v.ItemIndex = listIndex >= 0 && listIndex < int(v.Items.size()) ? listIndex : -1;
    v.Memo = MissionDescription(Battle, v.ItemIndex);
    return v;
}

TBattleShown TBattleDocument::ShowTexts()
{
    TBattleShown shown;
    shown.Texts = GetBattleTexts(Battle);
    GalaxySquare = ParseGalaxySquare(GalaxyText(Battle));
    if (MissionCount(Battle) > 0)
        SelectedMission = 0;
    shown.Missions = MissionView(MissionCount(Battle) > 0 ? 0 : -1);
    return shown;
}

void TBattleDocument::StoreControls(const TBattleTexts& texts, int listIndex, const std::vector<std::string>& memo)
{
    SetBattleTexts(Battle, texts);
    SetGalaxyText(Battle, FormatGalaxySquare(GalaxySquare));
    StoreMissionDescription(Battle, listIndex, memo);
}

std::optional<std::vector<std::string>> TBattleDocument::MsnChange(int listIndex, const std::vector<std::string>& memo)
{
    if (listIndex == SelectedMission)
        return std::nullopt;
    StoreMissionDescription(Battle, SelectedMission, memo);
    SelectedMission = listIndex;
    return MissionDescription(Battle, listIndex);
}

std::optional<TMissionListView> TBattleDocument::UpBtnClick(int listIndex, const std::vector<std::string>& memo)
{
    if (!IsMissionIndex(Battle, listIndex) || listIndex == 0)
        return std::nullopt;
    StoreMissionDescription(Battle, listIndex, memo);
    MoveMissionUp(Battle, listIndex);
    SelectedMission = listIndex - 1;
    return MissionView(SelectedMission);
}

std::optional<TMissionListView> TBattleDocument::DnBtnClick(int listIndex, const std::vector<std::string>& memo)
{
    if (!IsMissionIndex(Battle, listIndex + 1) || listIndex < 0)
        return std::nullopt;
    StoreMissionDescription(Battle, listIndex, memo);
    MoveMissionDown(Battle, listIndex);
    SelectedMission = listIndex + 1;
    return MissionView(SelectedMission);
}

std::optional<TMissionListView> TBattleDocument::AddBtnClick(int listIndex, const std::vector<std::string>& memo,
                                                             const std::string& chosenFile)
{
    if (!CheckAddMission(Battle).empty())
        return std::nullopt;
    StoreMissionDescription(Battle, listIndex, memo);
    AddMission(Battle, MissionNameFromFile(chosenFile));
    SelectedMission = 0;
    return MissionView(0);
}

std::optional<TMissionListView> TBattleDocument::DelBtnClick(int listIndex)
{
    if (!DeleteMission(Battle, listIndex))
        return std::nullopt;
    SelectedMission = 0;
    return MissionView(0);
}

std::string TBattleDocument::SaveBtnClick(const std::filesystem::path& path) const
{
    return SavePictureFile(path, Picture);
}

std::string TBattleDocument::LoadBtnClick(const std::optional<std::filesystem::path>& path,
                                          const std::function<bool()>& mapToNearest)
{
    bool nearest = false;
    if (path) {
        QImage loaded;
        if (std::string error = LoadPictureFile(*path, loaded); !error.empty())
            return error;
        Picture = std::move(loaded);
        nearest = mapToNearest && UnmatchedPixelShare(Picture) > kUnmatchedShareToAsk && mapToNearest();
    }
    if (nearest)
        Battle.PictureData = EncodePictureIndices(MapToNearestPalette(Picture));
    else
        EncodePicture(Picture, Battle);
    DecodePicture(Battle, Picture);
    return {};
}

void TBattleDocument::ClearBtnClick()
{
    Picture = QImage();
    EncodePicture(Picture, Battle);
}

bool TBattleDocument::GBoxMMove(int x, int y, Qt::CursorShape& cursor)
{
    if (SquareDrag.Move(GalaxySquare, x, y))
        return true;
    cursor = SquareCursor(GalaxySquare, x, y);
    return false;
}

} // namespace vornak
