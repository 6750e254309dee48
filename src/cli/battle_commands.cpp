// SPDX-License-Identifier: MIT
// vornak-cli commands for battle files (.lfd), their pictures, and the game's battle slots.
#include "base/file_io.h"
#include "battle/archive_contents.h"
#include "battle/battle_check.h"
#include "battle/battle_document.h"
#include "battle/battle_manager.h"
#include "battle/battle_texts.h"
#include "battle/delt_picture.h"
#include "battle/lfd_file.h"
#include "base/picture_file.h"
#include "cli/cli.h"
#include "cli/command_line.h"
#include "cli/text_form_io.h"

#include <QImage>
#include <iostream>

namespace vornak::cli {
namespace {

namespace fs = std::filesystem;

// Reads a battle, printing its warnings; false (after printing the error) when the read failed.
bool readBattle(const std::string& file, BattleFile& battle)
{
    const BattleReadReport report = readBattleFile(file, battle);
    for (const auto& w : report.warnings)
        warn(file, w);
    // The warnings are already out by now, so a battle that fails to read still shows them ahead
    // of its error. Callers return kFailed at once and print nothing more, since the error has
    // been reported here.
    if (!report.ok()) {
        fail(file, report.error);
        return false;
    }
    return true;
}

int createBattle(const std::string& out)
{
    BattleFile battle;
    // The new battle is given only the last part of the path: for out/battle1.lfd it receives
    // "battle1.lfd", while the file itself is written to the full path.
    makeNewBattle(battle, fs::path(out).filename().string());
    if (const Result r = writeBattleFile(out, battle); !r.ok())
        return fail(out, r.error);
    return kOk;
}

// The whole battle goes through memory: it is read into a BattleFile and written from it again. A
// failed read returns before the write, so out is not touched by an unreadable input.
int resaveBattle(const std::string& in, const std::string& out)
{
    BattleFile battle;
    if (!readBattle(in, battle))
        return kFailed;
    if (const Result r = writeBattleFile(out, battle); !r.ok())
        return fail(out, r.error);
    return kOk;
}

int checkBattle(const std::string& in, std::ostream& out)
{
    const BattleCheck check = checkBattleFile(in);
    for (const auto& p : check.problems)
        out << printable(p) << '\n';
    // The problems are listed first, so those found before a failure are still shown. A failure
    // then outranks them in the exit code: kFound is returned only when the check ran through and
    // reported at least one problem.
    if (!check.failure.empty())
        return fail(in, check.failure);
    return check.problems.empty() ? kOk : kFound;
}

// The registration happens while this constant is initialized at program start; its value is read
// nowhere, hence maybe_unused. The five functions together are what the generic file commands call
// for a battle.
[[maybe_unused]] const bool battleKind = registerKind(FileKind{&kBattleKind, createBattle, resaveBattle, dumpJson, checkBattle});

// Both pairs must stay above the registrations that list them. Globals of one source file are
// initialized from top to bottom, and the registerCommand calls below already read these strings
// during that start-up.
const std::pair<int, std::string> kSuccess{kOk, "success"};
const std::pair<int, std::string> kFailure{kFailed, "a failure; the message went to standard error"};

// picture export BATTLE.lfd OUT: the battle's picture, in the format of OUT's extension.
int pictureExport(const Given& given, std::ostream&)
{
    const std::string& battleFile = given.argument(0);
    const std::string& out = given.argument(1);
    // Both names are checked before the battle is read, so a bad OUT is refused without any
    // decoding. When the battle's name is refused, OUT is not looked at.
    if (!needsKind(battleFile, kBattleKind) || !namesPicture(out))
        return kFailed;
    BattleFile battle;
    if (!readBattle(battleFile, battle))
        return kFailed;
    // decodePicture draws onto a blank picture. If it stops early, what it had drawn is kept and
    // the export goes on: malformed data gives a warning, and the command still returns kOk once
    // the file is written.
    QImage picture = blankPicture();
    const DeltDecodeResult r = decodePicture(battle, picture);
    if (!r.complete)
        warn(battleFile, "the picture is malformed (" + r.problem + "); the rest is left white");
    if (const Result written = writePictureFile(out, picture); !written.ok())
        return fail(out, written.error);
    return kOk;
}

// picture import [--nearest] BATTLE.lfd IN: as the battle window's Load, the picture in the
// battle palette's colours; --nearest answers Yes to the window's question, when the picture
// would ask it.
int pictureImport(const Given& given, std::ostream&)
{
    const std::string& battleFile = given.argument(0);
    const std::string& bitmap = given.argument(1);
    const bool nearest = given.isSet("nearest");
    if (!needsKind(battleFile, kBattleKind))
        return kFailed;
    BattleFile battle;
    if (!readBattle(battleFile, battle))
        return kFailed;
    QImage picture = blankPicture();
    // Until the final write, only the battle in memory changes. An unreadable picture returns here
    // and leaves the battle file as it was.
    if (const Result r = loadPictureFile(fs::path(bitmap), picture); !r.ok())
        return fail(bitmap, r.error);
    // The switch counts only when the picture would raise the question. With outside colours and
    // no --nearest, the user is warned and false is passed on; with --nearest, true is passed
    // without a warning; with palette colours only, false is passed whether or not the switch was
    // given.
    const bool asks = asksForNearestColors(picture);
    if (asks && !nearest)
        warn(bitmap, "the picture uses colours outside the battle palette, stored as white; "
                     "--nearest maps them to the nearest battle colours");
    storeLoadedPicture(picture, asks && nearest, battle);
    // The result goes back over the file it was read from, so this command has no separate output
    // argument and does not ask before replacing.
    if (const Result r = writeBattleFile(battleFile, battle); !r.ok())
        return fail(battleFile, r.error);
    return kOk;
}

// The named fields must follow the order in which the definition declares them, as C++ requires of
// designated initializers. Fields that are left out, such as the options here, keep their
// defaults.
[[maybe_unused]] const bool pictureExportCommand = registerCommand({
    {.words = "picture export",
     .summary = "Writes a battle's picture to a picture file",
     .arguments = {{"BATTLE.lfd", "the battle"},
                   {"OUT", "the picture to write: .bmp (256 colours with the battle palette), .png or .jpg"}},
     .exits = {kSuccess, kFailure},
     .example = "vornak-cli picture export battle1.lfd battle1.bmp"},
    pictureExport});

[[maybe_unused]] const bool pictureImportCommand = registerCommand({
    {.words = "picture import",
     .summary = "Stores a picture file as a battle's picture",
     .arguments = {{"BATTLE.lfd", "the battle, saved again with the new picture"},
                   {"IN", "the picture: a Windows bitmap or any picture Qt reads, at most 4096 x 4096"}},
     .options = {{"nearest", "", "store colours outside the battle palette as the nearest battle colours "
                                 "(without it they are stored as white)"}},
     .exits = {kSuccess, kFailure},
     .example = "vornak-cli picture import --nearest battle1.lfd painted.bmp"},
    pictureImport});

// The battle manager without questions: deleting is confirmed by the command itself, existing
// files are replaced only with --overwrite, and of an archive's several battles --battle names one.
class CliManagerUi : public BattleManagerUi {
public:
    bool overwrite = false;
    // The one path that all three file choosers answer with. It stays empty for an action given
    // only a slot, and a chooser then returns no file.
    std::optional<fs::path> file;
    std::optional<std::string> battle;   // --battle NAME
    // Set by ShowError and ShowFileError, but not by ShowMessage or by a question answered No.
    // battlesCommand joins it with the manager's own result to get the exit code.
    bool failed = false;

    void ShowError(const std::string& text) override
    {
        warn("", text);
        failed = true;
    }
    void ShowFileError(const fs::path& path, const std::string& text) override
    {
        warn(pathText(path), text);
        failed = true;
    }
    void ShowMessage(const std::string& text) override { warn("", text); }
    bool AskConfirmation(const std::string&) override { return true; }
    bool AskQuestion(const std::string& text) override
    {
        // The question is echoed with its answer, so the user sees which file was kept and why.
        // Declining does not set failed: whether the action as a whole failed is left to the
        // manager's result.
        if (!overwrite)
            warn("", text + "  No (use --overwrite to replace it)");
        return overwrite;
    }
    std::optional<fs::path> ChooseImportFile() override { return file; }
    std::optional<fs::path> ChooseExportFile() override
    {
        // The error_code form keeps fs::exists from throwing. A path that cannot be examined
        // counts as not existing and is handed on, so the trouble would show up in the write
        // instead.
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
    std::optional<int> ChooseBattle(const std::vector<BattleChoice>& battles) override
    {
        std::string names;
        for (std::size_t i = 0; i < battles.size(); ++i) {
            // Both sides are lowered before comparing. Without a slash find_last_of returns npos,
            // and npos + 1 wraps to 0, so the name is then the whole path. For "Disk/BATTLE1.LFD"
            // the path is "disk/battle1.lfd" and the name "battle1.lfd"; a wanted "Battle1"
            // matches once ".lfd" is added.
            const std::string path = asciiLower(battles[i].File);
            const std::string name = path.substr(path.find_last_of('/') + 1);
            const std::string wanted = asciiLower(battle.value_or(std::string()));
            // The test of battle comes first because without --battle the wanted name is empty and
            // must match nothing. The first match in list order wins, and its index in battles is
            // the answer.
            if (battle && (wanted == path || wanted == name || wanted + ".lfd" == name))
                return int(i);
            names += (names.empty() ? "" : ", ") + battles[i].File;
        }
        // Reached only when no entry matched, so names now holds every battle of the archive for
        // the user to pick from. ShowError also sets failed, which makes the command exit with
        // kFailed.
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
    const ArchiveContents c = inspectBattleArchive(file);
    if (!c.Read.ok())
        return fail(file, c.Read.error);
    // Becomes true for a missing or refused mission and decides the exit code. An archive without
    // battles, or with refused entries, has that printed but does not set it.
    bool found = false;
    if (c.Battles.empty())
        out << "no battle file\n";
    for (const auto& b : c.Battles) {
        out << "battle " << printable(c.FileAt(b.File).path) << " - " << printable(b.Title()) << '\n';
        for (const auto& m : b.Missions) {
            out << "  mission " << printable(m.Name) << ": ";
            // The name is checked before the file, so a refused name is reported as refused even
            // if the archive holds its file. A negative File means no file was found; otherwise it
            // is an index for FileAt.
            if (std::string refusal = checkMissionName(m.Name); !refusal.empty())
                out << "refused, " << printable(refusal) << '\n';
            else if (m.File < 0)
                out << "missing\n";
            else
                out << printable(c.FileAt(m.File).path) << '\n';
            found = found || m.File < 0 || !checkMissionName(m.Name).empty();
        }
    }
    for (int i : c.Missions)
        out << "mission file " << printable(c.FileAt(i).path) << '\n';
    for (int i : c.Pilots)
        out << "pilot file " << printable(c.FileAt(i).path) << '\n';
    for (const auto& r : c.Read.refused)
        out << "refused " << printable(r.path) << ": " << r.reason << '\n';
    return found ? kFound : kOk;
}

// The battles subcommands: list, import, export, delete, each on the game's folders.
int battlesCommand(const std::string& action, const Given& given, std::ostream& out)
{
    CliManagerUi ui;
    ui.overwrite = given.isSet("overwrite");
    if (given.isSet("battle"))
        ui.battle = given.value("battle");
    BattleManager manager(given.value("resource"), given.value("mission"));
    // Runs for every action, not just list, before the slot is used. The list action then only
    // prints the lines the manager holds.
    manager.ListBattles(ui);
    if (action == "list") {
        for (const auto& line : manager.Lines())
            out << printable(line) << '\n';
        return kOk;
    }
    int slot = 0;
    // Users count slots from 1 and the manager from 0, so slot 3 is passed below as 2. The range
    // check here keeps that index from 0 to kBattleSlots - 1.
    if (!parseNumber(given.argument(0), slot, 1, kBattleSlots))
        return fail("", "the slot must be a number from 1 to " + std::to_string(kBattleSlots));
    // Cleared because ListBattles uses the same ui: an error shown while listing must not make the
    // action on this slot count as failed.
    ui.failed = false;
    if (given.arguments().size() > 1)
        ui.file = fs::path(given.argument(1));
    // The last branch below deletes for whatever action is left over. A newly registered action
    // therefore needs its own branch ahead of it, or it would delete the slot's battle.
    bool ok = true;
    // A battle file is imported as the Battle Manager's Import does; anything else is an archive.
    if (action == "import" && asciiLower(fs::path(given.argument(1)).extension().string()) == ".lfd")
        ok = manager.importBattle(slot - 1, ui);
    else if (action == "import")
        ok = manager.importArchive(slot - 1, ui);
    else if (action == "export")
        ok = manager.exportBattle(slot - 1, ui);
    else
        ok = manager.deleteBattle(slot - 1, ui);
    // Both signs are needed: an error shown through ui makes the command fail even if the
    // manager's call returned true.
    return ok && !ui.failed ? kOk : kFailed;
}

const OptionDefinition kResource{"resource", "DIR", "the game's resource folder, which holds battle1.lfd to battle20.lfd", true};
const OptionDefinition kMission{"mission", "DIR", "the game's mission folder", true};
const OptionDefinition kOverwrite{"overwrite", "", "replace files that exist (without it they are kept, and said so)"};
const ArgumentDefinition kSlot{"SLOT", "the battle slot, 1 to 20"};

// Registers "battles ACTION".
bool registerBattles(const std::string& action, CommandDefinition definition)
{
    definition.words = "battles " + action;
    // The folders go in front, so they come before the action's own options: import ends up with
    // resource, mission, battle, overwrite.
    definition.options.insert(definition.options.begin(), {kResource, kMission});
    definition.subject = "resource";
    // The lambda holds its own copy of action because it runs after registerBattles has returned,
    // when the parameter it was copied from may be gone.
    return registerCommand({std::move(definition), [action](const Given& given, std::ostream& out) {
                                return battlesCommand(action, given, out);
                            }});
}

[[maybe_unused]] const bool battlesList = registerBattles(
    "list", {.summary = "Lists the game's twenty battle slots",
             .exits = {kSuccess, kFailure},
             .example = "vornak-cli battles list --resource tie/resource --mission tie/mission"});

[[maybe_unused]] const bool battlesImport = registerBattles(
    "import",
    {.summary = "Installs a battle file or archive into a slot",
     .arguments = {kSlot, {"FILE", "a battle file (.lfd) beside its missions, or an archive (.zip, .tar, ...)"}},
     .options = {{"battle", "NAME", "the archive's battle to install, when it holds several: its path in the "
                                     "archive or its file name, with or without .lfd, in any letter case"},
                 kOverwrite},
     .exits = {kSuccess, kFailure},
     .example = "vornak-cli battles import 3 mybattle.zip --resource tie/resource --mission tie/mission"});

[[maybe_unused]] const bool battlesExport = registerBattles(
    "export", {.summary = "Copies a slot's battle and its missions out of the game",
               .arguments = {kSlot, {"OUT", "the battle file to write; its missions go beside it"}},
               .options = {kOverwrite},
               .exits = {kSuccess, kFailure},
               .example = "vornak-cli battles export 3 out/battle.lfd --resource tie/resource --mission tie/mission"});

// Takes no file and offers no --overwrite. AskConfirmation answers yes, so running the command
// deletes without a further question.
[[maybe_unused]] const bool battlesDelete = registerBattles(
    "delete", {.summary = "Deletes a slot's battle and the missions only it lists",
               .arguments = {kSlot},
               .exits = {kSuccess, kFailure},
               .example = "vornak-cli battles delete 3 --resource tie/resource --mission tie/mission"});

// Registered directly instead of through registerBattles, because it reads only the archive and
// needs neither game folder.
[[maybe_unused]] const bool battlesInspect = registerCommand({
    {.words = "battles inspect",
     .summary = "Lists an archive's battles, missions and pilots",
     .arguments = {{"ARCHIVE", "a downloaded archive (.zip, .tar, .7z, ...)"}},
     .exits = {{kOk, "every battle's missions are in the archive"},
               {kFound, "a battle names a mission the archive lacks or a name the install refuses"},
               kFailure},
     .example = "vornak-cli battles inspect mybattle.zip"},
    [](const Given& given, std::ostream& out) { return inspectArchive(given.argument(0), out); }});

} // namespace
} // namespace vornak::cli
