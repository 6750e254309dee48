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

bool load(const std::string& file, TMission& m) { return readReported(file, LoadMission(file, m)); }

int save(const std::string& file, TMission& m)
{
    const Result r = SaveMission(file, m);
    return r.ok() ? kOk : fail(file, r.error);
}

const bool registered = registerKind({
    &kMissionKind,
    [](const std::string& out) {
        TMission m;
        NewMission(m);
        return save(out, m);
    },
    [](const std::string& in, const std::string& out) {
        TMission m;
        return load(in, m) ? save(out, m) : kFailed;
    },
    dumpJson,
    [](const std::string& in, std::ostream& out) {
        TMission m;
        if (!load(in, m))
            return kFailed;
        const auto lines = CheckMission(m);
        for (const auto& line : lines)
            out << printable(line) << '\n';
        return lines.empty() ? kOk : kFound;
    },
});

} // namespace
} // namespace vornak::cli
