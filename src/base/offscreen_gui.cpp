// SPDX-License-Identifier: MIT
#include "base/offscreen_gui.h"

namespace vornak {

// Creates the process's single GUI application, owned by the caller, keeping any platform the
// environment already names.
std::unique_ptr<QGuiApplication> startOffscreenGui()
{
    if (QGuiApplication::instance())
        return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication refers to argc and argv for its whole life, so they must outlive this call.
    static int argc = 1;
    static char name[] = "vornak";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace vornak
