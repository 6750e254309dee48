// SPDX-License-Identifier: MIT
#pragma once
// The stored bytes of one counted text of a mission (a tag, a string, a question). A mission read
// from a file keeps all its texts in one buffer, exactly as the file stores them, and each text
// views its own bytes there, so that reading a file allocates once for all its texts. A text
// that is set afterwards, or copied, holds bytes of its own; the others keep the shared buffer.
//
// The shared buffer counts its views without atomic operations: the texts of one mission are
// handled on one thread, and a copy never shares (it copies the bytes).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vornak {

class TextBytes {
public:
    static constexpr std::size_t npos = std::string_view::npos;

    TextBytes() = default;
    TextBytes(std::string_view bytes) { assign(bytes); }
    TextBytes(const std::string& bytes) { assign(bytes); }
    TextBytes(const char* bytes) { assign(bytes); }
    TextBytes(const TextBytes& other) { assign(other.view()); }
    TextBytes(TextBytes&& other) noexcept : data_(other.data_), size_(other.size_), buffer_(other.buffer_)
    {
        other.data_ = nullptr;
        other.size_ = 0;
        other.buffer_ = nullptr;
    }
    TextBytes& operator=(const TextBytes& other)
    {
        if (this != &other)
            assign(other.view());
        return *this;
    }
    TextBytes& operator=(TextBytes&& other) noexcept
    {
        if (this != &other) {
            release();
            data_ = other.data_;
            size_ = other.size_;
            buffer_ = other.buffer_;
            other.data_ = nullptr;
            other.size_ = 0;
            other.buffer_ = nullptr;
        }
        return *this;
    }
    TextBytes& operator=(std::string_view bytes)
    {
        assign(bytes);
        return *this;
    }
    TextBytes& operator=(const std::string& bytes) { return *this = std::string_view(bytes); }
    TextBytes& operator=(const char* bytes) { return *this = std::string_view(bytes); }
    ~TextBytes() { release(); }

    // Copies `bytes` (which may be this text's own) into a buffer of this text's own.
    void assign(std::string_view bytes);

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char* begin() const { return data_; }
    const char* end() const { return data_ + size_; }
    char operator[](std::size_t i) const { return data_[i]; }
    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    std::string substr(std::size_t pos = 0, std::size_t n = npos) const { return std::string(view().substr(pos, n)); }
    std::size_t find(char c, std::size_t pos = 0) const { return view().find(c, pos); }

    bool operator==(const TextBytes& other) const { return view() == other.view(); }
    bool operator==(std::string_view other) const { return view() == other; }
    bool operator==(const std::string& other) const { return view() == other; }
    bool operator==(const char* other) const { return view() == other; }

    // Heap bytes held by this text alone: its own buffer; nothing for a view of a shared one.
    std::size_t heapBytes() const;

    // The `n` bytes that stand before this text in the buffer it views, or null when it views no
    // shared buffer or stands fewer than `n` bytes from its start. Writing a text that is still
    // a view of a file's bytes copies it together with its stored count from there.
    const std::uint8_t* storedBefore(std::size_t n) const
    {
        const auto* at = reinterpret_cast<const std::uint8_t*>(data_);
        return buffer_ && std::size_t(at - buffer_->bytes()) >= n ? at - n : nullptr;
    }

    // A count of the texts that view it, then its bytes.
    struct Buffer {
        std::size_t views;
        std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(this + 1); }
        static Buffer* make(std::size_t n, std::size_t views);
        static void free(Buffer* b);
    };

private:
    friend class SharedTextBuffer;
    void release()
    {
        if (buffer_ && --buffer_->views == 0)
            Buffer::free(buffer_);
        data_ = nullptr;
        size_ = 0;
        buffer_ = nullptr;
    }

    const char* data_ = nullptr;
    std::size_t size_ = 0;
    Buffer* buffer_ = nullptr;   // null while empty
};

// One copy of a run of a file's bytes that the texts read from it view. It is made for the
// number of texts that will view it, so that its count of views is set once, not once a text.
class SharedTextBuffer {
public:
    SharedTextBuffer(std::span<const std::uint8_t> bytes, std::size_t views);
    SharedTextBuffer(const SharedTextBuffer&) = delete;
    SharedTextBuffer& operator=(const SharedTextBuffer&) = delete;
    // Gives up the views not made; the buffer goes once no text views it.
    ~SharedTextBuffer();

    const std::uint8_t* data() const { return buffer_->bytes(); }
    std::size_t size() const { return size_; }
    // Makes `text` view `n` bytes from `offset` (within the buffer): one of the views it was made
    // for. No more views than that are made.
    void view(TextBytes& text, std::size_t offset, std::size_t n)
    {
        text.release();
        --unmade_;
        text.buffer_ = buffer_;
        text.data_ = reinterpret_cast<const char*>(buffer_->bytes() + offset);
        text.size_ = n;
    }

private:
    TextBytes::Buffer* buffer_;
    std::size_t size_;
    std::size_t unmade_;   // views it was made for and has not made yet
};

} // namespace vornak
