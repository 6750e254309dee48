// SPDX-License-Identifier: MIT
#pragma once
// An icon made only when it is first drawn or measured: a window can be handed icons it may
// never show (the entries of a menu nobody opens) without reading their pictures. Once made, the
// icon answers exactly as the one `make` returns, and every copy shares what was made. `make`
// returns an icon that is not null: a menu asks whether its items have icons long before it
// shows one, and is told so without the icon being made.
#include <QIcon>

#include <functional>

namespace vornak {

QIcon deferredIcon(std::function<QIcon()> make);

} // namespace vornak
