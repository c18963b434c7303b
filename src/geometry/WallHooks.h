#pragma once

namespace platform {
class BezierPath;
}
class VLDBezSegment;

// What segments ask of the walls subsystem, which lives above the geometry kernel: the kernel declares
// the questions here and holds no wall logic; the walls subsystem answers them.

// Appends the sides of walls to an outline around the interiors of other walls. The walls subsystem's
// interior spec is one.
class WallInteriorAppending {
public:
    // Appends the segment, or its pieces between its split fractions, leaving out (as moves to their
    // ends) the parts that lie inside other walls.
    virtual void appendSegment(const VLDBezSegment& segment, platform::BezierPath& path) = 0;

protected:
    ~WallInteriorAppending() = default;
};

// Builds the left and right sides of a wall segment of the given thickness. The walls subsystem installs
// its builder at start-up. None is installed until the walls exist, and until then no segment has sides:
// wallSidesHooks() answers null.
class WallSidesHooks {
public:
    virtual void buildWallSides(const VLDBezSegment& segment, VLDBezSegment* left, VLDBezSegment* right,
                                double thickness) = 0;

protected:
    ~WallSidesHooks() = default;
};

void installWallSidesHooks(WallSidesHooks* hooks);
WallSidesHooks* wallSidesHooks();
