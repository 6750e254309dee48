// SPDX-License-Identifier: MIT
#include "textform/pilot_text.h"

#include "pilot/pilot_rules.h"

#include <array>

namespace vornak::textform {

namespace {

using R = PilotRecord;

// One field of the record: a number (or a table of them) of `width` bytes at `offset`.
struct PilotField {
    const char* key;
    std::size_t offset;
    int width;            // 1, 2 or 4 bytes
    bool isSigned;
    int rows;             // 0: a single value; otherwise a list of rows ...
    // Values lie row after row without gaps, so column c of row r is value r * columns + c; with 8
    // columns, row 2, column 3 is value 19, which is 76 bytes past the offset at width 4.
    int columns;          // ... each a list of this many values when above 0
    PilotNames names{};   // values by name
    // Written with flagJson; when reading, true and false are taken besides plain numbers.
    bool flag = false;
};

// This one table drives writing, reading and the schema, so a field added here shows up in all
// three. The array size must grow with it, and the keys are the names in the text form, so
// renaming one stops older texts from filling that field.
const std::array<PilotField, 23>& pilotFields()
{
    static const std::array<PilotField, 23> f{{
        {"Status", R::kStatusAt, 1, false, 0, 0, kStatusNames},
        {"Rank", R::kRankAt, 1, false, 0, 0, kRankNames},
        {"Difficulty", R::kDifficultyAt, 1, false, 0, 0, kDifficultyNames},
        {"Score", R::kScoreAt, 4, true, 0, 0},
        {"Skill", R::kSkillAt, 2, false, 0, 0},
        {"SecretOrder", R::kSecretOrderAt, 1, false, 0, 0, kSecretOrderNames},
        {"TrainingScores", R::kTrainingScoresAt, 4, true, R::kTrainingCraft, 0},
        {"TrainingLevels", R::kTrainingLevelsAt, 1, false, R::kTrainingCraft, 0, kTrainingLevelNames},
        {"ChamberScores", R::kChamberScoresAt, 4, true, R::kTrainingCraft, R::kChamberMissions},
        {"ChamberComplete", R::kChamberCompleteAt, 1, false, R::kTrainingCraft, R::kChamberMissions, {}, true},
        {"BattleStatus", R::kBattleStatusAt, 1, false, R::kBattles, 0, kBattleStatusNames},
        {"LastMsnComplete", R::kLastMsnCompleteAt, 1, false, R::kBattles, 0, kLastMsnCompleteNames},
        {"BattleSecondary", R::kBattleSecondaryAt, 1, false, R::kBattles, 0},
        {"BattleBonus", R::kBattleBonusAt, 1, false, R::kBattles, 0},
        {"BattleScores", R::kBattleScoresAt, 4, true, R::kBattles, R::kBattleMissions},
        {"Kills", R::kKillsAt, 2, false, 0, 0},
        {"Captures", R::kCapturesAt, 2, false, 0, 0},
        {"ShipKills", R::kShipKillsAt, 2, false, R::kShipKillCounters, 0},
        {"LaserShots", R::kLaserShotsAt, 4, true, 0, 0},
        {"LaserHits", R::kLaserHitsAt, 4, true, 0, 0},
        {"MissileShots", R::kMissileShotsAt, 2, false, 0, 0},
        {"MissileHits", R::kMissileHitsAt, 2, false, 0, 0},
        {"CraftLost", R::kCraftLostAt, 2, false, 0, 0},
    }};
    return f;
}

NameTable tableOf(PilotNames names) { return makeNames(names); }

// The range follows from width and sign: two unsigned bytes give 0 to 65535, four signed bytes
// give -2147483648 to 2147483647. The shift is done in long long because 1 << 32 would not fit a
// 32-bit int.
long long low(const PilotField& f) { return f.isSigned ? -(1LL << (8 * f.width - 1)) : 0; }
long long high(const PilotField& f) { return f.isSigned ? (1LL << (8 * f.width - 1)) - 1 : (1LL << (8 * f.width)) - 1; }

// Value i of the field, counted flat over rows and columns. One-byte fields are read as unsigned
// whatever isSigned says, which fits the table, where every one-byte field is unsigned.
long long get(const R& p, const PilotField& f, int i)
{
    const std::uint8_t* at = p.bytes.data() + f.offset + std::size_t(f.width * i);
    switch (f.width) {
    case 1: return *at;
    case 2: return f.isSigned ? static_cast<long long>(getI16(at)) : static_cast<long long>(getU16(at));
    default: return f.isSigned ? static_cast<long long>(getI32(at)) : static_cast<long long>(getU32(at));
    }
}

// The casts keep only the low bytes, so v must already be in the field's range; readValue checks
// that before the value gets here. Negative numbers go in as two's complement, -1 in four bytes
// being FF FF FF FF.
void put(R& p, const PilotField& f, int i, long long v)
{
    std::uint8_t* at = p.bytes.data() + f.offset + std::size_t(f.width * i);
    switch (f.width) {
    case 1: *at = std::uint8_t(v); break;
    case 2: putU16(at, std::uint16_t(v)); break;
    default: putU32(at, std::uint32_t(v)); break;
    }
}

Json valueJson(const PilotField& f, long long v)
{
    if (f.flag)
        return flagJson(v);
    if (!f.names.empty())
        return namedJson(tableOf(f.names), v);
    return v;
}

// Counterpart of valueJson. A flag given as a number instead of true or false falls through to the
// range check at the end and is stored as that number.
long long readValue(const PilotField& f, const Json& v, const std::string& path)
{
    if (f.flag && v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    if (!f.names.empty())
        return FieldReader::namedAt(v, path, tableOf(f.names), low(f), high(f));
    return FieldReader::integerAt(v, path, low(f), high(f));
}

// Must accept the same forms as readValue; a change to one needs the same change in the other.
Json valueSchema(const PilotField& f)
{
    if (f.flag)
        return Json{{"anyOf", Json::array({Json{{"type", "boolean"}}, FieldReader::integerSchema(low(f), high(f))})}};
    return f.names.empty() ? FieldReader::integerSchema(low(f), high(f)) : FieldReader::namedSchema(low(f), high(f));
}

Json recordJson(const R& p)
{
    Json j;
    for (const PilotField& f : pilotFields()) {
        if (f.rows == 0) {
            j[f.key] = valueJson(f, get(p, f, 0));
            continue;
        }
        Json rows = Json::array();
        for (int r = 0; r < f.rows; ++r) {
            if (f.columns == 0) {
                rows.push_back(valueJson(f, get(p, f, r)));
                continue;
            }
            Json row = Json::array();
            for (int c = 0; c < f.columns; ++c)
                row.push_back(valueJson(f, get(p, f, r * f.columns + c)));
            rows.push_back(std::move(row));
        }
        j[f.key] = std::move(rows);
    }
    // Each reserved span is keyed by its decimal offset in the record, the same key readRecord
    // looks up.
    Json reserved;
    for (const auto& span : R::kReserved)
        reserved[std::to_string(span.offset)] = hexText(p.bytes.data() + span.offset, span.size);
    j["Reserved"] = std::move(reserved);
    return j;
}

// Writes only what the text supplies, so p must hold sensible starting values before the call; a
// field left out keeps them.
void readRecord(FieldReader& in, R& p)
{
    for (const PilotField& f : pilotFields()) {
        if (f.rows == 0) {
            const Json* v = in.raw(f.key);
            // Comes before the test for a value, so that the field is described even when the text
            // does not have it.
            in.describe(f.key, valueSchema(f));
            if (v)
                put(p, f, 0, readValue(f, *v, in.pathOf(f.key)));
            continue;
        }
        in.array(
            f.key, std::size_t(f.rows),
            [&](const Json& v, const std::string& path, std::size_t r) {
                if (f.columns == 0) {
                    put(p, f, int(r), readValue(f, v, path));
                    return;
                }
                // A row that is too long is refused, since its extra values would land in the next
                // row. A shorter one is fine: the columns it lacks keep their present values.
                if (!v.is_array() || v.size() > std::size_t(f.columns))
                    throw TextFormError(path, "expected a list of at most " + std::to_string(f.columns) + " numbers, got "
                                                  + shownValue(v));
                for (std::size_t c = 0; c < v.size(); ++c)
                    put(p, f, int(r) * f.columns + int(c), readValue(f, v[c], itemPath(path, c)));
            },
            [&](Json& s) {
                s = f.columns == 0 ? valueSchema(f)
                                   : Json{{"type", "array"}, {"maxItems", f.columns}, {"items", valueSchema(f)}};
            });
    }
    in.object("Reserved", [&](FieldReader& r) {
        for (const auto& span : R::kReserved) {
            // Least and greatest length are both the span's size, so the copy below cannot run
            // into neighbouring fields. The bytes now in the record are handed over as the
            // fallback.
            const auto b = r.hex(std::to_string(span.offset), span.size, span.size,
                                 std::vector<std::uint8_t>(p.bytes.begin() + std::ptrdiff_t(span.offset),
                                                           p.bytes.begin() + std::ptrdiff_t(span.offset + span.size)));
            std::copy(b.begin(), b.end(), p.bytes.begin() + std::ptrdiff_t(span.offset));
        }
    });
}

} // namespace

// The trailer is written only when there is one, so a file of just the two records has no such
// key.
Json pilotToJson(const PilotFileText& file)
{
    Json j{{"Regular", recordJson(file.Pilots.Regular)}, {"Backup", recordJson(file.Pilots.Backup)}};
    if (!file.Trailer.empty())
        j["Trailer"] = hexText(file.Trailer);
    return j;
}

void pilotFromJson(FieldReader& in, PilotFileText& file)
{
    // Whatever the caller had in the file is dropped first, and the new pilot is made before
    // reading because fields absent from the text keep its values. If reading throws, the file is
    // left partly filled.
    file = PilotFileText{};
    makeNewPilot(file.Pilots);
    in.object("Regular", [&](FieldReader& r) { readRecord(r, file.Pilots.Regular); });
    in.object("Backup", [&](FieldReader& r) { readRecord(r, file.Pilots.Backup); });
    // Any length from none up to 16777216 bytes is accepted.
    const auto trailer = in.hex("Trailer", 0, 1u << 24, {});
    file.Trailer.assign(trailer.begin(), trailer.end());
}

} // namespace vornak::textform
