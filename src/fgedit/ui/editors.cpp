// SPDX-License-Identifier: MIT
#include "fgedit/ui/editors.h"

#include "widgets/dialogs.h"
#include "fgedit/ui/global_goals_dialog.h"
#include "fgedit/ui/message_edit_dialog.h"
#include "fgedit/ui/ship_dialog.h"
#include "mission/mission.h"

#include <QAbstractItemView>
#include <QTabWidget>

#include <memory>

namespace vornak {

namespace {

// The flight group dialog and the message editor live as long as the main window: one instance
// of each, made on first use, reloaded at every opening, and keeping where it stood and the page
// it showed. Opened without a window, the editor is made for this one use (`own`).
template <class Dialog>
Dialog& longLivedDialog(QWidget* parent, std::unique_ptr<Dialog>& own)
{
    QWidget* top = parent ? parent->window() : nullptr;
    if (!top) {
        own = std::make_unique<Dialog>();
        return *own;
    }
    if (auto* kept = top->findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly))
        return *kept;
    return *new Dialog(top);
}

} // namespace

std::optional<FlightGroupRecord> editFlightGroup(QWidget* parent, const MissionFile& mission, int index)
{
    if (index < 0 || index >= mission.NumFGs())
        return std::nullopt;
    const FlightGroupRecord opened = mission.FlightGroups[std::size_t(index)];
    std::unique_ptr<ShipDialog> own;
    ShipDialog& dialog = longLivedDialog(parent, own);
    // Loading turns to the first page; the page shown last time is shown again.
    auto* notebook = dialog.findChild<QTabWidget*>(QStringLiteral("Notebook"));
    const int page = notebook ? notebook->currentIndex() : 0;
    // A cell editor left open by the last use closes before loading, so that it cannot write its
    // text into this record at OK.
    if (auto* grid = dialog.findChild<QAbstractItemView*>(QStringLiteral("NavGrid")))
        grid->setCurrentIndex(QModelIndex());
    dialog.loadFlightGroup(opened, takeTriggerSnapshot(mission));
    if (notebook)
        notebook->setCurrentIndex(page);
    if (ui().exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    FlightGroupRecord edited = opened;
    if (!dialog.storeFlightGroup(edited) || edited == opened)
        return std::nullopt;
    return edited;
}

std::optional<MissionMessage> editMissionMessage(QWidget* parent, const MissionFile& mission, int index)
{
    if (index < 0 || index >= mission.NumMessages())
        return std::nullopt;
    const MissionMessage opened = mission.Messages[std::size_t(index)];
    std::unique_ptr<MessageEditDialog> own;
    MessageEditDialog& dialog = longLivedDialog(parent, own);
    dialog.loadMessage(opened, takeTriggerSnapshot(mission));
    if (ui().exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    MissionMessage edited = opened;
    dialog.storeMessage(edited);
    if (edited == opened)
        return std::nullopt;
    return edited;
}

std::optional<GlobalGoalsRecord> editGlobalGoals(QWidget* parent, const MissionFile& mission)
{
    const GlobalGoalsRecord opened = mission.GlobalGoals;
    GlobalGoalsDialog dialog(parent);
    dialog.loadGoals(opened, takeTriggerSnapshot(mission));
    if (ui().exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    GlobalGoalsRecord edited = opened;
    dialog.storeGoals(edited);
    if (edited == opened)
        return std::nullopt;
    return edited;
}

} // namespace vornak
