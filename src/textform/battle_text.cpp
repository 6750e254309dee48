// SPDX-License-Identifier: MIT
#include "textform/battle_text.h"

#include "base/file_io.h"
#include "battle/battle_texts.h"

#include <algorithm>
#include <cstring>

namespace vornak::textform {

namespace {

// The arrangement the battle window keeps: 2, 4 and 3 strings in groups 0 to 2, the missions and
// an empty string in group 3, and one description group per mission ending in an empty string.
bool arrangedAsBattle(const std::vector<TextGroup>& groups)
{
    // The count is tested first so that indexing groups 0 to 3 is valid in the tests that follow.
    if (groups.size() < 4 || groups[0].Count() != 2 || groups[1].Count() != 4 || groups[2].Count() != 3)
        return false;
    const auto& missions = groups[3].Items;
    // The closing empty string of group 3 is not a mission, hence the minus one: three missions
    // make four strings there and 4 + 4 - 1 = 7 groups in all.
    if (missions.empty() || !missions.back().empty() || groups.size() != 4 + missions.size() - 1)
        return false;
    // battleToJson drops the last string of each description group without looking at it, so a
    // group that does not end in an empty string would lose a real line; such a file goes out as
    // TextGroups instead.
    return std::all_of(groups.begin() + 4, groups.end(),
                       [](const TextGroup& g) { return !g.Items.empty() && g.Items.back().empty(); });
}

// Takes the strings from `from` up to but not including `to`, which lets battleToJson split the
// titles into pairs and leave a closing empty string out.
Json texts(const std::vector<std::string>& items, std::size_t from, std::size_t to)
{
    Json list = Json::array();
    for (std::size_t i = from; i < to; ++i)
        list.push_back(bytesToJsonText(items[i]));
    return list;
}

// Lays out the group count, then for each group its size and its strings, each closed by a zero
// byte. The strings "AB" and "" give the bytes 41 42 00 00. splitText reads the same layout back.
std::vector<std::uint8_t> encodeText(const std::vector<TextGroup>& groups)
{
    ByteWriter out;
    out.writeU16(std::uint16_t(groups.size()));
    for (const TextGroup& group : groups) {
        out.writeU16(std::uint16_t(group.DataSize()));
        for (const auto& s : group.Items) {
            out.write(s.data(), s.size());
            out.writeU8(0);
        }
    }
    return std::move(out.bytes());
}

// The type is the first 4 bytes and the name the next 8, without their trailing zeros, which
// readHeader fills in again. The length is left out of directory entries because battleFromJson
// computes it from the data.
Json headerJson(const LfdEntryHeader& h, bool withLength)
{
    Json j{{"Type", fieldToJsonText(h.bytes.data(), 4)}, {"Name", fieldToJsonText(h.bytes.data() + 4, 8)}};
    if (withLength)
        j["Length"] = h.Length();
    return j;
}

// `h` also supplies the defaults: a key that is absent keeps the bytes already there. The length
// may be any 32-bit number, so a header that disagrees with its data can still be carried through
// the text form.
void readHeader(FieldReader& r, LfdEntryHeader& h, bool withLength)
{
    r.textField("Type", h.bytes.data(), 4);
    r.textField("Name", h.bytes.data() + 4, 8);
    if (withLength)
        h.setLength(std::int32_t(r.integer("Length", INT32_MIN, INT32_MAX, h.Length())));
}

// Index of the first directory entry equal to `entry` (the reader takes the first that fits).
std::size_t indexOf(const BattleFile& b, const LfdEntryHeader& entry)
{
    // When no entry matches, the result is the directory's size, an index that the loop in
    // resourcesJson does not reach.
    const auto it = std::find(b.Directory.begin(), b.Directory.end(), entry);
    return std::size_t(it - b.Directory.begin());
}

// An empty type means that no text resource was read, as opposed to one that was read and left
// alone. In that case there are no original bytes to keep.
bool textUnedited(const BattleFile& b) { return !b.TextAsRead.Entry.Type().empty() && b.TextGroups == b.TextGroupsAsRead; }

bool pictureUnedited(const BattleFile& b)
{
    // The picture's extent comes from the length in the resource's own header, not from the size
    // of its data, since the data may go on past the picture. A negative length counts as 0.
    const LfdResource& read = b.PictureAsRead;
    const std::size_t length = std::size_t(std::max(0, read.Header.Length()));
    // Both size tests must stand before std::equal, which takes PictureData.size() bytes from the
    // read data without checking where that data ends.
    return !read.Entry.Type().empty() && read.Entry.Name() == pictureName(b) && length <= read.Data.size()
        && b.PictureData.size() == length && std::equal(b.PictureData.begin(), b.PictureData.end(), read.Data.begin());
}

// Walks the directory so that the list keeps the file's order. The text and the picture are
// written elsewhere in the JSON, so their entries carry only a "Holds" mark and what cannot be
// rebuilt from those fields. The rest are taken from OtherResources one after another, which
// relies on that list being in directory order.
Json resourcesJson(const BattleFile& b)
{
    const std::size_t text = indexOf(b, b.TextAsRead.Entry), delt = indexOf(b, b.PictureAsRead.Entry);
    Json list = Json::array();
    std::size_t other = 0;
    for (std::size_t k = 0; k < b.Directory.size(); ++k) {
        if (k == text) {
            const bool same = textUnedited(b);
            LfdResource fresh;
            // Encoded even when nothing was edited, because the comparison with the bytes as read
            // decides below whether those must be written out too.
            fresh.Data = encodeText(b.TextGroups);
            fresh.Entry = fresh.Header = makeLfdHeader("TEXT", b.TextAsRead.Entry.Name(), std::int32_t(fresh.Data.size()));
            const LfdResource& r = same ? b.TextAsRead : fresh;
            Json j = headerJson(r.Entry, false);
            j["Holds"] = "text";
            // The header before the data normally repeats the directory entry. It is written only
            // when it differs; battleFromJson copies the entry when "Header" is absent.
            if (!(r.Header == r.Entry))
                j["Header"] = headerJson(r.Header, true);
            // Unedited text can still have bytes that encodeText would not produce, for example
            // some after the last group. Keeping them lets battleFromJson restore the resource
            // exactly.
            if (same && r.Data != fresh.Data)
                j["Data"] = hexText(r.Data);
            list.push_back(std::move(j));
        } else if (k == delt) {
            const bool same = pictureUnedited(b);
            // An edited picture gets a new header under its current name. The length 0 is not
            // written, since headerJson is asked to leave the length out.
            Json j = headerJson(same ? b.PictureAsRead.Entry : makeLfdHeader("DELT", pictureName(b), 0), false);
            j["Holds"] = "picture";
            if (same) {
                const LfdResource& r = b.PictureAsRead;
                LfdEntryHeader plain = r.Entry;
                // The expected header states the picture's length alone, while the entry counts
                // the bytes after it too. With a picture of 100 bytes and 4 more behind it, the
                // entry says 104 and the header 100, and no "Header" is needed.
                plain.setLength(std::int32_t(b.PictureData.size()));
                if (!(r.Header == plain))
                    j["Header"] = headerJson(r.Header, true);
                // What follows the picture goes into "Extra", and battleFromJson appends it again
                // behind the bytes of "Picture".
                if (r.Data.size() > b.PictureData.size())
                    j["Extra"] = hexText(std::span(r.Data).subspan(b.PictureData.size()));
            }
            list.push_back(std::move(j));
        } else if (other < b.OtherResources.size()) {
            // Advancing `other` here, and only here, keeps the remaining directory entries paired
            // with their resources.
            const LfdResource& r = b.OtherResources[other++];
            Json j = headerJson(r.Entry, false);
            if (!(r.Header == r.Entry))
                j["Header"] = headerJson(r.Header, true);
            j["Data"] = hexText(r.Data);
            list.push_back(std::move(j));
        }
    }
    return list;
}

// Groups as the TEXT resource data holds them (as the reader splits them); false when the data
// does not hold them whole.
bool splitText(std::span<const std::uint8_t> data, std::vector<TextGroup>& groups)
{
    ByteReader in(data);
    std::uint16_t count = 0;
    if (!in.readU16(count))
        return false;
    for (int g = 0; g < count; ++g) {
        TextGroup group;
        // The stated size is compared with what is left before the buffer is allocated and read,
        // so a group that runs past the end makes the whole split fail.
        if (!in.readU16(group.Size) || in.remaining() < group.Size)
            return false;
        std::vector<std::uint8_t> bytes(group.Size);
        in.read(bytes.data(), bytes.size());
        std::size_t start = 0;
        // Each zero closes one string, so the bytes 41 00 00 give "A" and "". Bytes after the last
        // zero of a group form no string.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == 0) {
                group.Items.emplace_back(reinterpret_cast<const char*>(bytes.data() + start), i - start);
                start = i + 1;
            }
        groups.push_back(std::move(group));
    }
    return true;
}

// Compares the strings and the number of groups but not Size, which splitText fills in and the
// JSON readers do not set for the groups they build.
bool sameStrings(const std::vector<TextGroup>& a, const std::vector<TextGroup>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TextGroup& x, const TextGroup& y) { return x.Items == y.Items; });
}

std::string battleText(const Json& v, const std::string& path)
{
    // A zero byte ends a string in the encoded text, so one inside `t` would come back as two
    // strings and shift those after it.
    std::string t = FieldReader::textAt(v, path, kMaxTextLength);
    if (t.find('\0') != std::string::npos)
        throw TextFormError(path, "expected a text without U+0000, which a battle's text cannot hold");
    return t;
}

// An absent key returns `current` as it is, and a list that is present replaces it whole rather
// than line by line.
std::vector<std::string> readLines(FieldReader& r, const char* key, std::size_t maxCount, std::vector<std::string> current)
{
    bool given = false;
    r.array(
        key, maxCount,
        [&](const Json& v, const std::string& path, std::size_t) {
            // The old lines are dropped at the first item and not before the call, because an
            // absent key must leave them in place.
            if (!given)
                current.clear();
            given = true;
            current.push_back(battleText(v, path));
        },
        [](Json& s) { s = FieldReader::textSchema(kMaxTextLength); });
    // For an empty list the item callback does not run, so this is where a present but empty list
    // clears the old lines.
    if (!r.describingOnly() && r.has(key) && !given)
        current.clear();
    return current;
}

std::string readBattleText(FieldReader& r, const char* key, const std::string& current)
{
    // describe() and raw() together do the work of FieldReader::text, but hand over the JSON value
    // itself so that battleText can add its check for U+0000.
    r.describe(key, FieldReader::textSchema(kMaxTextLength));
    const Json* v = r.raw(key);
    return v ? battleText(*v, r.pathOf(key)) : current;
}

void readArranged(FieldReader& in, BattleFile& b)
{
    // Groups 0 to 2 are indexed without a check, so the battle must already be in the window's
    // arrangement; battleFromJson calls makeNewBattle first.
    auto& g = b.TextGroups;
    g[0].Items[0] = readBattleText(in, "Name", g[0].Items[0]);
    g[0].Items[1] = readBattleText(in, "CutsceneName", g[0].Items[1]);
    auto pair = [&](const char* key, std::size_t at) {
        // Both lines are assigned whatever the list's length: ["A"] gives "A" and an empty second
        // line, and an absent key gives back the two current ones.
        const auto lines = readLines(in, key, 2, {g[1].Items[at], g[1].Items[at + 1]});
        g[1].Items[at] = lines.size() > 0 ? lines[0] : "";
        g[1].Items[at + 1] = lines.size() > 1 ? lines[1] : "";
    };
    pair("Titles", 0);
    pair("CutsceneTitles", 2);
    g[2].Items[0] = readBattleText(in, "PictureName", g[2].Items[0]);
    if (g[2].Items[0].size() > std::size_t(kLfdNameWidth))
        in.fail("PictureName", "expected a name of at most 8 characters, got " + std::to_string(g[2].Items[0].size()));
    g[2].Items[1] = readBattleText(in, "System", g[2].Items[1]);
    g[2].Items[2] = readBattleText(in, "GalaxySquare", g[2].Items[2]);
    std::vector<std::string> names;
    std::vector<TextGroup> descriptions;
    bool given = false;
    in.objects("Missions", std::size_t(kMaxMissions), [&](FieldReader& m, std::size_t) {
        given = true;
        names.push_back(readBattleText(m, "Name", ""));
        TextGroup d;
        d.Items = readLines(m, "Description", std::size_t(kMaxDescriptionLines), {});
        // Adds the closing empty string that battleToJson left out and arrangedAsBattle looks for.
        d.Items.emplace_back();
        descriptions.push_back(std::move(d));
    });
    // Without "Missions" the groups of the new battle stay. An empty list is different: it passes
    // this test and leaves group 3 with just its closing empty string.
    if (in.describingOnly() || (!given && !in.has("Missions")))
        return;
    // Cutting back to four groups removes the old descriptions, so that the ones appended below
    // match the mission names one for one.
    g.resize(4);
    g[3].Items = names;
    g[3].Items.emplace_back();
    g.insert(g.end(), descriptions.begin(), descriptions.end());
}

void readGroups(FieldReader& in, BattleFile& b)
{
    in.array(
        "TextGroups", std::size_t(kMaxTextGroups),
        [&](const Json& v, const std::string& path, std::size_t i) {
            // The groups of the new battle are dropped once there is a first group to replace
            // them.
            if (i == 0)
                b.TextGroups.clear();
            if (!v.is_array() || v.size() > std::size_t(kMaxGroupStrings))
                throw TextFormError(path, "expected a list of at most " + std::to_string(kMaxGroupStrings)
                                              + " texts, got " + shownValue(v));
            TextGroup group;
            for (std::size_t k = 0; k < v.size(); ++k)
                group.Items.push_back(battleText(v[k], itemPath(path, k)));
            b.TextGroups.push_back(std::move(group));
        },
        [](Json& s) {
            s = Json{{"type", "array"}, {"maxItems", kMaxGroupStrings}, {"items", FieldReader::textSchema(kMaxTextLength)}};
        });
    // An empty list does not reach the callback above and is handled here. The pointer from raw()
    // can be used directly because battleFromJson calls this outside describing mode only when the
    // key is present.
    if (!in.describingOnly() && in.raw("TextGroups")->empty())
        b.TextGroups.clear();
}

// One resource ready to be laid out: Entry goes into the directory, Header directly before Data.
// headerGiven marks a header that came from the JSON and is kept even where its length differs
// from the data.
struct ResourceOut {
    LfdEntryHeader Entry;
    LfdEntryHeader Header;
    bool headerGiven = false;
    std::vector<std::uint8_t> Data;
};

std::vector<std::uint8_t> layOut(const LfdEntryHeader& rmap, const std::vector<ResourceOut>& resources,
                                 const std::vector<std::uint8_t>& rmapTail, const std::vector<std::uint8_t>& trailer)
{
    ByteWriter out;
    LfdEntryHeader head = rmap;
    // The directory's length covers 16 bytes for each entry plus the tail: three resources and a
    // tail of 5 bytes give 53. The headers and data that follow are not counted.
    head.setLength(std::int32_t(16 * resources.size() + rmapTail.size()));
    out.write(head.bytes.data(), 16);
    for (const auto& r : resources)
        out.write(r.Entry.bytes.data(), 16);
    out.write(rmapTail.data(), rmapTail.size());
    for (const auto& r : resources) {
        out.write(r.Header.bytes.data(), 16);
        out.write(r.Data.data(), r.Data.size());
    }
    out.write(trailer.data(), trailer.size());
    return std::move(out.bytes());
}

} // namespace

Json battleToJson(const BattleFile& b)
{
    Json j;
    const auto& g = b.TextGroups;
    // The arrangement picks the form: named fields, or the bare groups when the strings do not fit
    // them. battleFromJson refuses a text that mixes the two.
    if (arrangedAsBattle(g)) {
        j["Name"] = bytesToJsonText(g[0].Items[0]);
        j["CutsceneName"] = bytesToJsonText(g[0].Items[1]);
        j["Titles"] = texts(g[1].Items, 0, 2);
        j["CutsceneTitles"] = texts(g[1].Items, 2, 4);
        j["PictureName"] = bytesToJsonText(g[2].Items[0]);
        j["System"] = bytesToJsonText(g[2].Items[1]);
        j["GalaxySquare"] = bytesToJsonText(g[2].Items[2]);
        Json missions = Json::array();
        // Stops before the closing empty string of group 3. The description of mission i is group
        // 4 + i, and arrangedAsBattle has made sure that it exists and is not empty, so
        // lines.size() - 1 cannot wrap.
        for (std::size_t i = 0; i + 1 < g[3].Items.size(); ++i) {
            const auto& lines = g[4 + i].Items;
            missions.push_back(Json{{"Name", bytesToJsonText(g[3].Items[i])}, {"Description", texts(lines, 0, lines.size() - 1)}});
        }
        j["Missions"] = std::move(missions);
    } else {
        Json groups = Json::array();
        for (const auto& group : g)
            groups.push_back(texts(group.Items, 0, group.Items.size()));
        j["TextGroups"] = std::move(groups);
    }
    j["Picture"] = hexText(b.PictureData);
    // A battle that was not read from a file has no directory to describe. Its text form then
    // lacks "Resources", and battleFromJson builds the file with serializeBattle.
    if (!b.TextAsRead.Entry.Type().empty()) {
        j["Directory"] = headerJson(b.RmapHeader, false);
        if (!b.RmapTail.empty())
            j["DirectoryTail"] = hexText(b.RmapTail);
        j["Resources"] = resourcesJson(b);
        if (!b.Trailer.empty())
            j["Trailer"] = hexText(b.Trailer);
    }
    return j;
}

std::vector<std::uint8_t> battleFromJson(FieldReader& in, std::string_view baseName, BattleFile& battle)
{
    BattleFile b;
    // Fields that the JSON leaves out keep the values of a new battle. All work is done on `b`, so
    // `battle` stays untouched if anything below throws.
    makeNewBattle(b, baseName);
    // In describing mode both forms are walked, so that the schema lists the fields of each;
    // otherwise "TextGroups" decides which one is read.
    if (in.describingOnly() || !in.has("TextGroups"))
        readArranged(in, b);
    if (in.describingOnly() || in.has("TextGroups")) {
        for (const char* key : {"Name", "CutsceneName", "Titles", "CutsceneTitles", "PictureName", "System",
                                "GalaxySquare", "Missions"})
            if (in.has(key))
                in.fail(key, "expected either the battle's fields or \"TextGroups\", not both");
        readGroups(in, b);
    }
    const auto picture = in.hex("Picture", 0, std::size_t(kMaxPictureSize), b.PictureData);
    b.PictureData.assign(picture.begin(), picture.end());

    std::vector<ResourceOut> resources;
    LfdEntryHeader rmap = b.RmapHeader;
    in.object("Directory", [&](FieldReader& r) { readHeader(r, rmap, false); });
    // The tail is at most 15 bytes, one short of another 16-byte directory entry.
    const auto rmapTail = in.hex("DirectoryTail", 0, 15, {});
    bool textGiven = false, pictureGiven = false;
    const std::string lowerBase = asciiLower(baseName.substr(0, std::size_t(kLfdNameWidth)));
    // The text and the picture must have been read by now, because the resources that hold them
    // take their data from `b`.
    in.objects("Resources", std::size_t(kMaxDirectoryEntries), [&](FieldReader& r, std::size_t) {
        ResourceOut out;
        readHeader(r, out.Entry, false);
        const std::string holds = r.text("Holds", 16, "");
        r.object("Header", [&](FieldReader& h) {
            out.headerGiven = true;
            readHeader(h, out.Header, true);
        });
        const auto data = r.hex("Data", 0, 1u << 24, {});
        const auto extra = r.hex("Extra", 0, 1u << 24, {});
        // Each key of a resource has to be asked for above this return, or it would be missing
        // from the schema.
        if (r.describingOnly())
            return;
        if (holds == "text") {
            if (textGiven)
                r.fail("Holds", "expected one resource holding the text, got a second");
            textGiven = true;
            out.Data = encodeText(b.TextGroups);
            std::vector<TextGroup> kept;
            // The stored bytes are used only while they still split into the strings of the text
            // fields. Once a string has been edited, the fresh encoding stands.
            if (r.has("Data") && splitText(data, kept) && sameStrings(kept, b.TextGroups))
                out.Data = data;
            // The TEXT resource carries the name of the file it is in.
            if (asciiLower(out.Entry.Name()) != lowerBase) {
                // The names are compared without regard to case, so a name that differs from the
                // file's only in case keeps its spelling.
                out.Entry.setName(lowerBase);
                out.Header.setName(lowerBase);
            }
        } else if (holds == "picture") {
            if (pictureGiven)
                r.fail("Holds", "expected one resource holding the picture, got a second");
            pictureGiven = true;
            out.Data = b.PictureData;
            out.Data.insert(out.Data.end(), extra.begin(), extra.end());
            if (!out.headerGiven) {
                out.Header = out.Entry;
                // The header counts the picture alone; the entry's length, set below, includes the
                // extra bytes.
                out.Header.setLength(std::int32_t(b.PictureData.size()));
            }
        } else if (!holds.empty()) {
            r.fail("Holds", "expected \"text\" or \"picture\", got \"" + holds + "\"");
        } else {
            out.Data = data;
        }
        // The directory length follows from the data, while a header given in the JSON keeps its
        // own length.
        out.Entry.setLength(std::int32_t(out.Data.size()));
        // The picture's header was completed above with a shorter length, so it must not be
        // overwritten with the entry.
        if (!out.headerGiven)
            out.Header = holds == "picture" ? out.Header : out.Entry;
        resources.push_back(std::move(out));
    });
    const auto trailer = in.hex("Trailer", 0, 1u << 24, {});
    if (in.describingOnly())
        return {};

    if (std::string refusal = checkBattleLimits(b); !refusal.empty())
        throw TextFormError("", refusal);
    std::vector<std::uint8_t> bytes;
    if (in.has("Resources")) {
        if (!textGiven || !pictureGiven)
            in.fail("Resources", "expected one resource with \"Holds\": \"text\" and one with \"Holds\": \"picture\"");
        bytes = layOut(rmap, resources, rmapTail, trailer);
    } else {
        // These keys describe parts that only layOut writes, so without "Resources" they are
        // refused rather than dropped silently.
        for (const char* key : {"Directory", "DirectoryTail", "Trailer"})
            if (in.has(key))
                in.fail(key, "expected \"Resources\" beside it");
        b.RmapHeader = rmap;
        bytes = serializeBattle(b, baseName);
    }
    // Parsing the finished bytes proves that they can be read, and gives the caller a battle in
    // the same state as one loaded from a file.
    BattleFile back;
    const BattleReadReport read = parseBattle(bytes, baseName, back);
    if (!read.ok())
        throw TextFormError(in.has("Resources") ? "Resources" : "", "the battle file would not read back: " + read.error);
    battle = std::move(back);
    return bytes;
}

} // namespace vornak::textform
