#include "battle/battle_manager.h"

#include "base/file_io.h"
#include "base/settings.h"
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

std::string WithDirectorySeparator(std::string dir)
{
    if (dir.empty() || !isSeparator(dir.back()))
        dir += kSeparator;
    return dir;
}

std::string CheckMissionName(std::string_view name)
{
    bool plain = !name.empty() && name != "." && name.find("..") == std::string_view::npos
        && name.find_first_of("/\\:") == std::string_view::npos;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            plain = false;
    if (plain)
        return {};
    return "The mission name \"" + std::string(name)
        + "\" is not a plain file name; no file was copied or deleted.";
}

std::string CheckMissionNames(const std::vector<std::string>& names)
{
    for (const auto& m : names)
        if (std::string refusal = CheckMissionName(m); !refusal.empty())
            return refusal;
    return {};
}

std::optional<fs::path> FindFileNoCase(const fs::path& folder, std::string_view name)
{
    std::error_code ec;
    const fs::path exact = folder / fs::path(std::string(name));
    if (fs::exists(exact, ec))
        return exact;
    const std::string wanted = AsciiLower(name);
    std::optional<fs::path> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (AsciiLower(candidate) != wanted)
            continue;
        if (!best || candidate < best->filename().string())
            best = it->path();
    }
    return best;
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

// Directory texts in the file system's own 8-bit form, as std::filesystem takes narrow names.
std::string toFileName(const QString& s) { return QFile::encodeName(s).toStdString(); }
QString fromFileName(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }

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
    if (auto found = FindFileNoCase(fs::path(resourceDir_), slotFileName(n)))
        return *found;
    return fs::path(resourceDir_ + slotFileName(n));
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
        const auto file = FindFileNoCase(fs::path(resourceDir_), slotFileName(n));
        if (!file) {
            lines_.push_back(prefix + "Empty");
            continue;
        }
        slot.File = *file;
        const BattleReadReport report = ReadBattleFile(*file, slot.Battle);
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

bool TBattleManager::copyMissions(const std::vector<std::string>& names, const fs::path& fromDir,
                                  const fs::path& toDir, TBattleManagerUi& ui)
{
    for (const auto& m : names) {
        const std::string file = missionFileName(m);
        const fs::path source = FindFileNoCase(fromDir, file).value_or(fromDir / file);
        const auto existing = FindFileNoCase(toDir, file);
        if (existing) {
            if (sameFile(source, *existing))
                continue;
            if (!ui.AskQuestion(OverwriteQuestion(existing->string())))
                continue;
        }
        if (std::string error = CopyFile(source, existing.value_or(toDir / file)); !error.empty()) {
            ui.ShowError(error);
            return false;
        }
    }
    return true;
}

bool TBattleManager::ImportBtnClick(int line, TBattleManagerUi& ui)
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
    const std::vector<std::string> names = MissionNames(battle);
    if (std::string refusal = CheckMissionNames(names); !refusal.empty()) {
        ui.ShowError(refusal);
        return false;
    }

    bool ok = true;
    if (std::string error = WriteBattleFile(fs::path(resourceDir_ + slotFileName(n)), battle); !error.empty()) {
        ui.ShowError(error);
        ok = false;
    } else {
        ok = copyMissions(names, folderOf(*chosen), fs::path(missionDir_), ui);
    }
    // The slot file may have been written even when a mission failed to copy: list it as it is.
    ListBattles(ui);
    return ok;
}

bool TBattleManager::ExportBtnClick(int line, TBattleManagerUi& ui)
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
    if (std::string error = WriteBattleFile(*chosen, slot.Battle); !error.empty()) {
        ui.ShowError(error);
        return false;
    }
    std::error_code ec;
    if (!fs::exists(*chosen, ec)) {
        ui.ShowError(kFileCreationError);
        return false;
    }
    return copyMissions(names, fs::path(missionDir_), folderOf(*chosen), ui);
}

bool TBattleManager::DelBtnClick(int line, TBattleManagerUi& ui)
{
    if (line < 0 || line >= kBattleSlots)
        return true;
    TBattleSlot& slot = slots_[std::size_t(line)];
    if (slot.state == TBattleSlot::State::Empty) {
        ui.ShowError(kNoBattleToDelete);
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
    auto remove = [&](const std::optional<fs::path>& file) {
        std::error_code ec;
        if (!file || fs::is_directory(*file, ec) || !fs::remove(*file, ec) || ec) {
            ui.ShowError(kErrorDeletingFile);
            ok = false;
        }
    };
    for (const auto& m : names)
        remove(FindFileNoCase(fs::path(missionDir_), missionFileName(m)));
    remove(slot.File);
    ListBattles(ui);
    return ok;
}

} // namespace vornak
