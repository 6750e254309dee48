// SPDX-License-Identifier: MIT
#pragma once
// The mission window's way into the flight group, message and global goals editors. Each runs
// its dialog modally through ui().exec on the mission as it stands and returns the record it
// made; the caller stores it as one change (mission/dialog_result.h gives each record's place).
// Cancel, OK without a changed byte, and an index that names no record return nothing. Nothing
// of `mission` is read once the dialog has closed: the mission may have been replaced while it
// was open. The flight group dialog and the message editor are long-lived: one of each per main
// window (the window of `parent`), keeping the page shown between uses.
#include "mission/dialog_result.h"
#include "mission/flight_group.h"
#include "mission/global_goals.h"
#include "mission/message.h"

#include <optional>

class QWidget;

namespace vornak {

struct MissionFile;

std::optional<FlightGroupRecord> editFlightGroup(QWidget* parent, const MissionFile& mission, int index);
std::optional<MissionMessage> editMissionMessage(QWidget* parent, const MissionFile& mission, int index);
std::optional<GlobalGoalsRecord> editGlobalGoals(QWidget* parent, const MissionFile& mission);

} // namespace vornak
