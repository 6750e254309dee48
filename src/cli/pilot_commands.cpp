// SPDX-License-Identifier: MIT
// vornak-cli commands for pilot files (.tfr): new, resave and dump.
#include "cli/cli.h"
#include "cli/text_form_io.h"
#include "pilot/pilot_form.h"
#include "pilot/pilot_record.h"
#include "pilot/pilot_rules.h"

#include <ostream>

namespace vornak::cli {
namespace {

int createPilot(const std::string& out)
{
    TPilotForm form;
    form.NewPilot();
    const Result r = form.SavePilot(out);
    return r.ok() ? kOk : fail(out, r.error);
}

// Loads and saves through the pilot window's own show and gather steps.
int resavePilot(const std::string& in, const std::string& out)
{
    TPilotForm form;
    if (!readReported(in, form.LoadPilot(in)))
        return kFailed;
    if (const Result saved = form.SavePilot(out); !saved.ok())
        return fail(out, saved.error);
    return kOk;
}

const bool registered = registerKind({&kPilotKind, createPilot, resavePilot, dumpJson, {}});

} // namespace
} // namespace vornak::cli
