#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

class VLDGraphic;
namespace platform {
class GraphicsContext;
} // namespace platform

// What arrow-key nudges ask of the document's grid pair beyond what graphics ask of it. The grid pair
// implements it beside GraphicGridPair.
class CanvasGridPair {
public:
    virtual ~CanvasGridPair() = default;
    // Whether the major or the minor grid snaps, and switching it for a moment.
    virtual bool gridSnaps(bool major) const = 0;
    virtual void setGridSnaps(bool major, bool snaps) = 0;
    // The spacing of a grid, and of the grid that snaps.
    virtual platform::Size gridSpacing(bool major) const = 0;
    virtual platform::Size snapGridSpacing() const = 0;
    virtual bool snapDrawing() const = 0;
    // The snapping options the menus turn on and off (ends and guide lines are read through
    // GraphicGridPair, guide lines set through DocumentGridPair), and showing each grid.
    virtual void setSnapDrawing(bool snap) = 0;
    virtual void setSnapEnds(bool snap) = 0;
    virtual bool softSnap() const = 0;
    virtual void setSoftSnap(bool soft) = 0;
    virtual bool showsGrid(bool major) const = 0;
    virtual void setShowsGrid(bool major, bool shows) = 0;
    // Snaps a move vector of moving (keyGraphic first) from point against the snap list built from the
    // other graphics.
    virtual void moveSnapVectorPointer(platform::Point* vector, platform::Point point, VLDGraphic& keyGraphic,
                                       const std::vector<platform::Ref<VLDGraphic>>& moving,
                                       std::uint64_t flags) = 0;
    // A tangent or normal search while a point is dragged: 0 none, 1 tangents, 2 normals.
    virtual void setLookForTangent(int look) = 0;
    // Drawing: whether the major or the minor grid is shown, whether the grids lie above the graphics,
    // the origin they are drawn from, and drawing them.
    virtual bool showsGrid() const = 0;
    virtual bool gridAboveGraphics() const = 0;
    virtual void setGridOrigin(platform::Point origin) = 0;
    virtual void drawGridPairInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                    bool printing) = 0;
};
