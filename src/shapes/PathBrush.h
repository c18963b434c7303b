#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <functional>

class VLDArchiveStore;
class VLDGraphicStyle;
namespace platform {
class BezierPath;
class GraphicsContext;
} // namespace platform

// What a path graphic asks of the brush artwork laid along it. The brush values are built by the path
// effects, above this folder; they implement this, so that a path graphic draws, measures and hit-tests
// its brush without knowing them. A brush is an immutable shared value like the other attributes: a path
// writes it through its archive store (propertyListRepresentationWithArchiveStore), so that equal brushes
// are kept once in a saved drawing.
class PathBrush : public VLDImmutablePersistence {
public:
    // Whether the artwork is drawn along the path in place of the graphic.
    virtual bool brushIsOn() const = 0;
    // Whether this brush lays its artwork along paths yet; a brush that is on but does not leaves its path
    // drawn, measured and hit as it would be without a brush.
    virtual bool laysArtworkAlongPath() const { return true; }
    // Draws the artwork along path, with the graphic's own style.
    virtual void applyBrushWithBezier(platform::GraphicsContext& context, const platform::BezierPath& path,
                                      const VLDGraphicStyle& style) const = 0;
    // What the artwork along path covers.
    virtual platform::Rect brushBoundsWithBezier(const platform::BezierPath& path) const = 0;
    // Whether the artwork along path holds point, or passes within tolerance of it.
    virtual bool pathContainsPoint(const platform::BezierPath& path, platform::Point point) const = 0;
    virtual bool pathPointIsClose(const platform::BezierPath& path, platform::Point point,
                                  double tolerance) const = 0;
};
