// SPDX-License-Identifier: MIT
#include "battle/lfd_file.h"

#include "base/file_io.h"

#include <algorithm>
#include <cstring>

namespace vornak {

namespace {

// Reads, checks and writes a battle held in an LFD container. Reading has a fixed order: the
// directory is proven to fit the file, the TEXT resource is decoded, and its groups then supply
// the name by which the DELT picture is found. Copies of both resources as read are kept beside
// the editable fields, and serializeBattle compares the two to choose between copying old bytes
// and encoding new ones. writeBattleFile checks the limits before serializing, because the encoder
// narrows counts and sizes without testing them.
bool typeIs(const LfdEntryHeader& h, const char* type) { return std::memcmp(h.bytes.data(), type, 4) == 0; }

// Reads one 16-byte header at `pos` of `data`; false when it does not lie wholly inside.
bool headerAt(std::span<const std::uint8_t> data, std::int64_t pos, LfdEntryHeader& h)
{
    // pos is tested first so that the unsigned subtraction cannot wrap. A header ending exactly at
    // the end of the data is accepted.
    if (pos < 0 || pos > std::int64_t(data.size()) || data.size() - std::size_t(pos) < 16)
        return false;
    std::memcpy(h.bytes.data(), data.data() + pos, 16);
    return true;
}

} // namespace

LfdEntryHeader makeLfdHeader(std::string_view type, std::string_view name, std::int32_t length)
{
    LfdEntryHeader h;
    h.setType(type);
    h.setName(name);
    h.setLength(length);
    return h;
}

std::size_t TextGroup::DataSize() const
{
    std::size_t n = 0;
    for (const auto& s : Items)
        n += s.size() + 1;
    return n;
}

std::string asciiLower(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return r;
}

std::string baseNameOf(std::string_view path)
{
    const auto sep = path.find_last_of("/\\:");
    std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    // The last four characters go whether or not they are an extension, and a name shorter than
    // four becomes empty.
    name = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    return asciiLower(name);
}

std::string baseNameOf(const std::filesystem::path& path) { return baseNameOf(std::string_view(pathText(path))); }

std::string pictureName(const BattleFile& battle)
{
    if (battle.TextGroups.size() > 2 && !battle.TextGroups[2].Items.empty())
        return battle.TextGroups[2].Items[0];
    return {};
}

std::int64_t resourcePosition(const BattleFile& battle, std::size_t index)
{
    if (index >= battle.Directory.size() || battle.RmapHeader.Length() < 0)
        return -1;
    // With an RMAP Length of 32, entry 0 is at 48; if its Length is 100, entry 1 is at 48 + 116 =
    // 164. The 64-bit sum leaves room for many large 32-bit lengths.
    std::int64_t pos = 16 + std::int64_t(battle.RmapHeader.Length());
    for (std::size_t k = 0; k < index; ++k) {
        if (battle.Directory[k].Length() < 0)
            return -1;
        pos += 16 + std::int64_t(battle.Directory[k].Length());
    }
    return pos;
}

std::int64_t resourcePosition(const BattleFile& battle, const LfdEntryHeader& entry)
{
    // Compares addresses, not contents: a copy of an entry gives -1, and two identical entries
    // keep their own positions.
    for (std::size_t k = 0; k < battle.Directory.size(); ++k)
        if (&battle.Directory[k] == &entry)
            return resourcePosition(battle, k);
    return -1;
}

namespace {

std::string describeEntry(std::size_t k, const LfdEntryHeader& e)
{
    return "resource " + std::to_string(k) + " (" + e.Type() + " \"" + e.Name() + "\", "
        + std::to_string(e.Length()) + " bytes)";
}

// The resource of directory entry k, which checkDirectory has placed inside the file.
LfdResource resourceAt(std::span<const std::uint8_t> data, const BattleFile& battle, std::size_t k)
{
    // No bounds are tested here, so checkDirectory must have succeeded first. The entry's Length
    // sets how much data is taken, even where the resource's own header disagrees.
    LfdResource r;
    r.Entry = battle.Directory[k];
    const auto pos = std::size_t(resourcePosition(battle, k));
    std::memcpy(r.Header.bytes.data(), data.data() + pos, 16);
    const auto from = data.begin() + std::ptrdiff_t(pos + 16);
    r.Data.assign(from, from + r.Entry.Length());
    return r;
}

// Every resource must follow the previous one inside the file: a negative Length would place
// several entries on the same bytes. Keeps the bytes after the last resource as the trailer.
std::string checkDirectory(std::span<const std::uint8_t> data, BattleFile& battle, std::string_view fileName)
{
    std::int64_t pos = 16 + std::int64_t(battle.RmapHeader.Length());
    for (std::size_t k = 0; k < battle.Directory.size(); ++k) {
        const LfdEntryHeader& e = battle.Directory[k];
        if (e.Length() < 0)
            return "The directory of " + std::string(fileName) + " is damaged: " + describeEntry(k, e)
                + " has a negative length.";
        // pos now stands at the end of resource k. Testing it at each step names the first
        // resource that does not fit; one ending exactly at the end of the file is accepted.
        pos += 16 + std::int64_t(e.Length());
        if (pos > std::int64_t(data.size()))
            return "The directory of " + std::string(fileName) + " is damaged: " + describeEntry(k, e)
                + " runs past the end of the file.";
    }
    // pos is known to lie within data only because the loop ran at least once, which is why the
    // caller skips this function for an empty directory.
    battle.Trailer.assign(data.begin() + std::ptrdiff_t(pos), data.end());
    return {};
}

} // namespace

BattleReadReport parseBattle(std::span<const std::uint8_t> data, std::string_view baseName, BattleFile& battle,
                             std::string_view fileName)
{
    BattleReadReport report;
    // Returns a copy of the report, so warnings gathered before the error are kept with it.
    auto fail = [&](std::string text) {
        report.error = std::move(text);
        return report;
    };

    if (!headerAt(data, 0, battle.RmapHeader))
        return fail(kReadBeyondEnd);
    // A Length of 40 gives 2 entries and leaves 8 bytes for RmapTail. A negative Length gives no
    // entries, so the read ends at the TEXT search below.
    const std::int32_t entries = battle.RmapHeader.Length() / 16;
    if (entries > kMaxDirectoryEntries)
        return fail("The file's directory lists " + std::to_string(entries) + " resources; at most "
                    + std::to_string(kMaxDirectoryEntries) + " are allowed.");
    for (std::int32_t k = 0; k < entries; ++k) {
        LfdEntryHeader e;
        if (!headerAt(data, 16 + 16 * std::int64_t(k), e))
            return fail(kReadBeyondEnd);
        // Entries are appended without clearing, so a direct caller must pass an empty BattleFile;
        // readBattleFile resets its own.
        battle.Directory.push_back(e);
    }
    if (entries > 0) {
        if (std::string damage = checkDirectory(data, battle, fileName); !damage.empty())
            return fail(std::move(damage));
        // checkDirectory has shown by now that the RMAP data lies inside the file, and entries > 0
        // means the remainder below is not negative.
        const auto tail = data.begin() + 16 + 16 * std::ptrdiff_t(entries);
        battle.RmapTail.assign(tail, tail + battle.RmapHeader.Length() % 16);
    }

    // The TEXT resource carries the file's own name; the game's file system ignores case. A name
    // field holds at most 8 characters, so a longer file name is compared by its first 8.
    const std::string wanted = asciiLower(baseName.substr(0, kLfdNameWidth));
    // The directory's size stands for "not found", since no index reaches it. The DELT search
    // below does the same.
    std::size_t text = battle.Directory.size();
    for (std::size_t k = 0; k < battle.Directory.size(); ++k)
        if (typeIs(battle.Directory[k], "TEXT") && asciiLower(battle.Directory[k].Name()) == wanted) {
            text = k;
            break;
        }
    if (text == battle.Directory.size())
        return fail(kErrorReadingLfd);

    LfdResource textResource = resourceAt(data, battle, text);
    const LfdEntryHeader& entry = textResource.Entry;
    const LfdEntryHeader& textHeader = textResource.Header;
    // The entry located the resource and sized its data, so a disagreeing header is just a
    // warning. One that differs in all three fields adds the same text three times.
    if (std::memcmp(textHeader.bytes.data(), entry.bytes.data(), 4) != 0)
        report.warnings.push_back(kErrorReadingLfd);
    if (textHeader.Name() != entry.Name())
        report.warnings.push_back(kErrorReadingLfd);
    if (textHeader.Length() != entry.Length())
        report.warnings.push_back(kErrorReadingLfd);

    // The groups are read from the TEXT resource's own bytes and nowhere else.
    const std::string pastText = "The battle's text runs past the end of its TEXT resource ("
        + std::to_string(entry.Length()) + " bytes).";
    ByteReader in(textResource.Data);
    std::uint16_t groupCount = 0;
    if (!in.readU16(groupCount))
        return fail(pastText);
    if (groupCount > kMaxTextGroups)
        return fail("The battle's text holds " + std::to_string(groupCount) + " groups; at most "
                    + std::to_string(kMaxTextGroups) + " are allowed.");
    for (int g = 0; g < groupCount; ++g) {
        TextGroup group;
        // Size is compared with what remains before the buffer is allocated, which also lets the
        // read below go without a check of its own.
        if (!in.readU16(group.Size) || in.remaining() < group.Size)
            return fail(pastText);
        std::vector<std::uint8_t> bytes(group.Size);
        in.read(bytes.data(), bytes.size());
        // Each NUL ends one string; bytes after the last NUL belong to none.
        std::size_t start = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != 0)
                continue;
            if (i - start > std::size_t(kMaxTextLength))
                return fail("A text in group " + std::to_string(g) + " is " + std::to_string(i - start)
                            + " characters long; at most " + std::to_string(kMaxTextLength) + " are allowed.");
            // The bytes 'a', 0, 0, 'b', 'c' give "a" and an empty string. Size stays 5 while
            // DataSize gives 3; the two stray bytes survive in TextAsRead.
            group.Items.emplace_back(reinterpret_cast<const char*>(bytes.data() + start), i - start);
            start = i + 1;
        }
        if (group.Count() > kMaxGroupStrings)
            return fail("Text group " + std::to_string(g) + " holds " + std::to_string(group.Count())
                        + " strings; at most " + std::to_string(kMaxGroupStrings) + " are allowed.");
        battle.TextGroups.push_back(std::move(group));
    }
    // Kept only after every group was accepted. The copy of the groups taken next is what
    // textUnedited later compares with.
    battle.TextAsRead = std::move(textResource);
    battle.TextGroupsAsRead = battle.TextGroups;

    const std::string picture = pictureName(battle);
    std::size_t delt = battle.Directory.size();
    // Unlike the TEXT name, this one must match in case. Name() yields at most 8 characters, so a
    // longer picture name in the text finds nothing.
    for (std::size_t k = 0; k < battle.Directory.size(); ++k)
        if (typeIs(battle.Directory[k], "DELT") && battle.Directory[k].Name() == picture) {
            delt = k;
            break;
        }
    if (delt == battle.Directory.size())
        return fail(kErrorReadingLfd);

    // The DELT header's own Length says how many bytes the picture holds, within its entry.
    LfdResource deltResource = resourceAt(data, battle, delt);
    const std::int32_t length = deltResource.Header.Length();
    // Negative lengths are refused here because the length is later added to an iterator and
    // converted to an unsigned size.
    if (length < 0 || length > kMaxPictureSize)
        return fail("The battle picture holds " + std::to_string(length) + " bytes; at most "
                    + std::to_string(kMaxPictureSize) + " are allowed.");
    if (length > deltResource.Entry.Length())
        return fail("The battle picture's header gives " + std::to_string(length) + " bytes, more than the "
                    + std::to_string(deltResource.Entry.Length()) + " its directory entry holds.");
    // If the entry holds 120 bytes and the header says 100, PictureData gets the first 100; the
    // other 20 stay in PictureAsRead.
    battle.PictureData.assign(deltResource.Data.begin(), deltResource.Data.begin() + length);
    battle.PictureAsRead = std::move(deltResource);

    // Further TEXT or DELT entries that were not chosen are kept here too, in directory order.
    for (std::size_t k = 0; k < battle.Directory.size(); ++k)
        if (k != text && k != delt)
            battle.OtherResources.push_back(resourceAt(data, battle, k));
    return report;
}

BattleReadReport readBattleFile(const std::filesystem::path& path, BattleFile& battle)
{
    // Emptied before the file is opened, so a failed read does not leave the previous battle
    // behind.
    battle = BattleFile{};
    std::vector<std::uint8_t> bytes;
    BattleReadReport report;
    report.error = readWholeFile(path, bytes);
    if (!report.ok())
        return report;
    // The TEXT resource is looked up by the name on disk, so a renamed file fails unless one of
    // its TEXT entries carries the new name.
    return parseBattle(bytes, baseNameOf(path), battle, pathText(path.filename()));
}

std::string checkBattleLimits(const BattleFile& battle)
{
    if (battle.GroupCount() > kMaxTextGroups)
        return "The battle holds " + std::to_string(battle.GroupCount()) + " text groups; at most "
            + std::to_string(kMaxTextGroups) + " can be stored.";
    for (int g = 0; g < battle.GroupCount(); ++g) {
        const TextGroup& group = battle.TextGroups[std::size_t(g)];
        if (group.Count() > kMaxGroupStrings)
            return "Text group " + std::to_string(g) + " holds " + std::to_string(group.Count())
                + " strings; at most " + std::to_string(kMaxGroupStrings) + " can be stored.";
        for (const auto& s : group.Items) {
            if (s.size() > std::size_t(kMaxTextLength))
                return "The text \"" + s.substr(0, 20) + "...\" in group " + std::to_string(g) + " is "
                    + std::to_string(s.size()) + " characters long; at most "
                    + std::to_string(kMaxTextLength) + " can be stored.";
            // The reader would end the string at the NUL and turn one item into two, shifting
            // those after it.
            if (s.find('\0') != std::string::npos)
                return "A text in group " + std::to_string(g) + " holds a NUL character, which cannot be stored.";
        }
    }
    if (battle.PictureSize() > kMaxPictureSize)
        return "The battle picture holds " + std::to_string(battle.PictureSize()) + " bytes; at most "
            + std::to_string(kMaxPictureSize) + " can be stored.";
    const std::string picture = pictureName(battle);
    // The header would cut the name to 8 characters while the text group kept all of it, and
    // parseBattle compares the two exactly.
    if (picture.size() > std::size_t(kLfdNameWidth))
        return "The picture name \"" + picture + "\" is longer than " + std::to_string(kLfdNameWidth)
            + " characters; the file could not be read back.";
    return {};
}

namespace {

void writeResource(ByteWriter& out, const LfdEntryHeader& header, std::span<const std::uint8_t> data)
{
    // All of data is written, whatever the header's Length says. Its size has to equal the entry's
    // Length, or later resources would not be where the directory places them.
    out.write(header.bytes.data(), 16);
    out.write(data.data(), data.size());
}

bool pictureUnedited(const BattleFile& battle)
{
    const LfdResource& read = battle.PictureAsRead;
    // An empty type means no picture was read from a file. A changed name needs a new header even
    // if the picture bytes are the same.
    if (read.Entry.Type().empty() || read.Entry.Name() != pictureName(battle))
        return false;
    const std::size_t length = std::size_t(read.Header.Length());
    // Both sizes are settled before std::equal runs, so it cannot read past the end of read.Data.
    return length <= read.Data.size() && battle.PictureData.size() == length
        && std::equal(battle.PictureData.begin(), battle.PictureData.end(), read.Data.begin());
}

bool textUnedited(const BattleFile& battle, std::string_view baseName)
{
    const LfdResource& read = battle.TextAsRead;
    // Size takes part in the group comparison, so changing it alone counts as an edit. Names are
    // compared without case, as in reading, so the stored spelling is kept.
    return !read.Entry.Type().empty() && battle.TextGroups == battle.TextGroupsAsRead
        && asciiLower(read.Entry.Name()) == asciiLower(baseName.substr(0, kLfdNameWidth));
}

std::vector<std::uint8_t> encodeText(const BattleFile& battle)
{
    ByteWriter out;
    // A battle with one group holding "ab" and "" takes 2 bytes for the count, 2 for the size and
    // 4 for the strings: 8 in all.
    out.writeU16(std::uint16_t(battle.GroupCount()));
    for (const TextGroup& group : battle.TextGroups) {
        // Fits 16 bits under the limits: 255 strings of 255 characters, each with its NUL, make
        // 65280 bytes.
        out.writeU16(std::uint16_t(group.DataSize()));
        for (const auto& s : group.Items) {
            out.write(s.data(), s.size());
            out.writeU8(0);
        }
    }
    return std::move(out.bytes());
}

} // namespace

std::vector<std::uint8_t> serializeBattle(const BattleFile& battle, std::string_view baseName)
{
    LfdResource text;
    if (textUnedited(battle, baseName)) {
        text = battle.TextAsRead;
    } else {
        text.Data = encodeText(battle);
        // makeLfdHeader cuts the name to the same 8 characters that parseBattle compares, so a
        // long file name still finds its TEXT resource.
        text.Entry = text.Header = makeLfdHeader("TEXT", baseName, std::int32_t(text.Data.size()));
    }
    // Declared outside the if because picture may point to it until the last write.
    LfdResource fresh;
    const LfdResource* picture = &battle.PictureAsRead;
    if (!pictureUnedited(battle)) {
        // The 16-bit step changes nothing up to kMaxPictureSize, 32767; a size of 32768 would turn
        // into -32768.
        fresh.Entry = fresh.Header =
            makeLfdHeader("DELT", pictureName(battle), std::int32_t(std::int16_t(battle.PictureSize())));
        fresh.Data = battle.PictureData;
        picture = &fresh;
    }

    ByteWriter out;
    // Works on a copy, as battle is const. Type and name go out as they stand, so a battle not
    // read from a file needs them set beforehand.
    LfdEntryHeader rmap = battle.RmapHeader;
    // Three other resources and a tail of 8 bytes give 16 * 5 + 8 = 88.
    rmap.setLength(std::int32_t(16 * (2 + battle.OtherResources.size()) + battle.RmapTail.size()));
    out.write(rmap.bytes.data(), 16);
    // The directory stores no offsets; a reader adds up the lengths. Entries must therefore come
    // in the same order as the resources written below.
    out.write(text.Entry.bytes.data(), 16);
    out.write(picture->Entry.bytes.data(), 16);
    for (const LfdResource& other : battle.OtherResources)
        out.write(other.Entry.bytes.data(), 16);
    // The tail counts in the RMAP Length, so it has to lie between the last entry and the first
    // resource.
    out.write(battle.RmapTail.data(), battle.RmapTail.size());
    writeResource(out, text.Header, text.Data);
    writeResource(out, picture->Header, picture->Data);
    for (const LfdResource& other : battle.OtherResources)
        writeResource(out, other.Header, other.Data);
    out.write(battle.Trailer.data(), battle.Trailer.size());
    return std::move(out.bytes());
}

Result writeBattleFile(const std::filesystem::path& path, const BattleFile& battle)
{
    if (std::string refusal = checkBattleLimits(battle); !refusal.empty())
        return Result::failure(std::move(refusal));
    // The TEXT name follows the target path, so saving under another name encodes the text afresh.
    // All bytes are built in memory before the file is touched.
    const std::vector<std::uint8_t> bytes = serializeBattle(battle, baseNameOf(path));
    return {writeFileSafely(path, bytes), {}};
}

} // namespace vornak
