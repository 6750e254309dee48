// vornak-cli commands for pilot files (.tfr): new, resave and dump.
#include "cli/cli.h"
#include "cli/json.h"
#include "pilot/pilot_form.h"
#include "pilot/pilot_record.h"
#include "pilot/pilot_rules.h"

#include <ostream>

namespace vornak::cli {
namespace {

void namedValue(Json& json, PilotNames names, unsigned value)
{
    json.beginObject();
    json.field("value", value);
    json.field("name", pilotValueName(names, value));
    json.endObject();
}

void namedField(Json& json, std::string_view key, PilotNames names, unsigned value)
{
    json.key(key);
    namedValue(json, names, value);
}

template <class Get> void namedArray(Json& json, std::string_view key, PilotNames names, int count, Get get)
{
    json.key(key);
    json.beginArray();
    for (int i = 0; i < count; ++i)
        namedValue(json, names, get(i));
    json.endArray();
}

template <class Get> void numberArray(Json& json, std::string_view key, int count, Get get)
{
    json.key(key);
    json.beginArray();
    for (int i = 0; i < count; ++i)
        json.value(static_cast<long long>(get(i)));
    json.endArray();
}

template <class Get> void numberTable(Json& json, std::string_view key, int rows, int columns, Get get)
{
    json.key(key);
    json.beginArray();
    for (int r = 0; r < rows; ++r) {
        json.beginArray();
        for (int c = 0; c < columns; ++c)
            json.value(static_cast<long long>(get(r, c)));
        json.endArray();
    }
    json.endArray();
}

std::string hex(const std::uint8_t* p, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

void dumpRecord(Json& json, const TPilotRecord& p)
{
    using R = TPilotRecord;
    json.beginObject();
    namedField(json, "Status", kStatusNames, p.Status());
    namedField(json, "Rank", kRankNames, p.Rank());
    namedField(json, "Difficulty", kDifficultyNames, p.Difficulty());
    json.field("Score", p.Score());
    json.field("Skill", unsigned(p.Skill()));
    namedField(json, "SecretOrder", kSecretOrderNames, p.SecretOrder());
    numberArray(json, "TrainingScores", R::kTrainingCraft, [&](int c) { return p.TrainingScores(c); });
    namedArray(json, "TrainingLevels", kTrainingLevelNames, R::kTrainingCraft, [&](int c) { return p.TrainingLevels(c); });
    numberTable(json, "ChamberScores", R::kTrainingCraft, R::kChamberMissions,
                [&](int c, int m) { return p.ChamberScores(c, m); });
    numberTable(json, "ChamberComplete", R::kTrainingCraft, R::kChamberMissions,
                [&](int c, int m) { return p.ChamberComplete(c, m); });
    namedArray(json, "BattleStatus", kBattleStatusNames, R::kBattles, [&](int b) { return p.BattleStatus(b); });
    namedArray(json, "LastMsnComplete", kLastMsnCompleteNames, R::kBattles, [&](int b) { return p.LastMsnComplete(b); });
    numberArray(json, "BattleSecondary", R::kBattles, [&](int b) { return p.BattleSecondary(b); });
    numberArray(json, "BattleBonus", R::kBattles, [&](int b) { return p.BattleBonus(b); });
    numberTable(json, "BattleScores", R::kBattles, R::kBattleMissions, [&](int b, int m) { return p.BattleScores(b, m); });
    json.field("Kills", unsigned(p.Kills()));
    json.field("Captures", unsigned(p.Captures()));
    numberArray(json, "ShipKills", R::kShipKillCounters, [&](int t) { return p.ShipKills(t); });
    json.field("LaserShots", p.LaserShots());
    json.field("LaserHits", p.LaserHits());
    json.field("MissileShots", unsigned(p.MissileShots()));
    json.field("MissileHits", unsigned(p.MissileHits()));
    json.field("CraftLost", unsigned(p.CraftLost()));
    // The bytes without a meaning, by offset, so that every stored byte shows in the dump.
    json.key("Reserved");
    json.beginObject();
    for (const auto& r : R::kReserved)
        json.field(std::to_string(r.offset), hex(p.bytes.data() + r.offset, r.size));
    json.endObject();
    json.endObject();
}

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

int dumpPilot(const std::string& in, std::ostream& out)
{
    TPilotDocument doc;
    if (!readReported(in, LoadPilot(in, doc)))
        return kFailed;
    Json json(out);
    json.beginObject();
    json.key("Regular");
    dumpRecord(json, doc.Regular);
    json.key("Backup");
    dumpRecord(json, doc.Backup);
    json.endObject();
    json.finish();
    return kOk;
}

const bool registered = registerKind({&kPilotKind, createPilot, resavePilot, dumpPilot, {}});

} // namespace
} // namespace vornak::cli
