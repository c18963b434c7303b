#pragma once

// The region of one outline, asked whether points lie inside it.

#include "geometry/VLDBezBooleanParts.h"

#include <array>
#include <memory>
#include <span>

#pragma GCC visibility push(hidden)
namespace bezboolean {

// A reusable buffer of yes-or-no answers; the few most operations need take no allocation.
class Answers {
public:
    std::span<bool> of(std::size_t count) {
        if (count <= few.size())
            return std::span(few).first(count);
        if (count > capacity) {
            many = std::make_unique<bool[]>(count);
            capacity = count;
        }
        return std::span(many.get(), count);
    }

private:
    std::array<bool, 64> few{};
    std::unique_ptr<bool[]> many;
    std::size_t capacity = 0;
};

// A box by which a region settles points without its outline: those beyond its far box as outside, those
// within a rectangle's inner box as inside.
struct SettlingBox {
    double x0, x1, y0, y1;

    // The box beyond which no point lies.
    static constexpr SettlingBox none() { return {-INFINITY, INFINITY, -INFINITY, INFINITY}; }
    bool beyond(Point p) const { return p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1; }
    bool within(Point p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
};

// A path for containment tests, with its control box: a point far outside the box is outside the path
// without a walk along its outline. Every region is asked many times, so this settles most of the probes
// beside pieces of the other path at once. An outline that is a rectangle with level and upright sides, the
// commonest shape of a drawing, settles by its box every point that is not on or next to its edges.
class Region {
public:
    // What a region's batches of probes keep between operations on one thread.
    struct Scratch {
        std::vector<Point> near;
        Answers answers;
    };

    // farBy: how far beyond the far box a point lies for farBox (Margins::farBy).
    Region(const BezierPath& path, const PathFacts& facts, double farBy, Scratch& scratch);

    // Whether each point lies inside, into inside (as long as points); the points that are not far are
    // asked of the outline together.
    void containsAll(std::span<const Point> points, std::span<bool> inside);

    // The box beyond which containsAll settles a point as outside at once (far, or outside a rectangle's
    // outer box, which lies within the far box), widened by farBy.
    const SettlingBox& farBox() const { return beyondFar; }
    // Of a rectangular outline, the box within which containsAll settles a point as inside at once, narrowed
    // by farBy; of another, none.
    const SettlingBox& insideBox() const { return withinInner; }
    bool isRectangle() const { return rectangle; }

    // Whether the point is settled without the outline (into inside), as containsAll then answers it: far
    // outside the box, or clear of the edges of a rectangle. A point that is not a number is not.
    bool settles(Point p, bool& inside) const {
        // A rectangle's outer box lies within the far box, so its own tests settle every far point too.
        if (rectangle) {
            if (p.x > innerX0 && p.x < innerX1 && p.y > innerY0 && p.y < innerY1) {
                inside = true;
                return true;
            }
            inside = false;
            return p.x < outerX0 || p.x > outerX1 || p.y < outerY0 || p.y > outerY1;
        }
        if (!far(p))
            return false;
        inside = false;
        return true;
    }

private:
    bool far(Point p) const { return boxed && (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1); }

    const BezierPath& outline;
    Scratch& scratch;
    bool boxed = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Set once by the constructor, every path through it.
    SettlingBox beyondFar;
    SettlingBox withinInner;
    // Of a rectangular outline: its box narrowed by a margin, inside which every point lies in it, and
    // widened by the margin, outside which none does.
    bool rectangle = false;
    double innerX0 = 0, innerY0 = 0, innerX1 = 0, innerY1 = 0;
    double outerX0 = 0, outerY0 = 0, outerX1 = 0, outerY1 = 0;
};

enum class Placement { inside, outside, mixed };

// Where the outline of inner lies against outer, judged by the middles of its segments that are off
// outer's outline; an outline lying wholly on outer's counts as inside. Mixed means the two cross
// somewhere the crossing search could not resolve. probes and answers are buffers.
Placement placementOf(const std::vector<Edge>& inner, Region& outer, double probe, std::vector<Point>& probes,
                      Answers& answers);

} // namespace bezboolean
#pragma GCC visibility pop
