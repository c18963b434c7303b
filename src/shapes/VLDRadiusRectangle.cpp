/*
 * Builds and edits a rectangle with a separate radius at each corner, drawn rounded, inverted,
 * chamfered or notched. The outline is worked out from a rect and the four radii: neighbouring
 * radii are fitted to their shared edge, the path is built, and the stored radii are put back.
 * cornerCut() selects the outline in bezCreateWithRect, and the snapping, fillet and rotation
 * methods branch on it too, so they have to agree with the outline drawn. Corner 0 is at the
 * rect's origin, 1 across the width from it, 2 opposite and 3 across the height; knobs, flips,
 * reports and stored keys all use this numbering.
 */
#include "shapes/VLDRadiusRectangle.h"

#include "shapes/PathClassNames.h"
#include "shapes/PathGuides.h"
#include "shapes/VLDRoundedRectangle.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDFlipSpec.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "model/GraphicDocument.h"
#include "model/KnobGeometry.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The radius knobs follow the last resize knob directly, so knob minus this value is the corner
// number.
constexpr std::int64_t kFirstRadiusKnob = kKnobBottomRight + 1;
// A key's position is its corner number; swapping two would load stored radii onto the wrong
// corners.
constexpr const char* kRadiusKeys[VLDRadiusRectangle::kCornerCount] = {"VLDRectRadius0", "VLDRectRadius1",
                                                                       "VLDRectRadius2", "VLDRectRadius3"};
// Below this sum of width and height a transform leaves the radii as they are.
constexpr double kSmallestScaledSize = 1e-4;
// The sample's radii, as shares of its width.
constexpr double kSampleRadiusShare = 0.02;
constexpr double kSampleWideRadiusShare = 0.14;
// The guide points where the edges meet the corner arcs.
constexpr std::int64_t kFirstArcGuidePoint = 5;
// Points 5 to 12 are the eight cases of guideLinePointWithIndex, two for each edge;
// snapFoundWithIndex uses the same range.
constexpr std::int64_t kLastArcGuidePoint = 12;

// A straight edge drawn as a cubic with its controls at its thirds.
void straightCubicTo(BezierPath& path, Point from, Point to) {
    // With the controls at the thirds the curve advances evenly, so half the parameter is half the
    // length.
    path.curveTo(to, from + (to - from) * (1.0 / 3), from + (to - from) * (2.0 / 3));
}

// The rounded outline of rect, not closed. Each corner of positive radius runs from a to b with its
// controls halfway between its ends and pivot: the rect's corner, or the inner point when inverted.
void appendRoundedOutline(BezierPath& path, const Rect& rect, const double (&r)[4], bool inverted) {
    // The radii are used as given, so two that share an edge must already fit it or their arcs
    // overlap.
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    const Point corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    // Each inner point lies one radius in from both sides of its corner.
    const Point inner[4] = {{x + r[0], y + r[0]},
                            {x + w - r[1], y + r[1]},
                            {x + w - r[2], y + h - r[2]},
                            {x + r[3], y + h - r[3]}};
    // Where each corner's arc starts and ends, going round from corner 0.
    const Point arcStart[4] = {{x, y + r[0]}, {x + w - r[1], y}, {x + w, y + h - r[2]}, {x + r[3], y + h}};
    // With a radius of 0 a corner's arc start and arc end are both the corner itself.
    const Point arcEnd[4] = {{x + r[0], y}, {x + w, y + r[1]}, {x + w - r[2], y + h}, {x, y + h - r[3]}};
    path.removeAllPoints();
    // Starting where corner 0's arc ends makes corner 0 the last one in the loop, and its arc
    // brings the outline back to this point.
    path.moveTo(arcEnd[0]);
    Point at = arcEnd[0];
    for (int k = 1; k <= 4; ++k) {
        const int c = k % 4;
        straightCubicTo(path, at, arcStart[c]);
        at = arcStart[c];
        // A square corner adds no curve, so a fully rounded outline has eight curves and each
        // square corner takes one away.
        if (r[c] > 0) {
            const Point pivot = inverted ? inner[c] : corners[c];
            // For radius 10 at a corner (0, 0) the arc runs from (0, 10) to (10, 0) with controls
            // (0, 5) and (5, 0). It passes through (3.125, 3.125), slightly flatter than a true
            // quarter circle, which would pass near (2.93, 2.93). Inverted, the pivot is (10, 10)
            // and the arc bends into the rect.
            path.curveTo(arcEnd[c], midPointBetweenPoints(arcStart[c], pivot),
                         midPointBetweenPoints(pivot, arcEnd[c]));
            at = arcEnd[c];
        }
    }
}

} // namespace

// Replaces whatever the path held. The radii are not fitted here, so the caller has to pass pairs
// that fit their edges.
void loadRoundedRectPath(BezierPath& path, const Rect& rect, double radius0, double radius1, double radius2,
                         double radius3) {
    const double radii[4] = {radius0, radius1, radius2, radius3};
    appendRoundedOutline(path, rect, radii, false);
    path.closePath();
}

Ref<VLDGraphic> VLDRadiusRectangle::makeGraphicOfSameClass() const {
    return platform::make<VLDRadiusRectangle>();
}

std::string VLDRadiusRectangle::typeNameForMenu() {
    return localizedAppString("Radius Rectangle");
}

Ref<VLDGraphic> VLDRadiusRectangle::copy() const {
    const Ref<VLDGraphic> copied = VLDRectangle::copy();
    // The base class knows nothing of the radii, so they are carried over here; a copy of another
    // type is returned as it came.
    if (auto* rounded = dynamic_cast<VLDRadiusRectangle*>(copied.get()))
        rounded->radii = radii;
    return copied;
}

Ref<VLDRadiusRectangle> VLDRadiusRectangle::propertyHolderRadiusRectangle(platform::Size size) {
    const Ref<VLDRadiusRectangle> sample = platform::make<VLDRadiusRectangle>();
    sample->loadNullProperties();
    // Only the width counts: a sample 100 wide gets radii 2, 14, 2 and 2. They must be set before
    // the outline is built from them.
    sample->radii = {kSampleRadiusShare * size.width, kSampleWideRadiusShare * size.width,
                     kSampleRadiusShare * size.width, kSampleRadiusShare * size.width};
    sample->bezCreateWithRect({{}, size});
    return sample;
}

// Radii

int VLDRadiusRectangle::limitCornerNumber(std::int64_t corner) {
    // Turns any number into a valid index: -1 becomes 0 and 9 becomes 3.
    return static_cast<int>(std::clamp<std::int64_t>(corner, 0, kCornerCount - 1));
}

double VLDRadiusRectangle::checkForMaxCornerRadius(double radius, const Rect& rect) {
    // Half the shorter side is the limit: 30 on a rect of 80 by 40 becomes 20. A negative radius
    // comes back unchanged.
    return std::min({radius, rect.size.width / 2, rect.size.height / 2});
}

// Fits the radii of two neighbouring corners to the edge between them and keeps their ratio. On an
// edge of 100, radii 90 and 60 add up to 150, so the smaller becomes 60 / 150 * 100 = 40 and the
// larger takes the remaining 60.
void VLDRadiusRectangle::checkRadius(int a, int b, double size) {
    double& ra = radii[limitCornerNumber(a)];
    double& rb = radii[limitCornerNumber(b)];
    const double t = ra + rb;
    // Pairs that fit are left alone, and so are two corners without a radius, which keeps a zero
    // sum of theirs out of the divisions below.
    if (t <= size || (ra <= 0 && rb <= 0))
        return;
    // The larger radius takes what the smaller one leaves of the edge.
    if (ra > rb) {
        rb = rb / t * size;
        ra = size - rb;
    } else {
        ra = ra / t * size;
        rb = size - ra;
    }
}

// Goes round the edges in turn, each step working on what the last one left. Positive radii can
// only shrink, so an edge that fits stays fitted, but the order shows in the result: four radii of
// 60 on a rect of 100 by 40 end near 18.2, 18.2, 21.8 and 21.8.
void VLDRadiusRectangle::adjustRadiForRectangle(const Rect& rect) {
    checkRadius(0, 1, rect.size.width);
    checkRadius(1, 2, rect.size.height);
    checkRadius(2, 3, rect.size.width);
    checkRadius(3, 0, rect.size.height);
}

// Outline

void VLDRadiusRectangle::buildRoundedOutline(const Rect& rect, bool inverted) {
    // The fit is for this outline only. The wanted radii are kept and put back at the end, so that
    // building in a small rect does not shrink them for good.
    const std::array<double, kCornerCount> kept = radii;
    adjustRadiForRectangle(rect);
    const double fitted[4] = {radii[0], radii[1], radii[2], radii[3]};
    const Ref<BezierPath> outline = BezierPath::path();
    appendRoundedOutline(*outline, rect, fitted, inverted);
    setClosedOutline(outline);
    radii = kept;
}

// Uses the same temporary fit as the rounded outline, but joins the corners with straight lines.
// On a rect 100 wide at the origin with radius 10 at corner 1, the edge stops at (90, 0) and a
// chamfer goes to (100, 10), while a notch goes by way of (90, 10).
void VLDRadiusRectangle::buildCornerCutOutline(const Rect& rect, CornerCut cut) {
    const std::array<double, kCornerCount> kept = radii;
    adjustRadiForRectangle(rect);
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    const double r0 = radii[0], r1 = radii[1], r2 = radii[2], r3 = radii[3];
    const bool notch = cut == CornerCut::notch;
    const Ref<BezierPath> outline = BezierPath::path();
    // Each corner: the inner point of a notch first, then where the next side starts.
    const auto corner = [&](double r, Point inner, Point next) {
        // The edge before a square corner already ends on the corner, so another point would make
        // an empty segment. Written this way the test also turns away a radius that is no number.
        if (!(r > 0))
            return;
        if (notch)
            outline->lineTo(inner);
        outline->lineTo(next);
    };
    outline->moveTo({x + r0, y});
    outline->lineTo({x + w - r1, y});
    corner(r1, {x + w - r1, y + r1}, {x + w, y + r1});
    outline->lineTo({x + w, y + h - r2});
    corner(r2, {x + w - r2, y + h - r2}, {x + w - r2, y + h});
    outline->lineTo({x + r3, y + h});
    corner(r3, {x + r3, y + h - r3}, {x, y + h - r3});
    // The outline comes back to its start before it closes, as stored drawings of these shapes hold it.
    outline->lineTo({x, y + r0});
    // With no radius at corner 0 the line above has already reached the start.
    if (r0 > 0) {
        if (notch)
            outline->lineTo({x + r0, y + r0});
        outline->lineTo({x + r0, y});
    }
    setClosedOutline(outline);
    radii = kept;
    // The outline alone does not tell the full rect it was built for, so the rect is recorded with
    // it.
    setValidDefiningRect(rect);
}

void VLDRadiusRectangle::chamferLineAtIndex(std::size_t index, Point* a, Point* b) const {
    const Rect s = hiddenBounds();
    const double x = s.origin.x, y = s.origin.y, w = s.size.width, h = s.size.height;
    const double r0 = radii[0], r1 = radii[1], r2 = radii[2], r3 = radii[3];
    const std::array<std::array<Point, 2>, 8> lines = {{
        {{{x + r0, y}, {x + w - r1, y}}},
        {{{x + w, y + r1}, {x + w, y + h - r2}}},
        {{{x + w - r2, y + h}, {x + r3, y + h}}},
        {{{x, y + h - r3}, {x, y + r0}}},
        {{{x + w - r1, y}, {x + w, y + r1}}},
        {{{x + w, y + h - r2}, {x + w - r2, y + h}}},
        {{{x + r3, y + h}, {x, y + h - r3}}},
        {{{x + r0, y}, {x, y + r0}}},
    }};
    *a = lines[index % 8][0];
    *b = lines[index % 8][1];
}

void VLDRadiusRectangle::bezCreateWithRect(const Rect& rect) {
    // The corner cut builder records the defining rect itself; the rounded one does not, so it is
    // done here.
    if (cornerCut() != CornerCut::none) {
        buildCornerCutOutline(rect, cornerCut());
        return;
    }
    buildRoundedOutline(rect, false);
    setValidDefiningRect(rect);
}

void VLDRadiusRectangle::drawInvertedRadiusRect(const Rect& rect) {
    // The same fit and the same arc ends as the ordinary outline; only the pivot of each arc moves
    // to the inner point.
    buildRoundedOutline(rect, true);
}

// Transforms the existing path instead of rebuilding it, since a rotated outline could not be made
// again from an upright rect. The radii are scaled by the change in width plus height: from 100 by
// 50 to 200 by 50 the factor is 250 / 150, and a radius of 6 becomes 10.
void VLDRadiusRectangle::transformGraphic(const VLDAffineTrans& transform) {
    BezierPath& path = *bezPath();
    if (path.isEmpty())
        return;
    // Has to be read before the path is transformed, as the scale factor compares the two bounds.
    const Rect before = path.bounds();
    path.transformUsing(transform.affineTransform());
    const Rect after = path.bounds();
    const double old = before.size.width + before.size.height;
    const double factor = old > kSmallestScaledSize ? (after.size.width + after.size.height) / old : 1;
    for (double& radius : radii)
        radius *= factor;
    // The rect the outline was built from no longer describes it.
    setDefiningRectValid(false);
    invalidateBounds();
}

// Knobs

Point VLDRadiusRectangle::radiusRectPointForKnob(std::int64_t knob) const {
    // Each radius knob sits one radius in from both sides of its corner, so it slides along a
    // diagonal as the radius changes. A number outside the four gives the rect's origin.
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (knob - kFirstRadiusKnob) {
    case 0:
        return {x + radii[0], y + radii[0]};
    case 1:
        return {x + w - radii[1], y + radii[1]};
    case 2:
        return {x + w - radii[2], y + h - radii[2]};
    case 3:
        return {x + radii[3], y + h - radii[3]};
    default:
        return {x, y};
    }
}

Point VLDRadiusRectangle::pointForKnob(std::int64_t knob) const {
    return knob > kKnobBottomRight ? radiusRectPointForKnob(knob) : VLDRectangle::pointForKnob(knob);
}

std::int64_t VLDRadiusRectangle::knobUnderPoint(Point point) const {
    // The radius knobs are tried first: with radius 0 such a knob lies right on the rect's corner
    // and would otherwise lose to a resize knob there. Where radius knobs overlap, the lowest
    // corner number wins.
    for (std::int64_t knob = kFirstRadiusKnob; knob < kFirstRadiusKnob + kCornerCount; ++knob)
        if (platform::pointInRect(point, handleHitRectAtPoint(radiusRectPointForKnob(knob))))
            return knob;
    return graphicKnobUnderPoint(point);
}

void VLDRadiusRectangle::drawHandlesInView(platform::GraphicsContext& context) const {
    graphicDrawHandlesInView(context, hiddenBounds());
    drawCornerRadiusHandlesInView(context);
}

void VLDRadiusRectangle::drawCornerRadiusHandlesInView(platform::GraphicsContext& context) const {
    const Ref<const platform::Color> color = controlHandleColor();
    for (std::int64_t knob = kFirstRadiusKnob; knob < kFirstRadiusKnob + kCornerCount; ++knob)
        drawHandleAtPoint(context, radiusRectPointForKnob(knob), *color);
    const GraphicDocument* document = graphicDocument();
    // The corner last dragged is drawn again in the highlight colour, over its plain handle. The
    // clamp keeps a remembered vertex number that is no corner from pointing past the four knobs.
    if (document && document->highlightersOn())
        drawHandleAtPoint(context,
                          radiusRectPointForKnob(kFirstRadiusKnob + limitCornerNumber(lastTickledVertex())),
                          *VLDBezierHighlights(*this).controlHandleHighlightColor());
}

std::int64_t VLDRadiusRectangle::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                    std::uint64_t modifierFlags) {
    const Rect r = hiddenBounds();
    // A resize knob changes the rect and lets the radii follow; a radius knob, further down,
    // leaves the rect as it is.
    if (knob <= kKnobBottomRight) {
        Rect resized = r;
        const std::int64_t next = resizeBounds(&resized, knob, vector, modifierFlags);
        // Here the fit is kept, unlike in the outline builders: radii shrunk by a smaller rect do
        // not grow back when it is enlarged again.
        adjustRadiForRectangle(resized);
        bezCreateWithRect(resized);
        didChange();
        return next;
    }
    const int c = static_cast<int>(knob - kFirstRadiusKnob);
    // A knob past the fourth corner changes nothing.
    if (c >= kCornerCount)
        return knob;
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    const Point corners[kCornerCount] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    // The other corner on the same horizontal edge, and on the same vertical one.
    const int acrossWidth[kCornerCount] = {1, 0, 3, 2};
    // Corner 0 shares its width edge with corner 1 and its height edge with corner 3. These are
    // the same pairs adjustRadiForRectangle fits.
    const int acrossHeight[kCornerCount] = {3, 2, 1, 0};
    const Point old = radiusRectPointForKnob(knob);
    const Point pointer = old + *vector;
    // A pointer outside the rect is ignored, and the radius stays at its last value with the
    // vector untouched.
    if (pointer.x < x || pointer.x > x + w || pointer.y < y || pointer.y > y + h)
        return knob;
    // The knob can only move on the diagonal, so the two distances are averaged: a pointer at (12,
    // 20) from corner 0 gives 16.
    double radius = (std::abs(pointer.x - corners[c].x) + std::abs(pointer.y - corners[c].y)) / 2;
    // The radius may take only what the neighbours leave on both edges: on a width of 100 with a
    // neighbour of 90, at most 10.
    radius = std::min(radius, w - radii[acrossWidth[c]]);
    radius = std::min(radius, h - radii[acrossHeight[c]]);
    // With the command key down all four corners take this radius, and the outline builder fits
    // them to the edges.
    if (modifierFlags & platform::kCommandKeyFlag)
        radii.fill(radius);
    else
        radii[c] = radius;
    // Remembered so that the handle drawing can highlight this corner.
    setLastTickledVertex(c);
    // After the rebuild the vector is replaced by the way the knob really went. If the radius
    // grows from 10 to 16 at corner 0, the caller gets (6, 6) even if the pointer moved by (2,
    // 10).
    bezCreateWithRect(r);
    *vector = radiusRectPointForKnob(knob) - old;
    return knob;
}

// Flips

Ref<VLDGraphic> VLDRadiusRectangle::flipWithFlipSpec(std::int32_t flipSpec) {
    // The old radii are copied first, as each case below reads them while giving the corners their
    // new ones.
    const std::array<double, kCornerCount> r = radii;
    switch (flipSpec) {
    case kFlipHorizontal:
        // Corners 0 and 1 trade places, and so do 3 and 2, the pairs along the width.
        radii = {r[1], r[0], r[3], r[2]};
        break;
    case kFlipVertical:
        // The pairs along the height trade places: 0 with 3 and 1 with 2.
        radii = {r[3], r[2], r[1], r[0]};
        break;
    case kFlipPlus90:
        // A quarter turn moves each radius one corner on: that of corner 0 goes to corner 1. The
        // rectangle's own flip does the rest, so the radii must be in place before it is called.
        radii = {r[3], r[0], r[1], r[2]};
        return VLDRectangle::flipWithFlipSpec(flipSpec);
    case kFlipMinus90:
        // The turn the other way: the radius of corner 0 goes to corner 3.
        radii = {r[1], r[2], r[3], r[0]};
        return VLDRectangle::flipWithFlipSpec(flipSpec);
    case kFlipBoth:
        // Flipping both ways gives each corner the radius of the one opposite.
        radii = {r[2], r[3], r[0], r[1]};
        break;
    default:
        // Any other code leaves radii and outline alone and is passed on to the pattern only.
        flipPatternWithFlipSpec(flipSpec);
        return Ref<VLDGraphic>::retaining(this);
    }
    // The reordered radii show only once the outline is built again.
    bezCreate();
    flipPatternWithFlipSpec(flipSpec);
    return Ref<VLDGraphic>::retaining(this);
}

// Conversions

bool VLDRadiusRectangle::acceptsConvertToClass(std::string_view target) const {
    // A shape never converts to its own class; convertToClass answers the same request with an
    // empty list.
    if (target == className())
        return false;
    const bool rounded = target == pathclass::kRoundedRectangle || target == pathclass::kRadiusRectangle;
    // The two rounded classes are accepted whatever the rectangle says; any other target needs its
    // consent.
    if (!rounded && !VLDRectangle::acceptsConvertToClass(target))
        return false;
    // These four are refused even where the rectangle would accept them.
    return target != pathclass::kPolygon && target != pathclass::kLine && target != pathclass::kPath &&
           target != pathclass::kSquare;
}

std::vector<Ref<VLDGraphic>> VLDRadiusRectangle::convertToClass(std::string_view target) const {
    if (target == className())
        return {};
    // For a path class the copy is used as it comes, with no outline built for it here.
    const bool path = target == kVLDBezierClassName || target == pathclass::kContinuousBezier;
    const bool rounded = target == pathclass::kRoundedRectangle || target == pathclass::kRadiusRectangle;
    if (!path && !rounded)
        return VLDRectangle::convertToClass(target);
    const Ref<VLDBezier> made = copyAsClass(target);
    // If the copy did not turn out to be of the class asked for, the result is empty rather than a
    // shape of the wrong class.
    if (made->className() != target)
        return {};
    made->setGraphicDocument(graphicDocument());
    if (rounded) {
        // The radii have to be on the new shape before its outline is built from them.
        prepareConvertedShape(*made);
        made->bezCreateWithRect(hiddenBounds());
    }
    made->invalidateBounds();
    return {made};
}

void VLDRadiusRectangle::prepareConvertedShape(VLDBezier& made) const {
    // A rounded rectangle has a single radius, so it gets the mean: 2, 14, 2 and 2 become 5. A
    // radius rectangle takes all four, and other shapes are left as they are.
    if (auto* rounded = dynamic_cast<VLDRoundedRectangle*>(&made))
        rounded->setCornerRadius((radii[0] + radii[1] + radii[2] + radii[3]) / kCornerCount);
    else if (auto* radius = dynamic_cast<VLDRadiusRectangle*>(&made))
        radius->radii = radii;
}

std::string_view VLDRadiusRectangle::conversionClassForRotation() const {
    // The rounded outline is drawn entirely with curves, while the cut ones are straight lines, so
    // each turns into the path class that suits it.
    return cornerCut() == CornerCut::none ? pathclass::kContinuousBezier : kVLDBezierClassName;
}

std::vector<Ref<VLDGraphic>> VLDRadiusRectangle::filletWithRadius(double radius, std::int32_t type,
                                                                  bool addCircles) {
    // Chamfered and notched outlines have real corners between straight segments, so they are
    // rounded like any closed path.
    if (cornerCut() == CornerCut::none)
        return VLDRectangle::filletWithRadius(radius, type, addCircles);
    return closedPathFilletWithRadius(radius, type, addCircles);
}

std::vector<Ref<VLDGraphic>> VLDRadiusRectangle::cutWithKnife(const PathKnifeCut& knife) const {
    // Both pieces become plain paths, whatever the corner style.
    return cutToHeadClass(kVLDBezierClassName, kVLDBezierClassName, knife);
}

bool VLDRadiusRectangle::acceptsConvertToFilledShape() const {
    const Ref<const VLDDashPattern>& dashes = dashPattern();
    // Arrows or an active dash rule the conversion out; a missing dash pattern counts as no dash.
    return !arrow()->arrowIsOn() && !(dashes && dashes->dash());
}

void VLDRadiusRectangle::loadPathsForTangentCheck(std::vector<Ref<BezierPath>>* paths) const {
    if (paths)
        if (const Ref<BezierPath> drawn = bezPathForDrawing())
            paths->push_back(drawn);
}

// Dimension reports

bool VLDRadiusRectangle::supportsDimensionReport(std::int32_t code) const {
    return code == kReportRadius || VLDRectangle::supportsDimensionReport(code);
}

std::vector<VLDPathReportValue>
VLDRadiusRectangle::dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                std::int32_t resolution) const {
    // Reports a radius only for a connection strictly inside an arc. With resolution 4, index 13
    // is segment 3 with remainder 1, so corner (3 / 2 + 1) % 4 = 2 answers; segment 7 wraps round
    // to corner 0.
    if (resolution != kConnectionResolutionCenter && (code == kReportRadius || code == kReportAuto)) {
        const std::int64_t divisor = std::max<std::int32_t>(1, resolution);
        // Segments 1, 3, 5 and 7 of the outline are the arcs of corners 1, 2, 3 and 0.
        const std::int64_t segment = index / divisor;
        // A remainder of 0 means the connection is at a segment's end, which goes to the
        // rectangle. With a divisor of 1 that is every index.
        if (index % divisor != 0 && segment % 2 == 1 && segment <= 7)
            return {{VLDPathReportValue::Kind::radius, radii[(segment / 2 + 1) % kCornerCount]}};
    }
    return VLDRectangle::dimensionReportAtResolution(code, index, resolution);
}

// Hit testing and snapping

bool VLDRadiusRectangle::graphicHitPoint(Point point, double tolerance) const {
    return outlineHitPoint(point, tolerance);
}

Point VLDRadiusRectangle::guideLinePointWithIndex(std::int64_t index) const {
    const Rect rect = hiddenBounds();
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    const auto& r = radii;
    // The corners and the centre are the rectangle's; then where the edges meet the arcs.
    switch (index) {
    // The points go round in pairs, one pair for each edge. When a corner has no radius, its two
    // points fall together on the corner, as 5 and 12 do at corner 0.
    case 5:
        return {x + r[0], y};
    case 6:
        return {x + w - r[1], y};
    case 7:
        return {x + w, y + r[1]};
    case 8:
        return {x + w, y + h - r[2]};
    case 9:
        return {x + w - r[2], y + h};
    case 10:
        return {x + r[3], y + h};
    case 11:
        return {x, y + h - r[3]};
    case 12:
        return {x, y + r[0]};
    default:
        return VLDRectangle::guideLinePointWithIndex(index);
    }
}

std::int32_t VLDRadiusRectangle::snapFoundWithIndex(std::int64_t index) const {
    // Meeting points of edge and arc snap as path vertices, while the rectangle names the kind for
    // its own points.
    if (index >= kFirstArcGuidePoint && index <= kLastArcGuidePoint)
        return kSnapKindPathVertex;
    return VLDRectangle::snapFoundWithIndex(index);
}

std::size_t VLDRadiusRectangle::nSnappingPoints() const {
    // The 5 are cases 0 to 4 of snappingPointAtIndex, so the two must change together. A cut
    // outline takes its points from the path instead.
    return cornerCut() == CornerCut::none ? 5 : VLDBezierSnapPoints(*this).midPointSnappingPoints();
}

double VLDRadiusRectangle::bestDistanceFromPoint(Point p, Point* found, const Rect& watchBox,
                                                 const VLDGraphic* callingGraphic) const {
    // Splits on the corner cut just as nSnappingPoints and snappingPointAtIndex do, so the three
    // speak of the same set of points.
    if (cornerCut() == CornerCut::none)
        return midPointBoundsBestDistanceFromPoint(p, found, watchBox, callingGraphic);
    return VLDBezierSnapPoints(*this).bestPathDistanceFromPoint(p, found, watchBox, callingGraphic, true);
}

std::size_t VLDRadiusRectangle::nSnappingLines() const {
    // A chamfer offers its four edges and four cuts, all from chamferLineAtIndex; a notched or
    // rounded shape has the rectangle's lines.
    return cornerCut() == CornerCut::chamfer ? 8 : VLDRectangle::nSnappingLines();
}

void VLDRadiusRectangle::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    if (cornerCut() == CornerCut::chamfer)
        chamferLineAtIndex(index, a, b);
    else
        VLDRectangle::snappingLineAtIndex(index, a, b);
}

bool VLDRadiusRectangle::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    if (cornerCut() != CornerCut::chamfer)
        return VLDRectangle::loadOrientWithIndex(index, a, b);
    if (index >= 4)
        return false;
    chamferLineAtIndex(index + 4, a, b);
    return true;
}

Point VLDRadiusRectangle::snappingPointAtIndex(std::size_t index) const {
    if (cornerCut() != CornerCut::none)
        return VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index);
    // The middles of the four edges and the centre do not depend on the radii, so the bounds are
    // enough.
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (index) {
    case 0:
        return {x + w / 2, y};
    case 1:
        return {x, y + h / 2};
    case 2:
        return {x + w, y + h / 2};
    case 3:
        return {x + w / 2, y + h};
    case 4:
        return {x + w / 2, y + h / 2};
    default:
        return {};
    }
}

// Property list

namespace {

using RadiusRectangleField = VLDStoredField<VLDRadiusRectangle>;

// A corner's radius: none below zero (a square corner is the nearest that shows the rectangle), none
// past the largest a drawing stores. One that is no number, or infinite, keeps the radius there was: no
// outline is built from it.
template <std::int64_t Corner> constexpr RadiusRectangleField radiusRectangleCorner() {
    // The corner is a template argument, so the two lambdas below need no capture and each field
    // is tied to one key and one corner.
    RadiusRectangleField field = RadiusRectangleField::of(kRadiusKeys[Corner], VLDFieldKind::real);
    field.realValue = [](const VLDRadiusRectangle& shape) { return shape.radiusForCorner(Corner); };
    field.setRealValue = [](VLDRadiusRectangle& shape, double radius) { shape.setRadius(radius, Corner); };
    return field.inRange(0, vld_stored::kMaxStoredCoordinate, VLDOutOfRange::repaired).infiniteAsNoNumber();
}

// Writing and reading both go through this table, so a radius saved under a key comes back to the
// same corner.
constexpr RadiusRectangleField kRadiusRectangleFields[] = {
    radiusRectangleCorner<0>(), radiusRectangleCorner<1>(), radiusRectangleCorner<2>(),
    radiusRectangleCorner<3>()};

} // namespace

PlistValue VLDRadiusRectangle::propertyListRepresentation() const {
    // The rectangle's dictionary is made first and the four radii are added to it, so one list
    // holds both.
    PlistValue written = VLDRectangle::propertyListRepresentation();
    writeStoredFields(std::span<const RadiusRectangleField>(kRadiusRectangleFields), *this,
                      *written.mutableDictionary());
    return written;
}

void VLDRadiusRectangle::loadPropertyListRepresentation(const PlistValue& list) {
    // The rectangle reads its part first, then the radii are taken from the same list.
    VLDRectangle::loadPropertyListRepresentation(list);
    readStoredFields(std::span<const RadiusRectangleField>(kRadiusRectangleFields), list, *this);
}
