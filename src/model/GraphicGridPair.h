#pragma once

#include "platform/Geometry.h"

#include <cstdint>

class VLDGraphic;

// What a graphic lets the snap engine move when it snaps the graphic's vector.
inline constexpr std::int64_t kSnapRequestBoth = 0;
// Snap also parallel and perpendicular to the direction from the graphic's orientation reference point.
inline constexpr std::int64_t kSnapRequestOrient = 1;
inline constexpr std::int64_t kSnapRequestOnlyY = 2;
inline constexpr std::int64_t kSnapRequestOnlyX = 3;
inline constexpr std::int64_t kSnapRequestNoGrid = 4;

// The document's grid pair: the snap engine and its settings. A graphic never snaps to itself.
class GraphicGridPair {
public:
    virtual ~GraphicGridPair() = default;
    virtual bool snapsToGrid() const = 0;
    // Snapping targets only the guides layer.
    virtual bool snappingGuidesLayer() const = 0;
    virtual bool snappingEnds() const = 0;
    virtual bool snappingGuidelines() const = 0;
    // The point snapped for graphic; point itself when nothing snaps.
    virtual platform::Point pointSnap(platform::Point point, const VLDGraphic& graphic) = 0;
    // Rewrites vector so that fromPoint + vector lands on the snap target in effect, moving only what
    // the graphic's snap request allows, then sets the request back to both coordinates. Answers the
    // snapped end point.
    virtual platform::Point snapVectorPointer(platform::Point* vector, platform::Point fromPoint,
                                              VLDGraphic& graphic, std::uint64_t modifierFlags) = 0;
    // How near a target must be to snap, in drawing units.
    virtual double snapRadius() const = 0;
    // Switches snapping off and answers what was on, for restoreSnapState.
    virtual std::uint64_t returnAndClearSnapState() = 0;
    virtual void restoreSnapState(std::uint64_t state) = 0;
    // Clears the view's snap marks, then snaps fromPoint + vector to where a graphic crosses the straight
    // segment from segmentStart to segmentEnd, rewriting vector; answers the point reached.
    virtual platform::Point snapExtendAngleConstrainedToPath(platform::Point* vector,
                                                             platform::Point fromPoint,
                                                             platform::Point segmentStart,
                                                             platform::Point segmentEnd,
                                                             VLDGraphic& graphic) = 0;
};
