// SPDX-License-Identifier: MIT
#include "textform/text_form.h"

#include "base/file_io.h"
#include "textform/battle_text.h"
#include "textform/mission_text.h"

namespace vornak::textform {

namespace {

// Turns game files into JSON documents and JSON documents back into game files. Going out, bytes
// are parsed into a GameFile whose kind pointer then selects the document to build; coming back, a
// FieldReader fills a GameFile and the bytes are made from it. Kinds are told apart by address, so
// a DocumentKindInfo must be the shared constant itself and not a copy, and one that is neither
// mission nor battle is handled as a pilot file. Errors in the text travel as TextFormError until
// buildFromTextFile turns them into a failed Result.
Json envelope(const DocumentKindInfo& kind, Json body)
{
    Json j{{"format", kind.name}, {"version", kTextFormVersion}};
    // The body is this function's own copy, so its values can be moved out. A body field called
    // "format" or "version" would replace the one set above.
    for (auto it = body.begin(); it != body.end(); ++it)
        j[it.key()] = std::move(it.value());
    return j;
}

// Reads "format" and "version" and then the kind's fields.
void readKind(FieldReader& in, const DocumentKindInfo& kind, const std::filesystem::path& path, GameFile& file,
              std::vector<std::uint8_t>* bytes)
{
    in.describe("format", Json{{"const", kind.name}});
    in.describe("version", Json{{"type", "integer"}, {"minimum", 1}, {"maximum", kTextFormVersion}});
    // A null pointer from raw skips this check. The type is tested before get, which would throw
    // the JSON library's own exception for a number or an object instead of an error that names
    // the field.
    if (const Json* format = in.raw("format"); format && !(format->is_string() && format->get<std::string>() == kind.name))
        in.fail("format", std::string("expected \"") + kind.name + "\" for a " + kind.extension + " file, got " + shownValue(*format));
    // The number is checked against the range and not kept: each accepted version is read the same
    // way below.
    in.integer("version", 1, kTextFormVersion, kTextFormVersion);
    // The address is stored, not a copy, so `kind` must outlive `file`; toJson compares it later.
    file.kind = &kind;
    if (&kind == &kMissionKind) {
        missionFromJson(in, file.mission);
        in.finish();
        if (bytes)
            *bytes = serializeMission(file.mission);
    } else if (&kind == &kBattleKind) {
        // Reading a battle already yields its bytes, so there is no separate serializing step;
        // they are dropped when the caller passed no `bytes`.
        auto b = battleFromJson(in, baseNameOf(path), file.battle);
        in.finish();
        if (bytes)
            *bytes = std::move(b);
    } else {
        pilotFromJson(in, file.pilot);
        in.finish();
        if (bytes) {
            *bytes = pilotFileBytes(file.pilot.Pilots);
            // The trailer goes straight after the records, where readGameFile took it from, so a
            // longer pilot file comes back whole.
            bytes->insert(bytes->end(), file.pilot.Trailer.begin(), file.pilot.Trailer.end());
        }
    }
}

} // namespace

Json missionJsonDocument(const MissionFile& m) { return envelope(kMissionKind, missionToJson(m)); }
Json battleJsonDocument(const BattleFile& b) { return envelope(kBattleKind, battleToJson(b)); }
Json pilotDocument(const PilotFileText& p) { return envelope(kPilotKind, pilotToJson(p)); }

Json toJson(const GameFile& file)
{
    if (file.kind == &kMissionKind)
        return missionJsonDocument(file.mission);
    if (file.kind == &kBattleKind)
        return battleJsonDocument(file.battle);
    return pilotDocument(file.pilot);
}

Result readGameFile(std::span<const std::uint8_t> data, const DocumentKindInfo& kind, const std::filesystem::path& path,
                    GameFile& file)
{
    // Clears what an earlier read left, including the members of the other kinds. The kind is set
    // before parsing, so it is there even when the parse fails.
    file = GameFile{};
    file.kind = &kind;
    if (&kind == &kMissionKind)
        return parseMission(data, file.mission);
    if (&kind == &kBattleKind)
        return parseBattle(data, baseNameOf(path), file.battle, path.filename().string());
    Result r = parsePilotFile(data, file.pilot.Pilots);
    r.warnings.clear();   // the bytes after the records are kept here
    // The offset is valid only because a successful parse is taken to mean at least kPilotFileSize
    // bytes, hence the test first. A file 5 bytes longer than that leaves those 5 in Trailer; one
    // of exactly that size leaves it empty.
    if (r.ok())
        file.pilot.Trailer.assign(data.begin() + std::ptrdiff_t(kPilotFileSize), data.end());
    return r;
}

Result dumpFile(const std::filesystem::path& path, Json& out)
{
    const DocumentKindInfo* kind = documentKindOfFile(path.string());
    if (!kind)
        return Result::failure("Unknown File Type!");
    std::vector<std::uint8_t> data;
    if (std::string e = readWholeFile(path, data); !e.empty())
        return Result::failure(e);
    GameFile file;
    Result r = readGameFile(data, *kind, path, file);
    // `out` is left as it was when reading fails.
    if (r.ok())
        out = toJson(file);
    return r;
}

Json parseJsonText(std::string_view text)
{
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {   // a syntax error, or a number beyond every number type
        std::string what = e.what();
        if (const auto at = what.find("] "); at != std::string::npos)
            what = what.substr(at + 2);
        throw TextFormError("", "not JSON: " + what);
    }
}

// Fills only the member of `built` that belongs to `kind` and does not clear the rest, so pass a
// fresh GameFile.
std::vector<std::uint8_t> buildBytes(const Json& doc, const DocumentKindInfo& kind, const std::filesystem::path& path,
                                     GameFile& built)
{
    FieldReader in(doc, "");
    std::vector<std::uint8_t> bytes;
    readKind(in, kind, path, built, &bytes);
    return bytes;
}

std::string printedJson(const Json& doc)
{
    // Text that is not valid UTF-8 is written with replacement characters, where the default
    // handler would throw. The `false` leaves non-ASCII characters unescaped.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Result writeTextFormOf(const std::filesystem::path& gameFile, const std::filesystem::path& jsonFile)
{
    Json doc;
    Result r = dumpFile(gameFile, doc);
    if (!r.ok())
        return r;
    const std::string text = printedJson(doc);
    // Only the error is replaced, so warnings from the load still reach the caller. The span
    // points into `text`, which must live until the write returns.
    r.error = writeFileSafely(jsonFile, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return r;
}

Result buildFromTextFile(const std::filesystem::path& jsonFile, const std::filesystem::path& folder,
                         std::filesystem::path& built)
{
    std::vector<std::uint8_t> text;
    if (std::string e = readWholeFile(jsonFile, text); !e.empty())
        return Result::failure(e);
    std::vector<std::uint8_t> bytes;
    try {
        const Json doc = parseJsonText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        const DocumentKindInfo* kind = documentKindOf(doc);
        if (!kind)
            throw TextFormError("format", "expected \"mission\", \"battle\" or \"pilot\"");
        // Set before the bytes are made because the battle reader takes its base name from this
        // path; it stays set if building or writing then fails. Adding the extension to the stem
        // keeps inner dots: "a.b.json" gives "a.b" plus the extension.
        built = folder / (jsonFile.stem().string() + kind->extension);
        GameFile file;
        bytes = buildBytes(doc, *kind, built, file);
    } catch (const TextFormError& e) {
        return Result::failure(e.what());
    }
    return Result{writeFileSafely(built, bytes), {}};
}

Json schemaOf(const DocumentKindInfo& kind)
{
    Json schema{{"$schema", "https://json-schema.org/draft/2020-12/schema"},
                {"title", std::string("Vornak ") + kind.name + " text form, version " + std::to_string(kTextFormVersion)}};
    FieldReader in = FieldReader::describing(schema);
    GameFile file;
    // The describing reader records each field into `schema` as readKind asks for it, so a rule
    // added there shows up here too. The path only supplies a base name, and the null pointer
    // means no bytes are wanted.
    readKind(in, kind, std::string("file") + kind.extension, file, nullptr);
    return schema;
}

const DocumentKindInfo* documentKindOf(const Json& doc)
{
    // The order matters: looking up a missing key in a const JSON object is undefined, so contains
    // must come before the brackets.
    if (!doc.is_object() || !doc.contains("format") || !doc["format"].is_string())
        return nullptr;
    for (const DocumentKindInfo* kind : kDocumentKinds)
        if (doc["format"].get<std::string>() == kind->name)
            return kind;
    return nullptr;
}

} // namespace vornak::textform
