#include "canvas/SilhouetteCombine.h"

#include "canvas/SegmentChaining.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezIntersection.h"
#include "geometry/VLDIntersectionSpec.h"
#include "model/GraphicController.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/UndoManager.h"

using platform::Rect;
using platform::Ref;

namespace {

// How closely two stroke segments must meet to count as crossing.
constexpr double kSilhouetteCombineCrossingLimit = 0.4;
// The half handle width taken when neither graphic is shown in a window.
constexpr double kSilhouetteCombineHalfHandleWithoutWindow = 0.5;

// Which side of the other outline each path keeps, by the modifier keys held.
struct KeptSides {
    bool previousInside = false;
    bool strokeInside = false;
};

KeptSides keptSidesFor(std::uint64_t flags) {
    if (flags & platform::kShiftKeyFlag)
        return {false, true};
    if (flags & platform::kControlKeyFlag)
        return {true, false};
    if (flags & platform::kOptionKeyFlag)
        return {true, true};
    return {};
}

// Records the crossings of every pair, each segment keeping the fractions it is to be split at.
std::int64_t markCrossings(const SegmentList& previous, const SegmentList& stroke, const Rect& watchBox) {
    std::int64_t count = 0;
    for (const auto& [i, j] : segmentPairsThatMayCross(previous, stroke)) {
        const Ref<VLDIntersectionSpec> spec = platform::make<VLDIntersectionSpec>();
        previous[i]->findCombineIntersections(*stroke[j], kSilhouetteCombineCrossingLimit, watchBox, *spec, false, true);
        count += spec->intersectionCount();
    }
    return count;
}

VLDBezier* combinablePrevious(const VLDBezier& stroke, const VLDDocument& document) {
    const VLDLayer* layer = document.activeLayer();
    if (!layer || layer->layerGraphics().empty())
        return nullptr;
    // The freehand classes have no subclasses: the same class name is the same kind.
    auto* previous = dynamic_cast<VLDBezier*>(layer->layerGraphics().back().get());
    if (!previous || previous == &stroke || previous->className() != stroke.className())
        return nullptr;
    return platform::intersectsRect(previous->hiddenBounds(), stroke.hiddenBounds()) ? previous : nullptr;
}

// Ends of kept pieces closer than two half handles are one joint.
double silhouetteCombineChainTolerance(const VLDGraphic& previous, const VLDGraphic& stroke) {
    const GraphicController* controller = previous.graphicController();
    if (!controller)
        controller = stroke.graphicController();
    return 2 * (controller ? controller->graphicHalfHandleWidth() : kSilhouetteCombineHalfHandleWithoutWindow);
}

} // namespace

bool combineFreehandStroke(VLDBezier& stroke, VLDDocument& document, std::uint64_t modifierFlags) {
    stroke.invalidateBounds();
    VLDBezier* previous = combinablePrevious(stroke, document);
    if (!previous)
        return false;
    const Ref<platform::BezierPath> previousPath = previous->bezPath();
    const Ref<platform::BezierPath> strokePath = stroke.bezPath();
    const SegmentList previousSegments = VLDBezSegment::segmentsWithControlsForPath(previousPath.get());
    const SegmentList strokeSegments = VLDBezSegment::segmentsWithControlsForPath(strokePath.get());
    if (previousSegments.empty() || strokeSegments.empty())
        return false;
    const Rect previousBounds = previous->hiddenBounds();
    const Rect strokeBounds = stroke.hiddenBounds();
    const Rect watchBox = platform::intersectionRect(previousBounds, strokeBounds);

    SegmentList pieces;
    if (markCrossings(previousSegments, strokeSegments, watchBox) < 2) {
        pieces = previousSegments;
        pieces.insert(pieces.end(), strokeSegments.begin(), strokeSegments.end());
    } else {
        const KeptSides sides = keptSidesFor(modifierFlags);
        selectSegmentPiecesByContainment(previousSegments, pieces, *strokePath, sides.previousInside);
        selectSegmentPiecesByContainment(strokeSegments, pieces, *previousPath, sides.strokeInside);
    }
    // Nothing kept (an intersection of outlines that only touch) leaves the previous graphic as it was.
    const Ref<platform::BezierPath> joined =
        chainSegmentsIntoPath(pieces, nullptr, nullptr, silhouetteCombineChainTolerance(*previous, stroke));
    if (!joined)
        return false;
    document.swapWithUndoVLDBezier(*previous, joined, previousPath);
    if (platform::UndoManager* undo = document.undoManager())
        undo->setActionName(localizedAppString("Silhouette Draw"));
    previous->setHiddenBounds(platform::unionRect(previousBounds, strokeBounds));
    previous->setHiddenBoundsValid(true);
    previous->setVisibleBoundsValid(false);
    previous->setSelectedBoundsValid(false);
    return true;
}
