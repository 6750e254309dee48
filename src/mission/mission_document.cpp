// SPDX-License-Identifier: MIT
#include "mission/mission_document.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace vornak {

namespace {

// Every member of the mission, in order. The binding names each one: a member added to MissionFile
// and not here does not compile, so no edit, comparison or undo can leave one out.
template <class Mission> auto membersOf(Mission& m)
{
    // The bindings are references into the mission, so the returned tuple reads and writes it
    // directly and must not outlive it. A const mission gives const references.
    auto& [header, groups, messages, goals, briefing, events, tags, strings, preOfficer, preSecret, postOfficer,
           postSecret, trailer] = m;
    return std::tie(header, groups, messages, goals, briefing, events, tags, strings, preOfficer, preSecret,
                    postOfficer, postSecret, trailer);
}
using Members = decltype(membersOf(std::declval<MissionFile&>()));
// This also sizes kPartOf. Too few entries there would still compile, with the last ones
// value-initialised, so that list must grow together with membersOf.
inline constexpr std::size_t kMemberCount = std::tuple_size_v<Members>;

// The part each member belongs to, in the order of membersOf. The briefing's members are one part:
// the block, the event table, the tags, the strings and the four sets of questions. The bytes
// after the last question go with the header, the other part that holds the file's framing.
constexpr std::array<MissionPart, kMemberCount> kPartOf{
    MissionPart::Header,   MissionPart::FlightGroups, MissionPart::Messages, MissionPart::GlobalGoals,
    MissionPart::Briefing, MissionPart::Briefing,     MissionPart::Briefing, MissionPart::Briefing,
    MissionPart::Briefing, MissionPart::Briefing,     MissionPart::Briefing, MissionPart::Briefing,
    MissionPart::Header,
};

// Calls f once per member, in order. The index arrives as an integral_constant, so its value is
// part of its type and std::get<i> can use it at compile time.
template <class F> void forEachIndex(F&& f)
{
    [&]<std::size_t... I>(std::index_sequence<I...>) { (f(std::integral_constant<std::size_t, I>{}), ...); }(
        std::make_index_sequence<kMemberCount>{});
}

// ---- what a held record allocates ----

template <class T>
    requires std::is_trivially_copyable_v<T>
std::size_t heapBytes(const T&)
{
    return 0;
}
// These overloads stand before the vector template because its call on each element finds them by
// ordinary lookup at that point.
std::size_t heapBytes(const CountedString& s) { return s.Bytes.heapBytes(); }
std::size_t heapBytes(const BriefingQuestion& q) { return q.Bytes.heapBytes(); }
template <class T> std::size_t heapBytes(const std::vector<T>& v)
{
    // Capacity is counted, not size, since unused room is allocated too.
    std::size_t n = v.capacity() * sizeof(T);
    for (const T& e : v)
        n += heapBytes(e);
    return n;
}

// ---- the change of one member ----

// A member held whole, before and after, when it changed.
template <class T> class ValueChange {
public:
    ValueChange() = default;
    ValueChange(const T& a, const T& b)
    {
        // An unchanged member costs one null pointer and no copies.
        if (!(a == b))
            values_ = std::make_unique<std::pair<T, T>>(a, b);
    }
    bool isEmpty() const { return !values_; }
    // Unlike isEmpty, this is also true when a merge has brought the held value back to where it
    // began.
    bool isNoChange() const { return !values_ || values_->first == values_->second; }
    void apply(T& to, bool forward) const
    {
        if (values_)
            to = forward ? values_->second : values_->first;
    }
    // Both must hold a change or both must be empty, because merge has no stored "before" to use
    // when only the later one changed.
    bool canMerge(const ValueChange& later) const { return isEmpty() == later.isEmpty(); }
    void merge(const ValueChange& later)
    {
        // The oldest "before" stays and the newest "after" replaces the one between, so a single
        // undo steps over both edits.
        if (values_)
            values_->second = later.values_->second;
    }
    std::size_t bytes() const
    {
        return values_ ? sizeof(*values_) + heapBytes(values_->first) + heapBytes(values_->second) : 0;
    }

private:
    std::unique_ptr<std::pair<T, T>> values_;
};

// A list (a vector, or an array of fixed length): the one run of records between the first and
// the last that differ, before and after. One record edited, added or deleted is a run of one.
template <class List> class RangeChange {
public:
    using Record = typename List::value_type;
    // True for a vector, whose length may change; false for an array, where records can only be
    // overwritten.
    static constexpr bool kGrows = std::is_same_v<List, std::vector<Record>>;

    RangeChange() = default;
    RangeChange(const List& a, const List& b)
    {
        const std::size_t n = a.size(), m = b.size();
        std::size_t prefix = 0;
        while (prefix < n && prefix < m && a[prefix] == b[prefix])
            ++prefix;
        std::size_t suffix = 0;
        // The suffix stops where the prefix ended, so no record is counted twice. Going from two
        // equal records to three gives prefix 2 and suffix 0: one record added at position 2.
        while (suffix < n - prefix && suffix < m - prefix && a[n - 1 - suffix] == b[m - 1 - suffix])
            ++suffix;
        at_ = prefix;
        // For a, b, c changed to a, x, c, prefix and suffix are both 1, leaving b before and x
        // after.
        before_.assign(a.begin() + prefix, a.begin() + (n - suffix));
        after_.assign(b.begin() + prefix, b.begin() + (m - suffix));
    }
    bool isEmpty() const { return before_.empty() && after_.empty(); }
    bool isNoChange() const { return before_ == after_; }
    void apply(List& to, bool forward) const
    {
        // The list must now hold "from" at this place, which is so when changes are applied and
        // undone in stack order.
        const std::vector<Record>& from = forward ? before_ : after_;
        const std::vector<Record>& into = forward ? after_ : before_;
        if constexpr (kGrows) {
            to.erase(to.begin() + at_, to.begin() + (at_ + from.size()));
            to.insert(to.begin() + at_, into.begin(), into.end());
        } else {
            // Both arrays have the same length, so both runs do too, and overwriting is enough.
            std::copy(into.begin(), into.end(), to.begin() + at_);
        }
    }
    // Typing again in the same records: the same run, of the same length before and after.
    bool canMerge(const RangeChange& later) const
    {
        // Two empty changes merge trivially, which lets untouched members pass when the whole
        // command is tested.
        if (isEmpty() || later.isEmpty())
            return isEmpty() && later.isEmpty();
        return at_ == later.at_ && before_.size() == later.before_.size() && after_.size() == later.after_.size();
    }
    void merge(const RangeChange& later) { after_ = later.after_; }
    std::size_t bytes() const { return heapBytes(before_) + heapBytes(after_); }

private:
    std::size_t at_ = 0;
    std::vector<Record> before_;
    std::vector<Record> after_;
};

// The briefing's event table: its five leading words held whole, its events as a run.
class EventTableChange {
public:
    using Words = std::array<std::int16_t, 5>;
    EventTableChange() = default;
    EventTableChange(const BriefingEvents& a, const BriefingEvents& b)
        : words_(wordsOf(a), wordsOf(b)), events_(a.Events, b.Events)
    {
    }
    bool isEmpty() const { return words_.isEmpty() && events_.isEmpty(); }
    bool isNoChange() const { return words_.isNoChange() && events_.isNoChange(); }
    void apply(BriefingEvents& to, bool forward) const
    {
        Words w = wordsOf(to);
        words_.apply(w, forward);
        // The order here must match wordsOf, or words would land in each other's fields.
        std::tie(to.ResetTime, to.Option1, to.Option2, to.EventWords, to.Option3) = std::tuple_cat(w);
        events_.apply(to.Events, forward);
    }
    bool canMerge(const EventTableChange& later) const
    {
        return words_.canMerge(later.words_) && events_.canMerge(later.events_);
    }
    void merge(const EventTableChange& later)
    {
        words_.merge(later.words_);
        events_.merge(later.events_);
    }
    std::size_t bytes() const { return words_.bytes() + events_.bytes(); }

private:
    static Words wordsOf(const BriefingEvents& t) { return {t.ResetTime, t.Option1, t.Option2, t.EventWords, t.Option3}; }
    ValueChange<Words> words_;
    RangeChange<std::vector<BriefingEvent>> events_;
};

// Picks the form of change by member type: whole values by default, runs for vectors and arrays,
// and a form of its own for the event table.
template <class T> struct ChangeFor {
    using type = ValueChange<T>;
};
template <class T> struct ChangeFor<std::vector<T>> {
    using type = RangeChange<std::vector<T>>;
};
template <class T, std::size_t N> struct ChangeFor<std::array<T, N>> {
    using type = RangeChange<std::array<T, N>>;
};
template <> struct ChangeFor<BriefingEvents> {
    using type = EventTableChange;
};

template <class Tuple> struct ChangesOf;
// Strips the references std::tie adds and keeps the order, so one index reaches a member, its
// change and its part.
template <class... T> struct ChangesOf<std::tuple<T&...>> {
    using type = std::tuple<typename ChangeFor<T>::type...>;
};

} // namespace

MissionParts missionDifferences(const MissionFile& a, const MissionFile& b)
{
    MissionParts parts;
    const auto ma = membersOf(a);
    const auto mb = membersOf(b);
    forEachIndex([&](auto i) {
        if (!(std::get<i>(ma) == std::get<i>(mb)))
            parts |= kPartOf[i];
    });
    return parts;
}

// ---- the command ----

struct MissionEditCommand::Records {
    ChangesOf<Members>::type changes;
};

// Only records the differences; the mission itself is changed when redo runs.
MissionEditCommand::MissionEditCommand(MissionDocument* document, const QString& text, const MissionFile& before,
                           const MissionFile& after, QString mergeKey)
    : QUndoCommand(text), document_(document), records_(std::make_unique<Records>()), mergeKey_(std::move(mergeKey))
{
    const auto mb = membersOf(before);
    const auto ma = membersOf(after);
    forEachIndex([&](auto i) {
        using Change = std::tuple_element_t<i, decltype(records_->changes)>;
        std::get<i>(records_->changes) = Change(std::get<i>(mb), std::get<i>(ma));
    });
}

// Defined here, where Records is complete, as the unique_ptr needs to delete it.
MissionEditCommand::~MissionEditCommand() = default;

MissionParts MissionEditCommand::parts() const
{
    MissionParts parts;
    forEachIndex([&](auto i) {
        // A change merged back to its first value is not empty, so its part is still reported.
        if (!std::get<i>(records_->changes).isEmpty())
            parts |= kPartOf[i];
    });
    return parts;
}

std::size_t MissionEditCommand::retainedBytes() const
{
    std::size_t n = sizeof(*this) + sizeof(Records) + std::size_t(text().size() + mergeKey_.size()) * sizeof(QChar);
    forEachIndex([&](auto i) { n += std::get<i>(records_->changes).bytes(); });
    return n;
}

void MissionEditCommand::apply(MissionFile& mission, bool forward) const
{
    auto members = membersOf(mission);
    forEachIndex([&](auto i) { std::get<i>(records_->changes).apply(std::get<i>(members), forward); });
}

bool MissionEditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* later = dynamic_cast<const MissionEditCommand*>(other);
    if (!later || later->mergeKey_ != mergeKey_ || later->document_ != document_)
        return false;
    // Every member is tested before any is merged, since a refusal halfway would leave this
    // command partly merged. Typing in another flight group fails here because the run starts
    // elsewhere.
    bool fits = true;
    forEachIndex([&](auto i) { fits = fits && std::get<i>(records_->changes).canMerge(std::get<i>(later->records_->changes)); });
    if (!fits)
        return false;
    bool noChange = true;
    forEachIndex([&](auto i) {
        // The merge stands apart from the noChange test so that it runs for each member, even once
        // a difference is known.
        std::get<i>(records_->changes).merge(std::get<i>(later->records_->changes));
        noChange = noChange && std::get<i>(records_->changes).isNoChange();
    });
    // Typed back to what it was: the command goes.
    setObsolete(noChange);
    return true;
}

void MissionEditCommand::undo()
{
    if (document_)
        document_->applyEdit(*this, false);
}

void MissionEditCommand::redo()
{
    if (document_)
        document_->applyEdit(*this, true);
}

// ---- the document ----

MissionDocument::MissionDocument(QObject* parent) : DocumentBase(parent)
{
    makeNewMission(mission_);
}

void MissionDocument::clearHistory()
{
    // No difference to the former mission is worked out here, so listeners are told that all of it
    // changed.
    startHistory();
    emit changed(kWholeMission);
}

void MissionDocument::newMission()
{
    makeNewMission(mission_);
    // The file is forgotten before clearHistory emits the signal, so listeners find the new state
    // complete.
    forgetFile();
    clearHistory();
}

// Unlike newMission, this leaves the file association alone.
void MissionDocument::reset(MissionFile mission)
{
    mission_ = std::move(mission);
    clearHistory();
}

Result MissionDocument::load(const std::filesystem::path& file)
{
    std::vector<std::uint8_t> bytes;
    Result r = readFile(file, bytes);
    if (r.ok())
        r = parseMission(bytes, mission_);
    if (r.ok()) {
        markLoaded(file, bytes);
    } else {
        // What could not be read is not kept.
        makeNewMission(mission_);
        forgetFile();
    }
    // Runs after a failure too, because the previous mission has been replaced by a new one either
    // way.
    clearHistory();
    return r;
}

Result MissionDocument::replaceFromBytes(const std::filesystem::path&, std::span<const std::uint8_t> bytes)
{
    // Parsing into a separate mission keeps the current one intact on failure. Success goes
    // through apply, so a reload can be undone, and one that changes nothing adds no step.
    MissionFile read;
    Result r = parseMission(bytes, read);
    if (r.ok())
        apply(QStringLiteral("Reload"), read);
    return r;
}

Result MissionDocument::writeCopy(const std::filesystem::path& file) const
{
    return saveMission(file, mission_);
}

Result MissionDocument::save(const std::filesystem::path& file)
{
    return saveBytes(file, serializeMission(mission_));
}

bool MissionDocument::change(const QString& text, const std::function<bool(MissionFile&)>& edit,
                              const QString& mergeKey)
{
    // The edit works on a copy, so returning false discards whatever it had already altered.
    MissionFile after = mission_;
    {
        // The flag is restored on every way out of this block, including the early return and an
        // exception.
        const QScopedValueRollback<bool> changing(changing_, true);
        if (!edit(after))
            return false;
    }
    return apply(text, after, mergeKey);
}

bool MissionDocument::apply(const QString& text, const MissionFile& after, const QString& mergeKey)
{
    auto command = std::make_unique<MissionEditCommand>(this, text, mission_, after, mergeKey);
    if (command->isEmpty())
        return false;
    // The stack takes ownership and runs redo at once, which brings the mission to "after". It may
    // also merge the command and delete it, so the pointer must not be used afterwards.
    undoStack()->push(command.release());
    return true;
}

void MissionDocument::applyEdit(const MissionEditCommand& edit, bool forward)
{
    // The mission is updated before the signal, so receivers read the new state.
    edit.apply(mission_, forward);
    emit changed(edit.parts());
}

} // namespace vornak
