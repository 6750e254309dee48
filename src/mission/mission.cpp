#include "mission/mission.h"

#include "base/file_io.h"

namespace vornak {

namespace {

bool readCounted(ByteReader& in, TCountedString& s)
{
    if (!in.readU16(s.Length))
        return false;
    s.Bytes.assign(s.Length, '\0');
    return in.read(s.Bytes.data(), s.Length);
}

bool readPreQuestion(ByteReader& in, TBriefingQuestion& q)
{
    if (!in.readU16(q.Length))
        return false;
    q.Bytes.assign(q.Length, '\0');
    return in.read(q.Bytes.data(), q.Length);
}

// A post-mission entry: length, then Cond1 and Cond2 (counted in the length), then the text. An
// entry of length 1 holds Cond1 alone.
bool readPostQuestion(ByteReader& in, TBriefingQuestion& q)
{
    if (!in.readU16(q.Length))
        return false;
    if (q.Length >= 1 && !in.readU8(q.Cond1))
        return false;
    if (q.Length >= 2 && !in.readU8(q.Cond2))
        return false;
    const std::size_t n = q.Length >= 2 ? q.Length - 2u : 0u;
    q.Bytes.assign(n, '\0');
    return in.read(q.Bytes.data(), n);
}

// Writes exactly `length` bytes of `bytes`, padded with zeros should the text be shorter.
void writeCountedBytes(ByteWriter& out, const std::string& bytes, std::size_t length)
{
    const std::size_t n = std::min(length, bytes.size());
    out.write(bytes.data(), n);
    for (std::size_t i = n; i < length; ++i)
        out.writeU8(0);
}

std::string countError(const char* what, int count)
{
    return std::string("The file holds ") + std::to_string(count) + " " + what
        + "; a mission holds at most 256.";
}

} // namespace

void NewMission(TMission& m)
{
    m = TMission{};
    m.Header.setMarker(-1);
    m.Header.setReserved6(3);
    m.GlobalGoals = NewGlobalGoals();
    for (auto& t : m.Tags)
        t.setText("");
    for (auto& s : m.Strings)
        s.setText("");
    ResetBriefing(m.Briefing, m.BriefingEvents);
}

LoadResult ParseMission(std::span<const std::uint8_t> data, TMission& result)
{
    TMission m;
    ByteReader in(data);
    LoadResult r;
    auto fail = [&](std::string message) {
        result = TMission{};
        r.error = std::move(message);
        return r;
    };

    if (!in.read(m.Header.bytes.data(), m.Header.bytes.size()))
        return fail(kReadBeyondEnd);
    const int numFGs = m.Header.NumFGs();
    const int numMessages = m.Header.NumMessages();
    if (numFGs > kMaxMissionRecords)
        return fail(countError("flight groups", numFGs));
    if (numMessages > kMaxMissionRecords)
        return fail(countError("messages", numMessages));

    m.FlightGroups.resize(std::size_t(std::max(0, numFGs)));
    for (auto& fg : m.FlightGroups)
        if (!in.read(fg.bytes.data(), fg.bytes.size()))
            return fail(kReadBeyondEnd);
    m.Messages.resize(std::size_t(std::max(0, numMessages)));
    for (auto& msg : m.Messages)
        if (!in.read(msg.bytes.data(), msg.bytes.size()))
            return fail(kReadBeyondEnd);
    if (!in.read(m.GlobalGoals.bytes.data(), m.GlobalGoals.bytes.size())
        || !in.read(m.Briefing.bytes.data(), m.Briefing.bytes.size()))
        return fail(kReadBeyondEnd);

    for (auto* texts : {&m.Tags, &m.Strings})
        for (auto& t : *texts)
            if (!readCounted(in, t))
                return fail(kReadBeyondEnd);
    for (auto* group : {&m.PreOfficerQuestions, &m.PreSecretQuestions})
        for (auto& q : *group)
            if (!readPreQuestion(in, q))
                return fail(kReadBeyondEnd);
    for (auto* group : {&m.PostOfficerQuestions, &m.PostSecretQuestions})
        for (auto& q : *group)
            if (!readPostQuestion(in, q))
                return fail(kReadBeyondEnd);
    m.Trailer.assign(data.end() - std::ptrdiff_t(in.remaining()), data.end());

    if (std::string warning = UnpackBriefing(m.Briefing, m.BriefingEvents).warning(); !warning.empty())
        r.warnings.push_back(std::move(warning));
    result = std::move(m);
    return r;
}

LoadResult LoadMission(const std::filesystem::path& file, TMission& m)
{
    std::vector<std::uint8_t> data;
    if (std::string e = readWholeFile(file, data); !e.empty()) {
        m = TMission{};
        return Result::failure(e);
    }
    return ParseMission(data, m);
}

TBriefing BriefingToSave(const TMission& m)
{
    // Unpacking the block as read gives back the table exactly when no editor has touched it;
    // then the block is written as read, with any words past its declared stream.
    BriefingEvents asRead;
    UnpackBriefing(m.Briefing, asRead);
    if (asRead == m.BriefingEvents)
        return m.Briefing;
    TBriefing packed;
    PackBriefing(m.BriefingEvents, packed);
    return packed;
}

std::vector<std::uint8_t> SerializeMission(const TMission& m)
{
    const TBriefing briefing = BriefingToSave(m);
    ByteWriter out;
    out.bytes().reserve(458 + 292 * m.FlightGroups.size() + 90 * m.Messages.size() + 894 + 4096);
    out.write(m.Header.bytes.data(), m.Header.bytes.size());
    for (const auto& fg : m.FlightGroups)
        out.write(fg.bytes.data(), fg.bytes.size());
    for (const auto& msg : m.Messages)
        out.write(msg.bytes.data(), msg.bytes.size());
    out.write(m.GlobalGoals.bytes.data(), m.GlobalGoals.bytes.size());
    out.write(briefing.bytes.data(), briefing.bytes.size());
    for (const auto* texts : {&m.Tags, &m.Strings})
        for (const auto& t : *texts) {
            out.writeU16(t.Length);
            writeCountedBytes(out, t.Bytes, t.Length);
        }
    for (const auto* group : {&m.PreOfficerQuestions, &m.PreSecretQuestions})
        for (const auto& q : *group) {
            out.writeU16(q.Length);
            writeCountedBytes(out, q.Bytes, q.Length);
        }
    for (const auto* group : {&m.PostOfficerQuestions, &m.PostSecretQuestions})
        for (const auto& q : *group) {
            out.writeU16(q.Length);
            if (q.Length >= 1)
                out.writeU8(q.Cond1);
            if (q.Length >= 2)
                out.writeU8(q.Cond2);
            writeCountedBytes(out, q.Bytes, q.Length >= 2 ? q.Length - 2u : 0u);
        }
    out.write(m.Trailer.data(), m.Trailer.size());
    return std::move(out.bytes());
}

Result SaveMission(const std::filesystem::path& file, const TMission& m)
{
    const auto bytes = SerializeMission(m);
    return {writeFileSafely(file, bytes), {}};
}

std::string IffDisplayName(const TMission& m, int code)
{
    if (code == 0)
        return "Rebel";
    if (code == 1)
        return "Imperial";
    if (code < 2 || code > 5)
        return "IFF " + std::to_string(code + 1);
    std::string name = m.Header.IffName(code);
    if (!name.empty() && name[0] == '1')
        name.erase(0, 1);
    if (name.empty())
        return "IFF " + std::to_string(code + 1);
    return name;
}

void AppendFlightGroup(TMission& m, const TFlightGroup& fg)
{
    if (m.FlightGroups.size() >= std::size_t(kMaxMissionRecords))
        return;
    m.FlightGroups.push_back(fg);
    m.Header.setNumFGs(std::int16_t(m.FlightGroups.size()));
}

void AppendMessage(TMission& m, const TMissionMessage& msg)
{
    if (m.Messages.size() >= std::size_t(kMaxMissionRecords))
        return;
    m.Messages.push_back(msg);
    m.Header.setNumMessages(std::int16_t(m.Messages.size()));
}

void DeleteFlightGroup(TMission& m, int index)
{
    if (index < 0 || index >= m.NumFGs())
        return;
    m.FlightGroups.erase(m.FlightGroups.begin() + index);
    m.Header.setNumFGs(std::int16_t(m.FlightGroups.size()));
}

void DeleteMessage(TMission& m, int index)
{
    if (index < 0 || index >= m.NumMessages())
        return;
    m.Messages.erase(m.Messages.begin() + index);
    m.Header.setNumMessages(std::int16_t(m.Messages.size()));
}

} // namespace vornak
