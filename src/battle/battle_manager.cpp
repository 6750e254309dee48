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
bool isSeparator(char c) { return c == '\\' || c == '/'; }
#else
constexpr char kSeparator = '/';
bool isSeparator(char c) { return c == '/'; }
#endif

std::string slotFileName(int n) { return "battle" + std::to_string(n) + ".lfd"; }
std::string missionFileName(const std::string& m) { return m + ".tie"; }

fs::path folderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

// Shows the warnings and the error of a read; a read abandoned for a missing resource shows its
// one message once.
void showReport(const BattleReadReport& report, TBattleManagerUi& ui)
{
    for (const auto& w : report.warnings)
        ui.ShowError(w);
    if (!report.ok())
        ui.ShowError(report.error);
}

} // namespace

std::string OverwriteQuestion(const std::string& path) { return "File " + path + " already exists.  Overwrite?"; }

std::string KeptMissionsMessage(const std::vector<std::string>& files)
{
    std::string text = "These mission files were kept, as other battles use them:";
    for (const auto& f : files)
        text += "\n" + f;
    return text;
}

std::string SeveralSlotFilesMessage(int n, const std::vector<fs::path>& files)
{
    std::string names;
    for (const auto& f : files)
        names += (names.empty() ? "" : ", ") + PathText(f.filename());
    return "Battle " + std::to_string(n) + " is held by several files (" + names
        + ") and the game may read any of them.  Keep one of them and delete the others by hand; nothing was deleted.";
}

std::string ArchiveRefusedMessage(const fs::path& archive, const std::string& why)
{
    return "The archive " + PathText(archive) + " cannot be used: " + why;
}

std::string MissingInArchiveMessage(const std::string& battleFile, const std::vector<std::string>& missions)
{
    std::string names;
    for (const auto& m : missions)
        names += (names.empty() ? "" : ", ") + m;
    return "The archive holds no mission file for " + names + " of " + battleFile + "; nothing was installed.";
}

std::string OutsideFolderMessage(const fs::path& file, const fs::path& folder)
{
    return "The file " + PathText(file) + " leads outside " + PathText(folder) + "; no file was copied.";
}

std::string WithDirectorySeparator(std::string dir)
{
    if (dir.empty() || !isSeparator(dir.back()))
        dir += kSeparator;
    return dir;
}

namespace {

// The device names Windows reserves, whatever the extension after them.
bool isReservedDeviceName(std::string_view name)
{
    std::string stem = AsciiLower(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul")
        return true;
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1'
        && stem[3] <= '9';
}

// Why `name` is not a plain file name, or "".
std::string whyNotPlain(std::string_view name)
{
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos
        || name.find_first_of("/\\:") != std::string_view::npos)
        return "names a folder";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return "holds a control character";
    if (name.find_first_of("<>\"|?*") != std::string_view::npos)
        return "holds a character Windows refuses in file names";
    if (name.back() == ' ' || name.back() == '.')
        return "ends with a space or a dot";
    if (isReservedDeviceName(name))
        return "is a device name Windows reserves";
    return {};
}

} // namespace

std::string CheckMissionName(std::string_view name)
{
    const std::string why = whyNotPlain(name);
    if (why.empty())
        return {};
    return "The mission name \"" + std::string(name) + "\" is not a plain file name (it " + why
        + "); no file was copied or deleted.";
}

std::string CheckMissionNames(const std::vector<std::string>& names)
{
    for (const auto& m : names)
        if (std::string refusal = m.empty() ? std::string() : CheckMissionName(m); !refusal.empty())
            return refusal;
    return {};
}

namespace {

bool entryExists(const fs::path& p)
{
    std::error_code ec;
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
    for (int hops = 0; hops < 40; ++hops) {
        p = p.lexically_normal();
        const fs::path name = p.filename();
        if (name.empty() || name == "." || name == "..")
            return fs::weakly_canonical(p, ec);
        const fs::path parent = fs::weakly_canonical(p.parent_path(), ec);
        if (ec)
            return std::nullopt;
        p = parent / name;
        if (!fs::is_symlink(fs::symlink_status(p, ec)))
            return p;
        const fs::path target = fs::read_symlink(p, ec);
        if (ec)
            return std::nullopt;
        p = target.is_absolute() ? target : parent / target;
    }
    return std::nullopt;
}

} // namespace

bool ResolvesInside(const fs::path& folder, const fs::path& file)
{
    const auto base = resolvedPath(folder);
    const auto place = resolvedPath(file);
    if (!base || !place)
        return false;
    const fs::path relative = place->lexically_relative(*base);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

std::vector<fs::path> FindFilesNoCase(const fs::path& folder, std::string_view name)
{
    const std::string wanted = AsciiLower(name);
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (AsciiLower(PathText(it->path().filename())) == wanted)
            found.push_back(it->path());
    std::sort(found.begin(), found.end(),
              [](const fs::path& a, const fs::path& b) { return PathText(a.filename()) < PathText(b.filename()); });
    return found;
}

std::optional<fs::path> FindFileNoCase(const fs::path& folder, std::string_view name)
{
    const fs::path exact = folder / FilePathOf(std::string(name));
    if (entryExists(exact))
        return exact;
    const auto found = FindFilesNoCase(folder, name);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::string CopyFile(const fs::path& source, const fs::path& target)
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
// FilePathOf so that no name is narrowed through a code page.
std::string toFileName(const QString& s) { return ToFileName(s); }
QString fromFileName(const std::string& s) { return FromFileName(s); }

} // namespace

TBattleManager::TBattleManager(TAppSettings& settings)
    : settings_(&settings), resourceDir_(toFileName(settings.ResourceDir)), missionDir_(toFileName(settings.MissionDir))
{
}

TBattleManager::TBattleManager(std::string resourceDir, std::string missionDir)
    : resourceDir_(std::move(resourceDir)), missionDir_(std::move(missionDir))
{
}

fs::path TBattleManager::SlotFile(int n) const
{
    if (auto found = FindFileNoCase(FilePathOf(resourceDir_), slotFileName(n)))
        return *found;
    return FilePathOf(resourceDir_ + slotFileName(n));
}

void TBattleManager::Release()
{
    slots_ = {};
    lines_.clear();
}

void TBattleManager::ListBattles(TBattleManagerUi& ui)
{
    Release();
    ++listings_;
    if (settings_) {
        resourceDir_ = toFileName(settings_->ResourceDir);
        missionDir_ = toFileName(settings_->MissionDir);
    }
    resourceDir_ = WithDirectorySeparator(resourceDir_);
    missionDir_ = WithDirectorySeparator(missionDir_);
    if (settings_) {
        settings_->ResourceDir = fromFileName(resourceDir_);
        settings_->MissionDir = fromFileName(missionDir_);
    }
    for (int n = 1; n <= kBattleSlots; ++n) {
        TBattleSlot& slot = slots_[std::size_t(n - 1)];
        const std::string prefix = "Battle " + std::to_string(n) + " - ";
        const auto file = FindFileNoCase(FilePathOf(resourceDir_), slotFileName(n));
        if (!file) {
            lines_.push_back(prefix + "Empty");
            continue;
        }
        slot.File = *file;
        slot.Spellings = FindFilesNoCase(FilePathOf(resourceDir_), slotFileName(n));
        const BattleReadReport report = ResolvesInside(FilePathOf(resourceDir_), *file)
            ? ReadBattleFile(*file, slot.Battle)
            : Result::failure(OutsideFolderMessage(*file, FilePathOf(resourceDir_)));
        if (!report.ok()) {
            slot.state = TBattleSlot::State::Unreadable;
            slot.Reason = report.error;
            slot.Battle = TBattle{};
            lines_.push_back(prefix + "unreadable");
            continue;
        }
        for (const auto& w : report.warnings)
            ui.ShowError(w);
        slot.state = TBattleSlot::State::Loaded;
        lines_.push_back(prefix + GroupText(slot.Battle, 1, 0));
    }
}

namespace {

// The names of `names` that name a file (not empty), each once, compared without regard to
// case as the game's file system does; in list order.
std::vector<std::string> missionFiles(const std::vector<std::string>& names)
{
    std::vector<std::string> files, seen;
    for (const auto& m : names) {
        if (m.empty())
            continue;
        const std::string key = AsciiLower(m);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        files.push_back(missionFileName(m));
    }
    return files;
}

} // namespace

struct TBattleManager::MissionCopy {
    fs::path target;                       // where it goes
    std::optional<fs::path> existing;      // the file of that name already there, when one is
    std::vector<std::uint8_t> bytes;       // what it receives
};

struct TBattleManager::WrittenFile {
    fs::path path;
    std::optional<std::vector<std::uint8_t>> before;   // what it held, when it existed
};

std::optional<TBattleManager::MissionCopy> TBattleManager::planTarget(const std::string& file, const fs::path& toDir,
                                                                       TBattleManagerUi& ui)
{
    MissionCopy copy;
    copy.existing = FindFileNoCase(toDir, file);
    copy.target = copy.existing.value_or(toDir / file);
    if (!ResolvesInside(toDir, copy.target)) {
        ui.ShowError(OutsideFolderMessage(copy.target, toDir));
        return std::nullopt;
    }
    return copy;
}

std::optional<std::vector<TBattleManager::MissionCopy>> TBattleManager::planCopies(
    const std::vector<std::string>& names, const fs::path& fromDir, const fs::path& toDir, TBattleManagerUi& ui)
{
    if (std::string refusal = CheckMissionNames(names); !refusal.empty()) {
        ui.ShowError(refusal);
        return std::nullopt;
    }
    std::vector<MissionCopy> plan;
    for (const auto& file : missionFiles(names)) {
        const fs::path source = FindFileNoCase(fromDir, file).value_or(fromDir / file);
        if (!ResolvesInside(fromDir, source)) {
            ui.ShowError(OutsideFolderMessage(source, fromDir));
            return std::nullopt;
        }
        auto copy = planTarget(file, toDir, ui);
        if (!copy)
            return std::nullopt;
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

bool TBattleManager::copyMissions(const std::vector<MissionCopy>& plan, TBattleManagerUi& ui,
                                  std::vector<WrittenFile>& written)
{
    for (const MissionCopy& copy : plan) {
        WrittenFile record{copy.target, std::nullopt};
        if (copy.existing) {
            if (!ui.AskQuestion(OverwriteQuestion(PathText(*copy.existing))))
                continue;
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
        written.push_back(std::move(record));
    }
    return true;
}

bool TBattleManager::importBattle(int line, TBattleManagerUi& ui)
{
    if (line < 0 || line >= kBattleSlots)
        return true;
    const int n = line + 1;
    TBattleSlot& slot = slots_[std::size_t(line)];
    if (slot.state != TBattleSlot::State::Empty) {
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
    TBattle battle;
    const BattleReadReport report = ReadBattleFile(*chosen, battle);
    showReport(report, ui);
    if (!report.ok())
        return false;
    const auto plan = planCopies(MissionNames(battle), folderOf(*chosen), FilePathOf(missionDir_), ui);
    return plan && install(n, battle, *plan, ui);
}

bool TBattleManager::install(int n, TBattle& battle, const std::vector<MissionCopy>& plan, TBattleManagerUi& ui)
{
    // Missions first, the slot file last: the game never sees the battle without its missions.
    std::vector<WrittenFile> written;
    bool ok = copyMissions(plan, ui, written);
    if (ok) {
        const fs::path slotFile(resourceDir_ + slotFileName(n));
        if (const Result r = WriteBattleFile(slotFile, battle); !r.ok()) {
            ui.ShowFileError(slotFile, r.error);
            ok = false;
        }
    }
    if (!ok) {
        for (auto it = written.rbegin(); it != written.rend(); ++it) {
            std::error_code ec;
            if (!it->before)
                fs::remove(it->path, ec);
            else if (std::string error = writeFileSafely(it->path, *it->before); !error.empty())
                ui.ShowFileError(it->path, error);
        }
    }
    ListBattles(ui);
    return ok;
}

bool TBattleManager::importArchive(int line, TBattleManagerUi& ui)
{
    if (line < 0 || line >= kBattleSlots)
        return true;
    if (slots_[std::size_t(line)].state != TBattleSlot::State::Empty) {
        ui.ShowError(kImportOverExisting);
        return false;
    }
    const auto chosen = ui.ChooseArchiveFile();
    if (!chosen)
        return true;
    TArchiveContents contents = InspectArchive(*chosen);
    if (!contents.Read.ok()) {
        ui.ShowError(ArchiveRefusedMessage(*chosen, contents.Read.error));
        return false;
    }
    if (contents.Battles.empty()) {
        ui.ShowError(kNoBattleInArchive);
        return false;
    }
    int pick = 0;
    if (contents.Battles.size() > 1) {
        std::vector<TBattleChoice> choices;
        for (const auto& b : contents.Battles)
            choices.push_back({contents.FileAt(b.File).path, b.Title()});
        const auto chosenBattle = ui.ChooseBattle(choices);
        if (!chosenBattle || *chosenBattle < 0 || *chosenBattle >= int(choices.size()))
            return true;
        pick = *chosenBattle;
    }
    TArchiveBattle& picked = contents.Battles[std::size_t(pick)];
    const std::string battleFile = contents.FileAt(picked.File).path;
    std::vector<std::string> names;
    for (const auto& m : picked.Missions)
        names.push_back(m.Name);
    if (std::string refusal = CheckMissionNames(names); !refusal.empty()) {
        ui.ShowError(refusal);
        return false;
    }
    if (const auto missing = picked.MissingMissions(); !missing.empty()) {
        ui.ShowError(MissingInArchiveMessage(battleFile, missing));
        return false;
    }
    std::vector<MissionCopy> plan;
    for (const auto& file : missionFiles(names)) {
        const auto m = std::find_if(picked.Missions.begin(), picked.Missions.end(), [&](const TArchiveMission& x) {
            return AsciiLower(missionFileName(x.Name)) == AsciiLower(file);
        });
        auto copy = planTarget(file, FilePathOf(missionDir_), ui);
        if (!copy)
            return false;
        copy->bytes = contents.FileAt(m->File).bytes;
        plan.push_back(std::move(*copy));
    }
    return install(line + 1, picked.Battle, plan, ui);
}

bool TBattleManager::exportBattle(int line, TBattleManagerUi& ui)
{
    if (line < 0 || line >= kBattleSlots)
        return true;
    TBattleSlot& slot = slots_[std::size_t(line)];
    if (slot.state == TBattleSlot::State::Empty) {
        ui.ShowError(kNoBattleInSlot);
        return false;
    }
    if (slot.state == TBattleSlot::State::Unreadable) {
        ui.ShowError(kUnreadableBattle);
        return false;
    }
    const std::vector<std::string> names = MissionNames(slot.Battle);
    if (std::string refusal = CheckMissionNames(names); !refusal.empty()) {
        ui.ShowError(refusal);
        return false;
    }
    const auto chosen = ui.ChooseExportFile();
    if (!chosen)
        return true;
    const auto plan = planCopies(names, FilePathOf(missionDir_), folderOf(*chosen), ui);
    if (!plan)
        return false;
    if (const Result r = WriteBattleFile(*chosen, slot.Battle); !r.ok()) {
        ui.ShowError(r.error);
        return false;
    }
    std::error_code ec;
    if (!fs::exists(*chosen, ec)) {
        ui.ShowError(kFileCreationError);
        return false;
    }
    std::vector<WrittenFile> written;
    return copyMissions(*plan, ui, written);
}

bool TBattleManager::deleteBattle(int line, TBattleManagerUi& ui)
{
    if (line < 0 || line >= kBattleSlots)
        return true;
    const int n = line + 1;
    TBattleSlot& slot = slots_[std::size_t(line)];
    if (slot.state == TBattleSlot::State::Empty) {
        ui.ShowError(kNoBattleToDelete);
        return false;
    }
    if (slot.Spellings.size() > 1) {
        ui.ShowError(SeveralSlotFilesMessage(n, slot.Spellings));
        return false;
    }
    // An unreadable battle's missions are unknown; only its battle file goes.
    const std::vector<std::string> names =
        slot.state == TBattleSlot::State::Loaded ? MissionNames(slot.Battle) : std::vector<std::string>{};
    if (std::string refusal = CheckMissionNames(names); !refusal.empty()) {
        ui.ShowError(refusal);
        return false;
    }
    if (!ui.AskConfirmation(kDeleteQuestion))
        return true;

    bool ok = true;
    auto remove = [&](const fs::path& file) {
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(file, ec)) || !fs::remove(file, ec) || ec) {
            ui.ShowError(kErrorDeletingFile);
            ok = false;
        }
    };
    // The first other slot whose battle names mission file `file`, or 0.
    auto usedBy = [&](const std::string& file) {
        for (int k = 1; k <= kBattleSlots; ++k) {
            const TBattleSlot& other = slots_[std::size_t(k - 1)];
            if (k == n || other.state != TBattleSlot::State::Loaded)
                continue;
            for (const auto& f : missionFiles(MissionNames(other.Battle)))
                if (AsciiLower(f) == AsciiLower(file))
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
    for (const auto& file : missionFiles(names)) {
        if (const int k = usedBy(file)) {
            const auto found = FindFileNoCase(FilePathOf(missionDir_), file);
            kept.push_back((found ? PathText(found->filename()) : file) + " (Battle " + std::to_string(k) + ")");
            continue;
        }
        // Every spelling of the name, as the game would find any of them.
        const auto found = FindFilesNoCase(FilePathOf(missionDir_), file);
        if (found.empty()) {
            ui.ShowError(kErrorDeletingFile);
            ok = false;
        }
        for (const auto& f : found)
            remove(f);
    }
    remove(slot.File);
    if (!kept.empty())
        ui.ShowMessage(KeptMissionsMessage(kept));
    ListBattles(ui);
    return ok;
}

} // namespace vornak
