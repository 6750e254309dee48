// SPDX-License-Identifier: MIT
#pragma once
// Builders for small battle files written byte by byte, independent of the program's writer.
#include <cstdint>
#include <string>
#include <vector>

namespace battlefix {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, unsigned v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

inline void put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

inline void putHeader(Bytes& b, const std::string& type, const std::string& name, std::uint32_t length)
{
    for (std::size_t i = 0; i < 4; ++i)
        b.push_back(i < type.size() ? std::uint8_t(type[i]) : 0);
    for (std::size_t i = 0; i < 8; ++i)
        b.push_back(i < name.size() ? std::uint8_t(name[i]) : 0);
    put32(b, length);
}

// TEXT data: the group count, then each group's byte count and its NUL-terminated strings.
inline Bytes textData(const std::vector<std::vector<std::string>>& groups)
{
    Bytes b;
    put16(b, unsigned(groups.size()));
    for (const auto& g : groups) {
        std::size_t size = 0;
        for (const auto& s : g)
            size += s.size() + 1;
        put16(b, unsigned(size));
        for (const auto& s : g) {
            b.insert(b.end(), s.begin(), s.end());
            b.push_back(0);
        }
    }
    return b;
}

struct Resource {
    std::string type;
    std::string name;
    Bytes data;
    // When set, the resource's own header differs from its directory entry in these fields.
    std::string headerName = "\x01";          // "\x01": same as the entry
    long long headerLength = -1;              // -1: same as the entry
};

// An LFD file: RMAP header and directory, then each resource's header and data.
inline Bytes lfdFile(const std::vector<Resource>& resources, const std::string& rmapName = "Resource")
{
    Bytes b;
    putHeader(b, "RMAP", rmapName, std::uint32_t(16 * resources.size()));
    for (const auto& r : resources)
        putHeader(b, r.type, r.name, std::uint32_t(r.data.size()));
    for (const auto& r : resources) {
        putHeader(b, r.type, r.headerName == "\x01" ? r.name : r.headerName,
                  r.headerLength < 0 ? std::uint32_t(r.data.size()) : std::uint32_t(r.headerLength));
        b.insert(b.end(), r.data.begin(), r.data.end());
    }
    return b;
}

// A small valid DELT picture: header 0,0,90,74 and 75 compressed rows of one run of 91 pixels.
inline Bytes runPicture(std::uint8_t index)
{
    Bytes b;
    put16(b, 0);
    put16(b, 0);
    put16(b, 90);
    put16(b, 74);
    for (unsigned y = 0; y < 75; ++y) {
        put16(b, (91 << 1) | 1);
        put16(b, 0);
        put16(b, y);
        b.push_back(std::uint8_t((91 << 1) | 1));
        b.push_back(index);
    }
    put16(b, 0);
    return b;
}

// A battle's usual groups with the given missions (each with one description line).
inline std::vector<std::vector<std::string>> battleGroups(const std::string& title,
                                                          const std::vector<std::string>& missions)
{
    std::vector<std::vector<std::string>> g = {
        {"Battle", "Cut"}, {title, "", "", ""}, {"batlbmp", "Sys", "60 60 80 75"}, {}};
    for (const auto& m : missions)
        g[3].push_back(m);
    g[3].push_back("");
    for (const auto& m : missions)
        g.push_back({"About " + m, ""});
    return g;
}

inline Bytes battleFile(const std::string& baseName, const std::string& title,
                        const std::vector<std::string>& missions)
{
    return lfdFile({{"TEXT", baseName, textData(battleGroups(title, missions))}, {"DELT", "batlbmp", runPicture(7)}});
}

} // namespace battlefix
