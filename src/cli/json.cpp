/*
 * Writes indented JSON straight to a stream, keeping no document in memory. Keys, values and
 * opening brackets first go through separate, which places commas and line breaks using hasItems_,
 * one flag for each open object or array; afterKey_ keeps a value on its key's line. Calls must
 * balance, since close reads the innermost flag, and in an object each value needs its key first.
 */
#include "cli/json.h"

#include <cmath>
#include <cstdio>

namespace vornak::cli {

void Json::indent()
{
    out_ << '\n';
    for (std::size_t i = 0; i < hasItems_.size(); ++i)
        out_ << "  ";
}

void Json::separate()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasItems_.empty()) {
        if (hasItems_.back())
            out_ << ',';
        hasItems_.back() = true;
        indent();
    }
}

void Json::open(char c)
{
    separate();
    out_ << c;
    hasItems_.push_back(false);
}

void Json::close(char c)
{
    // An empty object or array closes on the same line, as "{}" or "[]".
    const bool had = hasItems_.back();
    hasItems_.pop_back();
    if (had)
        indent();
    out_ << c;
}

Json& Json::key(std::string_view k)
{
    separate();
    writeString(k);
    out_ << ": ";
    afterKey_ = true;
    return *this;
}

Json& Json::value(long long v)
{
    separate();
    out_ << v;
    return *this;
}

Json& Json::value(double v)
{
    separate();
    if (std::isfinite(v)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", v);
        out_ << buf;
    } else {
        out_ << "null";
    }
    return *this;
}

Json& Json::value(bool v)
{
    separate();
    out_ << (v ? "true" : "false");
    return *this;
}

Json& Json::value(std::string_view text)
{
    separate();
    writeString(text);
    return *this;
}

void Json::writeString(std::string_view text)
{
    out_ << '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"': out_ << "\\\""; break;
        case '\\': out_ << "\\\\"; break;
        case '\n': out_ << "\\n"; break;
        case '\r': out_ << "\\r"; break;
        case '\t': out_ << "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ << buf;
            } else if (c < 0x80) {
                out_ << char(c);
            } else {
                // Bytes from 0x80 up become two UTF-8 bytes: 0xE9 gives 0xC3 0xA9.
                out_ << char(0xC0 | (c >> 6)) << char(0x80 | (c & 0x3F));
            }
        }
    }
    out_ << '"';
}

} // namespace vornak::cli
