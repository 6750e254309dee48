// SPDX-License-Identifier: MIT
#include "mission/briefing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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

constexpr bool isMapEvent(int type)
{
    return type == BriefingEventType::MoveMap || type == BriefingEventType::ZoomMap;
}

// Where an event's parameter words go in Ref, X, Y and Color (16 bits each, in that order, from
// the low end): the four words after its type, shifted by `shift` bits and masked to its own. The
// entry past type 34 stands for every type the stream cannot hold: it has no parameters.
struct EventShape {
    std::uint8_t shift;
    std::uint64_t mask;
};
constexpr std::size_t kNoShape = kParameterWords.size();
constexpr std::array<EventShape, kNoShape + 1> kShapes = [] {
    std::array<EventShape, kNoShape + 1> shapes{};
    for (std::size_t type = 0; type < kNoShape; ++type) {
        const int words = kParameterWords[type];
        const std::uint64_t own = words >= 4 ? ~std::uint64_t(0) : (std::uint64_t(1) << (16 * words)) - 1;
        shapes[type] = isMapEvent(int(type)) ? EventShape{16, own << 16} : EventShape{0, own};
    }
    shapes[kNoShape] = EventShape{0, 0};
    return shapes;
}();

// The block's event stream with zero words after its end, so that the four words after any
// event's type can be read in one step; words past the block read as zero.
class PaddedStream {
public:
    explicit PaddedStream(const BriefingBlock& block)
    {
        std::memcpy(words_.data(), block.bytes.data() + 10, 2 * kMaxEventWords);
        std::memset(words_.data() + 2 * kMaxEventWords, 0, words_.size() - 2 * kMaxEventWords);
    }
    std::uint16_t word(int w) const { return getU16(words_.data() + 2 * w); }
    // Words w .. w + 3, word w in the low 16 bits.
    std::uint64_t fourWords(int w) const
    {
        const std::uint8_t* p = words_.data() + 2 * w;
        if constexpr (std::endian::native == std::endian::little) {
            std::uint64_t v;
            std::memcpy(&v, p, sizeof v);
            return v;
        } else {
            return getU16(p) | std::uint64_t(getU16(p + 2)) << 16 | std::uint64_t(getU16(p + 4)) << 32
                | std::uint64_t(getU16(p + 6)) << 48;
        }
    }
    // The parameter words of the event of `type` at word `w`, placed in Ref, X, Y and Color as
    // above; none for a type above 34. "Move Map" and "Zoom Map" keep their two words in X and Y;
    // every other type fills Ref, X, Y and Color from the front. Worked out without branches: the
    // types of a stream follow no pattern a processor could guess.
    std::uint64_t parametersAt(int w, unsigned type) const
    {
        const EventShape shape = kShapes[std::min<std::size_t>(type, kNoShape)];
        return (fourWords(w + 2) << shape.shift) & shape.mask;
    }

private:
    std::array<std::uint8_t, 2 * (kMaxEventWords + 8)> words_;
};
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

// Finds where each event of the block's stream starts, reading the stream as the game does: a
// time, a type, the type's parameter words, up to the declared number of words. The first event
// is always read, so an empty stream gives one event of type 0, and a stream declaring no words
// keeps whatever its first two words hold. Only the chain of types and lengths is followed here;
// the events are taken apart afterwards, each on its own. Returns the number of events.
constexpr int kMostEvents = kMaxEventWords / 2;   // every event takes two words or more

int findEvents(const PaddedStream& stream, std::int16_t eventWords, std::array<std::uint16_t, kMostEvents>& starts,
               UnpackResult& result)
{
    int n = 0;
    int w = 0;
    do {
        if (w + 2 > kMaxEventWords) {
            // The last word of the block holds a time without a type.
            result.truncated = true;
            result.stoppedAtTime = stream.word(w);
            break;
        }
        const int length = streamLength(stream.word(w + 1));
        if (length == 0) {
            // A type above 34 has no known length: reading stops here, after taking it if it is
            // the first event.
            if (w == 0)
                starts[std::size_t(n++)] = 0;
            if (w < eventWords) {
                result.truncated = true;
                result.stoppedAtTime = stream.word(w);
            }
            break;
        }
        if (w + length > kMaxEventWords) {
            result.truncated = true;
            result.stoppedAtTime = stream.word(w);
            break;
        }
        starts[std::size_t(n++)] = std::uint16_t(w);
        w += length;
    } while (w < eventWords && w < kMaxEventWords);
    return n;
}

} // namespace

UnpackResult unpackBriefing(const BriefingBlock& block, BriefingEvents& table)
{
    table.ResetTime = block.ResetTime();
    table.Option1 = block.Option1();
    table.Option2 = block.Option2();
    table.EventWords = block.EventWords();
    table.Option3 = block.Option3();
    UnpackResult result;
    const PaddedStream stream(block);
    std::array<std::uint16_t, kMostEvents> starts;
    const int n = findEvents(stream, table.EventWords, starts, result);
    table.Events.resize(std::size_t(n));
    BriefingEvent* e = table.Events.data();
    for (int i = 0; i < n; ++i, ++e) {
        const int w = starts[std::size_t(i)];
        const std::uint64_t head = stream.fourWords(w);   // time and type
        const std::uint64_t parameters = stream.parametersAt(w, std::uint16_t(head >> 16));
        e->Time = std::int16_t(head);
        e->Type = std::int16_t(head >> 16);
        e->Ref = std::int16_t(parameters);
        e->X = std::int16_t(parameters >> 16);
        e->Y = std::int16_t(parameters >> 32);
        e->Color = std::int16_t(parameters >> 48);
    }
    return result;
}

bool briefingUnpacksTo(const BriefingBlock& block, const BriefingEvents& table)
{
    if (table.ResetTime != block.ResetTime() || table.Option1 != block.Option1() || table.Option2 != block.Option2()
        || table.EventWords != block.EventWords() || table.Option3 != block.Option3())
        return false;
    // Walks the stream as findEvents does, event by event of the table: each must be the
    // event read there, and reading must stop after the last. The table's types give the
    // lengths, so no step waits on the word read before it.
    const std::int16_t eventWords = block.EventWords();
    const auto& events = table.Events;
    if (events.empty())
        return false;   // the first event is always read
    const PaddedStream stream(block);
    auto word = [&stream](int w) { return stream.word(w); };
    int w = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const BriefingEvent& e = events[i];
        if ((i > 0 && !(w < eventWords && w < kMaxEventWords)) || w + 2 > kMaxEventWords || word(w) != e.time()
            || word(w + 1) != std::uint16_t(e.Type))
            return false;
        const int length = streamLength(e.Type);
        if (length == 0)   // read only as the first event, with no parameters, and reading stops there
            return w == 0 && events.size() == 1 && e.Ref == 0 && e.X == 0 && e.Y == 0 && e.Color == 0;
        if (w + length > kMaxEventWords)
            return false;
        const std::uint64_t held = std::uint16_t(e.Ref) | std::uint64_t(std::uint16_t(e.X)) << 16
            | std::uint64_t(std::uint16_t(e.Y)) << 32 | std::uint64_t(std::uint16_t(e.Color)) << 48;
        if (held != stream.parametersAt(w, std::uint16_t(e.Type)))
            return false;
        w += length;
    }
    // Reading goes on past the last event only to take one more.
    if (!(w < eventWords && w < kMaxEventWords) || w + 2 > kMaxEventWords)
        return true;
    const int next = streamLength(word(w + 1));
    return next == 0 || w + next > kMaxEventWords;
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
        const bool map = isMapEvent(e.Type);
        const std::int16_t words[6] = {e.Time, e.Type, map ? e.X : e.Ref, map ? e.Y : e.X, e.Y, e.Color};
        // All six words go in while they fit; those past the event's length are written over by
        // the next event, or cleared below.
        const int n = w + 6 <= kMaxEventWords ? 6 : length;
        for (int k = 0; k < n; ++k)
            block.setEventStream(w + k, std::uint16_t(words[k]));
        w += length;
    }
    for (int k = w; k < std::min(w + 4, kMaxEventWords); ++k)
        block.setEventStream(k, 0);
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
std::string upToZero(const TextBytes& bytes)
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
