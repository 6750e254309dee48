#pragma once
// Everything the battle window does that needs no widget: the battle it owns, its picture, its
// galaxy square and the selected mission, with the window's commands as functions of the values
// its controls hold. The window binds controls to these and shows what they return.
#include "battle/battle_texts.h"
#include "battle/delt_picture.h"
#include "battle/galaxy_square.h"
#include "battle/lfd_file.h"
#include "battle/palette_mapping.h"

#include <QImage>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vornak {

// The "Missions" page as the window shows it.
struct TMissionListView {
    std::vector<std::string> Items;   // MsnBox lines: the mission names
    int ItemIndex = -1;               // the list's selected line, -1 for none
    std::vector<std::string> Memo;    // MsnDesc lines
    bool operator==(const TMissionListView&) const = default;
};

// What ShowTexts puts into the controls.
struct TBattleShown {
    TBattleTexts Texts;
    TMissionListView Missions;
};

// Load's question for a picture whose colours are mostly not in the battle palette.
inline constexpr const char* kNearestColorsQuestion =
    "The picture uses colours outside the battle palette.  Map them to the nearest battle colours?";

class TBattleDocument {
public:
    TBattle Battle;
    QImage Picture;                  // the battle picture; an empty QImage after Clear
    TGalaxySquare GalaxySquare;
    TSquareDrag SquareDrag;
    int SelectedMission = 0;         // the mission whose description the memo shows

    // NewBattle: the defaults (see NewBattle of battle_texts.h), a white 91 x 75 picture, then
    // ShowTexts.
    TBattleShown NewBattle(std::string_view caption);
    // File Open: ReadBattleFile, then DecodePicture, then ShowTexts. An abandoned read leaves what
    // was read in Battle and returns the report with its error; the picture is not decoded then.
    BattleReadReport Read(const std::filesystem::path& path, TBattleShown& shown);
    // File Save and Save As: StoreControls, then WriteBattleFile. "" or the refusal/failure text.
    std::string Write(const std::filesystem::path& path, const TBattleTexts& texts, int listIndex,
                      const std::vector<std::string>& memo);

    // ShowTexts: the seven edits, the galaxy square (into GalaxySquare) and the mission list.
    // With at least one mission the first is selected and SelectedMission becomes 0.
    TBattleShown ShowTexts();
    // StoreControls: the seven edits, the galaxy text from GalaxySquare, then the description of
    // the list's selected mission from the memo.
    void StoreControls(const TBattleTexts& texts, int listIndex, const std::vector<std::string>& memo);

    // MsnChange: when `listIndex` differs from SelectedMission, the memo is stored into
    // SelectedMission's description and the new mission's description is returned for the memo.
    std::optional<std::vector<std::string>> MsnChange(int listIndex, const std::vector<std::string>& memo);
    // Move Up / Move Down of the list's selected mission, keeping descriptions with their
    // missions; the selection follows the moved mission. nullopt when nothing moved.
    std::optional<TMissionListView> UpBtnClick(int listIndex, const std::vector<std::string>& memo);
    std::optional<TMissionListView> DnBtnClick(int listIndex, const std::vector<std::string>& memo);
    // Add with the file chosen in the dialog: stores the memo, appends the mission named after the
    // file (folder and last four characters removed, case kept) and selects the first mission.
    // nullopt when CheckAddMission(Battle) refuses (the window shows that text).
    std::optional<TMissionListView> AddBtnClick(int listIndex, const std::vector<std::string>& memo,
                                                const std::string& chosenFile);
    // Delete of the list's selected mission, without asking; its unsaved memo text is dropped.
    std::optional<TMissionListView> DelBtnClick(int listIndex);

    // The list and memo as they are now, with `listIndex` selected.
    TMissionListView MissionView(int listIndex) const;

    // "Battle Bitmap" page.
    // Save: writes the picture as a Windows bitmap. "" or the failure text.
    std::string SaveBtnClick(const std::filesystem::path& path) const;
    // Load: when `path` is given the picture is replaced by the bitmap read from it (a failure
    // returns its text and changes nothing); then, chosen or not, EncodePicture and DecodePicture,
    // so the picture shown is the loaded one in the battle palette's colours. When more than
    // kUnmatchedShareToAsk of the loaded pixels have no near palette entry, `mapToNearest` is asked
    // (kNearestColorsQuestion); on true the picture is stored by MapToNearestPalette instead.
    std::string LoadBtnClick(const std::optional<std::filesystem::path>& path,
                             const std::function<bool()>& mapToNearest = {});
    // Clear, after the window asked "Are you sure you want to clear the bitmap?": the picture
    // becomes empty and is encoded (every pixel index 255).
    void ClearBtnClick();
    // PaintBP.
    void PaintBP(QPainter& painter) const { PaintBattlePicture(painter, Picture); }

    // "Galaxy Bitmap" page.
    void GBoxPaint(QPainter& painter, const QImage& galaxy) const { PaintGalaxyBox(painter, galaxy, GalaxySquare); }
    bool GBoxMDown(int x, int y) { return SquareDrag.Press(GalaxySquare, x, y); }
    // During a drag moves the square and returns true (paint again); otherwise only `cursor` is set.
    bool GBoxMMove(int x, int y, Qt::CursorShape& cursor);
    void GBoxMUp() { SquareDrag.Release(); }
};

} // namespace vornak
