// SPDX-License-Identifier: MIT
#include "mission/briefing.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace vornak {

namespace {

// Parameter words of each type 0..34, as the game reads the stream.
constexpr std::array<std::uint8_t, 35> kParameterWords = {
    0, 0, 0, 0, 1, 1, 2, 2, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0,   // 0..17
    4, 4, 4, 4, 4, 4, 4, 4,                                 // 18..25: text tags
    3, 2, 3, 2, 1, 0, 0, 0, 0};                             // 26..34

int streamLength(int type)
{
    return unsigned(type) < kParameterWords.size() ? 2 + kParameterWords[std::size_t(type)] : 0;
}

} // namespace

int briefingEventLength(int type)
{
    return streamLength(type);
}

int packedEventLength(int type)
{
    return type == 0 ? 0 : briefingEventLength(type);
}

int packedEventWords(const BriefingEvents& table)
{
    int w = 0;
    for (const auto& e : table.Events)
        w += packedEventLength(e.Type);
    return w;
}

std::string UnpackResult::warning() const
{
    if (!truncated)
        return {};
    return "The briefing could not be read past the event at time " + std::to_string(stoppedAtTime)
        + " (" + std::to_string(stoppedAtTime / 12) + " seconds).  Saving the mission after editing the"
          " briefing will rewrite it without the rest.";
}

namespace {

// Reads the block's event stream as the game does and hands each event read to `take`, which
// returns false to stop. The first event is always read, so an empty stream gives one event of
// type 0.
template <class Take>
UnpackResult readEventStream(const BriefingBlock& block, Take&& take)
{
    UnpackResult result;
    const std::int16_t eventWords = block.EventWords();
    const std::uint8_t* stream = block.bytes.data() + 10;
    auto word = [stream](int w) { return getU16(stream + 2 * w); };
    int w = 0;
    do {
        if (w + 2 > kMaxEventWords) {
            // The last word of the block holds a time without a type.
            result.truncated = true;
            result.stoppedAtTime = word(w);
            break;
        }
        BriefingEvent e;
        e.Time = std::int16_t(word(w));
        e.Type = std::int16_t(word(w + 1));
        const int length = streamLength(e.Type);
        if (length == 0) {
            // A type above 34 has no known length: reading stops here. The first event is always
            // taken, so a stream declaring no words keeps whatever its first two words hold.
            if (w == 0)
                take(e);
            if (w < eventWords) {
                result.truncated = true;
                result.stoppedAtTime = e.time();
            }
            break;
        }
        if (w + length > kMaxEventWords) {
            result.truncated = true;
            result.stoppedAtTime = e.time();
            break;
        }
        // "Move Map" and "Zoom Map" keep their two words in X and Y; every other type fills Ref,
        // X, Y and Color from the front. Worked out without branches: the types of a stream
        // follow no pattern a processor could guess.
        const int parameters = length - 2;
        const bool map = e.Type == BriefingEventType::MoveMap || e.Type == BriefingEventType::ZoomMap;
        auto parameter = [&](int p) {
            const std::uint16_t v = word(std::min(w + 2 + p, kMaxEventWords - 1));   // read in the block always
            return std::int16_t(p < parameters ? v : 0);
        };
        const std::int16_t p0 = parameter(0), p1 = parameter(1), p2 = parameter(2), p3 = parameter(3);
        e.Ref = map ? 0 : p0;
        e.X = map ? p0 : p1;
        e.Y = map ? p1 : p2;
        e.Color = map ? 0 : p3;
        if (!take(e))
            break;
        w += length;
    } while (w < eventWords && w < kMaxEventWords);
    return result;
}

} // namespace

UnpackResult unpackBriefing(const BriefingBlock& block, BriefingEvents& table)
{
    table.ResetTime = block.ResetTime();
    table.Option1 = block.Option1();
    table.Option2 = block.Option2();
    table.EventWords = block.EventWords();
    table.Option3 = block.Option3();
    // Each event takes at least two of the declared words, and the first is always read.
    table.Events.clear();
    table.Events.reserve(std::size_t(std::clamp(table.EventWords / 2 + 1, 1, kMaxEventWords / 2)));
    return readEventStream(block, [&table](const BriefingEvent& e) {
        table.Events.push_back(e);
        return true;
    });
}

bool briefingUnpacksTo(const BriefingBlock& block, const BriefingEvents& table)
{
    if (table.ResetTime != block.ResetTime() || table.Option1 != block.Option1() || table.Option2 != block.Option2()
        || table.EventWords != block.EventWords() || table.Option3 != block.Option3())
        return false;
    std::size_t n = 0;
    bool same = true;
    readEventStream(block, [&](const BriefingEvent& e) {
        same = n < table.Events.size() && table.Events[n] == e;
        ++n;
        return same;
    });
    return same && n == table.Events.size();
}

void packBriefing(const BriefingEvents& table, BriefingBlock& block)
{
    block = BriefingBlock{};
    block.setResetTime(table.ResetTime);
    block.setOption1(table.Option1);
    block.setOption2(table.Option2);
    block.setOption3(table.Option3);
    int w = 0;
    for (const auto& e : table.Events) {
        const int length = packedEventLength(e.Type);
        if (length == 0)
            continue;
        if (w + length > kMaxEventWords)
            break;   // the editors refuse such tables; the block is never written past its end
        block.setEventStream(w, std::uint16_t(e.Time));
        block.setEventStream(w + 1, std::uint16_t(e.Type));
        const bool map = e.Type == BriefingEventType::MoveMap || e.Type == BriefingEventType::ZoomMap;
        const std::int16_t parameters[4] = {map ? e.X : e.Ref, map ? e.Y : e.X, e.Y, e.Color};
        for (int p = 0; p + 2 < length; ++p)
            block.setEventStream(w + 2 + p, std::uint16_t(parameters[p]));
        w += length;
    }
    block.setEventWords(std::int16_t(w));
}

Result insertBriefingEvent(BriefingEvents& table, const BriefingEvent& event)
{
    auto& ev = table.Events;
    std::size_t at = 0;
    while (at < ev.size() && ev[at].time() <= event.time())
        ++at;
    if (table.EventCount() >= kMaxBriefingEvents)
        return Result::failure(kTooManyEvents);
    // The stream's size counts once the new event has replaced its duplicate: a replacement in a
    // full stream fits.
    std::vector<BriefingEvent> before = ev;
    ev.insert(ev.begin() + std::ptrdiff_t(at), event);
    removeDuplicateEvents(table);
    if (packedEventWords(table) > kMaxEventWords) {
        ev = std::move(before);
        return Result::failure(kTooManyEvents);
    }
    return {};
}

void removeBriefingEvent(BriefingEvents& table, std::uint16_t time, int type)
{
    auto& ev = table.Events;
    for (auto it = ev.begin(); it != ev.end(); ++it) {
        if (it->time() == time && it->Type == type) {
            ev.erase(it);
            return;
        }
    }
}

void removeDuplicateEvents(BriefingEvents& table)
{
    // Of several events with one time (0..9999) and one type (0..34), the last one stays.
    auto& ev = table.Events;
    std::set<std::pair<std::uint16_t, int>> seen;
    std::vector<BriefingEvent> kept;
    kept.reserve(ev.size());
    for (auto it = ev.rbegin(); it != ev.rend(); ++it) {
        const bool deduplicated = it->time() <= kEndMarkerTime && it->Type >= 0 && it->Type <= 34;
        if (deduplicated && !seen.insert({it->time(), it->Type}).second)
            continue;
        kept.push_back(*it);
    }
    ev.assign(kept.rbegin(), kept.rend());
}

void resetBriefing(BriefingBlock& block, BriefingEvents& table)
{
    block = BriefingBlock{};
    unpackBriefing(block, table);
    table.Events.clear();
    BriefingEvent move;
    move.Type = BriefingEventType::MoveMap;
    BriefingEvent zoom;
    zoom.Type = BriefingEventType::ZoomMap;
    zoom.X = 48;
    zoom.Y = 48;
    BriefingEvent end;
    end.Time = kEndMarkerTime;
    end.Type = BriefingEventType::EndMarker;
    table.Events = {move, zoom, end};
    table.ResetTime = 9998;
    packBriefing(table, block);
    table.EventWords = block.EventWords();
}

namespace {
std::string upToZero(const std::string& bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}
} // namespace

std::string CountedString::Text() const
{
    return upToZero(Bytes);
}

void CountedString::setText(std::string_view text)
{
    Bytes.assign(text.substr(0, 0xFFFF));
    Length = std::uint16_t(Bytes.size());
}

std::string BriefingQuestion::Text() const
{
    return upToZero(Bytes);
}

void BriefingQuestion::setText(std::string_view text, bool postMission)
{
    const std::size_t room = postMission ? 0xFFFF - 2 : 0xFFFF;
    Bytes.assign(text.substr(0, room));
    if (Bytes.empty())
        Length = 0;
    else
        Length = std::uint16_t(Bytes.size() + (postMission ? 2 : 0));
}

QuestionText splitQuestionText(std::string_view stored)
{
    std::string shown;
    shown.reserve(stored.size() + 8);
    for (char c : stored) {
        if (c == 1)
            shown += ']';
        else if (c == 2)
            shown += '[';
        else if (c == '\n')
            shown += "\r\n";
        else
            shown += c;
    }
    const auto cr = shown.find('\r');
    if (cr == std::string::npos)
        return {};
    return {shown.substr(0, cr), shown.substr(cr + 2)};
}

std::string joinQuestionText(std::string_view question, std::string_view answer)
{
    std::string out(question);
    out += '\n';
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const char c = answer[i];
        if (c == ']')
            out += char(1);
        else if (c == '[')
            out += char(2);
        else if (c == '\r' && i + 1 < answer.size() && answer[i + 1] == '\n') {
            out += '\n';
            ++i;
        } else
            out += c;
    }
    return out;
}

} // namespace vornak
