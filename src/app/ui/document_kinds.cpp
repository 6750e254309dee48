// SPDX-License-Identifier: MIT
#include "app/ui/document_kinds.h"

#include "battle/ui/battle_window.h"
#include "mission/ui/mission_window.h"
#include "pilot/ui/pilot_window.h"

namespace vornak {

namespace {

// The entry keeps the address of `info`, so the caller must pass an object that outlives the list,
// never a temporary. The values follow the field order of DocumentKind.
DocumentKind editorKind(const DocumentKindInfo& info,
                        std::function<DocumentWindow*(AppSettings&, MissionClipboard&)> create)
{
    return {&info, info.helpContext, QString::fromLatin1(info.extension), QString::fromLatin1(info.newCaption),
            QString::fromLatin1(info.pluralName), std::move(create)};
}

} // namespace

const std::vector<DocumentKind>& documentKinds()
{
    // In the order of kDocumentKinds.
    static const std::vector<DocumentKind> kinds{
        editorKind(kMissionKind,
                   [](AppSettings& s, MissionClipboard& clipboard) -> DocumentWindow* {
                       auto* w = new MissionWindow(s);
                       w->shareClipboard(clipboard);
                       return w;
                   }),
        editorKind(kBattleKind,
                   [](AppSettings& s, MissionClipboard&) -> DocumentWindow* { return new BattleWindow(s); }),
        editorKind(kPilotKind,
                   [](AppSettings& s, MissionClipboard&) -> DocumentWindow* { return new PilotWindow(s); }),
    };
    // Built at the first call and constant afterwards, so pointers into it, as the two lookups
    // below return, stay valid for the rest of the run.
    return kinds;
}

const DocumentKind* documentKindForFile(const QString& fileName)
{
    // Kinds are matched by the address that editorKind stored, not by comparing extensions again.
    // A null `info` matches nothing, and the caller gets nullptr.
    const DocumentKindInfo* info = documentKindOfFile(fileName.toStdString());
    for (const auto& k : documentKinds())
        if (k.info == info && info)
            return &k;
    return nullptr;
}

const DocumentKind* kindForHelpContext(int helpContext)
{
    // The first entry with the number wins, so the kinds need distinct help contexts.
    for (const auto& k : documentKinds())
        if (k.helpContext == helpContext)
            return &k;
    return nullptr;
}

} // namespace vornak
