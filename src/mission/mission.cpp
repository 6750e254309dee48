// SPDX-License-Identifier: MIT
#include "mission/mission.h"

#include "base/file_io.h"

#include <cstring>
#include <type_traits>

namespace vornak {

namespace {

// Reads the file's sections in place: records and texts are copied straight from the file's
// bytes. Every read is checked against the end of the data first.
class SectionReader {
public:
    explicit SectionReader(std::span<const std::uint8_t> data) : p_(data.data()), end_(data.data() + data.size()) {}

    const std::uint8_t* take(std::size_t n)
    {
        if (n > std::size_t(end_ - p_))
            return nullptr;
        const std::uint8_t* at = p_;
        p_ += n;
        return at;
    }
    bool copy(void* dst, std::size_t n)
    {
        const std::uint8_t* at = take(n);
        if (!at)
            return false;
        if (n)
            std::memcpy(dst, at, n);
        return true;
    }
    bool u16(std::uint16_t& v)
    {
        const std::uint8_t* at = take(2);
        if (!at)
            return false;
        v = getU16(at);
        return true;
    }
    bool text(std::string& bytes, std::size_t n)
    {
        const std::uint8_t* at = take(n);
        if (!at)
            return false;
        bytes.assign(reinterpret_cast<const char*>(at), n);
        return true;
    }
    const std::uint8_t* position() const { return p_; }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// Large copies go in pieces below the size from which the C library's memcpy turns to
// `rep movsb`, which some processors run many times slower when the destination lies a few bytes
// past the source modulo the page size, as a mission's records and a file's bytes may well do.
constexpr std::size_t kCopyPiece = 2048;

// The length of the next piece: `left`, at most `most`. It is read back through a volatile so
// that the compiler cannot see a constant length and copy the piece with its own inline
// `rep movsq`, which suffers the same way; the library's copy of a piece this size does not.
std::size_t nextPiece(std::size_t left, std::size_t most)
{
    volatile std::size_t n = std::min(left, most);
    return n;
}

// Copies `n` bytes in pieces of kCopyPiece.
void copyInPieces(void* to, const void* from, std::size_t n)
{
    auto* dst = static_cast<std::uint8_t*>(to);
    const auto* src = static_cast<const std::uint8_t*>(from);
    for (std::size_t i = 0; i < n;) {
        const std::size_t piece = nextPiece(n - i, kCopyPiece);
        std::memcpy(dst + i, src + i, piece);
        i += piece;
    }
}

// Records of one kind, back to back as the file stores them. A record is nothing but its array
// of bytes (no padding), so a run of stored records is copied into place as one run of bytes.
template <class Record>
bool readRecords(SectionReader& in, std::vector<Record>& records, int count)
{
    static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) == sizeof(Record::bytes));
    const std::size_t n = std::size_t(std::max(0, count));
    const std::uint8_t* at = in.take(n * sizeof(Record));
    if (!at)
        return false;
    records.resize(n);
    copyInPieces(records.data(), at, n * sizeof(Record));
    return true;
}

bool readCounted(SectionReader& in, CountedString& s)
{
    return in.u16(s.Length) && in.text(s.Bytes, s.Length);
}

bool readPreQuestion(SectionReader& in, BriefingQuestion& q)
{
    q.Cond1 = q.Cond2 = 0;
    return in.u16(q.Length) && in.text(q.Bytes, q.Length);
}

// A post-mission entry: length, then Cond1 and Cond2 (counted in the length), then the text. An
// entry of length 1 holds Cond1 alone.
bool readPostQuestion(SectionReader& in, BriefingQuestion& q)
{
    q.Cond1 = q.Cond2 = 0;
    if (!in.u16(q.Length))
        return false;
    if (q.Length >= 1 && !in.copy(&q.Cond1, 1))
        return false;
    if (q.Length >= 2 && !in.copy(&q.Cond2, 1))
        return false;
    return in.text(q.Bytes, q.Length >= 2 ? q.Length - 2u : 0u);
}

// Writes the file's sections into a buffer sized beforehand.
class SectionWriter {
public:
    explicit SectionWriter(std::uint8_t* p) : p_(p) {}
    void bytes(const void* src, std::size_t n)
    {
        if (n)
            std::memcpy(p_, src, n);
        p_ += n;
    }
    void u16(std::uint16_t v)
    {
        putU16(p_, v);
        p_ += 2;
    }
    void u8(std::uint8_t v) { *p_++ = v; }
    // Exactly `length` bytes of `text`, padded with zeros should the text be shorter.
    void counted(const std::string& text, std::size_t length)
    {
        const std::size_t n = std::min(length, text.size());
        bytes(text.data(), n);
        std::memset(p_, 0, length - n);
        p_ += length - n;
    }
    std::uint8_t* position() const { return p_; }

private:
    std::uint8_t* p_;
};

std::string countError(const char* what, int count)
{
    return std::string("The file holds ") + std::to_string(count) + " " + what
        + "; a mission holds at most 256.";
}

} // namespace

void makeNewMission(MissionFile& m)
{
    m = MissionFile{};
    m.Header.setMarker(-1);
    m.Header.setReserved6(3);
    m.GlobalGoals = newGlobalGoals();
    for (auto& t : m.Tags)
        t.setText("");
    for (auto& s : m.Strings)
        s.setText("");
    resetBriefing(m.Briefing, m.BriefingEvents);
}

LoadResult parseMission(std::span<const std::uint8_t> data, MissionFile& m)
{
    // Read in place: a failure leaves an empty mission, so nothing half-read is ever seen.
    SectionReader in(data);
    LoadResult r;
    auto fail = [&](std::string message) {
        m = MissionFile{};
        r.error = std::move(message);
        return r;
    };

    if (!in.copy(m.Header.bytes.data(), m.Header.bytes.size()))
        return fail(kReadBeyondEnd);
    const int numFGs = m.Header.NumFGs();
    const int numMessages = m.Header.NumMessages();
    if (numFGs > kMaxMissionRecords)
        return fail(countError("flight groups", numFGs));
    if (numMessages > kMaxMissionRecords)
        return fail(countError("messages", numMessages));

    if (!readRecords(in, m.FlightGroups, numFGs) || !readRecords(in, m.Messages, numMessages)
        || !in.copy(m.GlobalGoals.bytes.data(), m.GlobalGoals.bytes.size())
        || !in.copy(m.Briefing.bytes.data(), m.Briefing.bytes.size()))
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
    m.Trailer.assign(in.position(), data.data() + data.size());

    if (std::string warning = unpackBriefing(m.Briefing, m.BriefingEvents).warning(); !warning.empty())
        r.warnings.push_back(std::move(warning));
    return r;
}

LoadResult loadMission(const std::filesystem::path& file, MissionFile& m)
{
    std::vector<std::uint8_t> data;
    if (std::string e = readWholeFile(file, data); !e.empty()) {
        m = MissionFile{};
        return Result::failure(e);
    }
    return parseMission(data, m);
}

BriefingBlock briefingToSave(const MissionFile& m)
{
    // The block unpacks to the table exactly when no editor has touched it; then the block is
    // written as read, with any words past its declared stream. Where the table packs to the
    // very block, either is the same, and the longer test is not needed.
    BriefingBlock packed;
    packBriefing(m.BriefingEvents, packed);
    if (packed == m.Briefing || briefingUnpacksTo(m.Briefing, m.BriefingEvents))
        return m.Briefing;
    return packed;
}

std::vector<std::uint8_t> serializeMission(const MissionFile& m)
{
    std::size_t textBytes = 0;
    for (const auto* texts : {&m.Tags, &m.Strings})
        for (const auto& t : *texts)
            textBytes += 2u + t.Length;
    for (const auto* group : {&m.PreOfficerQuestions, &m.PreSecretQuestions, &m.PostOfficerQuestions, &m.PostSecretQuestions})
        for (const auto& q : *group)
            textBytes += 2u + q.Length;   // the post-mission conditions are counted in the length

    // The records go in as whole blocks, so that only the texts' part of the buffer is zeroed
    // before it is written.
    std::vector<std::uint8_t> file;
    auto append = [&file](const void* p, std::size_t n) {
        const auto* bytes = static_cast<const std::uint8_t*>(p);
        for (std::size_t i = 0; i < n;) {
            const std::size_t piece = nextPiece(n - i, kCopyPiece);
            file.insert(file.end(), bytes + i, bytes + i + piece);
            i += piece;
        }
    };
    file.reserve(m.Header.bytes.size() + sizeof(FlightGroupRecord) * m.FlightGroups.size()
                 + sizeof(MissionMessage) * m.Messages.size() + m.GlobalGoals.bytes.size() + m.Briefing.bytes.size()
                 + textBytes + m.Trailer.size());
    append(m.Header.bytes.data(), m.Header.bytes.size());
    append(m.FlightGroups.data(), sizeof(FlightGroupRecord) * m.FlightGroups.size());
    append(m.Messages.data(), sizeof(MissionMessage) * m.Messages.size());
    append(m.GlobalGoals.bytes.data(), m.GlobalGoals.bytes.size());
    const BriefingBlock briefing = briefingToSave(m);
    append(briefing.bytes.data(), briefing.bytes.size());

    const std::size_t textsAt = file.size();
    file.resize(textsAt + textBytes);
    SectionWriter out(file.data() + textsAt);
    for (const auto* texts : {&m.Tags, &m.Strings})
        for (const auto& t : *texts) {
            out.u16(t.Length);
            out.counted(t.Bytes, t.Length);
        }
    for (const auto* group : {&m.PreOfficerQuestions, &m.PreSecretQuestions})
        for (const auto& q : *group) {
            out.u16(q.Length);
            out.counted(q.Bytes, q.Length);
        }
    for (const auto* group : {&m.PostOfficerQuestions, &m.PostSecretQuestions})
        for (const auto& q : *group) {
            out.u16(q.Length);
            if (q.Length >= 1)
                out.u8(q.Cond1);
            if (q.Length >= 2)
                out.u8(q.Cond2);
            out.counted(q.Bytes, q.Length >= 2 ? q.Length - 2u : 0u);
        }
    append(m.Trailer.data(), m.Trailer.size());
    return file;
}

Result saveMission(const std::filesystem::path& file, const MissionFile& m)
{
    const auto bytes = serializeMission(m);
    return {writeFileSafely(file, bytes), {}};
}

std::string iffDisplayName(const MissionFile& m, int code)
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

void appendFlightGroup(MissionFile& m, const FlightGroupRecord& fg)
{
    if (m.FlightGroups.size() >= std::size_t(kMaxMissionRecords))
        return;
    m.FlightGroups.push_back(fg);
    m.Header.setNumFGs(std::int16_t(m.FlightGroups.size()));
}

void appendMessage(MissionFile& m, const MissionMessage& msg)
{
    if (m.Messages.size() >= std::size_t(kMaxMissionRecords))
        return;
    m.Messages.push_back(msg);
    m.Header.setNumMessages(std::int16_t(m.Messages.size()));
}

void deleteFlightGroup(MissionFile& m, int index)
{
    if (index < 0 || index >= m.NumFGs())
        return;
    m.FlightGroups.erase(m.FlightGroups.begin() + index);
    m.Header.setNumFGs(std::int16_t(m.FlightGroups.size()));
}

void deleteMessage(MissionFile& m, int index)
{
    if (index < 0 || index >= m.NumMessages())
        return;
    m.Messages.erase(m.Messages.begin() + index);
    m.Header.setNumMessages(std::int16_t(m.Messages.size()));
}

} // namespace vornak
