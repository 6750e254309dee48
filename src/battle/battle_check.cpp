// SPDX-License-Identifier: MIT
#include "battle/battle_check.h"

#include "base/file_io.h"
#include "battle/battle_manager.h"
#include "battle/battle_texts.h"
#include "battle/battle_verify.h"
#include "battle/delt_picture.h"
#include "battle/lfd_file.h"

#include <QImage>
#include <cstring>

namespace vornak {

namespace {

// Examines a battle and turns each finding into a sentence. checkBattleFile reads a file,
// checkBattleBytes takes bytes at hand, and both go through checkBattleData, which parses the
// battle, compares its directory with the raw bytes and, only if the parse succeeded, goes on to
// the text groups and the picture. Findings are appended to one list in that order. A failed parse
// adds its reason last, and checkBattleFile relies on this to move that line into `failure`.
std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string describe(const LfdEntryHeader& h) { return h.Type() + " " + inQuotes(h.Name()); }

// Called after a failed parse too, so it works with as much of the header and directory as
// parseBattle filled in.
void checkContainer(std::span<const std::uint8_t> data, const BattleFile& b, std::vector<std::string>& problems)
{
    if (std::memcmp(b.RmapHeader.bytes.data(), "RMAP", 4) != 0)
        problems.push_back("The file does not begin with an RMAP resource (its type is " + inQuotes(b.RmapHeader.Type())
                           + ").");
    // The sign is tested separately because a negative multiple such as -32 also leaves no
    // remainder.
    if (b.RmapHeader.Length() < 0 || b.RmapHeader.Length() % 16 != 0)
        problems.push_back("The RMAP length " + std::to_string(b.RmapHeader.Length())
                           + " is not a whole number of 16-byte directory entries.");
    for (std::size_t k = 0; k < b.Directory.size(); ++k) {
        const LfdEntryHeader& e = b.Directory[k];
        const std::int64_t pos = resourcePosition(b, k);
        // The sum is made in 64 bits so that a large length cannot overflow it. A resource at
        // position 100 with length 50 needs 100 + 16 + 50 = 166 bytes of file. Skipping the
        // resource otherwise is what keeps the memcpy below inside `data`.
        if (e.Length() < 0 || pos < 0 || pos + 16 + std::int64_t(e.Length()) > std::int64_t(data.size())) {
            problems.push_back("Resource " + std::to_string(k) + " (" + describe(e) + ") runs past the end of the file.");
            continue;
        }
        LfdEntryHeader h;
        std::memcpy(h.bytes.data(), data.data() + pos, 16);
        if (h.Type() != e.Type() || h.Name() != e.Name() || h.Length() != e.Length())
            problems.push_back("The header of resource " + std::to_string(k) + " (" + describe(h) + ", length "
                               + std::to_string(h.Length()) + ") differs from its directory entry (" + describe(e)
                               + ", length " + std::to_string(e.Length()) + ").");
    }
}

void checkTexts(const BattleFile& b, std::vector<std::string>& problems)
{
    for (int g = 0; g < b.GroupCount(); ++g) {
        const TextGroup& group = b.TextGroups[std::size_t(g)];
        // DataSize() is what the group's strings account for and Size is what the file declares; a
        // difference means the strings do not cover the whole group.
        if (group.Size != group.DataSize())
            problems.push_back("Text group " + std::to_string(g) + " holds " + std::to_string(group.Size - group.DataSize())
                               + " bytes after its last NUL, which are lost on reading.");
    }
    // How many strings the first three groups must hold, by group number; `meaning` runs parallel
    // to it for the messages.
    const int expected[3] = {2, 4, 3};
    const char* meaning[3] = {"names", "titles", "picture, system and galaxy texts"};
    for (int g = 0; g < 3; ++g) {
        if (g >= b.GroupCount()) {
            problems.push_back("Text group " + std::to_string(g) + " (" + meaning[g] + ") is missing.");
            continue;
        }
        if (b.TextGroups[std::size_t(g)].Count() != expected[g])
            problems.push_back("Text group " + std::to_string(g) + " (" + meaning[g] + ") holds "
                               + std::to_string(b.TextGroups[std::size_t(g)].Count()) + " strings instead of "
                               + std::to_string(expected[g]) + ".");
    }
    // Asked only when group 2 has at least three strings; a shorter group has already been
    // reported by its count.
    if (b.GroupCount() > 2 && b.TextGroups[2].Count() > 2 && !isGalaxySquareText(galaxyText(b)))
        problems.push_back("The galaxy square text " + inQuotes(galaxyText(b)) + " is not four numbers.");

    // All that follows reads group 3, so without it the text check ends here.
    if (b.GroupCount() < 4) {
        problems.push_back("Text group 3 (the mission list) is missing.");
        return;
    }
    const TextGroup& list = b.TextGroups[3];
    // Emptiness is tested first because back() on an empty vector is undefined; a list with no
    // strings at all gets the same message.
    if (list.Items.empty() || !list.Items.back().empty())
        problems.push_back("The mission list does not end with an empty string.");
    const int missions = missionCount(b);
    // Groups 0 to 3 are fixed and each mission adds one description, so three missions need seven
    // groups.
    if (b.GroupCount() != 4 + missions)
        problems.push_back("The battle holds " + std::to_string(b.GroupCount()) + " text groups; with "
                           + std::to_string(missions) + " missions it should hold " + std::to_string(4 + missions) + ".");
    const auto names = missionNames(b);
    for (int i = 0; i < missions; ++i) {
        if (std::string refusal = checkMissionName(names[std::size_t(i)]); !refusal.empty())
            problems.push_back("Mission " + std::to_string(i + 1) + ": the name " + inQuotes(names[std::size_t(i)])
                               + " is not a plain file name.");
        // The description of mission i is group 4 + i. The bound is needed because the count above
        // may have been too small; that shortage is already reported, so a missing group adds no
        // second line here.
        const std::size_t g = std::size_t(4 + i);
        if (g < b.TextGroups.size() && (b.TextGroups[g].Items.empty() || !b.TextGroups[g].Items.back().empty()))
            problems.push_back("The description of mission " + std::to_string(i + 1)
                               + " does not end with an empty string.");
    }
}

void checkPicture(const BattleFile& b, std::vector<std::string>& problems)
{
    // decodePicture needs an image to draw into; only its result is used here and the image is
    // dropped.
    QImage picture = blankPicture();
    const DeltDecodeResult r = decodePicture(b, picture);
    if (!r.complete) {
        // The remaining tests judge a fully decoded picture, so an incomplete one yields this
        // single finding.
        problems.push_back("The battle picture is malformed: " + r.problem + ".");
        return;
    }
    if (!r.terminated)
        problems.push_back("The battle picture's data does not end with its 16-bit 0.");
    // Right and Bottom are inclusive, hence the + 1: columns 0 to 90 make a width of 91.
    const int width = r.header.Right - r.header.Left + 1, height = r.header.Bottom - r.header.Top + 1;
    if (r.header.Left != 0 || r.header.Top != 0 || width != kPictureWidth || height != kPictureHeight)
        problems.push_back("The battle picture covers columns " + std::to_string(r.header.Left) + " to "
                           + std::to_string(r.header.Right) + " and rows " + std::to_string(r.header.Top) + " to "
                           + std::to_string(r.header.Bottom) + "; the game shows 91 x 75 pixels from 0, 0.");
}

} // namespace

namespace {

// `readable` tells the caller whether the last line is the reason for a failed parse or an
// ordinary finding, which the list alone does not show.
std::vector<std::string> checkBattleData(std::span<const std::uint8_t> data, std::string_view baseName, bool& readable)
{
    std::vector<std::string> problems;
    readable = false;
    BattleFile b;
    const BattleReadReport report = parseBattle(data, baseName, b);
    // A TEXT header that disagrees with its directory entry is described by the container check.
    checkContainer(data, b, problems);
    if (!report.ok()) {
        std::string why = report.error;
        // This one error is split into two explanations. The directory is searched for a TEXT
        // resource named like the file, cut to kLfdNameWidth characters and compared without
        // regard to ASCII case; if there is one, the picture's DELT is named as the missing
        // resource.
        if (report.error == kErrorReadingLfd) {
            const std::string wanted = asciiLower(baseName.substr(0, kLfdNameWidth));
            bool hasText = false;
            for (const auto& e : b.Directory)
                hasText = hasText || (e.Type() == "TEXT" && asciiLower(e.Name()) == wanted);
            why = hasText ? "there is no DELT resource named " + inQuotes(pictureName(b)) + " (the picture name)"
                          : "there is no TEXT resource named " + inQuotes(wanted) + " (the file's own name)";
        }
        problems.push_back("The battle cannot be read: " + why + ".");
        return problems;
    }
    readable = true;
    checkTexts(b, problems);
    checkPicture(b, problems);
    return problems;
}

} // namespace

std::vector<std::string> checkBattleBytes(std::span<const std::uint8_t> data, std::string_view baseName)
{
    bool readable = false;
    // The flag is dropped, so for a battle that cannot be parsed the reason simply stays the last
    // line of the list.
    return checkBattleData(data, baseName, readable);
}

BattleCheck checkBattleFile(const std::filesystem::path& path)
{
    BattleCheck check;
    std::vector<std::uint8_t> bytes;
    check.failure = readWholeFile(path, bytes);
    if (!check.failure.empty())
        return check;
    bool readable = false;
    check.problems = checkBattleData(bytes, baseNameOf(path), readable);
    if (!readable) {   // the last line says why; the ones before it describe the container
        // back() is valid because checkBattleData adds a line before each return that leaves
        // `readable` false.
        check.failure = check.problems.back();
        check.problems.pop_back();
    }
    return check;
}

} // namespace vornak
