// SPDX-License-Identifier: MIT
// Game files read out of archives written here with libarchive's writer: the formats, the entries
// never read, the caps against decompression bombs, and the battles and missions found.
#include "battle/archive_contents.h"
#include "battle/archive_fixtures.h"
#include "battle/archive_reader.h"
#include "battle/battle_fixtures.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace vornak;
using archivefix::Entry;
using archivefix::file;
using battlefix::Bytes;
namespace fs = std::filesystem;

namespace {

// Writes small archives into a scratch folder, reads them back through the archive reader or the
// battle finder, and compares the paths, bytes, refusals and messages that come out. paths()
// reduces a read to its file names in archive order, and noise() supplies contents that keep their
// size when packed, so that a test can separate the total size from the compression ratio. The
// reader tests go from good archives to hostile entries, bombs and broken files; the last test
// builds on them and checks how battles are matched with mission files.
std::vector<std::string> paths(const ArchiveRead& read)
{
    std::vector<std::string> p;
    for (const auto& f : read.files)
        p.push_back(f.path);
    return p;
}

// Bytes that do not compress.
Bytes noise(std::size_t n)
{
    // A linear congruential generator that wraps at 32 bits through unsigned arithmetic. The top
    // byte is taken because the low bits of such a generator repeat after short periods. The fixed
    // seed 1 gives the same bytes on each run: the first x is 1015568748, whose top byte is 60.
    Bytes b(n);
    std::uint32_t x = 1;
    for (auto& c : b) {
        x = x * 1664525u + 1013904223u;
        c = std::uint8_t(x >> 24);
    }
    return b;
}

TEST(ArchiveReader, ReadsTheGameFilesOfEveryFormatIntoMemory)
{
    struct Case {
        const char* format;
        const char* filter;
    };
    // gnutar comes with and without gzip, so that a failure shows whether the container or the
    // compression around it is at fault.
    const Case cases[] = {{"zip", "none"}, {"7zip", "none"}, {"gnutar", "gzip"}, {"gnutar", "none"}};
    const Bytes big = noise(50000);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + "+" + c.filter);
        testutil::ScratchDir dir;
        // The name tells nothing about the format, so the reader has to recognise it from the
        // contents, as it must for the bytes in memory further down.
        const fs::path archive = dir / "download.arc";
        archivefix::writeArchive(archive, c.format,
                                 {{"Tour", {}, Entry::Kind::Folder}, file("Tour/TOUR.LFD", "battle"),
                                  file("Tour/Missions/T1.TIE", big), file("README.TXT", "read me"),
                                  file("pilot.Tfr", "p")},
                                 c.filter);
        const ArchiveRead read = readArchiveFiles(archive, {".lfd", ".tie", ".TFR"});
        ASSERT_TRUE(read.ok()) << read.error;
        // Extensions match in either case, both in the request and in the archive: ".TFR" finds
        // pilot.Tfr and ".lfd" finds TOUR.LFD. The folder and README.TXT are passed over silently,
        // which is why refused stays empty below.
        EXPECT_EQ(paths(read), (std::vector<std::string>{"Tour/TOUR.LFD", "Tour/Missions/T1.TIE", "pilot.Tfr"}));
        EXPECT_EQ(read.files[1].bytes, big);
        EXPECT_EQ(read.files[1].Name(), "T1.TIE");
        EXPECT_EQ(read.files[1].Folder(), "Tour/Missions");
        EXPECT_TRUE(read.refused.empty());
        // The same archive read from memory has to give the same files in the same order.
        const ArchiveRead inMemory = readArchiveBytes(testutil::readBytes(archive), {".lfd", ".tie", ".TFR"});
        EXPECT_EQ(paths(inMemory), paths(read));
        EXPECT_EQ(inMemory.files[1].bytes, big);
        // Nothing was unpacked beside the archive.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

TEST(ArchiveReader, EntriesThatCouldReachOutsideAreNeverRead)
{
    const std::vector<Entry> hostile = {
        file("../evil.tie", "x"),
        file("/abs.tie", "x"),
        file("C:/drive.tie", "x"),
        file("ok/../../climb.tie", "x"),
        file("dos\\..\\..\\climb.tie", "x"),
        file("stream.tie:hidden", "x"),
        {"link.tie", {}, Entry::Kind::Symlink, "../secret.tie"},
        {"hard.tie", {}, Entry::Kind::Hardlink, "safe.tie"},
        {"fifo.tie", {}, Entry::Kind::Fifo},
        {"dev.tie", {}, Entry::Kind::Device},
    };
    // Runs parallel to hostile: reasons[i] is the message for hostile[i], looked up by position
    // below. A new hostile entry needs its reason at the same place.
    const std::vector<std::string> reasons = {
        "its path climbs out of the archive with \"..\"", "its path is absolute",
        "its path names a drive or holds \":\"",          "its path climbs out of the archive with \"..\"",
        "its path climbs out of the archive with \"..\"", "its path names a drive or holds \":\"",
        "it is a link",                                   "it is a link",
        "it is a device or special file",                 "it is a device or special file",
    };
    for (const char* format : {"gnutar", "zip"}) {
        SCOPED_TRACE(format);
        testutil::ScratchDir dir;
        std::vector<Entry> entries = {file("safe.tie", "safe")};
        // The tar gets all ten hostile entries, the zip just the six plain files and the symlink.
        // With safe.tie in front that makes 11 and 8 entries.
        for (const Entry& e : hostile)
            if (std::string(format) == "gnutar" || e.kind == Entry::Kind::File || e.kind == Entry::Kind::Symlink)
                entries.push_back(e);
        archivefix::writeArchive(dir / "hostile", format, entries);
        const ArchiveRead read = readArchiveFiles(dir / "hostile", {".tie"});
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(paths(read), std::vector<std::string>{"safe.tie"});
        // Each entry but safe.tie has to be reported, 10 for the tar and 7 for the zip; one
        // dropped without a word would fail here.
        ASSERT_EQ(read.refused.size(), entries.size() - 1);
        for (std::size_t i = 0; i < read.refused.size(); ++i) {
            // Zip readers turn the "\" of DOS names into "/".
            auto slashed = [](std::string p) {
                std::replace(p.begin(), p.end(), '\\', '/');
                return p;
            };
            // Both sides are slashed before comparing, so the lookup works whether or not the
            // reader changed the separators.
            const auto h = std::find_if(hostile.begin(), hostile.end(), [&](const Entry& e) {
                return slashed(e.path) == slashed(read.refused[i].path);
            });
            // Has to stop the test when nothing matched, since the next line dereferences h and
            // uses its position as an index.
            ASSERT_NE(h, hostile.end()) << read.refused[i].path << " " << read.refused[i].reason;
            EXPECT_EQ(read.refused[i].reason, reasons[std::size_t(h - hostile.begin())]) << h->path;
        }
    }
    // An empty answer means the path is accepted. A "." step does not climb, and "..hidden" merely
    // begins with two dots; a whole step of ".." is what counts.
    EXPECT_EQ(checkEntryPath("Tour/Missions/./T1.TIE"), "");
    EXPECT_EQ(checkEntryPath("..hidden/t.tie"), "");
    EXPECT_EQ(checkEntryPath(""), "it has no name");
}

// A bomb is refused with a clear message before it has expanded far: by the ratio as soon as it
// passes the floor, by the total however well it hides its ratio, and by its count of entries.
TEST(ArchiveReader, DecompressionBombsAreRefused)
{
    testutil::ScratchDir dir;
    // 60 MiB of zeros stay below the 64 MB total, so the ratio has to catch this one; the 65 MiB
    // of the next archive go over the total. The small a.tie comes first so that one good file
    // precedes the bomb.
    archivefix::writeArchive(dir / "bomb.zip", "zip", {file("a.tie", "fine"), file("bomb.tie", Bytes(60u << 20, 0))});
    archivefix::writeArchive(dir / "huge.zip", "zip", {file("huge.tie", Bytes(65u << 20, 0))});
    // Makes sure the bomb is one: 62914560 bytes out of fewer than 102400 is a ratio above 614,
    // far over the allowed 100.
    EXPECT_LT(fs::file_size(dir / "bomb.zip"), 100u << 10);
    // Noise keeps the ratio near 1, so that the total is the cap under test: 300000 bytes pass
    // under 1 MiB and fail under 200000.
    archivefix::writeArchive(dir / "big.zip", "zip", {file("noise.tie", noise(300000))});
    std::vector<Entry> many;
    for (int i = 0; i < 6; ++i)
        many.push_back(file("m" + std::to_string(i) + ".tie", "m"));
    // Six tiny files against a cap of 5 entries, with size and ratio limits left wide.
    archivefix::writeArchive(dir / "many.tar", "gnutar", many);

    struct Case {
        const char* archive;
        ArchiveLimits limits;
        std::string error;
    };
    const ArchiveLimits defaults;
    const Case cases[] = {
        {"bomb.zip", defaults,
         "The archive expands to more than 100 times its own size, as a decompression bomb does; it is refused."},
        {"huge.zip", defaults,
         "The archive expands to more than 64 MB, far more than any battle needs; it is refused as a decompression bomb."},
        {"big.zip", {1ull << 20, 100, 1ull << 20, 10000}, ""},
        {"big.zip", {200000, 100, 1ull << 20, 10000},
         "The archive expands to more than 200000 bytes, far more than any battle needs; it is refused as a decompression bomb."},
        {"many.tar", {64ull << 20, 100, 1ull << 20, 5}, "The archive holds more than 5 entries; it is refused."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const ArchiveRead read = readArchiveFiles(dir / c.archive, {".tie"}, c.limits);
        EXPECT_EQ(read.error, c.error);
        // An error leaves no files at all: even a.tie, which stands before the bomb and is
        // harmless, is not handed out.
        EXPECT_EQ(read.files.empty(), !c.error.empty());
    }
}

TEST(ArchiveReader, WhatIsNotAnArchiveSaysSo)
{
    testutil::ScratchDir dir;
    testutil::writeBytes(dir / "plain.zip", Bytes(300, 0x41));
    // rfind with position 0 tests how the message begins, leaving its end free.
    EXPECT_EQ(readArchiveFiles(dir / "plain.zip", {".tie"}).error.rfind("The file is not an archive", 0), 0u);
    EXPECT_EQ(readArchiveFiles(dir / "missing.zip", {".tie"}).error, "File not found");
    // The contents are noise, so the gzip file stays about as long as they are and half of it ends
    // inside a.tie's data. The entry's header can still be read, and the failure comes while its
    // bytes are being unpacked.
    Bytes truncated = [&] {
        archivefix::writeArchive(dir / "whole.tar.gz", "gnutar", {file("a.tie", noise(200000))}, "gzip");
        Bytes b = testutil::readBytes(dir / "whole.tar.gz");
        b.resize(b.size() / 2);
        return b;
    }();
    testutil::writeBytes(dir / "cut.tar.gz", truncated);
    const ArchiveRead cut = readArchiveFiles(dir / "cut.tar.gz", {".tie"});
    EXPECT_EQ(cut.error.rfind("The archive cannot be read", 0), 0u) << cut.error;
    // The half of a.tie that could be unpacked is not passed off as a file.
    EXPECT_TRUE(cut.files.empty());

    // The ending decides, in either case, and a gzip file counts when its name says there is a tar
    // inside.
    for (const char* name : {"a.zip", "B.7Z", "c.rar", "d.LZH", "e.lha", "f.cab", "g.tar", "h.tar.gz", "i.tgz"})
        EXPECT_TRUE(isArchiveName(name)) << name;
    // A bare "zip" has no extension, "c.zip.bak" ends in another one, and "d.gz" is a single
    // compressed file without a tar.
    for (const char* name : {"a.tie", "b.lfd", "zip", "c.zip.bak", "d.gz"})
        EXPECT_FALSE(isArchiveName(name)) << name;
}

TEST(ArchiveContents, FindsBattlesAndTheirMissionsInAnyFolderAndCase)
{
    testutil::ScratchDir dir;
    // Four LFD files go in but two battles are expected: renamed.lfd holds a battle under another
    // name than the file's, and the one in empty.lfd names no mission.
    archivefix::writeArchive(
        dir / "two.zip", "zip",
        {file("One/ONE.LFD", battlefix::battleFile("one", "First", {"m1", "Shared"})),
         file("One/M1.TIE", "one's m1"),
         file("Two/two.lfd", battlefix::battleFile("two", "Second", {"M1", "lost", ""})),
         file("Two/sub/m1.tie", "two's m1"),
         file("shared.TIE", "shared"),
         file("Other/renamed.lfd", battlefix::battleFile("notthis", "Unread", {"m1"})),
         file("empty.lfd", battlefix::battleFile("empty", "No Missions", {""})),
         file("PILOT.TFR", "p")});
    const ArchiveContents c = inspectBattleArchive(dir / "two.zip");
    ASSERT_TRUE(c.Read.ok()) << c.Read.error;
    ASSERT_EQ(c.Battles.size(), 2u);
    // A mission keeps the index of its file in the archive, negative when none was found; "-"
    // makes that case readable in a failure.
    auto fileOf = [&](const ArchiveMission& m) { return m.File < 0 ? std::string("-") : c.FileAt(m.File).path; };

    EXPECT_EQ(c.FileAt(c.Battles[0].File).path, "One/ONE.LFD");
    EXPECT_EQ(c.Battles[0].Title(), "First");
    ASSERT_EQ(c.Battles[0].Missions.size(), 2u);
    EXPECT_EQ(fileOf(c.Battles[0].Missions[0]), "One/M1.TIE");   // its own folder first
    // One/ holds no such file, so the search goes on to the rest of the archive, again without
    // regard to case.
    EXPECT_EQ(fileOf(c.Battles[0].Missions[1]), "shared.TIE");
    EXPECT_TRUE(c.Battles[0].MissingMissions().empty());

    EXPECT_EQ(c.Battles[1].Title(), "Second");
    ASSERT_EQ(c.Battles[1].Missions.size(), 2u);   // the empty name names no file
    // Two/sub/ is not the battle's own folder, so its m1.tie has no precedence over One/M1.TIE.
    EXPECT_EQ(fileOf(c.Battles[1].Missions[0]), "One/M1.TIE");   // the first in archive order
    EXPECT_EQ(c.Battles[1].MissingMissions(), std::vector<std::string>{"lost"});

    // The three .TIE files of the archive are listed, including Two/sub/m1.tie, which neither
    // battle uses.
    EXPECT_EQ(c.Missions.size(), 3u);
    ASSERT_EQ(c.Pilots.size(), 1u);
    EXPECT_EQ(c.FileAt(c.Pilots[0]).path, "PILOT.TFR");

    // All eight files come back, also the two LFDs not counted as battles: 4 LFD, 3 TIE and 1 TFR.
    EXPECT_EQ(archiveDocuments(dir / "two.zip").files.size(), 8u);
    archivefix::writeArchive(dir / "none.zip", "zip", {file("README", "nothing here")});
    // An archive that reads well but holds nothing of the game is reported as an error, not as an
    // empty list.
    EXPECT_EQ(archiveDocuments(dir / "none.zip").error, kNoGameFileInArchive);
}

} // namespace
