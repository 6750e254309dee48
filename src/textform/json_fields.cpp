// SPDX-License-Identifier: MIT
#include "textform/json_fields.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vornak::textform {

// Turns each byte into the character of the same number, so that any byte string becomes valid
// UTF-8. The byte E9 becomes C3 A9, and jsonTextToBytes turns it back.
std::string bytesToJsonText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string fieldToJsonText(const std::uint8_t* field, std::size_t width)
{
    // Only zeros at the end are cut. A zero between other bytes stays as U+0000, so
    // FieldReader::textField can restore the field exactly.
    std::size_t n = width;
    while (n > 0 && field[n - 1] == 0)
        --n;
    return bytesToJsonText(std::string_view(reinterpret_cast<const char*>(field), n));
}

// Writes two digits for each byte, high half first: 0F becomes "0f". FieldReader::hex reads it
// back.
std::string hexText(std::span<const std::uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(2 * bytes.size());
    for (std::uint8_t b : bytes) {
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

// Gives a text that valueOf turns back into the same value. With first = 1 and the names "Easy",
// "Hard", "Hard", the value 1 gives "Easy", 3 gives "Hard (3)" and 9 gives "Unknown (9)".
std::string NameTable::nameOf(long long value) const
{
    const long long i = value - first;
    if (i >= 0 && i < static_cast<long long>(names.size())) {
        const std::string& name = names[std::size_t(i)];
        // An empty name marks a gap in the table and is shown like a value outside it.
        if (name.empty())
            return "Unknown (" + std::to_string(value) + ")";
        // A name that occurs more than once would not say which value is meant, so it gets the
        // number added.
        if (std::count(names.begin(), names.end(), name) == 1)
            return name;
        return name + " (" + std::to_string(value) + ")";
    }
    return "Unknown (" + std::to_string(value) + ")";
}

bool NameTable::valueOf(std::string_view text, long long& value) const
{
    // A bare name counts only if it is unique in the table; a repeated one needs its number, as
    // nameOf writes it.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == text && std::count(names.begin(), names.end(), names[i]) == 1) {
            value = first + static_cast<long long>(i);
            return true;
        }
    // "NAME (n)": the number decides, as long as NAME is the name of n or "Unknown".
    if (text.size() < 4 || text.back() != ')')
        return false;
    // Searching from the end finds the number even when the name itself contains " (".
    const auto open = text.rfind(" (");
    if (open == std::string_view::npos)
        return false;
    // The 3 stands for the space and the two parentheses. In "Hard (3)" `open` is 4 and the size
    // 8, which leaves one digit.
    const std::string_view digits = text.substr(open + 2, text.size() - open - 3);
    // At most nine characters, a minus sign included, keep the sum below far from overflowing.
    if (digits.empty() || digits.size() > 9)
        return false;
    long long n = 0;
    std::size_t k = 0;
    const bool negative = digits[0] == '-';
    for (k = negative ? 1 : 0; k < digits.size(); ++k) {
        if (digits[k] < '0' || digits[k] > '9')
            return false;
        n = 10 * n + (digits[k] - '0');
    }
    if (negative)
        n = -n;
    const std::string_view prefix = text.substr(0, open);
    const long long i = n - first;
    const bool named = i >= 0 && i < static_cast<long long>(names.size());
    // "Unknown" goes with any number, even one outside the table, so the caller must check the
    // range, as namedAt does.
    if (prefix != "Unknown" && (!named || names[std::size_t(i)] != prefix))
        return false;
    value = n;
    return true;
}

Json namedJson(const NameTable& table, long long value) { return table.nameOf(value); }

// Writes 0 and 1 as false and true and any other value as a number, so nothing is lost;
// FieldReader::flag accepts both kinds.
Json flagJson(long long value)
{
    if (value == 0 || value == 1)
        return value == 1;
    return value;
}

std::string shownValue(const Json& v)
{
    // The replace handler keeps dump() from throwing on invalid UTF-8, which would hide the error
    // message being built.
    std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    // 37 characters and the three dots make 40, the longest text shown.
    if (s.size() > 40)
        s = s.substr(0, 37) + "...";
    return s;
}

std::string itemPath(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

namespace {

std::string rangeText(long long low, long long high)
{
    return "from " + std::to_string(low) + " to " + std::to_string(high);
}

bool integral(const Json& v, long long& out)
{
    if (v.is_number_integer()) {
        // An unsigned number above INT64_MAX would turn negative when fetched as long long and
        // could then pass a range check.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
            return false;
        out = v.get<long long>();
        return true;
    }
    // A number such as 3.0 is taken as 3. The limit 9e15 lies just under 2^53, up to which a
    // double holds each whole number exactly.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) {
            out = static_cast<long long>(d);
            return true;
        }
    }
    return false;
}

// The bytes of a JSON text whose characters are all U+0000..U+00FF; false otherwise.
bool jsonTextToBytes(const std::string& utf8, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            // C2 and C3 are the lead bytes of U+0080 to U+00FF: C3 A9 gives (3 << 6) | 29 hex =
            // E9. Any other lead byte means a character that does not fit in one byte, and the
            // text is refused.
            out += char(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            out += char(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

Json objectSchema()
{
    // Closing the schema to additional properties matches finish(), which refuses unknown keys
    // when reading.
    return Json{{"type", "object"}, {"properties", Json::object()}, {"additionalProperties", false}};
}

} // namespace

long long FieldReader::integerAt(const Json& v, const std::string& path, long long low, long long high)
{
    long long n = 0;
    if (!integral(v, n) || n < low || n > high)
        throw TextFormError(path, "expected a number " + rangeText(low, high) + ", got " + shownValue(v));
    return n;
}

long long FieldReader::namedAt(const Json& v, const std::string& path, const NameTable& table, long long low,
                               long long high)
{
    long long n = 0;
    // A string is looked up in the table and a number taken as it is. Both go through the range
    // check, because "Unknown (n)" can carry a number outside it.
    if (v.is_string()) {
        if (!table.valueOf(v.get<std::string>(), n) || n < low || n > high)
            throw TextFormError(path, "expected one of the names or a number " + rangeText(low, high) + ", got "
                                          + shownValue(v));
        return n;
    }
    if (!integral(v, n) || n < low || n > high)
        throw TextFormError(path, "expected a name or a number " + rangeText(low, high) + ", got " + shownValue(v));
    return n;
}

std::string FieldReader::textAt(const Json& v, const std::string& path, std::size_t maxBytes)
{
    std::string bytes;
    if (!v.is_string() || !jsonTextToBytes(v.get<std::string>(), bytes))
        throw TextFormError(path, "expected a text of characters U+0000 to U+00FF, got " + shownValue(v));
    // The limit applies to the decoded bytes: "é" counts as one here although it takes two bytes
    // in UTF-8.
    if (bytes.size() > maxBytes)
        throw TextFormError(path, "expected a text of at most " + std::to_string(maxBytes) + " characters, got "
                                      + std::to_string(bytes.size()));
    return bytes;
}

Json FieldReader::integerSchema(long long low, long long high)
{
    return Json{{"type", "integer"}, {"minimum", low}, {"maximum", high}};
}

Json FieldReader::namedSchema(long long low, long long high)
{
    // The string branch names no choices, so a wrong name passes the schema and is found only by
    // namedAt.
    return Json{{"anyOf", Json::array({integerSchema(low, high), Json{{"type", "string"}}})}};
}

Json FieldReader::textSchema(std::size_t maxBytes)
{
    // Each allowed character stands for one byte, so maxLength in characters is the same limit
    // that textAt checks in bytes.
    return Json{{"type", "string"}, {"maxLength", maxBytes}, {"pattern", "^[\\u0000-\\u00ff]*$"}};
}

Json FieldReader::hexSchema(std::size_t size, std::size_t maxSize)
{
    Json s{{"type", "string"}, {"pattern", "^([0-9a-fA-F]{2})*$"}};
    // A size other than 0 asks for exactly that many bytes, and 0 for any number up to maxSize.
    // Lengths count digits, so 4 bytes need 8.
    if (size) {
        s["minLength"] = 2 * size;
        s["maxLength"] = 2 * size;
    } else {
        s["maxLength"] = 2 * maxSize;
    }
    return s;
}

// Keeps a pointer to the value, not a copy, so the JSON must outlive the reader. A null schema_
// puts the reader in reading mode.
FieldReader::FieldReader(const Json& value, std::string path) : value_(&value), schema_(nullptr), path_(std::move(path))
{
    if (!value.is_object())
        throw TextFormError(path_, "expected an object, got " + shownValue(value));
}

FieldReader FieldReader::describing(Json& schema)
{
    // A schema that already has properties is added to. Otherwise the object's keys are set one at
    // a time, so that others already in it, such as a description, survive.
    if (!schema.is_object() || !schema.contains("properties")) {
        if (!schema.is_object())
            schema = Json::object();
        const Json shape = objectSchema();
        for (auto it = shape.begin(); it != shape.end(); ++it)
            schema[it.key()] = it.value();
    }
    return FieldReader(&schema);
}

std::string FieldReader::pathOf(std::string_view key) const
{
    // Builds the place shown in error messages: the key "Name" under "Missions[2]" becomes
    // "Missions[2].Name", while a key at the top stands alone.
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void FieldReader::fail(std::string_view key, const std::string& message) const
{
    throw TextFormError(pathOf(key), message);
}

bool FieldReader::has(std::string_view key) const
{
    // Testing a key does not count as asking for it, so a key that is only tested here is still
    // unknown to finish().
    return value_ && value_->contains(std::string(key));
}

// The step shared by the typed readers. It notes the key for finish(), then either records the
// schema or looks the key up. A null pointer means that there is nothing to read, and the caller
// falls back to its current value. A JSON null is a value that is present, so it goes on to the
// type checks.
const Json* FieldReader::take(std::string_view key, Json schema)
{
    asked_.emplace_back(key);
    if (schema_) {
        (*schema_)["properties"][std::string(key)] = std::move(schema);
        return nullptr;
    }
    const auto it = value_->find(std::string(key));
    return it == value_->end() ? nullptr : &*it;
}

const Json* FieldReader::raw(std::string_view key)
{
    // Notes the key as take() does but leaves the schema alone, so a caller that wants the field
    // described pairs this with describe().
    asked_.emplace_back(key);
    if (schema_)
        return nullptr;
    const auto it = value_->find(std::string(key));
    return it == value_->end() ? nullptr : &*it;
}

void FieldReader::describe(std::string_view key, Json schema)
{
    if (schema_)
        (*schema_)["properties"][std::string(key)] = std::move(schema);
}

long long FieldReader::integer(std::string_view key, long long low, long long high, long long current)
{
    const Json* v = take(key, integerSchema(low, high));
    return v ? integerAt(*v, pathOf(key), low, high) : current;
}

long long FieldReader::named(std::string_view key, const NameTable& table, long long low, long long high,
                             long long current)
{
    const Json* v = take(key, namedSchema(low, high));
    return v ? namedAt(*v, pathOf(key), table, low, high) : current;
}

long long FieldReader::flag(std::string_view key, long long high, long long current)
{
    const Json* v = take(key, Json{{"anyOf", Json::array({Json{{"type", "boolean"}}, integerSchema(0, high)})}});
    if (!v)
        return current;
    // Booleans are handled first because integral() accepts only numbers. A `high` above 1 lets
    // through the other values that flagJson writes as numbers.
    if (v->is_boolean())
        return v->get<bool>() ? 1 : 0;
    long long n = 0;
    if (!integral(*v, n) || n < 0 || n > high)
        fail(key, "expected true, false or a number " + rangeText(0, high) + ", got " + shownValue(*v));
    return n;
}

std::string FieldReader::text(std::string_view key, std::size_t maxBytes, const std::string& current)
{
    const Json* v = take(key, textSchema(maxBytes));
    return v ? textAt(*v, pathOf(key), maxBytes) : current;
}

std::vector<std::uint8_t> FieldReader::hex(std::string_view key, std::size_t size, std::size_t maxSize,
                                           const std::vector<std::uint8_t>& current)
{
    const Json* v = take(key, hexSchema(size, maxSize));
    if (!v)
        return current;
    const std::string expected = size ? "expected " + std::to_string(size) + " bytes of hex"
                                      : "expected at most " + std::to_string(maxSize) + " bytes of hex";
    if (!v->is_string())
        fail(key, expected + ", got " + shownValue(*v));
    const std::string& s = v->get_ref<const std::string&>();
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    // The length is settled before decoding, so each index 2 * i + 1 below is inside the string.
    if (s.size() % 2 != 0 || (size && s.size() != 2 * size) || (!size && s.size() > 2 * maxSize))
        fail(key, expected + ", got " + std::to_string(s.size()) + " digits");
    std::vector<std::uint8_t> out(s.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = digit(s[2 * i]), lo = digit(s[2 * i + 1]);
        if (hi < 0 || lo < 0)
            fail(key, expected + ", got " + shownValue(*v));
        // The first digit of a pair is the high half: "1f" gives 1 * 16 + 15 = 31.
        out[i] = std::uint8_t(hi * 16 + lo);
    }
    return out;
}

void FieldReader::textField(std::string_view key, std::uint8_t* field, std::size_t width)
{
    // The default is the whole field with its zeros, so an absent key writes the same bytes back.
    const std::string current(reinterpret_cast<const char*>(field), width);
    const std::string t = text(key, width, current);
    // Clearing first pads a shorter text: "AB" in a field of 4 becomes 41 42 00 00. text() has
    // limited `t` to `width` bytes, so the copy stays inside the field.
    std::fill(field, field + width, std::uint8_t(0));
    std::copy(t.begin(), t.end(), field);
}

void FieldReader::object(std::string_view key, const std::function<void(FieldReader&)>& read, const char* about)
{
    // In describing mode the same callback runs on a reader for the inner schema, so one function
    // both reads and describes. It then gets no values, and must check describingOnly() before
    // relying on them.
    if (schema_) {
        asked_.emplace_back(key);
        Json& s = (*schema_)["properties"][std::string(key)];
        s = objectSchema();
        if (about)
            s["description"] = about;
        FieldReader inner(&s);
        read(inner);
        return;
    }
    const Json* v = take(key, {});
    if (!v)
        return;
    FieldReader inner(*v, pathOf(key));
    read(inner);
    // Comes after the callback, when the keys it knows have been asked for; any other key in the
    // object is an error.
    inner.finish();
}

void FieldReader::array(std::string_view key, std::size_t maxCount,
                        const std::function<void(const Json&, const std::string&, std::size_t)>& read,
                        const std::function<void(Json&)>& describeItem)
{
    // `read` is not called when describing. The items share one schema, which describeItem fills
    // in.
    if (schema_) {
        asked_.emplace_back(key);
        Json s{{"type", "array"}, {"maxItems", maxCount}, {"items", Json::object()}};
        describeItem(s["items"]);
        (*schema_)["properties"][std::string(key)] = std::move(s);
        return;
    }
    const Json* v = take(key, {});
    if (!v)
        return;
    if (!v->is_array())
        fail(key, "expected a list, got " + shownValue(*v));
    // The count is checked before the first item is read, so a list that is too long has no effect
    // through the callback. For an empty list the callback does not run at all, and callers that
    // treat it differently from an absent key must test for it.
    if (v->size() > maxCount)
        fail(key, "expected at most " + std::to_string(maxCount) + " entries, got " + std::to_string(v->size()));
    for (std::size_t i = 0; i < v->size(); ++i)
        read((*v)[i], itemPath(pathOf(key), i), i);
}

void FieldReader::objects(std::string_view key, std::size_t maxCount,
                          const std::function<void(FieldReader&, std::size_t)>& read)
{
    array(
        key, maxCount,
        [&](const Json& item, const std::string& path, std::size_t i) {
            // Each item gets a reader of its own, with its index in the path, so an error or an
            // unknown key is reported for that entry.
            FieldReader inner(item, path);
            read(inner, i);
            inner.finish();
        },
        [&](Json& itemSchema) {
            FieldReader inner = describing(itemSchema);
            // Runs once with index 0 to describe every item, whatever the real list would hold.
            read(inner, 0);
        });
}

void FieldReader::finish()
{
    if (schema_)
        return;
    // Call this after the last field has been asked for, since a key not yet asked for counts as
    // unknown. It stops at the first such key and lists the known ones in the order they were
    // asked for.
    for (auto it = value_->begin(); it != value_->end(); ++it)
        if (std::find(asked_.begin(), asked_.end(), it.key()) == asked_.end()) {
            std::string known;
            for (const auto& k : asked_)
                known += (known.empty() ? "" : ", ") + k;
            fail(it.key(), "unknown field (expected one of: " + known + ")");
        }
}

} // namespace vornak::textform
