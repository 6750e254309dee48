// SPDX-License-Identifier: MIT
#pragma once
// Icons every window draws alike (tool buttons, list buttons): drawn once while the application
// runs and shared by every window that shows them, instead of one set of pictures per window.
#include <QIcon>

#include <functional>

namespace vornak {

// The icon of `family` and `id` (a glyph's number), made by `make` the first time it is asked for.
// The icons go with the application object.
QIcon sharedIcon(const char* family, int id, const std::function<QIcon()>& make);

} // namespace vornak
