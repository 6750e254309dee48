// vornak-cli commands for battle files (.lfd), their pictures, and the game's battle slots.
#include "battle/archive_contents.h"
#include "battle/battle_check.h"
#include "battle/battle_document.h"
#include "battle/battle_manager.h"
#include "battle/battle_texts.h"
#include "battle/delt_picture.h"
#include "battle/lfd_file.h"
#include "cli/cli.h"
#include "cli/text_form_io.h"

#include <QImage>
#include <iostream>

namespace vornak::cli {
namespace {

namespace fs = std::filesystem;

// Reads a battle, printing its warnings; false (after printing the error) when the read failed.
bool readBattle(const std::string& file, TBattle& battle)
{
    const BattleReadReport report = ReadBattleFile(file, battle);
    for (const auto& w : report.warnings)
        warn(file, w);
    if (!report.ok()) {
        fail(file, report.error);
        return false;
    }
    return true;
}

int createBattle(const std::string& out)
{
    TBattle battle;
    NewBattle(battle, fs::path(out).filename().string());
    if (const Result r = WriteBattleFile(out, battle); !r.ok())
        return fail(out, r.error);
    return kOk;
}

int resaveBattle(const std::string& in, const std::string& out)
{
    TBattle battle;
    if (!readBattle(in, battle))
        return kFailed;
    if (const Result r = WriteBattleFile(out, battle); !r.ok())
        return fail(out, r.error);
    return kOk;
}

int checkBattle(const std::string& in, std::ostream& out)
{
    const TBattleCheck check = CheckBattleFile(in);
    for (const auto& p : check.problems)
        out << Printable(p) << '\n';
    if (!check.failure.empty())
        return fail(in, check.failure);
    return check.problems.empty() ? kOk : kFound;
}

[[maybe_unused]] const bool battleKind = registerKind(FileKind{&kBattleKind, createBattle, resaveBattle, dumpJson, checkBattle});

constexpr const char* kPictureUsage =
    "picture export BATTLE.lfd OUT.bmp | picture import [--nearest] BATTLE.lfd IN.bmp";

// picture export BATTLE.lfd OUT.bmp | picture import [--nearest] BATTLE.lfd IN.bmp
int pictureCommand(const Args& given, std::ostream& out)
{
    Args args = given;
    const bool nearest = args.size() == 4 && args[0] == "import" && args[1] == "--nearest";
    if (nearest)
        args.erase(args.begin() + 1);
    if (args.size() != 3 || (args[0] != "export" && args[0] != "import"))
        return fail("", std::string("usage: ") + kPictureUsage);
    const std::string& battleFile = args[1];
    const std::string& bitmap = args[2];
    TBattle battle;
    if (!readBattle(battleFile, battle))
        return kFailed;
    QImage picture = BlankPicture();
    if (args[0] == "export") {
        const DeltDecodeResult r = DecodePicture(battle, picture);
        if (!r.complete)
            warn(battleFile, "the picture is malformed (" + r.problem + "); the rest is left white");
        if (const Result r = SavePictureFile(bitmap, picture); !r.ok())
            return fail(bitmap, r.error);
        return kOk;
    }
    // As the battle window's Load: the bitmap in the battle palette's colours; --nearest answers
    // Yes to the window's question, when the picture would ask it.
    if (const Result r = LoadPictureFile(fs::path(bitmap), picture); !r.ok())
        return fail(bitmap, r.error);
    const bool asks = AsksForNearestColors(picture);
    if (asks && !nearest)
        warn(bitmap, "the picture uses colours outside the battle palette, stored as white; "
                     "--nearest maps them to the nearest battle colours");
    StoreLoadedPicture(picture, asks && nearest, battle);
    if (const Result r = WriteBattleFile(battleFile, battle); !r.ok())
        return fail(battleFile, r.error);
    return kOk;
}

[[maybe_unused]] const bool pictureTool = registerTool(ToolCommand{
    "picture", kPictureUsage, pictureCommand});

// The battle manager without questions: deleting is confirmed by the command itself, existing
// files are replaced only with --overwrite, and of an archive's several battles --battle names one.
class CliManagerUi : public TBattleManagerUi {
public:
    bool overwrite = false;
    std::optional<fs::path> file;
    std::optional<std::string> battle;   // --battle NAME
    bool failed = false;

    void ShowError(const std::string& text) override
    {
        warn("", text);
        failed = true;
    }
    void ShowMessage(const std::string& text) override { warn("", text); }
    bool AskConfirmation(const std::string&) override { return true; }
    bool AskQuestion(const std::string& text) override
    {
        if (!overwrite)
            warn("", text + "  No (use --overwrite to replace it)");
        return overwrite;
    }
    std::optional<fs::path> ChooseImportFile() override { return file; }
    std::optional<fs::path> ChooseExportFile() override
    {
        std::error_code ec;
        if (file && fs::exists(*file, ec) && !overwrite) {
            ShowError(file->string() + " already exists (use --overwrite to replace it).");
            return std::nullopt;
        }
        return file;
    }
    std::optional<fs::path> ChooseArchiveFile() override { return file; }
    // The battle --battle names: its path in the archive or its file name, with or without the
    // extension, in any letter case.
    std::optional<int> ChooseBattle(const std::vector<TBattleChoice>& battles) override
    {
        std::string names;
        for (std::size_t i = 0; i < battles.size(); ++i) {
            const std::string path = AsciiLower(battles[i].File);
            const std::string name = path.substr(path.find_last_of('/') + 1);
            const std::string wanted = AsciiLower(battle.value_or(std::string()));
            if (battle && (wanted == path || wanted == name || wanted + ".lfd" == name))
                return int(i);
            names += (names.empty() ? "" : ", ") + battles[i].File;
        }
        ShowError(std::string(battle ? "the archive holds no battle named " + *battle + ": "
                                     : "the archive holds several battles: ")
                  + names + " (choose one with --battle NAME)");
        return std::nullopt;
    }
};

// battles inspect ARCHIVE: the archive's battles with their missions, its mission and pilot files
// and the entries never read. Exit 1 when a battle names a mission the archive lacks or a name
// the install refuses.
int inspectArchive(const std::string& file, std::ostream& out)
{
    const TArchiveContents c = InspectArchive(file);
    if (!c.Read.ok())
        return fail(file, c.Read.error);
    bool found = false;
    if (c.Battles.empty())
        out << "no battle file\n";
    for (const auto& b : c.Battles) {
        out << "battle " << Printable(c.FileAt(b.File).path) << " - " << Printable(b.Title()) << '\n';
        for (const auto& m : b.Missions) {
            out << "  mission " << Printable(m.Name) << ": ";
            if (std::string refusal = CheckMissionName(m.Name); !refusal.empty())
                out << "refused, " << Printable(refusal) << '\n';
            else if (m.File < 0)
                out << "missing\n";
            else
                out << Printable(c.FileAt(m.File).path) << '\n';
            found = found || m.File < 0 || !CheckMissionName(m.Name).empty();
        }
    }
    for (int i : c.Missions)
        out << "mission file " << Printable(c.FileAt(i).path) << '\n';
    for (int i : c.Pilots)
        out << "pilot file " << Printable(c.FileAt(i).path) << '\n';
    for (const auto& r : c.Read.refused)
        out << "refused " << Printable(r.path) << ": " << r.reason << '\n';
    return found ? kFound : kOk;
}

constexpr const char* kBattlesUsage =
    "battles list|import SLOT FILE|import SLOT ARCHIVE [--battle NAME]|export SLOT OUT|delete SLOT "
    "--resource DIR --mission DIR [--overwrite] | battles inspect ARCHIVE";

int battlesCommand(const Args& args, std::ostream& out)
{
    std::vector<std::string> words;
    std::string resourceDir, missionDir;
    bool haveResource = false, haveMission = false;
    CliManagerUi ui;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--resource" && i + 1 < args.size()) {
            resourceDir = args[++i];
            haveResource = true;
        } else if (args[i] == "--mission" && i + 1 < args.size()) {
            missionDir = args[++i];
            haveMission = true;
        } else if (args[i] == "--battle" && i + 1 < args.size()) {
            ui.battle = args[++i];
        } else if (args[i] == "--overwrite") {
            ui.overwrite = true;
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.size() == 2 && words[0] == "inspect")
        return inspectArchive(words[1], out);
    if (words.empty() || !haveResource || !haveMission)
        return fail("", std::string("usage: ") + kBattlesUsage);
    const std::string& action = words[0];
    const std::size_t wanted = action == "list" ? 1 : action == "delete" ? 2 : 3;
    if ((action != "list" && action != "import" && action != "export" && action != "delete") || words.size() != wanted)
        return fail("", std::string("usage: ") + kBattlesUsage);

    TBattleManager manager(resourceDir, missionDir);
    manager.ListBattles(ui);
    if (action == "list") {
        for (const auto& line : manager.Lines())
            out << Printable(line) << '\n';
        return kOk;
    }
    int slot = 0;
    try {
        std::size_t used = 0;
        slot = std::stoi(words[1], &used);
        if (used != words[1].size())
            slot = 0;
    } catch (...) {
        slot = 0;
    }
    if (slot < 1 || slot > kBattleSlots)
        return fail("", "the slot must be a number from 1 to " + std::to_string(kBattleSlots));
    ui.failed = false;
    if (words.size() > 2)
        ui.file = fs::path(words[2]);
    bool ok = true;
    // A battle file is imported as the Battle Manager's Import does; anything else is an archive.
    if (action == "import" && AsciiLower(fs::path(words[2]).extension().string()) == ".lfd")
        ok = manager.importBattle(slot - 1, ui);
    else if (action == "import")
        ok = manager.importArchive(slot - 1, ui);
    else if (action == "export")
        ok = manager.exportBattle(slot - 1, ui);
    else
        ok = manager.deleteBattle(slot - 1, ui);
    return ok && !ui.failed ? kOk : kFailed;
}

[[maybe_unused]] const bool battlesTool = registerTool(ToolCommand{"battles", kBattlesUsage, battlesCommand});

} // namespace
} // namespace vornak::cli
