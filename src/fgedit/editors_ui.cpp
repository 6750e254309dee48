/*
 * Runs the modal dialogs that edit a flight group, a message or the global goals of a mission.
 * Each edit fills its dialog from the mission together with a trigger snapshot, waits for the
 * user, and stores the fields into a copy. The copy replaces the original only when it differs, so
 * true means that the mission really changed.
 */
#include "fgedit/editors_ui.h"

#include "widgets/dialogs_ui.h"
#include "fgedit/global_goals_dialog.h"
#include "fgedit/message_edit_dialog.h"
#include "fgedit/ship_dialog.h"
#include "mission/mission.h"

namespace vornak {

bool EditFlightGroup(QWidget* parent, TMission& mission, int index)
{
    if (index < 0 || index >= mission.NumFGs())
        return false;
    TShipDlg dialog(parent);
    dialog.loadFlightGroup(mission.FlightGroups[std::size_t(index)], TakeTriggerSnapshot(mission));
    if (ui().exec(dialog) != QDialog::Accepted)
        return false;
    // Starting from the present record keeps the values of fields the dialog does not write.
    TFlightGroup edited = mission.FlightGroups[std::size_t(index)];
    // This store can refuse, unlike those of the other two dialogs; the edited copy is then
    // dropped and the mission stays as it was.
    if (!dialog.storeFlightGroup(edited))
        return false;
    if (edited == mission.FlightGroups[std::size_t(index)])
        return false;
    mission.FlightGroups[std::size_t(index)] = edited;
    return true;
}

bool EditMessage(QWidget* parent, TMission& mission, int index)
{
    // With no messages every index fails this test, so the list is never read.
    if (index < 0 || index >= mission.NumMessages())
        return false;
    TMessageEditDlg dialog(parent);
    dialog.loadMessage(mission.Messages[std::size_t(index)], TakeTriggerSnapshot(mission));
    if (ui().exec(dialog) != QDialog::Accepted)
        return false;
    TMissionMessage edited = mission.Messages[std::size_t(index)];
    dialog.storeMessage(edited);
    if (edited == mission.Messages[std::size_t(index)])
        return false;
    mission.Messages[std::size_t(index)] = edited;
    return true;
}

bool EditGlobalGoals(QWidget* parent, TMission& mission)
{
    TGlobalGoalsDlg dialog(parent);
    dialog.loadGoals(mission.GlobalGoals, TakeTriggerSnapshot(mission));
    if (ui().exec(dialog) != QDialog::Accepted)
        return false;
    TGlobalGoals edited = mission.GlobalGoals;
    dialog.storeGoals(edited);
    // Accepting without a change returns false, the same as cancelling.
    if (edited == mission.GlobalGoals)
        return false;
    mission.GlobalGoals = edited;
    return true;
}

} // namespace vornak
