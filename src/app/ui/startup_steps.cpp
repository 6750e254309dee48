// SPDX-License-Identifier: MIT
#include "app/ui/startup_steps.h"

#include "app/program_icon.h"

#include <QGuiApplication>

namespace vornak {

// Serves the table of start-up steps and gives the system the application's identity. The table is
// built on the first call and shared by reference for the rest of the run.
const std::vector<StartupStep>& startupSteps()
{
    // The values must not fall, or the gauge would move back: 44 after TMapDialog holds through
    // TVisiblePointsDialog (-1) until TEditPointSetDialog makes it 52.
    static const std::vector<StartupStep> steps{
        {QStringLiteral("TBrfStringPropsDlg"), 4},
        {QStringLiteral("TShipDlg"), 8},
        {QStringLiteral("TMessageEditDlg"), 32},
        {QStringLiteral("TMapDialog"), 44},
        {QStringLiteral("TVisiblePointsDialog"), -1},
        {QStringLiteral("TEditPointSetDialog"), 52},
        {QStringLiteral("TCopyPointsDlg"), -1},
        {QStringLiteral("TEventEditDlg"), 64},
        {QStringLiteral("TCaptionTitleDlg"), 68},
        {QStringLiteral("TBrfChangeZoomDialog"), -1},
        {QStringLiteral("TBrfFGDlg"), 72},
        {QStringLiteral("TTagShipDlg"), 76},
        {QStringLiteral("TAddTextDlg"), -1},
    };
    return steps;
}

void setApplicationTitle()
{
    QGuiApplication::setApplicationName(QStringLiteral("Vornak"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vornak"));
    QGuiApplication::setWindowIcon(programIcon());
}

} // namespace vornak
