// SPDX-License-Identifier: MIT
#pragma once
// The pieces every kind's text form is made of: the game's one-byte texts as JSON text, raw bytes
// as hex, values named by a table, and the reader that takes a JSON object field by field.
//
// Reading and describing are one code path: a FieldReader either reads a JSON document, refusing
// what a file cannot hold with the JSON path of the value and what was expected, or (made with
// FieldReader::describing) runs the same calls to write the JSON Schema of the form. So the
// published schema and the checks of `build` cannot drift apart.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vornak::textform {

using Json = nlohmann::ordered_json;

// The version of the text form this program writes and reads.
inline constexpr int kTextFormVersion = 1;

// A value of the JSON that the file cannot hold. `what()` is "PATH: MESSAGE".
class TextFormError : public std::runtime_error {
public:
    TextFormError(const std::string& path, const std::string& message)
        : std::runtime_error((path.empty() ? std::string("(top)") : path) + ": " + message), path_(path)
    {
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The game's texts are single bytes; byte n is written as the character U+00nn.
std::string bytesToJsonText(std::string_view bytes);
// A fixed, NUL-padded text field: its bytes up to the last non-NUL byte (a NUL inside the text,
// with whatever follows it, is kept, so every byte of the field survives).
std::string fieldToJsonText(const std::uint8_t* field, std::size_t width);
std::string hexText(std::span<const std::uint8_t> bytes);
inline std::string hexText(const std::uint8_t* p, std::size_t n) { return hexText(std::span<const std::uint8_t>(p, n)); }

// Names of stored values: entry n names value n + offset... read as value = index - offset.
// A value whose name another value shares, or that has no name, is written with its number:
// "Gray Planet (0)", "Unknown (57)"; both read back as that number.
struct NameTable {
    std::vector<std::string> names;   // index = value - first
    int first = 0;                    // the value the first name stands for
    std::string nameOf(long long value) const;
    // The value of a name ("Gray Planet (0)", "Unknown (57)" or a name of its own); false when the
    // text names no value.
    bool valueOf(std::string_view text, long long& value) const;
};
template <class Table> NameTable makeNames(const Table& table, int first = 0, std::size_t skip = 0)
{
    NameTable t;
    t.first = first;
    for (std::size_t i = skip; i < table.size(); ++i)
        t.names.emplace_back(table[i]);
    return t;
}
Json namedJson(const NameTable& table, long long value);
// A byte that holds 0 or 1 for no and yes: false/true, any other value as its number.
Json flagJson(long long value);

class FieldReader {
public:
    // Reads `value` (which must be an object) found at `path`.
    FieldReader(const Json& value, std::string path);
    // Describes the fields into `schema` (a JSON Schema object) instead of reading.
    static FieldReader describing(Json& schema);

    bool describingOnly() const { return schema_ != nullptr; }
    const std::string& path() const { return path_; }
    bool has(std::string_view key) const;
    std::string pathOf(std::string_view key) const;
    [[noreturn]] void fail(std::string_view key, const std::string& message) const;

    // Each returns `current` when the field is left out (and when describing).
    long long integer(std::string_view key, long long low, long long high, long long current);
    long long named(std::string_view key, const NameTable& table, long long low, long long high, long long current);
    long long flag(std::string_view key, long long high, long long current);
    // A text of at most `maxBytes` characters U+0000..U+00FF, returned as bytes.
    std::string text(std::string_view key, std::size_t maxBytes, const std::string& current);
    // Exactly `size` bytes of hex, or any count up to maxSize when size is 0.
    std::vector<std::uint8_t> hex(std::string_view key, std::size_t size, std::size_t maxSize,
                                  const std::vector<std::uint8_t>& current);
    // A fixed text field of `width` bytes at `field`, NUL-padded.
    void textField(std::string_view key, std::uint8_t* field, std::size_t width);

    // An object field; `read` is called with its reader when it is given (once when describing).
    void object(std::string_view key, const std::function<void(FieldReader&)>& read, const char* about = nullptr);
    // An array field of at most maxCount entries; `read` gets each entry's JSON value and path.
    // When describing, `describeItem` fills the schema of one entry.
    void array(std::string_view key, std::size_t maxCount,
               const std::function<void(const Json& item, const std::string& path, std::size_t index)>& read,
               const std::function<void(Json& itemSchema)>& describeItem);
    // An array of objects, each read by `read`.
    void objects(std::string_view key, std::size_t maxCount,
                 const std::function<void(FieldReader&, std::size_t index)>& read);
    // Records a field without reading it (read by the caller through has/raw).
    const Json* raw(std::string_view key);
    void describe(std::string_view key, Json schema);
    // Refuses every field of the object that no call above asked for.
    void finish();

    // Field kinds as schemas, for describeItem.
    static Json integerSchema(long long low, long long high);
    static Json namedSchema(long long low, long long high);
    static Json textSchema(std::size_t maxBytes);
    static Json hexSchema(std::size_t size, std::size_t maxSize);

    // Reads one value of a kind at a path (the element of an array).
    static long long integerAt(const Json& v, const std::string& path, long long low, long long high);
    static long long namedAt(const Json& v, const std::string& path, const NameTable& table, long long low, long long high);
    static std::string textAt(const Json& v, const std::string& path, std::size_t maxBytes);

private:
    explicit FieldReader(Json* schema) : value_(nullptr), schema_(schema) {}
    const Json* take(std::string_view key, Json schema);

    const Json* value_;
    Json* schema_;
    std::string path_;
    std::vector<std::string> asked_;
};

// "got" part of a message: the value as JSON, shortened.
std::string shownValue(const Json& v);
std::string itemPath(const std::string& path, std::size_t index);

} // namespace vornak::textform
