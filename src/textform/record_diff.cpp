// SPDX-License-Identifier: MIT
#include "textform/record_diff.h"

#include "mission/flight_group.h"
#include "mission/vocabulary.h"
#include "textform/mission_text.h"
#include "textform/text_form.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace vornak::textform {

namespace {

// Spelled as UTF-8 bytes, so the output does not depend on the encoding assumed for the source.
const char* const kArrow = " \xe2\x86\x92 ";

// Compact JSON on one line, so strings keep their quotes. Bytes that are not valid UTF-8 are
// replaced; with the default handler dump would throw on them.
std::string shown(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A coordinate of a mission point as every view shows it: 160 stored units are 1.00.
std::string coordinate(const Json& v)
{
    // The range is tested before the cast to 16 bits, which would otherwise wrap a larger number
    // into a wrong coordinate. Anything else is shown as plain JSON.
    if (!v.is_number_integer() || v.get<long long>() < -32768 || v.get<long long>() > 32767)
        return shown(v);
    return coordToText(std::int16_t(v.get<long long>()));
}

// Briefing time as minutes, seconds and hundredths: 144 ticks are 0:12.00.
std::string briefingTime(const Json& v)
{
    if (!v.is_number_integer())
        return shown(v);
    const long long ticks = v.get<long long>();
    // Twelve ticks make a second, and the division drops the remainder: 750 ticks are 6250
    // hundredths, printed as 1:02.50, and a single tick is 0:00.08.
    const long long hundredths = ticks * 100 / 12;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld:%02lld.%02lld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return buf;
}

// X, Y or Z of a point named by its short name ("WP1", "RNDV").
bool isPointCoordinate(const std::string& point, const std::string& key)
{
    // The point is compared with the field words gathered so far. That works because wordsFor
    // leaves out "Waypoints", so that the words at this level are just the point's name.
    const auto& names = MissionVocabulary::PointAbbrevs;
    return (key == "X" || key == "Y" || key == "Z") && std::find(names.begin(), names.end(), point) != names.end();
}

// Holds references only, so both documents and the list must outlive it. The whole documents are
// kept because briefing events refer to strings stored elsewhere in them.
struct Walker {
    const Json& docA;
    const Json& docB;
    std::vector<FieldChange>& out;

    // A null side means the value is absent there, which turns the sentence into "added" or
    // "removed". A change of a waypoint's X from 160 to 320 reads "WP1 X 1.00 → 2.00" after the
    // subject; an empty field means that the subject itself was added or removed.
    void change(const std::string& path, const std::string& subject, const std::string& field, const Json& a,
                const Json& b, bool isCoordinate)
    {
        auto value = [&](const Json& v) { return isCoordinate ? coordinate(v) : shown(v); };
        std::string words = subject + ": " + field;
        if (a.is_null() && !b.is_null())
            words += (field.empty() ? "added " : " added ") + value(b);
        else if (b.is_null() && !a.is_null())
            words += (field.empty() ? "removed " : " removed ") + value(a);
        else
            words += (field.empty() ? "" : " ") + value(a) + kArrow + value(b);
        out.push_back({path, a, b, words});
    }

    // Compares two values below `path`; `field` is the words for the path inside the record.
    void walk(const std::string& path, const std::string& subject, const std::string& field, const Json& a,
              const Json& b, bool isCoordinate = false)
    {
        // Equal subtrees end here, so only differing branches are followed. A key holding null and
        // a missing key also count as equal, as a missing one is passed in as null.
        if (a == b)
            return;
        if (a.is_object() && b.is_object()) {
            for (auto it = a.begin(); it != a.end(); ++it) {
                const std::string key = it.key();
                // The key is tested first because operator[] on a const object must not be used
                // with a missing key. The reference keeps the temporary alive through the
                // recursive call.
                const Json& other = b.contains(key) ? b[key] : Json();
                walk(path + "." + key, subject, wordsFor(field, key), it.value(), other,
                     isCoordinate || isPointCoordinate(field, key));
            }
            // Second pass for keys found only in b; those in both were handled above and would
            // otherwise be reported twice.
            for (auto it = b.begin(); it != b.end(); ++it)
                if (!a.contains(it.key()))
                    walk(path + "." + it.key(), subject, wordsFor(field, it.key()), Json(), it.value());
            return;
        }
        if (a.is_array() && b.is_array()) {
            const std::size_t n = std::max(a.size(), b.size());
            // Elements are paired by position, the shorter list being filled up with null. The
            // words count from 1 while the path gets the index itself, so index 2 is called 3 in
            // the sentence.
            for (std::size_t i = 0; i < n; ++i)
                walk(itemPath(path, i), subject, field + (field.empty() ? "" : " ") + std::to_string(i + 1),
                     i < a.size() ? a[i] : Json(), i < b.size() ? b[i] : Json());
            return;
        }
        change(path, subject, field, a, b, isCoordinate);
    }

    static std::string wordsFor(const std::string& field, const std::string& key)
    {
        // Points and goals are named by their own keys; the containers need no words.
        if (key == "Waypoints" || key == "Unknown" || key == "Goals")
            return field;
        const std::string word = key == "Text" ? "text" : key;
        return field.empty() ? word : field + " " + word;
    }

    // A reference outside the string list, or a document without one, gives its number instead,
    // such as "string 40".
    std::string stringOf(const Json& doc, long long ref) const
    {
        if (doc.contains("Strings") && doc["Strings"].is_array() && ref >= 0 && std::size_t(ref) < doc["Strings"].size())
            return shown(doc["Strings"][std::size_t(ref)]);
        return "string " + std::to_string(ref);
    }

    // Builds the sentence with a "%s" where the caller puts "added" or "removed"; it is a plain
    // marker, not a printf format. The document must be the one the event came from, since the
    // same Ref can name different strings in the two.
    std::string eventWords(const Json& doc, const Json& e) const
    {
        const std::string type = e.value("Type", Json("")).is_string() ? e["Type"].get<std::string>() : shown(e["Type"]);
        const std::string at = " at " + briefingTime(e.value("Time", Json(0)));
        if ((type == "Caption Text" || type == "Title Text") && e.contains("Ref") && e["Ref"].is_number_integer())
            return std::string(type == "Caption Text" ? "caption" : "title") + at + " %s "
                + stringOf(doc, e["Ref"].get<long long>());
        // The remaining fields are listed in brackets, as in "(X 3, Y 4)", and the brackets are
        // left out when there are none.
        std::string params;
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "Time" && it.key() != "Type")
                params += (params.empty() ? "" : ", ") + it.key() + " " + shown(it.value());
        return type + at + " %s" + (params.empty() ? "" : " (" + params + ")");
    }

    void events(const std::string& path, const Json& a, const Json& b)
    {
        // The longest common run of equal events; the rest were removed or added.
        const std::size_t n = a.size(), m = b.size();
        // lcs[i][j] is the length of the longest common subsequence of a from i on and b from j
        // on. It is filled from the end, as each cell needs its right and lower neighbours; the
        // extra row and column of zeros stand for an exhausted list. Time and memory grow with n
        // times m.
        std::vector<std::vector<unsigned>> lcs(n + 1, std::vector<unsigned>(m + 1, 0));
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = m; j-- > 0;)
                lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        // An added event carries its index in b, a removed one its index in a, so paths from one
        // comparison count in different lists. An edited event appears as one of each.
        auto say = [&](const Json& doc, const Json& e, const char* what, std::size_t index, bool added) {
            std::string words = eventWords(doc, e);
            words.replace(words.find("%s"), 2, what);
            out.push_back({itemPath(path, index), added ? Json() : e, added ? e : Json(), "Briefing: " + words});
        };
        std::size_t i = 0, j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && a[i] == b[j]) {
                // With a = P, Q, R and b = P, R, the P's match, then Q meets R: skipping R leaves
                // 0 in common, skipping Q leaves 1, so Q is removed and the R's match. On a tie
                // the addition comes first. Testing i == n before the table keeps lcs[i + 1]
                // inside it.
                ++i, ++j;
            } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
                say(docB, b[j], "added", j, true);
                ++j;
            } else {
                say(docA, a[i], "removed", i, false);
                ++i;
            }
        }
    }

    void top()
    {
        // Keys of the first document come first in its order, then those only the second has; the
        // test below skips shared keys the second time.
        for (const Json* side : {&docA, &docB})
            for (auto it = side->begin(); it != side->end(); ++it) {
                const std::string key = it.key();
                if (side == &docB && docA.contains(key))
                    continue;
                const Json& a = docA.contains(key) ? docA[key] : Json();
                const Json& b = docB.contains(key) ? docB[key] : Json();
                if (a == b)
                    continue;
                if ((key == "FlightGroups" || key == "Messages") && a.is_array() && b.is_array()) {
                    // Records are paired by index, not by content, so one inserted at the front
                    // makes the later ones compare with their shifted neighbours.
                    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
                        const Json& x = i < a.size() ? a[i] : Json();
                        const Json& y = i < b.size() ? b[i] : Json();
                        if (x == y)
                            continue;
                        // The title is taken from the first document where it has the record, so a
                        // renamed flight group appears under its old name.
                        const std::string subject = key == "Messages" ? "Message " + std::to_string(i)
                                                                      : flightGroupTitle(x.is_null() ? y : x, i);
                        // A record on one side only is reported as a single change with the word
                        // "record" in place of its contents, instead of a line for every field.
                        if (x.is_null() || y.is_null())
                            change(itemPath(key, i), subject, "", x.is_null() ? Json() : Json("record"),
                                   y.is_null() ? Json() : Json("record"), false);
                        else
                            walk(itemPath(key, i), subject, "", x, y);
                    }
                } else if (key == "Briefing" && a.is_object() && b.is_object()) {
                    // Events are matched by content only when both sides have them as lists;
                    // otherwise they go through walk like the other briefing fields.
                    for (auto f = a.begin(); f != a.end(); ++f)
                        if (f.key() == "Events" && b.contains("Events") && f.value().is_array() && b["Events"].is_array())
                            events("Briefing.Events", f.value(), b["Events"]);
                        else
                            walk("Briefing." + f.key(), "Briefing", f.key(), f.value(), b.contains(f.key()) ? b[f.key()] : Json());
                    for (auto f = b.begin(); f != b.end(); ++f)
                        if (!a.contains(f.key()))
                            walk("Briefing." + f.key(), "Briefing", f.key(), Json(), f.value());
                } else {
                    walk(key, key, "", a, b);
                }
            }
    }
};

// One "path = value" line per leaf: {"A":{"B":1}} gives "A.B = 1". Empty objects and lists count
// as leaves, so they still leave a line.
void lines(const Json& v, const std::string& path, std::string& out)
{
    if (v.is_object() && !v.empty()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            lines(it.value(), path.empty() ? it.key() : path + "." + it.key(), out);
    } else if (v.is_array() && !v.empty()) {
        for (std::size_t i = 0; i < v.size(); ++i)
            lines(v[i], itemPath(path, i), out);
    } else {
        out += path + " = " + shown(v) + "\n";
    }
}

} // namespace

std::vector<FieldChange> diffTextForms(const Json& a, const Json& b)
{
    std::vector<FieldChange> changes;
    Walker w{a, b, changes};
    w.top();
    return changes;
}

// Null in "before" or "after" marks the side where the value is absent.
Json changesToJson(const std::vector<FieldChange>& changes)
{
    Json list = Json::array();
    for (const auto& c : changes)
        list.push_back(Json{{"path", c.path}, {"before", c.before}, {"after", c.after}, {"text", c.words}});
    return list;
}

std::string lineForm(const Json& doc)
{
    std::string out;
    lines(doc, "", out);
    return out;
}

// The list is replaced only after both files were read; on a failure the first error is returned
// and the caller's list stays as it was.
Result diffFiles(const std::filesystem::path& a, const std::filesystem::path& b, std::vector<FieldChange>& changes)
{
    Json left, right;
    if (Result r = dumpFile(a, left); !r.ok())
        return r;
    if (Result r = dumpFile(b, right); !r.ok())
        return r;
    changes = diffTextForms(left, right);
    return {};
}

} // namespace vornak::textform
