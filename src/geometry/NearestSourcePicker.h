#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Takes, for each of a run of places in turn, the nearest source not taken yet: the first listed of equally
// near ones, as a walk of every source finds it.
//
// Sources taken nearest first leave an emptied region round the places, and every source on its edge lies
// about as near as the nearest; a search from the top of a tree of boxes meets every box along that edge at
// each place. So the search goes on from where the last one stopped: the boxes and sources not yet looked
// into wait in a queue by their distance from a reference place, and a place that lies d from the reference
// looks only at those the queue holds within d of the nearest found. The reference moves to the place when
// the looks since it last moved outnumber a quarter of the queue, so keeping the queue's distances costs no
// more than a few times what the looks do.
class NearestSourcePicker {
public:
    // The sources must lie within a billion points of the origin, every coordinate a number.
    explicit NearestSourcePicker(std::span<const platform::Point> sources);

    // The nearest source to place that is not taken yet, taken out; none when every source is taken.
    std::optional<std::size_t> take(platform::Point place);

private:
    static constexpr std::size_t kLeafSize = 8;
    // A look pops the queue's heap, where moving the reference makes it anew in one pass: a few waiting
    // ones worked out again cost about one look.
    static constexpr std::size_t kLooksPerMovedWaiting = 4;

    // Sources at one point: taken first listed first, so the one listed first among those left answers for
    // all.
    struct Site {
        platform::Point p;
        std::uint32_t next; // in members: the first of the site's sources left
        std::uint32_t end;
    };
    // A box of sites[lo, hi); its children are nodes first and first + 1, none for a leaf.
    struct Node {
        double x0, y0, x1, y1;
        std::uint32_t lo, hi;
        std::uint32_t first;
    };
    // A box or a site waiting, and its distance from the reference (for a box, the least of any point in
    // it).
    struct Waiting {
        double distance;
        std::uint32_t index;
        bool site;
    };

    void build(std::uint32_t index);
    static bool nearerOnTop(const Waiting& a, const Waiting& b);
    double distanceFromReference(const Waiting& waiting) const;
    void moveReference(platform::Point to);
    void push(Waiting waiting);
    Waiting pop();
    // Puts back the sites looked at; the one taken only while it still holds sources.
    void putBack(std::uint32_t taken);

    std::vector<std::uint32_t> members;
    std::vector<Site> sites;
    std::vector<Node> nodes;
    std::vector<Waiting> queue;
    std::vector<Waiting> looked;
    platform::Point reference;
    bool started = false;
    std::size_t sitesLeft = 0;
    std::size_t looksSinceMoved = 0;
};
