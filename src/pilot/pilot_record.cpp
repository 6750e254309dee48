// SPDX-License-Identifier: MIT
#include "pilot/pilot_record.h"

#include <utility>

#include "base/file_io.h"

#include <algorithm>

namespace vornak {

Result parsePilotFile(std::span<const std::uint8_t> data, PilotFile& doc)
{
    // Reads into a local so that a short file cannot leave doc half replaced: with 3000 bytes the
    // first record fits, but only 1072 remain for the second.
    PilotFile read;
    ByteReader reader(data);
    if (!reader.read(read.Regular.bytes.data(), PilotRecord::kSize) || !reader.read(read.Backup.bytes.data(), PilotRecord::kSize))
        return Result::failure(kReadBeyondEnd);
    doc = read;
    Result r;
    if (std::string warning = pilotFileWarning(data.size()); !warning.empty())
        r.warnings.push_back(std::move(warning));
    return r;
}

// The result is 3856 bytes whatever the size of the file that was loaded.
std::vector<std::uint8_t> pilotFileBytes(const PilotFile& doc)
{
    std::vector<std::uint8_t> out;
    out.reserve(kPilotFileSize);
    out.insert(out.end(), doc.Regular.bytes.begin(), doc.Regular.bytes.end());
    out.insert(out.end(), doc.Backup.bytes.begin(), doc.Backup.bytes.end());
    return out;
}

void makeNewPilot(PilotFile& doc)
{
    doc = PilotFile{};
}

void swapPilots(PilotFile& doc)
{
    std::swap(doc.Regular, doc.Backup);
}

void clearRegularPilot(PilotFile& doc)
{
    doc.Regular = PilotRecord{};
}

std::string pilotFileWarning(std::size_t fileSize)
{
    // Returning here also keeps the unsigned subtraction below from wrapping. A file of 3900 bytes
    // warns of 44.
    if (fileSize <= kPilotFileSize)
        return {};
    return "This file holds " + std::to_string(fileSize - kPilotFileSize)
        + " bytes after the two pilot records; saving will not keep them.";
}

Result loadPilot(const std::filesystem::path& path, PilotFile& doc)
{
    std::vector<std::uint8_t> data;
    Result r{readWholeFile(path, data), {}};
    if (r.ok())
        r = parsePilotFile(data, doc);
    // Covers both failures, an unreadable file and one that is too short; neither step empties doc
    // itself.
    if (!r.ok())
        makeNewPilot(doc);
    return r;
}

Result savePilot(const std::filesystem::path& path, const PilotFile& doc)
{
    // The whole image is built in memory before any writing starts.
    return {writeFileSafely(path, pilotFileBytes(doc)), {}};
}

} // namespace vornak
