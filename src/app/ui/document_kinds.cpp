// SPDX-License-Identifier: MIT
#include "app/ui/document_kinds.h"

#include "battle/ui/battle_window.h"
#include "mission/ui/mission_window.h"
#include "pilot/ui/pilot_window.h"

namespace vornak {

namespace {

DocumentKind editorKind(const DocumentKindInfo& info,
                        std::function<TDocumentWindow*(TAppSettings&, TMissionClipboard&)> create)
{
    return {&info, info.helpContext, QString::fromLatin1(info.extension), QString::fromLatin1(info.newCaption),
            QString::fromLatin1(info.pluralName), std::move(create)};
}

} // namespace

const std::vector<DocumentKind>& DocumentKinds()
{
    // In the order of kDocumentKinds.
    static const std::vector<DocumentKind> kinds{
        editorKind(kMissionKind,
                   [](TAppSettings& s, TMissionClipboard& clipboard) -> TDocumentWindow* {
                       auto* w = new TTIEMissionWindow(s);
                       w->shareClipboard(clipboard);
                       return w;
                   }),
        editorKind(kBattleKind,
                   [](TAppSettings& s, TMissionClipboard&) -> TDocumentWindow* { return new TBattleWindow(s); }),
        editorKind(kPilotKind,
                   [](TAppSettings& s, TMissionClipboard&) -> TDocumentWindow* { return new TPilotWindow(s); }),
    };
    return kinds;
}

const DocumentKind* KindForFile(const QString& fileName)
{
    const DocumentKindInfo* info = DocumentKindOfFile(fileName.toStdString());
    for (const auto& k : DocumentKinds())
        if (k.info == info && info)
            return &k;
    return nullptr;
}

const DocumentKind* KindForHelpContext(int helpContext)
{
    for (const auto& k : DocumentKinds())
        if (k.helpContext == helpContext)
            return &k;
    return nullptr;
}

} // namespace vornak
