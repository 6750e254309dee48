// SPDX-License-Identifier: MIT
#include "base/document_kinds.h"

#include <algorithm>
#include <cctype>

namespace vornak {

// Finds a file's kind from its name alone, without looking at the disk.
const DocumentKindInfo* documentKindOfFile(std::string_view fileName)
{
    // The folder goes first, so that its dots do not count: "a.tie/readme" has no extension.
    const auto folder = fileName.find_last_of("/\\:");
    const std::string_view base = folder == std::string_view::npos ? fileName : fileName.substr(folder + 1);
    const auto dot = base.rfind('.');
    if (dot == std::string_view::npos)
        return nullptr;
    const std::string_view extension = base.substr(dot);
    for (const DocumentKindInfo* kind : kDocumentKinds) {
        const std::string_view wanted = kind->extension;
        // Both ends are given, so lengths must match too: ".ti" is not ".tie". The casts keep
        // negative chars from tolower.
        if (std::equal(extension.begin(), extension.end(), wanted.begin(), wanted.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return kind;
    }
    return nullptr;
}

} // namespace vornak
