/*
 * Builds a graphic's segment list in the constructor: a non-empty path is loaded piece by piece
 * and may be open, otherwise four straight sides form a closed outline.
 */
#include "canvas/VLDGraphicBSegs.h"

#include "geometry/SegmentShape.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezSegment.h"
#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"

using platform::Point;
using platform::Ref;

namespace {

Ref<VLDBezSegment> straightSide(Point from, Point to, double length) {
    Ref<VLDBezSegment> side = platform::make<VLDBezSegment>();
    side->setStart(from);
    side->setEnd(to);
    side->setLinearControls();
    side->setSegValid(true);
    side->setCurved(false);
    side->setCloseSeg(false);
    side->setMoveSeg(false);
    side->setSegmentLength(length);
    return side;
}

} // namespace

VLDGraphicBSegs::VLDGraphicBSegs(const VLDGraphic& graphic)
    : bounds(graphic.hiddenBounds()), tag(graphic.graphicTag()) {
    const Ref<platform::BezierPath> path = graphic.bezPath();
    if (path && !path->isEmpty()) {
        closed = pathIsClosed(*path);
        const int count = segmentCountOfPath(path.get());
        for (int i = 0; i < count; ++i) {
            Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
            segment->loadFromPath(path.get(), i);
            segments.push_back(std::move(segment));
        }
        return;
    }
    closed = true;
    const double x = bounds.origin.x, y = bounds.origin.y, w = bounds.size.width, h = bounds.size.height;
    // The sides run head to tail back to the start: origin (10, 20), width 30 and height 5 give
    // (10, 20), (40, 20), (40, 25), (10, 25) and (10, 20) again.
    segments.push_back(straightSide({x, y}, {x + w, y}, w));
    segments.push_back(straightSide({x + w, y}, {x + w, y + h}, h));
    segments.push_back(straightSide({x + w, y + h}, {x, y + h}, w));
    segments.push_back(straightSide({x, y + h}, {x, y}, h));
}

// Defined here because the header only forward declares VLDBezSegment, and the vector of Refs is
// destroyed and moved where that type is complete.
VLDGraphicBSegs::~VLDGraphicBSegs() = default;
VLDGraphicBSegs::VLDGraphicBSegs(VLDGraphicBSegs&&) noexcept = default;
VLDGraphicBSegs& VLDGraphicBSegs::operator=(VLDGraphicBSegs&&) noexcept = default;
