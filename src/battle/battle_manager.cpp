// SPDX-License-Identifier: MIT
#include "battle/battle_manager.h"

#include "base/file_io.h"
#include "base/qt_text.h"
#include "base/settings.h"
#include "battle/archive_contents.h"
#include "battle/battle_texts.h"

#include <QFile>
#include <algorithm>
#include <system_error>

namespace vornak {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
// Windows accepts both slashes, so a folder typed as C:/tie/ already counts as ended and gets no
// second separator.
bool isSeparator(char c) { return c == '\\' || c == '/'; }
#else
constexpr char kSeparator = '/';
bool isSeparator(char c) { return c == '/'; }
#endif

// Slot 3 gives "battle3.lfd". The lookups ignore case, so a BATTLE3.LFD on disk is found for it as
// well.
std::string slotFileName(int n) { return "battle" + std::to_string(n) + ".lfd"; }
std::string missionFileName(const std::string& m) { return m + ".tie"; }

fs::path folderOf(const fs::path& file)
{
    // A bare file name has an empty parent path, which cannot be listed as a folder; "." stands
    // for the current one.
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    // Asks the file system whether both paths reach one file, so another spelling or a link counts
    // as the same. When either file is missing, equivalent reports an error and the answer is
    // false.
    return fs::equivalent(a, b, ec) && !ec;
}

// Shows the warnings and the error of a read; a read abandoned for a missing resource shows its
// one message once.
void showReport(const BattleReadReport& report, BattleManagerUi& ui)
{
    for (const auto& w : report.warnings)
        ui.ShowError(w);
    if (!report.ok())
        ui.ShowError(report.error);
}

} // namespace

std::string overwriteQuestion(const std::string& path) { return "File " + path + " already exists.  Overwrite?"; }

std::string keptMissionsMessage(const std::vector<std::string>& files)
{
    std::string text = "These mission files were kept, as other battles use them:";
    for (const auto& f : files)
        text += "\n" + f;
    return text;
}

std::string severalSlotFilesMessage(int n, const std::vector<fs::path>& files)
{
    std::string names;
    for (const auto& f : files)
        names += (names.empty() ? "" : ", ") + pathText(f.filename());
    return "Battle " + std::to_string(n) + " is held by several files (" + names
        + ") and the game may read any of them.  Keep one of them and delete the others by hand; nothing was deleted.";
}

std::string archiveRefusedMessage(const fs::path& archive, const std::string& why)
{
    return "The archive " + pathText(archive) + " cannot be used: " + why;
}

std::string missingInArchiveMessage(const std::string& battleFile, const std::vector<std::string>& missions)
{
    std::string names;
    for (const auto& m : missions)
        names += (names.empty() ? "" : ", ") + m;
    return "The archive holds no mission file for " + names + " of " + battleFile + "; nothing was installed.";
}

std::string outsideFolderMessage(const fs::path& file, const fs::path& folder)
{
    return "The file " + pathText(file) + " leads outside " + pathText(folder) + "; no file was copied.";
}

// A text that already ends in a separator comes back unchanged, so repeated listings do not
// lengthen the stored folders. SlotFile and install append a file name straight to the folder text
// and depend on this ending.
std::string withDirectorySeparator(std::string dir)
{
    if (dir.empty() || !isSeparator(dir.back()))
        dir += kSeparator;
    return dir;
}

namespace {

// The device names Windows reserves, whatever the extension after them.
bool isReservedDeviceName(std::string_view name)
{
    // Only the part before the first dot counts: "con.old.tie" is tested as "con", and "nul .tie"
    // as "nul" once the trailing space is dropped. A name without a dot is taken whole.
    std::string stem = asciiLower(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul")
        return true;
    // Matches com1 to com9 and lpt1 to lpt9. "com0" fails the digit test and "com10" the length
    // test, so both pass as ordinary names.
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1'
        && stem[3] <= '9';
}

// Why `name` is not a plain file name, or "".
std::string whyNotPlain(std::string_view name)
{
    // Two dots are refused anywhere, even inside a name such as "a..b". The colon is refused with
    // the slashes because on Windows it can introduce a drive.
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos
        || name.find_first_of("/\\:") != std::string_view::npos)
        return "names a folder";
    // The bytes are read as unsigned; as signed char, the bytes of a non-ASCII letter would be
    // negative and fall below 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return "holds a control character";
    if (name.find_first_of("<>\"|?*") != std::string_view::npos)
        return "holds a character Windows refuses in file names";
    // back() needs a character to look at, which the empty test at the top has ensured. Windows
    // drops trailing spaces and dots, so such a name would reach a different file.
    if (name.back() == ' ' || name.back() == '.')
        return "ends with a space or a dot";
    if (isReservedDeviceName(name))
        return "is a device name Windows reserves";
    return {};
}

} // namespace

// Returns an empty text when the name is accepted, otherwise the whole message to show. The name
// is tested as the battle holds it, before ".tie" is added.
std::string checkMissionName(std::string_view name)
{
    const std::string why = whyNotPlain(name);
    if (why.empty())
        return {};
    return "The mission name \"" + std::string(name) + "\" is not a plain file name (it " + why
        + "); no file was copied or deleted.";
}

std::string checkMissionNames(const std::vector<std::string>& names)
{
    // Empty names pass here because they never become a path: missionFiles leaves them out, and
    // deleteBattle reports them itself. The first refused name ends the check.
    for (const auto& m : names)
        if (std::string refusal = m.empty() ? std::string() : checkMissionName(m); !refusal.empty())
            return refusal;
    return {};
}

namespace {

bool entryExists(const fs::path& p)
{
    std::error_code ec;
    // Looks at the entry itself and not at what it links to, so a link whose target is gone still
    // counts as present.
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The place `p` names once every symbolic link on the way is followed; nullopt for a loop or
// a link that cannot be read.
std::optional<fs::path> resolvedPath(fs::path p)
{
    std::error_code ec;
    p = fs::absolute(p, ec);
    if (ec)
        return std::nullopt;
    // weakly_canonical treats a link with no target as a plain missing name, so the last part of
    // the path is followed by hand, one link per round. A link that leads back to itself uses up
    // the 40 rounds and ends in nullopt.
    for (int hops = 0; hops < 40; ++hops) {
        p = p.lexically_normal();
        const fs::path name = p.filename();
        // A path ending in a separator has no file name to follow, so it is resolved whole. If
        // that fails the result is an empty path, which resolvesInside answers with false.
        if (name.empty() || name == "." || name == "..")
            return fs::weakly_canonical(p, ec);
        const fs::path parent = fs::weakly_canonical(p.parent_path(), ec);
        if (ec)
            return std::nullopt;
        p = parent / name;
        // A file that does not exist yet is no link either, so a copy target resolves to the place
        // where it would be created.
        if (!fs::is_symlink(fs::symlink_status(p, ec)))
            return p;
        const fs::path target = fs::read_symlink(p, ec);
        if (ec)
            return std::nullopt;
        // A relative link counts from the folder holding the link, not from the current directory.
        p = target.is_absolute() ? target : parent / target;
    }
    return std::nullopt;
}

} // namespace

// Compares the places after links are followed, so a link inside the folder that points elsewhere
// is refused. For folder /game/mission, /game/mission/a.tie gives "a.tie" and passes, while
// /game/res/a.tie gives "../res/a.tie" and fails. The folder itself gives "." and fails too; a
// path that cannot be resolved counts as outside.
bool resolvesInside(const fs::path& folder, const fs::path& file)
{
    const auto base = resolvedPath(folder);
    const auto place = resolvedPath(file);
    if (!base || !place)
        return false;
    const fs::path relative = place->lexically_relative(*base);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

std::vector<fs::path> findFilesNoCase(const fs::path& folder, std::string_view name)
{
    const std::string wanted = asciiLower(name);
    std::vector<fs::path> found;
    std::error_code ec;
    // The error code ends the loop, so a missing or unreadable folder gives an empty list and no
    // exception.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (asciiLower(pathText(it->path().filename())) == wanted)
            found.push_back(it->path());
    // Directory order varies between file systems; sorting makes findFileNoCase pick the same
    // spelling each time. Capitals sort first, so BATTLE1.LFD comes before battle1.lfd.
    std::sort(found.begin(), found.end(),
              [](const fs::path& a, const fs::path& b) { return pathText(a.filename()) < pathText(b.filename()); });
    return found;
}

std::optional<fs::path> findFileNoCase(const fs::path& folder, std::string_view name)
{
    const fs::path exact = folder / filePathOf(std::string(name));
    // The exact spelling wins over the others. A link without a target is returned as well, which
    // lets the callers test it with resolvesInside.
    if (entryExists(exact))
        return exact;
    const auto found = findFilesNoCase(folder, name);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

// Returns an empty text on success. The source is read completely before the target is touched, so
// a failed read leaves the target as it was.
std::string copyBattleFile(const fs::path& source, const fs::path& target)
{
    if (sameFile(source, target))
        return {};
    std::vector<std::uint8_t> bytes;
    if (std::string error = readWholeFile(source, bytes); !error.empty())
        return error;
    return writeFileSafely(target, bytes);
}

namespace {

// Directory texts in the file system's own 8-bit form (UTF-8 on Windows), made paths by
// filePathOf so that no name is narrowed through a code page.
std::string toFileName(const QString& s) { return qStringToFileName(s); }
QString fromFileName(const std::string& s) { return fileNameToQString(s); }

} // namespace

// Keeps a pointer to the settings, so they must outlive the manager. The separator that SlotFile
// and install rely on is added by ListBattles, so a listing has to come first.
BattleManager::BattleManager(AppSettings& settings)
    : settings_(&settings), resourceDir_(toFileName(settings.ResourceDir)), missionDir_(toFileName(settings.MissionDir))
{
}

BattleManager::BattleManager(std::string resourceDir, std::string missionDir)
    : resourceDir_(std::move(resourceDir)), missionDir_(std::move(missionDir))
{
}

fs::path BattleManager::SlotFile(int n) const
{
    if (auto found = findFileNoCase(filePathOf(resourceDir_), slotFileName(n)))
        return *found;
    // With no such file under any spelling, this is the path where the slot's file would be
    // created.
    return filePathOf(resourceDir_ + slotFileName(n));
}

void BattleManager::Release()
{
    // ListBattles does not write to a slot that has no file, so that slot counts as empty only
    // because it is reset here.
    slots_ = {};
    lines_.clear();
}

void BattleManager::ListBattles(BattleManagerUi& ui)
{
    Release();
    ++listings_;
    // The folders are read from the settings at each listing, so a changed setting takes effect
    // here. They are written back below with their separator.
    if (settings_) {
        resourceDir_ = toFileName(settings_->ResourceDir);
        missionDir_ = toFileName(settings_->MissionDir);
    }
    resourceDir_ = withDirectorySeparator(resourceDir_);
    missionDir_ = withDirectorySeparator(missionDir_);
    if (settings_) {
        settings_->ResourceDir = fromFileName(resourceDir_);
        settings_->MissionDir = fromFileName(missionDir_);
    }
    for (int n = 1; n <= kBattleSlots; ++n) {
        BattleSlot& slot = slots_[std::size_t(n - 1)];
        const std::string prefix = "Battle " + std::to_string(n) + " - ";
        const auto file = findFileNoCase(filePathOf(resourceDir_), slotFileName(n));
        if (!file) {
            lines_.push_back(prefix + "Empty");
            continue;
        }
        slot.File = *file;
        // All spellings are kept because deleteBattle refuses to act when a slot has more than
        // one.
        slot.Spellings = findFilesNoCase(filePathOf(resourceDir_), slotFileName(n));
        // A slot file that leads out of the resource folder is not read; its refusal takes the
        // same path as a failed read and ends up in Reason.
        const BattleReadReport report = resolvesInside(filePathOf(resourceDir_), *file)
            ? readBattleFile(*file, slot.Battle)
            : Result::failure(outsideFolderMessage(*file, filePathOf(resourceDir_)));
        if (!report.ok()) {
            slot.state = BattleSlot::State::Unreadable;
            slot.Reason = report.error;
            // A failed read may have filled part of the battle, so it is replaced by an empty one.
            slot.Battle = BattleFile{};
            lines_.push_back(prefix + "unreadable");
            continue;
        }
        for (const auto& w : report.warnings)
            ui.ShowError(w);
        slot.state = BattleSlot::State::Loaded;
        lines_.push_back(prefix + groupText(slot.Battle, 1, 0));
    }
}

namespace {

// The names of `names` that name a file (not empty), each once, compared without regard to
// case as the game's file system does; in list order.
std::vector<std::string> missionFiles(const std::vector<std::string>& names)
{
    // For "B1M1", "", "b1m1", "B1M2" the result is "B1M1.tie", "B1M2.tie": the first spelling is
    // the one kept.
    std::vector<std::string> files, seen;
    for (const auto& m : names) {
        if (m.empty())
            continue;
        const std::string key = asciiLower(m);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        files.push_back(missionFileName(m));
    }
    return files;
}

} // namespace

// One planned write. The bytes are already in memory, so a source that cannot be read is noticed
// before anything is written.
struct BattleManager::MissionCopy {
    fs::path target;                       // where it goes
    std::optional<fs::path> existing;      // the file of that name already there, when one is
    std::vector<std::uint8_t> bytes;       // what it receives
};

// What install needs to undo one write. No `before` means the file was created and is removed
// again; an empty vector means it existed with no content and is written back empty.
struct BattleManager::WrittenFile {
    fs::path path;
    std::optional<std::vector<std::uint8_t>> before;   // what it held, when it existed
};

std::optional<BattleManager::MissionCopy> BattleManager::planTarget(const std::string& file, const fs::path& toDir,
                                                                       BattleManagerUi& ui)
{
    MissionCopy copy;
    copy.existing = findFileNoCase(toDir, file);
    // A file already there under another spelling is replaced under its own name: with B1M1.TIE
    // present, "b1m1.tie" goes to B1M1.TIE, so no second spelling appears. The caller fills in the
    // bytes.
    copy.target = copy.existing.value_or(toDir / file);
    if (!resolvesInside(toDir, copy.target)) {
        ui.ShowError(outsideFolderMessage(copy.target, toDir));
        return std::nullopt;
    }
    return copy;
}

// Reads all sources and checks all targets without writing. nullopt means a message was shown and
// nothing may be copied; an empty plan is a success with nothing to copy.
std::optional<std::vector<BattleManager::MissionCopy>> BattleManager::planCopies(
    const std::vector<std::string>& names, const fs::path& fromDir, const fs::path& toDir, BattleManagerUi& ui)
{
    if (std::string refusal = checkMissionNames(names); !refusal.empty()) {
        ui.ShowError(refusal);
        return std::nullopt;
    }
    std::vector<MissionCopy> plan;
    for (const auto& file : missionFiles(names)) {
        // When no spelling is found the plain path is used, so the read below fails and its
        // message names the expected file.
        const fs::path source = findFileNoCase(fromDir, file).value_or(fromDir / file);
        if (!resolvesInside(fromDir, source)) {
            ui.ShowError(outsideFolderMessage(source, fromDir));
            return std::nullopt;
        }
        auto copy = planTarget(file, toDir, ui);
        if (!copy)
            return std::nullopt;
        // Source and target are one file, as when importing from the mission folder itself;
        // copying would only ask to overwrite the file with its own content.
        if (copy->existing && sameFile(source, *copy->existing))
            continue;
        if (std::string error = readWholeFile(source, copy->bytes); !error.empty()) {
            ui.ShowFileError(source, error);
            return std::nullopt;
        }
        plan.push_back(std::move(*copy));
    }
    return plan;
}

bool BattleManager::copyMissions(const std::vector<MissionCopy>& plan, BattleManagerUi& ui,
                                  std::vector<WrittenFile>& written)
{
    for (const MissionCopy& copy : plan) {
        WrittenFile record{copy.target, std::nullopt};
        if (copy.existing) {
            // Declining keeps the existing file and goes on with the next one; it is not a
            // failure.
            if (!ui.AskQuestion(overwriteQuestion(pathText(*copy.existing))))
                continue;
            // The old content has to be read before the write below replaces it, or install could
            // not restore it.
            record.before.emplace();
            if (std::string error = readWholeFile(*copy.existing, *record.before); !error.empty()) {
                ui.ShowFileError(*copy.existing, error);
                return false;
            }
        }
        if (std::string error = writeFileSafely(copy.target, copy.bytes); !error.empty()) {
            ui.ShowFileError(copy.target, error);
            return false;
        }
        // Recorded only once the write has succeeded, so undoing leaves declined and failed files
        // alone.
        written.push_back(std::move(record));
    }
    return true;
}

// Returns false only when something was refused or failed. A line outside the slots and a
// cancelled file choice return true, as nothing went wrong.
bool BattleManager::importBattle(int line, BattleManagerUi& ui)
{
    if (line < 0 || line >= kBattleSlots)
        return true;
    const int n = line + 1;
    BattleSlot& slot = slots_[std::size_t(line)];
    // An unreadable slot is refused too, since it still has a file on disk.
    if (slot.state != BattleSlot::State::Empty) {
        ui.ShowError(kImportOverExisting);
        return false;
    }
    const auto chosen = ui.ChooseImportFile();
    if (!chosen)
        return true;
    std::error_code ec;
    if (!fs::is_regular_file(*chosen, ec)) {
        ui.ShowError(kImportFileNotFound);
        return false;
    }
    BattleFile battle;
    const BattleReadReport report = readBattleFile(*chosen, battle);
    showReport(report, ui);
    if (!report.ok())
        return false;
    // The missions are expected beside the chosen battle file.
    const auto plan = planCopies(missionNames(battle), folderOf(*chosen), filePathOf(missionDir_), ui);
    return plan && install(n, battle, *plan, ui);
}

bool BattleManager::install(int n, BattleFile& battle, const std::vector<MissionCopy>& plan, BattleManagerUi& ui)
{
    // Missions first, the slot file last: the game never sees the battle without its missions.
    std::vector<WrittenFile> written;
    bool ok = copyMissions(plan, ui, written);
    if (ok) {
        const fs::path slotFile(resourceDir_ + slotFileName(n));
        if (const Result r = writeBattleFile(slotFile, battle); !r.ok()) {
            ui.ShowFileError(slotFile, r.error);
            ok = false;
        }
    }
    if (!ok) {
        // Goes back through the writes, newest first: created files are removed and replaced ones
        // get their old bytes. One failed restore is shown and does not stop the others.
        for (auto it = written.rbegin(); it != written.rend(); ++it) {
            std::error_code ec;
            if (!it->before)
                fs::remove(it->path, ec);
            else if (std::string error = writeFileSafely(it->path, *it->before); !error.empty())
                ui.ShowFileError(it->path, error);
        }
    }
    // Listed after a failure as well, so the lines match what is on the disk now.
    ListBattles(ui);
    return ok;
}

// Works from the archive's contents in memory. Every name, missing file and target is checked
// before install makes the first write.
bool BattleManager::importArchive(int line, BattleManagerUi& ui)
{
    if (line < 0 || line >= kBattleSlots)
        return true;
    if (slots_[std::size_t(line)].state != BattleSlot::State::Empty) {
        ui.ShowError(kImportOverExisting);
        return false;
    }
    const auto chosen = ui.ChooseArchiveFile();
    if (!chosen)
        return true;
    ArchiveContents contents = inspectBattleArchive(*chosen);
    if (!contents.Read.ok()) {
        ui.ShowError(archiveRefusedMessage(*chosen, contents.Read.error));
        return false;
    }
    if (contents.Battles.empty()) {
        ui.ShowError(kNoBattleInArchive);
        return false;
    }
    int pick = 0;
    // A single battle is taken without asking. No choice, or an index outside the list, counts as
    // cancelling.
    if (contents.Battles.size() > 1) {
        std::vector<BattleChoice> choices;
        for (const auto& b : contents.Battles)
            choices.push_back({contents.FileAt(b.File).path, b.Title()});
        const auto chosenBattle = ui.ChooseBattle(choices);
        if (!chosenBattle || *chosenBattle < 0 || *chosenBattle >= int(choices.size()))
            return true;
        pick = *chosenBattle;
    }
    // Refers into `contents`, which must therefore live until install has returned.
    ArchiveBattle& picked = contents.Battles[std::size_t(pick)];
    const std::string battleFile = contents.FileAt(picked.File).path;
    std::vector<std::string> names;
    for (const auto& m : picked.Missions)
        names.push_back(m.Name);
    if (std::string refusal = checkMissionNames(names); !refusal.empty()) {
        ui.ShowError(refusal);
        return false;
    }
    if (const auto missing = picked.MissingMissions(); !missing.empty()) {
        ui.ShowError(missingInArchiveMessage(battleFile, missing));
        return false;
    }
    std::vector<MissionCopy> plan;
    for (const auto& file : missionFiles(names)) {
        // Finds the entry a file name was made from, ignoring case because missionFiles joined
        // names that differ only in case. The names come from this same list, so a match exists
        // and `m` can be used without a test.
        const auto m = std::find_if(picked.Missions.begin(), picked.Missions.end(), [&](const ArchiveMission& x) {
            return asciiLower(missionFileName(x.Name)) == asciiLower(file);
        });
        auto copy = planTarget(file, filePathOf(missionDir_), ui);
        if (!copy)
            return false;
        copy->bytes = contents.FileAt(m->File).bytes;
        plan.push_back(std::move(*copy));
    }
    return install(line + 1, picked.Battle, plan, ui);
}

bool BattleManager::exportBattle(int line, BattleManagerUi& ui)
{
    if (line < 0 || line >= kBattleSlots)
        return true;
    BattleSlot& slot = slots_[std::size_t(line)];
    if (slot.state == BattleSlot::State::Empty) {
        ui.ShowError(kNoBattleInSlot);
        return false;
    }
    if (slot.state == BattleSlot::State::Unreadable) {
        ui.ShowError(kUnreadableBattle);
        return false;
    }
    // The names are checked before the user is asked for a file, so a refusal comes before any
    // choice is made.
    const std::vector<std::string> names = missionNames(slot.Battle);
    if (std::string refusal = checkMissionNames(names); !refusal.empty()) {
        ui.ShowError(refusal);
        return false;
    }
    const auto chosen = ui.ChooseExportFile();
    if (!chosen)
        return true;
    // The missions are read into memory before the battle file is written, so a missing one stops
    // the export with nothing written.
    const auto plan = planCopies(names, filePathOf(missionDir_), folderOf(*chosen), ui);
    if (!plan)
        return false;
    if (const Result r = writeBattleFile(*chosen, slot.Battle); !r.ok()) {
        ui.ShowError(r.error);
        return false;
    }
    std::error_code ec;
    if (!fs::exists(*chosen, ec)) {
        ui.ShowError(kFileCreationError);
        return false;
    }
    // copyMissions needs the list, but an export does not undo: after a failure the battle file
    // and the missions already copied stay.
    std::vector<WrittenFile> written;
    return copyMissions(*plan, ui, written);
}

bool BattleManager::deleteBattle(int line, BattleManagerUi& ui)
{
    if (line < 0 || line >= kBattleSlots)
        return true;
    const int n = line + 1;
    BattleSlot& slot = slots_[std::size_t(line)];
    if (slot.state == BattleSlot::State::Empty) {
        ui.ShowError(kNoBattleToDelete);
        return false;
    }
    if (slot.Spellings.size() > 1) {
        ui.ShowError(severalSlotFilesMessage(n, slot.Spellings));
        return false;
    }
    // An unreadable battle's missions are unknown; only its battle file goes.
    const std::vector<std::string> names =
        slot.state == BattleSlot::State::Loaded ? missionNames(slot.Battle) : std::vector<std::string>{};
    // Checked before the question, so no name that leads out of the mission folder reaches the
    // deletions.
    if (std::string refusal = checkMissionNames(names); !refusal.empty()) {
        ui.ShowError(refusal);
        return false;
    }
    if (!ui.AskConfirmation(kDeleteQuestion))
        return true;

    bool ok = true;
    auto remove = [&](const fs::path& file) {
        std::error_code ec;
        // fs::remove would also delete an empty folder, so folders are refused. A link is judged
        // as a link, and removing it leaves its target. A missing file counts as a failure, but
        // the remaining deletions still run.
        if (fs::is_directory(fs::symlink_status(file, ec)) || !fs::remove(file, ec) || ec) {
            ui.ShowError(kErrorDeletingFile);
            ok = false;
        }
    };
    // The first other slot whose battle names mission file `file`, or 0.
    auto usedBy = [&](const std::string& file) {
        // If battles 2 and 5 both name B2M1, deleting battle 5 gives 2 here, and the file is kept
        // and reported as used by Battle 2.
        for (int k = 1; k <= kBattleSlots; ++k) {
            const BattleSlot& other = slots_[std::size_t(k - 1)];
            if (k == n || other.state != BattleSlot::State::Loaded)
                continue;
            for (const auto& f : missionFiles(missionNames(other.Battle)))
                if (asciiLower(f) == asciiLower(file))
                    return k;
        }
        return 0;
    };
    // An empty name names no file: its deletion fails, as for a missing file.
    if (std::find(names.begin(), names.end(), std::string()) != names.end()) {
        ui.ShowError(kErrorDeletingFile);
        ok = false;
    }
    std::vector<std::string> kept;
    // Names given twice are joined first; otherwise the second removal would find the file gone
    // and report an error.
    for (const auto& file : missionFiles(names)) {
        if (const int k = usedBy(file)) {
            const auto found = findFileNoCase(filePathOf(missionDir_), file);
            // Shows the spelling found on the disk, or the battle's own when the file is missing.
            kept.push_back((found ? pathText(found->filename()) : file) + " (Battle " + std::to_string(k) + ")");
            continue;
        }
        // Every spelling of the name, as the game would find any of them.
        const auto found = findFilesNoCase(filePathOf(missionDir_), file);
        if (found.empty()) {
            ui.ShowError(kErrorDeletingFile);
            ok = false;
        }
        for (const auto& f : found)
            remove(f);
    }
    remove(slot.File);
    if (!kept.empty())
        ui.ShowMessage(keptMissionsMessage(kept));
    // Has to follow the last use of `slot`, because the listing resets the slots.
    ListBattles(ui);
    return ok;
}

} // namespace vornak
