// SPDX-License-Identifier: MIT
// vornak-cli verify: the mission and battle verifiers over any number of files, one finding a
// line or as JSON.
#include "battle/battle_verify.h"
#include "battle/lfd_file.h"
#include "cli/cli.h"
#include "cli/command_line.h"
#include "textform/text_form.h"
#include "mission/mission.h"
#include "mission/mission_verify.h"

#include <filesystem>
#include <iostream>

namespace vornak::cli {
namespace {

namespace fs = std::filesystem;

// Kept apart from the shared exit codes so a script can tell errors in a mission from warnings and
// from unreadable files.
constexpr int kErrorsFound = 3;

// Holds one outcome or the other: when failure is set, findings is empty. An empty failure is the
// sign that the file was verified, so every failing path has to fill it in.
struct Verified {
    std::string file;
    std::string failure;   // the file could not be read
    std::vector<Finding> findings;
};

Verified verifyFile(const std::string& file, const std::string& missionDir)
{
    Verified v{file, {}, {}};
    const DocumentKindInfo* kind = documentKindOfFile(file);
    // Kinds are compared by address, so this works only with the shared kind objects themselves. A
    // null pointer or another kind falls through to the last branch and becomes a failure.
    if (kind == &kMissionKind) {
        MissionFile m;
        const LoadResult r = loadMission(file, m);
        if (!r.ok()) {
            v.failure = r.error;
            return v;
        }
        // The verifier's list is assigned first and the load's warnings are appended after it; the
        // other order would lose them. As Warning findings they also count towards the exit code.
        v.findings = verifyMissionFile(m);
        for (const std::string& warning : r.warnings)
            v.findings.push_back({Severity::Warning, Subject::Mission, 0, "briefing", warning});
    } else if (kind == &kBattleKind) {
        BattleFile b;
        const BattleReadReport r = readBattleFile(file, b);
        if (!r.ok()) {
            v.failure = r.error;
            return v;
        }
        // A folder given with --mission wins over the battle's own. For a plain "battle1.lfd" the
        // parent path is empty, so the next line passes "." instead.
        const fs::path folder = missionDir.empty() ? fs::path(file).parent_path() : fs::path(missionDir);
        v.findings = verifyBattle(b, folder.empty() ? fs::path(".") : folder);
        for (const auto& w : r.warnings)
            v.findings.push_back({Severity::Warning, Subject::Mission, 0, "battle file", w});
    } else {
        v.failure = "only missions (.tie) and battles (.lfd) can be verified";
        return v;
    }
    // Sorting waits until the load warnings are in, so they take their place among the verifier's
    // findings.
    sortFindings(v.findings);
    return v;
}

// Prints one array with an entry for each file, even when there is only one. An entry has "error"
// or "findings", never both, and a file with nothing to tell still gets an empty "findings" array.
void writeJson(std::ostream& out, const std::vector<Verified>& all)
{
    using textform::bytesToJsonText;
    textform::Json list = textform::Json::array();
    for (const auto& v : all) {
        textform::Json j{{"file", bytesToJsonText(v.file)}};
        if (!v.failure.empty()) {
            j["error"] = bytesToJsonText(v.failure);
        } else {
            textform::Json findings = textform::Json::array();
            for (const auto& f : v.findings)
                findings.push_back(textform::Json{{"severity", severityName(f.severity)},
                                                  {"subject", subjectName(f.subject)},
                                                  {"index", f.index},
                                                  {"where", bytesToJsonText(f.where)},
                                                  {"advice", bytesToJsonText(f.advice)}});
            j["findings"] = std::move(findings);
        }
        list.push_back(std::move(j));
    }
    out << textform::printedJson(list);
}

int verifyCommand(const Given& given, std::ostream& out)
{
    const bool json = given.isSet("json");
    // An empty folder means the option was not used, and verifyFile then falls back to the
    // battle's own folder.
    const std::string missionDir = given.value("mission");
    const std::vector<std::string>& files = given.arguments();

    std::vector<Verified> all;
    bool unreadable = false, errors = false, warnings = false;
    for (const auto& file : files) {
        // One bad file does not stop the rest. The reference taken next is good only until the
        // following push_back, which may move the vector's elements, so it must not be kept beyond
        // this pass.
        all.push_back(verifyFile(file, missionDir));
        const Verified& v = all.back();
        unreadable = unreadable || !v.failure.empty();
        for (const auto& f : v.findings) {
            errors = errors || f.severity == Severity::Error;
            warnings = warnings || f.severity == Severity::Warning;
        }
    }
    // With --json the failures go into the printed document and fail is not called for them; the
    // exit code is worked out the same way in both forms.
    if (json) {
        writeJson(out, all);
    } else {
        for (const auto& v : all) {
            // The value fail returns is dropped here because the flags gathered above decide the
            // exit code.
            if (!v.failure.empty())
                fail(v.file, v.failure);
            for (const auto& f : v.findings)
                out << printable(v.file) << ": " << severityName(f.severity) << ": " << printable(f.where) << ": "
                    << printable(f.advice) << '\n';
        }
    }
    // The gravest outcome wins. One unreadable file beside one with errors gives kFailed, errors
    // with warnings give kErrorsFound, and findings that are neither errors nor warnings leave
    // kOk.
    if (unreadable)
        return kFailed;
    if (errors)
        return kErrorsFound;
    return warnings ? kFound : kOk;
}

// FILE is declared OneOrMore, which is why verifyCommand loops over the whole argument list.
[[maybe_unused]] const bool verifyTool = registerCommand({
    {.words = "verify",
     .summary = "Prints the verifier's findings for missions and battles",
     .arguments = {{"FILE", "a mission (.tie) or a battle (.lfd)", ArgumentDefinition::OneOrMore}},
     .options = {{"json", "", "print the findings of every file as JSON"},
                 {"mission", "DIR", "where a battle's missions are; by default the battle's own folder"}},
     .exits = {{kOk, "nothing but notes"},
               {kFound, "warnings, no error"},
               {kErrorsFound, "errors"},
               {kFailed, "a file could not be read or verified, or a bad command line"}},
     .example = "vornak-cli verify b1m1.tie b1m2.tie\n"
                "vornak-cli verify --json --mission tie/mission battle1.lfd"},
    verifyCommand});

} // namespace
} // namespace vornak::cli
