// SPDX-License-Identifier: MIT
#pragma once
// The kinds of document the program reads and writes: missions, battles and pilots, in the order
// of the New dialog. The editor pairs each kind with its window (app/ui/document_kinds.h) and
// vornak-cli with its commands (cli/cli.h); both find a file's kind here.
#include <array>
#include <string_view>

namespace vornak {

struct DocumentKindInfo {
    const char* name;        // "mission": vornak-cli's word for the kind
    const char* extension;   // ".tie": a file's kind by its extension, in any letter case
    int helpContext;         // 121 mission, 477 battle, 377 pilot: the editor knows its windows by it
    const char* newCaption;  // the radio button of the New dialog ("TIE Mission")
    const char* pluralName;  // "Mission files", in messages and filters
};

inline constexpr DocumentKindInfo kMissionKind{"mission", ".tie", 121, "TIE Mission", "Mission files"};
inline constexpr DocumentKindInfo kBattleKind{"battle", ".lfd", 477, "TIE Battle", "Battle files"};
inline constexpr DocumentKindInfo kPilotKind{"pilot", ".tfr", 377, "TIE Fighter Pilot", "Pilot files"};
inline constexpr std::array<const DocumentKindInfo*, 3> kDocumentKinds{&kMissionKind, &kBattleKind, &kPilotKind};

// The kind whose extension `fileName` has (the text from the last "." after the last "/", "\" or
// ":"), without regard to letter case; nullptr when none.
const DocumentKindInfo* documentKindOfFile(std::string_view fileName);

} // namespace vornak
