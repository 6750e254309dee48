// SPDX-License-Identifier: MIT
#pragma once
// The mission window's way into the flight group, message and global goals editors. Each runs
// its dialog modally through ui().exec, copies the result back on OK, and returns true only
// when a byte of the mission changed; the caller then rebuilds its lists (flight groups and
// messages) and marks the document changed. Cancel, and an index that names no record, change
// nothing and return false. The flight group dialog and the message editor are long-lived: one
// of each per main window (the window of `parent`), keeping the page shown between uses.
class QWidget;

namespace vornak {

struct TMission;

bool EditFlightGroup(QWidget* parent, TMission& mission, int index);
bool EditMessage(QWidget* parent, TMission& mission, int index);
bool EditGlobalGoals(QWidget* parent, TMission& mission);

} // namespace vornak
