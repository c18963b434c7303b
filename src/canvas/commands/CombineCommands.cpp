/*
 * Turns two overlapping graphics into one outline by union, difference or intersection, and welds
 * a selection of paths into a single bezier. A combine takes its operands in painting order,
 * computes the new outline, and only then replaces both graphics with one that has the look of the
 * first. The menu queries apply the same operand test and look for crossings without changing the
 * drawing. Both kinds of command put the result at the layer index of what it replaces, leave it
 * as the selection, name the undo step, flush the panels and log the command for Repeat.
 */
#include "canvas/commands/CombineCommands.h"

#include "canvas/VLDDocumentView.h"

#include "attributes/VLDGraphicStyle.h"
#include "canvas/SegmentChaining.h"
#include "canvas/commands/ConvertCommands.h"
#include "canvas/commands/SelectCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezIntersection.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDBezWelding.h"
#include "geometry/VLDIntersectionSpec.h"
#include "model/GraphicController.h"
#include "model/VLDGroup.h"
#include "model/VLDWeld.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// How closely two outline segments must meet to count as crossing.
constexpr double kCrossingLimit = 0.4;
// Outlines whose bounds overlap by no more than this either way are not combined.
constexpr double kMinimumOverlap = 0.8;
// The half handle width taken when no window shows the drawing.
constexpr double kHalfHandleWithoutWindow = 0.5;
// The most straight paths a weld takes.
constexpr std::size_t kMostWeldedPaths = 29;
// The parts a curve is cut into when its drawn line is checked against an outline.
constexpr int kCurveSamples = 10;

// Serves twice: as the test for enough overlap and as the area in which crossings are looked for.
Rect overlapBox(const VLDGraphic& a, const VLDGraphic& b) {
    return platform::intersectionRect(a.hiddenBounds(), b.hiddenBounds());
}

// Both sides must exceed the limit: an overlap 5 wide and 0.5 high is refused.
bool overlapsEnough(const Rect& box) {
    return box.size.width > kMinimumOverlap && box.size.height > kMinimumOverlap;
}

// Crossings of every segment of a with every segment of b; with stopAtFirst the search ends at the first.
std::int64_t countCrossings(const SegmentList& a, const SegmentList& b, const Rect& watchBox, bool loadSplits,
                            bool stopAtFirst) {
    // One spec gathers the crossings of all the pairs, so the count read after each pair is the
    // running total.
    const Ref<VLDIntersectionSpec> spec = platform::make<VLDIntersectionSpec>();
    // i indexes a and j indexes b; pairs that cannot meet are left out beforehand.
    for (const auto& [i, j] : segmentPairsThatMayCross(a, b)) {
        a[i]->findCombineIntersections(*b[j], kCrossingLimit, watchBox, *spec, false, loadSplits);
        if (stopAtFirst && spec->intersectionCount() > 0)
            return spec->intersectionCount();
    }
    return spec->intersectionCount();
}

// The two selected graphics in painting order when both take part in a combine, else nothing.
bool combineOperands(const VLDDocumentView& view, Ref<VLDGraphic>* a, Ref<VLDGraphic>* b) {
    // a and b are written only once every test has passed. a is the earlier in painting order,
    // which decides what Difference keeps: b is cut out of a, whichever was selected first.
    if (view.selectedGraphics().size() != 2)
        return false;
    const VLDDocumentView::Graphics& ordered = view.orderedSelectedGraphics();
    if (ordered.size() != 2 || !ordered[0]->acceptsCombine() || !ordered[1]->acceptsCombine())
        return false;
    if (!overlapsEnough(overlapBox(*ordered[0], *ordered[1])))
        return false;
    *a = ordered[0];
    *b = ordered[1];
    return true;
}

// The whole handle width, twice the half: without a controller that is 2 * 0.5 = 1.
double chainTolerance(const VLDGraphic& graphic) {
    const GraphicController* controller = graphic.graphicController();
    return 2 * (controller ? controller->graphicHalfHandleWidth() : kHalfHandleWithoutWindow);
}

// A graphic of the class taking the attributes of model, the bezier that stands for a group or the
// graphic itself, when it is one.
Ref<VLDBezier> resultGraphic(std::string_view className, VLDGraphic& model) {
    const Ref<VLDBezier> made =
        platform::refCast<VLDBezier>(VLDArchiveClassRegistry::newObjectOfGraphicClass(className));
    // Null when the registry gives no object for the name or one that is not a bezier; the combine
    // is then given up.
    if (!made)
        return nullptr;
    const VLDBezier* source = dynamic_cast<const VLDBezier*>(&model);
    // With neither a bezier nor a group whose focus graphic is one, source stays null and the new
    // graphic keeps the attributes it was made with.
    if (!source)
        if (auto* group = dynamic_cast<VLDGroup*>(&model))
            source = dynamic_cast<const VLDBezier*>(group->focusGraphic());
    if (source)
        made->vldinitWithVLDBez(*source);
    return made;
}

} // namespace

// Goes from cheap to costly: bounds, then end points, then curve controls, then sampled points of
// the curves still in doubt. Each stage runs only when those before it have not settled the
// answer.
bool CombineCommands::pathContainsPath(const BezierPath& outer, const Rect& outerBounds,
                                       const BezierPath& inner, const Rect& innerBounds) {
    if (!platform::containsRect(outerBounds, innerBounds))
        return false;
    // The points are asked of the outer outline in one walk along it for each kind, rather than one walk
    // each: the ends, which must lie inside, and each curve's two controls.
    std::vector<Point> ends, controls;
    std::vector<platform::CubicBezier> curves;
    // current is where the next segment starts, which a curve needs as its first point;
    // subpathStart is where current returns after a close.
    Point current, subpathStart;
    for (int i = 0; i < inner.elementCount(); ++i) {
        Point points[3];
        switch (inner.elementAt(i, points)) {
        case platform::PathElement::moveTo:
            subpathStart = points[0];
            [[fallthrough]];
        case platform::PathElement::lineTo:
            ends.push_back(points[0]);
            current = points[0];
            break;
        case platform::PathElement::curveTo:
            ends.push_back(points[2]);
            controls.insert(controls.end(), {points[0], points[1]});
            // Pushed in step with the controls, so curve k owns controls 2k and 2k + 1; the
            // sampling below relies on it.
            curves.push_back({current, points[0], points[1], points[2]});
            current = points[2];
            break;
        case platform::PathElement::closePath:
            // The closing line adds no point to test, since both of its ends are already in the
            // list.
            current = subpathStart;
            break;
        }
    }
    // The answers go into a plain bool array because std::vector<bool> packs its bits and cannot
    // be viewed as a span of bool. They are handed back through held, as the sampling needs the
    // answer for each control.
    const auto allInside = [&outer](const std::vector<Point>& points, std::unique_ptr<bool[]>* held) {
        *held = std::make_unique<bool[]>(points.size());
        outer.containsPoints(points, std::span(held->get(), points.size()));
        // True for an empty list, so an inner path without curves passes the controls test and is
        // never sampled.
        return std::all_of(held->get(), held->get() + points.size(), [](bool in) { return in; });
    };
    std::unique_ptr<bool[]> endsInside, controlsInside, samplesInside;
    if (!allInside(ends, &endsInside))
        return false;
    if (allInside(controls, &controlsInside))
        return true;
    // A curve whose controls lie outside may or may not bulge out: the drawn curve is sampled, its controls
    // pulling it rather than lying on it.
    std::vector<Point> samples;
    for (std::size_t k = 0; k < curves.size(); ++k) {
        // The end points have passed already, so a curve with both controls inside is accepted as
        // it is.
        if (controlsInside[2 * k] && controlsInside[2 * k + 1])
            continue;
        // Steps 1 to 9 sample the curve at 0.1 to 0.9; its two ends were tested with the end
        // points.
        for (int step = 1; step < kCurveSamples; ++step)
            samples.push_back(curves[k].pointAt(static_cast<double>(step) / kCurveSamples));
    }
    return allInside(samples, &samplesInside);
}

// Answers for Union and Intersection, which are offered only where the outlines really cross: a
// small square lying wholly inside a large one does not count.
bool CombineCommands::canCombine(const VLDDocumentView& view) {
    Ref<VLDGraphic> a, b;
    if (!combineOperands(view, &a, &b))
        return false;
    const SegmentList first = VLDBezSegment::segmentsWithControlsForPath(a->bezPathForDrawing().get());
    const SegmentList second = VLDBezSegment::segmentsWithControlsForPath(b->bezPathForDrawing().get());
    return !first.empty() && !second.empty() &&
           countCrossings(first, second, overlapBox(*a, *b), false, false) > 0;
}

// Wider than canCombine: one outline lying inside the other will do as well, since a hole can be
// cut without any crossing.
bool CombineCommands::canDifference(const VLDDocumentView& view) {
    Ref<VLDGraphic> a, b;
    if (!combineOperands(view, &a, &b))
        return false;
    const Ref<BezierPath> pa = a->bezPathForDrawing();
    const Ref<BezierPath> pb = b->bezPathForDrawing();
    const SegmentList first = VLDBezSegment::segmentsWithControlsForPath(pa.get());
    const SegmentList second = VLDBezSegment::segmentsWithControlsForPath(pb.get());
    // The front() calls below need both lists to hold a segment.
    if (first.empty() || second.empty())
        return false;
    // A yes or no is enough here, so the search stops at the first crossing.
    if (countCrossings(first, second, overlapBox(*a, *b), false, true) > 0)
        return true;
    // Outlines that do not cross lie either wholly inside or wholly outside one another, so one
    // point of each settles it.
    return vldPathContainsPoint(*pa, second.front()->start()) ||
           vldPathContainsPoint(*pb, first.front()->start());
}

// The flags choose which pieces of each outline stay, those inside the other or those outside:
// Union keeps the outer pieces of both, Intersection the inner ones, Difference the outer pieces
// of a and the inner ones of b. False means that nothing was replaced, and runCombine then names
// no step.
bool CombineCommands::combineKeepInside(bool insideA, bool insideB) {
    Ref<VLDGraphic> a, b;
    if (!combineOperands(view, &a, &b) || view.document() == nullptr)
        return false;
    const Ref<BezierPath> pa = a->bezPathForDrawing();
    const Ref<BezierPath> pb = b->bezPathForDrawing();
    if (!pa || !pb)
        return false;
    Ref<BezierPath> result;
    bool straightChain = false, closed = false, promote = true;
    // Only Difference has these flags. With b inside a there are no crossings to cut at, so both
    // outlines are kept whole: a point within b is enclosed twice, an even count, and stays
    // unfilled.
    if (!insideA && insideB && pathContainsPath(*pa, a->hiddenBounds(), *pb, b->hiddenBounds())) {
        // B wholly inside A: a hole, drawn so by the even-odd rule.
        result = joinPath(pa->copy(), pb->copy());
        promote = false;
    } else {
        result = combineOutlines(*pa, *pb, overlapBox(*a, *b), insideA, insideB, chainTolerance(*a),
                                 &straightChain, &closed);
    }
    if (!result)
        return false;
    // A result made of straight lines becomes a polygon or path. Any other is a bezier, with its
    // outline promoted to curves unless it is the joined hole.
    std::string_view className = VLDBezier::kClassName;
    if (straightChain)
        className = closed ? "VLDPolygon" : "VLDPath";
    else if (promote)
        result = promoteToCurved(result);
    if (!pathIsExplicitlyClosed(*result))
        result->closePath();

    LayerSwitches switches;
    // The replacement is made on the layer of a. The selection is copied before the switch and set
    // again after it, and switches records what restoreLayerStates has to put back.
    if (a->graphicLayer() != view.document()->activeLayer()) {
        const Graphics kept = view.selectedGraphics();
        view.switchToLayerOfGraphic(*a, &switches);
        view.selectGraphics(kept);
    }
    const Ref<VLDBezier> combined = resultGraphic(className, *a);
    if (!combined)
        return false;
    // The hole shows only under the even-odd rule; by the nonzero rule two outlines running the
    // same way would both fill. The style is held as const, so an altered copy takes its place.
    if (combined->graphicStyle() && combined->graphicStyle()->vldWindingRule() != kWindingRuleEvenOdd) {
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*combined->graphicStyle());
        style->setVLDWindingRule(kWindingRuleEvenOdd);
        combined->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    }
    // Set after resultGraphic has taken over the attributes of a, so that the computed outline is
    // the one that stays.
    combined->setBezPath(result);
    combined->invalidateBounds();
    // Read while a is still in its layer; once it is removed the place is lost.
    const std::size_t index = a->graphicLayerIndex();
    if (index == platform::kNotFound)
        return false;
    // b goes last so that the index still fits when the result is inserted. With x, a, y, b in the
    // layer, a has index 1: removing a, inserting at 1 and removing b leaves x, the result, y.
    view.document()->removeGraphic(a);
    view.document()->insertGraphic(combined, index);
    view.document()->removeGraphic(b);
    view.restoreLayerStates(switches);
    SelectCommands(view).deselectAll();
    view.selectGraphics({combined});
    return true;
}

namespace {

// Ties the two flags of a combine to its undo name and to the action and enabling query that
// Repeat is given.
struct CombineCommand {
    bool insideA;
    bool insideB;
    std::string_view undoName;
    std::string_view action;
    std::string_view enableQuery;
};

constexpr CombineCommand kUnion{false, false, "Union", "combineUnion:", "combineMenuActionEnabled:"};
// Has an enabling query of its own because it also works on an outline lying inside the other.
constexpr CombineCommand kDifference{false, true, "Difference",
                                     "combineDifference:", "differenceMenuActionEnabled:"};
constexpr CombineCommand kIntersection{true, true, "Intersection",
                                       "combineIntersection:", "combineMenuActionEnabled:"};

// Repeat's title is the item's own: the Fillet submenu's title, an arrow and the command's.
std::string combineRepeatName(std::string_view undoName) {
    // Gives "Fillet -> Union" where the strings are not translated.
    return localizedAppString("Fillet") + " -> " + localizedAppString(undoName);
}

} // namespace

void CombineCommands::runCombine(bool insideA, bool insideB, std::string_view undoName,
                                 std::string_view action, std::string_view enableQuery) {
    // A refused combine leaves no step to name.
    if (combineKeepInside(insideA, insideB))
        view.setUndoActionName(undoName);
    flushDeferredPanelSync();
    // Logged even after a refusal, so Repeat can run the command on a later selection.
    view.logRepeat(action, enableQuery, combineRepeatName(undoName));
}

void CombineCommands::combineUnion() {
    runCombine(kUnion.insideA, kUnion.insideB, kUnion.undoName, kUnion.action, kUnion.enableQuery);
}

void CombineCommands::combineDifference() {
    runCombine(kDifference.insideA, kDifference.insideB, kDifference.undoName, kDifference.action,
               kDifference.enableQuery);
}

void CombineCommands::combineIntersection() {
    runCombine(kIntersection.insideA, kIntersection.insideB, kIntersection.undoName, kIntersection.action,
               kIntersection.enableQuery);
}

void CombineCommands::combineMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers) {
    // The count is tested first, so that no outlines are broken into segments for a selection that
    // cannot qualify.
    view.answerValidator(answers, view.selectedGraphics().size() == 2 && canCombine(view));
}

void CombineCommands::differenceMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers) {
    view.answerValidator(answers, view.selectedGraphics().size() == 2 && canDifference(view));
}

// ---- Weld

bool CombineCommands::allSelectedAreLinearPaths(const VLDDocumentView& view) {
    const Graphics& graphics = view.selectedGraphics();
    if (graphics.size() < 2 || graphics.size() > kMostWeldedPaths)
        return false;
    // A graphic without an outline counts as straight, as it has no curve to object to.
    return std::none_of(graphics.begin(), graphics.end(), [](const Ref<VLDGraphic>& graphic) {
        const Ref<BezierPath> outline = graphic->bezPathForDrawing();
        return outline && pathIsCurved(*outline);
    });
}

void CombineCommands::convertToBezierWeldRepeatMenuActionEnabled(const VLDDocumentView& view,
                                                                 std::vector<bool>* answers) {
    view.answerValidator(answers, allSelectedAreLinearPaths(view));
}

void CombineCommands::convertToBezierWeld() {
    const Ref<VLDWeld> weld = platform::make<VLDWeld>();
    // Asked before the gathering, while the original paths are selected: afterwards the selection
    // is the welded bezier alone, which would fail the test for at least two.
    const bool straight = allSelectedAreLinearPaths(view);
    LayerSwitches switches;
    const Ref<VLDBezier> welded = ConvertCommands(view).gatherSelectedBeziers(weld, &switches);
    if (!welded)
        return;
    // A weld that gathered nothing gives no path, and the steps that insert, name and log are then
    // all skipped.
    Ref<BezierPath> path = weld->groupArray().empty() ? nullptr : weld->bezPathForDrawing();
    bool inserted = false;
    if (path) {
        path = promoteToCurved(path);
        if (anyRedundantPoints(*path))
            path = cleanRedundantPoints(*path);
        welded->setBezPath(path);
        // The weld's place is read before it is removed; the welded bezier then takes that same
        // place.
        const std::size_t index = weld->graphicLayerIndex();
        if (index != platform::kNotFound) {
            view.document()->removeGraphic(weld);
            view.document()->insertGraphic(welded, index);
            view.restoreLayerStates(switches);
            SelectCommands(view).deselectAll();
            view.selectGraphics({welded});
            view.setUndoActionName("Welded Bezier");
            inserted = true;
        }
    }
    // The outline was promoted to curves above, so a weld of straight paths only is turned back
    // into a path. The conversion works on the selection, which is the welded bezier only if it
    // was inserted.
    if (straight && inserted)
        ConvertCommands(view).convertSelectedToClass("VLDPath", false);
    flushDeferredPanelSync();
    // Unlike the combines, a weld that inserted nothing is not logged.
    if (inserted) {
        const std::string convert = localizedAppString("Convert");
        // The title joins the menu's name and the command's, as in "Convert -> Welded Bezier";
        // without a text for the menu, the plain word is the whole title.
        view.logRepeat("convertToBezierWeld:", "convertToBezierWeldRepeatMenuActionEnabled:",
                       convert.empty() ? std::string("Convert")
                                       : convert + " -> " + localizedAppString("Welded Bezier"));
    }
}
