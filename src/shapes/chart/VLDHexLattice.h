#pragma once

#include "platform/Geometry.h"

#include <cstddef>

namespace platform {
class BezierPath;
}

// The honeycomb of a hex grid: three families of parallel lines at 120 degrees, each line carrying dashes
// of r(1 + e) every 3r, neighbouring lines offset by half a period, so that with e = 0 the dashes are the
// sides of hexagons of side r. Every family passes through the reference point C + 3rp dir(angle), where
// its line has a gap centred; every dash is clipped to the rect.
struct VLDHexLattice {
    // Past this many dashes a lattice is finer than any screen shows and would only fill memory.
    static constexpr std::size_t kMaxDashes = 500000;

    // An upper estimate of the dashes the lattice lays in rect, growing with its area over r squared.
    static double estimatedDashCount(const platform::Rect& rect, double radius);
    // Whether a lattice is built at all: a radius above 0 whose estimate stays within kMaxDashes, and
    // finite numbers throughout.
    static bool canBuild(const platform::Rect& rect, double angle, double radius, double phase,
                         double extend);
    // Appends one move-and-line pair per dash, family by family at angle, angle - 2pi/3 and angle - 4pi/3;
    // nothing when canBuild says no.
    static void appendLattice(platform::BezierPath& path, const platform::Rect& rect, double angle,
                              double radius, double phase, double extend);
};
