#pragma once
// The dialogs that live for the whole run, made at start-up behind the splash screen in this
// order, with the splash gauge set after each step that names a value. A dialog joins by filling
// in the factory of its entry in startup_steps_ui.cpp; until then its step only moves the gauge.
// The main window owns what the factories make (they are given it as parent).
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace vornak {

struct StartupStep {
    QString name;                              // the dialog's class name, "TShipDlg"
    int gaugeAfter = -1;                       // the splash gauge after this step; -1 leaves it
    std::function<QWidget*(QWidget* owner)> create;   // empty until the dialog exists
};

const std::vector<StartupStep>& StartupSteps();

// The long-lived dialog made for the step of that name, or nullptr when it does not exist (yet).
QWidget* LongLivedDialog(const QString& name);
// Records what the main window made at start-up; cleared when the main window goes.
void SetLongLivedDialog(const QString& name, QWidget* dialog);

} // namespace vornak
