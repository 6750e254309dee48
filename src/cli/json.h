#pragma once
// A small JSON writer that keeps keys in the order they are written. The game's texts are single
// bytes (the game's own code page); they are written as Latin-1 characters in UTF-8, with control
// bytes escaped, so every stored byte can be read back from the dump.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vornak::cli {

class Json {
public:
    explicit Json(std::ostream& out) : out_(out) {}

    Json& beginObject() { open('{'); return *this; }
    Json& endObject() { close('}'); return *this; }
    Json& beginArray() { open('['); return *this; }
    Json& endArray() { close(']'); return *this; }
    Json& key(std::string_view k);

    Json& value(long long v);
    Json& value(int v) { return value(static_cast<long long>(v)); }
    Json& value(unsigned v) { return value(static_cast<long long>(v)); }
    Json& value(double v);
    Json& value(bool v);
    Json& value(std::string_view text);
    Json& value(const char* text) { return value(std::string_view(text)); }
    Json& value(const std::string& text) { return value(std::string_view(text)); }

    template <class T> Json& field(std::string_view k, const T& v) { key(k); return value(v); }
    // An array of numbers.
    // An array of numbers, written on one line.
    template <class Seq> Json& numbers(std::string_view k, const Seq& seq)
    {
        key(k);
        separate();
        out_ << '[';
        bool first = true;
        for (const auto& v : seq) {
            out_ << (first ? "" : ", ") << static_cast<long long>(v);
            first = false;
        }
        out_ << ']';
        return *this;
    }
    void finish() { out_ << '\n'; }

private:
    void open(char c);
    void close(char c);
    void separate();
    void indent();
    void writeString(std::string_view text);

    std::ostream& out_;
    std::vector<bool> hasItems_;
    bool afterKey_ = false;
};

} // namespace vornak::cli
