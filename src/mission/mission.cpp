// SPDX-License-Identifier: MIT
#include "mission/mission.h"

#include "base/file_io.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace vornak {

namespace {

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

// Whether a copy to `to` from `from` may go in one call: the destination's place in its page lies
// well away from the source's, on either side, and the library's copy runs at full speed.
bool copiesWhole(const void* to, const void* from)
{
    constexpr std::uintptr_t kPage = 4096, kNear = 256;
    const std::uintptr_t distance = (std::uintptr_t(to) - std::uintptr_t(from)) & (kPage - 1);
    return distance >= kNear && distance <= kPage - kNear;
}

// Appends `n` bytes to `out`, whose capacity holds them, in one piece or in pieces of kCopyPiece.
void appendInPieces(std::vector<std::uint8_t>& out, const void* from, std::size_t n)
{
    const auto* bytes = static_cast<const std::uint8_t*>(from);
    const std::size_t most = copiesWhole(out.data() + out.size(), from) ? n : kCopyPiece;
    for (std::size_t i = 0; i < n;) {
        const std::size_t piece = nextPiece(n - i, most);
        out.insert(out.end(), bytes + i, bytes + i + piece);
        i += piece;
    }
}

// Copies `n` bytes, in one piece or in pieces of kCopyPiece.
void copyInPieces(void* to, const void* from, std::size_t n)
{
    auto* dst = static_cast<std::uint8_t*>(to);
    const auto* src = static_cast<const std::uint8_t*>(from);
    const std::size_t most = copiesWhole(to, from) ? n : kCopyPiece;
    for (std::size_t i = 0; i < n;) {
        const std::size_t piece = nextPiece(n - i, most);
        std::memcpy(dst + i, src + i, piece);
        i += piece;
    }
}

// Reads the file's sections in place: records are copied straight from the file's bytes. Every
// read is checked against the end of the data first.
class SectionReader {
public:
    explicit SectionReader(std::span<const std::uint8_t> data) : p_(data.data()), end_(data.data() + data.size()) {}

    const std::uint8_t* take(std::size_t n)
    {
        if (n > left())
            return nullptr;
        const std::uint8_t* at = p_;
        p_ += n;
        return at;
    }
    // Copies the next bytes into a record.
    template <std::size_t N> bool copy(std::array<std::uint8_t, N>& record)
    {
        const std::uint8_t* at = take(N);
        if (!at)
            return false;
        copyInPieces(record.data(), at, N);
        return true;
    }
    std::size_t left() const { return std::size_t(end_ - p_); }
    const std::uint8_t* position() const { return p_; }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// Records of one kind, back to back as the file stores them. A record is nothing but its array
// of bytes (no padding), so a run of stored records is copied into place as runs of bytes.
template <class Record>
bool readRecords(SectionReader& in, std::vector<Record>& records, int count)
{
    static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) == sizeof(Record::bytes));
    const std::size_t n = std::size_t(std::max(0, count));
    const std::uint8_t* at = in.take(n * sizeof(Record));
    if (!at)
        return false;
    // Each piece is made (zeroed, as a vector makes its records) and filled while it is in the
    // processor's nearest cache, so the zeros cost little more than the copy.
    records.clear();
    records.reserve(n);
    constexpr std::size_t kPiece = std::max<std::size_t>(1, kCopyPiece / sizeof(Record));
    for (std::size_t i = 0; i < n;) {
        const std::size_t piece = std::min(n - i, kPiece);
        records.resize(i + piece);
        copyInPieces(records.data() + i, at + i * sizeof(Record), piece * sizeof(Record));
        i += piece;
    }
    return true;
}

// The texts' section: 32 tags and 32 strings (a count, then the bytes), 10 pre-mission questions
// (the same) and 10 post-mission entries (a count, then Cond1 and Cond2, counted in it, then the
// text; an entry of count 1 holds Cond1 alone). All of a mission's texts view one copy of the
// section.
constexpr int kCountedTexts = 64 + 10;
constexpr int kPostQuestions = 10;
constexpr int kSectionTexts = kCountedTexts + kPostQuestions;

template <class F> void forEachCountedText(MissionFile& m, F&& f)
{
    for (auto& t : m.Tags)
        f(t.Length, t.Bytes);
    for (auto& t : m.Strings)
        f(t.Length, t.Bytes);
    for (auto* group : {&m.PreOfficerQuestions, &m.PreSecretQuestions})
        for (auto& q : *group)
            f(q.Length, q.Bytes);
}

bool readTexts(SectionReader& in, MissionFile& m)
{
    const std::uint8_t* section = in.position();
    const std::size_t available = in.left();
    std::array<std::uint32_t, kSectionTexts> textAt;   // where each text's bytes start in the section
    std::size_t at = 0;
    int i = 0;
    bool ok = true;
    // A count, then as many bytes; returns the count.
    auto entry = [&]() -> std::uint16_t {
        if (!ok || available - at < 2) {
            ok = false;
            return 0;
        }
        const std::uint16_t n = getU16(section + at);
        if (available - at - 2 < n) {
            ok = false;
            return 0;
        }
        at += 2u + n;
        return n;
    };
    forEachCountedText(m, [&](std::uint16_t& length, TextBytes&) {
        length = entry();
        textAt[std::size_t(i++)] = std::uint32_t(at - length);
    });
    for (auto* group : {&m.PreOfficerQuestions, &m.PreSecretQuestions})
        for (auto& q : *group)
            q.Cond1 = q.Cond2 = 0;
    for (auto* group : {&m.PostOfficerQuestions, &m.PostSecretQuestions})
        for (auto& q : *group) {
            q.Length = entry();
            const std::uint8_t* stored = section + at - q.Length;
            q.Cond1 = q.Length >= 1 ? stored[0] : 0;
            q.Cond2 = q.Length >= 2 ? stored[1] : 0;
            textAt[std::size_t(i++)] = std::uint32_t(at - q.Length + std::min<std::uint16_t>(q.Length, 2));
        }
    if (!ok)
        return false;

    SharedTextBuffer texts(std::span(section, at), kSectionTexts);
    in.take(at);
    i = 0;
    forEachCountedText(m, [&](std::uint16_t length, TextBytes& bytes) {
        texts.view(bytes, textAt[std::size_t(i++)], length);
    });
    for (auto* group : {&m.PostOfficerQuestions, &m.PostSecretQuestions})
        for (auto& q : *group)
            texts.view(q.Bytes, textAt[std::size_t(i++)], q.Length >= 2 ? q.Length - 2u : 0u);
    return true;
}

// Compared byte by byte: a head is two to four bytes.
bool sameHead(const std::uint8_t* a, const std::uint8_t* b, std::size_t n)
{
    bool same = a[0] == b[0] && a[1] == b[1];
    for (std::size_t i = 2; i < n; ++i)
        same = same && a[i] == b[i];
    return same;
}

// Hands every entry of the texts' section, in the file's order, to `f(head, headSize, bytes,
// textSize)`: `head` holds the count and any conditions, `textSize` bytes of `bytes` follow them
// (padded with zeros should the text be shorter). Stops when `f` returns false.
template <class F> bool forEachTextEntry(const MissionFile& m, F&& f)
{
    std::uint8_t head[4];
    for (const auto* texts : {&m.Tags, &m.Strings})
        for (const auto& t : *texts) {
            putU16(head, t.Length);
            if (!f(head, 2, t.Bytes, t.Length))
                return false;
        }
    for (const auto* group : {&m.PreOfficerQuestions, &m.PreSecretQuestions})
        for (const auto& q : *group) {
            putU16(head, q.Length);
            if (!f(head, 2, q.Bytes, q.Length))
                return false;
        }
    for (const auto* group : {&m.PostOfficerQuestions, &m.PostSecretQuestions})
        for (const auto& q : *group) {
            putU16(head, q.Length);
            head[2] = q.Cond1;
            head[3] = q.Cond2;
            if (!f(head, 2u + std::min<std::size_t>(q.Length, 2), q.Bytes, q.Length >= 2 ? q.Length - 2u : 0u))
                return false;
        }
    return true;
}

// The texts' section as it was read, when every text still views it, one after the other, with
// the count and conditions it was read with; empty otherwise. A mission saved without an edit to
// its texts writes the section in one copy.
std::span<const std::uint8_t> textSectionAsRead(const MissionFile& m)
{
    const std::uint8_t* start = nullptr;
    const std::uint8_t* end = nullptr;
    const bool whole = forEachTextEntry(m, [&](const std::uint8_t* head, std::size_t headSize, const TextBytes& bytes,
                                               std::size_t textSize) {
        const std::uint8_t* stored = bytes.size() == textSize ? bytes.storedBefore(headSize) : nullptr;
        if (!stored || (end && stored != end) || !sameHead(stored, head, headSize))
            return false;
        if (!start)
            start = stored;
        end = stored + headSize + textSize;
        return true;
    });
    return whole ? std::span(start, end) : std::span<const std::uint8_t>();
}

// Writes the texts' section. A text still viewing the copy of the section it was read from,
// with the count and conditions it was read with, is copied from there together with them, and
// texts read one after the other are copied in one run.
class TextsWriter {
public:
    explicit TextsWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    ~TextsWriter() { flush(); }

    // `head` holds the count and any conditions; `textSize` bytes of `bytes` follow them, padded
    // with zeros should the text be shorter.
    void entry(const std::uint8_t* head, std::size_t headSize, const TextBytes& bytes, std::size_t textSize)
    {
        const std::uint8_t* stored = bytes.size() == textSize ? bytes.storedBefore(headSize) : nullptr;
        if (stored && sameHead(stored, head, headSize)) {
            if (stored != runEnd_) {
                flush();
                runStart_ = stored;
            }
            runEnd_ = stored + headSize + textSize;
            return;
        }
        flush();
        out_.insert(out_.end(), head, head + headSize);
        const std::size_t n = std::min(textSize, bytes.size());
        appendInPieces(out_, bytes.data(), n);
        out_.insert(out_.end(), textSize - n, 0);
    }

private:
    void flush()
    {
        appendInPieces(out_, runStart_, std::size_t(runEnd_ - runStart_));
        runStart_ = runEnd_ = nullptr;
    }

    std::vector<std::uint8_t>& out_;
    const std::uint8_t* runStart_ = nullptr;
    const std::uint8_t* runEnd_ = nullptr;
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

    if (!in.copy(m.Header.bytes))
        return fail(kReadBeyondEnd);
    const int numFGs = m.Header.NumFGs();
    const int numMessages = m.Header.NumMessages();
    if (numFGs > kMaxMissionRecords)
        return fail(countError("flight groups", numFGs));
    if (numMessages > kMaxMissionRecords)
        return fail(countError("messages", numMessages));

    if (!readRecords(in, m.FlightGroups, numFGs) || !readRecords(in, m.Messages, numMessages)
        || !in.copy(m.GlobalGoals.bytes)
        || !in.copy(m.Briefing.bytes) || !readTexts(in, m))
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
    // written as read, with any words past its declared stream.
    if (briefingUnpacksTo(m.Briefing, m.BriefingEvents))
        return m.Briefing;
    BriefingBlock packed;
    packBriefing(m.BriefingEvents, packed);
    return packed;
}

std::vector<std::uint8_t> serializeMission(const MissionFile& m)
{
    const std::span<const std::uint8_t> section = textSectionAsRead(m);
    std::size_t textBytes = section.size();
    if (section.empty()) {
        for (const auto* texts : {&m.Tags, &m.Strings})
            for (const auto& t : *texts)
                textBytes += 2u + t.Length;
        for (const auto* group : {&m.PreOfficerQuestions, &m.PreSecretQuestions, &m.PostOfficerQuestions, &m.PostSecretQuestions})
            for (const auto& q : *group)
                textBytes += 2u + q.Length;   // the post-mission conditions are counted in the length
    }

    std::vector<std::uint8_t> file;
    file.reserve(m.Header.bytes.size() + sizeof(FlightGroupRecord) * m.FlightGroups.size()
                 + sizeof(MissionMessage) * m.Messages.size() + m.GlobalGoals.bytes.size() + m.Briefing.bytes.size()
                 + textBytes + m.Trailer.size());
    appendInPieces(file, m.Header.bytes.data(), m.Header.bytes.size());
    appendInPieces(file, m.FlightGroups.data(), sizeof(FlightGroupRecord) * m.FlightGroups.size());
    appendInPieces(file, m.Messages.data(), sizeof(MissionMessage) * m.Messages.size());
    appendInPieces(file, m.GlobalGoals.bytes.data(), m.GlobalGoals.bytes.size());
    // briefingToSave, without copying the block as read.
    if (briefingUnpacksTo(m.Briefing, m.BriefingEvents)) {
        appendInPieces(file, m.Briefing.bytes.data(), m.Briefing.bytes.size());
    } else {
        BriefingBlock packed;
        packBriefing(m.BriefingEvents, packed);
        appendInPieces(file, packed.bytes.data(), packed.bytes.size());
    }

    if (!section.empty()) {
        appendInPieces(file, section.data(), section.size());
    } else {
        TextsWriter out(file);
        forEachTextEntry(m, [&out](const std::uint8_t* head, std::size_t headSize, const TextBytes& bytes, std::size_t textSize) {
            out.entry(head, headSize, bytes, textSize);
            return true;
        });
    }
    appendInPieces(file, m.Trailer.data(), m.Trailer.size());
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
