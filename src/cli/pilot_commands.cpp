// SPDX-License-Identifier: MIT
// vornak-cli commands for pilot files (.tfr): new, resave and dump.
#include "cli/cli.h"
#include "cli/text_form_io.h"
#include "pilot/pilot_window_values.h"
#include "pilot/pilot_record.h"
#include "pilot/pilot_rules.h"

#include <ostream>

namespace vornak::cli {
namespace {

int createPilot(const std::string& out)
{
    PilotFile pilot;
    makeNewPilot(pilot);
    const Result r = savePilot(out, pilot);
    return r.ok() ? kOk : fail(out, r.error);
}

// Loads and saves through the pilot window's own show and gather steps.
int resavePilot(const std::string& in, const std::string& out)
{
    PilotFile pilot;
    if (!readReported(in, loadPilot(in, pilot)))
        return kFailed;
    PilotWindowValues shown;
    shown.show(pilot.Regular, PilotPageItems{});
    shown.store(pilot.Regular, PilotPageItems{});
    if (const Result saved = savePilot(out, pilot); !saved.ok())
        return fail(out, saved.error);
    return kOk;
}

const bool registered = registerKind({&kPilotKind, createPilot, resavePilot, dumpJson, {}});

} // namespace
} // namespace vornak::cli
