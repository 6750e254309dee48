// SPDX-License-Identifier: MIT
#pragma once
// Text needs Qt's GUI application. A program without a window (the command line, a test, a
// benchmark) starts one here on the offscreen platform; nothing when one runs already.
#include <QGuiApplication>

#include <memory>

namespace vornak {

std::unique_ptr<QGuiApplication> startOffscreenGui();

} // namespace vornak
