#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <vector>

// The sources Distribute Along puts on its places, taken one by one, each the untaken source nearest the
// next place (the first listed of equally near ones), found in a tree of the sources split by halves
// along each axis in turn, whose parts holding none untaken or lying further than the nearest found are
// passed over, rather than by a walk of all of them, which grew with the square of the graphics
// distributed. Sources and places must be usable.
class NearestSources {
public:
    explicit NearestSources(std::vector<platform::Point> sources);

    // Whether every point is finite and within the range the picks are made in (a billion points of the
    // origin; beyond it a walk of every source takes them as it always has).
    static bool usable(const std::vector<platform::Point>& points);
    // Takes the untaken source nearest place and answers its index in the list; kNotFound when none is left.
    std::size_t take(platform::Point place);

private:
    struct Box {
        double minX, minY, maxX, maxY;
    };
    // Orders order[lo, hi) as the tree's part over it, split along axis (0 x, 1 y), and bounds it.
    void build(std::size_t lo, std::size_t hi, int axis);
    void search(std::size_t lo, std::size_t hi, platform::Point place, std::size_t* best,
                double* bestDistance) const;
    // The bounds of the untaken sources of the part over order[lo, hi), from its own source and its halves'.
    void rebound(std::size_t lo, std::size_t hi);
    // How far place lies from the part over order[lo, hi); infinite for a part with none untaken.
    double distanceToPart(std::size_t lo, std::size_t hi, platform::Point place) const;

    std::vector<platform::Point> points;
    // The sources' indexes in the tree's order: each part's middle entry is its own source.
    std::vector<std::size_t> order;
    // By the middle entry of each part: its bounds and how many of its sources are untaken.
    std::vector<Box> boxes;
    std::vector<std::size_t> untaken;
    std::vector<std::size_t> placeOf;
    std::vector<bool> taken;
};
