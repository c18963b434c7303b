/*
 * Moves the end of a dragged vector onto something nearby and shows the mark that explains it.
 * snapVectorPointer is the main path: a held tangent comes first, then the grid, then ends, and
 * guidelines only if the ends found nothing. The end snap itself falls back from vertices and
 * centres to path crossings and then to an extension of the edited segment. Guide line moves and
 * whole-drawing snaps are separate entries. Marks come from the scene and keep their state between
 * calls, so they are hidden or reset before a new search fills them.
 */
#include "canvas/grids/VLDSnapEngine.h"

#include "attributes/VLDLock.h"
#include "canvas/grids/VLDGridPair.h"
#include "canvas/grids/VLDSnap.h"
#include "canvas/grids/VLDSnapDrawing.h"
#include "canvas/grids/VLDSnapList.h"
#include "canvas/grids/VLDSnapOrient.h"
#include "canvas/grids/VLDSnapSearches.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezIntersection.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"
#include "model/GraphicGridPair.h"
#include "model/VLDGraphic.h"
#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "shapes/VLDGuideLine.h"

#include <algorithm>
#include <numbers>
#include <span>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Neither the graphic itself nor a text and the shape it sits in snap to each other.
bool excludedTarget(const VLDGraphic& target, const VLDGraphic& graphic) {
    // The text and its shape are checked both ways round, because either of them may be the one
    // being edited.
    if (&target == &graphic)
        return true;
    if (graphic.isTextArea() && graphic.containingGraphic() == &target)
        return true;
    return target.isTextArea() && target.containingGraphic() == &graphic;
}

// Paths and plain groups are crossed and extended to; blends and crops are not.
bool crossesAsPath(const VLDGraphic& target) {
    return (target.isBezierGraphic() || target.isPlainGroup()) && !target.isBlend();
}

// Keeps the first point nearer than radius and then only strictly nearer ones.
void takeNearer(const VLDIntersectionSpec& spec, Point candidate, double radius, bool* found, double* best,
                Point* bestPoint) {
    // The found flag and best distance carry over between calls, so the winner is the nearest over
    // all the paths tried. With a radius of 8 and distances 9, 5, 5 and 3, the 9 is refused, the
    // first 5 is kept, the second ignored, and 3 replaces it.
    for (std::int64_t index = 0; index < spec.intersectionCount(); ++index) {
        const Point point = spec.intersectionWithIndex(index);
        const double distance = platform::length(point - candidate);
        if (distance < radius && (!*found || distance < *best)) {
            *found = true;
            *best = distance;
            *bestPoint = point;
        }
    }
}

void keepOrientFind(const OrientSearch& search, VLDSnapOrient& mark) {
    // Without a find the mark's four orientation points stay as they were, so they mean something
    // only when its snapFound is not zero.
    if (!keepSnapFind(search, mark))
        return;
    mark.setAGraphicOrientPoint(search.aGraphicOrientPoint);
    mark.setBGraphicOrientPoint(search.bGraphicOrientPoint);
    mark.setAReferenceOrientPoint(search.aReferenceOrientPoint);
    mark.setBReferenceOrientPoint(search.bReferenceOrientPoint);
}

} // namespace

// The snap radius is read once here, so a later change in the pair needs a new engine. The pair
// and the objects the scene points to are not owned and must outlive the engine.
VLDSnapEngine::VLDSnapEngine(VLDGridPair& pair, VLDSnapScene scene)
    : pair(pair), scene(std::move(scene)), radius(pair.snapRadius()) {}

// With a radius of 8 around (100, 50) the box runs from (96, 46) to (104, 54): it reaches half the
// radius to each side, whereas the distance tests use the whole radius.
Rect VLDSnapEngine::watchBoxAround(Point point, double radius) {
    return platform::makeRect(point.x - radius / 2, point.y - radius / 2, radius, radius);
}

void VLDSnapEngine::showVertex(Point point, std::int32_t kind) {
    if (!scene.vertexIndicator)
        return;
    // Point and kind are set before the mark is shown, so that the redraw it asks for covers the
    // new place. The mark must be hidden by then, since snapSnap asks for a redraw only on a
    // change.
    scene.vertexIndicator->setSnapPoint(point);
    scene.vertexIndicator->setSnapFound(kind);
    scene.vertexIndicator->snapSnap(true);
}

Point VLDSnapEngine::snapVectorPointer(Point* vector, Point fromPoint, VLDGraphic& graphic,
                                       std::uint64_t modifierFlags) {
    // A held tangent keeps its own course until the view lets it go.
    if (pair.tangentFound())
        return holdTangent(vector, fromPoint);
    if (scene.clearSnaps)
        scene.clearSnaps();
    VLDSnapTarget& target = graphic.snapTarget();
    const VLDGrid& grid = pair.snapGrid();
    if (grid.snapsToGrid()) {
        // An active grid rules out the other snaps altogether: a graphic that refuses the grid
        // here is not passed on to ends or guidelines.
        if (target.snapRequest() != kSnapRequestNoGrid)
            grid.snapVectorPointer(vector, fromPoint, pair.gridOrigin(), pair.softSnap(), radius);
    } else if (((pair.snapEnds() || pair.snapGuidelines()) && target.acceptsSnap()) ||
               pair.lookForTangent() != 0) {
        bool snapped = false;
        // The tangent search lives inside the end snap, so a wanted tangent leads there even with
        // end snapping off. If no tangent is found, vertices are then tried as well.
        if (pair.snapEnds() || pair.lookForTangent() != 0)
            snapEndWithVector(vector, fromPoint, graphic, &snapped, modifierFlags);
        // A graphic whose angle is locked would be pulled off its direction by a guide.
        const bool angleLocked = graphic.vldLock() && graphic.vldLock()->angleLock();
        // A point already placed on a vertex is left alone, as a guide could pull it off again.
        if (pair.snapGuidelines() && !snapped && !angleLocked)
            snapGuidelinesWithVector(vector, fromPoint, graphic, &snapped);
        pair.doSnapSound(snapped);
    }
    // The request serves a single call, whichever of the grid, ends or guidelines was tried. The
    // return for a held tangent does not reach this line.
    target.setSnapRequest(0);
    return fromPoint + *vector;
}

Point VLDSnapEngine::snapEndWithVector(Point* vector, Point fromPoint, VLDGraphic& graphic, bool* snapped,
                                       std::uint64_t modifierFlags) {
    // This return leaves the caller's snapped flag untouched; past it the flag starts from false.
    if (graphic.snapTarget().snapRequest() == kSnapRequestNoGrid || pair.tangentFound())
        return fromPoint + *vector;
    *snapped = false;
    const Point candidate = fromPoint + *vector;
    const Rect watchBox = watchBoxAround(candidate, radius);
    double best = kNoSnapDistance;
    Point bestPoint;
    const VLDGraphic* bestGraphic = nullptr;
    std::vector<VLDGraphic*> checkGraphics;
    if (scene.vertexGraphics && pair.lookForTangent() != 0) {
        // Mode 2 looks for a right angle, a quarter turn from the tangent; any other non-zero mode
        // looks for the tangent itself.
        const double adder = pair.lookForTangent() == 2 ? std::numbers::pi / 2 : 0;
        const Point turned =
            snapCheckTangent(vector, fromPoint, graphic, *scene.vertexGraphics, snapped, adder);
        if (*snapped) {
            // From now on snapVectorPointer goes straight to holdTangent, and this routine does
            // nothing until the flag is cleared.
            pair.setTangentFound(true);
            return turned;
        }
    }
    if (scene.vertexGraphics) {
        for (const Ref<VLDGraphic>& target : *scene.vertexGraphics) {
            if (excludedTarget(*target, graphic))
                continue;
            // The bounds are given some thickness first, so that those of a level or upright line,
            // which may have no height or width, can still overlap the box.
            if (!platform::intersectsRect(rectWithMinimumThickness(target->visibleBounds()), watchBox))
                continue;
            // Collected before any distance is measured, because a path without a vertex close by
            // can still supply a crossing or an extension.
            if (crossesAsPath(*target))
                checkGraphics.push_back(target.get());
            Point found;
            const double distance = target->bestDistanceFromPoint(candidate, &found, watchBox, &graphic);
            if (distance < best) {
                best = distance;
                bestPoint = found;
                bestGraphic = target.get();
            }
            // The centre competes with the vertices under the same best distance, and loses a tie
            // to them.
            if (target->acceptsMarkCenter() && target->markCenter()) {
                const Point center = target->markCenterPoint();
                const double centerDistance = platform::length(center - candidate);
                if (centerDistance < best) {
                    best = centerDistance;
                    bestPoint = center;
                    bestGraphic = target.get();
                }
            }
        }
    }
    // Hidden before showVertex moves the point, so that the area redrawn is the one the old mark
    // covered.
    if (scene.vertexIndicator)
        scene.vertexIndicator->snapSnap(false);
    Point result = candidate;
    // The limit is strict: with a radius of 8 a vertex at 7.9 snaps and one at exactly 8 does not.
    // Any vertex or centre inside it beats a crossing, even a nearer one.
    if (bestGraphic && radius > best) {
        *snapped = true;
        showVertex(bestPoint, kSnapKindVertex);
        result = bestPoint;
    } else {
        // Both fallbacks return the candidate when they find nothing, so writing the vector below
        // then changes nothing. A crossing takes two paths, an extension just one.
        if (!(modifierFlags & platform::kCommandKeyFlag) && checkGraphics.size() >= 2)
            result = snapIntersectionsWithVector(vector, fromPoint, checkGraphics, snapped);
        if (!*snapped && !(modifierFlags & platform::kControlKeyFlag) && !checkGraphics.empty())
            result = snapExtendToPath(vector, fromPoint, graphic, checkGraphics, snapped);
    }
    *vector = result - fromPoint;
    return result;
}

Point VLDSnapEngine::snapIntersectionsWithVector(Point* vector, Point fromPoint,
                                                 const std::vector<VLDGraphic*>& checkGraphics,
                                                 bool* snapped) {
    const Point candidate = fromPoint + *vector;
    const Rect watchBox = watchBoxAround(candidate, radius);
    // Each path is asked once, not once per pair.
    std::vector<Ref<platform::BezierPath>> paths;
    paths.reserve(checkGraphics.size());
    // Null paths are stored too, which keeps both lists at the same indexes for the pair loop.
    for (const VLDGraphic* check : checkGraphics)
        paths.push_back(check->bezPathForSnapping());
    VLDIntersectionSpec spec;
    bool found = false;
    double best = kNoSnapDistance;
    Point bestPoint;
    for (std::size_t i = 0; i < checkGraphics.size(); ++i) {
        // Starting at i + 1 meets each pair once: three graphics give (0, 1), (0, 2) and (1, 2).
        for (std::size_t j = i + 1; j < checkGraphics.size(); ++j) {
            if (checkGraphics[i] == checkGraphics[j] || !paths[i] || !paths[j])
                continue;
            intersect(*paths[i], *paths[j], watchBox, spec, kSnapIntersectionPrecision);
            takeNearer(spec, candidate, radius, &found, &best, &bestPoint);
            // Emptied so that the points of this pair are not weighed again with the next.
            spec.clearIntersections();
        }
    }
    if (!found)
        return candidate;
    *snapped = true;
    showVertex(bestPoint, kSnapKindIntersection);
    // The point is only returned; snapEndWithVector writes it into the vector.
    return bestPoint;
}

Point VLDSnapEngine::snapExtendToPath(Point* vector, Point fromPoint, VLDGraphic& graphic,
                                      const std::vector<VLDGraphic*>& checkGraphics, bool* snapped) {
    const Point candidate = fromPoint + *vector;
    if (!graphic.acceptsExtendOrTrim() || checkGraphics.empty())
        return candidate;
    VLDBezSegment extension;
    // With a radius of 8 the segment may be lengthened by up to 24, but takeNearer still wants the
    // meeting point nearer than 8 to the candidate.
    if (!graphic.loadExtendCheckSegment(&extension, vector, fromPoint, kSnapExtensionReach * radius))
        return candidate;
    const Rect watchBox = watchBoxAround(candidate, radius);
    VLDIntersectionSpec spec;
    bool found = false;
    double best = kNoSnapDistance;
    Point bestPoint;
    for (const VLDGraphic* check : checkGraphics) {
        const Ref<platform::BezierPath> path = check->bezPathForSnapping();
        if (!path)
            continue;
        for (const Ref<VLDBezSegment>& segment :
             VLDBezSegment::segmentsWithControlsForPath(path.get(), watchBox))
            extension.findIntersections(*segment, kSnapIntersectionPrecision, &watchBox, spec, false, false);
        takeNearer(spec, candidate, radius, &found, &best, &bestPoint);
        spec.clearIntersections();
    }
    if (!found)
        return candidate;
    *snapped = true;
    showVertex(bestPoint, kSnapKindExtension);
    return bestPoint;
}

Point VLDSnapEngine::snapGuidelinesWithVector(Point* vector, Point fromPoint, VLDGraphic& graphic,
                                              bool* snapped) {
    Point candidate = fromPoint + *vector;
    const Rect& visible = scene.visibleRect;
    if (!scene.guidelineGraphics || !platform::pointInRect(candidate, visible))
        return candidate;
    VLDSnap* const horizontal = scene.hGuide;
    VLDSnap* const vertical = scene.vGuide;
    VLDSnapOrient* const orient = scene.oGuide;
    // The marks live on between calls, so the last find is dropped here, before the searches are
    // built from them.
    for (VLDSnap* guide : {horizontal, vertical, static_cast<VLDSnap*>(orient)})
        if (guide)
            guide->prepareForSnapCheckWithTestPoint(candidate, radius, &graphic, fromPoint, visible);
    const std::int64_t request = graphic.snapTarget().snapRequest();
    const std::vector<Ref<VLDGraphic>> connected = graphic.connectedGraphics();
    GuideSearch hSearch = horizontal ? guideSearchFor(*horizontal) : GuideSearch{};
    GuideSearch vSearch = vertical ? guideSearchFor(*vertical) : GuideSearch{};
    OrientSearch oSearch = orient ? snapSearchFor<OrientSearch>(*orient) : OrientSearch{};
    // One search per mark runs through all the graphics, letting later ones compete with earlier
    // finds; the marks receive the outcome only after the loop.
    for (const Ref<VLDGraphic>& other : *scene.guidelineGraphics) {
        if (std::ranges::any_of(connected, [&](const Ref<VLDGraphic>& c) { return c.get() == other.get(); }))
            continue;
        const Rect near = platform::insetRect(other->snappingBounds(), -radius, -radius);
        // The horizontal mark supplies the x snap and the vertical one the y snap. For bounds from
        // 100 to 200 in x and a radius of 8, x is tried strictly between 92 and 208, however far
        // away the graphic is in y.
        const bool acrossX = near.origin.x < candidate.x && candidate.x < near.origin.x + near.size.width;
        const bool acrossY = near.origin.y < candidate.y && candidate.y < near.origin.y + near.size.height;
        // A graphic kept off the grid takes only the orientation guide.
        const bool orientOnly = request == kSnapRequestNoGrid;
        if (horizontal && acrossX && !orientOnly && request != kSnapRequestOnlyY)
            other->hGuideTest(hSearch);
        if (vertical && acrossY && !orientOnly && request != kSnapRequestOnlyX)
            other->vGuideTest(vSearch);
        // No nearness is asked for here: an orientation may come from a graphic anywhere in the
        // list.
        if (orient && (orientOnly || request == kSnapRequestOrient))
            other->oGuideTest(oSearch);
    }
    if (horizontal)
        keepSnapFind(hSearch, *horizontal);
    if (vertical)
        keepSnapFind(vSearch, *vertical);
    if (orient)
        keepOrientFind(oSearch, *orient);
    const bool xFound = horizontal && horizontal->snapFound() != 0;
    const bool yFound = vertical && vertical->snapFound() != 0;
    if (request != kSnapRequestBoth && orient && orient->snapFound() != 0) {
        *snapped = true;
        // With both axes found, or neither, the orientation point is taken as it is. Only a single
        // guide leaves one line to cross with the orientation line.
        if (xFound == yFound) {
            candidate = orient->snapPoint();
        } else {
            // The orientation line meets the one guide that snapped where both hold.
            VLDSnap* const guide = xFound ? horizontal : vertical;
            const Point at = guide->snapPoint();
            // A second point one unit away gives the guide its direction. An x guide at (40, 0)
            // becomes the line through (40, 0) and (40, 1); it meets an orientation line through
            // (0, 0) and (100, 100) at (40, 40), about 2.2 from a candidate at (38, 41), so that
            // crossing is taken for a radius of 8.
            const Point along = xFound ? Point{at.x, at.y + 1} : Point{at.x + 1, at.y};
            bool found = false;
            bool outside = false;
            Point crossing;
            lineIntersection(&found, &outside, &crossing, orient->aGraphicOrientPoint(),
                             orient->bGraphicOrientPoint(), at, along);
            if (found && platform::length(crossing - candidate) < radius) {
                candidate = crossing;
                guide->setSnapReference(candidate);
                guide->snapSnap(true);
                orient->setAGraphicOrientPoint(candidate);
            } else {
                // A crossing too far off, or none for parallel lines, gives up the guide: its mark
                // stays unshown and the orientation alone holds.
                candidate = orient->snapPoint();
            }
        }
        orient->snapSnap(true);
    } else if (xFound || yFound) {
        *snapped = true;
        // Each axis is replaced on its own: an x guide at 40 moves (38, 41) to (40, 41).
        if (xFound)
            candidate.x = horizontal->snapPoint().x;
        if (yFound)
            candidate.y = vertical->snapPoint().y;
        // Done after both coordinates are settled, so that two snapped guides refer to the same
        // final point.
        for (VLDSnap* guide : {xFound ? horizontal : nullptr, yFound ? vertical : nullptr}) {
            if (guide) {
                guide->setSnapReference(candidate);
                guide->snapSnap(true);
            }
        }
    }
    *vector = candidate - fromPoint;
    return candidate;
}

bool VLDSnapEngine::snapGuideLineMove(Point* vector, Point fromPoint, VLDGraphic& keyGraphic,
                                      std::uint64_t modifierFlags) {
    auto* guide = dynamic_cast<VLDGuideLine*>(&keyGraphic);
    if (!guide)
        return false;
    if (!(modifierFlags & platform::kCommandKeyFlag) && scene.displayRulers)
        snapGuideLineVector(vector, fromPoint, *guide, modifierFlags);
    // True tells that the key is a guide line, not that it snapped: Command or hidden rulers give
    // true with the vector unchanged.
    return true;
}

Point VLDSnapEngine::snapGuideLineVector(Point* vector, Point fromPoint, VLDGuideLine& guide,
                                         std::uint64_t modifierFlags) {
    // Without a ruler there are no ticks to step by.
    if (scene.majorRulerSpacing <= 0)
        return fromPoint + *vector;
    const double spacing = guideSnapSpacing(scene.majorRulerSpacing, scene.minorRulerFraction, modifierFlags);
    guide.snapVectorPointer(vector, fromPoint, pair.gridOrigin(), spacing);
    return fromPoint + *vector;
}

Point VLDSnapEngine::snapDrawingWithVector(Point* vector, Point fromPoint, bool* snapped, VLDSnapList& list) {
    list.snapSnap(false);
    VLDSnapDrawing* const mark = scene.drawingIndicator;
    if (!mark)
        return fromPoint + *vector;
    // Cleared only after the hide above, since the drawing mark works out the area to redraw from
    // these bits.
    mark->setSnapFound(0);
    // The list knows where the move has taken the key graphic, which picks the pages to try.
    const std::span<const Rect> pages =
        scene.pageBounds.size() > 1 ? std::span<const Rect>(scene.pageBounds) : std::span<const Rect>();
    // The flag is only ever raised here, so a snap the caller already recorded survives a miss. A
    // drawing with a single page passes no pages, leaving just the drawing's own bounds to try.
    if (list.drawingSnapWithPages(vector, radius, scene.drawingBounds, pages, *mark))
        *snapped = true;
    return fromPoint + *vector;
}
