// SPDX-License-Identifier: MIT
#include "battle/battle_verify.h"
#include "base/file_io.h"

#include "battle/battle_manager.h"
#include "battle/battle_texts.h"
#include "battle/delt_picture.h"
#include "battle/galaxy_square.h"

#include <QImage>
#include <cstdlib>

namespace vornak {

namespace {

std::string n(long long v) { return std::to_string(v); }
std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Each mission yields at most one finding, a refused name or a missing file. The finding carries
// the zero-based index i while its text counts from 1, so the first mission has index 0 and reads
// "mission 1".
void checkMissions(const BattleFile& b, const std::filesystem::path& folder, std::vector<Finding>& out)
{
    const auto names = missionNames(b);
    for (int i = 0; i < int(names.size()); ++i) {
        const std::string& name = names[std::size_t(i)];
        const std::string where = "mission " + n(i + 1) + " " + inQuotes(name);
        if (!checkMissionName(name).empty()) {
            out.push_back({Severity::Error, Subject::BattleMission, i, where,
                           "The name is not a plain file name, so the game cannot load it.  Give the mission a name"
                           " without folders, \"..\" or control characters."});
            // A refused name does not reach the file search below, so it is not joined to the
            // mission folder.
            continue;
        }
        if (!findFileNoCase(folder, name + ".tie"))
            out.push_back({Severity::Error, Subject::BattleMission, i, where,
                           "There is no " + name + ".tie in the mission folder " + pathText(folder)
                               + " (in any letter case).  Copy the mission there, or correct its name."});
    }
}

void checkPicture(const BattleFile& b, std::vector<Finding>& out)
{
    QImage picture = blankPicture();
    const DeltDecodeResult r = decodePicture(b, picture);
    // An incomplete decode may have stopped before the header was stored, so the coordinates below
    // are looked at only after a complete one.
    if (!r.complete) {
        out.push_back({Severity::Error, Subject::BattlePicture, 0, "picture",
                       "The picture data is malformed (" + r.problem + ").  Load the picture again."});
        return;
    }
    const DeltHeader& h = r.header;
    // Right and Bottom name the last column and row, hence the + 1: Left 0 and Right 90 make 91
    // columns. For the same reason Right >= kPictureWidth is already outside.
    const int width = h.Right - h.Left + 1, height = h.Bottom - h.Top + 1;
    if (h.Left < 0 || h.Top < 0 || h.Right >= kPictureWidth || h.Bottom >= kPictureHeight || width <= 0 || height <= 0)
        out.push_back({Severity::Warning, Subject::BattlePicture, 0, "picture",
                       "It covers columns " + n(h.Left) + " to " + n(h.Right) + " and rows " + n(h.Top) + " to "
                           + n(h.Bottom) + "; the game shows " + n(kPictureWidth) + " x " + n(kPictureHeight)
                           + " pixels from 0, 0.  Load a picture of that size."});
}

void checkGalaxySquare(const BattleFile& b, std::vector<Finding>& out)
{
    const std::string text = galaxyText(b);
    // This test has to come before the strtol loop, which does not check that digits were found.
    if (!isGalaxySquareText(text)) {
        out.push_back({Severity::Warning, Subject::GalaxySquare, 0, "galaxy square",
                       "Its text " + inQuotes(text) + " is not four numbers, so the square falls back to "
                           + inQuotes(formatGalaxySquare(parseGalaxySquare(text)))
                           + ".  Drag the square where the battle takes place."});
        return;
    }
    // Four numbers of at most five digits each, so the reader's own limits need not apply here.
    long v[4];
    const char* p = text.c_str();
    // strtol skips leading blanks and leaves end just after the last digit, so each pass starts
    // where the one before stopped: "10 20 30 40" gives 10, 20, 30 and 40 in turn.
    for (long& value : v) {
        char* end = nullptr;
        value = std::strtol(p, &end, 10);
        p = end;
    }
    const long x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3];
    // x2 and y2 may equal the picture's size: 0 0 186 77 covers the whole picture and passes,
    // while 5 5 5 9 has x1 equal to x2 and is reported as empty.
    if (x1 < 0 || y1 < 0 || x2 > kGalaxyPictureWidth || y2 > kGalaxyPictureHeight || x1 >= x2 || y1 >= y2)
        out.push_back({Severity::Warning, Subject::GalaxySquare, 0, "galaxy square",
                       "The square " + inQuotes(text) + " is empty or reaches outside the galaxy picture ("
                           + n(kGalaxyPictureWidth) + " x " + n(kGalaxyPictureHeight)
                           + ").  Drag it onto the picture where the battle takes place."});
}

} // namespace

bool isGalaxySquareText(std::string_view text)
{
    std::size_t pos = 0;
    auto blanks = [&] {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
    };
    for (int i = 0; i < 4; ++i) {
        blanks();
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        const std::size_t digits = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        // A number needs one to five digits after its optional sign, leading zeros included, so
        // 000012 is refused.
        if (pos == digits || pos - digits > 5)
            return false;
    }
    blanks();
    return pos == text.size();
}

std::vector<Finding> verifyBattle(const BattleFile& battle, const std::filesystem::path& missionFolder)
{
    std::vector<Finding> out;
    // The checks share nothing but out, so a malformed picture does not keep the galaxy square
    // from being checked.
    checkMissions(battle, missionFolder, out);
    checkPicture(battle, out);
    checkGalaxySquare(battle, out);
    sortFindings(out);
    return out;
}

} // namespace vornak
