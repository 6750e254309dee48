// SPDX-License-Identifier: MIT
// The text form of every kind of file: dump then build gives the file back byte for byte, left-out
// fields take a new document's values, refusals name the JSON path, and the schema holds the same
// rules.
#include "support/mission_builder.h"
#include "support/testutil.h"
#include "battle/battle_texts.h"
#include "mission/vocabulary.h"
#include "textform/mission_text.h"
#include "textform/record_diff.h"
#include "textform/text_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace vornak;
using namespace vornak::textform;

namespace {

// The text form of `bytes` read as a file named `name`, written out as text and read back.
Json dumpOf(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    testutil::ScratchDir dir;
    // dumpFile takes a path, so the bytes go to disk first, under the name whose extension tells
    // the kind of file.
    testutil::writeBytes(dir / name, bytes);
    Json doc;
    const Result r = dumpFile(dir / name, doc);
    EXPECT_TRUE(r.ok()) << r.error;
    // Passing through written text, not just the object in memory, makes a value lost in printing
    // or parsing show up in the round trip.
    return parseJsonText(doc.dump(2));
}

// Builds a file from its text form, taking the kind from the extension of `name`. The kind is
// dereferenced unchecked, so `name` must end in an extension that documentKindOfFile knows. The
// built GameFile is dropped; tests that need it call buildBytes themselves.
std::vector<std::uint8_t> buildOf(const Json& doc, const std::string& name)
{
    GameFile built;
    return buildBytes(doc, *documentKindOfFile(name), name, built);
}

// Uses EXPECT, so a mismatch in one file does not keep the caller from trying the next; `name`
// tells which file failed.
void expectRoundTrip(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    const Json doc = dumpOf(bytes, name);
    EXPECT_EQ(buildOf(doc, name), bytes) << name;
}

std::vector<std::uint8_t> battleBytes(const BattleFile& b, const std::string& name) { return serializeBattle(b, baseNameOf(name)); }

// A battle as another tool may leave it: a resource before the battle's own, text groups in
// another arrangement with a byte after the last NUL, a TEXT header whose name disagrees with its
// entry, a picture entry longer than its header says, bytes after the directory and after the
// last resource.
std::vector<std::uint8_t> unusualBattle()
{
    std::vector<std::vector<std::uint8_t>> data{
        {1, 2, 3},                                                               // ANIM first
        {4, 0, 2, 0, 'n', 0, 4, 0, 't', 0, 0, 0, 9, 0, 'p', 'i', 'c', 0, 0, '1', ' ', '2', 0, 3, 0, 'm', 0, 0x7f},
        {9, 8, 7, 6, 5},                                                         // DELT, 2 bytes past its header
    };
    // group 3 holds "m" and then a stray byte after its last NUL; group count 4.
    std::vector<std::array<char, 5>> types{{"ANIM"}, {"TEXT"}, {"DELT"}};
    // data, types and names run in parallel: index i describes the same resource in each.
    std::vector<std::string> names{"intro", "BATTLE9", "pic"};
    std::vector<std::uint8_t> out;
    auto header = [&](const std::string& type, const std::string& nm, std::int32_t length) {
        LfdEntryHeader h = makeLfdHeader(type, nm, length);
        out.insert(out.end(), h.bytes.begin(), h.bytes.end());
    };
    // The directory's length covers three 16-byte entries and the three stray bytes appended after
    // them, 51 in all. Without the added 3, those bytes would be taken for the start of the first
    // resource.
    header("RMAP", "Resource", 16 * 3 + 3);
    for (std::size_t i = 0; i < 3; ++i)
        header(types[i].data(), names[i], std::int32_t(data[i].size()));
    out.insert(out.end(), {0xAA, 0xBB, 0xCC});
    for (std::size_t i = 0; i < 3; ++i) {
        // The second header of each resource may differ from its directory entry: the TEXT one
        // says "other" instead of "BATTLE9", and the DELT one says 3 where the directory says 5.
        header(types[i].data(), i == 1 ? "other" : names[i], i == 2 ? 3 : std::int32_t(data[i].size()));
        out.insert(out.end(), data[i].begin(), data[i].end());
    }
    out.insert(out.end(), {'e', 'n', 'd'});
    return out;
}

} // namespace

// Covers each kind of file: generated missions, the pilots found in the test data folder, a new
// battle and the unusual one. The checks after the round trips pin down where the unusual parts
// are kept, since equal bytes alone would not show that.
TEST(TextForm, DumpThenBuildGivesEveryFileBack)
{
    // The seed also varies the sizes: seed 4 gives 28 flight groups, no messages, 36 briefing
    // events and texts, while odd seeds leave the texts out.
    for (unsigned seed = 1; seed <= 6; ++seed)
        expectRoundTrip(testutil::buildRawMission({int(seed * 7 % 30), int(seed * 5 % 20), int(seed * 9 % 60), seed % 2 == 0, seed}),
                        "m.tie");
    expectRoundTrip(testutil::buildLargestMission(), "big.tie");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VORNAK_TEST_DATA) / "pilots"))
        if (documentKindOfFile(entry.path().string()) == &kPilotKind)
            expectRoundTrip(testutil::readBytes(entry.path()), "p.tfr");
    BattleFile battle;
    makeNewBattle(battle, "battle1");
    storeMissionDescription(battle, 0, {});
    expectRoundTrip(battleBytes(battle, "battle1.lfd"), "battle1.lfd");
    expectRoundTrip(unusualBattle(), "battle9.lfd");
    // Each unusual part is kept by its own field.
    const Json unusual = dumpOf(unusualBattle(), "battle9.lfd");
    for (const char* key : {"TextGroups", "DirectoryTail", "Trailer"})
        EXPECT_TRUE(unusual.contains(key)) << key;
    const Json& resources = unusual["Resources"];
    // The list is indexed below, so a wrong count must end the test here.
    ASSERT_EQ(resources.size(), 3u);
    // Bytes are written as hexadecimal digits, two a byte: 1, 2, 3 becomes "010203".
    EXPECT_EQ(resources[0]["Data"], "010203");
    EXPECT_EQ(resources[1]["Header"]["Name"], "other");
    EXPECT_TRUE(resources[1].contains("Data"));   // the byte after the last NUL
    // The resource holds 9, 8, 7, 6, 5 and its header claims 3 bytes, so the last two, 6 and 5, go
    // to Extra.
    EXPECT_EQ(resources[2]["Extra"], "0605");
    // Built under another name, the TEXT resource takes that name, as a save does, and the file
    // reads back with the same texts.
    GameFile renamed;
    buildBytes(unusual, kBattleKind, "renamed.lfd", renamed);
    GameFile original;
    // This is the battle read straight from the bytes, the standard for the comparison below, so
    // the test ends if it cannot be read.
    ASSERT_TRUE(readGameFile(unusualBattle(), kBattleKind, "battle9.lfd", original).ok());
    EXPECT_EQ(renamed.battle.TextGroups, original.battle.TextGroups);
    EXPECT_EQ(renamed.battle.TextAsRead.Entry.Name(), "renamed");
}

// Each fill is tried three ways: as it is, with changes behind the records, and with the briefing
// block overwritten. The question lengths and the pilot are set up separately below.
TEST(TextForm, FieldsAtTheirExtremesSurvive)
{
    // Every record byte at 0x00, at 0xFF and at random, texts with bytes after a NUL, a briefing
    // block that does not unpack to its end, bytes after the last question, odd question lengths.
    auto mission = testutil::buildRawMission({4, 3, 10, true, 11});
    // The offset of the briefing block: header, 4 flight groups, 3 messages and 84 more bytes,
    // 1980 in all. It must follow the counts given to buildRawMission above.
    const std::size_t records = 458 + 292 * 4 + 90 * 3 + 84;
    // -1 stands for random bytes, from a generator started anew for each fill so that a failure
    // can be repeated.
    for (int fill : {0x00, 0xFF, -1}) {
        auto bytes = mission;
        std::mt19937 random(7);
        // Starting at 14 leaves the flight group and message counts at offsets 2 and 4 intact;
        // with other counts, the later sections would be looked for in the wrong place.
        for (std::size_t i = 14; i < records; ++i)
            if (i < 2 || i > 5)
                bytes[i] = std::uint8_t(fill < 0 ? random() : unsigned(fill));
        expectRoundTrip(bytes, "x.tie");
        auto tail = bytes;
        tail[records + 20] = 0x55;                        // a word past the event stream
        tail.insert(tail.end(), {1, 2, 3});
        expectRoundTrip(tail, "x.tie");
        auto junk = bytes;
        // Exactly the 810 bytes of the briefing block are filled, which wipes out its word count
        // and end marker but leaves the counted texts after it readable.
        std::fill(junk.begin() + std::ptrdiff_t(records), junk.begin() + std::ptrdiff_t(records + 810), 0xFF);
        expectRoundTrip(junk, "x.tie");
    }
    MissionFile m;
    makeNewMission(m);
    // A used entry's length includes two condition bytes, so 1 has room for the first but not the
    // second.
    m.PostOfficerQuestions[0].Length = 1;
    m.PostOfficerQuestions[0].Cond1 = 9;
    // A count no list can have, which must come back as it was and not be replaced by the real
    // number of groups.
    m.Header.setNumFGs(-3);
    // The explicit length of 4 is needed: built from the literal alone, the string would stop at
    // the NUL and hold only "a".
    m.Tags[0].setText(std::string("a\0b\xff", 4));
    expectRoundTrip(serializeMission(m), "q.tie");

    std::vector<std::uint8_t> pilot(kPilotFileSize + 5);
    // Every byte has its top bit set, so a signed field of any width is negative. The five bytes
    // past kPilotFileSize must survive too.
    for (std::size_t i = 0; i < pilot.size(); ++i)
        pilot[i] = std::uint8_t(i % 2 ? 0xFF : 0x80);
    expectRoundTrip(pilot, "p.tfr");
}

// Builds documents with fields left out and compares the bytes with those of a mission, pilot or
// battle made directly in code, so any difference in a default shows.
TEST(TextForm, LeftOutFieldsTakeANewDocumentsValues)
{
    // Values may be given as a name, a number or a name with its number: "TIE Fighter" is 5, "Gray
    // Planet (8)" is 8 and "Unknown (57)" is 57. "IFF 3" counts from one, so it is stored as 2.
    const Json doc = parseJsonText(R"J({"format": "mission", "FlightGroups": [
        {"Name": "Alpha", "Craft": "TIE Fighter", "Waypoints": {"WP1": {"X": 1600, "Enabled": true}}},
        {"Craft": 87, "Status": "Gray Planet (8)", "IFF": "IFF 3"}, {"Craft": "Unknown (57)"}]})J");
    GameFile built;
    const auto bytes = buildBytes(doc, kMissionKind, "a.tie", built);
    MissionFile expected;
    makeNewMission(expected);
    FlightGroupRecord alpha = newFlightGroup();
    alpha.setName("Alpha");
    alpha.setShipType(5);
    // WP1 is point 4, because the four start points come first.
    alpha.setX(4, 1600);
    alpha.setPointEnabled(4, 1);
    FlightGroupRecord other = newFlightGroup();
    other.setShipType(87);
    other.setStatus(8);
    other.setIFF(2);
    appendFlightGroup(expected, alpha);
    appendFlightGroup(expected, other);
    FlightGroupRecord third = newFlightGroup();
    third.setShipType(57);
    appendFlightGroup(expected, third);
    EXPECT_EQ(bytes, serializeMission(expected));

    MissionFile fresh;
    makeNewMission(fresh);
    EXPECT_EQ(buildOf(parseJsonText(R"J({"format": "mission"})J"), "n.tie"), serializeMission(fresh));
    // Without a "format" field the kind comes from the file name alone, and a pilot with nothing
    // given is all zero bytes.
    EXPECT_EQ(buildOf(parseJsonText("{}"), "n.tfr"), std::vector<std::uint8_t>(kPilotFileSize, 0));
    BattleFile battle;
    makeNewBattle(battle, "b");
    // An empty mission list gives the same bytes as a new battle, whose name comes from the file
    // name.
    EXPECT_EQ(buildOf(parseJsonText(R"J({"Missions": []})J"), "b.lfd"), serializeBattle(battle, "b"));
}

// Each case holds a file name, which picks the kind, a faulty text and the start of the error it
// must give. Faults found while parsing are reported under "(top)", the others under the path of
// the field.
TEST(TextForm, RefusalsNameTheJsonPathAndWhatWasExpected)
{
    // Three empty groups come first, so the path must show the real index, 3, and not just the
    // first one.
    const std::string fg3 = R"J({"FlightGroups": [{}, {}, {}, {"Waypoints": {"WP1": {"X": "abc"}}}]})J";
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"m.tie", fg3, "FlightGroups[3].Waypoints.WP1.X: expected a number from -32768 to 32767, got \"abc\""},
        {"m.tie", R"J({"FlightGroups": [{"Name": "ABCDEFGHIJKLMNOPQRST"}]})J",
         "FlightGroups[0].Name: expected a text of at most 12 characters, got 20"},
        {"m.tie", R"J({"FlightGroups": [{"Craft": "Star Destroyer II"}]})J", "FlightGroups[0].Craft: expected one of the names"},
        {"m.tie", R"J({"Messages": [{"Delay": 256}]})J", "Messages[0].Delay: expected a number from 0 to 255, got 256"},
        {"m.tie", R"J({"Header": {"NumFGs": 2}})J", "Header.NumFGs: expected 0"},
        {"m.tie", R"J({"Briefing": {"Events": [{"Type": "Move Map", "Ref": 3}]}})J", "Briefing.Events[0].Ref: unknown field"},
        {"m.tie", R"J({"Tags": ["\u0100"]})J", "Tags[0]: expected a text of characters U+0000 to U+00FF"},
        {"m.tie", R"J({"format": "pilot"})J", "format: expected \"mission\" for a .tie file, got \"pilot\""},
        {"m.tie", R"J({"FlightGroup": []})J", "FlightGroup: unknown field"},
        {"m.tie", "[1, 2", "(top): not JSON"},
        {"m.tie", "{\"Header\": {\"Marker\": 1E4444}}", "(top): not JSON"},
        {"p.tfr", R"J({"Regular": {"Score": 2147483648}})J", "Regular.Score: expected a number from -2147483648 to 2147483647"},
        {"p.tfr", R"J({"Backup": {"BattleScores": [[1, 2], [3, "x"]]}})J", "Backup.BattleScores[1][1]: expected a number"},
        {"b.lfd", R"J({"Missions": [{"Name": "a\u0000b"}]})J", "Missions[0].Name: expected a text without U+0000"},
        {"b.lfd", R"J({"Name": "x", "TextGroups": []})J", "Name: expected either the battle's fields"},
        {"b.lfd", R"J({"PictureName": "toolongname"})J", "PictureName: expected a name of at most 8 characters"},
    };
    for (const auto& [file, text, message] : cases) {
        std::string error;
        try {
            // Parsing stands inside the try as well, because text that is not JSON is refused
            // there, before any building.
            buildOf(parseJsonText(text), file);
        } catch (const TextFormError& e) {
            error = e.what();
        }
        // Only the start of the error is compared, so a case may leave off its end. If nothing is
        // thrown, error stays empty and the comparison fails.
        EXPECT_EQ(error.substr(0, message.size()), message) << text;
    }
}

namespace {

// The part of JSON Schema the published schemas use.
bool valid(const Json& v, const Json& s, std::string& where, const std::string& path = "")
{
    // Notes the reason and gives false in one step. Callers pass a nested failure up without
    // touching `where`, so it keeps the innermost path.
    auto no = [&](const std::string& why) {
        where = path + ": " + why;
        return false;
    };
    // The first alternative that fits settles the matter, and other keywords beside anyOf are not
    // looked at. The reasons of failed alternatives are dropped, since a later one may still fit.
    if (s.contains("anyOf")) {
        for (const auto& alt : s["anyOf"])
            if (std::string ignored; valid(v, alt, ignored, path))
                return true;
        return no("no alternative fits");
    }
    if (s.contains("const") && v != s["const"])
        return no("not the constant");
    const std::string type = s.value("type", std::string());
    // Both bounds are read without asking whether they exist, so each integer in a schema must
    // give a minimum and a maximum.
    if (type == "integer" && !(v.is_number_integer() && v >= s["minimum"] && v <= s["maximum"]))
        return no("not an integer in range");
    // Counts characters, not bytes, as maxLength does: UTF-8 continuation bytes, of the form
    // 10xxxxxx, are skipped, so "é" with its two bytes counts as one.
    auto characters = [](const std::string& t) {
        return std::size_t(std::count_if(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    if (type == "string" && !(v.is_string() && (!s.contains("maxLength") || characters(v.get<std::string>()) <= s["maxLength"])))
        return no("not a string of its length");
    if (type == "boolean" && !v.is_boolean())
        return no("not a boolean");
    if (type == "null" && !v.is_null())
        return no("not null");
    if (type == "array") {
        // As with the integer bounds, maxItems must be present in every array schema.
        if (!v.is_array() || v.size() > s["maxItems"])
            return no("not a list of its length");
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!valid(v[i], s["items"], where, itemPath(path, i)))
                return false;
    }
    if (type == "object") {
        if (!v.is_object())
            return no("not an object");
        // Walks the fields the value has, not those the schema lists, so a left-out field passes
        // while an unknown one is refused.
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!s["properties"].contains(it.key()))
                return no("field " + it.key() + " not allowed");
            if (!valid(it.value(), s["properties"][it.key()], where, path + "." + it.key()))
                return false;
        }
    }
    return true;
}

} // namespace

// Takes one file of each kind and checks its dump against that kind's schema, then gives the
// schemas a number out of range and an unknown field.
TEST(TextForm, EveryDumpFitsItsSchemaAndTheSchemaRefusesWhatBuildRefuses)
{
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> files{
        {testutil::buildLargestMission(), "m.tie"},
        {testutil::readBytes(std::filesystem::path(VORNAK_TEST_DATA) / "pilots" / "RUSTY.tfr"), "p.tfr"},
        {unusualBattle(), "battle9.lfd"},
    };
    for (const auto& [bytes, name] : files) {
        const Json schema = schemaOf(*documentKindOfFile(name));
        std::string where;
        // `where` begins with a dot, so printed after the name it reads as one path, such as
        // "m.tie.FlightGroups[0].Name: ...".
        EXPECT_TRUE(valid(dumpOf(bytes, name), schema, where)) << name << where;
    }
    std::string where;
    // 40000 lies above 32767, the highest value a coordinate can hold.
    EXPECT_FALSE(valid(parseJsonText(R"J({"FlightGroups": [{"Waypoints": {"WP1": {"X": 40000}}}]})J"), schemaOf(kMissionKind), where));
    // The misspelt key is intended: it must be refused as a field the schema does not have.
    EXPECT_FALSE(valid(parseJsonText(R"J({"Regular": {"Nmae": 1}})J"), schemaOf(kPilotKind), where));
}

TEST(TextForm, DiffNamesExactlyTheChangedFields)
{
    // The last option, 4 map points, gives each group a readable name and a listed craft. Group 1
    // is "Beta" and no listed craft is 200, so the edits below really change something.
    auto bytes = testutil::buildRawMission({3, 2, 8, true, 5, 4});
    const Json a = dumpOf(bytes, "m.tie");
    EXPECT_TRUE(diffTextForms(a, a).empty());

    Json b = a;
    b["FlightGroups"][1]["Name"] = "Zeta9";
    b["FlightGroups"][1]["Craft"] = 200;
    b["FlightGroups"][1]["Waypoints"]["WP1"]["X"] = 2000;
    const Json before = a["FlightGroups"][1];
    // Built and dumped again, so the changes pass through the file.
    const Json c = dumpOf(buildOf(b, "m.tie"), "m.tie");
    const auto changes = diffTextForms(a, c);
    // The count proves that nothing else is reported; the entries are indexed below, so a wrong
    // count ends the test.
    ASSERT_EQ(changes.size(), 3u);
    const std::string subject = flightGroupTitle(before, 1) + ": ";
    EXPECT_EQ(changes[0].path, "FlightGroups[1].Name");
    // The escaped bytes are the UTF-8 arrow between the old and the new value.
    EXPECT_EQ(changes[0].words, subject + "Name " + before["Name"].dump() + " \xe2\x86\x92 \"Zeta9\"");
    EXPECT_EQ(changes[1].path, "FlightGroups[1].Craft");
    // The edit gave the number 200, but after the rebuild the dump writes a craft without a name
    // as "Unknown (200)".
    EXPECT_EQ(changes[1].after, "Unknown (200)");
    EXPECT_EQ(changes[2].path, "FlightGroups[1].Waypoints.WP1.X");
    char from[32];
    // The words show a coordinate divided by 160, with two decimals: 2000 becomes 12.50. The path
    // and the stored value keep the raw number.
    std::snprintf(from, sizeof from, "%.2f", before["Waypoints"]["WP1"]["X"].get<double>() / 160);
    EXPECT_EQ(changes[2].words, subject + "WP1 X " + from + " \xe2\x86\x92 12.50");

    Json d = a;
    d["Messages"][0]["Text"] = "Attack now!";
    d["Strings"][3] = "Watch the convoy";
    // Inserting at the front shifts every later event by one, yet the diff must report a single
    // added caption. Time 144 reads as 0:12.00, 12 units a second, and Ref 3 points to Strings[3],
    // so the words show the new text set above.
    d["Briefing"]["Events"].insert(d["Briefing"]["Events"].begin(), Json{{"Time", 144}, {"Type", "Caption Text"}, {"Ref", 3}});
    const auto more = diffTextForms(a, d);
    ASSERT_EQ(more.size(), 3u);
    EXPECT_EQ(more[0].words, "Message 0: text " + a["Messages"][0]["Text"].dump() + " \xe2\x86\x92 \"Attack now!\"");
    EXPECT_EQ(more[1].words, "Briefing: caption at 0:12.00 added \"Watch the convoy\"");
    EXPECT_EQ(more[2].path, "Strings[3]");
}

// Checks the start of the line form and a few lines from its inside, using a mission with one
// group and no messages.
TEST(TextForm, LineFormHasOneFieldALine)
{
    MissionFile m;
    makeNewMission(m);
    FlightGroupRecord fg = newFlightGroup();
    fg.setName("Alpha");
    appendFlightGroup(m, fg);
    const std::string lines = lineForm(missionJsonDocument(m));
    // The 37 characters are 19 for the format line, 12 for the version line, both with their line
    // breaks, and 6 for "Header".
    EXPECT_EQ(lines.substr(0, 37), "format = \"mission\"\nversion = 1\nHeader");
    // The line breaks on both sides make sure that the field has a line to itself.
    EXPECT_NE(lines.find("\nFlightGroups[0].Name = \"Alpha\"\n"), std::string::npos);
    EXPECT_NE(lines.find("\nFlightGroups[0].Waypoints.WP1.X = 0\n"), std::string::npos);
    // An empty list still gets a line; otherwise it could not be told from a field left out.
    EXPECT_NE(lines.find("\nMessages = []\n"), std::string::npos);
}
