// SPDX-License-Identifier: MIT
#pragma once
// Mission files built byte by byte for tests and benchmarks, independent of the program's saver.
#include <cstdint>
#include <random>
#include <vector>

namespace testutil {

struct RawMissionOptions {
    int flightGroups = 3;
    int messages = 2;
    int briefingEvents = 12;      // besides the end marker; each takes 2..6 words, at most 400 in all
    bool texts = true;            // fill tags, strings and questions
    unsigned seed = 1;
    // When above 0: each flight group gets a name, a side and a craft, and its first mapPoints
    // points (at most 14) are used and placed around the group's spot, as in a real mission.
    int mapPoints = 0;
};

// A complete .tie file: header with the counts, records of random bytes, a well-formed briefing
// stream in time order with zero words after it, counted texts and question entries.
std::vector<std::uint8_t> buildRawMission(const RawMissionOptions& options);

// The largest mission a file can hold: 256 flight groups, 256 messages, a briefing of about 400
// words and every text and question filled.
std::vector<std::uint8_t> buildLargestMission();

} // namespace testutil
