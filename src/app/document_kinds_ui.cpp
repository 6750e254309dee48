/*
 * Holds the one table of the file kinds the editor opens, each with the function that makes its
 * window, and looks a kind up by file name or help context.
 */
#include "app/document_kinds_ui.h"

#include "base/file_names.h"
#include "battle/battle_window.h"
#include "missionwin/mission_window.h"
#include "pilot/pilot_window.h"

namespace vornak {

// Built at the first call and kept until the program ends, so pointers into it from the lookups
// stay valid.
const std::vector<DocumentKind>& DocumentKinds()
{
    static const std::vector<DocumentKind> kinds{
        {121, QStringLiteral(".tie"), QStringLiteral("TIE Mission"), QStringLiteral("Mission files"),
         [](TAppSettings& s) -> TDocumentWindow* { return new TTIEMissionWindow(s); }},
        {477, QStringLiteral(".lfd"), QStringLiteral("TIE Battle"), QStringLiteral("Battle files"),
         [](TAppSettings& s) -> TDocumentWindow* { return new TBattleWindow(s); }},
        {377, QStringLiteral(".tfr"), QStringLiteral("TIE Fighter Pilot"), QStringLiteral("Pilot files"),
         [](TAppSettings& s) -> TDocumentWindow* { return new TPilotWindow(s); }},
    };
    return kinds;
}

// Returns null for a file of no known kind, so callers must check.
const DocumentKind* KindForFile(const QString& fileName)
{
    for (const auto& k : DocumentKinds())
        if (HasExtension(fileName, k.extension))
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
