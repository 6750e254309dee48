// SPDX-License-Identifier: MIT
#pragma once
// The text form of every kind of game file: a JSON document with "format" (mission, battle or
// pilot) and "version" at the top and the file's records below, which builds the same file again
// byte for byte. The command-line tool and the editor both go through here.
#include "base/document_kinds.h"
#include "base/result.h"
#include "battle/lfd_file.h"
#include "mission/mission.h"
#include "textform/json_fields.h"
#include "textform/pilot_text.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vornak::textform {

// A file of one kind as the program holds it.
struct GameFile {
    const DocumentKindInfo* kind = nullptr;
    MissionFile mission;
    BattleFile battle;
    PilotFileText pilot;
};

// The text form of a file held in memory ("format", "version", then the records).
Json toJson(const GameFile& file);
Json missionJsonDocument(const MissionFile& m);
Json battleJsonDocument(const BattleFile& b);
Json pilotDocument(const PilotFileText& p);

// Reads a file's bytes as a file of `kind` named `path` (a battle finds its TEXT resource by the
// file's name). A pilot file's bytes after its two records are kept.
Result readGameFile(std::span<const std::uint8_t> data, const DocumentKindInfo& kind, const std::filesystem::path& path,
                    GameFile& file);
// Reads the game file `path` (its kind by its extension) into its text form. The warnings of
// the load come with it.
Result dumpFile(const std::filesystem::path& path, Json& out);

// The file of kind `kind` that `doc` describes, for a file named `path` (a battle's TEXT resource
// carries the file's name): its bytes, and the file as read back from them. Throws TextFormError
// naming the JSON path of the first value the file cannot hold.
std::vector<std::uint8_t> buildBytes(const Json& doc, const DocumentKindInfo& kind, const std::filesystem::path& path,
                                     GameFile& built);
// Parses JSON text; throws TextFormError for text that is not JSON.
Json parseJsonText(std::string_view text);

// The text form of the game file `gameFile` written to `jsonFile` through the safe writer, as
// vornak-cli dump prints it.
Result writeTextFormOf(const std::filesystem::path& gameFile, const std::filesystem::path& jsonFile);
// Builds the file that the text form in `jsonFile` describes (its kind by its "format") into
// `folder`, named after the JSON file with the kind's extension; `built` becomes its path.
Result buildFromTextFile(const std::filesystem::path& jsonFile, const std::filesystem::path& folder,
                         std::filesystem::path& built);
// The text as dump prints it: two-space indents, a final line end.
std::string printedJson(const Json& doc);

// The JSON Schema of a kind's text form, made by the same reader that checks build's input.
Json schemaOf(const DocumentKindInfo& kind);

// The kind a text form names in its "format"; nullptr when none is named.
const DocumentKindInfo* documentKindOf(const Json& doc);

} // namespace vornak::textform
