/*
 * Gathers the rectangle, and for two positions the path, that a grid reference needs, then lets
 * the reference work out the point.
 */
#include "model/VLDGridRefPoint.h"

#include "attributes/VLDGridRef.h"
#include "model/VLDGraphic.h"
#include "platform/BezierPath.h"

platform::Point gridRefPointWithRect(const VLDGridRef& gridRef, const platform::Rect* rect,
                                     const VLDGraphic* graphic, const platform::Point* mousePoint) {
    platform::Rect bounds;
    if (rect)
        bounds = *rect;
    else if (graphic)
        bounds = graphic->hiddenBounds();
    else if (mousePoint)
        bounds = platform::Rect{*mousePoint, {}};
    platform::Ref<platform::BezierPath> path;
    const std::int32_t position = gridRef.gridRefPosition();
    // Other positions, and calls without a graphic, hand on a null path, which spares building
    // one.
    if (graphic && (position == kGridRefFirstPoint || position == kGridRefLastPoint))
        path = graphic->bezPathForDrawing();
    return gridRef.gridRefPointWithRect(&bounds, path.get(), mousePoint);
}
