// SPDX-License-Identifier: MIT
#include "mission/text_bytes.h"

#include <cstring>
#include <new>

namespace vornak {

// Keeps the bytes of texts in heap blocks that carry their own view count: one is made for a
// single text by `assign`, or once for many by `SharedTextBuffer`, and freed by whoever takes the
// count to zero.
TextBytes::Buffer* TextBytes::Buffer::make(std::size_t n, std::size_t views)
{
    auto* b = static_cast<Buffer*>(::operator new(sizeof(Buffer) + n));
    b->views = views;
    return b;
}

void TextBytes::Buffer::free(Buffer* b)
{
    ::operator delete(b);
}

void TextBytes::assign(std::string_view bytes)
{
    if (bytes.empty()) {
        release();
        return;
    }
    // The new buffer is filled before the old one goes: `bytes` may lie in it.
    Buffer* b = Buffer::make(bytes.size(), 1);
    std::memcpy(b->bytes(), bytes.data(), bytes.size());
    release();
    buffer_ = b;
    data_ = reinterpret_cast<const char*>(b->bytes());
    size_ = bytes.size();
}

std::size_t TextBytes::heapBytes() const
{
    return buffer_ && buffer_->views == 1 ? sizeof(Buffer) + size_ : 0;
}

SharedTextBuffer::SharedTextBuffer(std::span<const std::uint8_t> bytes, std::size_t views)
    : buffer_(TextBytes::Buffer::make(bytes.size(), views + 1)), size_(bytes.size()), unmade_(views)
{
    if (!bytes.empty())
        std::memcpy(buffer_->bytes(), bytes.data(), bytes.size());
}

SharedTextBuffer::~SharedTextBuffer()
{
    // Drops its own share and those never handed out. Made for 3 texts, the count starts at 4;
    // after two are made, 4 - (1 + 1) leaves 2, one for each text.
    buffer_->views -= unmade_ + 1;
    if (buffer_->views == 0)
        TextBytes::Buffer::free(buffer_);
}

} // namespace vornak
