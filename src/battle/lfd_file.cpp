#include "battle/lfd_file.h"

#include "base/file_io.h"

#include <cstring>

namespace vornak {

namespace {

bool typeIs(const TLfdEntryHeader& h, const char* type) { return std::memcmp(h.bytes.data(), type, 4) == 0; }

// Reads one 16-byte header at `pos` of `data`; false when it does not lie wholly inside.
bool headerAt(std::span<const std::uint8_t> data, std::int64_t pos, TLfdEntryHeader& h)
{
    if (pos < 0 || pos > std::int64_t(data.size()) || data.size() - std::size_t(pos) < 16)
        return false;
    std::memcpy(h.bytes.data(), data.data() + pos, 16);
    return true;
}

} // namespace

TLfdEntryHeader MakeLfdHeader(std::string_view type, std::string_view name, std::int32_t length)
{
    TLfdEntryHeader h;
    h.setType(type);
    h.setName(name);
    h.setLength(length);
    return h;
}

std::size_t TTextGroup::DataSize() const
{
    std::size_t n = 0;
    for (const auto& s : Items)
        n += s.size() + 1;
    return n;
}

std::string AsciiLower(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return r;
}

std::string BaseName(std::string_view path)
{
    const auto sep = path.find_last_of("/\\:");
    std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    name = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    return AsciiLower(name);
}

std::string BaseName(const std::filesystem::path& path) { return BaseName(std::string_view(path.string())); }

std::string PictureName(const TBattle& battle)
{
    if (battle.TextGroups.size() > 2 && !battle.TextGroups[2].Items.empty())
        return battle.TextGroups[2].Items[0];
    return {};
}

std::int64_t ResourcePosition(const TBattle& battle, std::size_t index)
{
    if (index >= battle.Directory.size())
        return -1;
    std::int64_t pos = 16 + std::int64_t(battle.RmapHeader.Length());
    for (std::size_t k = 0; k < index; ++k)
        pos += 16 + std::int64_t(battle.Directory[k].Length());
    return pos;
}

std::int64_t ResourcePosition(const TBattle& battle, const TLfdEntryHeader& entry)
{
    for (std::size_t k = 0; k < battle.Directory.size(); ++k)
        if (&battle.Directory[k] == &entry)
            return ResourcePosition(battle, k);
    return -1;
}

BattleReadReport ParseBattle(std::span<const std::uint8_t> data, std::string_view baseName, TBattle& battle)
{
    BattleReadReport report;
    auto fail = [&](std::string text) {
        report.error = std::move(text);
        return report;
    };

    if (!headerAt(data, 0, battle.RmapHeader))
        return fail(kReadBeyondEnd);
    const std::int32_t entries = battle.RmapHeader.Length() / 16;
    if (entries > kMaxDirectoryEntries)
        return fail("The file's directory lists " + std::to_string(entries) + " resources; at most "
                    + std::to_string(kMaxDirectoryEntries) + " are allowed.");
    for (std::int32_t k = 0; k < entries; ++k) {
        TLfdEntryHeader e;
        if (!headerAt(data, 16 + 16 * std::int64_t(k), e))
            return fail(kReadBeyondEnd);
        battle.Directory.push_back(e);
    }

    // The TEXT resource carries the file's own name; the game's file system ignores case. A name
    // field holds at most 8 characters, so a longer file name is compared by its first 8.
    const std::string wanted = AsciiLower(baseName.substr(0, kLfdNameWidth));
    std::size_t text = battle.Directory.size();
    for (std::size_t k = 0; k < battle.Directory.size(); ++k)
        if (typeIs(battle.Directory[k], "TEXT") && AsciiLower(battle.Directory[k].Name()) == wanted) {
            text = k;
            break;
        }
    if (text == battle.Directory.size())
        return fail(kErrorReadingLfd);

    const std::int64_t textPos = ResourcePosition(battle, text);
    TLfdEntryHeader textHeader;
    if (!headerAt(data, textPos, textHeader))
        return fail(kReadBeyondEnd);
    const TLfdEntryHeader& entry = battle.Directory[text];
    if (std::memcmp(textHeader.bytes.data(), entry.bytes.data(), 4) != 0)
        report.warnings.push_back(kErrorReadingLfd);
    if (textHeader.Name() != entry.Name())
        report.warnings.push_back(kErrorReadingLfd);
    if (textHeader.Length() != entry.Length())
        report.warnings.push_back(kErrorReadingLfd);

    ByteReader in(data.subspan(std::size_t(textPos) + 16));
    std::uint16_t groupCount = 0;
    if (!in.readU16(groupCount))
        return fail(kReadBeyondEnd);
    if (groupCount > kMaxTextGroups)
        return fail("The battle's text holds " + std::to_string(groupCount) + " groups; at most "
                    + std::to_string(kMaxTextGroups) + " are allowed.");
    for (int g = 0; g < groupCount; ++g) {
        TTextGroup group;
        if (!in.readU16(group.Size))
            return fail(kReadBeyondEnd);
        std::vector<std::uint8_t> bytes(group.Size);
        if (!in.read(bytes.data(), bytes.size()))
            return fail(kReadBeyondEnd);
        // Each NUL ends one string; bytes after the last NUL belong to none.
        std::size_t start = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != 0)
                continue;
            if (i - start > std::size_t(kMaxTextLength))
                return fail("A text in group " + std::to_string(g) + " is " + std::to_string(i - start)
                            + " characters long; at most " + std::to_string(kMaxTextLength) + " are allowed.");
            group.Items.emplace_back(reinterpret_cast<const char*>(bytes.data() + start), i - start);
            start = i + 1;
        }
        if (group.Count() > kMaxGroupStrings)
            return fail("Text group " + std::to_string(g) + " holds " + std::to_string(group.Count())
                        + " strings; at most " + std::to_string(kMaxGroupStrings) + " are allowed.");
        battle.TextGroups.push_back(std::move(group));
    }

    const std::string picture = PictureName(battle);
    std::size_t delt = battle.Directory.size();
    for (std::size_t k = 0; k < battle.Directory.size(); ++k)
        if (typeIs(battle.Directory[k], "DELT") && battle.Directory[k].Name() == picture) {
            delt = k;
            break;
        }
    if (delt == battle.Directory.size())
        return fail(kErrorReadingLfd);

    const std::int64_t deltPos = ResourcePosition(battle, delt);
    TLfdEntryHeader deltHeader;
    if (!headerAt(data, deltPos, deltHeader))
        return fail(kReadBeyondEnd);
    const std::int32_t length = deltHeader.Length();
    if (length < 0 || length > kMaxPictureSize)
        return fail("The battle picture holds " + std::to_string(length) + " bytes; at most "
                    + std::to_string(kMaxPictureSize) + " are allowed.");
    const std::size_t start = std::size_t(deltPos) + 16;
    if (data.size() - start < std::size_t(length))
        return fail(kReadBeyondEnd);
    battle.PictureData.assign(data.begin() + std::ptrdiff_t(start), data.begin() + std::ptrdiff_t(start + std::size_t(length)));

    for (std::size_t k = 0; k < battle.Directory.size(); ++k) {
        const TLfdEntryHeader& other = battle.Directory[k];
        const std::int64_t pos = ResourcePosition(battle, k);
        if (k == text || k == delt || pos < 0 || other.Length() < 0
            || pos + 16 + other.Length() > std::int64_t(data.size()))
            continue;
        const auto from = data.begin() + std::ptrdiff_t(pos + 16);
        battle.OtherResources.push_back({other, {from, from + other.Length()}});
    }
    return report;
}

BattleReadReport ReadBattleFile(const std::filesystem::path& path, TBattle& battle)
{
    battle = TBattle{};
    std::vector<std::uint8_t> bytes;
    BattleReadReport report;
    report.error = readWholeFile(path, bytes);
    if (!report.ok())
        return report;
    return ParseBattle(bytes, BaseName(path), battle);
}

std::string CheckBattleLimits(const TBattle& battle)
{
    if (battle.GroupCount() > kMaxTextGroups)
        return "The battle holds " + std::to_string(battle.GroupCount()) + " text groups; at most "
            + std::to_string(kMaxTextGroups) + " can be stored.";
    for (int g = 0; g < battle.GroupCount(); ++g) {
        const TTextGroup& group = battle.TextGroups[std::size_t(g)];
        if (group.Count() > kMaxGroupStrings)
            return "Text group " + std::to_string(g) + " holds " + std::to_string(group.Count())
                + " strings; at most " + std::to_string(kMaxGroupStrings) + " can be stored.";
        for (const auto& s : group.Items) {
            if (s.size() > std::size_t(kMaxTextLength))
                return "The text \"" + s.substr(0, 20) + "...\" in group " + std::to_string(g) + " is "
                    + std::to_string(s.size()) + " characters long; at most "
                    + std::to_string(kMaxTextLength) + " can be stored.";
            if (s.find('\0') != std::string::npos)
                return "A text in group " + std::to_string(g) + " holds a NUL character, which cannot be stored.";
        }
    }
    if (battle.PictureSize() > kMaxPictureSize)
        return "The battle picture holds " + std::to_string(battle.PictureSize()) + " bytes; at most "
            + std::to_string(kMaxPictureSize) + " can be stored.";
    const std::string picture = PictureName(battle);
    if (picture.size() > std::size_t(kLfdNameWidth))
        return "The picture name \"" + picture + "\" is longer than " + std::to_string(kLfdNameWidth)
            + " characters; the file could not be read back.";
    return {};
}

std::vector<std::uint8_t> SerializeBattle(const TBattle& battle, std::string_view baseName)
{
    ByteWriter out;
    TLfdEntryHeader rmap = battle.RmapHeader;
    rmap.setLength(std::int32_t(16 * (2 + battle.OtherResources.size())));
    out.write(rmap.bytes.data(), 16);

    const std::string picture = PictureName(battle);
    const TLfdEntryHeader textEntry = MakeLfdHeader("TEXT", baseName, 0);
    const TLfdEntryHeader deltEntry = MakeLfdHeader("DELT", picture, std::int32_t(std::int16_t(battle.PictureSize())));

    const std::size_t entryLength = out.bytes().size() + 12;
    out.write(textEntry.bytes.data(), 16);
    out.write(deltEntry.bytes.data(), 16);
    for (const TLfdResource& other : battle.OtherResources)
        out.write(other.Entry.bytes.data(), 16);
    const std::size_t headerLength = out.bytes().size() + 12;
    out.write(textEntry.bytes.data(), 16);

    std::uint32_t t = 2;
    out.writeU16(std::uint16_t(battle.GroupCount()));
    for (const TTextGroup& group : battle.TextGroups) {
        const std::size_t size = group.DataSize();
        out.writeU16(std::uint16_t(size));
        for (const auto& s : group.Items) {
            out.write(s.data(), s.size());
            out.writeU8(0);
        }
        t += std::uint32_t(2 + size);
    }
    // The TEXT length is known only now; it goes into the directory entry and the header.
    putU32(out.bytes().data() + entryLength, t);
    putU32(out.bytes().data() + headerLength, t);

    out.write(deltEntry.bytes.data(), 16);
    out.write(battle.PictureData.data(), battle.PictureData.size());
    for (const TLfdResource& other : battle.OtherResources) {
        out.write(other.Entry.bytes.data(), 16);
        out.write(other.Data.data(), other.Data.size());
    }
    return std::move(out.bytes());
}

std::string WriteBattleFile(const std::filesystem::path& path, const TBattle& battle)
{
    if (std::string refusal = CheckBattleLimits(battle); !refusal.empty())
        return refusal;
    const std::vector<std::uint8_t> bytes = SerializeBattle(battle, BaseName(path));
    return writeFileSafely(path, bytes);
}

} // namespace vornak
