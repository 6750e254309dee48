// SPDX-License-Identifier: MIT
#pragma once
// The steps of start-up behind the splash screen, in order, with the splash gauge set after each
// step that names a value. Each step is named after the game editor's long-lived dialog made
// there; this program makes its editors when they are opened, so a step only moves the gauge.
#include <QString>

#include <vector>

namespace vornak {

struct StartupStep {
    QString name;                              // the dialog's class name, "ShipDialog"
    int gaugeAfter = -1;                       // the splash gauge after this step; -1 leaves it
};

const std::vector<StartupStep>& startupSteps();

// The application's title for the system, "Vornak", with its icon and desktop entry name. No
// display name is set, since the platform would add it to every window's caption, which is
// exactly the text the window gives.
void setApplicationTitle();

} // namespace vornak
