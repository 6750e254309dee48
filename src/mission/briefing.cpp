#include "mission/briefing.h"

#include <set>
#include <utility>

namespace vornak {

int BriefingEventLength(int type)
{
    using namespace BriefingEventType;
    if (type == StopPoint || type == ClearBoxes || type == ClearTextTags || type == EndMarker)
        return 2;
    if (type == TitleText || type == CaptionText || (type >= FlightGroupTag1 && type <= FlightGroupTag1 + 7))
        return 3;
    if (type == MoveMap || type == ZoomMap)
        return 4;
    if (type >= TextTag1 && type <= TextTag1 + 7)
        return 6;
    return 0;
}

int PackedEventWords(const BriefingEvents& table)
{
    int w = 0;
    for (const auto& e : table.Events)
        w += BriefingEventLength(e.Type);
    return w;
}

std::string UnpackResult::warning() const
{
    if (!truncated)
        return {};
    return "The briefing could not be read past the event at time " + std::to_string(stoppedAtTime)
        + " (" + std::to_string(stoppedAtTime / 12) + " seconds).  Saving the mission will rewrite the"
          " briefing without the rest.";
}

UnpackResult UnpackBriefing(const TBriefing& block, BriefingEvents& table)
{
    table = BriefingEvents{};
    table.ResetTime = block.ResetTime();
    table.Option1 = block.Option1();
    table.Option2 = block.Option2();
    table.EventWords = block.EventWords();
    table.Option3 = block.Option3();

    UnpackResult result;
    int w = 0;
    do {
        if (w + 2 > kMaxEventWords) {
            // The last word of the block holds a time without a type.
            result.truncated = true;
            result.stoppedAtTime = block.EventStream(w);
            break;
        }
        TBriefingEvent e;
        e.Time = std::int16_t(block.EventStream(w));
        e.Type = std::int16_t(block.EventStream(w + 1));
        const int length = BriefingEventLength(e.Type);
        if (length == 0) {
            // A type the stream grammar does not know has no known length: reading stops here.
            // The first event is always taken, so an empty stream gives one event of type 0.
            if (w == 0)
                table.Events.push_back(e);
            if (w < table.EventWords) {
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
        if (length == 3) {
            e.Ref = std::int16_t(block.EventStream(w + 2));
        } else if (length == 4) {
            e.X = std::int16_t(block.EventStream(w + 2));
            e.Y = std::int16_t(block.EventStream(w + 3));
        } else if (length == 6) {
            e.Ref = std::int16_t(block.EventStream(w + 2));
            e.X = std::int16_t(block.EventStream(w + 3));
            e.Y = std::int16_t(block.EventStream(w + 4));
            e.Color = std::int16_t(block.EventStream(w + 5));
        }
        table.Events.push_back(e);
        w += length;
    } while (w < table.EventWords && w < kMaxEventWords);
    return result;
}

void PackBriefing(const BriefingEvents& table, TBriefing& block)
{
    block = TBriefing{};
    block.setResetTime(table.ResetTime);
    block.setOption1(table.Option1);
    block.setOption2(table.Option2);
    block.setOption3(table.Option3);
    int w = 0;
    for (const auto& e : table.Events) {
        const int length = BriefingEventLength(e.Type);
        if (length == 0)
            continue;
        if (w + length > kMaxEventWords)
            break;   // the editors refuse such tables; the block is never written past its end
        block.setEventStream(w, std::uint16_t(e.Time));
        block.setEventStream(w + 1, std::uint16_t(e.Type));
        if (length == 3) {
            block.setEventStream(w + 2, std::uint16_t(e.Ref));
        } else if (length == 4) {
            block.setEventStream(w + 2, std::uint16_t(e.X));
            block.setEventStream(w + 3, std::uint16_t(e.Y));
        } else if (length == 6) {
            block.setEventStream(w + 2, std::uint16_t(e.Ref));
            block.setEventStream(w + 3, std::uint16_t(e.X));
            block.setEventStream(w + 4, std::uint16_t(e.Y));
            block.setEventStream(w + 5, std::uint16_t(e.Color));
        }
        w += length;
    }
    block.setEventWords(std::int16_t(w));
}

std::string InsertBriefingEvent(BriefingEvents& table, const TBriefingEvent& event)
{
    auto& ev = table.Events;
    std::size_t at = 0;
    while (at < ev.size() && ev[at].time() <= event.time())
        ++at;
    if (table.EventCount() >= kMaxBriefingEvents)
        return kTooManyEvents;
    if (PackedEventWords(table) + BriefingEventLength(event.Type) > kMaxEventWords)
        return kTooManyEvents;
    ev.insert(ev.begin() + std::ptrdiff_t(at), event);
    RemoveDuplicateEvents(table);
    return {};
}

void RemoveBriefingEvent(BriefingEvents& table, std::uint16_t time, int type)
{
    auto& ev = table.Events;
    for (auto it = ev.begin(); it != ev.end(); ++it) {
        if (it->time() == time && it->Type == type) {
            ev.erase(it);
            return;
        }
    }
}

void RemoveDuplicateEvents(BriefingEvents& table)
{
    // Of several events with one time (0..9999) and one type (0..34), the last one stays.
    auto& ev = table.Events;
    std::set<std::pair<std::uint16_t, int>> seen;
    std::vector<TBriefingEvent> kept;
    kept.reserve(ev.size());
    for (auto it = ev.rbegin(); it != ev.rend(); ++it) {
        const bool deduplicated = it->time() <= kEndMarkerTime && it->Type >= 0 && it->Type <= 34;
        if (deduplicated && !seen.insert({it->time(), it->Type}).second)
            continue;
        kept.push_back(*it);
    }
    ev.assign(kept.rbegin(), kept.rend());
}

void ResetBriefing(TBriefing& block, BriefingEvents& table)
{
    block = TBriefing{};
    UnpackBriefing(block, table);
    table.Events.clear();
    TBriefingEvent move;
    move.Type = BriefingEventType::MoveMap;
    TBriefingEvent zoom;
    zoom.Type = BriefingEventType::ZoomMap;
    zoom.X = 48;
    zoom.Y = 48;
    TBriefingEvent end;
    end.Time = kEndMarkerTime;
    end.Type = BriefingEventType::EndMarker;
    table.Events = {move, zoom, end};
    table.ResetTime = 9998;
    PackBriefing(table, block);
    table.EventWords = block.EventWords();
}

namespace {
std::string upToZero(const std::string& bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}
} // namespace

std::string TCountedString::Text() const
{
    return upToZero(Bytes);
}

void TCountedString::setText(std::string_view text)
{
    Bytes.assign(text.substr(0, 0xFFFF));
    Length = std::uint16_t(Bytes.size());
}

std::string TBriefingQuestion::Text() const
{
    return upToZero(Bytes);
}

void TBriefingQuestion::setText(std::string_view text, bool postMission)
{
    const std::size_t room = postMission ? 0xFFFF - 2 : 0xFFFF;
    Bytes.assign(text.substr(0, room));
    if (Bytes.empty())
        Length = 0;
    else
        Length = std::uint16_t(Bytes.size() + (postMission ? 2 : 0));
}

QuestionText SplitQuestionText(std::string_view stored)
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

std::string JoinQuestionText(std::string_view question, std::string_view answer)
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
