// SPDX-License-Identifier: MIT
// vornak-cli for mission files (.tie): new, resave, dump, check.
#include "cli/cli.h"
#include "cli/text_form_io.h"
#include "mission/mission.h"
#include "mission/vocabulary.h"
#include "mission/mission_check.h"

#include <iostream>

namespace vornak::cli {
namespace {

bool load(const std::string& file, MissionFile& m) { return readReported(file, loadMission(file, m)); }

// A failed save is reported under the name of the file being written, and the code from fail
// becomes the command's exit code.
int save(const std::string& file, MissionFile& m)
{
    const Result r = saveMission(file, m);
    return r.ok() ? kOk : fail(file, r.error);
}

// The functions are matched by position: new, resave, dump, check.
const bool registered = registerKind({
    &kMissionKind,
    [](const std::string& out) {
        MissionFile m;
        makeNewMission(m);
        return save(out, m);
    },
    [](const std::string& in, const std::string& out) {
        MissionFile m;
        // The save runs only after a successful load, so an unreadable input leaves the output
        // file untouched.
        return load(in, m) ? save(out, m) : kFailed;
    },
    dumpJson,
    [](const std::string& in, std::ostream& out) {
        MissionFile m;
        if (!load(in, m))
            return kFailed;
        const auto lines = runMissionCheck(m);
        for (const auto& line : lines)
            out << printable(line) << '\n';
        // A mission with findings gives kFound, which keeps it apart from the kFailed of one that
        // could not be read.
        return lines.empty() ? kOk : kFound;
    },
});

} // namespace
} // namespace vornak::cli
