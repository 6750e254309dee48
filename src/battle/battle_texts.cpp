// SPDX-License-Identifier: MIT
#include "battle/battle_texts.h"

#include "battle/delt_picture.h"
#include "base/qt_text.h"

#include <QImage>
#include <utility>

namespace vornak {

namespace {

// Reads and edits a battle purely through its numbered text groups, so the group list itself is
// the only state. Reads go through bounds-checked access and leave the battle unchanged, while
// edits first grow the list to reach the group they need. Adding, deleting and exchanging missions
// change the name list and the description groups together, because a mission's index is the only
// link between the two. Description lines pass through a pair of converters that swap control
// characters for visible symbols and back.
constexpr int kMissionGroup = 3;
constexpr int kFirstDescriptionGroup = 4;

// Takes the strings by value and moves them in, so a braced list or a temporary is not copied a
// second time.
TextGroup groupOf(std::vector<std::string> items)
{
    TextGroup g;
    g.Items = std::move(items);
    return g;
}

// Only ever grows the list, with groups holding no strings at all; groups beyond `count` stay
// untouched.
void ensureGroups(BattleFile& battle, std::size_t count)
{
    while (battle.TextGroups.size() < count)
        battle.TextGroups.push_back(TextGroup{});
}

// Makes sure description group 4 + i exists, padding with groups of one empty string.
void ensureDescriptionGroup(BattleFile& battle, int i)
{
    // The fixed groups are padded without strings, and only description groups get the closing
    // empty string. With two groups and i = 1, groups 2 and 3 are added empty, then 4 and 5 with
    // one "" each.
    ensureGroups(battle, kFirstDescriptionGroup);
    while (battle.TextGroups.size() <= std::size_t(kFirstDescriptionGroup + i))
        battle.TextGroups.push_back(groupOf({""}));
}

// The reference points into TextGroups, so it must be fetched after any call that may add groups.
std::vector<std::string>& missionGroup(BattleFile& battle)
{
    ensureGroups(battle, kMissionGroup + 1);
    return battle.TextGroups[kMissionGroup].Items;
}

} // namespace

// The reset comes first because the picture and headers are then stored into the same battle. The
// four groups are appended, so their order here gives them their numbers 0 to 3.
void makeNewBattle(BattleFile& battle, std::string_view caption)
{
    battle = BattleFile{};
    battle.RmapHeader = makeLfdHeader("RMAP", "Resource", 32);
    battle.Directory.push_back(makeLfdHeader("TEXT", asciiLower(caption), 0));
    battle.Directory.push_back(makeLfdHeader("DELT", kDefaultPictureName, 0));
    QImage blank(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    // A QImage built from a size has uninitialised pixels, so it must be filled before encoding.
    blank.fill(Qt::white);
    encodePicture(blank, battle);
    battle.TextGroups.push_back(groupOf({"", ""}));
    battle.TextGroups.push_back(groupOf({"", "", "", ""}));
    battle.TextGroups.push_back(groupOf({kDefaultPictureName, "", kDefaultGalaxyText}));
    battle.TextGroups.push_back(groupOf({""}));
}

std::string groupText(const BattleFile& battle, int group, int index)
{
    // Negative values are rejected before the casts, which would turn them into huge unsigned
    // indexes.
    if (group < 0 || index < 0 || std::size_t(group) >= battle.TextGroups.size())
        return {};
    const auto& items = battle.TextGroups[std::size_t(group)].Items;
    return std::size_t(index) < items.size() ? items[std::size_t(index)] : std::string();
}

// A negative group or index is ignored. Storing index 2 in a group of one string resizes it to
// three, with index 1 left empty; strings after the index are kept.
void setGroupText(BattleFile& battle, int group, int index, std::string_view text)
{
    if (group < 0 || index < 0)
        return;
    ensureGroups(battle, std::size_t(group) + 1);
    auto& items = battle.TextGroups[std::size_t(group)].Items;
    if (items.size() <= std::size_t(index))
        items.resize(std::size_t(index) + 1);
    items[std::size_t(index)] = std::string(text);
}

BattleTexts getBattleTexts(const BattleFile& battle)
{
    BattleTexts t;
    t.Name = groupText(battle, 0, 0);
    t.CutName = groupText(battle, 0, 1);
    t.Title1 = groupText(battle, 1, 0);
    t.Title2 = groupText(battle, 1, 1);
    t.Cut1 = groupText(battle, 1, 2);
    t.Cut2 = groupText(battle, 1, 3);
    t.System = groupText(battle, 2, 1);
    return t;
}

void setBattleTexts(BattleFile& battle, const BattleTexts& t)
{
    // The comparison uses the same padded view that reads give, where a missing string equals "".
    // A group 1 holding just "A" is left alone when Title1 is "A" and the rest are empty, but
    // changing Title2 fills it out to four strings.
    const BattleTexts now = getBattleTexts(battle);
    if (t.Name != now.Name || t.CutName != now.CutName) {
        setGroupText(battle, 0, 0, t.Name);
        setGroupText(battle, 0, 1, t.CutName);
    }
    if (t.Title1 != now.Title1 || t.Title2 != now.Title2 || t.Cut1 != now.Cut1 || t.Cut2 != now.Cut2) {
        setGroupText(battle, 1, 0, t.Title1);
        setGroupText(battle, 1, 1, t.Title2);
        setGroupText(battle, 1, 2, t.Cut1);
        setGroupText(battle, 1, 3, t.Cut2);
    }
    if (t.System != now.System)
        setGroupText(battle, 2, 1, t.System);
}

std::string galaxyText(const BattleFile& battle) { return groupText(battle, 2, 2); }
void setGalaxyText(BattleFile& battle, std::string_view text) { setGroupText(battle, 2, 2, text); }

// The last string is the end mark whatever it holds, so {"b1m1", "b1m2", ""} counts 2. A missing
// group or one without strings gives 0 rather than -1.
int missionCount(const BattleFile& battle)
{
    if (battle.TextGroups.size() <= std::size_t(kMissionGroup))
        return 0;
    const int n = battle.TextGroups[kMissionGroup].Count();
    return n > 0 ? n - 1 : 0;
}

std::vector<std::string> missionNames(const BattleFile& battle)
{
    const int n = missionCount(battle);
    if (n == 0)
        return {};
    const auto& items = battle.TextGroups[kMissionGroup].Items;
    return {items.begin(), items.begin() + n};
}

bool isMissionIndex(const BattleFile& battle, int i) { return i >= 0 && i < missionCount(battle); }

std::vector<std::string> missionDescription(const BattleFile& battle, int i)
{
    if (!isMissionIndex(battle, i))
        return {};
    const std::size_t g = std::size_t(kFirstDescriptionGroup + i);
    // A file may list a mission without having its description group. The empty check also
    // protects the `end() - 1` below.
    if (g >= battle.TextGroups.size() || battle.TextGroups[g].Items.empty())
        return {};
    const auto& items = battle.TextGroups[g].Items;
    return {items.begin(), items.end() - 1};
}

// Replaces the whole group. Passing no lines leaves one empty string, the same state a newly added
// mission has.
void storeMissionDescription(BattleFile& battle, int i, const std::vector<std::string>& lines)
{
    if (!isMissionIndex(battle, i))
        return;
    ensureDescriptionGroup(battle, i);
    auto& items = battle.TextGroups[std::size_t(kFirstDescriptionGroup + i)].Items;
    items = lines;
    items.emplace_back();
}

namespace {

// The symbol a control character shows as: a line feed as a return arrow and a tab as a tab
// arrow (which common fonts carry), any other as its symbol U+2400 + c.
constexpr char16_t kLineFeedSymbol = 0x21B5;
constexpr char16_t kTabSymbol = 0x21E5;
constexpr char16_t kControlPictures = 0x2400;

// Expects a control character from 1 to 31; for example 0x01 gives U+2401 and 0x1F gives U+241F.
char16_t symbolOf(char16_t c)
{
    return c == u'\n' ? kLineFeedSymbol : c == u'\t' ? kTabSymbol : char16_t(kControlPictures + c);
}

} // namespace

QString shownDescriptionLine(std::string_view stored)
{
    QString shown = fromGameText(stored);
    // Each character is replaced by exactly one other, so the length and the positions within the
    // line do not change.
    for (QChar& c : shown)
        if (c.unicode() >= 1 && c.unicode() < 0x20)
            c = QChar(symbolOf(c.unicode()));
    return shown;
}

std::string storedDescriptionLine(const QString& shown)
{
    QString text = shown;
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == kLineFeedSymbol)
            c = u'\n';
        else if (u == kTabSymbol)
            c = u'\t';
        else if (u > kControlPictures && u < kControlPictures + 0x20)
            c = QChar(char16_t(u - kControlPictures));
    }
    return toGameText(text);
}

namespace {

// Both indexes are checked before anything is changed, so a refused move leaves no padding behind.
// That check also stops the last mission from trading places with the end mark.
bool exchangeMissions(BattleFile& battle, int a, int b)
{
    if (!isMissionIndex(battle, a) || !isMissionIndex(battle, b))
        return false;
    // Padding up to the larger index makes both groups exist, so a mission without a description
    // can be exchanged too.
    ensureDescriptionGroup(battle, std::max(a, b));
    std::swap(battle.TextGroups[std::size_t(kFirstDescriptionGroup + a)],
              battle.TextGroups[std::size_t(kFirstDescriptionGroup + b)]);
    auto& names = missionGroup(battle);
    std::swap(names[std::size_t(a)], names[std::size_t(b)]);
    return true;
}

} // namespace

bool moveMissionUp(BattleFile& battle, int k) { return k > 0 && exchangeMissions(battle, k - 1, k); }
bool moveMissionDown(BattleFile& battle, int k) { return k >= 0 && exchangeMissions(battle, k, k + 1); }

// The last four characters are cut whatever they are: "C:\TIE\B1M1.TIE" gives "B1M1". A name
// shorter than four characters gives an empty string.
std::string missionNameFromFile(std::string_view path)
{
    const auto sep = path.find_last_of("/\\:");
    std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    return std::string(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0));
}

std::string checkAddMission(const BattleFile& battle)
{
    // The group count is tested separately because a file can carry more groups than its missions
    // account for, and adding a mission always inserts one more.
    if (missionCount(battle) >= kMaxMissions || battle.GroupCount() >= kMaxTextGroups)
        return "A battle can hold at most " + std::to_string(kMaxMissions) + " missions.";
    return {};
}

// The old end mark becomes the name and a new one follows: {"a", ""} plus "b" gives {"a", "b", ""}
// and index 1. Nothing is changed when the limit check refuses.
int addMissionToBattle(BattleFile& battle, std::string_view name)
{
    if (!checkAddMission(battle).empty())
        return -1;
    auto& names = missionGroup(battle);
    // A group 3 without strings has no end mark to overwrite, and back() on an empty vector is
    // undefined.
    if (names.empty())
        names.emplace_back();
    names.back() = std::string(name);
    names.emplace_back();
    // Taken before the groups grow, since `names` may no longer be valid after that.
    const int index = int(names.size()) - 2;
    // Descriptions of earlier missions that the file lacked are made empty first.
    if (index > 0)
        ensureDescriptionGroup(battle, index - 1);
    else
        ensureGroups(battle, kFirstDescriptionGroup);
    // Inserting rather than appending keeps any groups already beyond the known missions, moved
    // back by one. The padding above guarantees that this position exists; for index 1 it is group
    // 5.
    battle.TextGroups.insert(battle.TextGroups.begin() + kFirstDescriptionGroup + index, groupOf({""}));
    return index;
}

bool deleteMissionFromBattle(BattleFile& battle, int k)
{
    if (!isMissionIndex(battle, k))
        return false;
    const std::size_t g = std::size_t(kFirstDescriptionGroup + k);
    // The description group may be missing, and erasing past the end is undefined. Erasing it
    // moves later ones down to match their missions' new indexes: after deleting mission 1, group
    // 6 becomes group 5 as mission 2 becomes mission 1.
    if (g < battle.TextGroups.size())
        battle.TextGroups.erase(battle.TextGroups.begin() + std::ptrdiff_t(g));
    auto& names = missionGroup(battle);
    // A valid index is never that of the last string, so the end mark survives even when the only
    // mission is deleted.
    names.erase(names.begin() + k);
    return true;
}

} // namespace vornak
