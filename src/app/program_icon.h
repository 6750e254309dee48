// SPDX-License-Identifier: MIT
#pragma once
// The program's icon: a twin-ion fighter seen from the front on a dark rounded square. One
// drawing serves the windows and the icon set installed for the desktop (vornak.svg holds the
// same shapes on the same 256-unit grid).
#include <QIcon>
#include <QImage>

namespace vornak {

// The icon drawn into a square of `pixels` pixels.
QImage programIconImage(int pixels);
// The icon as the windows use it, drawn at each size when it is first asked for.
QIcon programIcon();

} // namespace vornak
