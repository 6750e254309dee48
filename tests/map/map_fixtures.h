// SPDX-License-Identifier: MIT
#pragma once
// Flight groups placed on the map for the map's tests, and the one QGuiApplication that drawing
// text needs.
#include "base/offscreen_gui.h"
#include "mission/flight_group.h"

#include <initializer_list>
#include <string>

namespace maptest {

inline void needGui()
{
    static const auto app = vornak::startOffscreenGui();
}

struct Placed {
    int point;
    int x, y, z;
};

// A flight group with the given points used at the given stored coordinates.
inline vornak::FlightGroupRecord group(const std::string& name, int iff, std::initializer_list<Placed> points,
                                  int shipType = 5)
{
    vornak::FlightGroupRecord fg = vornak::newFlightGroup();
    fg.setName(name);
    fg.setIFF(std::uint8_t(iff));
    fg.setShipType(std::uint8_t(shipType));
    for (const Placed& p : points) {
        fg.setX(p.point, std::int16_t(p.x));
        fg.setY(p.point, std::int16_t(p.y));
        fg.setZ(p.point, std::int16_t(p.z));
        fg.setPointEnabled(p.point, 1);
    }
    return fg;
}

} // namespace maptest
