// SPDX-License-Identifier: MIT
#pragma once
// The game's LFD resource container as it holds one battle: the RMAP directory, the battle's TEXT
// resource (its text groups) and its DELT resource (the battle picture, kept as stored).
//
// A battle file as this program writes it:
//   0        RMAP header ("RMAP", name as read, Length 32)
//   16       directory entry 0: "TEXT", baseNameOf of the file, Length T
//   32       directory entry 1: "DELT", pictureName, Length D
//   48       TEXT header (same 16 bytes as entry 0), then T bytes of TEXT data
//   64 + T   DELT header (same 16 bytes as entry 1), then D bytes of DELT data
// Any other resources the file held when it was read follow the DELT resource, in the order they
// were read, their entries after entry 1 (the RMAP Length then grows by 16 for each), then the
// bytes the file held after its last resource, so that a file with more in it than the battle
// never loses it on saving. A TEXT or DELT resource whose contents were not edited since reading
// is written back with its entry, header and data exactly as read; only an edited one (or a TEXT
// resource saved under another name) is encoded afresh.
#include "base/bytes.h"
#include "base/result.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

inline constexpr int kMaxDirectoryEntries = 256;
inline constexpr int kMaxTextGroups = 256;
inline constexpr int kMaxGroupStrings = 255;
inline constexpr int kMaxTextLength = 255;
inline constexpr int kMaxPictureSize = 32767;
inline constexpr int kLfdNameWidth = 8;

// The one message the reader shows for a missing resource or a disagreeing TEXT header.
inline constexpr const char* kErrorReadingLfd = "Error reading LFD file!";

// (TLfdEntryHeader) A resource header and a directory entry have the same 16 bytes.
struct LfdEntryHeader {
    std::array<std::uint8_t, 16> bytes{};

    // Type: 4 characters, no terminator (read up to a NUL should one be there).
    std::string Type() const { return getFixedText(bytes.data(), 4); }
    void setType(std::string_view t) { putFixedText(bytes.data(), 4, t); }
    // Name: NUL-padded to 8 bytes; a name of 8 characters has no NUL, a longer one is cut.
    std::string Name() const { return getFixedText(bytes.data() + 4, kLfdNameWidth); }
    void setName(std::string_view n) { putFixedText(bytes.data() + 4, kLfdNameWidth, n); }
    std::int32_t Length() const { return getI32(bytes.data() + 12); }
    void setLength(std::int32_t v) { putI32(bytes.data() + 12, v); }

    bool operator==(const LfdEntryHeader&) const = default;
};
static_assert(sizeof(LfdEntryHeader) == 16);

LfdEntryHeader makeLfdHeader(std::string_view type, std::string_view name, std::int32_t length);

// TextGroup (TTextGroup)
struct TextGroup {
    std::uint16_t Size = 0;              // the byte count as read; the writer recomputes it
    std::vector<std::string> Items;      // each string without its NUL

    int Count() const { return int(Items.size()); }
    // The byte count the writer stores: each string's length plus its NUL.
    std::size_t DataSize() const;
    bool operator==(const TextGroup&) const = default;
};

// One resource as read: its directory entry, its own header (which may disagree with the entry)
// and the entry's Length bytes of data that follow the header.
struct LfdResource {
    LfdEntryHeader Entry;
    LfdEntryHeader Header;
    std::vector<std::uint8_t> Data;
    bool operator==(const LfdResource&) const = default;
};

// BattleFile (TBattle)
struct BattleFile {
    LfdEntryHeader RmapHeader;
    std::vector<LfdEntryHeader> Directory;   // as read; plays no part in writing
    std::vector<TextGroup> TextGroups;       // the TEXT resource, group by group
    std::vector<std::uint8_t> PictureData;    // the DELT resource's data, as stored
    std::vector<LfdResource> OtherResources; // every other whole resource of the file, as read
    std::vector<std::uint8_t> RmapTail;       // RMAP data after its last whole 16-byte entry
    std::vector<std::uint8_t> Trailer;        // the bytes after the file's last resource

    // The TEXT and DELT resources as read (Entry empty for a battle not read from a file), and the
    // text groups the TEXT resource held then. While TextGroups still equals TextGroupsAsRead, and
    // PictureData the picture's bytes as read, the writer stores these resources unchanged.
    LfdResource TextAsRead;
    std::vector<TextGroup> TextGroupsAsRead;
    LfdResource PictureAsRead;

    int GroupCount() const { return int(TextGroups.size()); }
    int PictureSize() const { return int(PictureData.size()); }
    bool operator==(const BattleFile&) const = default;
};

// The file name without its folder ("/", "\" or ":"), less its last four characters, with A..Z
// turned to lower case and nothing else changed: C:\TIE\RESOURCE\BATTLE3.LFD gives battle3.
std::string baseNameOf(std::string_view path);
std::string baseNameOf(const std::filesystem::path& path);
inline std::string baseNameOf(const std::string& path) { return baseNameOf(std::string_view(path)); }
inline std::string baseNameOf(const char* path) { return baseNameOf(std::string_view(path)); }

// Text group 2's first string ("" when the battle has no such string).
std::string pictureName(const BattleFile& battle);

// File position of the header of directory entry `index`: 16 + RMAP Length + the sum over the
// earlier entries of 16 + their Length. -1 when the entry is not in the directory, or when the RMAP
// or an earlier entry has a negative Length (the position then means nothing).
std::int64_t resourcePosition(const BattleFile& battle, std::size_t index);
// The same for an entry given by reference; -1 unless it is one of battle.Directory's entries.
std::int64_t resourcePosition(const BattleFile& battle, const LfdEntryHeader& entry);

// What reading showed and how it ended. Each warning is one "Error reading LFD file!" box (a TEXT
// header field that disagrees with its directory entry); reading went on after them. A non-empty
// error abandoned the read: "Error reading LFD file!" when the TEXT or DELT resource is missing,
// a file failure text ("Read beyond end of file", ...), a refusal of a file beyond the limits, or
// of a directory whose resources do not lie one after another inside the file (a negative Length,
// a resource running past the end of the file, a TEXT or DELT resource whose contents run past
// its own entry).
using BattleReadReport = Result;

// Reads a battle from a file's bytes. `baseName` is baseNameOf of the file's path; the TEXT resource
// is the first TEXT entry whose name, lower-cased, equals it (both taken to 8 characters). The
// DELT resource is the first DELT entry named pictureName exactly. Every other entry whose
// resource is kept in OtherResources. Whatever was read before an error stays in `battle`.
// `fileName` names the file in the refusal of a damaged directory.
BattleReadReport parseBattle(std::span<const std::uint8_t> data, std::string_view baseName, BattleFile& battle,
                             std::string_view fileName = "the file");
// readWholeFile + parseBattle with baseNameOf of `path`. `battle` is emptied first.
BattleReadReport readBattleFile(const std::filesystem::path& path, BattleFile& battle);

// "" when the battle can be written, otherwise why not (more than 256 groups, more than 255
// strings in a group, a string over 255 characters or holding a NUL byte, a picture of 32768
// bytes or more, a picture name that does not fit the 8-byte name field).
std::string checkBattleLimits(const BattleFile& battle);
// The file's bytes, laid out as above, for a file whose baseNameOf is `baseName`. The RMAP Length
// written is 16 for each entry (32 with no other resources) plus the RmapTail kept. The battle
// must pass checkBattleLimits; it is not changed.
std::vector<std::uint8_t> serializeBattle(const BattleFile& battle, std::string_view baseName);
// Checks the limits, then writes through a temporary file and a rename, so a failed write leaves
// the old file as it was. Fails with the refusal or the failure text.
[[nodiscard]] Result writeBattleFile(const std::filesystem::path& path, const BattleFile& battle);

// A-Z to a-z, nothing else changed.
std::string asciiLower(std::string_view s);

} // namespace vornak
