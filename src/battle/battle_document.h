// SPDX-License-Identifier: MIT
#pragma once
// One battle file as the editor holds it: the battle, its picture as shown, its galaxy square,
// the mission whose description shows, on the document base (its file name, undo history and
// revision). The battle window reads it and asks it to change; every change is one command on
// the undo stack holding only the records it changed: the text groups that differ, the picture,
// the square, the selected mission (and for a reload the rest of the file as read).
#include "base/document.h"
#include "base/result.h"
#include "battle/battle_texts.h"
#include "battle/delt_picture.h"
#include "battle/galaxy_square.h"
#include "battle/lfd_file.h"
#include "battle/palette_mapping.h"

#include <QFlags>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vornak {

// The parts of a battle a change touches; the window rebuilds only what shows them.
enum class BattlePart {
    Texts = 0x1,          // the seven edits of the "General" page
    Missions = 0x2,       // the mission list, the selected mission and the descriptions
    Picture = 0x4,
    GalaxySquare = 0x8,
};
Q_DECLARE_FLAGS(BattleParts, BattlePart)
Q_DECLARE_OPERATORS_FOR_FLAGS(BattleParts)

inline constexpr BattleParts kWholeBattle =
    BattlePart::Texts | BattlePart::Missions | BattlePart::Picture | BattlePart::GalaxySquare;

// Load's question for a picture whose colours are mostly not in the battle palette.
inline constexpr const char* kNearestColorsQuestion =
    "The picture uses colours outside the battle palette.  Map them to the nearest battle colours?";

// Whether a loaded picture asks kNearestColorsQuestion: more than kUnmatchedShareToAsk of its
// pixels have no near palette entry.
bool asksForNearestColors(const QImage& picture);
// Stores a loaded picture into the battle: by mapToNearestPalette when `nearest`, otherwise by
// encodePicture.
void storeLoadedPicture(const QImage& picture, bool nearest, BattleFile& battle);

// (TBattleState) What the history of a battle holds.
struct BattleState {
    BattleFile Battle;
    QImage Picture;                  // the battle picture; an empty QImage after Clear
    GalaxySquareCorners GalaxySquare;      // the galaxy text as the box shows it
    int SelectedMission = 0;         // the mission whose description the memo shows
};

class BattleDocument;

// Typing in one field: the texts of the "General" page or the shown mission's description. A
// merged step of typing is the last typing applied to the battle before the first keystroke.
struct BattleTyping {
    std::optional<BattleTexts> Texts;
    std::optional<std::vector<std::string>> Description;
    // Applies the typing to `s`; false when that changes nothing.
    bool apply(BattleState& s) const;
    std::size_t retainedBytes() const;
};

// One change of a battle: the text groups that differ (each changed group on its own while the
// number of groups stays, one run where groups come or go), the picture when it changed, the
// galaxy square and the selected mission, and for a change of the rest of the file (a reload) the
// battle without its groups and picture, before and after.
class BattleEditCommand : public QUndoCommand {
public:
    // With no document, apply() alone moves a state. `typing`, when set, merges the command with
    // the next one of the same name made on the same mission.
    BattleEditCommand(BattleDocument* document, const QString& text, const BattleState& before,
                const BattleState& after, std::optional<BattleTyping> typing = {});
    ~BattleEditCommand() override;

    // The parts the command changes.
    BattleParts parts() const;
    bool isEmpty() const;
    // Bytes the command keeps: itself, the records it holds and what their containers allocate.
    std::size_t retainedBytes() const;
    // Brings `s` from the state before the change to the state after it, or back.
    void apply(BattleState& s, bool forward) const;

    // The typing is read only while the command is pushed, to merge it into the step before;
    // once on the stack the command keeps no more than that it is typing.
    void forgetTyping()
    {
        if (typing_)
            typing_.emplace();
    }

    int id() const override { return typing_ ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

private:
    struct Records;
    BattleDocument* document_;
    std::unique_ptr<Records> records_;
    std::optional<BattleTyping> typing_;
    bool pushed_ = false;
};

class BattleDocument : public DocumentBase {
    Q_OBJECT
public:
    explicit BattleDocument(QObject* parent = nullptr);

    const BattleFile& battle() const { return state_.Battle; }
    const QImage& picture() const { return state_.Picture; }
    const GalaxySquareCorners& galaxySquare() const { return state_.GalaxySquare; }
    int selectedMission() const { return state_.SelectedMission; }

    // A new battle (see makeNewBattle of battle_texts.h) with a white 91 x 75 picture and no history.
    void newBattle(std::string_view caption);
    // readBattleFile, then decodePicture; the first mission is selected. A read that was abandoned
    // leaves a new battle named `caption`. Either way the history is empty.
    [[nodiscard]] Result load(const std::filesystem::path& file, std::string_view caption);
    // Writes the battle as held: an unedited battle as it was read. On success the document takes
    // `file` as its name and the present state as the saved one.
    [[nodiscard]] Result save(const std::filesystem::path& file);
    // Writes the battle to `file` as save does, leaving the document as it is: its name, its
    // history and its saved state (a recovery copy).
    [[nodiscard]] Result writeCopy(const std::filesystem::path& file) const;
    // The battle as save writes it.
    BattleFile battleToSave() const;

    // The seven edits, with consecutive edits under one name (the edit's label) merged into one
    // step; a step whose texts come back to those before it is dropped.
    bool setTexts(const BattleTexts& texts, const QString& text);
    // The shown mission's description, consecutive edits merged (and dropped when they come back
    // to the lines before them); nothing for no mission, and nothing when `lines` are those shown.
    bool setDescription(const std::vector<std::string>& lines);
    // Which mission's description shows; not a change of the battle.
    void selectMission(int index);
    // Exchanges mission `from` with its neighbour `to` (one up or down), descriptions with their
    // missions; the moved mission stays selected.
    bool moveMission(int from, int to);
    // Appends the mission named after `chosenFile` (folder and last four characters removed,
    // case kept) and selects the first mission. Fails with checkAddMission's refusal.
    [[nodiscard]] Result addMission(const std::string& chosenFile);
    // Removes mission `index` and its description and selects the first mission.
    bool deleteMission(int index);

    // Replaces the picture by the bitmap read from `file`, in the battle palette's colours; when
    // it asksForNearestColors, `mapToNearest` is asked and on true the colours are mapped to the
    // nearest ones. A failure changes nothing.
    [[nodiscard]] Result loadPicture(const std::filesystem::path& file, const std::function<bool()>& mapToNearest = {});
    // The picture becomes empty and is stored with every pixel index 255.
    void clearPicture();
    // Writes the picture as a Windows bitmap.
    [[nodiscard]] Result savePicture(const std::filesystem::path& file) const;

    // The galaxy square becomes `square` (a drag of the galaxy box that ended), its text stored
    // into the battle, as one step ("Move Square"); nothing when it is the square already.
    bool moveSquare(const GalaxySquareCorners& square);

    // Applies `edit` to a copy of the state; when the battle, picture or square then differ,
    // pushes one command named `text` holding only the records that differ. A command with
    // `typing` merges with the one before when it has the same name and the same selected
    // mission: the merged step is the later typing applied to the state before the earlier one,
    // and none when that changes nothing.
    bool change(const QString& text, const std::function<bool(BattleState&)>& edit,
                std::optional<BattleTyping> typing = {});

signals:
    void changed(vornak::BattleParts what);

protected:
    [[nodiscard]] Result replaceFromBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) override;

private:
    friend class BattleEditCommand;
    // A command done or undone (or a merge that moved what shows): `state_` is changed in `parts`.
    void showChange(BattleParts parts) { emit changed(parts); }
    void clearHistory();

    BattleState state_;
};

} // namespace vornak
