// SPDX-License-Identifier: MIT
#pragma once
// Little-endian numbers and fixed-width, NUL-padded texts inside the byte images that the game's
// files store. Every record of every file kind is read and written through these.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vornak {

inline std::uint16_t getU16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::int16_t getI16(const std::uint8_t* p) { return std::int16_t(getU16(p)); }
inline std::uint32_t getU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
inline std::int32_t getI32(const std::uint8_t* p) { return std::int32_t(getU32(p)); }

inline void putU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
inline void putI16(std::uint8_t* p, std::int16_t v) { putU16(p, std::uint16_t(v)); }
inline void putU32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}
inline void putI32(std::uint8_t* p, std::int32_t v) { putU32(p, std::uint32_t(v)); }

// The place of entry `i` of an array of `count` entries inside a record. Every indexed accessor of
// every record goes through it: an index outside the array is a programming error, thrown as
// std::out_of_range, never a read or write outside the record.
// The throw lives out of line, so that the check itself stays two compares wherever it is inlined.
[[noreturn]] void throwRecordIndexOutOfRange(int i, int count);
inline std::size_t recordIndex(int i, int count)
{
    if (i < 0 || i >= count) [[unlikely]]
        throwRecordIndexOutOfRange(i, count);
    return std::size_t(i);
}

// A text field of `width` bytes: the text runs to the first NUL or to the end of the field.
inline std::string getFixedText(const std::uint8_t* p, std::size_t width)
{
    const auto* end = std::find(p, p + width, std::uint8_t(0));
    return std::string(reinterpret_cast<const char*>(p), std::size_t(end - p));
}

// Stores `text` NUL-padded; a text that fills the field has no terminator, a longer one is cut.
inline void putFixedText(std::uint8_t* p, std::size_t width, std::string_view text)
{
    const std::size_t n = std::min(width, text.size());
    std::memcpy(p, text.data(), n);
    std::memset(p + n, 0, width - n);
}

} // namespace vornak
