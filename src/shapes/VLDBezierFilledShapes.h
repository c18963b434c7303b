#pragma once

#include "platform/Object.h"

#include <vector>

class VLDBezier;
class VLDGraphic;
class VLDWallPath;
namespace platform {
class BezierPath;
}

// A path turned into filled shapes that look like its stroke: the platform stroker's outline, the outline
// of a wall made from the path, and the offset outlines of a closed path with bevel, round or miter
// corners. Made for one conversion; holds nothing of its own.
class VLDBezierFilledShapes {
public:
    explicit VLDBezierFilledShapes(const VLDBezier& bezier) : bezier(bezier) {}

    // Adds one path graphic filling the outline of the stroke in the line colour (a hairline counts as 1
    // wide); nothing when the stroke outlines to nothing.
    void coreConvertToFilledShapes(std::vector<platform::Ref<VLDGraphic>>* shapes) const;
    // Through a wall made from this path: a copy without its line when it fills, then the wall band, set
    // up from this line's width, join and cap, filled in the line colour.
    void convertToFilledWallShapes(std::vector<platform::Ref<VLDGraphic>>* shapes, VLDWallPath& generator) const;
    // The offset outlines of this closed path, half the line width outward and inward, with corners as the
    // line join says.
    void loadInsideShape(platform::BezierPath& inside, platform::BezierPath& outside) const;
    // Appends this path offset by halfThickness to side s of each edge (s = -pi/2 left of the direction of
    // travel, +pi/2 right), curves followed along their chords, with bevelled, round or mitred outer
    // corners; nothing below 3 elements.
    enum class OffsetCorner { bevel, round, miter };
    void bevelClosedWallPath(platform::BezierPath& outline, double halfThickness, double side) const;
    void roundClosedWallPath(platform::BezierPath& outline, double halfThickness, double side) const;
    void miterClosedWallPath(platform::BezierPath& outline, double halfThickness, double side,
                             double miterLimit) const;

private:
    void appendClosedWallPath(platform::BezierPath& outline, double halfThickness, double side, OffsetCorner kind,
                              double miterLimit) const;

    const VLDBezier& bezier;
};
