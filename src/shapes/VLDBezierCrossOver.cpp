#include "shapes/VLDBezierCrossOver.h"

#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDCrossOver.h"
#include "foundation/HookSlot.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezIntersection.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"
#include "model/GraphicLayer.h"
#include "model/GraphicView.h"
#include "model/VLDGroup.h"
#include "shapes/CrossOverHooks.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

HookSlot<const CrossOverHooks> crossOverHooksInstalled;

// Segments shorter than this take no fixed-position jump; up to the second, the jump goes at the middle.
constexpr double kShortestJumpSegment = 0.01;
constexpr double kShortSegment = 0.5;

double totalLength(const SegmentList& segments) {
    double total = 0;
    for (const Ref<VLDBezSegment>& segment : segments)
        total += segment->segmentLength();
    return total;
}

void storeSegments(VLDCrossOver& crossOver, SegmentList segments) {
    crossOver.setCrossOverBezSegs(std::move(segments));
    crossOver.computeFirstFractionAutoCrossOver();
}

// The straight segment from a to b with its controls at one and two thirds.
Ref<VLDBezSegment> straightSegment(Point a, Point b) {
    return VLDBezSegment::bezSegmentForStart(a, a + (b - a) / 3, a + 2 * (b - a) / 3, b);
}

bool loadLineCrossings(const VLDBezier& bezier, const BezierPath& path, Point from, Point to,
                       const Rect& watchBox) {
    SegmentList segments = VLDBezSegment::segmentsWithControlsForPath(&path);
    if (segments.empty())
        return false;
    const Ref<VLDBezSegment> line = straightSegment(from, to);
    VLDIntersectionSpec spec;
    bool found = false;
    for (const Ref<VLDBezSegment>& segment : segments) {
        spec.clearIntersections();
        segment->findIntersections(*line, 0.005, &watchBox, spec, false, true);
        found = found || spec.intersectionCount() != 0;
    }
    if (found)
        storeSegments(*bezier.crossOver(), std::move(segments));
    return found;
}

void appendPathsOfGroup(VLDGroup& group, std::vector<Ref<VLDGraphic>>& into) {
    group.expandedBezierGraphics(&into);
}

// Whether two boxes share a point, edges included: a straight horizontal or vertical path has flat
// bounds and still crosses what its line meets.
bool bezierCrossOverBoxesMeet(const Rect& a, const Rect& b) {
    return a.origin.x <= b.origin.x + b.size.width && b.origin.x <= a.origin.x + a.size.width &&
           a.origin.y <= b.origin.y + b.size.height && b.origin.y <= a.origin.y + a.size.height;
}

} // namespace

void installCrossOverHooks(const CrossOverHooks* hooks) {
    crossOverHooksInstalled.install(hooks);
}

const CrossOverHooks* installedCrossOverHooks() {
    return crossOverHooksInstalled.installed();
}

bool loadPercentFixedPositionCrossOversWithPath(const VLDBezier& bezier, const BezierPath& path) {
    VLDCrossOver& crossOver = *bezier.crossOver();
    const double along =
        std::clamp(crossOver.alongCrossOver(), kCrossOverLowestAlong, kCrossOverHighestAlong);
    SegmentList segments = VLDBezSegment::segmentsWithControlsForPath(&path);
    if (segments.empty())
        return false;
    const double target = along * totalLength(segments);
    double sum = 0;
    for (const Ref<VLDBezSegment>& segment : segments) {
        const double length = segment->segmentLength();
        sum += length;
        if (!(length > kShortestJumpSegment) || !(sum >= target))
            continue;
        segment->addSplit(length > kShortSegment ? 1 - (sum - target) / length : 0.5);
        storeSegments(crossOver, std::move(segments));
        return true;
    }
    return false;
}

bool loadXFixedPositionCrossOversWithPath(const VLDBezier& bezier, const BezierPath& path) {
    const Rect r = platform::insetRect(bezier.hiddenBounds(), -1, -1);
    const double across = bezier.crossOver()->acrossCrossOver();
    const Rect watch{{across - 2, r.origin.y - 2}, {4, r.size.height + 2}};
    return loadLineCrossings(bezier, path, {across, r.origin.y}, {across, r.origin.y + r.size.height}, watch);
}

bool loadYFixedPositionCrossOversWithPath(const VLDBezier& bezier, const BezierPath& path) {
    const Rect r = platform::insetRect(bezier.hiddenBounds(), -1, -1);
    const double down = bezier.crossOver()->downCrossOver();
    const Rect watch{{r.origin.x - 2, down - 2}, {r.size.width + 2, 4}};
    return loadLineCrossings(bezier, path, {r.origin.x, down}, {r.origin.x + r.size.width, down}, watch);
}

void beziersToCrossOverCheck(const VLDBezier& bezier, std::vector<Ref<VLDGraphic>>& found, const Rect& box) {
    VLDCrossOver& crossOver = *bezier.crossOver();
    GraphicLayer* layer = bezier.graphicLayer();
    if (!layer) {
        // A copy rendered for the pasteboard: the graphics before it, for this one rendering.
        if (!crossOver.onCopeeGraphicsToCheck().empty()) {
            const std::vector<Ref<VLDGraphic>>& given = crossOver.onCopeeGraphicsToCheck();
            found.insert(found.end(), given.begin(), given.end());
            crossOver.setOnCopeeGraphicsToCheck({});
        }
        return;
    }
    const CrossOverHooks* hooks = installedCrossOverHooks();
    if (!hooks)
        return;
    // Only the graphics whose visible bounds meet the box, still in painting order, so that the rules
    // below (stop at the path, search groups) see what a scan of every graphic would let through.
    const std::vector<Ref<VLDGraphic>> scanned = hooks->crossOverGraphicsThroughLayerInRect(
        bezier.graphicDocument(), layer, crossOver.includeOtherLayers(), box, bezier);
    for (const Ref<VLDGraphic>& graphic : scanned) {
        if (!graphic)
            continue;
        // Only what is painted before the path is jumped over.
        if (graphic.get() == &bezier)
            return;
        if (!platform::intersectsRect(graphic->visibleBounds(), box))
            continue;
        if (dynamic_cast<const VLDBezier*>(graphic.get())) {
            found.push_back(graphic);
            continue;
        }
        auto* group = dynamic_cast<VLDGroup*>(graphic.get());
        if (!group)
            continue;
        std::vector<Ref<VLDGraphic>> members;
        group->expandedBezierGraphics(&members);
        for (const Ref<VLDGraphic>& member : members) {
            if (member.get() == &bezier)
                return;
            if (bezierCrossOverBoxesMeet(member->hiddenBounds(), box))
                found.push_back(member);
        }
    }
}

void loadOnCopeeGraphicsToCheck(const VLDBezier& bezier, const std::vector<Ref<VLDGraphic>>& graphics) {
    const Ref<VLDCrossOver>& crossOver = bezier.crossOver();
    if (!crossOver || crossOver->positionCrossOver() != kCrossOverPositionAutomatic || graphics.empty())
        return;
    std::vector<Ref<VLDGraphic>> collected;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic || graphic.get() == &bezier)
            break;
        if (dynamic_cast<const VLDBezier*>(graphic.get()))
            collected.push_back(graphic);
        else if (auto* group = dynamic_cast<VLDGroup*>(graphic.get()))
            appendPathsOfGroup(*group, collected);
    }
    if (!collected.empty())
        crossOver->setOnCopeeGraphicsToCheck(std::move(collected));
}

bool loadAutomaticCrossOversWithPath(const VLDBezier& bezier, const BezierPath& path) {
    const Rect box = platform::insetRect(bezier.hiddenBounds(), -2, -2);
    std::vector<Ref<VLDGraphic>> candidates;
    beziersToCrossOverCheck(bezier, candidates, box);
    if (candidates.empty())
        return false;
    SegmentList segments = VLDBezSegment::segmentsWithControlsForPath(&path);
    if (segments.empty())
        return false;
    // The candidates' segments near the path, in candidate order; the box sweep then pairs them with the
    // path's segments in the order a loop over both would.
    SegmentList others;
    for (const Ref<VLDGraphic>& candidate : candidates) {
        const Ref<BezierPath> checkPath = candidate->bezPathForDrawing();
        if (!checkPath || !checkPath->hasOnlyFinitePoints())
            continue;
        SegmentList near = VLDBezSegment::segmentsWithControlsForPath(checkPath.get(), box);
        others.insert(others.end(), near.begin(), near.end());
    }
    VLDIntersectionSpec spec;
    for (const auto& [self, other] : segmentPairsThatMayCross(segments, others))
        segments[self]->findCrossOverIntersections(*others[other], 0.4, box, spec, false, true);
    if (spec.intersectionCount() == 0)
        return false;
    storeSegments(*bezier.crossOver(), std::move(segments));
    return true;
}

namespace {

// Where the jumps are, by the crossover's position kind; false when none is found (or the path has a
// point that is not finite).
bool loadCrossOversWithPath(const VLDBezier& bezier, const BezierPath& path) {
    if (!path.hasOnlyFinitePoints())
        return false;
    switch (bezier.crossOver()->positionCrossOver()) {
    case kCrossOverPositionPercent:
        return loadPercentFixedPositionCrossOversWithPath(bezier, path);
    case kCrossOverPositionAcross:
        return loadXFixedPositionCrossOversWithPath(bezier, path);
    case kCrossOverPositionDown:
        return loadYFixedPositionCrossOversWithPath(bezier, path);
    case kCrossOverPositionAutomatic:
        return loadAutomaticCrossOversWithPath(bezier, path);
    default:
        return false;
    }
}

// Without a document there is nothing to cross: one jump at the middle shows the style. The crossover's
// own position is put back when the scope ends.
class SwatchPosition {
public:
    explicit SwatchPosition(const VLDBezier& bezier)
        : crossOver(*bezier.crossOver()), position(crossOver.positionCrossOver()),
          along(crossOver.alongCrossOver()), swatch(!bezier.graphicDocument()) {
        if (swatch && position != kCrossOverPositionPercent) {
            crossOver.setPositionCrossOver(kCrossOverPositionPercent);
            crossOver.setAlongCrossOver(0.5);
        }
    }
    ~SwatchPosition() {
        if (swatch) {
            crossOver.setPositionCrossOver(position);
            crossOver.setAlongCrossOver(along);
        }
    }
    SwatchPosition(const SwatchPosition&) = delete;
    SwatchPosition& operator=(const SwatchPosition&) = delete;

private:
    VLDCrossOver& crossOver;
    std::int32_t position;
    double along;
    bool swatch;
};

// The jumps' paths once the crossover holds its jump places.
CrossOverPaths loadedCrossOverPaths(VLDCrossOver& crossOver, BezierPath& path) {
    CrossOverPaths paths;
    if (crossOver.crossOverRequiresInlineStroke()) {
        crossOver.loadStrokePathWithPath(path);
        crossOver.strokeCrossOvers();
        paths.stroke = crossOver.crossOverStrokePath();
    }
    if (crossOver.crossOverRequiresOverlayFill()) {
        const Ref<BezierPath> marks = BezierPath::path();
        crossOver.overlayCrossOvers(*marks);
        if (!marks->isEmpty())
            paths.marks = marks;
    }
    return paths;
}

} // namespace

std::optional<CrossOverPaths> crossOverPathsWithPath(const VLDBezier& bezier, BezierPath& path) {
    if (!bezier.crossOver())
        return std::nullopt;
    const SwatchPosition kept(bezier);
    if (!loadCrossOversWithPath(bezier, path))
        return std::nullopt;
    return loadedCrossOverPaths(*bezier.crossOver(), path);
}

void crossOverStrokeWithPath(const VLDBezier& bezier, platform::GraphicsContext& context, BezierPath& path,
                             const VLDGraphicStyle& style) {
    VLDCrossOver& crossOver = *bezier.crossOver();
    const SwatchPosition kept(bezier);
    if (!loadCrossOversWithPath(bezier, path)) {
        crossOver.clearCrossOverVisibleBounds();
        bezier.strokePath(context, path, style);
        return;
    }
    const Rect before = bezier.visibleBounds();
    const CrossOverPaths jumps = loadedCrossOverPaths(crossOver, path);
    bezier.strokePath(context, jumps.stroke ? *jumps.stroke : path, style);
    if (jumps.marks)
        context.fillPath(*jumps.marks, *style.applyLineColor());
    if (crossOver.crossOverHasExtendedBounds() && bezier.visibleBoundsValid() &&
        !crossOver.crossOverBoundsClear()) {
        // Drawing is a cache of the path: the jumps belong to what the graphic paints.
        auto& self = const_cast<VLDBezier&>(bezier);
        self.setVisibleBounds(unionRectAllowingEmpty(before, crossOver.crossOverVisibleBounds()));
        self.setVisibleBoundsValid(true);
        self.setSelectedBoundsValid(false);
        if (crossOver.boundsExpandToggle()) {
            crossOver.setBoundsExpandToggle(false);
        } else if (!platform::containsRect(before, crossOver.crossOverVisibleBounds())) {
            // The jumps reach beyond the area being redrawn: ask for theirs once.
            if (GraphicView* view = bezier.graphicView())
                view->setNeedsDisplayInRect(crossOver.crossOverVisibleBounds());
            crossOver.setBoundsExpandToggle(true);
        }
    }
}
