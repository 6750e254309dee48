// SPDX-License-Identifier: MIT
#pragma once
// Accessor makers for records held as the bytes the file stores: each field is a named view at a
// fixed offset of the record's `bytes` array.
#include "base/bytes.h"

#define VORNAK_U8_FIELD(Name, offset)                                                         \
    std::uint8_t Name() const { return bytes[offset]; }                                       \
    void set##Name(std::uint8_t v) { bytes[offset] = v; }

#define VORNAK_I16_FIELD(Name, offset)                                                        \
    std::int16_t Name() const { return ::vornak::getI16(bytes.data() + (offset)); }           \
    void set##Name(std::int16_t v) { ::vornak::putI16(bytes.data() + (offset), v); }

#define VORNAK_U16_FIELD(Name, offset)                                                        \
    std::uint16_t Name() const { return ::vornak::getU16(bytes.data() + (offset)); }          \
    void set##Name(std::uint16_t v) { ::vornak::putU16(bytes.data() + (offset), v); }

#define VORNAK_TEXT_FIELD(Name, offset, width)                                                \
    std::string Name() const { return ::vornak::getFixedText(bytes.data() + (offset), width); } \
    void set##Name(std::string_view v) { ::vornak::putFixedText(bytes.data() + (offset), width, v); }

// A sub-record of fixed size (a trigger, an order) copied in and out of the enclosing record.
#define VORNAK_RECORD_FIELD(Type, Name, offset)                                               \
    Type Name() const                                                                         \
    {                                                                                         \
        Type r;                                                                               \
        std::memcpy(r.bytes.data(), bytes.data() + (offset), sizeof r.bytes);                 \
        return r;                                                                             \
    }                                                                                         \
    void set##Name(const Type& r) { std::memcpy(bytes.data() + (offset), r.bytes.data(), sizeof r.bytes); }
