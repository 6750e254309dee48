// SPDX-License-Identifier: MIT
// Feeds arbitrary text to build, as a mission, battle or pilot by the first byte. Whatever builds
// reads back as a file, and that file's text form builds the same bytes again; whatever does not
// build is refused with a TextFormError, never a crash.
#include "textform/text_form.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vornak;
    using namespace vornak::textform;
    if (size == 0 || size > 65536)
        return 0;
    const DocumentKindInfo& kind = *kDocumentKinds[data[0] % kDocumentKinds.size()];
    const std::string name = std::string("battle1") + kind.extension;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::uint8_t> bytes;
    try {
        GameFile built;
        bytes = buildBytes(parseJsonText(text), kind, name, built);
    } catch (const TextFormError&) {
        return 0;
    }
    GameFile read;
    if (!readGameFile(bytes, kind, name, read).ok())
        std::abort();
    try {
        GameFile again;
        if (buildBytes(parseJsonText(toJson(read).dump()), kind, name, again) != bytes)
            std::abort();
    } catch (const TextFormError&) {
        std::abort();
    }
    return 0;
}
