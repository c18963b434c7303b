#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <vector>

class VLDBezier;
class VLDGraphic;
namespace platform {
class BezierPath;
}

// The straight and all-curved forms of a path graphic: its segments as line graphics, a line with every
// attribute of the path, and its path rebuilt as a polyline through the element end points or with every
// line as a straight cubic. Made for one call; holds nothing of its own. Main thread only.
class VLDBezierLineForms {
public:
    explicit VLDBezierLineForms(const VLDBezier& bezier) : bezier(bezier) {}

    // One straight line graphic per segment (a curve's chord, a close's line back to its start), each
    // with every attribute of the path; of the class registered as "VLDLine".
    std::vector<platform::Ref<VLDGraphic>> chopBezToLines() const;
    // A straight line graphic from one point to another with every attribute of the path; of the class
    // registered as "VLDLine".
    platform::Ref<VLDBezier> lineCopyFromPoint(platform::Point from, platform::Point to) const;
    // These two rebuild the path of graphic in place. A polyline through the element end points (below 2
    // elements, no change); an all-curved path, lines and closing gaps become straight cubics.
    static void newPathFromOldLines(VLDBezier& graphic);
    static void newBezFromOldLines(VLDBezier& graphic);
    // An all-curved copy of path's first outline, ended by a curve back to its start instead of a close.
    static platform::Ref<platform::BezierPath> addControlsToBezier(const platform::BezierPath& path);

private:
    const VLDBezier& bezier;
};
