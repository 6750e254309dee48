// SPDX-License-Identifier: MIT
#include "support/mission_builder.h"

#include <algorithm>
#include <string>

namespace testutil {
namespace {

// Assembles a mission file in memory from a seeded generator, section by section in file order.
// buildRawMission first appends random bytes for the header and records, then patches in the
// values that must be right, such as the counts, with put16, which overwrites, while append16
// grows the vector. All draws come from one generator in a fixed order, so equal options give
// equal bytes, and adding or removing a draw changes everything after it. placeOnMap rewrites
// parts of records already appended.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v)
{
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
}

void append16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void appendRandom(std::vector<std::uint8_t>& out, std::size_t n, std::mt19937& rng)
{
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(std::uint8_t(rng()));
}

std::string randomText(std::mt19937& rng, std::size_t maxLen)
{
    // The length runs from 1 to maxLen, so the text is never empty and maxLen must not be 0.
    const std::size_t n = 1 + rng() % maxLen;
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s.push_back(char(' ' + rng() % 95));
    return s;
}

// A flight group record as a mission designer leaves it on the map: named, on a side, of a craft,
// its first `points` points used around one spot (start points together, waypoints trailing off).
void placeOnMap(std::uint8_t* fg, int index, int points, std::mt19937& rng)
{
    static const char* const names[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta",
                                        "Red", "Gold", "Green", "Blue", "Omega", "Tau", "Sigma", "Mu"};
    static const struct { std::uint8_t type, iff; } craft[] = {
        {5, 1}, {6, 1}, {7, 1}, {53, 1}, {1, 0}, {2, 0}, {3, 0}, {42, 0}, {40, 2}, {32, 3}, {26, 4}, {21, 5}};
    // Names repeat after 16 groups with a number added: index 20 gives "Epsilon1". The longest,
    // "Epsilon15", still fits the 12 bytes.
    std::string name = names[index % 16];
    if (index >= 16)
        name += std::to_string(index / 16);
    // The record holds random bytes, so the whole name field is cleared first; otherwise they
    // would follow the name.
    std::fill(fg, fg + 12, 0);
    std::copy(name.begin(), name.end(), fg);
    const auto& c = craft[rng() % std::size(craft)];
    fg[50] = c.type;
    fg[55] = c.iff;
    // Gives -spread to +spread: for 80, a remainder of 0 to 160 less 80.
    auto coord = [](int spread, std::mt19937& r) { return int(r() % unsigned(2 * spread + 1)) - spread; };
    const int cx = coord(4000, rng), cy = coord(4000, rng), cz = coord(1600, rng);
    // Points 0 to 3 stay within 80 of the centre in X and Y; point 4 is step 1, so its X lies 80
    // to 400 beyond the centre.
    for (int p = 0; p < 15; ++p) {
        const bool start = p < 4;
        const int step = start ? 0 : p - 3;
        const int x = cx + (start ? coord(80, rng) : step * 240 + coord(160, rng));
        const int y = cy + (start ? coord(80, rng) : -step * 160 + coord(160, rng));
        const int z = cz + coord(start ? 40 : 320, rng);
        // Low byte first; going through unsigned keeps negatives right, so -3 is stored as FD FF.
        auto put = [fg](int at, int v) {
            fg[at] = std::uint8_t(v);
            fg[at + 1] = std::uint8_t(unsigned(v) >> 8);
        };
        // X, Y, Z and the used flag are four separate arrays of 15 words, not one block a point.
        put(168 + 2 * p, x);
        put(198 + 2 * p, y);
        put(228 + 2 * p, z);
        put(258 + 2 * p, p < points ? 1 : 0);
    }
}

} // namespace

std::vector<std::uint8_t> buildRawMission(const RawMissionOptions& o)
{
    std::mt19937 rng(o.seed);
    std::vector<std::uint8_t> out;
    appendRandom(out, 458, rng);
    put16(out, 2, std::uint16_t(o.flightGroups));
    put16(out, 4, std::uint16_t(o.messages));
    appendRandom(out, std::size_t(292) * std::size_t(o.flightGroups), rng);
    // Runs only once the records exist, since it writes into them. The cap of 14 leaves the
    // fifteenth point unused.
    if (o.mapPoints > 0)
        for (int i = 0; i < o.flightGroups; ++i)
            placeOnMap(out.data() + 458 + 292 * std::size_t(i), i, std::min(o.mapPoints, 14), rng);
    appendRandom(out, std::size_t(90) * std::size_t(o.messages), rng);
    appendRandom(out, 84, rng);

    // Briefing: header words, then events in time order, then the end marker, zero words after.
    std::vector<std::uint16_t> stream;
    static const int types[] = {3, 4, 5, 6, 7, 8, 9, 12, 16, 17, 18, 21, 25};
    std::uint16_t time = 0;
    for (int i = 0; i < o.briefingEvents; ++i) {
        const int type = types[rng() % std::size(types)];
        // The length counts the time and type words, so 2 means an event without parameters.
        const std::size_t len = type == 3 || type == 8 || type == 17 ? 2 : type <= 5 || (type >= 9 && type <= 16) ? 3
                              : type <= 7 ? 4 : 6;
        // Two words stay free for the end marker, so the stream never exceeds the 400 words of its
        // block.
        if (stream.size() + len + 2 > 400)
            break;
        // Steps of 0 to 39 keep times from falling; at most 199 events fit, so they end by 7761,
        // below the marker's 9999.
        time = std::uint16_t(time + rng() % 40);
        stream.push_back(time);
        stream.push_back(std::uint16_t(type));
        for (std::size_t k = 2; k < len; ++k)
            stream.push_back(std::uint16_t(rng() % 31));
    }
    stream.push_back(9999);
    stream.push_back(34);
    const std::size_t brief = out.size();
    // 810 bytes are five header words and 400 stream words.
    out.resize(out.size() + 810, 0);
    put16(out, brief, std::uint16_t(std::max<int>(time, 100)));
    put16(out, brief + 2, std::uint16_t(rng()));
    put16(out, brief + 4, std::uint16_t(rng()));
    put16(out, brief + 6, std::uint16_t(stream.size()));
    put16(out, brief + 8, std::uint16_t(rng()));
    for (std::size_t w = 0; w < stream.size(); ++w)
        put16(out, brief + 10 + 2 * w, stream[w]);

    // 32 tags, 32 strings, 10 pre-mission questions: counted strings.
    for (int i = 0; i < 74; ++i) {
        const std::string t = o.texts && rng() % 4 ? randomText(rng, i < 64 ? 40 : 200) : std::string();
        append16(out, std::uint16_t(t.size()));
        out.insert(out.end(), t.begin(), t.end());
    }
    // 10 post-mission entries: length (text + 2), Cond1, Cond2, text.
    for (int i = 0; i < 10; ++i) {
        // An unused entry is only a zero length, with no condition bytes.
        if (!o.texts || rng() % 4 == 0) {
            append16(out, 0);
            continue;
        }
        const std::string t = randomText(rng, 200);
        // The length includes both condition bytes: a text of 50 is stored as 52.
        append16(out, std::uint16_t(t.size() + 2));
        out.push_back(std::uint8_t(rng() % 11));
        out.push_back(std::uint8_t(rng() % 11));
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

std::vector<std::uint8_t> buildLargestMission()
{
    RawMissionOptions o;
    o.flightGroups = 256;
    o.messages = 256;
    // Even at two words each, 200 events exceed the room, so the word limit ends the stream.
    o.briefingEvents = 200;
    o.seed = 42;
    return buildRawMission(o);
}

} // namespace testutil
