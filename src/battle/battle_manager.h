// SPDX-License-Identifier: MIT
#pragma once
// The battle manager: the game's twenty battle slots ("battle" n ".lfd" in the game's resource
// directory) and the missions they list (m ".tie" in the game's mission directory); listing,
// importing a battle into an empty slot, exporting a slot to another folder and deleting a slot.
//
// The game's files are often stored in upper case (BATTLE1.LFD, B1M1.TIE); an existing slot or
// mission file is found without regard to case, as the game's own file system does, and is
// replaced under its own name. New files get the names above.
//
// Mission names come from battle files that may have been downloaded: before an action copies or
// removes anything, every name is checked to be a plain file name that Windows accepts too, and
// every file it reads or writes to resolve, symbolic links followed, inside its folder, so nothing
// outside the game's directories (or the folder a battle is imported from or exported to) is ever
// read or touched. An empty mission name (the list of a battle without missions is one empty
// string before the list's end) names no file: nothing is copied for it.
//
// Import checks and reads every mission first, copies the missions, writes the slot file last and,
// when anything fails, removes or restores what it wrote. Delete keeps a mission file that another
// slot's battle also names, and refuses a slot held by several spellings of its file name.
#include "base/questions.h"
#include "battle/lfd_file.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

inline constexpr int kBattleSlots = 20;

// (TBattleChoice) A battle found in an archive, as offered for choosing.
struct BattleChoice {
    std::string File;    // its path inside the archive
    std::string Title;   // its first battle title line
};

// The manager's messages, questions and file choices. The dialog answers them with message boxes
// and file dialogs; the command line answers them from its options.
class BattleManagerUi : public UserQuestions {
public:
    // OpenDialog ("TIE Battles (*.lfd)|*.lfd|All files (*.*)|*.*", folder and file must exist):
    // the battle file to import, nullopt when cancelled.
    virtual std::optional<std::filesystem::path> ChooseImportFile() = 0;
    // SaveDialog (same filter, asks before overwriting, folder must exist): the target of an
    // export, nullopt when cancelled.
    virtual std::optional<std::filesystem::path> ChooseExportFile() = 0;
    // The archive to install a battle from, nullopt when cancelled.
    virtual std::optional<std::filesystem::path> ChooseArchiveFile() = 0;
    // One of an archive's several battles (`battles` holds at least two): its index, nullopt
    // when cancelled.
    virtual std::optional<int> ChooseBattle(const std::vector<BattleChoice>& battles) = 0;
};

// The manager's texts.
inline constexpr const char* kImportOverExisting = "Cannot import over an existing battle!";
inline constexpr const char* kImportFileNotFound = "File not found!";
inline constexpr const char* kNoBattleInSlot = "There is no battle in that slot!";
inline constexpr const char* kNoBattleToDelete = "There is no battle in the currently selected slot!";
inline constexpr const char* kFileCreationError = "File creation error!";
inline constexpr const char* kErrorDeletingFile = "Error deleting file!";
inline constexpr const char* kDeleteQuestion =
    "Delete all of the currently selected battle's LFD & TIE files from the TIE Fighter directory?";
inline constexpr const char* kUnreadableBattle = "The battle file in that slot cannot be read!";
inline constexpr const char* kNoBattleInArchive =
    "The archive holds no battle file (an LFD file whose text names its missions).";
// "File " + path + " already exists.  Overwrite?"
std::string overwriteQuestion(const std::string& path);
// Delete's note of the mission files it kept, each with the first other slot naming it.
std::string keptMissionsMessage(const std::vector<std::string>& files);
// A slot held by several spellings of its file name, which Delete refuses.
std::string severalSlotFilesMessage(int n, const std::vector<std::filesystem::path>& files);
// An archive that cannot be used: `why` is the reader's refusal.
std::string archiveRefusedMessage(const std::filesystem::path& archive, const std::string& why);
// The missions a battle of an archive names that the archive lacks.
std::string missingInArchiveMessage(const std::string& battleFile, const std::vector<std::string>& missions);
// A file that resolves outside the folder it was looked for in.
std::string outsideFolderMessage(const std::filesystem::path& file, const std::filesystem::path& folder);

struct BattleSlot {
    enum class State { Empty, Loaded, Unreadable };
    State state = State::Empty;
    std::filesystem::path File;   // the slot's file as found in the resource directory
    std::vector<std::filesystem::path> Spellings;   // every spelling of it found there, File among them
    BattleFile Battle;               // when Loaded
    std::string Reason;           // when Unreadable: why (the read's failure text)
};

struct AppSettings;

class BattleManager {
public:
    // The manager of the settings' ResourceDir and MissionDir, held by reference: listing adds
    // the platform's separator to either where it is missing, in the settings held in memory.
    explicit BattleManager(AppSettings& settings);
    // The same for directories given as they are (the command line, tests).
    BattleManager(std::string resourceDir, std::string missionDir);

    // The directories as used, with their separators once listed.
    const std::string& ResourceDir() const { return resourceDir_; }
    const std::string& MissionDir() const { return missionDir_; }

    // Fills the slots and the list lines: "Battle n - " + the first battle title line, or
    // "Battle n - Empty", or "Battle n - unreadable" for a file that cannot be read or that leads
    // outside the resource directory. Warnings of readable files go to `ui`.
    void ListBattles(BattleManagerUi& ui);
    const std::vector<std::string>& Lines() const { return lines_; }
    // How many times the slots were listed; Import and Delete list them again once they acted.
    int Listings() const { return listings_; }
    const BattleSlot& Slot(int n) const { return slots_[std::size_t(n - 1)]; }   // n = 1..20

    // The actions on list line `line` (slot line + 1); nothing happens for a line outside 0..19.
    // Each returns false when it showed an error.
    bool importBattle(int line, BattleManagerUi& ui);
    bool exportBattle(int line, BattleManagerUi& ui);
    bool deleteBattle(int line, BattleManagerUi& ui);
    // "Import from Archive...": installs a battle of an archive, with the missions it names found
    // in the archive, into an empty slot, with the same checks and the same install as Import.
    bool importArchive(int line, BattleManagerUi& ui);

    // Releases every slot (when the dialog closes).
    void Release();

    // "battle" n ".lfd" in the resource directory, found without regard to case; the name with
    // the directory prefix when there is no such file.
    std::filesystem::path SlotFile(int n) const;

private:
    struct MissionCopy;
    struct WrittenFile;
    // Checks and reads each mission m ".tie" of `names` in `fromDir` and finds its target in
    // `toDir`; nothing is written. nullopt when a name, a source or a target was refused or a
    // source could not be read (the error was shown).
    std::optional<std::vector<MissionCopy>> planCopies(const std::vector<std::string>& names,
                                                       const std::filesystem::path& fromDir,
                                                       const std::filesystem::path& toDir, BattleManagerUi& ui);
    // Finds the target of mission file `file` in `toDir`; nullopt (the error was shown) when it
    // leads outside.
    std::optional<MissionCopy> planTarget(const std::string& file, const std::filesystem::path& toDir,
                                          BattleManagerUi& ui);
    // Writes the planned copies, asking before replacing a file; each written file goes to
    // `written` with what it held before. False when a write failed (its error was shown).
    bool copyMissions(const std::vector<MissionCopy>& plan, BattleManagerUi& ui, std::vector<WrittenFile>& written);
    // Import's install into slot n: the missions, then the slot file; on a failure what was
    // written is removed or restored. Lists the slots again.
    bool install(int n, BattleFile& battle, const std::vector<MissionCopy>& plan, BattleManagerUi& ui);

    AppSettings* settings_ = nullptr;
    std::string resourceDir_;
    std::string missionDir_;
    std::array<BattleSlot, kBattleSlots> slots_;
    std::vector<std::string> lines_;
    int listings_ = 0;
};

// The platform's directory separator ("/"; "\" on Windows) appended when `dir` does not end with
// one; an empty directory becomes the separator alone.
std::string withDirectorySeparator(std::string dir);

// "" when `name` is a plain file name on every system the game runs on: not empty, no "/", "\",
// ":" or "..", none of the characters Windows refuses in a name (<>"|?*), no control characters,
// no trailing space or dot, and not a device name Windows reserves (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9, alone or before an extension). Otherwise the refusal text naming it.
std::string checkMissionName(std::string_view name);
// The first refusal of checkMissionName over the non-empty names of `names`, or "": an empty
// name names no file.
std::string checkMissionNames(const std::vector<std::string>& names);

// The file `name` in `folder`: the exact name when an entry of that name exists (a symbolic link
// counts, even one that leads nowhere), otherwise the one whose name equals it without regard to
// ASCII case (the first in name order when several do), otherwise nullopt.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder, std::string_view name);
// Every entry of `folder` whose name equals `name` without regard to ASCII case, in name order.
std::vector<std::filesystem::path> findFilesNoCase(const std::filesystem::path& folder, std::string_view name);

// Whether `file` (which need not exist) lies inside `folder` once every symbolic link on the way
// to it, the file's own among them, is followed. False for a link loop.
bool resolvesInside(const std::filesystem::path& folder, const std::filesystem::path& file);

// Copies `source` to `target` (created or replaced through a temporary file, so a failed copy
// leaves an existing target as it was). Copying a file onto itself does nothing. "" or the
// failure text.
std::string copyBattleFile(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace vornak
