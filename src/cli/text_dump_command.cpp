// SPDX-License-Identifier: MIT
// vornak-cli dump: a file of any kind as its text form, as JSON or (with --text) one field a line.
#include "cli/cli.h"
#include "cli/text_form_io.h"
#include "textform/record_diff.h"
#include "textform/text_form.h"

#include <ostream>

namespace vornak::cli {

bool dumpTextForm(const std::string& file, textform::Json& out)
{
    return readReported(file, textform::dumpFile(file, out));
}

int dumpJson(const std::string& in, std::ostream& out)
{
    textform::Json doc;
    if (!dumpTextForm(in, doc))
        return kFailed;
    out << textform::printedJson(doc);
    return kOk;
}

int dumpLines(const std::string& in, std::ostream& out)
{
    textform::Json doc;
    if (!dumpTextForm(in, doc))
        return kFailed;
    out << textform::lineForm(doc);
    return kOk;
}

} // namespace vornak::cli
